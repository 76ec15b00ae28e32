// The bulk change of the pay types' ledger accounts.

#include "kirjanpitoyritys.h"

#include "filings/bookkeeping/tilioinninhallinta.h"
#include "framework/controls/hylkays.h"
#include "framework/company/tiedotdat.h"
#include "framework/dialogfixture.h"
#include "platform/db/database.h"
#include "platform/ini/inifile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include "testimain.h"

// Tests the form that changes the ledger account of many pay types at once, by driving its check
// boxes, edit fields and OK button and then reading the accounts back from VN_PALKKALAJIT. Each
// test gets a fresh company from init, with rows adjusted so that the type, number-prefix and
// account filters pick different sets. Most tests pass `viestit` to the form, so its questions,
// information, warnings and errors are recorded and answered from the test. One test passes
// nothing and handles the program's real message boxes instead. Each outcome is checked through
// the question text, the message lists and the account string that `tilit` builds.
class TestTilioinninHallinta : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KirjanpitoYritys> y;
    TallentavatViestit viestit;

    // Builds one string of "number=account" pairs for every pay type, with '-' for a missing
    // account, sorted by year and then number. Before any change it reads "100=4000 100=4000
    // 200=2930 300=4100 400=- 3100=4000", so the two rows numbered 100 both appear and any single
    // changed account shows.
    QString tilit()
    {
        return y->arvo(QStringLiteral("SELECT GROUP_CONCAT(PLNro || '=' || COALESCE(PLTiliNro, '-'), ' ') FROM "
                                      "(SELECT * FROM VN_PALKKALAJIT ORDER BY PLPalkkaVuosi, PLNro)"))
            .toString();
    }

private slots:
    void init()
    {
        y = std::make_unique<KirjanpitoYritys>();
        // Pay types 100 and 300 get type 3 and 200 gets type 4 with annual-report code 7. The
        // combined filters below then match some rows and miss others; for example, 300 is type 3
        // but already has account 4100.
        y->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLTyyppi = 3 WHERE PLNro IN (100, 300)"));
        y->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLTyyppi = 4, PLVuosiIlmKoodi = 7 WHERE PLNro = 200"));
        // Adds a second row numbered 100 in another year and a row 3100. This checks that a change
        // reaches every year's rows and that a number prefix such as "31" is matched as text.
        y->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLTiliNro) "
                              "VALUES (2016, 100, 'Tuntipalkka', 3, '4000'), (2017, 3100, 'Lomaraha', 3, '4000')"));
        // The rows are changed before the company is opened, so the form reads the adjusted data.
        y->avaa();
        // Clears the recorded messages and answers left by the previous test row.
        viestit = {};
    }

    void cleanup() { y.reset(); }

    void muutos_data()
    {
        QTest::addColumn<bool>("tyyppi");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QString>("uusi");
        QTest::addColumn<QString>("nimet");
        QTest::addColumn<QString>("tulos");
        // Type and account 4000 together pick both rows numbered 100 and row 3100, all type 3 with
        // account 4000. Row 300 is type 3 but has account 4100, so it is not named in the
        // question. Row 200 is type 4, so it is untouched.
        QTest::newRow("tyyppi ja tili, kaikki vuodet")
            << true << "" << "4000" << "4100" << "Tuntipalkka\rTuntipalkka\rLomaraha\r"
            << "100=4100 100=4100 200=2930 300=4100 400=- 3100=4100";
        // Prefix "31" matches 3100 only, not 300 or 100; its account was already 4000, so the
        // string is unchanged.
        QTest::newRow("numeron alku") << false << "31" << "" << "4000" << "Lomaraha\r"
                                      << "100=4000 100=4000 200=2930 300=4100 400=- 3100=4000";
        // An empty new account clears the account of the matched row: 200 goes from 2930 to '-'.
        QTest::newRow("tyhjä uusi tili") << false << "2" << "" << "" << "Ennakonpidätys\r"
                                         << "100=4000 100=4000 200=- 300=4100 400=- 3100=4000";
    }

    void muutos()
    {
        QFETCH(bool, tyyppi);
        QFETCH(QString, numero);
        QFETCH(QString, tili);
        QFETCH(QString, uusi);
        QFETCH(QString, nimet);
        QFETCH(QString, tulos);
        TFormTilioinninHallinta f(nullptr, &viestit);
        f.cbTyyppi->setChecked(tyyppi);
        // Index 2 of the type list is the one whose result picks only rows with PLTyyppi 3. It is
        // set in every row but counts only when `tyyppi` checks its box.
        f.comboTyyppi->setCurrentIndex(2);
        f.cbNumeronAlku->setChecked(!numero.isEmpty());
        f.EditNumero->setText(numero);
        f.cbTilinro->setChecked(!tili.isEmpty());
        f.EditTilinro->setText(tili);
        f.EditUusiTili->setText(uusi);
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        // The question lists each matched pay type's name followed by "\r", in the order the names
        // appear in `nimet`. The title and text are joined by "|" in the recorded form.
        QCOMPARE(viestit.kysymykset,
                 QStringList{QStringLiteral("Tilöinnin hallinta|Komento vaikuttaa seuraviin palkkalajeihin: \r") + nimet
                             + QStringLiteral("\r\rHaluatko jatkaa?")});
        // Only the start of the information text is checked, because its end carries the count of
        // changed rows.
        QCOMPARE(viestit.tiedot.value(0).left(24), QStringLiteral("Palkkalajeja päivitetty:"));
        QCOMPARE(viestit.varoitukset, QStringList());
        QCOMPARE(tilit(), tulos);
    }

    // With the program's own boxes: the question warns, the result is told
    // in an information box.
    void tulosTietolaatikossa()
    {
        // No recorder is given here, so real message boxes open and must be answered through
        // `kunAuki`.
        TFormTilioinninHallinta f(nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.cbNumeronAlku, Qt::LeftButton);
        QTest::keyClicks(f.EditNumero, QStringLiteral("31"));
        QTest::keyClicks(f.EditUusiTili, QStringLiteral("4100"));
        QList<QMessageBox::Icon> kuvakkeet;
        QString tulos;
        // The handler for the result box is registered inside the question's handler, before Yes
        // is clicked. The box that opens after Yes is therefore caught by the inner handler, and
        // the two icons are recorded in the order they were shown.
        kunAuki<QMessageBox>([&](QMessageBox &kysymys) {
            kuvakkeet << kysymys.icon();
            kunAuki<QMessageBox>([&](QMessageBox &ilmoitus) {
                kuvakkeet << ilmoitus.icon();
                tulos = ilmoitus.text();
                ilmoitus.button(QMessageBox::Ok)->click();
            });
            kysymys.button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        // QTRY waits because the result box opens and is closed by the handler after the click
        // returns. The count is 1 because only 3100 matches "31".
        QTRY_COMPARE(tulos, QStringLiteral("Palkkalajeja päivitetty: 1 kpl."));
        QCOMPARE(kuvakkeet, (QList<QMessageBox::Icon>{QMessageBox::Warning, QMessageBox::Information}));
        QCOMPARE(tilit(), QStringLiteral("100=4000 100=4000 200=2930 300=4100 400=- 3100=4100"));
    }

    // With the next fiscal year's bookkeeping in use the pay types are moved
    // onto an account of that year's chart, the one the transfer posts on:
    // an account of the company's own chart alone is refused naming that
    // chart, and nothing is moved.
    void seuraavanTilikaudenKartta()
    {
        // Creates a separate bookkeeping in the company folder's "stv" subfolder. Account 4500
        // goes only into its chart, and 4600 only into the company's own chart.
        const QString stv = y->yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        KirjanpitoYritys::luoKirjanpito(stv);
        {
            Database kanta;
            kanta.open(stv);
            kanta.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('4500', 'Uudet palkat', 0)"));
        }
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('4600', 'Vanhat palkat', 0)"));
        // Setting STVKirjaus to "K" in the company's settings file is what makes the form check
        // accounts against the "stv" chart.
        IniFile(TiedotDatPath(y->yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        TFormTilioinninHallinta f(nullptr, &viestit);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.cbNumeronAlku, Qt::LeftButton);
        QTest::keyClicks(f.EditNumero, QStringLiteral("31"));
        // Taken after the number filter is typed and before any account, so both attempts are
        // compared with the same starting state.
        const QString ennen = tilit();
        f.EditUusiTili->setFocus();
        QTest::keyClicks(f.EditUusiTili, QStringLiteral("4600"));
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        // 4600 exists only in the company's own chart, so it is refused naming the next year's
        // chart, no question is asked and no row changes.
        QCOMPARE(viestit.virheet, QStringList {QStringLiteral("Tiliä 4600 ei ole seuraavan tilikauden tilikartassa! "
                                                              "Anna tilikartan tili tai valitse se tilivalinnasta.")});
        QCOMPARE(viestit.kysymykset, QStringList());
        QCOMPARE(tilit(), ennen);
        // Ctrl+A selects the refused text so the new text replaces it. The spaces around 4500 are
        // dropped: the result shows 3100=4500.
        QTest::keyClick(f.EditUusiTili, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.EditUusiTili, QStringLiteral(" 4500 "));
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        // The error list still holds only the first refusal, so the second attempt passed the
        // chart check and reached the one question.
        QCOMPARE(viestit.virheet.size(), 1);
        QCOMPARE(viestit.kysymykset.size(), 1);
        QCOMPARE(tilit(), QStringLiteral("100=4000 100=4000 200=2930 300=4100 400=- 3100=4500"));
    }

    void vastausEiMuutaMitaan()
    {
        // Every question is now answered No.
        viestit.vastaus = false;
        TFormTilioinninHallinta f(nullptr, &viestit);
        f.cbVISE->setChecked(true);
        f.comboVuosiIlm->setCurrentIndex(-1);
        // Calling the OK handler directly gives the same checks without showing the form. With the
        // annual-report code box checked and no code chosen, the form refuses before any question.
        f.Button1Click();
        QCOMPARE(viestit.virheet, QStringList{QStringLiteral("Valitse vuosi-ilmoituskoodi!")});
        const QString ennen = tilit();
        f.cbVISE->setChecked(false);
        f.cbTyyppi->setChecked(true);
        f.EditUusiTili->setText(QStringLiteral("1910"));
        // The type filter alone matches rows, so the question is asked once. Because it is
        // answered No, the accounts stay as they were.
        f.Button1Click();
        QCOMPARE(viestit.kysymykset.size(), 1);
        QCOMPARE(tilit(), ennen);
    }

    void virheellisetArvot_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("uusi");
        QTest::addColumn<bool>("ehto");
        QTest::addColumn<QString>("virhe");
        // No filter box is checked.
        QTest::newRow("ei ehtoja") << "" << "4000" << false << "Valitse joku ehdoista!";
        // The prefix box is checked but the number is empty.
        QTest::newRow("tyhjä numero") << "" << "4000" << true << "Anna palkkalajin numero tai sen alku!";
        // The quoted text is refused as one unknown account number and quoted back whole in the
        // error. No question is asked and every account stays as it was.
        QTest::newRow("tili ei tilikartassa") << "1" << "4000' OR '1'='1" << true
                                              << "Tiliä 4000' OR '1'='1 ei ole tilikartassa! Anna tilikartan tili tai "
                                                 "valitse se tilivalinnasta.";
    }

    void virheellisetArvot()
    {
        QFETCH(QString, numero);
        QFETCH(QString, uusi);
        QFETCH(bool, ehto);
        QFETCH(QString, virhe);
        const QString ennen = tilit();
        TFormTilioinninHallinta f(nullptr, &viestit);
        f.cbNumeronAlku->setChecked(ehto);
        f.EditNumero->setText(numero);
        f.EditUusiTili->setText(uusi);
        f.Button1Click();
        QCOMPARE(viestit.virheet, QStringList{virhe});
        QVERIFY(viestit.kysymykset.isEmpty());
        QCOMPARE(tilit(), ennen);
    }

    // A pay type's number has at most four digits: a fifth typed stays in
    // the box, refused, and nothing is changed, neither by the number nor
    // by its first four digits.
    void numeroLiianPitka()
    {
        const QString ennen = tilit();
        TFormTilioinninHallinta f(nullptr, &viestit);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Clicks 8 pixels from the left edge at mid-height; the next line confirms that this click
        // checked the box.
        QTest::mouseClick(f.cbNumeronAlku, Qt::LeftButton, {}, QPoint(8, f.cbNumeronAlku->height() / 2));
        QVERIFY(f.cbNumeronAlku->isChecked());
        f.EditUusiTili->setText(QStringLiteral("4100"));
        QTest::mouseClick(f.EditNumero, Qt::LeftButton);
        QTest::keyClicks(f.EditNumero, QStringLiteral("31000"));
        // Created just before OK, so it records only the messages that follow the click.
        Viestivahti vahti;
        QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
        // QTRY waits for the message, which is checked by its exact text, including the accepted
        // range 0–9999.
        QTRY_COMPARE(vahti.nahdyt, QStringList{QStringLiteral("Numero tai sen alku: \"31000\" ei käy: anna kokonaisluku väliltä 0–9999.")});
        QCOMPARE(f.EditNumero->text(), QStringLiteral("31000"));
        // The refused text stays in the field and the field is marked as refused, so nothing is
        // run with "3100", the first four digits.
        QVERIFY(OnHylatty(f.EditNumero));
        QVERIFY(viestit.kysymykset.isEmpty());
        QCOMPARE(tilit(), ennen);
    }
};

VX_TEST_MAIN(TestTilioinninHallinta)
#include "tst_tilioinninhallinta.moc"
