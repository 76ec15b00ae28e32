#include "kaatumiskoe.h"

// Deleting the marked pays killed at evenly spaced write calls: the pays go
// with their rows and their share of the employees' sums, wholly or not at all.
class TestKaatumiskoePoisto : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<KaatumisYritys> m_k;

private slots:
    void initTestCase() { m_k = std::make_unique<KaatumisYritys>(); }
    void cleanupTestCase() { m_k.reset(); }

    void merkittyjenPalkkojenPoisto()
    {
        const KaatumisYritys &k = *m_k;
        KaatumisYritys::kokeile({[&] { k.palauta(); },
                                 [&] {
                                     k.dataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
                                         TPalkkaToiminnot(dm, &viestit).PoistaValitutPalkat();
                                     });
                                 },
                                 [&] { return k.tila(); }});
        QCOMPARE(k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 0);
        QCOMPARE(k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 0);
        QCOMPARE(k.y.arvo(QStringLiteral("SELECT COALESCE(MaksettuEPA, 0) FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(),
                 0.0);
    }
};

QTEST_MAIN(TestKaatumiskoePoisto)
#include "tst_kaatumiskoe_poisto.moc"
