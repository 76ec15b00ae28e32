#include "data/basedata/basedatabuilder.h"
#include "data/basedata/sourcetable.h"
#include "data/paivitys/tyelalaraja.h"
#include "vanhayritys.h"

// The calculation data of a company made before the TyEL monthly earnings
// limit was a field: the column is added and the years get the shipped limit.
namespace {

TableDef edellisenRakenne()
{
    TableDef t = *schema::companyTable(QStringLiteral("VN_LASKENTATIEDOT"));
    t.fields.removeAt(t.fieldIndex(QStringLiteral("TyELAlaraja")));
    return t;
}

} // namespace

class TestTyELAlaraja : public QObject {
    Q_OBJECT

    QTemporaryDir m_perusDir;
    QString m_perus;   // the base data built from the shipped sources

    // The previous build's calculation data: every shipped year and 2030,
    // which the base data does not have.
    static void edellinenKoonti(const VanhaYritys &y)
    {
        y.sql(QStringLiteral("DROP TABLE VN_LASKENTATIEDOT"));
        Database db;
        db.open(y.hakemisto());
        Schema::createTable(db, edellisenRakenne());
        for (int vuosi = 2016; vuosi <= 2026; ++vuosi)
            db.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros) VALUES (?, 1.5)"),
                       {vuosi});
        db.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros) VALUES (2030, 1.5)"));
    }

private slots:
    void initTestCase()
    {
        const QByteArray lahde = qgetenv("VEXARO_SOURCE_DIR");
        QVERIFY2(!lahde.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
        m_perus = m_perusDir.filePath(QStringLiteral("perus")) + u'/';
        try {
            basedata::buildBaseData(QDir(QString::fromLocal8Bit(lahde)).filePath(QStringLiteral("resources")), m_perus);
        } catch (const BaseDataError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void vanhaYritysSaaRajat_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<QVariant>("raja");
        QTest::newRow("2016") << 2016 << QVariant(57.10);
        QTest::newRow("2017") << 2017 << QVariant(57.10);
        QTest::newRow("2018") << 2018 << QVariant(58.27);
        QTest::newRow("2019") << 2019 << QVariant(59.36);
        QTest::newRow("2020") << 2020 << QVariant(60.57);
        QTest::newRow("2021") << 2021 << QVariant(61.37);
        QTest::newRow("2022") << 2022 << QVariant(62.88);
        QTest::newRow("2023") << 2023 << QVariant(65.26);
        QTest::newRow("2024") << 2024 << QVariant(68.57);
        QTest::newRow("2025") << 2025 << QVariant(70.08);
        QTest::newRow("2026") << 2026 << QVariant(71.72);
        QTest::newRow("2030: not in the base data") << 2030 << QVariant();
    }

    void vanhaYritysSaaRajat()
    {
        QFETCH(int, vuosi);
        QFETCH(QVariant, raja);
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenKoonti(y);
        QVERIFY(y.rakenne("VN_LASKENTATIEDOT").fieldIndex("TyELAlaraja") < 0);
        y.kannassa([this](Database &db) { TarkistaTyELAlaraja(db, m_perus); });
        QVERIFY(y.laatikot.tiedot.isEmpty());
        QVERIFY(y.rakenne("VN_LASKENTATIEDOT").fieldIndex("TyELAlaraja") >= 0);
        const QVariant taulussa = y.arvo(QStringLiteral("SELECT TyELAlaraja FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"),
                                         {vuosi});
        QCOMPARE(taulussa.isNull(), raja.isNull());
        if (!raja.isNull())
            QCOMPARE(taulussa.toDouble(), raja.toDouble());
        // The rest of the row is as it was.
        QCOMPARE(y.arvo(QStringLiteral("SELECT TantajaSotuPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"), {vuosi})
                     .toDouble(),
                 1.5);
        QVERIFY(y.loki().contains("\"VN_LASKENTATIEDOT\".\"TyELAlaraja\""));
    }

    // A limit the company has is kept; a year without one gets the shipped one.
    void yrityksenRajaJaaJaPuuttuvaTaydennetaan()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenKoonti(y);
        y.kannassa([this](Database &db) { TarkistaTyELAlaraja(db, m_perus); });
        y.sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TyELAlaraja = 99.5 WHERE PalkkaVuosi = 2025"));
        y.sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TyELAlaraja = NULL WHERE PalkkaVuosi = 2026"));
        y.kannassa([this](Database &db) { TarkistaTyELAlaraja(db, m_perus); });
        QCOMPARE(y.arvo(QStringLiteral("SELECT TyELAlaraja FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2025")).toDouble(),
                 99.5);
        QCOMPARE(y.arvo(QStringLiteral("SELECT TyELAlaraja FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2026")).toDouble(),
                 71.72);
    }

    // A new company's table is left as it is: no column to add, nothing to fill.
    void uusiYritysJaaEnnalleen()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        y.sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TyELAlaraja) VALUES (2017, 57.1)"));
        const QString ennen = crashtrial::dump(y.hakemisto() + Database::FileName, {QStringLiteral("VN_LASKENTATIEDOT")});
        y.kannassa([this](Database &db) { TarkistaTyELAlaraja(db, m_perus); });
        QCOMPARE(crashtrial::dump(y.hakemisto() + Database::FileName, {QStringLiteral("VN_LASKENTATIEDOT")}), ennen);
        QVERIFY(!y.loki().contains("TyELAlaraja"));
    }

    // Killed at any write, the table is either as the previous build left it
    // or has the column and every shipped year's limit.
    void kaatumiskoe()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenKoonti(y);
        const QString perus = m_perus;
        const QString virhe = avauksenKaatumiskoe(
            y, [perus](Database &db) { TarkistaTyELAlaraja(db, perus); },
            [](const QString &kanta) { return crashtrial::dump(kanta, {QStringLiteral("VN_LASKENTATIEDOT")}); });
        QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    }
};

QTEST_MAIN(TestTyELAlaraja)
#include "tst_tyelalaraja.moc"
