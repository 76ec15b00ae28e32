#include "crashtrial/crashtrial.h"
#include "data/paivitys/rakennetarkistus.h"
#include "data/paivitys/taulunrakenne.h"
#include "vanhayritys.h"

// The register of payment files of a company made before the register kept
// the SEPA files' message identifiers gains the column when the company is
// opened, its rows kept, and its folder and name columns, like those of the
// bank accounts and the payments, the widths of the longest folder and name
// a person can choose.
namespace {

// The register's columns (name and declared type).
QString kaavio(const QString &kanta)
{
    Database db;
    db.openFile(kanta);
    QStringList rivit;
    Statement sarakkeet = db.prepare(QStringLiteral("PRAGMA table_info(VN_LMPRek)"));
    while (sarakkeet.step())
        rivit << sarakkeet.text(1) + u' ' + sarakkeet.text(2);
    return rivit.join(u'\n');
}

// The register as the earlier build made it, with two files.
void edellinenRekisteri(const VanhaYritys &y)
{
    y.sql(QStringLiteral("DROP TABLE VN_LMPRek"));
    TableDef t = *schema::companyTable(QStringLiteral("VN_LMPRek"));
    QCOMPARE(t.fields.takeLast().name, QStringLiteral("Tunniste"));
    // The folder and names as narrow as the earlier build had them.
    for (const auto &[kentta, leveys] : {std::pair{"Tiedosto", 30}, std::pair{"Polku", 50}, std::pair{"YritysNro", 30}})
        t.fields[t.fieldIndex(QLatin1String(kentta))].size = leveys;
    Database db;
    db.open(y.hakemisto());
    Schema::createTable(db, t);
    for (int i = 1; i <= 2; ++i)
        db.execute(QStringLiteral("INSERT INTO VN_LMPRek (Aika, Tiedosto, Polku, YritysNro) VALUES (?, ?, 'x', '1')"),
                   {QDateTime(QDate(2017, 5, i), QTime(9, 0)), QStringLiteral("palkat%1.xml").arg(i)});
}

} // namespace

class TestMaksutiedostorekisteri : public QObject {
    Q_OBJECT
private slots:
    void avattaessaSaaTunnisteenSarakkeen()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenRekisteri(y);
        QVERIFY(y.rakenne("VN_LMPRek").fieldIndex("Tunniste") < 0);
        QCOMPARE(TarkistaRakenne(y.hakemisto(), PerusteHakemisto), QString());
        QVERIFY(y.rakenne("VN_LMPRek").fieldIndex("Tunniste") >= 0);
        QCOMPARE(y.arvo("SELECT group_concat(Tiedosto || ':' || COALESCE(Tunniste, '-'), ';') FROM VN_LMPRek").toString(),
                 QStringLiteral("palkat1.xml:-;palkat2.xml:-"));
        QVERIFY(y.loki().contains("\"VN_LMPRek\".\"Tunniste\""));
        QVERIFY(y.loki().contains("\"VN_LMPRek\".\"Polku\" ALPHA VARCHAR(4096)"));
        QCOMPARE(y.rakenne("VN_LMPRek").fields.at(y.rakenne("VN_LMPRek").fieldIndex("Tiedosto")).size, 255);
        // Laid out as a new company's register; a second opening changes nothing.
        VanhaYritys uusi(QStringLiteral("2016.41"));
        QCOMPARE(kaavio(y.hakemisto() + Database::FileName), kaavio(uusi.hakemisto() + Database::FileName));
        y.kannassa([](Database &db) { TaydennaTaulunRakenne(db, QStringLiteral("VN_LMPRek")); });
        QCOMPARE(kaavio(y.hakemisto() + Database::FileName), kaavio(uusi.hakemisto() + Database::FileName));
    }

    // The bank accounts' payment-file folder and the payments' file name,
    // narrower in a company of an earlier build, widen with their rows kept.
    void polkujenSarakkeetLevenevat_data()
    {
        QTest::addColumn<QString>("taulu");
        QTest::addColumn<QString>("sarake");
        QTest::addColumn<int>("ennen");
        QTest::addColumn<int>("jalkeen");
        QTest::newRow("pankkitilin maksuaineiston kansio") << "PTILIT" << "MAPolku" << 255 << 4096;
        QTest::newRow("kotimaisen maksun tiedosto") << "VN_LMPMaksut" << "Maksutied" << 12 << 255;
        QTest::newRow("SEPA-maksun tiedosto") << "VN_SEPAMaksut" << "Maksutied" << 12 << 255;
    }

    void polkujenSarakkeetLevenevat()
    {
        QFETCH(QString, taulu);
        QFETCH(QString, sarake);
        QFETCH(int, ennen);
        QFETCH(int, jalkeen);
        VanhaYritys y(QStringLiteral("2016.41"));
        y.kannassa([&](Database &db) {
            FieldDef kapea = y.rakenne(taulu).fields.at(y.rakenne(taulu).fieldIndex(sarake));
            kapea.size = ennen;
            Schema::changeColumn(db, taulu, sarake, kapea);
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('palkat.xml')").arg(taulu, sarake));
        });
        QCOMPARE(y.rakenne(taulu).fields.at(y.rakenne(taulu).fieldIndex(sarake)).size, ennen);
        QCOMPARE(TarkistaRakenne(y.hakemisto(), PerusteHakemisto), QString());
        QCOMPARE(y.rakenne(taulu).fields.at(y.rakenne(taulu).fieldIndex(sarake)).size, jalkeen);
        QCOMPARE(y.arvo(QStringLiteral("SELECT group_concat(%1) FROM %2").arg(sarake, taulu)).toString(),
                 QStringLiteral("palkat.xml"));
        QVERIFY(y.loki().contains(QStringLiteral("\"%1\".\"%2\" ALPHA VARCHAR(%3)").arg(taulu, sarake).arg(jalkeen)));
    }

    // Killed at any write, the register is either as the earlier build left
    // it or wholly checked, with its rows.
    void kaatumiskoe()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        edellinenRekisteri(y);
        const QString virhe = avauksenKaatumiskoe(
            y, [](Database &db) { TaydennaTaulunRakenne(db, QStringLiteral("VN_LMPRek")); },
            [](const QString &kanta) { return crashtrial::dump(kanta, {QStringLiteral("VN_LMPRek")}) + kaavio(kanta); });
        QVERIFY2(virhe.isEmpty(), qPrintable(virhe));
    }
};

QTEST_MAIN(TestMaksutiedostorekisteri)
#include "tst_maksutiedostorekisteri.moc"
