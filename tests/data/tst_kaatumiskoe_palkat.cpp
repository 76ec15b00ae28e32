#include "kaatumiskoe.h"
#include "testimain.h"

// Saving a pay killed at evenly spaced write calls: the header and its rows
// are written wholly or not at all.
class TestKaatumiskoePalkat : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

private slots:
    void palkanTallennusRiveineen()
    {
        m_k.kokeileDataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
            KopionValinta valinta;
            TPalkkaToiminnot(dm, &viestit).KopioiPalkka(1, valinta);
        });
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 3")).toInt(), 3);
    }
};

VX_TEST_MAIN(TestKaatumiskoePalkat)
#include "tst_kaatumiskoe_palkat.moc"
