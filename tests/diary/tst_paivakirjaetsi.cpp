/*
 * Tests the diary's find dialog and the filters' lookup dialog on the test frame's diary data.
 * Each test sets its rows with SQL through the frame, registers a handler with kunAuki for the
 * dialog, then gives the command that opens it. The handler sets a flag that is checked
 * afterwards, so a dialog that never opened fails the test. Results are read from the messages
 * shown to the user and from the grid's current Tunnus. The find test also records the SQL run and
 * checks each search's plan with EXPLAIN QUERY PLAN.
 */
#include "diary/etsitapahtuma.h"
#include "diary/lookupcombodialog.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "kyselysuunnitelma.h"
#include "paivakirjakehys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

// The diary's find dialog from "Etsi" (Ctrl+F) and the lookup dialog of the
// diary's filters.
class TestPaivakirjaEtsi : public QObject {
    Q_OBJECT

    static void valitse(QComboBox *lista, const QString &teksti)
    {
        // Chooses by keyboard as a user would. Home puts the list on index 0, so the Down presses
        // equal the found index: for index 2 that is Home, Down, Down.
        const int kohta = lista->findText(teksti);
        QVERIFY2(kohta >= 0, qPrintable(teksti));
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < kohta; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
    }

    // The text is selected first so the typed keys replace the field's contents instead of
    // appending to them.
    static void kirjoita(QLineEdit *kentta, const QString &teksti)
    {
        kentta->setFocus();
        kentta->selectAll();
        QTest::keyClicks(kentta, teksti);
    }

private slots:
    // Each ticked box is a criterion; the grid stands on the first listed
    // event meeting them all, or stays and the user is told.
    void etsi_data()
    {
        QTest::addColumn<QString>("poimija");
        QTest::addColumn<QString>("tekija");
        QTest::addColumn<QString>("pvm");
        QTest::addColumn<QString>("laji");
        QTest::addColumn<int>("loytyy");
        // The last column is the Tunnus the grid should stand on after the search; 0 means nothing
        // is found and the grid stays on event 5.
        QTest::newRow("ei ehtoja") << "" << "" << "" << "" << 0;
        QTest::newRow("poimijanumero") << "21" << "" << "" << "" << 4;
        QTest::newRow("työntekijä") << "" << "Berg Bo" << "" << "" << 2;
        QTest::newRow("päivämäärä") << "" << "" << "3.6.2017" << "" << 4;
        QTest::newRow("tapahtumalaji") << "" << "" << "" << "Herne" << 3;
        QTest::newRow("työntekijä ja laji") << "" << "Aalto Aino" << "" << "Mansikka" << 4;
        QTest::newRow("kaikki neljä") << "21" << "Aalto Aino" << "3.6.2017" << "Mansikka" << 4;
        // Event 1 is in a pay, out of the list.
        QTest::newRow("vain listasta") << "" << "" << "1.6.2017" << "" << 0;
        // Berg Bo has no event on 3.6.2017, although each criterion alone finds one.
        QTest::newRow("ei osumaa") << "" << "Berg Bo" << "3.6.2017" << "" << 0;
        QTest::newRow("väärä poimija") << "99" << "" << "" << "" << 0;
    }

    void etsi()
    {
        QFETCH(QString, poimija);
        QFETCH(QString, tekija);
        QFETCH(QString, pvm);
        QFETCH(QString, laji);
        QFETCH(int, loytyy);
        PaivakirjaKehys k;
        // Gives event 4 the picker number 21, so the "poimijanumero" and "kaikki neljä" rows have
        // a match.
        k.sql(QStringLiteral("UPDATE VN_PK SET PoimijaNro = 21 WHERE Tunnus = 4"));
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            QVERIFY(p.Act_Etsi->isEnabled());
            // The grid starts on event 5, which is also where it must be after a failed search.
            QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 5);
            bool tehty = false;
            // Registered before Ctrl+F, because the handler runs during that key click while the
            // dialog is open; tehty shows afterwards that it ran.
            kunAuki<TFormPaivakirjaEtsiTapahtuma>([&](TFormPaivakirjaEtsiTapahtuma &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Etsi tapahtuma"));
                for (QCheckBox *c : {d.cbPoimijanro, d.cbTekijaNro, d.cbPvm, d.cbTLaji})
                    QVERIFY(!c->isChecked());
                // A value typed or chosen ticks its box.
                if (!poimija.isEmpty())
                    kirjoita(d.EditPoimijanro, poimija);
                if (!tekija.isEmpty())
                    valitse(d.ComboTekijaNro, tekija);
                if (!pvm.isEmpty())
                    kirjoita(d.EditPvm, pvm);
                if (!laji.isEmpty())
                    valitse(d.ComboTLaji, laji);
                QCOMPARE(d.cbPoimijanro->isChecked(), !poimija.isEmpty());
                QCOMPARE(d.cbTekijaNro->isChecked(), !tekija.isEmpty());
                QCOMPARE(d.cbTLaji->isChecked(), !laji.isEmpty());
                tehty = true;
                // Enter in a field is "Etsi".
                QWidget *kentta = QApplication::focusWidget();
                // With no criterion typed the focus may not be in the dialog, so the button is
                // clicked instead of sending Return to a widget outside it.
                if (kentta && kentta->window() == &d)
                    QTest::keyClick(kentta, Qt::Key_Return);
                else
                    QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
            });
            p.activateWindow();
            // The Ctrl+F shortcut reaches the form only when its window is active.
            QVERIFY(QTest::qWaitForWindowActive(&p));
            // Created just before Ctrl+F, so the statements it records are those of this search
            // only.
            KyselyTallenne tallenne;
            QTest::keyClick(&p, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(tehty);
            // The events are sought by an index of the diary table, never by reading it through.
            Database &db = Database::byName(QStringLiteral("DBVN"));
            int haut = 0;
            for (const QString &lause : tallenne.lauseet()) {
                if (!lause.startsWith(QLatin1String("SELECT rowid FROM VN_PK WHERE")))
                    continue;
                ++haut;
                // Column 3 of SQLite's query plan is the step's detail text. Every step must be a
                // SEARCH that uses an index; a SCAN of VN_PK fails with the statement and its
                // plan.
                Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
                while (suunnitelma.step())
                    QVERIFY2(suunnitelma.text(3).startsWith(QLatin1String("SEARCH VN_PK USING ")),
                             qPrintable(lause + QStringLiteral(": ") + suunnitelma.text(3)));
            }
            // One search statement when any criterion is given. For "ei ehtoja" the four values
            // join to an empty string, so no search is run.
            QCOMPARE(haut, (poimija + tekija + pvm + laji).isEmpty() ? 0 : 1);
            const bool loytyi = loytyy > 0;
            // The "not found" message is the only message expected, and only for rows whose loytyy
            // is 0.
            QCOMPARE(k.viestit.naytetyt, loytyi ? QStringList() : QStringList {QStringLiteral("Tapahtumaa ei löytynyt!")});
            QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), loytyi ? loytyy : 5);
        });
    }

    // A ticked box without a value is named, and the dialog stays for it.
    void tyhjaEhto()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            bool tehty = false;
            kunAuki<TFormPaivakirjaEtsiTapahtuma>([&](TFormPaivakirjaEtsiTapahtuma &d) {
                // Ticking the date box leaves the date empty, so Etsi shows the format message and
                // the dialog stays open.
                QTest::mouseClick(d.cbPvm, Qt::LeftButton);
                QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
                QCOMPARE(k.viestit.naytetyt,
                         QStringList {QStringLiteral("Kirjoita etsittävä päivämäärä muodossa pp.kk.vvvv.")});
                QVERIFY(d.isVisible());
                kirjoita(d.EditPvm, QStringLiteral("2.6.2017"));
                QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
                tehty = true;
            });
            p.Act_Etsi->trigger();
            QVERIFY(tehty);
            // Event 3 comes first of the day in the list.
            QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 3);
            // The second Etsi, with a valid date, found event 3 without adding a message to the
            // first one.
            QCOMPARE(k.viestit.naytetyt.size(), 1);
        });
    }

    // A picker's number typed longer than the box takes stays typed, refused:
    // neither it nor its first nine digits are sought, and the dialog stays.
    void poimijanumeroLiianPitka()
    {
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            QStringList nahdyt;
            QString hylatty;
            bool jaiAuki = false;
            kunAuki<TFormPaivakirjaEtsiTapahtuma>([&](TFormPaivakirjaEtsiTapahtuma &d) {
                // The refused number stays in its box: the window is closed
                // as a test giving up.
                const auto sulje = qScopeGuard([&d] { suljeKesken(&d); });
                Viestivahti vahti;
                QTest::mouseClick(d.EditPoimijanro, Qt::LeftButton);
                QTest::keyClicks(d.EditPoimijanro, QStringLiteral("1234567890"));
                QTest::keyClick(d.EditPoimijanro, Qt::Key_Return);
                // QTRY waits, because the refusal message may arrive only after queued events are
                // handled.
                QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                nahdyt = vahti.nahdyt;
                hylatty = d.EditPoimijanro->text();
                QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
                // Etsi with the number still in the box brings a second message.
                QTRY_COMPARE(vahti.nahdyt.size(), 2);
                jaiAuki = d.isVisible();
            });
            p.Act_Etsi->trigger();
            QCOMPARE(nahdyt, QStringList{QStringLiteral("Poimijanumero: \"1234567890\" ei käy: anna kokonaisluku väliltä 0–999999999.")});
            QCOMPARE(hylatty, QStringLiteral("1234567890"));
            QVERIFY(jaiAuki);
            // No "not found" message, so no search ran.
            QCOMPARE(k.viestit.naytetyt, QStringList());
            QCOMPARE(p.QueryPKGrid->fieldByName(QStringLiteral("Tunnus")).asInteger(), 5);
        });
    }

    // "&Peruuta" gives -1; "&OK" with nothing to choose gives 0.
    void lookupDialoginValinta_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("tyhja");
        QTest::addColumn<int>("valinta");
        QTest::newRow("peruuta") << false << false << -1;
        QTest::newRow("ok ilman valintaa") << true << true << 0;
        // In this row Down moves from "Mansikka" to the next type, whose expected Valinta is 2.
        QTest::newRow("ok") << true << false << 2;
    }

    void lookupDialoginValinta()
    {
        QFETCH(bool, ok);
        QFETCH(bool, tyhja);
        QFETCH(int, valinta);
        PaivakirjaKehys k;
        // Emptying the types table leaves the combo box with nothing to choose.
        if (tyhja)
            k.sql(QStringLiteral("DELETE FROM VN_PK_TLajit"));
        k.avaaOhjelma();
        // Refreshed so the table shows the rows as the SQL above left them. first() puts it on the
        // row the combo shows, "Mansikka".
        DModVN->Tb_PK_TLajit->refresh();
        DModVN->Tb_PK_TLajit->first();
        TFormLookupComboDialog d;
        d.ensureCreated();
        d.ListSource = DModVN->Tb_PK_TLajit;
        d.ListField = QStringLiteral("Nimi");
        d.KeyField = QStringLiteral("Tunnus");
        // The handler is registered before exec(), which blocks until a button closes the dialog.
        kunAuki<TFormLookupComboDialog>([&](TFormLookupComboDialog &dlg) {
            if (!tyhja) {
                QCOMPARE(dlg.LookupComboBox->currentText(), QStringLiteral("Mansikka"));
                QTest::keyClick(dlg.LookupComboBox, Qt::Key_Down);
            }
            QTest::mouseClick(ok ? dlg.btnOK : dlg.btnPeruuta, Qt::LeftButton);
        });
        d.exec();
        QCOMPARE(d.Valinta, valinta);
    }
};

QTEST_MAIN(TestPaivakirjaEtsi)
#include "tst_paivakirjaetsi.moc"
