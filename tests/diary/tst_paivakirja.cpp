#include "diary/lookupcombodialog.h"
#include "diary/scale/formvaaka.h"
#include "paivakirjakehys.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"

#include <QComboBox>
#include <QDialog>
#include <QToolBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

// The diary window as the main window's "Päivätapahtumat" opens it.
class TestPaivakirja : public QObject {
    Q_OBJECT

    // Chooses `nimi` in the lookup dialog and presses OK (or Peruuta).
    static void valitseListasta(const QString &nimi, bool ok = true)
    {
        kunAuki<TFormLookupComboDialog>([nimi, ok](TFormLookupComboDialog &d) {
            const int kohta = d.LookupComboBox->findText(nimi);
            d.LookupComboBox->setFocus();
            QTest::keyClick(d.LookupComboBox, Qt::Key_Home);
            for (int i = 0; i < kohta; ++i)
                QTest::keyClick(d.LookupComboBox, Qt::Key_Down);
            QTest::mouseClick(ok ? d.btnOK : d.btnPeruuta, Qt::LeftButton);
        });
    }

private slots:
    void avautuuKuittaamattomillaPaivamaaranMukaan()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            QCOMPARE(p.windowTitle(), QStringLiteral("Päivätapahtumat"));
            QVERIFY(p.Act_NaytaVainKuittaamattomat->isChecked());
            // Event 3 comes before event 2 of the same day: "Herne" before "Mansikka".
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));
            QCOMPARE(p.QueryPKGrid->recNo(), 4);
            QCOMPARE(PaivakirjaKehys::teksti(p, 2, "Kuitattu"), QStringLiteral("Ei"));
            QCOMPARE(PaivakirjaKehys::teksti(p, 3, "Kuitattu"), QStringLiteral("Ei"));
            QCOMPARE(PaivakirjaKehys::teksti(p, 3, "TekijaNimi"), QStringLiteral("Aalto Aino"));
            QCOMPARE(PaivakirjaKehys::teksti(p, 3, "LookupTyokohde"), QStringLiteral("Pelto B"));
            // The deleted work site leaves the name empty and the event listed.
            QCOMPARE(PaivakirjaKehys::teksti(p, 4, "LookupTyokohde"), QString());
            QCOMPARE(PaivakirjaKehys::teksti(p, 4, "TLajiNimi"), QStringLiteral("Mansikka"));

            p.Act_NaytaVainKuittaamattomat->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{1, 3, 2, 4, 5}));
            QCOMPARE(PaivakirjaKehys::teksti(p, 1, "Kuitattu"), QStringLiteral("Kyllä"));
        });
    }

    // The columns stand in their order with their titles, and the name
    // columns are wide enough for the names, not only for their titles.
    void sarakkeetJaNimetNakyvat()
    {
        PaivakirjaKehys k;
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Vähäkangas-Kallio', Etunimet = 'Aino-Kaisa' "
                             "WHERE TekijaNro = 1"));
        k.sql(QStringLiteral("UPDATE VN_PK_Tyokohteet SET Nimi = 'Pohjoinen mansikkapelto' WHERE Tunnus = 2"));
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Nimi = 'Herne, palkona rasiaan' WHERE Tunnus = 2"));
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            TKQDBGrid &g = *p.DataGrid;
            QStringList kentat;
            QStringList otsikot;
            for (int c = 0; c < g.columnCount(); ++c) {
                kentat << g.column(c)->fieldName;
                otsikot << g.model()->headerData(c, Qt::Horizontal).toString();
            }
            QCOMPARE(kentat, (QStringList {"Pvm", "TLajiNimi", "LookupTyokohde", "Poimijanro", "TekijaNimi", "Maara",
                                           "AHinta", "Korjaus", "Yhteensa", "Kuitattu"}));
            QCOMPARE(otsikot, (QStringList {"Pvm", "Työlaji", "Työkohde", "Pnro", "Työntekijä", "Määrä", "á-hinta",
                                            "Korjaus", "Yhteensä", "Kuitattu"}));
            // Event 3 carries the three long names.
            const QFontMetrics mitat(g.font());
            for (const char *kentta : {"TLajiNimi", "LookupTyokohde", "TekijaNimi"}) {
                const QString nimi = PaivakirjaKehys::teksti(p, 3, QString::fromLatin1(kentta));
                const int leveys = g.columnWidth(int(kentat.indexOf(QString::fromLatin1(kentta))));
                QVERIFY2(leveys >= mitat.horizontalAdvance(nimi) + 8,
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(nimi).arg(leveys).arg(mitat.horizontalAdvance(nimi))));
            }
        });
    }

    void otsikonKlikkausJarjestaa()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            PaivakirjaKehys::klikkaaOtsikkoa(p, "TekijaNimi");
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 4, 2, 5}));
            // Descending by the worker, the ties by date and the rest ascending.
            PaivakirjaKehys::klikkaaOtsikkoa(p, "TekijaNimi");
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{2, 5, 3, 4}));
            QCOMPARE(p.DataGrid->columnOf("TekijaNimi")->sortMarker, TKQSortMarker::smDown);
            QCOMPARE(p.DataGrid->columnOf("Pvm")->sortMarker, TKQSortMarker::smNone);
            PaivakirjaKehys::klikkaaOtsikkoa(p, "TekijaNimi");
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 4, 2, 5}));
            QCOMPARE(p.DataGrid->columnOf("TekijaNimi")->sortMarker, TKQSortMarker::smUp);
            // A name column of the site: the unnamed site first.
            PaivakirjaKehys::klikkaaOtsikkoa(p, "LookupTyokohde");
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{4, 2, 5, 3}));
            QCOMPARE(p.DataGrid->columnOf("TekijaNimi")->sortMarker, TKQSortMarker::smNone);
        });
    }

    void tapahtumalajiJaNaytaKaikki()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            valitseListasta(QStringLiteral("Herne"));
            p.Act_NaytaTLaji->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 5}));
            QCOMPARE(p.Act_NaytaTLaji->text(), QStringLiteral("Tapahtumalaji: Herne"));
            QVERIFY(p.Act_NaytaTLaji->isChecked());

            valitseListasta(QStringLiteral("Pelto A"));
            p.Act_NaytaTyokohde->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{5}));
            QCOMPARE(p.Act_NaytaTyokohde->text(), QStringLiteral("Työkohde: Pelto A"));

            // "Näytä kaikki" leaves the settled events out still.
            p.Act_NaytaKaikki->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));
            QVERIFY(p.Act_NaytaVainKuittaamattomat->isChecked());
            QVERIFY(!p.Act_NaytaTLaji->isChecked());
            QVERIFY(!p.Act_NaytaTyokohde->isChecked());
            QCOMPARE(p.Act_NaytaTLaji->text(), QStringLiteral("Tapahtumalaji..."));
            QCOMPARE(p.Act_NaytaTyokohde->text(), QStringLiteral("Työkohde..."));
            QCOMPARE(p.Act_NaytaPvm->text(), QStringLiteral("Päivämäärän perusteella..."));

            // A cancelled choice switches the filter off.
            valitseListasta(QStringLiteral("Herne"), false);
            p.Act_NaytaTLaji->trigger();
            QVERIFY(!p.Act_NaytaTLaji->isChecked());
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));
        });
    }

    void tyontekija()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            // The picker opens on the worker of the current (last) row.
            int esivalittu = 0;
            kunAuki<TFormTyontekijanValinta>([&esivalittu](TFormTyontekijanValinta &d) {
                esivalittu = d.TekijaNro;
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            p.Act_NaytaTyontekija->trigger();
            QCOMPARE(esivalittu, 2);
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{2, 5}));
            QCOMPARE(p.Act_NaytaTyontekija->text(), QStringLiteral("Työntekijä: Berg Bo"));
            // Choosing again takes the filter off.
            p.Act_NaytaTyontekija->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));
            QCOMPARE(p.Act_NaytaTyontekija->text(), QStringLiteral("Työntekijä..."));
        });
    }

    void jakso()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            kunAuki<TFormNaytaPaivamaaralla>([](TFormNaytaPaivamaaralla &d) {
                QTest::mouseClick(d.rbPvm, Qt::LeftButton);
                for (auto [kentta, teksti] : {std::pair{d.dtPickerJaksoAlku, "2.6.2017"}, {d.dtPickerJaksoLoppu, "3.6.2017"}}) {
                    kentta->setFocus();
                    kentta->selectAll();
                    QTest::keyClicks(kentta, QString::fromLatin1(teksti));
                }
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            p.Act_NaytaPvm->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4}));
            QCOMPARE(p.Act_NaytaPvm->text(), QStringLiteral("Ajalta 2.6.2017 - 3.6.2017"));
            p.Act_NaytaPvm->trigger();
            QCOMPARE(p.Act_NaytaPvm->text(), QStringLiteral("Päivämäärän perusteella..."));

            // A cancelled period: the filter off and the caption back.
            kunAuki<TFormNaytaPaivamaaralla>([](TFormNaytaPaivamaaralla &d) { QTest::mouseClick(d.ButtonCancel, Qt::LeftButton); });
            p.Act_NaytaPvm->trigger();
            QVERIFY(!p.Act_NaytaPvm->isChecked());
            QCOMPARE(p.Act_NaytaPvm->text(), QStringLiteral("Päivämäärän perusteella..."));
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));
        });
    }

    void paivitystilat()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&k](TFormPaivakirja &p) {
            QVERIFY(p.Automaattisesti1->isChecked());
            QVERIFY(!p.Pivit2->isVisible());
            p.PvTapahtumat->trigger();
            QCOMPARE(k.asetus("Vaaka", "PaivitusTila"), QStringLiteral("3"));
            QVERIFY(p.PvTapahtumat->isChecked() && !p.Automaattisesti1->isChecked());
            QVERIFY(p.DateEdit1->isVisible());
            // Stored on the day in the date field (today), or exactly at the next midnight.
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 4, 5}));
            QCOMPARE(p.QueryPKGrid->recNo(), 3);
            p.DateEdit1->setFocus();
            p.DateEdit1->selectAll();
            QTest::keyClicks(p.DateEdit1, QStringLiteral("14.6.2017"));
            QTest::keyClick(p.DateEdit1, Qt::Key_Return);
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{2}));

            // A period replaces the entry day.
            kunAuki<TFormNaytaPaivamaaralla>([](TFormNaytaPaivamaaralla &d) {
                QTest::mouseClick(d.rbPvm, Qt::LeftButton);
                for (auto [kentta, teksti] : {std::pair{d.dtPickerJaksoAlku, "1.6.2017"}, {d.dtPickerJaksoLoppu, "30.6.2017"}}) {
                    kentta->setFocus();
                    kentta->selectAll();
                    QTest::keyClicks(kentta, QString::fromLatin1(teksti));
                }
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            p.Act_NaytaPvm->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5}));

            p.Ksin1->trigger();
            QCOMPARE(k.asetus("Vaaka", "PaivitusTila"), QStringLiteral("2"));
            QVERIFY(p.Pivit2->isVisible() && p.Pivit2->isEnabled());
            QVERIFY(!p.DateEdit1->isVisible());
            // Manual: a new event shows only after "Päivitä".
            k.sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara) "
                                 "VALUES (6, 1, '2017-06-20', 1, 1, 1)"));
            QCOMPARE(PaivakirjaKehys::listatut(p).size(), 4);
            p.Pivit2->trigger();
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 4, 5, 6}));
            QCOMPARE(p.QueryPKGrid->recNo(), 5);

            p.Automaattisesti1->trigger();
            QCOMPARE(k.asetus("Vaaka", "PaivitusTila"), QStringLiteral("1"));
            QVERIFY(!p.Pivit2->isVisible());
        });
        // The next opening shows the stored mode.
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) { QVERIFY(p.Automaattisesti1->isChecked()); });
    }

    // The entry day typed into "Näytettävä Päivämäärä" and a command given
    // at once, without Tab: a click on the list, "Näytä kaikki" by its
    // keys or the tool button "Muokkaa" first shows the typed day's events
    // and acts on them. A text that is no date stops the command: the list
    // stays on the day shown, the text in its box, marked and named.
    void kirjoitettuPaivaKomennolla_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        for (const char *tapa : {"lista", "Ctrl+Alt+K", "Muokkaa"}) {
            QTest::addRow("%s, 14.6.2017", tapa) << QString::fromLatin1(tapa) << "14.6.2017";
            QTest::addRow("%s, 31.6.2017", tapa) << QString::fromLatin1(tapa) << "31.6.2017";
        }
    }

    void kirjoitettuPaivaKomennolla()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        const bool kelpaa = kirjoitettu == QLatin1String("14.6.2017");
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            p.PvTapahtumat->trigger();
            // Today's events: entered on 15.6., or exactly at the next midnight.
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 4, 5}));
            p.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&p));
            Viestivahti vahti;
            TPvmEdit *paiva = p.DateEdit1;
            QTest::mouseClick(paiva, Qt::LeftButton, {}, QPoint(8, paiva->height() / 2));
            QTest::keyClick(paiva, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(paiva, kirjoitettu);
            QVERIFY(paiva->hasFocus());
            int muokattu = 0;
            if (tapa == QLatin1String("lista")) {
                const QRect rivi = p.DataGrid->visualRect(p.DataGrid->model()->index(0, 1));
                QTest::mouseClick(p.DataGrid->viewport(), Qt::LeftButton, {}, rivi.center());
            } else if (tapa == QLatin1String("Ctrl+Alt+K")) {
                QTest::keyClick(paiva, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
            } else {
                if (kelpaa) {
                    kunAuki<QDialog>([&](QDialog &d) {
                        muokattu = p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger();
                        suljeKesken(&d);
                    });
                }
                QTest::mouseClick(p.ToolBar1->widgetForAction(p.Act_Muokkaa), Qt::LeftButton);
            }
            if (kelpaa) {
                // Event 2 alone was entered on 14.6.
                QTRY_COMPARE(PaivakirjaKehys::listatut(p), (QList<int>{2}));
                if (tapa == QLatin1String("Muokkaa"))
                    QTRY_COMPARE(muokattu, 2);
                QCOMPARE(vahti.nahdyt, QStringList());
                return;
            }
            QTRY_COMPARE(vahti.nahdyt, QStringList{QStringLiteral(
                                           "Näytettävä Päivämäärä: '31.6.2017' ei ole kelvollinen päivämäärä")});
            QCOMPARE(paiva->text(), kirjoitettu);
            QVERIFY(OnHylatty(paiva));
            QTRY_VERIFY(paiva->hasFocus());
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 4, 5}));
            // Mended, the day is left for the list to close on.
            QTest::keyClick(paiva, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(paiva, QStringLiteral("15.6.2017"));
            QTest::keyClick(paiva, Qt::Key_Tab);
        });
    }

    void poistoKysyyJaPoistaaRivinTapahtuman()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&k](TFormPaivakirja &p) {
            QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), 4));
            QString kysymys;
            kunAuki<QMessageBox>([&kysymys](QMessageBox &m) {
                kysymys = m.text();
                QTest::mouseClick(m.button(QMessageBox::No), Qt::LeftButton);
            });
            p.Act_Poista->trigger();
            QCOMPARE(kysymys, QStringLiteral("Poistetaanko rivi?"));
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK").toInt(), 5);
            kunAuki<QMessageBox>([](QMessageBox &m) { QTest::mouseClick(m.button(QMessageBox::Yes), Qt::LeftButton); });
            p.Act_Poista->trigger();
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK WHERE Tunnus = 4").toInt(), 0);
            QCOMPARE(PaivakirjaKehys::listatut(p), (QList<int>{3, 2, 5}));
        });
    }

    // On a scale computer the diary opens with the main window, and the
    // program ends when it closes.
    void vaakakone()
    {
        PaivakirjaKehys k;
        TXIniFile(k.yritys + QStringLiteral("VXOhjaus.ini")).writeString(QStringLiteral("Vaaka"), QStringLiteral("Isanta"), QStringLiteral("0"));
        bool avattu = false;
        bool asema = false;
        // The diary opens straight into the scale station; closing it leaves the diary.
        kunAuki<TFormPaivakirjaEdit3>([&](TFormPaivakirjaEdit3 &v) {
            asema = true;
            kunAuki<TFormPaivakirja>([&avattu](TFormPaivakirja &p) {
                avattu = true;
                // The master data of the master computer are not offered.
                QVERIFY(!p.Act_AvaaTLajit->isVisible());
                QVERIFY(!p.Tulosteet->menuAction()->isVisible());
                QVERIFY(p.Palautavarmuuskopio1->isVisible());
                p.Act_Poistu->trigger();
            });
            QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
        });
        TFormPaa &paa = k.avaaOhjelma();
        QTRY_VERIFY(asema);
        QTRY_VERIFY(avattu);
        QTRY_VERIFY(!paa.isVisible());
    }
};

QTEST_MAIN(TestPaivakirja)
#include "tst_paivakirja.moc"
