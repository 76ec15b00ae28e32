/*
 * Drives the diary's master-data windows (work sites, event types, units, price list) by menu
 * actions, mouse and keys, and checks what reaches the database through k.arvo. kayta opens a
 * window W through an action of the diary window, runs a test body in it, then closes it. Inside,
 * each dialog is answered by a kunAuki handler set up before the action that opens it; tehty in
 * kayta shows that the handler has run by the time the action returns. vastaaTunnus, kirjoita and
 * valitse answer the identifier question, type into a field and pick a list item with key events,
 * so the forms' own focus and checking code runs as it would for a user.
 */
#include "diary/hinnasto.h"
#include "diary/tlajit.h"
#include "diary/tyokohteet.h"
#include "diary/yksikot.h"
#include "framework/controls/hylkays.h"
#include "paivakirjakehys.h"
#include "payroll/perus/dbkentat.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>

// The diary's master-data windows from the diary window's "Perustiedot".
class TestPaivakirjaPerustiedot : public QObject {
    Q_OBJECT

    // Answers the identifier question with `vastaus` (empty: the suggestion).
    static void vastaaTunnus(const QString &vastaus, QString *ehdotus = nullptr)
    {
        // When ehdotus is given, it receives the dialog's text before anything is typed, which is
        // the offered identifier. With an empty vastaus nothing is typed, so Return accepts that
        // offer; otherwise selectAll makes the typed text replace it.
        kunAuki<QInputDialog>([vastaus, ehdotus](QInputDialog &d) {
            if (ehdotus)
                *ehdotus = d.textValue();
            // The question's only input is found as its QLineEdit child.
            auto *kentta = d.findChild<QLineEdit *>();
            if (!vastaus.isEmpty()) {
                kentta->selectAll();
                QTest::keyClicks(kentta, vastaus);
            }
            QTest::keyClick(kentta, Qt::Key_Return);
        });
    }

    static void kirjoita(QLineEdit *kentta, const QString &teksti)
    {
        // Focus, select-all and typing replace the field's whole text. The closing Tab moves the
        // focus on, so the field's leave handling runs; the sign rule in tapahtumalajitJaEtumerkki
        // is checked on that.
        kentta->setFocus();
        kentta->selectAll();
        QTest::keyClicks(kentta, teksti);
        QTest::keyClick(kentta, Qt::Key_Tab);
    }

    // Picks the item `teksti` of a list with the keyboard.
    static void valitse(QComboBox *lista, const QString &teksti)
    {
        lista->setFocus();
        // An empty teksti finds the blank first item at 0, so Home alone picks it. A missing item
        // fails with its text in the message, and QVERIFY2 then returns from valitse only.
        const int kohta = lista->findText(teksti);
        QVERIFY2(kohta >= 0, qPrintable(teksti));
        // Home, then Down kohta times, steps to the item through key events, so the combo's change
        // handling runs. For example, item 2 takes Home and two Downs.
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < kohta; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
    }

    // Runs `toimi` in the master-data window W opened by `toiminto` of the diary.
    template <class W>
    static void kayta(PaivakirjaKehys &k, QAction *TFormPaivakirja::*toiminto, const std::function<void(W &)> &toimi)
    {
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            // tehty shows that the handler ran while the trigger was in progress. If W never
            // opened, the QVERIFY below fails.
            bool tehty = false;
            kunAuki<W>([&](W &w) {
                toimi(w);
                tehty = true;
                // The handler closes W itself, so the trigger that opened it returns.
                w.Act_Poistu->trigger();
            });
            (p.*toiminto)->trigger();
            QVERIFY(tehty);
        });
    }

private slots:
    void tyokohdeEhdotetullaJaAnnetullaTunnuksella()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, [&k](TFormPaivakirjaTyokohteet &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Työkohteet"));
            QString ehdotus;
            // Both the answer to the question and the edit handler are set up before Act_Lisaa,
            // because the action asks for the identifier first and then opens the dialog.
            vastaaTunnus({}, &ehdotus);
            kunAuki<TFormPaivakirjaTyokohteetEdit>([](TFormPaivakirjaTyokohteetEdit &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Työkohteen lisäys"));
                // k's sites are 0, 1 and 2, so the identifier offered, and shown in the dialog, is
                // 3.
                QCOMPARE(d.DBEditTunnus->text(), QStringLiteral("3"));
                // The identifier is fixed once chosen and cannot be edited in the dialog.
                QVERIFY(!d.DBEditTunnus->isEnabled());
                kirjoita(d.DBEditNimi, QStringLiteral("Pelto C"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
            QCOMPARE(ehdotus, QStringLiteral("3"));
            QCOMPARE(k.arvo("SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 3").toString(), QStringLiteral("Pelto C"));

            // A number in use is refused and asked again.
            QString virhe;
            // 1 is a site in use. The message handler sits inside the question's handler: it
            // records the refusal and arranges the answer 20 for the question asked again, before
            // it closes the message with Return.
            kunAuki<QInputDialog>([&virhe](QInputDialog &d) {
                auto *kentta = d.findChild<QLineEdit *>();
                kentta->selectAll();
                QTest::keyClicks(kentta, QStringLiteral("1"));
                kunAuki<QMessageBox>([&virhe](QMessageBox &m) {
                    virhe = m.text();
                    vastaaTunnus(QStringLiteral("20"));
                    QTest::keyClick(&m, Qt::Key_Return);
                });
                QTest::keyClick(kentta, Qt::Key_Return);
            });
            kunAuki<TFormPaivakirjaTyokohteetEdit>([](TFormPaivakirjaTyokohteetEdit &d) {
                QCOMPARE(d.DBEditTunnus->text(), QStringLiteral("20"));
                kirjoita(d.DBEditNimi, QStringLiteral("Niitty"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
            QCOMPARE(virhe, QStringLiteral("Tunnus on jo olemassa, anna uusi tunnus!"));
            QCOMPARE(k.arvo("SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 20").toString(), QStringLiteral("Niitty"));
            // k's three sites plus 3 and 20 make 5.
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Tyokohteet").toInt(), 5);
            // The grid stands on the last row after adding.
            QCOMPARE(w.dsGrid->fieldByName("Tunnus").asInteger(), 20);
        });
    }

    // An identifier below 0 is refused with a message and nothing is
    // added; the sites and event types count up from 0.
    void negatiivinenTunnusTorjutaan_data()
    {
        QTest::addColumn<QString>("taulu");
        QTest::newRow("työkohde") << "VN_PK_Tyokohteet";
        QTest::newRow("tapahtumalaji") << "VN_PK_TLajit";
    }
    void negatiivinenTunnusTorjutaan()
    {
        QFETCH(QString, taulu);
        PaivakirjaKehys k;
        // The count is taken before the attempt, so a row added with any identifier would show up
        // below.
        const int ennen = k.arvo("SELECT COUNT(*) FROM " + taulu).toInt();
        QString virhe;
        // Types -3 and Return into the question. The message handler keeps the refusal text and
        // closes the message with Return.
        const auto lisaa = [&virhe](QAction *lisays) {
            kunAuki<QInputDialog>([&virhe](QInputDialog &d) {
                auto *kentta = d.findChild<QLineEdit *>();
                kentta->selectAll();
                QTest::keyClicks(kentta, QStringLiteral("-3"));
                kunAuki<QMessageBox>([&virhe](QMessageBox &m) {
                    virhe = m.text();
                    QTest::keyClick(&m, Qt::Key_Return);
                });
                QTest::keyClick(kentta, Qt::Key_Return);
            });
            lisays->trigger();
        };
        if (taulu == "VN_PK_Tyokohteet")
            kayta<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, [&](TFormPaivakirjaTyokohteet &w) { lisaa(w.Act_Lisaa); });
        else
            kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&](TFormPaivakirjaTLajit &w) { lisaa(w.Act_Lisaa); });
        // The message names the range 0 to 2147483647, the largest 32-bit int, and quotes the
        // typed text.
        QCOMPARE(virhe, QStringLiteral("\"-3\" ei ole kelvollinen tunnus. Anna tunnukseksi kokonaisluku 0 - 2147483647."));
        QCOMPARE(k.arvo("SELECT COUNT(*) FROM " + taulu).toInt(), ennen);
        // Besides the unchanged count, no row below 0 exists at all.
        QCOMPARE(k.arvo("SELECT COUNT(*) FROM " + taulu + " WHERE Tunnus < 0").toInt(), 0);
    }

    void avainjoKaytossaPitaaDialoginAuki()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, [&k](TFormPaivakirjaTyokohteet &w) {
            // The offered identifier 3 is accepted, and the handler below then writes 3 from k's
            // connection before OK.
            vastaaTunnus({});
            bool auki = false;
            kunAuki<TFormPaivakirjaTyokohteetEdit>([&](TFormPaivakirjaTyokohteetEdit &d) {
                kirjoita(d.DBEditNimi, QStringLiteral("Pelto C"));
                // Someone else took the number meanwhile.
                k.sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (3, 'Toinen')"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                // Read right after OK: a dialog still shown means that storing was refused and the
                // dialog kept for another identifier. Peruuta then closes it.
                auki = d.isVisible();
                QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
            QVERIFY(auki);
            // The refusal is read from the messages collected in k.viestit.naytetyt, not through a
            // QMessageBox handler.
            QVERIFY(k.viestit.naytetyt.contains(QStringLiteral("Tunnus on jo olemassa, käytä toista tunnusta!")));
            // The other writer's row with identifier 3 is left as it was.
            QCOMPARE(k.arvo("SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 3").toString(), QStringLiteral("Toinen"));
        });
    }

    void oletustyokohdettaEiPoisteta()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, [&k](TFormPaivakirjaTyokohteet &w) {
            // Site 0 is made current. The confirmation, if one is shown, is answered Yes, yet the
            // row of site 0 remains.
            QVERIFY(w.dsGrid->locate("Tunnus", 0));
            kunAuki<QMessageBox>([](QMessageBox &m) { QTest::mouseClick(m.button(QMessageBox::Yes), Qt::LeftButton); });
            w.Act_Poista->trigger();
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Tyokohteet WHERE Tunnus = 0").toInt(), 1);
            // Another site goes: the one of the grid's row.
            QVERIFY(w.dsGrid->locate("Tunnus", 2));
            kunAuki<QMessageBox>([](QMessageBox &m) { QTest::mouseClick(m.button(QMessageBox::Yes), Qt::LeftButton); });
            w.Act_Poista->trigger();
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Tyokohteet WHERE Tunnus = 2").toInt(), 0);
            // k's three sites, less site 2, leave 2.
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Tyokohteet").toInt(), 2);
        });
    }

    void yksikko()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaYksikot>(k, &TFormPaivakirja::Act_AvaaYksikot, [&k](TFormPaivakirjaYksikot &w) {
            // Units take no identifier question; the new row simply gets 3, after k's units 1 (kg)
            // and 2 (kpl).
            kunAuki<TFormPaivakirjaYksikotEdit>([](TFormPaivakirjaYksikotEdit &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Yksikön lisäys"));
                kirjoita(d.DBEditLyhenne, QStringLiteral("ltr"));
                kirjoita(d.DBEditNimi, QStringLiteral("litra"));
                kirjoita(d.DBEditTilavuus, QStringLiteral("1"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
            QCOMPARE(k.arvo("SELECT Lyhenne FROM VN_PK_Yksikot WHERE Tunnus = 3").toString(), QStringLiteral("ltr"));
            // Editing, with nothing changed, writes nothing and closes.
            QVERIFY(w.dsGrid->locate("Tunnus", 1));
            bool kiinni = false;
            kunAuki<TFormPaivakirjaYksikotEdit>([&kiinni](TFormPaivakirjaYksikotEdit &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Yksikön muokkaus"));
                QCOMPARE(d.DBEditLyhenne->text(), QStringLiteral("kg"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                // Checked inside the handler, right after OK, while the dialog object is still
                // reachable.
                kiinni = !d.isVisible();
            });
            // Return in the grid opens the edit dialog of the current row, here unit 1.
            QTest::keyClick(w.DataGrid, Qt::Key_Return);
            QVERIFY(kiinni);
        });
    }

    // PgUp and PgDn step the grid and the dialog together, and stay at the ends.
    void selausDialogissa()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaYksikot>(k, &TFormPaivakirja::Act_AvaaYksikot, [](TFormPaivakirjaYksikot &w) {
            QVERIFY(w.dsGrid->locate("Tunnus", 1));
            QStringList nahdyt;
            kunAuki<TFormPaivakirjaYksikotEdit>([&nahdyt](TFormPaivakirjaYksikotEdit &d) {
                nahdyt << d.DBEditLyhenne->text();
                // Starting on kg, the first unit: Edellinen stays on kg, Seuraava moves to kpl, a
                // second Seuraava stays on kpl, the last unit, and Edellinen returns to kg. That
                // gives the five captions expected below.
                for (QAction *askel : {d.Act_Edellinen, d.Act_Seuraava, d.Act_Seuraava, d.Act_Edellinen}) {
                    askel->trigger();
                    nahdyt << d.DBEditLyhenne->text();
                }
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Muokkaa->trigger();
            QCOMPARE(nahdyt, (QStringList{"kg", "kg", "kpl", "kpl", "kg"}));
            // The grid followed the dialog, so it ends on unit 1, where the steps finished.
            QCOMPARE(w.dsGrid->fieldByName("Tunnus").asInteger(), 1);
        });
    }

    // "+" in the grid adds; a cancelled dialog stores nothing.
    void plusLisaaJaPeruutus()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaYksikot>(k, &TFormPaivakirja::Act_AvaaYksikot, [&k](TFormPaivakirjaYksikot &w) {
            bool nahty = false;
            kunAuki<TFormPaivakirjaYksikotEdit>([&nahty](TFormPaivakirjaYksikotEdit &d) {
                nahty = true;
                kirjoita(d.DBEditLyhenne, QStringLiteral("ltr"));
                QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
            });
            // The plus key in the grid opens the add dialog. Peruuta above leaves the typed ltr
            // unstored.
            QTest::keyClick(w.DataGrid, Qt::Key_Plus);
            QVERIFY(nahty);
            // Only k's two units remain.
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Yksikot").toInt(), 2);
        });
    }

    // Poista on an empty table asks nothing: a question would hold the
    // action open until the helper answered it.
    void poistoTyhjastaTaulusta()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, [](TFormPaivakirjaHinnasto &w) {
            bool kysytty = false;
            kunAuki<QMessageBox>([&kysytty](QMessageBox &m) {
                kysytty = true;
                m.reject();
            }, 20);
            w.Act_Poista->trigger();
            // No message box appeared while Poista ran, so the handler never set kysytty.
            QVERIFY(!kysytty);
        });
    }

    void hintaKahdestiSamalleAvaimelle()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, [&k](TFormPaivakirjaHinnasto &w) {
            // The newest-price view is on when the window opens.
            QVERIFY(w.Act_NaytaUusinHintatieto->isChecked());
            // Both prices go to the same key: Mansikka, the default site and (Kohdistamaton). The
            // second, 3, replaces the first instead of adding a row, so one row with 3.0 remains.
            // 2,5 is typed with a decimal comma.
            for (const QString &hinta : {QStringLiteral("2,5"), QStringLiteral("3")}) {
                kunAuki<TFormPaivakirjaHinnastoEdit>([hinta](TFormPaivakirjaHinnastoEdit &d) {
                    QCOMPARE(d.windowTitle(), QStringLiteral("Hinnastotapahtuman lisäys"));
                    // The dialog opens with Mansikka and (Kohdistamaton) already chosen, so only
                    // the price is typed.
                    QCOMPARE(d.ComboTLaji->currentText(), QStringLiteral("Mansikka"));
                    QCOMPARE(d.ComboTyontekija->currentText(), QStringLiteral("(Kohdistamaton)"));
                    kirjoita(d.DBEditHinta, hinta);
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                });
                w.Act_Lisaa->trigger();
            }
            QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Hinnasto").toInt(), 1);
            QCOMPARE(k.arvo("SELECT Hinta FROM VN_PK_Hinnasto").toDouble(), 3.0);
            QCOMPARE(w.dsGrid->recordCount(), 1);
            QCOMPARE(w.dsGrid->fieldByName("TekijaNimi").asString(), QStringLiteral("(Kohdistamaton)"));
        });
    }

    // The price list's name columns are as wide as the names, the worker's
    // name (joined from its parts) as well as the stored ones.
    void hinnastonNimetNakyvat()
    {
        PaivakirjaKehys k;
        // Worker 1 gets a long surname and first names, and site 1 a long name, with a price row
        // naming both, so the columns must widen past their usual width.
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Vähäkangas-Kallio', Etunimet = 'Aino-Kaisa' "
                             "WHERE TekijaNro = 1"));
        k.sql(QStringLiteral("UPDATE VN_PK_Tyokohteet SET Nimi = 'Pohjoinen mansikkapelto' WHERE Tunnus = 1"));
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                             "(1, '2017-03-01', 1, 1, 2.0)"));
        kayta<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, [](TFormPaivakirjaHinnasto &w) {
            TKQDBGrid &g = *w.DataGrid;
            const QFontMetrics mitat(g.font());
            // The worker column shows Sukunimi, a space, then Etunimet, here "Vähäkangas-Kallio
            // Aino-Kaisa".
            for (const auto &[kentta, nimi] : {std::pair {"TekijaNimi", "Vähäkangas-Kallio Aino-Kaisa"},
                                               std::pair {"LookupTyokohde", "Pohjoinen mansikkapelto"}}) {
                int sarake = -1;
                // Columns are found by their fieldName; if two match, the last one is used.
                for (int c = 0; c < g.columnCount(); ++c) {
                    if (g.column(c)->fieldName == QLatin1String(kentta))
                        sarake = c;
                }
                QVERIFY(sarake >= 0);
                // The width needed is the text's advance in the grid's font plus 8 pixels.
                const int tarve = mitat.horizontalAdvance(QString::fromUtf8(nimi)) + 8;
                QVERIFY2(g.columnWidth(sarake) >= tarve,
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(kentta).arg(g.columnWidth(sarake)).arg(tarve)));
            }
        });
    }

    void uusinHintatietoJaKaikki()
    {
        PaivakirjaKehys k;
        // Key (TLaji 1, site 0, worker 0) gets two prices, 1.0 from 2017-01-01 and 1.2 from
        // 2017-06-16. Key (1, 1, 2) gets one.
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                             "(1, '2017-01-01', 0, 0, 1.0), (1, '2017-06-16', 0, 0, 1.2), (1, '2017-03-01', 1, 2, 2.0)"));
        // An ended employee is named in the list but not offered for a new price.
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Lopetus_Pvm = '2017-06-14' WHERE TekijaNro = 2"));
        kayta<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, [](TFormPaivakirjaHinnasto &w) {
            // The price of tomorrow is the newest of its key.
            QCOMPARE(w.dsGrid->recordCount(), 2);
            QVERIFY(w.dsGrid->locate("TLaji;Tyokohde;TekijaNro", QVariantList{1, 0, 0}));
            // Of its key's two prices, the view shows the 1.2 one.
            QCOMPARE(w.dsGrid->fieldByName("Hinta").asFloat(), 1.2);
            // Worker 2's row is still shown with the worker's name, though Lopetus_Pvm lies before
            // the clock.
            QVERIFY(w.dsGrid->locate("TekijaNro", 2));
            QCOMPARE(w.dsGrid->fieldByName("TekijaNimi").asString(), QStringLiteral("Berg Bo"));
            // Showing all prices unchecks the newest-price option and lists all three rows. locate
            // then lands on the 1.0 row of key (1, 0, 0).
            w.Act_NaytaKaikkiHinnastotapahtumat->trigger();
            QVERIFY(!w.Act_NaytaUusinHintatieto->isChecked());
            QCOMPARE(w.dsGrid->recordCount(), 3);
            QVERIFY(w.dsGrid->locate("TLaji;Tyokohde;TekijaNro", QVariantList{1, 0, 0}));
            QCOMPARE(w.dsGrid->fieldByName("Hinta").asFloat(), 1.0);

            kunAuki<TFormPaivakirjaHinnastoEdit>([](TFormPaivakirjaHinnastoEdit &d) {
                // Worker 2 is not offered for a new price, while worker 1 and (Kohdistamaton) are.
                QCOMPARE(d.ComboTyontekija->findText(QStringLiteral("Berg Bo")), -1);
                QVERIFY(d.ComboTyontekija->findText(QStringLiteral("Aalto Aino")) >= 0);
                QVERIFY(d.ComboTyontekija->findText(QStringLiteral("(Kohdistamaton)")) >= 0);
                QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
        });
        // Cancelled: nothing added.
        QCOMPARE(k.arvo("SELECT COUNT(*) FROM VN_PK_Hinnasto").toInt(), 3);
        // Employed through the last day: listed on it.
        Clock::setFixed(QDateTime(QDate(2017, 6, 14), QTime(12, 0)));
        // The window and its dialog are opened anew, so the workers offered are chosen under the
        // fixed clock.
        kayta<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, [](TFormPaivakirjaHinnasto &w) {
            kunAuki<TFormPaivakirjaHinnastoEdit>([](TFormPaivakirjaHinnastoEdit &d) {
                QVERIFY(d.ComboTyontekija->findText(QStringLiteral("Berg Bo")) >= 0);
                QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
        });
    }

    void tapahtumalajitJaEtumerkki()
    {
        PaivakirjaKehys k;
        // vuosi is the year PaaIkkunaKehys works in. The pay types and event types below are tied
        // to it.
        const int vuosi = PaaIkkunaKehys::Vuosi;
        k.sql(QStringLiteral("DELETE FROM VN_PALKKALAJIT"));
        // 5000 belongs to the year before. 6000 and 6100 belong to this year with PLTyyppi 3 and
        // the signs +1 and -1, and 100 has PLTyyppi 1.
        k.sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus) VALUES "
                             "(?, 5000, 'Vanha', 3, 1), (?, 6000, 'Urakka', 3, 1), (?, 6100, 'Vahennys', 3, -1), "
                             "(?, 100, 'Tuntipalkka', 1, 1)"),
              {vuosi - 1, vuosi, vuosi, vuosi});
        // Event type 3 points at 5000, the last year's pay type, and type 4 at 6000.
        k.sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta, Palkkalaji) VALUES "
                             "(3, 'Vanha laji', 1, 1, 5000), (4, 'Urakkalaji', 1, 1, 6000)"));
        kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&k](TFormPaivakirjaTLajit &w) {
            // A pay type of another year only hides its event type.
            QList<int> listatut;
            for (int r = 0; r < w.dsGrid->recordCount(); ++r)
                listatut << w.dsGrid->valueAt(r, w.dsGrid->fieldByName("Tunnus").index()).toInt();
            // Sorted, so that only which types are listed is checked, not the grid's order. k's
            // types 1 and 2 and the new 4 remain, and 3 does not.
            std::sort(listatut.begin(), listatut.end());
            QCOMPARE(listatut, (QList<int>{1, 2, 4}));
            QVERIFY(w.dsGrid->locate("Tunnus", 4));
            QCOMPARE(w.dsGrid->fieldByName("PalkkalajiNroJaNimi").asString(), QStringLiteral("6000 Urakka"));

            QVERIFY(w.dsGrid->locate("Tunnus", 1));
            kunAuki<TFormPaivakirjaTLajitEdit>([](TFormPaivakirjaTLajitEdit &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Tapahtumalajin muokkaus"));
                // Only the collectable pay types of the year, after the blank row.
                QCOMPARE(d.ComboPalkkalaji->count(), 3);
                // After the blank row come 6000 and 6100. 100, of PLTyyppi 1, is not among them.
                QCOMPARE(d.ComboPalkkalaji->itemText(0), QString());
                valitse(d.ComboPalkkalaji, QStringLiteral("6100 Vahennys"));
                // Picking 6100, whose PLPlusMiinus is -1, turns type 1's default price 2 into -2.
                // Spaces that the field's formatting may insert are removed before comparing.
                QCOMPARE(d.DBEditOletushinta->text().remove(u' '), QStringLiteral("-2"));
                valitse(d.ComboPalkkalaji, QStringLiteral("6000 Urakka"));
                // 6000, with +1, makes the same price 2 again.
                QCOMPARE(d.DBEditOletushinta->text().remove(u' '), QStringLiteral("2"));
                // Leaving the price applies the rule too.
                kirjoita(d.DBEditOletushinta, QStringLiteral("-3"));
                // -3 typed while 6000 is chosen becomes 3 when Tab leaves the field.
                QCOMPARE(d.DBEditOletushinta->text().remove(u' '), QStringLiteral("3"));
                // Without a pay type the price stays as it is.
                valitse(d.ComboPalkkalaji, QString());
                kirjoita(d.DBEditOletushinta, QStringLiteral("-1,25"));
                QCOMPARE(d.DBEditOletushinta->text().remove(u' '), QStringLiteral("-1,25"));
                // 6100 is picked while -1,25 is already negative, as 6100's sign asks, so the
                // stored price is -1.25.
                valitse(d.ComboPalkkalaji, QStringLiteral("6100 Vahennys"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Muokkaa->trigger();
            QCOMPARE(k.arvo("SELECT Oletushinta FROM VN_PK_TLajit WHERE Tunnus = 1").toDouble(), -1.25);
            QCOMPARE(k.arvo("SELECT Palkkalaji FROM VN_PK_TLajit WHERE Tunnus = 1").toInt(), 6100);
        });
    }

    // Esc in an open drop-down list of the event type's editor closes the
    // list only: the price and tare typed stay and are stored by OK.
    void escSulkeeAvoimenListan_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::newRow("Yksikkö") << QStringLiteral("ComboYksikko");
        QTest::newRow("Palkkalaji") << QStringLiteral("ComboPalkkalaji");
    }

    void escSulkeeAvoimenListan()
    {
        QFETCH(QString, lista);
        PaivakirjaKehys k;
        bool nakyvissa = false;
        kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&](TFormPaivakirjaTLajit &w) {
            QVERIFY(w.dsGrid->locate("Tunnus", 1));
            kunAuki<TFormPaivakirjaTLajitEdit>([&](TFormPaivakirjaTLajitEdit &d) {
                // Waiting until the dialog is active makes the key events below reach it.
                QVERIFY(QTest::qWaitForWindowActive(&d));
                kirjoita(d.DBEditOletushinta, QStringLiteral("1,20"));
                // The tare is typed without kirjoita, so no Tab runs. The focus goes straight to
                // the list, and the typed tare has not been left by Tab when Esc comes.
                d.DBEditTaara->setFocus();
                d.DBEditTaara->selectAll();
                QTest::keyClicks(d.DBEditTaara, QStringLiteral("0,40"));
                auto *valinta = d.findChild<QComboBox *>(lista);
                QVERIFY(valinta);
                valinta->setFocus();
                // The popup opens asynchronously, so QTRY_VERIFY polls until its view is shown.
                valinta->showPopup();
                QTRY_VERIFY(valinta->view()->isVisible());
                // Esc goes to whichever widget has the focus while the popup is open, as a user's
                // key would.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!valinta->view()->isVisible());
                // Pending events run first, so a close caused by the Esc would already show in
                // isVisible.
                QCoreApplication::processEvents();
                nakyvissa = d.isVisible();
                // OK is clicked only when the dialog is still open; otherwise the handler ends
                // there.
                if (nakyvissa)
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Muokkaa->trigger();
        });
        QVERIFY(nakyvissa);
        // 1,20 and 0,40, typed with a decimal comma, are stored as 1.2 and 0.4.
        QCOMPARE(k.arvo("SELECT Oletushinta FROM VN_PK_TLajit WHERE Tunnus = 1").toDouble(), 1.2);
        QCOMPARE(k.arvo("SELECT Taara FROM VN_PK_TLajit WHERE Tunnus = 1").toDouble(), 0.4);
    }

    // Esc, "Peruuta" and X of the event type's editor: with a typed price
    // and tare the editor asks "Hylätäänkö tehdyt muutokset?" first; "Kyllä"
    // drops them, "Peruuta" keeps them typed (OK then stores them). Nothing
    // typed, or only a price the box refused: closed at once, unasked.
    void luopuminen_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("hinta");
        QTest::addColumn<bool>("kylla");
        QTest::addColumn<bool>("kysytaan");
        QTest::addColumn<QString>("tallessa");
        for (const char *tapa : {"Esc", "Peruuta", "X"}) {
            // tallessa is Oletushinta and the tare, with NULL read as 0.0, joined by ':' as the
            // query below builds it. "2.0:0.0" is type 1 unchanged from k's data.
            QTest::addRow("%s, nothing typed", tapa) << tapa << QString() << true << false << "2.0:0.0";
            QTest::addRow("%s, typed, Kyllä", tapa) << tapa << "1,20" << true << true << "2.0:0.0";
            QTest::addRow("%s, typed, Peruuta", tapa) << tapa << "1,20" << false << true << "1.2:0.4";
            // 1,2,3 is a price the box refuses.
            QTest::addRow("%s, refused only", tapa) << tapa << "1,2,3" << true << false << "2.0:0.0";
        }
    }

    void luopuminen()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, hinta);
        QFETCH(bool, kylla);
        QFETCH(bool, kysytaan);
        QFETCH(QString, tallessa);
        PaivakirjaKehys k;
        // k.luovutaan is k's answer to the discard question: true answers Kyllä, false answers
        // Peruuta.
        k.luovutaan = kylla;
        bool auki = true;
        bool hylatty = false;
        QString taara;
        kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&](TFormPaivakirjaTLajit &w) {
            QVERIFY(w.dsGrid->locate("Tunnus", 1));
            kunAuki<TFormPaivakirjaTLajitEdit>([&](TFormPaivakirjaTLajitEdit &d) {
                QVERIFY(QTest::qWaitForWindowActive(&d));
                // Tab leaves the price: a refused one stays marked in its box.
                Viestivahti vahti;
                if (!hinta.isEmpty())
                    kirjoita(d.DBEditOletushinta, hinta);
                // With a typed price of 1,20 a tare is typed too, and since no Tab follows, the
                // tare's field keeps the focus.
                if (hinta == QLatin1String("1,20")) {
                    d.DBEditTaara->setFocus();
                    d.DBEditTaara->selectAll();
                    QTest::keyClicks(d.DBEditTaara, QStringLiteral("0,40"));
                } else if (!hinta.isEmpty()) {
                    // A refused price shows exactly one message, which is waited for before
                    // OnHylatty is read.
                    QTRY_COMPARE(vahti.nahdyt.size(), 1);
                    hylatty = OnHylatty(d.DBEditOletushinta);
                }
                if (tapa == QLatin1String("Esc")) {
                    // A refused price has the focus back once its refusal is read.
                    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &d);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                }
                else if (tapa == QLatin1String("Peruuta"))
                    QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
                else
                    d.close();
                // Lets a close caused by Esc, Peruuta or X finish before the dialog's state is
                // read.
                QCoreApplication::processEvents();
                auki = d.isVisible();
                taara = d.DBEditTaara->text();
                if (auki) {
                    // Still open means that Peruuta answered the question. OK then stores what was
                    // typed, with luovutaan set to true first.
                    k.luovutaan = true;
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                }
            });
            w.Act_Muokkaa->trigger();
        });
        // One question comes only when a price and tare were typed. Nothing typed, or a refused
        // price alone, closes the dialog unasked.
        QCOMPARE(k.luopumiskysymykset,
                 kysytaan ? QStringList{QStringLiteral("Hylätäänkö tehdyt muutokset?")} : QStringList());
        // The dialog stays open only when it asked and Peruuta answered.
        QCOMPARE(auki, kysytaan && !kylla);
        if (auki)
            QCOMPARE(taara, QStringLiteral("0,4"));
        if (hinta == QLatin1String("1,2,3"))
            QVERIFY(hylatty);
        // With Peruuta the row holds 1.2:0.4 after OK. Otherwise it holds k's 2.0:0.0.
        QCOMPARE(k.arvo("SELECT Oletushinta || ':' || IFNULL(Taara, 0.0) FROM VN_PK_TLajit WHERE Tunnus = 1").toString(),
                 tallessa);
    }

    // The event type's pay type is one a pay row fetched from the diary may
    // carry: neither a counter pay type, a row the calculation writes, a
    // heading nor a fixed deduction is offered, and one stored from before
    // is not accepted, the dialog saying what to change.
    void tapahtumalajinPalkkalajiRivilleKelpaava()
    {
        PaivakirjaKehys k;
        const int vuosi = PaaIkkunaKehys::Vuosi;
        k.sql(QStringLiteral("DELETE FROM VN_PALKKALAJIT"));
        // 6000, 6200 and 6600 are the ones offered. 6500 is named in 6200's PLVastaPL, 8110 and
        // 8240 have PLTyyppi 5, and 9000 has PLTyyppi 1.
        k.sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLVastaPL) "
                             "VALUES (?, 6000, 'Urakka', 3, 1, 0), (?, 6200, 'Ateriaetu', 3, 1, 6500), "
                             "(?, 6500, 'Ateriaetu (vastakirjaus)', 4, -1, 0), (?, 6600, 'Kulukorvaus', 4, 1, 0), "
                             "(?, 8110, 'Ennakonpidätys', 5, -1, 0), (?, 8240, 'YEL-maksu', 5, -1, 0), "
                             "(?, 9000, 'Tekstit', 1, 1, 0)"),
              {vuosi, vuosi, vuosi, vuosi, vuosi, vuosi, vuosi});
        // Event type 3 starts out stored with 6500, a pay type the dialog does not offer.
        k.sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta, Palkkalaji) VALUES "
                             "(3, 'Ruokailu', 1, 2, 6500)"));
        kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&k](TFormPaivakirjaTLajit &w) {
            QVERIFY(w.dsGrid->locate("Tunnus", 3));
            bool auki = false;
            kunAuki<TFormPaivakirjaTLajitEdit>([&auki](TFormPaivakirjaTLajitEdit &d) {
                QStringList tarjotut;
                for (int i = 0; i < d.ComboPalkkalaji->count(); ++i)
                    tarjotut << d.ComboPalkkalaji->itemText(i);
                QCOMPARE(tarjotut, (QStringList {QString(), QStringLiteral("6000 Urakka"), QStringLiteral("6200 Ateriaetu"),
                                                QStringLiteral("6600 Kulukorvaus")}));
                // The stored counter pay type is not taken as it stands.
                kirjoita(d.DBEditNimi, QStringLiteral("Ruokailut"));
                // The first OK, with 6500 still stored, is refused and the dialog stays open.
                // Picking 6600 lets the second OK store both the name and the pay type.
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                auki = d.isVisible();
                valitse(d.ComboPalkkalaji, QStringLiteral("6600 Kulukorvaus"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Muokkaa->trigger();
            QVERIFY(auki);
            QVERIFY2(k.viestit.naytetyt.contains(QStringLiteral(
                         "Palkkalajilla 6500 Ateriaetu (vastakirjaus) ei voi maksaa päiväkirjan tapahtumia, koska se "
                         "on vastapalkkalaji, jonka rivi tulee palkalle vain pääpalkkalajinsa rivin mukana. Valitse "
                         "tapahtumalajille toinen palkkalaji tai jätä palkkalaji tyhjäksi.")),
                     qPrintable(k.viestit.naytetyt.join(u'\n')));
            // Name and pay type are checked together: the name typed before the refusal was kept
            // into the second OK.
            QCOMPARE(k.arvo("SELECT Nimi || ' ' || Palkkalaji FROM VN_PK_TLajit WHERE Tunnus = 3").toString(),
                     QStringLiteral("Ruokailut 6600"));
        });
    }

    // A missing name or unit keeps the dialog open.
    void pakollisetTiedot()
    {
        PaivakirjaKehys k;
        kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&k](TFormPaivakirjaTLajit &w) {
            vastaaTunnus({});
            bool auki = false;
            kunAuki<TFormPaivakirjaTLajitEdit>([&auki](TFormPaivakirjaTLajitEdit &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Tapahtumalajin lisäys"));
                // k's event types are 1 and 2, so the offered 3 is accepted.
                QCOMPARE(d.DBEditTunnus->text(), QStringLiteral("3"));
                kirjoita(d.DBEditNimi, QStringLiteral("Vadelma"));
                // The first OK, with a name but no unit, is refused. The unit is then picked and
                // the second OK stores.
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                auki = d.isVisible();
                valitse(d.ComboYksikko, QStringLiteral("kpl"));
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Lisaa->trigger();
            QVERIFY(auki);
            QVERIFY(k.viestit.naytetyt.contains(QStringLiteral("Pakollisia tietoja puuttuu!")));
            // kpl is unit 2.
            QCOMPARE(k.arvo("SELECT Yksikko FROM VN_PK_TLajit WHERE Tunnus = 3 AND Nimi = 'Vadelma'").toInt(), 2);
        });
    }

    // With the identifier 2 147 483 647 taken, the question suggests the
    // smallest free one and Enter adds the row with it; a number beyond the
    // range is refused; Esc adds nothing, and no identifier below 0 is ever
    // stored.
    void tunnusYlimmanJalkeen_data()
    {
        QTest::addColumn<QString>("taulu");
        QTest::newRow("työkohde") << "VN_PK_Tyokohteet";
        QTest::newRow("tapahtumalaji") << "VN_PK_TLajit";
    }
    void tunnusYlimmanJalkeen()
    {
        QFETCH(QString, taulu);
        PaivakirjaKehys k;
        const bool kohteet = taulu == QLatin1String("VN_PK_Tyokohteet");
        // The top identifier, 2147483647, is taken in the table under test. The question must
        // still offer 3 in both tables.
        k.sql(kohteet ? QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (2147483647, 'Ylin')")
                      : QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko) VALUES (2147483647, 'Ylin', 1)"));
        const int ennen = k.arvo("SELECT COUNT(*) FROM " + taulu).toInt();
        QString ehdotus;
        QString virhe;
        bool muokkausAukesi = false;
        // Three additions run in turn, each started by its own trigger of lisays: one on the
        // offered identifier, one one past the top, and one cancelled with Esc.
        const auto lisaa = [&](QAction *lisays) {
            // Enter on the suggestion.
            vastaaTunnus({}, &ehdotus);
            if (kohteet) {
                kunAuki<TFormPaivakirjaTyokohteetEdit>([](TFormPaivakirjaTyokohteetEdit &d) {
                    QCOMPARE(d.DBEditTunnus->text(), QStringLiteral("3"));
                    kirjoita(d.DBEditNimi, QStringLiteral("Pelto C"));
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                });
            } else {
                kunAuki<TFormPaivakirjaTLajitEdit>([](TFormPaivakirjaTLajitEdit &d) {
                    QCOMPARE(d.DBEditTunnus->text(), QStringLiteral("3"));
                    kirjoita(d.DBEditNimi, QStringLiteral("Vadelma"));
                    valitse(d.ComboYksikko, QStringLiteral("kpl"));
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                });
            }
            lisays->trigger();
            // One past the top.
            kunAuki<QInputDialog>([&virhe](QInputDialog &d) {
                auto *kentta = d.findChild<QLineEdit *>();
                kentta->selectAll();
                QTest::keyClicks(kentta, QStringLiteral("2147483648"));
                kunAuki<QMessageBox>([&virhe](QMessageBox &m) {
                    virhe = m.text();
                    QTest::keyClick(&m, Qt::Key_Return);
                });
                QTest::keyClick(kentta, Qt::Key_Return);
            });
            lisays->trigger();
            // Esc.
            kunAuki<QInputDialog>([](QInputDialog &d) { QTest::keyClick(d.findChild<QLineEdit *>(), Qt::Key_Escape); });
            // Records and rejects any edit dialog that opens after the Esc. The number 100 is
            // passed to kunAuki with it.
            const auto avautui = [&muokkausAukesi](QDialog &d) {
                muokkausAukesi = true;
                d.reject();
            };
            if (kohteet)
                kunAuki<TFormPaivakirjaTyokohteetEdit>(avautui, 100);
            else
                kunAuki<TFormPaivakirjaTLajitEdit>(avautui, 100);
            lisays->trigger();
        };
        if (kohteet)
            kayta<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, [&](TFormPaivakirjaTyokohteet &w) { lisaa(w.Act_Lisaa); });
        else
            kayta<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, [&](TFormPaivakirjaTLajit &w) { lisaa(w.Act_Lisaa); });
        QCOMPARE(ehdotus, QStringLiteral("3"));
        QCOMPARE(k.arvo("SELECT Nimi FROM " + taulu + " WHERE Tunnus = 3").toString(),
                 kohteet ? QStringLiteral("Pelto C") : QStringLiteral("Vadelma"));
        QCOMPARE(virhe, QStringLiteral("\"2147483648\" ei ole kelvollinen tunnus. Anna tunnukseksi kokonaisluku 0 - 2147483647."));
        // No edit dialog opened after the Esc.
        QVERIFY(!muokkausAukesi);
        // Only the addition on the offered identifier, 3, added a row.
        QCOMPARE(k.arvo("SELECT COUNT(*) FROM " + taulu).toInt(), ennen + 1);
        QCOMPARE(k.arvo("SELECT COUNT(*) FROM " + taulu + " WHERE Tunnus < 0").toInt(), 0);
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPaivakirjaPerustiedot)
#include "tst_paivakirjaperustiedot.moc"
