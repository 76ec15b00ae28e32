#include "kaatumiskoe.h"
#include "testimain.h"

// Deleting the marked pays killed at evenly spaced write calls: the pays go
// with their rows and their share of the employees' sums, wholly or not at all.
class TestKaatumiskoePoisto : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

private slots:
    void merkittyjenPalkkojenPoisto()
    {
        m_k.kokeileDataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
            TPalkkaToiminnot(dm, &viestit).PoistaValitutPalkat();
        });
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 0);
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 0);
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COALESCE(MaksettuEPA, 0) FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(),
                 0.0);
    }
};

VX_TEST_MAIN(TestKaatumiskoePoisto)
#include "tst_kaatumiskoe_poisto.moc"
