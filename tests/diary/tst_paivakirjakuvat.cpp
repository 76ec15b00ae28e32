/*
 * Opens each diary window and dialog at its opening size and checks through tekstitMahtuvat that
 * its captions fit, under one name per window. Every window is reached by triggering the action
 * that opens it, with its handler set up through kunAuki just before. Each handler closes its
 * window itself, so the trigger returns and the next step can run. perustieto runs the same round
 * for each master-data window: the list, the edit dialog of a located row, then closing the
 * window.
 */
#include "tekstitmahtuvat.h"
#include "diary/asetukset.h"
#include "diary/etsitapahtuma.h"
#include "diary/formpaivakirjaedit2.h"
#include "diary/hinnasto.h"
#include "diary/scale/formvaaka.h"
#include "diary/scale/vaakatulostevalikko.h"
#include "diary/tlajit.h"
#include "diary/tyokohteet.h"
#include "diary/yksikot.h"
#include "paivakirjakehys.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// The diary's windows at their opening size: every caption of a label or a
// button fits its control. With VEXARO_KUVAT set, each window's picture is
// saved into that folder.
class TestPaivakirjaKuvat : public QObject {
    Q_OBJECT

    template <class W>
    static void perustieto(PaivakirjaKehys &k, QAction *TFormPaivakirja::*toiminto, const QString &nimi)
    {
        // W is the master-data window that the diary's action toiminto opens. Its handler checks
        // W, opens the edit dialog of the row with key 1 through Act_Muokkaa, then closes W with
        // Act_Poistu.
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<W>([&](W &w) {
                tekstitMahtuvat(w, nimi);
                // The key field is AvainKentta, or TLaji when that is empty; the price row
                // inserted in ikkunat has TLaji 1. A failed locate stops this handler before the
                // edit dialog is ever set up.
                QVERIFY(w.dsGrid->locate(w.AvainKentta.isEmpty() ? QStringLiteral("TLaji") : w.AvainKentta, 1));
                // The edit dialog of the first row.
                kunAuki<TFormPaivakirjaEditPohja>([&](TFormPaivakirjaEditPohja &d) {
                    tekstitMahtuvat(d, nimi + QStringLiteral("Edit"));
                    // Esc closes the edit dialog, so Act_Muokkaa below can return.
                    QTest::keyClick(&d, Qt::Key_Escape);
                });
                // Opens the dialog handled just above for the located row. Act_Poistu then closes
                // W, so the action that opened it can return.
                w.Act_Muokkaa->trigger();
                w.Act_Poistu->trigger();
            });
            (p.*toiminto)->trigger();
        });
    }

private slots:
    void ikkunat()
    {
        PaivakirjaKehys k;
        // k's price list starts with no rows, so this row gives the price list's round a row with
        // TLaji 1 to locate and edit.
        k.sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (1, '2017-05-01', 1, 2, 2.35)"));
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) { tekstitMahtuvat(p, QStringLiteral("Paivakirja")); });
        perustieto<TFormPaivakirjaTLajit>(k, &TFormPaivakirja::Act_AvaaTLajit, QStringLiteral("Tapahtumalajit"));
        perustieto<TFormPaivakirjaHinnasto>(k, &TFormPaivakirja::Act_AvaaHinnasto, QStringLiteral("Hinnasto"));
        perustieto<TFormPaivakirjaTyokohteet>(k, &TFormPaivakirja::Act_AvaaTyokohteet, QStringLiteral("Tyokohteet"));
        perustieto<TFormPaivakirjaYksikot>(k, &TFormPaivakirja::Act_AvaaYksikot, QStringLiteral("Yksikot"));
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaAsetukset>([](TFormPaivakirjaAsetukset &d) {
                tekstitMahtuvat(d, QStringLiteral("Asetukset"));
                QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
            });
            p.Act_AvaaAsetukset->trigger();
        });
        // The scale station with its settings shown, and the barcode print menu.
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaEdit3>([](TFormPaivakirjaEdit3 &v) {
                // Clicking nase before the check puts the settings part into what is measured.
                // BitBtn1 then closes the window.
                QTest::mouseClick(v.nase, Qt::LeftButton);
                tekstitMahtuvat(v, QStringLiteral("Vaaka"));
                QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
            });
            p.Act_lisaa3->trigger();
            kunAuki<TKQVaakaTulosteValikko>([](TKQVaakaTulosteValikko &d) {
                tekstitMahtuvat(d, QStringLiteral("Viivakoodit"));
                QTest::mouseClick(d.Button2, Qt::LeftButton);
            });
            // The barcode action is found among Tulosteet's actions by its caption, and only a
            // matching one is triggered.
            for (QAction *a : p.Tulosteet->actions()) {
                if (a->text() == QStringLiteral("Viivakoodit"))
                    a->trigger();
            }
        });
        // The entry forms, the customised one also in its settings mode, and the find dialog.
        k.kaytaPaivakirjaa([](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaEdit>([](TFormPaivakirjaEdit &e) {
                tekstitMahtuvat(e, QStringLiteral("Syotto"));
                QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
            });
            p.Act_Lisaa->trigger();
            kunAuki<TFormPaivakirjaEdit2>([](TFormPaivakirjaEdit2 &e) {
                tekstitMahtuvat(e, QStringLiteral("Syotto2"));
                QTest::mouseClick(e.BtnAsetukset, Qt::LeftButton);
                tekstitMahtuvat(e, QStringLiteral("Syotto2Asetukset"));
                // The second click leaves the settings mode again, so Peruuta closes the form from
                // its normal mode.
                QTest::mouseClick(e.BtnAsetukset, Qt::LeftButton);
                QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
            });
            p.Act_lisaa2->trigger();
            kunAuki<TFormPaivakirjaEtsiTapahtuma>([](TFormPaivakirjaEtsiTapahtuma &d) {
                tekstitMahtuvat(d, QStringLiteral("Etsi"));
                QTest::mouseClick(d.btnEtsi, Qt::LeftButton);
            });
            p.Act_Etsi->trigger();
        });
    }
};

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPaivakirjaKuvat)
#include "tst_paivakirjakuvat.moc"
