/*
 * Qt Test cases drive the bank-account editor TFrmPTilit and the bank-program editor TFrmPOhj
 * against a database prepared by MaksuYritys. Each test runs between init, which opens a fresh
 * MaksuYritys and shows a new account form on the first PTILIT record, and cleanup, which destroys
 * the form before the MaksuYritys. Most tests change a form's edits, buttons or records, then read
 * the result back from the form, the muistio message lists, the Viestivahti messages or an SQL
 * query. The helpers seed a two-account chart, arm the account picker before it opens, simulate
 * finished edits and measure whether an edit's text scrolls.
 */
#include "maksuyritys.h"

#include "filings/paymentforms/kenttaedit.h"
#include "filings/paymentforms/pohj.h"
#include "filings/paymentforms/ptilit.h"
#include "data/schema/tablecatalogue.h"
#include "filings/bookkeeping/tilinhaku.h"
#include "framework/company/tiedotdat.h"
#include "framework/controls/hylkays.h"
#include "framework/files/kqfileutils.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ini/inifile.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

// Sets the text and emits editingFinished by hand, because setText alone does not emit it;
// handlers bound to finishing an edit run without key events or focus changes.
void kirjoita(TKenttaEdit *edit, const QString &teksti)
{
    edit->setText(teksti);
    emit edit->editingFinished();
}

// Whether `edit` shows its text whole: with the cursor moved to the end of
// the text, the text does not scroll.
bool kokonaan(QLineEdit *edit)
{
    // Position 0 is measured once, then after the end of the text has been painted, with no
    // repaint after the last move; a different left edge means showing the end shifted the text.
    edit->setCursorPosition(0);
    edit->repaint();
    const int alku = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(int(edit->text().size()));
    edit->repaint();
    edit->setCursorPosition(0);
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() == alku;
}

} // namespace

// Fields: y and tilit are both replaced in init and released in cleanup, with the form released
// first.
class TstPankkitilit : public QObject {
    Q_OBJECT

    std::unique_ptr<MaksuYritys> y;
    // The form under test; palkkatiliAuki swaps in a new one and muokkausPerustiedoista empties it
    // so that MuokkaaPankkitileja shows its own.
    std::unique_ptr<TFrmPTilit> tilit;

    // A chart of two accounts for the ledger-account picker.
    void tilikartta()
    {
        // The TiliK table is created only when absent, so this can follow a test step that already
        // made it.
        Database &db = *DModVN->DatabaseVN;
        if (!Schema::tableExists(db, QStringLiteral("TiliK")))
            Schema::createTable(db, *schema::bookkeepingTable(QStringLiteral("TiliK")));
        // Both rows are plain accounts (RiviLaji 0, Kaytossa 'K'); maksutiliKirjoitettu adds a row
        // with RiviLaji 1 to serve as a heading.
        db.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, Kaytossa, D_k, RiviLaji, TS) VALUES "
                                  "('1910', 'Pankkitili', 'K', NULL, 0, 1), ('1920', 'Palkkatili', 'K', NULL, 0, 1)"));
    }

    // Chooses the account typed in the picker, or cancels it when empty.
    static void valitse(const QString &tili)
    {
        // The handler is armed for the next TTilinHakuF that opens modally, so this must be called
        // before the click or key that opens the picker.
        onNextModal<TTilinHakuF>([tili](TTilinHakuF &d) {
            // On every exit from the handler, an empty account included, a picker still showing is
            // rejected so that the modal loop ends and the test can go on.
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            // An empty account means cancel: the guard rejects the picker with nothing chosen.
            if (tili.isEmpty())
                return;
            // Typing into the grid finds the account and Return takes it.
            QTest::keyClicks(d.DBGrid1, tili);
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        });
    }

    // The editor opened anew on account 1 named "Palkkatili", paid from the
    // ledger account 1910, active.
    bool palkkatiliAuki()
    {
        tilikartta();
        // Row 1 is changed straight in the database, so the table is refreshed and put on its
        // first record before the new form reads it.
        y->sql(QStringLiteral("UPDATE PTILIT SET TilinNimi = 'Palkkatili', MaksuTili = '1910' WHERE Nro = 1"));
        DModVN->Tb_PTilit->refresh();
        DModVN->Tb_PTilit->first();
        // Replaces the form made in init so the new one shows the updated row from the start.
        tilit.reset(TCustomKQForm::createForm<TFrmPTilit>());
        tilit->show();
        tilit->activateWindow();
        // Keyboard and focus events in the tests need the active window; the callers wrap the
        // result in QVERIFY.
        return QTest::qWaitForWindowActive(tilit.get());
    }

    // Reads the current record of Tb_PTilit, so it shows what the form has put into the record
    // even before it is stored.
    QString tili(const QString &kentta) const
    {
        return DModVN->Tb_PTilit->fieldByName(kentta).asString();
    }

private slots:
    void init()
    {
        // The MaksuYritys is opened before the form is built, and the table is put on its first
        // record so that every test starts on account 1.
        y = std::make_unique<MaksuYritys>();
        y->avaa();
        DModVN->Tb_PTilit->first();
        tilit.reset(TCustomKQForm::createForm<TFrmPTilit>());
        tilit->show();
    }
    void cleanup()
    {
        // The form goes before the MaksuYritys it was built against.
        tilit.reset();
        y.reset();
    }

    void ibanValilyonneilla()
    {
        // The IBAN is typed with blanks; the record must hold it with the blanks removed.
        kirjoita(tilit->DBEditIban, QStringLiteral("FI21 1234 5600 0007 85"));
        QCOMPARE(tili(QStringLiteral("IBANTilinumero")), QStringLiteral("FI2112345600000785"));
        // The BIC is filled in from the IBAN, shown in its box, and the box is locked against
        // editing.
        QCOMPARE(tili(QStringLiteral("BICKoodi")), QStringLiteral("NDEAFIHH"));
        QCOMPARE(tilit->DBEditBIC->text(), QStringLiteral("NDEAFIHH"));
        QVERIFY(!tilit->DBEditBIC->isEnabled());
    }

    void ruotsalainenIBAN()
    {
        // A non-Finnish IBAN must raise exactly one notice asking whether the number is right,
        // derive no BIC and leave the BIC box open.
        kirjoita(tilit->DBEditIban, QStringLiteral("SE4550000000058398257466"));
        QCOMPARE(y->muistio.ilmoitukset.size(), 1);
        QVERIFY(y->muistio.ilmoitukset.first().startsWith(QStringLiteral("Onko IBAN-tilinumero oikein?")));
        QCOMPARE(tili(QStringLiteral("BICKoodi")), QString());
        QVERIFY(tilit->DBEditBIC->isEnabled());
        kirjoita(tilit->DBEditBIC, QStringLiteral("ESSESESS"));
        // With a BIC typed, OK closes the dialog as Accepted and the last notice warns that the
        // foreign account is stored but gives no payment material.
        tilit->accept();
        QCOMPARE(y->muistio.ilmoitukset.last(),
                 QStringLiteral("Ulkomaalainen tili talletetaan. Tällä ei voi tehdä maksuaineistoa."));
        QVERIFY(!tilit->isVisible());
        QCOMPARE(tilit->result(), int(QDialog::Accepted));
    }

    // Closing with OK or the close box checks the account; a refusal keeps
    // the editor open.
    void sulkeminen_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("arvo");
        // virhe tells which list the message lands in: true for muistio.virheet, false for
        // muistio.ilmoitukset.
        QTest::addColumn<bool>("virhe");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("no service identifier") << "TunnusSepa" << "" << false << "Syötä tilin maksatus/palvelu -tunnus!";
        QTest::newRow("no BIC") << "BICKoodi" << "" << true
                                << "Pankkitilitiedot on puuttelliset. Iban-numero tai BIC-koodi puuttuvat.";
        QTest::newRow("no IBAN") << "IBANTilinumero" << "" << true
                                 << "Pankkitilitiedot on puuttelliset. Iban-numero tai BIC-koodi puuttuvat.";
        // "-1" stands for no bank program chosen.
        QTest::newRow("no bank program") << "PankkiOhjelma" << "-1" << false << "Valitse pankkiohjelma!";
        QTest::newRow("folder missing") << "MAPolku" << "/ei/ole/kansio" << false
                                        << "Maksuaineiston hakemistopolkua ei ole olemassa levyllä!";
        QTest::newRow("no name") << "TilinNimi" << "" << false << "Tilin nimeä ei ole annettu. Anna tilille nimi !";
    }
    void sulkeminen()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, arvo);
        QFETCH(bool, virhe);
        QFETCH(QString, viesti);
        Table &t = *DModVN->Tb_PTilit;
        // The field is set in the record directly, past the edits' own checks, so that only the
        // check made on closing reacts.
        t.edit();
        t.fieldByName(kentta).setAsString(arvo);
        // OK and the close box go through the same check: each must be refused, the window kept
        // and the same message left last.
        for (const bool okNappi : {true, false}) {
            if (okNappi)
                tilit->accept();
            else
                tilit->reject();
            QVERIFY(tilit->isVisible());
            QCOMPARE(virhe ? y->muistio.virheet.last() : y->muistio.ilmoitukset.last(), viesti);
        }
    }

    void peruutaIlmanTarkistuksia()
    {
        // Emptying the service identifier would be refused on closing (see sulkeminen); Cancel
        // must close without that check.
        kirjoita(tilit->DBEditTunnusSepa, QString());
        tilit->ButtonCancel->click();
        QVERIFY(!tilit->isVisible());
        // Cancel ends with Abort, leaves no notice and stores nothing, so the stored identifier
        // stays as it was before the test.
        QCOMPARE(tilit->result(), int(TFrmPTilit::Abort));
        QCOMPARE(y->muistio.ilmoitukset, QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT TunnusSepa FROM PTILIT")).toString(), QStringLiteral("123456789"));
    }

    // A service identifier as long as a bank gives one is stored whole; the
    // edit takes no more than the field holds.
    void palvelutunnusKentanMittainen_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("talletettu");
        QTest::newRow("11 characters") << "FI123456789" << "FI123456789";
        // Forty characters typed, thirty-five stored: the edit's maxLength of 35 drops the keys
        // past the limit.
        QTest::newRow("longer than the field") << QString(40, u'7') << QString(35, u'7');
    }
    void palvelutunnusKentanMittainen()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, talletettu);
        TKenttaEdit *edit = tilit->DBEditTunnusSepa;
        QCOMPARE(edit->maxLength(), 35);
        edit->setFocus();
        // Ctrl+A selects the current text so that the typed keys replace it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, kirjoitettu);
        // Return finishes the edit before OK is pressed.
        QTest::keyClick(edit, Qt::Key_Return);
        tilit->accept();
        QVERIFY(!tilit->isVisible());
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT TunnusSepa FROM PTILIT")).toString(), talletettu);
    }

    void kunnossa()
    {
        // With the fixture's other fields valid, a name is all OK needs: the dialog closes and the
        // name is stored.
        kirjoita(tilit->DBEditTilinNimi, QStringLiteral("Palkkatili"));
        tilit->accept();
        QVERIFY(!tilit->isVisible());
        QCOMPARE(y->arvo(QStringLiteral("SELECT TilinNimi FROM PTILIT")).toString(), QStringLiteral("Palkkatili"));
    }

    // A new account whose IBAN is already stored, written with blanks.
    void samaTiliUudestaan()
    {
        // btnInsClick starts a new record; the IBAN is typed in lower case and with blanks, so
        // finding it stored means the check folds case and drops blanks.
        tilit->btnInsClick();
        kirjoita(tilit->DBEditIban, QStringLiteral("fi21 1234 5600 0007 85"));
        kirjoita(tilit->DBEditTilinNimi, QStringLiteral("Toinen"));
        tilit->accept();
        QVERIFY(tilit->isVisible());
        QCOMPARE(y->muistio.ilmoitukset.last(),
                 QStringLiteral("Tilinumero on jo olemassa. Et voi lisätä samaa tiliä useaan kertaan!"));
    }

    // Two different missing folders typed in a row must give only one warning.
    void kansiovaroitusKerran()
    {
        kirjoita(tilit->DBEdMAPolku, QStringLiteral("/ei/ole"));
        kirjoita(tilit->DBEdMAPolku, QStringLiteral("/ei/ole/kaan"));
        QCOMPARE(y->muistio.virheet, QStringList{QStringLiteral("Tarkista maksuaineiston polku! ")});
    }

    void pankkiohjelmanKansio()
    {
        // The folder is emptied first, so the folder seen afterwards comes from the chosen
        // program.
        kirjoita(tilit->DBEdMAPolku, QString());
        const int indeksi = tilit->DBLUCPOhj->findText(QStringLiteral("Pankkiohjelma"));
        tilit->DBLUCPOhj->setCurrentIndex(indeksi);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand to run the form's handler.
        emit tilit->DBLUCPOhj->activated(indeksi);
        QCOMPARE(tili(QStringLiteral("PankkiOhjelma")), QStringLiteral("2"));
        // Choosing the program stores its number, 2, and puts its folder "maksut" into the empty
        // MAPolku.
        QCOMPARE(tili(QStringLiteral("MAPolku")), QStringLiteral("maksut"));
    }

    void valmiitPankkiohjelmat()
    {
        // muistio.ei is set before the click; the click must then ask five questions and add
        // exactly one program to the combo.
        y->muistio.ei = QStringList{QStringLiteral("Lisätäänkö S"), QStringLiteral("Lisätäänkö P"),
                                    QStringLiteral("Lisätäänkö O")};
        const int ennen = tilit->DBLUCPOhj->count();
        tilit->btsPaivitaPankkiOhjelmat->click();
        QCOMPARE(y->muistio.kysymykset.size(), 5);
        QCOMPARE(tilit->DBLUCPOhj->count(), ennen + 1);
        Database asetus;
        // The program table lives in a separate database, "../asetus" beside the company folder,
        // so it is opened on its own.
        asetus.open(QDir(y->yritysHakemisto()).filePath(QStringLiteral("../asetus")));
        // The added program is found by its name, and its number, type and file name are checked
        // as one colon-joined string.
        QCOMPARE(asetus.scalar(QStringLiteral("SELECT Nro || ':' || Nimi || ':' || LMPTyyppi || ':' || MANimi FROM OR_POhj "
                                              "WHERE Nimi LIKE 'Nordea%'"))
                     .toString(),
                 QStringLiteral("10:Nordea / Nettipankki:20:LMP3"));
    }

    // With a program numbered at the top of the range (2 147 483 647), the
    // ready-made one added takes the smallest free number, never one
    // wrapped below zero.
    void valmisPankkiohjelmaYlimmanJalkeen()
    {
        Database asetus;
        asetus.open(QDir(y->yritysHakemisto()).filePath(QStringLiteral("../asetus")));
        asetus.execute(QStringLiteral("INSERT INTO OR_POhj (Nro, Nimi, Ohjelma, MAPolku, MANimi, LMPTyyppi) "
                                      "VALUES (2147483647, 'Ylin', '', 'x', 'x.xml', 0)"));
        // As if it had been there when the program started.
        DModVN->Tb_POhj->refresh();
        // Before the click the numbers are 1, 2, 9 and 2147483647; 3 is the smallest number not in
        // use, whereas the top number plus one would wrap to -2147483648.
        const QString ennen = asetus.scalar(QStringLiteral("SELECT GROUP_CONCAT(Nro) FROM (SELECT Nro FROM OR_POhj ORDER BY Nro)")).toString();
        QCOMPARE(ennen, QStringLiteral("1,2,9,2147483647"));
        y->muistio.ei = QStringList{QStringLiteral("Lisätäänkö S"), QStringLiteral("Lisätäänkö P"),
                                    QStringLiteral("Lisätäänkö O")};
        tilit->btsPaivitaPankkiOhjelmat->click();
        QCOMPARE(asetus.scalar(QStringLiteral("SELECT Nro FROM OR_POhj WHERE Nimi LIKE 'Nordea%'")).toLongLong(), 3LL);
        // No program may end up with a negative number.
        QCOMPARE(asetus.scalar(QStringLiteral("SELECT COUNT(*) FROM OR_POhj WHERE Nro < 0")).toInt(), 0);
    }

    // The bank programs' window shows the name, start file, folder and file
    // name of each program whole, the ready-made ones among them.
    void ohjelmatKokonaan()
    {
        // The ready-made programs are added first so that they are among the rows checked.
        tilit->btsPaivitaPankkiOhjelmat->click();
        QCOMPARE(y->muistio.kysymykset.size(), 5);
        std::unique_ptr<TFrmPOhj> ohjelmat(TCustomKQForm::createForm<TFrmPOhj>());
        ohjelmat->show();
        QVERIFY(QTest::qWaitForWindowExposed(ohjelmat.get()));
        DModVN->Tb_POhj->first();
        const int maara = DModVN->Tb_POhj->recordCount();
        // At least six programs must be present, the ready-made ones included.
        QVERIFY(maara >= 6);
        QStringList katkaistut;
        // Every record is walked with the Next button and the four edits checked on each;
        // truncated texts are collected so that one failure lists them all.
        for (int i = 0; i < maara; ++i) {
            for (TKenttaEdit *e : {ohjelmat->DBENimi, ohjelmat->DBEKpolku, ohjelmat->DBEMPolku, ohjelmat->DBEMNimi}) {
                if (!kokonaan(e))
                    katkaistut << e->text();
            }
            QTest::mouseClick(ohjelmat->BtnSeur, Qt::LeftButton);
        }
        QCOMPARE(katkaistut, QStringList());
        // The walk ends on record number maara, so every record was shown.
        QCOMPARE(DModVN->Tb_POhj->recNo(), maara);
    }

    void ohjelmaPuutteellinen_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("name") << "Nimi" << "Syötä pankkiohjelman nimi!";
        QTest::newRow("start file") << "Ohjelma" << "Syötä pankkiohjelman käynnistystiedosto!";
        QTest::newRow("folder") << "MAPolku" << "Syötä maksuaineiston polku!";
        QTest::newRow("file name") << "MANimi" << "Syötä maksuaineiston nimi!";
    }
    void ohjelmaPuutteellinen()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, viesti);
        std::unique_ptr<TFrmPOhj> ohjelmat(TCustomKQForm::createForm<TFrmPOhj>());
        ohjelmat->show();
        DModVN->Tb_POhj->first();
        // The field is emptied in the record directly so that only the check made on OK reacts.
        DModVN->Tb_POhj->edit();
        DModVN->Tb_POhj->fieldByName(kentta).setAsString(QString());
        ohjelmat->accept();
        QVERIFY(ohjelmat->isVisible());
        // Exactly one error is recorded, naming the empty field, and the window stays open.
        QCOMPARE(y->muistio.virheet, QStringList{viesti});
    }

    void kaynnistystiedosto_data()
    {
        QTest::addColumn<QString>("ohjelma");
        QTest::addColumn<int>("varoituksia");
        // Web addresses, whatever the case of their scheme, are not looked up as files and raise
        // no warning.
        QTest::newRow("http address") << "http://pankki.example/" << 0;
        QTest::newRow("https address") << "HTTPS://pankki.example/" << 0;
        QTest::newRow("missing file") << "/ei/ole/pankki" << 1;
    }
    void kaynnistystiedosto()
    {
        QFETCH(QString, ohjelma);
        QFETCH(int, varoituksia);
        std::unique_ptr<TFrmPOhj> ohjelmat(TCustomKQForm::createForm<TFrmPOhj>());
        ohjelmat->show();
        kirjoita(ohjelmat->DBEKpolku, ohjelma);
        // Two different missing files typed in a row must give one warning, not two.
        kirjoita(ohjelmat->DBEKpolku, ohjelma + QStringLiteral("x"));
        QCOMPARE(y->muistio.virheet.size(), varoituksia);
        // The last text is kept in the record despite the warning.
        QCOMPARE(DModVN->Tb_POhj->fieldByName(QStringLiteral("Ohjelma")).asString(), ohjelma + QStringLiteral("x"));
    }

    void maksutiliTilikartasta_data()
    {
        QTest::addColumn<QString>("valinta");
        QTest::addColumn<QString>("maksutili");
        QTest::newRow("chosen") << "1920" << "1920";
        QTest::newRow("cancelled") << "" << "";
    }

    void maksutiliTilikartasta()
    {
        QFETCH(QString, valinta);
        tilikartta();
        // The picker button must be usable once the chart exists.
        QVERIFY(tilit->SpeedButton5->isEnabled());
        // Armed before the click, because the click opens the picker modally.
        valitse(valinta);
        QTest::mouseClick(tilit->SpeedButton5, Qt::LeftButton);
        QTEST(tilit->EdMaksutili->text(), "maksutili");
        // The database already holds the choice, or nothing after a cancel, while Tb_PTilit stays
        // in Edit.
        QTEST(y->arvo(QStringLiteral("SELECT IFNULL(MaksuTili, '') FROM PTILIT WHERE Nro = 1")).toString(), "maksutili");
        QCOMPARE(DModVN->Tb_PTilit->state(), Dataset::State::Edit);
    }

    // The ledger payment account typed is one the chart holds and no
    // heading: any other stays in its box, marked and named, the editor
    // neither closes nor moves to another account, and nothing is stored;
    // corrected, it is stored.
    void maksutiliKirjoitettu_data()
    {
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("not in the chart")
            << "1999" << "Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.";
        QTest::newRow("letters") << "abc" << "Tiliä abc ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.";
        QTest::newRow("heading") << "1000" << "1000 VASTAAVAA on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.";
    }
    void maksutiliKirjoitettu()
    {
        QFETCH(QString, tili);
        QFETCH(QString, viesti);
        tilikartta();
        // RiviLaji 1 makes this row a heading, which must be refused like an account missing from
        // the chart.
        DModVN->DatabaseVN->execute(
            QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1000', 'VASTAAVAA', 1)"));
        // Selects and types without finishing the edit, so only OK or Next runs the check.
        const auto kirjoitaTili = [this](const QString &teksti) {
            tilit->EdMaksutili->setFocus();
            QTest::keyClick(tilit->EdMaksutili, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(tilit->EdMaksutili, teksti);
        };
        // Built before the account is typed so that every refusal shown after it is counted in
        // nahdyt.
        Viestivahti vahti;
        kirjoitaTili(tili);
        // Each click is refused with its message, read before the next click.
        QTest::mouseClick(tilit->ButtonOK, Qt::LeftButton);
        // QTRY_ waits with events processed, since the refusal and the focus coming back to the
        // box may arrive after the click returns.
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(tilit->EdMaksutili->hasFocus());
        QVERIFY(tilit->isVisible());
        // Moving to the next record is refused the same way; the form keeps the current account.
        QTest::mouseClick(tilit->BtnSeur, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt.size(), 2);
        // Both refusals are the same text, prefixed with the box's label.
        QCOMPARE(vahti.nahdyt, (QStringList(2, QStringLiteral("Kirjanpidon maksutili: ") + viesti)));
        QVERIFY(tilit->isVisible());
        QCOMPARE(tilit->EdMaksutili->text(), tili);
        QVERIFY(OnHylatty(tilit->EdMaksutili));
        // Nothing was stored while the text was refused.
        QCOMPARE(y->arvo(QStringLiteral("SELECT IFNULL(MaksuTili, '') FROM PTILIT WHERE Nro = 1")).toString(), QString());

        kirjoitaTili(QStringLiteral("1920"));
        QTest::mouseClick(tilit->ButtonOK, Qt::LeftButton);
        // The corrected account closes the form without a third message.
        QCOMPARE(vahti.nahdyt.size(), 2);
        QVERIFY(!tilit->isVisible());
        QCOMPARE(y->arvo(QStringLiteral("SELECT MaksuTili FROM PTILIT WHERE Nro = 1")).toString(), QStringLiteral("1920"));
    }

    // The account's name changed (left with Tab), then the ledger account
    // typed and the window left at once. Its X stores the account shown: a
    // ledger account the box refuses stops it, once, with the refusal; the
    // text stays, marked, and nothing is stored. One the box takes, or an
    // emptied box, is stored with the name. Esc and "Peruuta" ask before the
    // typed changes are given up; answered "Kyllä", the account stays as it
    // was, a refused text given up without a word of its own.
    void maksutiliSuljettaessa_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallessa"); // name / ledger account
        QTest::addColumn<QString>("hylkays");  // empty: taken
        // Values palkkatiliAuki put in; Esc and Peruuta, and any refused account, must leave them
        // unchanged.
        const QString ennallaan = QStringLiteral("Palkkatili / 1910");
        for (const char *tapa : {"X", "Esc", "Peruuta"}) {
            // Only the close box stores; Esc and Peruuta give up the typed changes.
            const bool tallentaa = qstrcmp(tapa, "X") == 0;
            QTest::addRow("%s, taken", tapa)
                << tapa << "1920" << (tallentaa ? QStringLiteral("Palkat / 1920") : ennallaan) << "";
            QTest::addRow("%s, emptied", tapa) << tapa << "" << (tallentaa ? QStringLiteral("Palkat / ") : ennallaan) << "";
            QTest::addRow("%s, refused", tapa)
                << tapa << "1999" << ennallaan
                << (tallentaa ? QStringLiteral("Kirjanpidon maksutili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan "
                                               "tili tai valitse se tilivalinnasta.")
                              : QString());
        }
    }
    void maksutiliSuljettaessa()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallessa);
        QFETCH(QString, hylkays);
        QVERIFY(palkkatiliAuki());
        // Closes the form whichever way the test ends, so a refusal left open does not hang the
        // next test.
        const auto sulje = qScopeGuard([this] { suljeKesken(tilit.get()); });
        QCOMPARE(tilit->EdMaksutili->text(), QStringLiteral("1910"));
        Viestivahti vahti;
        QTest::mouseClick(tilit->DBEditTilinNimi, Qt::LeftButton);
        QTest::keyClick(tilit->DBEditTilinNimi, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tilit->DBEditTilinNimi, QStringLiteral("Palkat"));
        // Tab finishes the name edit before the ledger account is typed.
        QTest::keyClick(tilit->DBEditTilinNimi, Qt::Key_Tab);
        QTest::mouseClick(tilit->EdMaksutili, Qt::LeftButton);
        QTest::keyClick(tilit->EdMaksutili, Qt::Key_A, Qt::ControlModifier);
        // Delete empties the box, so the empty row of data tests an emptied account.
        QTest::keyClick(tilit->EdMaksutili, Qt::Key_Delete);
        QTest::keyClicks(tilit->EdMaksutili, kirjoitettu);
        if (tapa == QLatin1String("X"))
            tilit->close();
        else if (tapa == QLatin1String("Esc"))
            QTest::keyClick(tilit->EdMaksutili, Qt::Key_Escape);
        else
            QTest::mouseClick(tilit->ButtonCancel, Qt::LeftButton);
        const QString lause =
            QStringLiteral("SELECT TilinNimi || ' / ' || IFNULL(MaksuTili, '') FROM PTILIT WHERE Nro = 1");
        // A refused account: one message, the window stays, the typed text remains, marked, with
        // focus back in the box, and nothing is stored.
        if (!hylkays.isEmpty()) {
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QVERIFY(tilit->isVisible());
            QCOMPARE(tilit->EdMaksutili->text(), kirjoitettu);
            QVERIFY(OnHylatty(tilit->EdMaksutili));
            QTRY_VERIFY(tilit->EdMaksutili->hasFocus());
            QCOMPARE(y->arvo(lause).toString(), tallessa);
            QCOMPARE(vahti.nahdyt, QStringList{hylkays});
            return;
        }
        QTRY_VERIFY(!tilit->isVisible());
        // Queued events are run first so that a late message would be counted before nahdyt is
        // checked for none.
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList());
        QCOMPARE(y->muistio.virheet, QStringList());
        // The close box asks nothing; Esc and Peruuta ask exactly once before giving up.
        QCOMPARE(y->muistio.kysymykset,
                 tapa == QLatin1String("X") ? QStringList() : QStringList{QStringLiteral("Hylätäänkö tehdyt muutokset?")});
        QCOMPARE(y->arvo(lause).toString(), tallessa);
    }

    // Esc or "Peruuta" with the account's name changed asks first; "Peruuta"
    // keeps the window open with the name typed, nothing stored. Without
    // another change a refused ledger account is given up at once, unasked.
    void peruutaKysyy_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<bool>("nimiMuutettu");
        for (const char *tapa : {"Esc", "Peruuta"}) {
            QTest::addRow("%s, name changed, answered Peruuta", tapa) << tapa << true;
            QTest::addRow("%s, refused account alone", tapa) << tapa << false;
        }
    }
    void peruutaKysyy()
    {
        QFETCH(QString, tapa);
        QFETCH(bool, nimiMuutettu);
        QVERIFY(palkkatiliAuki());
        const auto sulje = qScopeGuard([this] { suljeKesken(tilit.get()); });
        // muistio.ei is set so that the question about giving up changes is declined.
        y->muistio.ei = QStringList{QStringLiteral("Hylätäänkö")};
        Viestivahti vahti;
        // The key or click goes to the box typed in last: the name box, or the ledger-account box.
        QLineEdit *kentta = tilit->EdMaksutili;
        if (nimiMuutettu) {
            kentta = tilit->DBEditTilinNimi;
            QTest::mouseClick(kentta, Qt::LeftButton);
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, QStringLiteral("Palkat"));
        } else {
            QTest::mouseClick(kentta, Qt::LeftButton);
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, QStringLiteral("1999"));
            QTest::keyClick(kentta, Qt::Key_Tab);
            // Tab finishes the edit, so the refusal appears before Esc or Peruuta.
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QVERIFY(OnHylatty(kentta));
            // Read, the refusal leaves the text in its box for correction.
            QTRY_VERIFY(kentta->hasFocus());
        }
        if (tapa == QLatin1String("Esc"))
            QTest::keyClick(kentta, Qt::Key_Escape);
        else
            QTest::mouseClick(tilit->ButtonCancel, Qt::LeftButton);
        const QString lause =
            QStringLiteral("SELECT TilinNimi || ' / ' || IFNULL(MaksuTili, '') FROM PTILIT WHERE Nro = 1");
        // Runs queued events so the close or the question has happened before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(y->arvo(lause).toString(), QStringLiteral("Palkkatili / 1910"));
        QCOMPARE(y->muistio.virheet, QStringList());
        // A refused account as the only change is given up without a question or a second message,
        // and the window closes.
        if (!nimiMuutettu) {
            QTRY_VERIFY(!tilit->isVisible());
            QCOMPARE(y->muistio.kysymykset, QStringList());
            QCOMPARE(vahti.nahdyt.size(), 1);
            return;
        }
        // The declined question keeps the window open with the typed name, and nothing is stored.
        QCOMPARE(y->muistio.kysymykset, QStringList{QStringLiteral("Hylätäänkö tehdyt muutokset?")});
        QVERIFY(tilit->isVisible());
        QCOMPARE(tilit->DBEditTilinNimi->text(), QStringLiteral("Palkat"));
        QCOMPARE(vahti.nahdyt, QStringList());
    }

    // The payment account is read without its surrounding blanks: taken,
    // and stored as the number alone.
    void maksutiliIlmanValilyonteja_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::newRow("blank before") << " 1910";
        QTest::newRow("blank after") << "1910 ";
        QTest::newRow("blanks around") << " 1910 ";
    }
    void maksutiliIlmanValilyonteja()
    {
        QFETCH(QString, kirjoitettu);
        tilikartta();
        // Tab and focus handling need the window to be active.
        tilit->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tilit.get()));
        Viestivahti vahti;
        tilit->EdMaksutili->setFocus();
        QTest::keyClick(tilit->EdMaksutili, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(tilit->EdMaksutili, kirjoitettu);
        // Tab finishes the edit; the blanks are removed and the account is taken unmarked.
        QTest::keyClick(tilit->EdMaksutili, Qt::Key_Tab);
        QVERIFY(!OnHylatty(tilit->EdMaksutili));
        QCOMPARE(tilit->EdMaksutili->text(), QStringLiteral("1910"));
        QTest::mouseClick(tilit->ButtonOK, Qt::LeftButton);
        QCOMPARE(vahti.nahdyt, QStringList());
        QVERIFY(!tilit->isVisible());
        QCOMPARE(y->arvo(QStringLiteral("SELECT MaksuTili FROM PTILIT WHERE Nro = 1")).toString(), QStringLiteral("1910"));
    }

    // With the next fiscal year's bookkeeping in use the payment account is
    // judged in that year's chart, the one the transfer posts on, and the
    // refusal names it.
    void maksutiliSeuraavanTilikaudenKartasta()
    {
        tilikartta();
        // The next fiscal year's bookkeeping is a separate database, "stv", in the company folder.
        const QString stv = QDir(YritysHakemisto).filePath(QStringLiteral("stv"));
        QVERIFY(QDir().mkpath(stv));
        {
            Database kanta;
            kanta.open(stv);
            Schema::createTable(kanta, *schema::bookkeepingTable(QStringLiteral("TiliK")));
            kanta.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1930', 'Uusi pankkitili', 0)"));
        }
        // Switches the company to posting in the next fiscal year's bookkeeping.
        IniFile(TiedotDatPath(YritysHakemisto))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        const auto kirjoitaTili = [this](const QString &teksti) {
            tilit->EdMaksutili->setFocus();
            QTest::keyClick(tilit->EdMaksutili, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(tilit->EdMaksutili, teksti);
        };
        Viestivahti vahti;
        // 1910 is in the current chart but not in the next year's, so it must be refused with a
        // message naming that chart.
        kirjoitaTili(QStringLiteral("1910"));
        QTest::mouseClick(tilit->ButtonOK, Qt::LeftButton);
        QCOMPARE(vahti.nahdyt, QStringList {QStringLiteral("Kirjanpidon maksutili: Tiliä 1910 ei ole seuraavan tilikauden tilikartassa! Anna "
                                                           "tilikartan tili tai valitse se tilivalinnasta.")});
        QVERIFY(tilit->isVisible());
        QVERIFY(OnHylatty(tilit->EdMaksutili));
        QCOMPARE(y->arvo(QStringLiteral("SELECT IFNULL(MaksuTili, '') FROM PTILIT WHERE Nro = 1")).toString(), QString());
        // 1930 exists only in the next year's chart and is taken; the form closes with no new
        // message.
        kirjoitaTili(QStringLiteral("1930"));
        QTest::mouseClick(tilit->ButtonOK, Qt::LeftButton);
        QCOMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(!tilit->isVisible());
        QCOMPARE(y->arvo(QStringLiteral("SELECT MaksuTili FROM PTILIT WHERE Nro = 1")).toString(), QStringLiteral("1930"));
    }

    void maksutilinNappaimet_data()
    {
        QTest::addColumn<int>("nappain");
        QTest::addColumn<int>("muuntimet");
        // Each key must open the picker, armed below to choose 1920.
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier);
    }

    void maksutilinNappaimet()
    {
        QFETCH(int, nappain);
        QFETCH(int, muuntimet);
        tilikartta();
        valitse(QStringLiteral("1920"));
        QTest::keyClick(tilit->EdMaksutili, Qt::Key(nappain), Qt::KeyboardModifiers(muuntimet));
        QCOMPARE(tilit->EdMaksutili->text(), QStringLiteral("1920"));
    }

    void muokkausPerustiedoista_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("nro");
        QTest::newRow("OK") << true << 1;
        QTest::newRow("Peruuta") << false << 0;
    }

    void muokkausPerustiedoista()
    {
        QFETCH(bool, ok);
        // Empties the form from init so that the only TFrmPTilit open is the one
        // MuokkaaPankkitileja shows.
        tilit.reset();
        bool lisaysNakyy = false;
        // The handler records whether the add button is shown, types a name, then closes with OK
        // or Abort.
        onNextModal<TFrmPTilit>([ok, &lisaysNakyy](TFrmPTilit &d) {
            lisaysNakyy = d.BtnIns->isVisible();
            kirjoita(d.DBEditTilinNimi, QStringLiteral("Palkkatili"));
            if (ok)
                d.accept();
            else
                d.done(TFrmPTilit::Abort);
        });
        // The return value is 1 after OK and 0 after Abort.
        QTEST(MuokkaaPankkitileja(nullptr), "nro");
        QVERIFY(lisaysNakyy);
        // Aborting leaves the name the fixture gave the account.
        QCOMPARE(y->arvo(QStringLiteral("SELECT TilinNimi FROM PTILIT WHERE Nro = 1")).toString(),
                 ok ? QStringLiteral("Palkkatili") : QStringLiteral("Käyttötili"));
        // Either way Tb_PTilit is back in Browse, with no edit left pending.
        QCOMPARE(DModVN->Tb_PTilit->state(), Dataset::State::Browse);
    }
};

VX_TEST_MAIN(TstPankkitilit)
#include "tst_pankkitilit.moc"
