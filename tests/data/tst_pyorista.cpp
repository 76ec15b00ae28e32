#include "data/pyorista.h"

#include "data/dialogit.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"

#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <random>

class TestPyorista : public QObject {
    Q_OBJECT
private slots:
    void pyoristys_data();
    void pyoristys();
    void ylivuotoIlmoitetaan();
    void puolikkaanLahella_data();
    void puolikkaanLahella();
    void satunnaisetArvot();
};

namespace {

// The short way and the decimal digits give the same figure, sign included.
bool samaTulos(int desimaalit, double arvo)
{
    const double lyhyt = PyoristaFloat(desimaalit, arvo);
    const double tarkka = PyoristaDesimaaleista(desimaalit, arvo);
    if (lyhyt == tarkka && std::signbit(lyhyt) == std::signbit(tarkka))
        return true;
    qWarning("%d decimals, %.17g: %.17g, by the decimal digits %.17g", desimaalit, arvo, lyhyt, tarkka);
    return false;
}

} // namespace

void TestPyorista::pyoristys_data()
{
    QTest::addColumn<int>("desimaalit");
    QTest::addColumn<double>("arvo");
    QTest::addColumn<double>("odotettu");

    // The decimal the value stands for decides; halves away from zero.
    QTest::newRow("1.005 -> 1.01") << 2 << 1.005 << 1.01;
    QTest::newRow("2.3449 -> 2.34") << 2 << 2.3449 << 2.34;
    QTest::newRow("-2.345 -> -2.35") << 2 << -2.345 << -2.35;
    QTest::newRow("0.125 -> 0.13") << 2 << 0.125 << 0.13;
    QTest::newRow("0.1249 -> 0.12") << 2 << 0.1249 << 0.12;
    QTest::newRow("1.0005 -> 1.001") << 3 << 1.0005 << 1.001;
    QTest::newRow("0.0499 one decimal -> 0") << 1 << 0.0499 << 0.0;
    QTest::newRow("37.035 -> 37.04") << 2 << 3 * 12.345 << 37.04;
    QTest::newRow("four decimals") << 4 << 1.23455 << 1.2346;
    QTest::newRow("already round") << 2 << 1234.5 << 1234.5;
    // Exact decimals just below the half stay down.
    QTest::newRow("2 003.63 x 7.30 % -> 146.26") << 2 << 2003.63 * 7.30 / 100 << 146.26;
    QTest::newRow("2 003.63 x 0.073 -> 146.26") << 2 << 2003.63 * 0.073 << 146.26;
    QTest::newRow("2 002.23 x 21.3 % -> 426.47") << 2 << 2002.23 * 21.3 / 100 << 426.47;
    QTest::newRow("146.26499 -> 146.26") << 2 << 146.26499 << 146.26;
    QTest::newRow("0.0049999 -> 0.00") << 2 << 0.0049999 << 0.0;
    QTest::newRow("-146.26499 -> -146.26") << 2 << -146.26499 << -146.26;
    // Binary noise on either side of a half is no longer seen.
    QTest::newRow("0.285 -> 0.29") << 2 << 0.285 << 0.29;
    QTest::newRow("1.115 -> 1.12") << 2 << 1.115 << 1.12;
    QTest::newRow("10.075 -> 10.08") << 2 << 10.075 << 10.08;
    QTest::newRow("0.1 + 0.2 one decimal") << 1 << 0.1 + 0.2 << 0.3;
    QTest::newRow("-0.005 -> -0.01") << 2 << -0.005 << -0.01;
    QTest::newRow("large sum") << 2 << 987654.325 << 987654.33;
    QTest::newRow("zero") << 2 << 0.0 << 0.0;
    QTest::newRow("small negative to zero") << 2 << -0.001 << 0.0;
    // No decimals: halves to the even neighbour.
    QTest::newRow("2.5 -> 2") << 0 << 2.5 << 2.0;
    QTest::newRow("3.5 -> 4") << 0 << 3.5 << 4.0;
    QTest::newRow("-2.5 -> -2") << 0 << -2.5 << -2.0;
    QTest::newRow("2.6 -> 3") << 0 << 2.6 << 3.0;
    QTest::newRow("0.5 -> 0") << 0 << 0.5 << 0.0;
    QTest::newRow("2.4999999999999 is 2.5 -> 2") << 0 << 2.4999999999999 << 2.0;
    QTest::newRow("1234.5 -> 1234") << 0 << 1234.5 << 1234.0;
    // Other numbers of decimals leave the value alone.
    QTest::newRow("five decimals unchanged") << 5 << 1.234567 << 1.234567;
    QTest::newRow("negative decimals unchanged") << -1 << 1.234567 << 1.234567;
    // Too large to scale.
    QTest::newRow("overflow gives 0") << 2 << 1e300 << 0.0;
    // Digits beyond the twelfth do not count, right beside a half too.
    QTest::newRow("1.0049999999999 is 1.00500000000 -> 1.01") << 2 << 1.0049999999999 << 1.01;
    QTest::newRow("1.00499999999 -> 1.00") << 2 << 1.00499999999 << 1.0;
    QTest::newRow("-1.0049999999999 -> -1.01") << 2 << -1.0049999999999 << -1.01;
    QTest::newRow("146.265000000001 is 146.265000000 -> 146.27") << 2 << 146.265000000001 << 146.27;
    QTest::newRow("2.49999999999999 is 2.5 -> 2") << 0 << 2.49999999999999 << 2.0;
    QTest::newRow("3.50000000000001 is 3.5 -> 4") << 0 << 3.50000000000001 << 4.0;
    QTest::newRow("99 999 999.995 -> 100 000 000.00") << 2 << 99999999.995 << 100000000.0;
    QTest::newRow("99 999 999.9949 -> 99 999 999.99") << 2 << 99999999.9949 << 99999999.99;
    QTest::newRow("123 456 789 012.345 keeps 12 digits") << 2 << 123456789012.345 << 123456789012.0;
}

void TestPyorista::pyoristys()
{
    QFETCH(int, desimaalit);
    QFETCH(double, arvo);
    QFETCH(double, odotettu);
    const double tulos = PyoristaFloat(desimaalit, arvo);
    QCOMPARE(tulos, odotettu);
    QVERIFY(!std::signbit(tulos) || tulos < 0);
}

// An overflow goes through the report routine: the company's text log and the log's handler.
void TestPyorista::ylivuotoIlmoitetaan()
{
    QTemporaryDir yritys;
    YritysHakemisto = yritys.path();
    AsetaVirheDialogi([](const QString &) {});
    QStringList ilmoitukset;
    SetLogEngine(llDebug, yritys.filePath(QStringLiteral("loki.xml")), QString(),
                 [&](QString &, QString &teksti, TLogLevel &taso) {
                     if (taso <= llCritical)
                         ilmoitukset << teksti;
                 },
                 true);
    QCOMPARE(PyoristaFloat(2, 1e300), 0.0);
    QCOMPARE(ilmoitukset.size(), 1);
    QVERIFY(ilmoitukset.first().startsWith(QStringLiteral("Virhe PyoristaFloat: ")));
    QDir kansio(yritys.path());
    const QStringList lokit = kansio.entryList({QStringLiteral("*.TXT"), QStringLiteral("*.txt")}, QDir::Files);
    QCOMPARE(lokit.size(), 1);
    QFile loki(kansio.filePath(lokit.first()));
    QVERIFY(loki.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(loki.readAll()).contains(QStringLiteral("Virhe PyoristaFloat: ")));
    YritysHakemisto.clear();
}

// Halves of every number of places, of small and large values, and the
// values just below, at and above them by a few units of the last binary
// digit and by fractions of the twelfth decimal digit, either sign.
void TestPyorista::puolikkaanLahella_data()
{
    QTest::addColumn<int>("desimaalit");
    QTest::addColumn<double>("puolikas");

    QTest::newRow("0.5, none") << 0 << 0.5;
    QTest::newRow("2.5, none") << 0 << 2.5;
    QTest::newRow("1234.5, none") << 0 << 1234.5;
    QTest::newRow("4 999 999 999.5, none") << 0 << 4999999999.5;
    QTest::newRow("9 999 999 999.5, none") << 0 << 9999999999.5;
    QTest::newRow("0.05, one") << 1 << 0.05;
    QTest::newRow("0.25, one") << 1 << 0.25;
    QTest::newRow("0.005, two") << 2 << 0.005;
    QTest::newRow("0.015, two") << 2 << 0.015;
    QTest::newRow("0.285, two") << 2 << 0.285;
    QTest::newRow("1.005, two") << 2 << 1.005;
    QTest::newRow("2.675, two") << 2 << 2.675;
    QTest::newRow("10.075, two") << 2 << 10.075;
    QTest::newRow("146.265, two") << 2 << 146.265;
    QTest::newRow("987 654.325, two") << 2 << 987654.325;
    QTest::newRow("12 345 678.905, two") << 2 << 12345678.905;
    QTest::newRow("99 999 999.995, two") << 2 << 99999999.995;
    QTest::newRow("123 456 789.005, two") << 2 << 123456789.005;
    QTest::newRow("1.0005, three") << 3 << 1.0005;
    QTest::newRow("0.00005, four") << 4 << 0.00005;
    QTest::newRow("1.23455, four") << 4 << 1.23455;
    QTest::newRow("999 999.99995, four") << 4 << 999999.99995;
}

void TestPyorista::puolikkaanLahella()
{
    QFETCH(int, desimaalit);
    QFETCH(double, puolikas);
    QList<double> arvot;
    for (const double merkki : {1.0, -1.0}) {
        double alempi = puolikas;
        double ylempi = puolikas;
        arvot << merkki * puolikas;
        for (int ulp = 1; ulp <= 4; ++ulp) {
            alempi = std::nextafter(alempi, 0.0);
            ylempi = std::nextafter(ylempi, 1e300);
            arvot << merkki * alempi << merkki * ylempi;
        }
        for (const double osa : {1e-13, 1e-12, 4.9e-12, 5e-12, 5.1e-12, 1e-11, 2e-11, 1e-10, 1e-9, 1e-6}) {
            arvot << merkki * puolikas * (1 - osa) << merkki * puolikas * (1 + osa);
        }
    }
    for (const double arvo : arvot)
        QVERIFY(samaTulos(desimaalit, arvo));
}

// Values of every size from a millionth to a trillion, and whole numbers of
// cents with a little added or taken away, at every number of places.
void TestPyorista::satunnaisetArvot()
{
    std::mt19937_64 arpa(107);
    std::uniform_real_distribution<double> eksponentti(-6, 12);
    std::uniform_int_distribution<qint64> sentit(-10000000000LL, 10000000000LL);
    std::uniform_real_distribution<double> poikkeama(-1e-9, 1e-9);
    for (int i = 0; i < 100000; ++i) {
        const int desimaalit = i % 5;
        const double arvo = (i % 2 ? -1 : 1) * std::pow(10.0, eksponentti(arpa));
        QVERIFY(samaTulos(desimaalit, arvo));
        const double sentteina = double(sentit(arpa)) / 100 + 0.005 + poikkeama(arpa);
        QVERIFY(samaTulos(desimaalit, sentteina));
    }
}

QTEST_GUILESS_MAIN(TestPyorista)
#include "tst_pyorista.moc"
