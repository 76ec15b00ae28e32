#include "data/pyorista.h"

#include "data/dialogit.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"

#include <QTemporaryDir>
#include <QTest>

class TestPyorista : public QObject {
    Q_OBJECT
private slots:
    void pyoristys_data();
    void pyoristys();
    void ylivuotoIlmoitetaan();
};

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

QTEST_GUILESS_MAIN(TestPyorista)
#include "tst_pyorista.moc"
