#include "data/palkkavuosi.h"

#include "kaatumiskoe.h"
#include "testimain.h"

// The pay-year change killed at evenly spaced write calls: the new year's pay
// types, calculation data, stored year and the employees' year-to-date sums
// are there together or not at all.
class TestKaatumiskoePalkkavuosi : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

private slots:
    void palkkavuodenVaihto()
    {
        m_k.kokeileDataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
            TPalkkavuosi(dm, &viestit).VaihdaPalkkavuosi(2018);
        });
        // The new year with the new year's sums.
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT PalkkaVuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2018);
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COALESCE(MaksettuEPA, 0) FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(),
                 0.0);
        QCOMPARE(m_k.y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2018")).toInt(), 3);
    }
};

VX_TEST_MAIN(TestKaatumiskoePalkkavuosi)
#include "tst_kaatumiskoe_palkkavuosi.moc"
