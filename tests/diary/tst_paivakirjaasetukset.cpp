/*
 * Drives the diary's settings dialog through a `PaivakirjaKehys` fixture and checks both the
 * widgets and the stored settings. Each test opens the dialog with the static helper and works it
 * only by simulated clicks and keys. It then reads the saved values with `k.asetus` or from
 * `OhjaustiedotOlio`. Data-driven rows switch the default `QLocale` for one run and restore it
 * with a scope guard. Message boxes are caught by a `kunAuki` handler, which must be set up before
 * the click that raises them.
 */
#include "diary/asetukset.h"
#include "paivakirjakehys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>

// The diary's settings from "Perustiedot" / "Asetukset".
class TestPaivakirjaAsetukset : public QObject {
    Q_OBJECT

    static void asetukset(PaivakirjaKehys &k, const std::function<void(TFormPaivakirjaAsetukset &)> &toimi)
    {
        // The dialog handler is set up before the action fires, and `tehty` proves it ran before
        // `trigger` returned; if the handler never runs, or a `QVERIFY` inside it returns early,
        // `tehty` stays false and the outer check fails.
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            bool tehty = false;
            kunAuki<TFormPaivakirjaAsetukset>([&](TFormPaivakirjaAsetukset &d) {
                // Key events in the tests go to the focused widget, so the dialog must be the
                // active window first; the wait fails the test if activation does not come in
                // time.
                d.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                toimi(d);
                tehty = true;
            });
            p.Act_AvaaAsetukset->trigger();
            QVERIFY(tehty);
        });
    }

private slots:
    // Cancelled at the end so that checking the defaults stores nothing.
    void uudenYrityksenOletukset()
    {
        PaivakirjaKehys k;
        asetukset(k, [](TFormPaivakirjaAsetukset &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Päivätapahtumien asetukset"));
            QVERIFY(d.rbTekijaNro->isChecked());
            QVERIFY(d.rbValtasuhdeVexarion->isChecked());
            QVERIFY(d.rbVaakaKaytossaKylla->isChecked());
            QCOMPARE(d.vaaka_portti->currentText(), QStringLiteral("COM1"));
            QCOMPARE(d.VaakaId->value(), 0);
            // Each limit box is enabled only while its check box is ticked; both are unticked by
            // default.
            QVERIFY(!d.vaaka_nolla_ok->isChecked() && !d.nollausraja->isEnabled());
            QVERIFY(!d.Muutos_kaytossa->isChecked() && !d.aikaraja->isEnabled());
            QVERIFY(!d.Varmuuskopio_kaytossa->isChecked());
            for (QSpinBox *luokka : d.laatukorj)
                QCOMPARE(luokka->value(), 0);
            QCOMPARE(d.EditSelite->text(), QStringLiteral("Päiväansiot"));
            QVERIFY(d.PanelVaakaAsetukset->isVisible());
            QVERIFY(!d.PanelVaakaEiKaytossa->isVisible());
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
        });
    }

    // Settings are read back after the dialog has closed with OK, except the earnings text, which
    // is checked while still in the dialog.
    void tallennus()
    {
        PaivakirjaKehys k;
        asetukset(k, [&k](TFormPaivakirjaAsetukset &d) {
            // The text of earnings is cut to 20 characters when left.
            d.EditSelite->setFocus();
            d.EditSelite->selectAll();
            // The 28-character text is typed over the selection; the first 20 characters,
            // "Mansikanpoiminta" (16), a space and "vuo", remain.
            QTest::keyClicks(d.EditSelite, QStringLiteral("Mansikanpoiminta vuonna 2017"));
            QTest::keyClick(d.EditSelite, Qt::Key_Tab);
            QCOMPARE(d.EditSelite->text(), QStringLiteral("Mansikanpoiminta vuo"));
            // Already stored on leaving the box with Tab, before OK is pressed.
            QCOMPARE(k.asetus("Paivakirja", "KuittausSelite"), QStringLiteral("Mansikanpoiminta vuo"));

            // Box picking: the scale's groups go, the default quantity is 1.
            QTest::mouseClick(d.rbVaakaKaytossaEi, Qt::LeftButton);
            QVERIFY(!d.PanelVaakaAsetukset->isVisible());
            QVERIFY(d.PanelVaakaEiKaytossa->isVisible());
            QCOMPARE(d.RxCalcEditOletusMaara->value(), 1);
            d.DBLookupComboBox1->setFocus();
            // Home moves the lookup to its first entry, "Herne", whose unit label follows as "kg".
            QTest::keyClick(d.DBLookupComboBox1, Qt::Key_Home);
            QCOMPARE(d.DBLookupComboBox1->currentText(), QStringLiteral("Herne"));
            QCOMPARE(d.LabelYksikko->text(), QStringLiteral("kg"));
            QTest::mouseClick(d.rbPoimijaNro, Qt::LeftButton);
            // Index 1 of `laatukorj` is stored under the key "LaatuKorj2", as the check below
            // shows; the box numbers are one higher than the indexes.
            d.laatukorj[1]->setFocus();
            d.laatukorj[1]->selectAll();
            QTest::keyClicks(d.laatukorj[1], QStringLiteral("15"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(k.asetus("Paivakirja", "PoimijaSyotto"), QStringLiteral("1"));
        QCOMPARE(k.asetus("Vaaka", "LaatuKorj2"), QStringLiteral("15"));
        // The value saved for the type picked with Home.
        QCOMPARE(k.asetus("Vaaka", "OletusTlaji"), QStringLiteral("2"));
        QCOMPARE(k.asetus("Vaaka", "OletusMaara"), QStringLiteral("1"));
        // The scale switch is read from the control-data object rather than through `k.asetus`.
        QCOMPARE(OhjaustiedotOlio->hae(Ohjausavain::VaakaKaytossa), false);
    }

    // The zeroing value and the difference limit are typed the Finnish way
    // whatever the desktop's locale: "0,5" is half a kilo, and so is the
    // keypad's "0.5" on a desktop not set to Finnish.
    void nollausarvoSuomeksi_data()
    {
        QTest::addColumn<QString>("kieli");
        QTest::addColumn<QString>("nollaus");
        QTest::addColumn<QString>("erotus");
        QTest::newRow("Finnish desktop") << "fi_FI" << "0,5" << "1,25";
        QTest::newRow("C desktop") << "C" << "0,5" << "1,25";
        // Only this row types a point; its expected text is still the comma form.
        QTest::newRow("C desktop, keypad point") << "C" << "0.5" << "1.25";
        QTest::newRow("English desktop") << "en_US" << "0,5" << "1,25";
    }

    void nollausarvoSuomeksi()
    {
        QFETCH(QString, kieli);
        QFETCH(QString, nollaus);
        QFETCH(QString, erotus);
        // A default-built `QLocale` holds the current default, so it can be put back after the
        // row.
        const QLocale ennen;
        QLocale::setDefault(QLocale(kieli));
        // The guard restores the locale on every exit, including an early return from a failed
        // check, so later rows and tests keep the desktop's locale.
        const auto palauta = qScopeGuard([&ennen] { QLocale::setDefault(ennen); });
        PaivakirjaKehys k;
        asetukset(k, [&](TFormPaivakirjaAsetukset &d) {
            // Clicked near the left edge, where the check indicator is drawn, instead of at the
            // widget's centre.
            QTest::mouseClick(d.vaaka_nolla_ok, Qt::LeftButton, {}, QPoint(8, d.vaaka_nolla_ok->height() / 2));
            QTest::mouseClick(d.Muutos_kaytossa, Qt::LeftButton, {}, QPoint(8, d.Muutos_kaytossa->height() / 2));
            QVERIFY(d.nollausraja->isEnabled() && d.muutospros->isEnabled());
            // For each box: click, select all, type, then Tab so that editing finishes and the
            // value is taken in before the next box.
            for (auto [kentta, teksti] : {std::pair{d.nollausraja, nollaus}, std::pair{d.muutospros, erotus}}) {
                QTest::mouseClick(kentta, Qt::LeftButton);
                kentta->selectAll();
                QTest::keyClicks(kentta, teksti);
                QTest::keyClick(kentta, Qt::Key_Tab);
            }
            // With both inputs, "0,5" and "0.5", the box ends up showing the comma form.
            QCOMPARE(d.nollausraja->text(), QStringLiteral("0,5"));
            QCOMPARE(d.muutospros->text(), QStringLiteral("1,25"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        // The zeroing limit comes back as the number 0.5, while the difference stays as the text
        // "1,25" in the settings.
        QCOMPARE(OhjaustiedotOlio->GetNollausraja(), 0.5);
        QCOMPARE(k.asetus("Vaaka", "MuutosPros"), QStringLiteral("1,25"));
        // Opened again, the values show as they were typed.
        asetukset(k, [](TFormPaivakirjaAsetukset &d) {
            QCOMPARE(d.nollausraja->text(), QStringLiteral("0,5"));
            QCOMPARE(d.muutospros->text(), QStringLiteral("1,25"));
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
        });
    }

    // Letters do not go into a number box, on any desktop.
    void kirjaimetEivatMene_data()
    {
        QTest::addColumn<QString>("kieli");
        QTest::newRow("Finnish desktop") << "fi_FI";
        QTest::newRow("C desktop") << "C";
    }

    // Typing "1x2" drops the letter key by key, leaving "12", which `laatukorj[0]` stores under
    // "LaatuKorj1".
    void kirjaimetEivatMene()
    {
        QFETCH(QString, kieli);
        const QLocale ennen;
        QLocale::setDefault(QLocale(kieli));
        const auto palauta = qScopeGuard([&ennen] { QLocale::setDefault(ennen); });
        PaivakirjaKehys k;
        asetukset(k, [&](TFormPaivakirjaAsetukset &d) {
            QTest::mouseClick(d.laatukorj[0], Qt::LeftButton);
            d.laatukorj[0]->selectAll();
            QTest::keyClicks(d.laatukorj[0], QStringLiteral("1x2"));
            QCOMPARE(d.laatukorj[0]->text(), QStringLiteral("12"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(k.asetus("Vaaka", "LaatuKorj1"), QStringLiteral("12"));
    }

    // A number typed out of a box's range stays typed and is refused, on
    // leaving the box and on OK: neither it nor a part of it is kept. The
    // corrected number is.
    void numeroAlueenUlkopuolelta_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("avain");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("viesti");
        QTest::addColumn<QString>("korjattu");
        QTest::newRow("Voimassa") << "aikaraja" << "PoimintaAika" << "90"
                                  << "Voimassa: \"90\" ei käy: anna kokonaisluku väliltä 0–59." << "45";
        QTest::newRow("Erotus") << "muutospros" << "MuutosPros" << "1 234,50"
                                << "Erotus +/- edellinen vaakaus: \"1234,50\" ei käy: anna luku väliltä -100 – 100, enintään 3 desimaalia."
                                << "12,5";
        QTest::newRow("Erotus, decimals") << "muutospros" << "MuutosPros" << "0,12345"
                                          << "Erotus +/- edellinen vaakaus: \"0,12345\" ei käy: anna luku väliltä -100 – 100, enintään 3 desimaalia."
                                          << "0,123";
    }

    void numeroAlueenUlkopuolelta()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, avain);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, viesti);
        QFETCH(QString, korjattu);
        PaivakirjaKehys k;
        // Kept so that the refused number can be shown not to have reached the settings.
        const QString ennen = k.asetus("Vaaka", avain);
        asetukset(k, [&](TFormPaivakirjaAsetukset &d) {
            // A failed step leaves no window open behind it.
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            // Ticking `Muutos_kaytossa` enables both `aikaraja` and `muutospros`, the two boxes
            // these rows use.
            QTest::mouseClick(d.Muutos_kaytossa, Qt::LeftButton, {}, QPoint(8, d.Muutos_kaytossa->height() / 2));
            auto *luku = d.findChild<QAbstractSpinBox *>(kentta);
            QVERIFY(luku && luku->isEnabled());
            Viestivahti vahti;
            QTest::mouseClick(luku, Qt::LeftButton);
            // Ctrl+A selects the box's whole text so that the typing replaces it.
            QTest::keyClick(luku, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(luku, kirjoitettu);
            QTest::keyClick(luku, Qt::Key_Tab);
            // Waited for with `QTRY` because the refusal may be shown after the Tab has been
            // handled; exactly one message so far.
            QTRY_COMPARE(vahti.nahdyt, QStringList{viesti});
            // Spaces typed are dropped but the rest stays as typed: "1 234,50" is left as
            // "1234,50", the form quoted in the message.
            QCOMPARE(luku->text(), QString(kirjoitettu).remove(u' '));
            QTRY_VERIFY(luku->hasFocus());

            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            // OK repeats the same refusal, two messages in all, and the dialog stays open with the
            // setting unchanged.
            QTRY_COMPARE(vahti.nahdyt, QStringList({viesti, viesti}));
            QVERIFY(d.isVisible());
            QCOMPARE(k.asetus("Vaaka", avain), ennen);
            QCOMPARE(luku->text(), QString(kirjoitettu).remove(u' '));

            QTRY_VERIFY(luku->hasFocus());
            // The corrected number is typed without selecting first, so it can replace the refused
            // text only if the box regains focus with that text selected.
            QTest::keyClicks(luku, korjattu);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
            // No third message: the corrected value passes both on leaving the box and on OK.
            QCOMPARE(vahti.nahdyt.size(), 2);
        });
        QCOMPARE(k.asetus("Vaaka", avain), korjattu);
    }

    // A number refused in a box whose rule is then switched off (or whose
    // scale is taken out of use) is not kept: OK saves the number the box
    // held before, and the box shows it again.
    void saantoPoisEiTallennaHylattya_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("saanto");
        QTest::addColumn<QString>("avain");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("pois");
        QTest::newRow("Erotus") << "muutospros" << "Muutos_kaytossa" << "MuutosPros" << "1 234,50" << "Muutos_kaytossa";
        QTest::newRow("Erotus, decimals") << "muutospros" << "Muutos_kaytossa" << "MuutosPros" << "0,12345" << "Muutos_kaytossa";
        QTest::newRow("Voimassa") << "aikaraja" << "Muutos_kaytossa" << "PoimintaAika" << "90" << "Muutos_kaytossa";
        QTest::newRow("Nollausarvo") << "nollausraja" << "vaaka_nolla_ok" << "Nollausraja" << "-101" << "vaaka_nolla_ok";
        QTest::newRow("Erotus, vaaka pois") << "muutospros" << "Muutos_kaytossa" << "MuutosPros" << "1 234,50"
                                             << "rbVaakaKaytossaEi";
    }

    void saantoPoisEiTallennaHylattya()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, saanto);
        QFETCH(QString, avain);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, pois);
        PaivakirjaKehys k;
        QString naytetty;
        asetukset(k, [&](TFormPaivakirjaAsetukset &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            auto *rasti = d.findChild<QAbstractButton *>(saanto);
            auto *luku = d.findChild<QAbstractSpinBox *>(kentta);
            QVERIFY(rasti && luku);
            // The rule box is ticked first, because the number box is enabled only while its rule
            // is on.
            QTest::mouseClick(rasti, Qt::LeftButton, {}, QPoint(8, rasti->height() / 2));
            QVERIFY(luku->isEnabled());
            // The text shown before the refused typing; after the rule is switched off, this is
            // what must be saved and shown again.
            naytetty = luku->text();
            Viestivahti vahti;
            QTest::mouseClick(luku, Qt::LeftButton);
            QTest::keyClick(luku, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(luku, kirjoitettu);
            QTest::keyClick(luku, Qt::Key_Tab);
            // One refusal after the Tab, before the rule is switched off.
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            auto *poisNappi = d.findChild<QAbstractButton *>(pois);
            QVERIFY(poisNappi);
            QTest::mouseClick(poisNappi, Qt::LeftButton, {}, QPoint(8, poisNappi->height() / 2));
            // Ticking off the rule disables the box, while taking the scale out of use hides its
            // group, so either state is accepted.
            QVERIFY(!luku->isEnabled() || !luku->isVisible());
            QCOMPARE(luku->text(), naytetty);
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QTRY_VERIFY(!d.isVisible());
        });
        // The number shown before, whatever its form in the file.
        const QString tallennettu = k.asetus("Vaaka", avain);
        // Compared as numbers after turning commas into points, so "1,25" and "1.25" both read as
        // 1.25.
        QCOMPARE(QString(tallennettu).replace(u',', u'.').toDouble(), QString(naytetty).replace(u',', u'.').toDouble());
        // Spaces are removed before the search, so the row typed as "1 234,50" checks that
        // "1234,50" is absent.
        QVERIFY(!tallennettu.contains(QString(kirjoitettu).remove(u' ')));
        asetukset(k, [&](TFormPaivakirjaAsetukset &d) {
            QCOMPARE(d.findChild<QAbstractSpinBox *>(kentta)->text(), naytetty);
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
        });
    }

    // A scale computer without an identifier cannot leave, with either
    // button; what OK wrote stays written.
    void vaakakoneenTunnus()
    {
        PaivakirjaKehys k;
        asetukset(k, [&k](TFormPaivakirjaAsetukset &d) {
            // Choosing the scale role makes the dialog require a scale identifier, which is still
            // 0 by default.
            QTest::mouseClick(d.rbValtasuhdeVaaka, Qt::LeftButton);
            QStringList viestit;
            // Each button raises one message box; the handler is set up again before each click,
            // so the count grows to 1 after OK and 2 after "Peruuta".
            for (QPushButton *nappi : {d.btnOK, d.btnPeruuta}) {
                kunAuki<QMessageBox>([&viestit](QMessageBox &m) {
                    viestit << m.text();
                    // Return closes the box so the dialog can go on.
                    QTest::keyClick(&m, Qt::Key_Return);
                });
                QTest::mouseClick(nappi, Qt::LeftButton);
                QTRY_COMPARE(viestit.size(), nappi == d.btnOK ? 1 : 2);
                QVERIFY(d.isVisible());
            }
            QCOMPARE(viestit.value(0), QStringLiteral("Vaaka ID:tä ei ole asetettu!"));
            // Read while the dialog is still open: the refused OK has already written the role.
            QCOMPARE(k.asetus("Vaaka", "Isanta"), QStringLiteral("0"));
            d.VaakaId->setFocus();
            d.VaakaId->selectAll();
            // Once a nonzero identifier is typed, OK closes the dialog and stores it as "3".
            QTest::keyClicks(d.VaakaId, QStringLiteral("3"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            QVERIFY(!d.isVisible());
            QCOMPARE(k.asetus("Vaaka", "Vaaka_id"), QStringLiteral("3"));
        });
    }

    void varmuuskopioIlmanHakemistoa()
    {
        PaivakirjaKehys k;
        asetukset(k, [](TFormPaivakirjaAsetukset &d) {
            // Ticking the backup option enables its directory box, which is left empty.
            QTest::mouseClick(d.Varmuuskopio_kaytossa, Qt::LeftButton);
            QVERIFY(d.Varmuuskopio_hakemisto->isEnabled());
            QString viesti;
            kunAuki<QMessageBox>([&viesti](QMessageBox &m) {
                viesti = m.text();
                QTest::keyClick(&m, Qt::Key_Return);
            });
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
            // With backup on and no directory, even "Peruuta" is refused and the dialog stays
            // open.
            QTRY_COMPARE(viesti, QStringLiteral("Varmuuskopiohakemistoa ei asetettu!"));
            QVERIFY(d.isVisible());
            // Unticking the option removes the demand, and "Peruuta" then closes the dialog.
            QTest::mouseClick(d.Varmuuskopio_kaytossa, Qt::LeftButton);
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
            QVERIFY(!d.isVisible());
        });
    }
};

// Builds the application object the widgets need and runs the private slots in order; the moc
// include follows because the `Q_OBJECT` class is declared in this source file.
QTEST_MAIN(TestPaivakirjaAsetukset)
#include "tst_paivakirjaasetukset.moc"
