#include "tekstitmahtuvat.h"
#include "diary/exchange/formpaivakirjapalauta.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/kxtovx.h"
#include "diary/paivakirjakehys.h"
#include "diary/poistapaivatapahtumat.h"
#include "testimain.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>

// The exchange, restore, mass-delete and reader windows at their opening
// size: every caption of a label or a button fits its control. With
// VEXARO_KUVAT set, each window's picture is saved into that folder.
class TestSiirtoKuvat : public QObject {
    Q_OBJECT

    template <class W>
    static void kuva(TFormPaivakirja &p, const char *toiminto, const QString &nimi,
                     const std::function<void(W &)> &ennen = {})
    {
        kunAuki<W>([&](W &w) {
            if (ennen)
                ennen(w);
            tekstitMahtuvat(w, nimi);
            w.reject();
        });
        p.findChild<QAction *>(QString::fromLatin1(toiminto))->trigger();
    }

private slots:
    void ikkunat()
    {
        PaivakirjaKehys k;
        QTemporaryDir kopiot;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            OhjaustiedotOlio->aseta(Ohjausavain::VarmuuskopiointiHakemisto, kopiot.path());
            kuva<TFmPaivakirjaVie>(p, "ietojenVienti1", QStringLiteral("Vienti"),
                                   [](TFmPaivakirjaVie &w) { w.polkuLabel->setText(QStringLiteral("/media/siirto")); });
            kuva<TFmPaivakirjaTuo>(p, "ietojentuonti1", QStringLiteral("Tuonti"));
            kuva<TFmPaivakirjaPalauta>(p, "Palautavarmuuskopio1", QStringLiteral("Palautus"));
            kuva<TfmPoistaPaivatapahtumat>(p, "Poistatapahtumia1", QStringLiteral("Poisto"));
            kuva<TfmPoistaPaivatapahtumat>(p, "Poistatapahtumia1", QStringLiteral("PoistoYhteenveto"),
                                           [](TfmPoistaPaivatapahtumat &w) {
                                               for (int i = 0; i < 5; ++i)
                                                   QTest::mouseClick(w.Button1, Qt::LeftButton);
                                           });
            kuva<TF_KXtoVX>(p, "Act_LueKX", QStringLiteral("Kellox"));
        });
    }
};

VX_TEST_MAIN(TestSiirtoKuvat)
#include "tst_siirtokuvat.moc"
