#include "kaatumiskoe.h"

// Saving a pay killed at evenly spaced write calls: the header and its rows
// are written wholly or not at all.
class TestKaatumiskoePalkat : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<KaatumisYritys> m_k;

private slots:
    void initTestCase() { m_k = std::make_unique<KaatumisYritys>(); }
    void cleanupTestCase() { m_k.reset(); }

    void palkanTallennusRiveineen()
    {
        const KaatumisYritys &k = *m_k;
        KaatumisYritys::kokeile({[&] { k.palauta(); },
                                 [&] {
                                     k.dataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
                                         KopionValinta valinta;
                                         TPalkkaToiminnot(dm, &viestit).KopioiPalkka(1, valinta);
                                     });
                                 },
                                 [&] { return k.tila(); }});
        QCOMPARE(k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 3")).toInt(), 3);
    }
};

QTEST_MAIN(TestKaatumiskoePalkat)
#include "tst_kaatumiskoe_palkat.moc"
