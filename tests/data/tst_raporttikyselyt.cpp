// The data module's report queries of the pension breakdowns, the
// bookkeeping transfer, the annual notification and the diary's work sites:
// their columns and rows on a small company, and their plans.

#include "palkkayritys.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace {

using Arvot = QList<QPair<QString, QVariant>>;

// The rows of an open query, each its values joined by "|" (numbers as
// SQLite gives them, dates in ISO form).
QStringList rivit(Query &q)
{
    QStringList tulos;
    for (q.first(); !q.eof(); q.next()) {
        QStringList arvot;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const QVariant v = q.field(i).value();
            arvot << (v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        }
        tulos << arvot.join(u'|');
    }
    return tulos;
}

QStringList kentat(Query &q)
{
    QStringList tulos;
    for (int i = 0; i < q.fieldCount(); ++i)
        tulos << q.field(i).name();
    return tulos;
}

} // namespace

class TestRaporttikyselyt : public QObject {
    Q_OBJECT

    std::unique_ptr<PalkkaYritys> m_yritys;

    Query &avaa(const QString &nimi, const Arvot &arvot)
    {
        Query &q = *m_yritys->dm->kysely(nimi);
        q.close();
        for (const auto &[parametri, arvo] : arvot)
            q.setParam(parametri, arvo);
        q.open();
        return q;
    }

private slots:
    void init()
    {
        m_yritys = std::make_unique<PalkkaYritys>();
        PalkkaYritys &y = *m_yritys;
        y.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus) VALUES "
                             "(1, 'Aalto', 'Aino', '010180-123A', 2), (2, 'Berg', 'Bo', '020280-456B', 3)"));
        y.sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTiliNro) VALUES "
                             "(2017, 9101, 'Tuntipalkka', '5000'), (2017, 9102, 'Kilometrikorvaus', '0'), "
                             "(2017, 9103, 'Urakka', '5010'), (2017, 9104, 'Työttömyysvakuutus', '')"));
        // Pay 1 is marked and not yet transferred, pay 2 transferred, pay 3 not marked.
        const QString palkka = QStringLiteral(
            "INSERT INTO VN_PALKAT (PalkkaNro, TekijaNro, TekijaNimi, PalkkaVuosi, Pvaihe, KPVaihe, Valittu, "
            "AlkaaPvm, LoppuuPvm, KuittausPvm, Brutto, LuonEdYhteensa, SaaRahaa, EPAElakePalkka, LELTa, LELTt, "
            "TaELTa, TaELtt, PKSuorituslaji, Pvm_kpl) VALUES (?, ?, ?, 2017, 2, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, "
            "?, ?, ?)");
        y.sql(palkka, {1, 1, QStringLiteral("Aalto Aino"), 0, QStringLiteral("X"), QDate(2017, 6, 1), QDate(2017, 6, 15),
                       QDate(2017, 6, 20), 500.0, 400.0, 500.0, 20.0, 10.0, 0.0, 0.0, 1320, 3});
        y.sql(palkka, {2, 2, QStringLiteral("Berg Bo"), 1, QStringLiteral("X"), QDate(2017, 6, 1), QDate(2017, 6, 15),
                       QDate(2017, 6, 21), 100.0, 80.0, 100.0, 0.0, 0.0, 5.0, 4.0, 1100, 0});
        y.sql(palkka, {3, 2, QStringLiteral("Berg Bo"), 0, QVariant(), QDate(2017, 6, 16), QDate(2017, 6, 30),
                       QDate(2017, 7, 5), 70.0, 60.0, 70.0, 0.0, 0.0, 3.0, 2.0, 1100, 0});
        const QString rivi = QStringLiteral(
            "INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrNro, PrPLNro, PrYhteensa, PrKerroin) VALUES (?, ?, ?, ?, ?)");
        y.sql(rivi, {1, 1, 9101, 200.0, 10.0});
        y.sql(rivi, {1, 2, 9103, 300.0, QVariant()});
        y.sql(rivi, {1, 3, 9102, 50.0, QVariant()});
        y.sql(rivi, {1, 4, 9104, 0.0, 0.0});
        y.sql(rivi, {1, 5, 999999, 500.0, QVariant()});
        y.sql(rivi, {2, 1, 9101, 100.0, 5.0});
        y.sql(rivi, {3, 1, 9101, 70.0, 3.5});
        y.sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (1, 'Pelto A'), (2, 'Ahde')"));
        y.sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi) VALUES (1, 'Mansikka'), (2, 'Herne')"));
        const QString tapahtuma = QStringLiteral(
            "INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Korjaus, Yhteensa) "
            "VALUES (?, ?, ?, ?, ?, ?, 2.0, 0, ?)");
        y.sql(tapahtuma, {1, 1, QDate(2017, 6, 1), 1, 1, 10.0, 20.0});
        y.sql(tapahtuma, {2, 2, QDate(2017, 6, 2), 2, 2, 5.0, 10.0});
        y.sql(tapahtuma, {3, 1, QDate(2017, 6, 2), 1, 2, 4.0, 8.0});
        y.sql(tapahtuma, {4, 1, QDate(2017, 6, 30), 1, 9, 1.0, 2.0});
        y.sql(tapahtuma, {5, 2, QDate(2017, 7, 1), 1, 1, 7.0, 14.0});
        y.avaa();
    }

    void cleanup() { m_yritys.reset(); }

    void sarakkeetJaRivit_data()
    {
        QTest::addColumn<QString>("kysely");
        QTest::addColumn<Arvot>("arvot");
        QTest::addColumn<QStringList>("sarakkeet");
        QTest::addColumn<QStringList>("odotetut");
        const Arvot kesakuu = {{QStringLiteral("AlkuPvm"), QDate(2017, 6, 1)},
                               {QStringLiteral("LoppuPvm"), QDate(2017, 7, 1)}};
        const QStringList elake = {"TekijaNro", "Nimi", "Hetu", "Sukupuoli", "Palkka", "Vakuutus"};
        QTest::newRow("QueryLELErittely") << "QueryLELErittely" << kesakuu << elake
                                          << QStringList {"1|Aalto Aino|010180-123A||500|30"};
        // Pay 3 is paid in July.
        QTest::newRow("QueryTaELErittely") << "QueryTaELErittely" << kesakuu << elake
                                           << QStringList {"2|Berg Bo|020280-456B||100|9"};
        // Only pay 1; a pay type without an account and a zero row are left out.
        QTest::newRow("QueryKPSiirto") << "QueryKPSiirto" << Arvot {}
                                       << QStringList {"Summa", "Tili", "PLNro", "Selite", "KuittausPvm"}
                                       << QStringList {"200|5000|9101|Tuntipalkka|2017-06-20",
                                                       "300|5010|9103|Urakka|2017-06-20"};
        QTest::newRow("QueryKPSiirtoPalkat")
            << "QueryKPSiirtoPalkat" << Arvot {}
            << QStringList {"PalkkaNro", "TekijaNimi", "AlkaaPvm", "LoppuuPvm", "KuittausPvm", "Brutto",
                            "LuonEdYhteensa", "SaaRahaa"}
            << QStringList {"1|Aalto Aino|2017-06-01|2017-06-15|2017-06-20|500|0|400"};
        QTest::newRow("QVuosiilmoitusRajVerVelA9")
            << "QVuosiilmoitusRajVerVelA9"
            << Arvot {{QStringLiteral("TekijaNro"), 1}, {QStringLiteral("SLTUNNUS"), QStringLiteral("G")},
                      {QStringLiteral("PalkkaVuosi"), 2017}, {QStringLiteral("Hetu"), QStringLiteral("010180-123A")}}
            << QStringList {"KOHTA27"} << QStringList {"3"};
        const Arvot kesakuunPaivat = {{QStringLiteral("Aloituspaiva"), QDate(2017, 6, 1)},
                                      {QStringLiteral("Lopetuspaiva"), QDate(2017, 6, 30)}};
        // Site 9 was deleted: listed, with no name, first.
        QTest::newRow("QTyokohdeErittely1") << "QTyokohdeErittely1" << kesakuunPaivat
                                            << QStringList {"Tyokohde", "TKNimi"}
                                            << QStringList {"9|", "2|Ahde", "1|Pelto A"};
        QTest::newRow("QTyokohdeErittely2")
            << "QTyokohdeErittely2" << kesakuunPaivat
            << QStringList {"Tyokohde", "TKNimi", "TLaji", "TLNimi", "Yksikko", "Pvm", "TekijaNro", "PoimijaNro",
                            "TekijaNimi", "Maara", "Ahinta", "Korjaus", "Yhteensa", "Tunnus"}
            << QStringList {"9||1|Mansikka||2017-06-30|1||Aalto Aino|1|2|0|2|4",
                            "2|Ahde|2|Herne||2017-06-02|2||Berg Bo|5|2|0|10|2",
                            "2|Ahde|1|Mansikka||2017-06-02|1||Aalto Aino|4|2|0|8|3",
                            "1|Pelto A|1|Mansikka||2017-06-01|1||Aalto Aino|10|2|0|20|1"};
    }

    void sarakkeetJaRivit()
    {
        QFETCH(QString, kysely);
        QFETCH(Arvot, arvot);
        QFETCH(QStringList, sarakkeet);
        QFETCH(QStringList, odotetut);
        Query &q = avaa(kysely, arvot);
        QCOMPARE(kentat(q), sarakkeet);
        QCOMPARE(rivit(q), odotetut);
        q.close();
    }

    // A pay type whose rows cancel over the pays (Urakka 300,00 - 300,00)
    // has nothing to post: the voucher's sums leave it out.
    void kumoutuvaPalkkalajiJaaPois()
    {
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrNro, PrPLNro, PrYhteensa) "
                                     "VALUES (1, 6, 9103, -300.0)"));
        Query &q = avaa(QStringLiteral("QueryKPSiirto"), {});
        QCOMPARE(rivit(q), QStringList {"200|5000|9101|Tuntipalkka|2017-06-20"});
        q.close();
    }

    // The posting template: every pay type with an account, its sums zero.
    void tiliointipohja()
    {
        Query &q = avaa(QStringLiteral("Query1"), {});
        QCOMPARE(kentat(q), (QStringList {"Summa", "Debet", "Kredit", "Tili", "PLNro", "Selite", "AlvTili", "AlvSumma",
                                          "OnAlvRivi", "KuittausPvm", "ALVProsenttiKoodi", "Bruttosumma",
                                          "PLPalkkaVuosi"}));
        QStringList omat;
        for (const QString &r : rivit(q)) {
            if (r.contains(QLatin1String("|91")))
                omat << r;
        }
        QCOMPARE(omat, (QStringList {"0|0|0|5000|9101|Tuntipalkka||0|0|||0|2017",
                                     "0|0|0|5010|9103|Urakka||0|0|||0|2017"}));
        q.close();
    }

    // The electronic file's sums are the payee itemisation's.
    void sahkoinenVuosiilmoitus()
    {
        Query &sahkoinen = avaa(QStringLiteral("QueryVuosiIlmoitusSahkoinen"), {{QStringLiteral("Vuosi"), 2017}});
        const QStringList sarakkeet = kentat(sahkoinen);
        const QStringList saadut = rivit(sahkoinen);
        sahkoinen.close();
        Query &erittely = avaa(QStringLiteral("QueryVuosiIlm"), {{QStringLiteral("Vuosi"), 2017}});
        QCOMPARE(sarakkeet, kentat(erittely));
        QCOMPARE(saadut, rivit(erittely));
        QCOMPARE(saadut.size(), 1);
        erittely.close();
    }

    // The slip's rows of a pay: with the unemployment-insurance pay type
    // given, its row of no percent is left out; without it, every row stays.
    void palkkarivit_data()
    {
        QTest::addColumn<QVariant>("tvmLaji");
        QTest::addColumn<QStringList>("lajit");
        QTest::newRow("vain palkka") << QVariant() << QStringList {"9101", "9103", "9102", "9104"};
        QTest::newRow("TVM-laji") << QVariant(9104) << QStringList {"9101", "9103", "9102"};
    }

    void palkkarivit()
    {
        QFETCH(QVariant, tvmLaji);
        QFETCH(QStringList, lajit);
        Query &q = *m_yritys->dm->kysely(QStringLiteral("QueryPalkkarivit"));
        q.close();
        q.setParam(QStringLiteral("PalkkaNro"), 1);
        if (tvmLaji.isValid())
            q.setParam(QStringLiteral("TVMLaji"), tvmLaji);
        q.open();
        QStringList saadut;
        for (q.first(); !q.eof(); q.next())
            saadut << q.fieldByName(QStringLiteral("PrPLNro")).asString();
        q.close();
        QCOMPARE(saadut, lajit);
    }

    // Each statement finds the pays, their rows and the diary events of its
    // own through an index, never reading those tables whole.
    void suunnitelmatKayttavatIndeksia_data()
    {
        QTest::addColumn<QString>("kysely");
        for (const char *nimi : {"QueryLELErittely", "QueryTaELErittely", "QueryKPSiirto", "Query1",
                                 "QueryKPSiirtoPalkat", "QVuosiilmoitusRajVerVelA9", "QTyokohdeErittely1",
                                 "QTyokohdeErittely2", "QueryVuosiIlmoitusSahkoinen", "QueryPalkkarivit"})
            QTest::newRow(nimi) << QString::fromLatin1(nimi);
    }

    void suunnitelmatKayttavatIndeksia()
    {
        QFETCH(QString, kysely);
        Query &q = *m_yritys->dm->kysely(kysely);
        QVERIFY(!q.sql().isEmpty());
        Query suunnitelma;
        suunnitelma.setDatabaseName(q.databaseName());
        suunnitelma.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql());
        for (const char *nimi : {"AlkuPvm", "LoppuPvm", "Aloituspaiva", "Lopetuspaiva", "TekijaNro", "PalkkaVuosi",
                                 "SLTUNNUS", "Hetu", "Vuosi", "PalkkaNro", "TVMLaji"})
            suunnitelma.setParam(QString::fromLatin1(nimi), 1);
        suunnitelma.open();
        QStringList vaiheet;
        for (suunnitelma.first(); !suunnitelma.eof(); suunnitelma.next())
            vaiheet << suunnitelma.fieldByName(QStringLiteral("detail")).asString();
        const QString kaikki = vaiheet.join(u'\n');
        static const QRegularExpression luku(QStringLiteral("SCAN (p|pr|pk|r|VN_PALKAT|VN_PalkkaRivit|VN_PK)( |$)"),
                                             QRegularExpression::MultilineOption);
        QVERIFY2(!luku.match(kaikki).hasMatch(), qPrintable(kaikki));
    }
};

QTEST_MAIN(TestRaporttikyselyt)
#include "tst_raporttikyselyt.moc"
