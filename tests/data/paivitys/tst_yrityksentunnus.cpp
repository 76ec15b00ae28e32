#include "data/paivitys/yrityksentunnus.h"
#include "vanhayritys.h"

// The company's own row stored without its key gets one when the company is
// opened; a row with its key stays as it is.
class TestYrityksenTunnus : public QObject {
    Q_OBJECT

    static QString rivit(const VanhaYritys &y)
    {
        return crashtrial::dump(y.hakemisto() + Database::FileName, {QStringLiteral("MR_YRITYSTIEDOT")});
    }

private slots:
    void rivitSaavatTunnuksen_data()
    {
        QTest::addColumn<QVariantList>("tunnukset");
        QTest::addColumn<QString>("tallessa");
        QTest::addColumn<QStringList>("lokiin");
        QTest::newRow("yrityksen oma rivi") << QVariantList {QVariant()} << QStringLiteral("1 Tila 0")
                                            << QStringList {QStringLiteral("tunnuksen 1.")};
        QTest::newRow("kaksi ilman, yksi tunnuksella")
            << QVariantList {QVariant(), 4, QVariant()} << QStringLiteral("4 Tila 1|5 Tila 0|6 Tila 2")
            << QStringList {QStringLiteral("tunnuksen 5."), QStringLiteral("tunnuksen 6.")};
        // No key past the top of the range: the smallest free ones.
        QTest::newRow("ylin tunnus käytössä")
            << QVariantList {2147483647, QVariant(), 1, QVariant()} << QStringLiteral("1 Tila 2|2 Tila 1|3 Tila 3|2147483647 Tila 0")
            << QStringList {QStringLiteral("tunnuksen 2."), QStringLiteral("tunnuksen 3.")};
    }

    void rivitSaavatTunnuksen()
    {
        QFETCH(QVariantList, tunnukset);
        QFETCH(QStringList, lokiin);
        VanhaYritys y(OhjelmanDataVersio());
        for (int i = 0; i < tunnukset.size(); ++i)
            y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (?, ?)"),
                  {tunnukset.at(i), QStringLiteral("Tila %1").arg(i)});
        y.kannassa([](Database &db) { TarkistaYrityksenTunnus(db); });
        QStringList tallessa;
        Database db;
        db.open(y.hakemisto());
        Statement s = db.prepare(QStringLiteral("SELECT Tunnus, Nimi FROM MR_YRITYSTIEDOT ORDER BY Tunnus"));
        while (s.step())
            tallessa << (s.isNull(0) ? QStringLiteral("NULL") : QString::number(s.integer(0))) + u' ' + s.text(1);
        QTEST(tallessa.join(u'|'), "tallessa");
        for (const QString &rivi : lokiin)
            QVERIFY2(y.loki().contains(QStringLiteral("Yritystietojen rivi ilman tunnusta sai ") + rivi), qPrintable(y.loki()));
        QVERIFY(y.laatikot.virheet.isEmpty());
    }

    // A company whose row has its key, or that has no row yet, is not written to.
    void tunnuksellinenJaaEnnalleen_data()
    {
        QTest::addColumn<bool>("rivi");
        QTest::newRow("tunnuksella") << true;
        QTest::newRow("ei riviä") << false;
    }

    void tunnuksellinenJaaEnnalleen()
    {
        QFETCH(bool, rivi);
        VanhaYritys y(OhjelmanDataVersio());
        if (rivi)
            y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Tila')"));
        const QString ennen = rivit(y);
        y.kannassa([](Database &db) { TarkistaYrityksenTunnus(db); });
        QCOMPARE(rivit(y), ennen);
        QVERIFY(!y.loki().contains(QStringLiteral("Yritystietojen rivi")));
    }

    // Killed at any write, the rows are either as they were or all keyed.
    void kaatumiskoe()
    {
        VanhaYritys y(OhjelmanDataVersio());
        y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (NULL, 'Tila'), (NULL, 'Toinen')"));
        const QString virhe = avauksenKaatumiskoe(
            y, [](Database &db) { TarkistaYrityksenTunnus(db); },
            [](const QString &kanta) { return crashtrial::dump(kanta, {QStringLiteral("MR_YRITYSTIEDOT")}); });
        QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    }
};

QTEST_MAIN(TestYrityksenTunnus)
#include "tst_yrityksentunnus.moc"
