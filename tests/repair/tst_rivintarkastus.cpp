#include "repair/rivintarkastus.h"

#include "data/schema/tablecatalogue.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The checks a pay row read from a damaged file must pass, value by value:
// every value its column can hold is taken, and only what it cannot hold is
// refused.
class TstRivintarkastus : public QObject {
    Q_OBJECT

    // A sound pay row of VN_PalkkaRivit in its column order.
    static QVariantList palkkarivi()
    {
        return {qint64(12), qint64(3), qint64(1), qint64(100), 7.5, QString("h"), 12.25, qint64(1), 91.875,
                QString("Tuntipalkka, viikko 3"), qint64(0), qint64(0)};
    }

private slots:
    void arvot_data()
    {
        QTest::addColumn<int>("sarake");
        QTest::addColumn<QVariant>("arvo");
        QTest::addColumn<bool>("kelpaa");
        QTest::newRow("ehjä") << 0 << QVariant(qint64(12)) << true;
        QTest::newRow("tyhjä arvo") << 9 << QVariant() << true;
        // A key field holds what its type holds: the program's windows store
        // negative numbers in some of them.
        QTest::newRow("avain negatiivinen") << 1 << QVariant(qint64(-29)) << true;
        QTest::newRow("avain pienin") << 0 << QVariant(qint64(-2147483648)) << true;
        QTest::newRow("avain alle pienimmän") << 0 << QVariant(qint64(-2147483649)) << false;
        QTest::newRow("avain nolla") << 1 << QVariant(qint64(0)) << true;
        QTest::newRow("avain yli 32 bitin") << 0 << QVariant(qint64(1) << 40) << false;
        QTest::newRow("avain tekstinä") << 0 << QVariant(QString("12")) << false;
        QTest::newRow("lyhyt kokonaisluku suurin") << 11 << QVariant(qint64(32767)) << true;
        QTest::newRow("lyhyt kokonaisluku yli") << 11 << QVariant(qint64(32768)) << false;
        QTest::newRow("lyhyt kokonaisluku pienin") << 11 << QVariant(qint64(-32768)) << true;
        QTest::newRow("lyhyt kokonaisluku alle") << 11 << QVariant(qint64(-32769)) << false;
        QTest::newRow("määrä kokonaislukuna") << 8 << QVariant(qint64(92)) << true;
        QTest::newRow("määrä 1e12") << 8 << QVariant(1e12) << true;
        // The largest number the program's windows take.
        QTest::newRow("määrä 99 999 999 999 999") << 8 << QVariant(99999999999999.0) << true;
        QTest::newRow("määrä suurin") << 4 << QVariant(-1e15) << true;
        QTest::newRow("määrä liian suuri") << 8 << QVariant(8.8e255) << false;
        QTest::newRow("määrä häviävän pieni") << 8 << QVariant(-1.2e-118) << false;
        QTest::newRow("määrä ääretön") << 8 << QVariant(std::numeric_limits<double>::infinity()) << false;
        QTest::newRow("määrä NaN") << 8 << QVariant(std::nan("")) << false;
        QTest::newRow("määrä tekstinä") << 8 << QVariant(QString("abc")) << false;
        QTest::newRow("teksti täysi") << 5 << QVariant(QString(10, u'ä')) << true;
        QTest::newRow("teksti liian pitkä") << 5 << QVariant(QString(11, u'a')) << false;
        QTest::newRow("teksti merkkeinä, ei UTF-16-yksikköinä") << 5 << QVariant(QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600")) << true;
        // Whatever characters a window stored stay: a text is no damage.
        QTest::newRow("teksti ohjausmerkillä") << 9 << QVariant(QString("viikko\x01")) << true;
        QTest::newRow("teksti sivunvaihdolla") << 9 << QVariant(QString("Pelto\fD")) << true;
        // No window stores U+0000 (the dataset refuses it); zeroed bytes of the file read as it.
        QTest::newRow("teksti NUL-merkillä") << 9 << QVariant(QString::fromUtf8("a\0b", 3)) << false;
        QTest::newRow("teksti rivinvaihdolla") << 9 << QVariant(QString("rivi\nrivi")) << true;
        QTest::newRow("teksti tavuina") << 9 << QVariant(QByteArray("abc")) << false;
    }
    void arvot()
    {
        QFETCH(int, sarake);
        QFETCH(QVariant, arvo);
        QFETCH(bool, kelpaa);
        const TableDef &taulu = *schema::companyTable("VN_PalkkaRivit");
        QStringList sarakkeet;
        for (const FieldDef &kentta : taulu.fields)
            sarakkeet << kentta.name;
        const RivinTarkastus tarkastus = rivinTarkastus(sarakkeet, taulu);
        QVariantList rivi = palkkarivi();
        QVERIFY(tarkastus(rivi));
        rivi[sarake] = arvo;
        QCOMPARE(tarkastus(rivi), kelpaa);
    }

    // Dates and moments as the exchange file takes them: a day that exists,
    // then nothing or a time of day SQLite reads.
    void paivat_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QVariant>("arvo");
        QTest::addColumn<bool>("kelpaa");
        QTest::newRow("päivä") << "KuittausPvm" << QVariant(QString("2015-02-05")) << true;
        QTest::newRow("päivä ja aika") << "KuittausPvm" << QVariant(QString("2015-02-05 10:00:00.000")) << true;
        QTest::newRow("väärä erotin") << "KuittausPvm" << QVariant(QString("2015]02-05")) << false;
        QTest::newRow("30. helmikuuta") << "KuittausPvm" << QVariant(QString("2015-02-30")) << false;
        QTest::newRow("kuukausi 19") << "KuittausPvm" << QVariant(QString("2015-19-05")) << false;
        QTest::newRow("perässä roskaa") << "KuittausPvm" << QVariant(QString("2015-02-05x")) << false;
        QTest::newRow("lukuna") << "KuittausPvm" << QVariant(7.5) << false;
        QTest::newRow("tyhjä") << "KuittausPvm" << QVariant() << true;
        QTest::newRow("aikaleima") << "Luotu" << QVariant(QString("2017-03-04 10:00:00.000")) << true;
        QTest::newRow("aikaleima T:llä ja vyöhykkeellä") << "Luotu" << QVariant(QString("2017-03-04T10:00:00+02:00")) << true;
        QTest::newRow("aikaleiman tunti 25") << "Luotu" << QVariant(QString("2017-03-04 25:00:00")) << false;
        QTest::newRow("aikaleiman minuutti 60") << "Luotu" << QVariant(QString("2017-03-04 10:60")) << false;
    }
    void paivat()
    {
        QFETCH(QString, kentta);
        QFETCH(QVariant, arvo);
        QFETCH(bool, kelpaa);
        const TableDef &taulu = *schema::companyTable(kentta == "Luotu" ? "VN_PM_Mallit" : "VN_PALKAT");
        QStringList sarakkeet;
        QVariantList rivi;
        for (const FieldDef &f : taulu.fields) {
            sarakkeet << f.name;
            rivi << (f.name == kentta ? arvo : QVariant());
        }
        QCOMPARE(rivinTarkastus(sarakkeet, taulu)(rivi), kelpaa);
    }

    // A table the catalogue does not know is taken as its rows decode.
    void luettelonUlkopuolinen()
    {
        QVERIFY(!rivinTarkastus({"a", "b"}, std::nullopt));
    }
};

QTEST_GUILESS_MAIN(TstRivintarkastus)
#include "tst_rivintarkastus.moc"
