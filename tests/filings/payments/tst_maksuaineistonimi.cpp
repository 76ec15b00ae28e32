/*
 * Tests MuodostaMaksuaineistonNimi, which builds a payment-file path from a
 * MaksuaineistonNimeaminen: folder, base name, naming mode, bank group, SEPA flag, date and a
 * vapaa callback saying whether a path is free. Each row runs in a fresh temporary folder that
 * holds empty ".BAK" files for the names in bak. The callback and the result comparison both
 * rewrite the folder prefix to "F/", so rows can be written without the temporary path. The
 * kaikkiVarattu flag is checked alongside the name.
 */
#include "filings/payments/maksuaineistonimi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Names on 15 June 2017 in a folder F; `varatut` are names taken (no longer
// free), `bak` names whose ".BAK" copy exists in the folder.
class TstMaksuaineistonimi : public QObject {
    Q_OBJECT
private slots:
    // Modes 0, 4 and any mode above 8 return the folder plus the base name unchanged.
    void nimi_data()
    {
        QTest::addColumn<int>("tapa");
        QTest::addColumn<int>("ryhma");
        QTest::addColumn<bool>("sepa");
        QTest::addColumn<QStringList>("varatut");
        QTest::addColumn<QStringList>("bak");
        QTest::addColumn<QString>("tulos");
        QTest::addColumn<bool>("kaikkiVarattu");
        const QStringList ei;
        QTest::newRow("0: F+B") << 0 << 1 << true << ei << ei << "F/palkat.xml" << false;
        QTest::newRow("above 8: F+B") << 9 << 1 << true << ei << ei << "F/palkat.xml" << false;
        QTest::newRow("4: F+B") << 4 << 1 << false << ei << ei << "F/palkat.xml" << false;
        // Mode 1 SEPA is "OPSEPA" plus month and day plus ".n", taking the first free n from 1. In
        // domestic mode the same suffix goes after the base name.
        QTest::newRow("1 SEPA: OPSEPA+mmdd.1") << 1 << 0 << true << ei << ei << "F/OPSEPA0615.1" << false;
        QTest::newRow("1 SEPA: first free") << 1 << 0 << true << QStringList{"F/OPSEPA0615.1", "F/OPSEPA0615.2"} << ei
                                            << "F/OPSEPA0615.3" << false;
        QTest::newRow("1 domestic: B+mmdd.n") << 1 << 0 << false << ei << ei << "F/palkat.xml0615.1" << false;
        QStringList kaikki;
        for (int n = 1; n <= 99; ++n)
            kaikki << QStringLiteral("F/OPSEPA0615.%1").arg(n);
        // When every n from 1 to 99 is taken, 99 is still returned and kaikkiVarattu is set.
        QTest::newRow("1: every number taken keeps 99") << 1 << 0 << true << kaikki << ei << "F/OPSEPA0615.99" << true;
        QTest::newRow("2: NDSEPA.1") << 2 << 0 << true << ei << ei << "F/NDSEPA.1" << false;
        // Mode 3 also skips numbers whose ".BAK" copy exists, even though the callback reports
        // them free.
        QTest::newRow("3: NDSEPA skips .BAK") << 3 << 0 << true << ei << QStringList{"NDSEPA.1", "NDSEPA.2"}
                                              << "F/NDSEPA.3" << false;
        QTest::newRow("2 domestic: B.n skips taken") << 2 << 0 << false << QStringList{"F/palkat.xml.1"} << ei
                                                     << "F/palkat.xml.2" << false;
        // Modes 5, 6 and 8 use the day plus a two-digit counter from 01. In mode 6, SEPA1501 is
        // skipped for its .BAK and SEPA1502 because it is taken, giving SEPA1503.
        QTest::newRow("5: SEPA+dd+nn") << 5 << 0 << true << ei << ei << "F/SEPA1501" << false;
        QTest::newRow("6: SEPA+dd+nn skips .BAK and taken") << 6 << 0 << true << QStringList{"F/SEPA1502"}
                                                            << QStringList{"SEPA1501"} << "F/SEPA1503" << false;
        QTest::newRow("8 domestic: B+dd+nn") << 8 << 0 << false << ei << ei << "F/palkat.xml1501" << false;
        // In mode 7 the bank group picks a suffix. SEPA gives "SEPA." plus the suffix; domestic
        // replaces the base name's extension, so "palkat.xml" becomes "palkat.SHB".
        const char *paatteet[][2] = {{"1", "MER"}, {"2", "SHB"}, {"3", "IB"}, {"4", "SEB"}, {"8", "SKO"},
                                     {"10", "SKO"}, {"11", "OKO"}, {"12", "AAB"}, {"13", "PSP"}};
        for (const auto &p : paatteet) {
            const int ryhma = QByteArray(p[0]).toInt();
            QTest::addRow("7 SEPA, group %d", ryhma) << 7 << ryhma << true << ei << ei
                                                     << QStringLiteral("F/SEPA.") + QLatin1String(p[1]) << false;
            QTest::addRow("7 domestic, group %d", ryhma) << 7 << ryhma << false << ei << ei
                                                         << QStringLiteral("F/palkat.") + QLatin1String(p[1]) << false;
        }
        // Groups with no suffix, such as 0 and 5, leave the folder plus the base name.
        QTest::newRow("7: FI IBAN has group 0: F+B") << 7 << 0 << true << ei << ei << "F/palkat.xml" << false;
        QTest::newRow("7 domestic: group 5 keeps B") << 7 << 5 << false << ei << ei << "F/palkat.xml" << false;
    }
    void nimi()
    {
        QFETCH(int, tapa);
        QFETCH(int, ryhma);
        QFETCH(bool, sepa);
        QFETCH(QStringList, varatut);
        QFETCH(QStringList, bak);
        QFETCH(QString, tulos);
        QFETCH(bool, kaikkiVarattu);
        QTemporaryDir kansio;
        // The trailing slash lets f + b form a path and lets the replace leave exactly "F/".
        const QString f = kansio.path() + u'/';
        for (const QString &b : bak) {
            QFile tiedosto(f + b + QStringLiteral(".BAK"));
            QVERIFY(tiedosto.open(QIODevice::WriteOnly));
        }
        MaksuaineistonNimeaminen n;
        n.hakemisto = f;
        n.perusnimi = QStringLiteral("palkat.xml");
        n.nimeamistapa = quint8(tapa);
        n.pankkiryhma = quint8(ryhma);
        n.sepa = sepa;
        n.paiva = QDate(2017, 6, 15);
        // The path is copied first because replace changes its string in place and the argument is
        // const.
        n.vapaa = [&](const QString &tiedosto) { return !varatut.contains(QString(tiedosto).replace(f, QStringLiteral("F/"))); };
        const MaksuaineistonNimi nimi = MuodostaMaksuaineistonNimi(n);
        QCOMPARE(QString(nimi.tiedosto).replace(f, QStringLiteral("F/")), tulos);
        QCOMPARE(nimi.kaikkiVarattu, kaikkiVarattu);
    }
};

QTEST_GUILESS_MAIN(TstMaksuaineistonimi)
#include "tst_maksuaineistonimi.moc"
