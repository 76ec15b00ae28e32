#include "crashtrial/crashtrial.h"
#include "data/paivitys/paivakirjarakenne.h"
#include "vanhayritys.h"

// The diary table of a company made by the build before the diary window:
// without the column Koonti and the indexes of the diary's list.
namespace {

TableDef edellisenRakenne()
{
    TableDef t = *schema::companyTable(QStringLiteral("VN_PK"));
    t.fields.removeLast();
    t.indexes.clear();
    return t;
}

// The diary table's columns (name, declared type, key position) and its indexes.
QString kaavio(const QString &kanta)
{
    Database db;
    db.openFile(kanta);
    QStringList rivit;
    Statement sarakkeet = db.prepare(QStringLiteral("PRAGMA table_info(VN_PK)"));
    while (sarakkeet.step())
        rivit << sarakkeet.text(1) + u' ' + sarakkeet.text(2) + u' ' + sarakkeet.text(5);
    Statement indeksit = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                                   "AND tbl_name = 'VN_PK' ORDER BY name"));
    while (indeksit.step())
        rivit << indeksit.text(0) + u' ' + indeksit.text(1);
    for (const char *taulu : {"VN_PK_Siirtotila", "VN_PK_Versiot"})
        rivit << db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {QLatin1String(taulu)}).toString();
    return rivit.join(u'\n');
}

} // namespace

class TestPaivakirjaRakenne : public QObject {
    Q_OBJECT

    // The company of the previous build, with three events.
    static void edellinenKoonti(const VanhaYritys &y)
    {
        y.sql(QStringLiteral("DROP TABLE VN_PK"));
        y.sql(QStringLiteral("DROP TABLE VN_PK_Siirtotila"));
        y.sql(QStringLiteral("DROP TABLE VN_PK_Versiot"));
        Database db;
        db.open(y.hakemisto());
        Schema::createTable(db, edellisenRakenne());
        for (int nro = 1; nro <= 3; ++nro)
            db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, Maara, GUID) VALUES (?, 7, ?, 2.5, ?)"),
                       {nro, QDate(2017, 6, nro), QStringLiteral("{G%1}").arg(nro)});
    }

    // The exchange state as an earlier build left it: the versions seen with
    // their first `versionSarakkeita` columns (2: before their change times
    // and the master's copies beside them; 4: before the events typed here
    // were told apart), and the deletions without their times.
    static void edellisetVersiot(const VanhaYritys &y, int versionSarakkeita = 2)
    {
        y.sql(QStringLiteral("DROP TABLE VN_PK_Versiot"));
        y.sql(QStringLiteral("DROP TABLE VN_PK_Siirtotila"));
        TableDef versiot = *schema::companyTable(QStringLiteral("VN_PK_Versiot"));
        versiot.fields.resize(versionSarakkeita);
        TableDef siirtotila = *schema::companyTable(QStringLiteral("VN_PK_Siirtotila"));
        siirtotila.fields.resize(4);
        Database db;
        db.open(y.hakemisto());
        Schema::createTable(db, versiot);
        Schema::createTable(db, siirtotila);
        db.execute(QStringLiteral("INSERT INTO VN_PK_Versiot (GUID, Versio) VALUES ('{A}', '0123456789abcdef'), ('{A}', 'poistettu'), "
                                  "('{B}', 'fedcba9876543210')"));
        db.execute(QStringLiteral("INSERT INTO VN_PK_Siirtotila (GUID, Poistettu) VALUES ('{C}', 1)"));
    }

private slots:
    void edellisenKoonninYritysSaaSarakkeenJaIndeksit()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenKoonti(y);
        QVERIFY(y.rakenne("VN_PK").fieldIndex("Koonti") < 0);
        y.kannassa(TarkistaPaivakirjanRakenne);
        const TableDef nyt = y.rakenne("VN_PK");
        const TableDef &uusi = *schema::companyTable(QStringLiteral("VN_PK"));
        QCOMPARE(nyt.fields.size(), uusi.fields.size());
        for (qsizetype i = 0; i < uusi.fields.size(); ++i) {
            QCOMPARE(nyt.fields[i].name, uusi.fields[i].name);
            QCOMPARE(nyt.fields[i].type, uusi.fields[i].type);
        }
        QCOMPARE(nyt.indexes.size(), uusi.indexes.size());
        for (qsizetype i = 0; i < uusi.indexes.size(); ++i) {
            QCOMPARE(nyt.indexes[i].name, uusi.indexes[i].name);
            QCOMPARE(nyt.indexes[i].fields, uusi.indexes[i].fields);
            QCOMPARE(nyt.indexes[i].caseInsensitive, uusi.indexes[i].caseInsensitive);
        }
        QCOMPARE(y.arvo("SELECT COUNT(*) FROM VN_PK WHERE Koonti IS NULL AND TekijaNro = 7").toInt(), 3);
        QVERIFY(y.loki().contains("\"VN_PK\".\"Koonti\""));
        // The events' exchange state, empty.
        QCOMPARE(y.arvo("SELECT COUNT(*) FROM VN_PK_Siirtotila").toInt(), 0);
        QVERIFY(y.loki().contains("\"VN_PK_Siirtotila\""));
        // And the versions the master has seen, empty.
        QCOMPARE(y.arvo("SELECT COUNT(*) FROM VN_PK_Versiot").toInt(), 0);
        QVERIFY(y.loki().contains("\"VN_PK_Versiot\""));

        // The table of a new company is the same, statement by statement.
        VanhaYritys uusiYritys(QStringLiteral("2016.41"));
        QCOMPARE(kaavio(y.hakemisto() + Database::FileName), kaavio(uusiYritys.hakemisto() + Database::FileName));
        // A second opening changes nothing.
        const QString ennen = kaavio(y.hakemisto() + Database::FileName);
        y.kannassa(TarkistaPaivakirjanRakenne);
        QCOMPARE(kaavio(y.hakemisto() + Database::FileName), ennen);
    }

    // A company of the build before the versions: its diary and exchange
    // state as they were, the records of its imports kept; the table of
    // versions added empty.
    void siirtotilanKirjauksetJaavat()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        y.sql(QStringLiteral("DROP TABLE VN_PK_Versiot"));
        y.sql(QStringLiteral("INSERT INTO VN_PK_Siirtotila (GUID, Poistettu, Vaaka, Isanta) VALUES ('{A}', 0, ?, ?), ('{B}', 1, NULL, NULL)"),
              {QString(64, u'a'), QString(64, u'b')});
        const QString kirjaukset = QStringLiteral("SELECT group_concat(GUID || '/' || Poistettu || '/' || COALESCE(Vaaka, '-') || '/' "
                                                  "|| COALESCE(Isanta, '-'), ' ') FROM (SELECT * FROM VN_PK_Siirtotila ORDER BY GUID)");
        const QString ennen = y.arvo(kirjaukset).toString();
        y.kannassa(TarkistaPaivakirjanRakenne);
        QCOMPARE(y.arvo(kirjaukset).toString(), ennen);
        QCOMPARE(y.arvo("SELECT COUNT(*) FROM VN_PK_Versiot").toInt(), 0);
        QVERIFY(y.loki().contains("\"VN_PK_Versiot\""));
        QVERIFY(!y.loki().contains("\"VN_PK_Siirtotila\""));
    }

    // A company of a build before the change times of the versions seen, or
    // before the events typed here and the deletions' times: its versions
    // and deletions kept, what they lack unknown, each column logged once.
    void versioidenAjatLisataan_data()
    {
        QTest::addColumn<int>("sarakkeita");
        QTest::addColumn<QStringList>("lisatyt");
        const QStringList kaikki = {QStringLiteral("\"VN_PK_Versiot\".\"Muutosaika\""), QStringLiteral("\"VN_PK_Versiot\".\"Isanta\""),
                                    QStringLiteral("\"VN_PK_Versiot\".\"Oma\""), QStringLiteral("\"VN_PK_Siirtotila\".\"Poistoaika\"")};
        QTest::newRow("ilman aikoja") << 2 << kaikki;
        QTest::newRow("ilman omia ja poistoaikoja") << 4 << kaikki.mid(2);
    }

    void versioidenAjatLisataan()
    {
        QFETCH(int, sarakkeita);
        QFETCH(QStringList, lisatyt);
        VanhaYritys y(QStringLiteral("2016.41"));
        edellisetVersiot(y, sarakkeita);
        const QString versiot = QStringLiteral("SELECT group_concat(GUID || '/' || Versio || '/' || COALESCE(Muutosaika, '-') || '/' "
                                               "|| COALESCE(Isanta, '-') || '/' || COALESCE(Oma, '-'), ' ') "
                                               "FROM (SELECT * FROM VN_PK_Versiot ORDER BY GUID, Versio)");
        const QString poistot = QStringLiteral("SELECT group_concat(GUID || '/' || Poistettu || '/' || COALESCE(Poistoaika, '-'), ' ') "
                                               "FROM VN_PK_Siirtotila");
        y.kannassa(TarkistaPaivakirjanRakenne);
        for (int kerta = 0; kerta < 2; ++kerta) {
            QCOMPARE(y.rakenne("VN_PK_Versiot").fieldIndex("Muutosaika"), 2);
            QCOMPARE(y.rakenne("VN_PK_Versiot").fieldIndex("Isanta"), 3);
            QCOMPARE(y.rakenne("VN_PK_Versiot").fieldIndex("Oma"), 4);
            QCOMPARE(y.rakenne("VN_PK_Siirtotila").fieldIndex("Poistoaika"), 4);
            QCOMPARE(y.arvo(versiot).toString(),
                     QStringLiteral("{A}/0123456789abcdef/-/-/- {A}/poistettu/-/-/- {B}/fedcba9876543210/-/-/-"));
            QCOMPARE(y.arvo(poistot).toString(), QStringLiteral("{C}/1/-"));
            for (const QString &sarake : lisatyt)
                QVERIFY2(y.loki().count(sarake) == 1, qPrintable(sarake));
            QCOMPARE(y.loki().count(QStringLiteral("\"VN_PK_Versiot\".\"")), lisatyt.size() - 1);
            // A second opening changes nothing.
            y.kannassa(TarkistaPaivakirjanRakenne);
        }
    }

    // Killed at any write, the versions are as the previous build left them
    // or have their column, every row kept.
    void versioidenAjatKaatuessa()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellisetVersiot(y);
        const QString virhe = avauksenKaatumiskoe(
            y, [](Database &db) { TarkistaPaivakirjanRakenne(db); },
            [](const QString &kanta) {
                return crashtrial::dump(kanta, {QStringLiteral("VN_PK_Versiot"), QStringLiteral("VN_PK_Siirtotila")}) + kaavio(kanta);
            });
        QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    }

    void uudenYrityksenTauluJaaEnnalleen()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        const QString ennen = kaavio(y.hakemisto() + Database::FileName);
        y.kannassa(TarkistaPaivakirjanRakenne);
        QCOMPARE(kaavio(y.hakemisto() + Database::FileName), ennen);
        QVERIFY(!y.loki().contains("VN_PK"));
    }

    // Killed at any write, the table is either as the previous build left it
    // or wholly checked, with its rows and a sound file.
    void kaatumiskoe()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenKoonti(y);
        const QString virhe = avauksenKaatumiskoe(
            y, [](Database &db) { TarkistaPaivakirjanRakenne(db); },
            [](const QString &kanta) { return crashtrial::dump(kanta, {QStringLiteral("VN_PK")}) + kaavio(kanta); });
        QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    }
};

QTEST_MAIN(TestPaivakirjaRakenne)
#include "tst_paivakirjarakenne.moc"
