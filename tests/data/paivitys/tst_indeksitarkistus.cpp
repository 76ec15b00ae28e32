#include "crashtrial/crashtrial.h"
#include "data/paivitys/paivitys.h"
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>

// The check at every opening gives a company made before an index came the
// indexes a new company has, in one transaction.
namespace {

// The indexes the pay list, the marks and the slips find their pays by.
const QStringList UudetIndeksit = {QStringLiteral("IndexPalkkaVuosi"), QStringLiteral("IndexValittu"),
                                   QStringLiteral("IndexTekijaNroVuosi")};

// Every index of the file as it is stored.
QString indeksit(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    QStringList rivit;
    Statement s = db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    while (s.step())
        rivit << s.text(0);
    return rivit.join(u'\n');
}

// A company's tables as the catalogue makes them, without `puuttuvat` of
// VN_PALKAT; `taydetParit`: its descending indexes that have an ascending
// twin are whole indexes of their own, as in a company made before.
void teeYritys(const QString &hakemisto, const QStringList &puuttuvat, const QString &poistettuKentta = {},
               bool taydetParit = false)
{
    Database db;
    db.open(hakemisto);
    for (TableDef t : schema::companyTables()) {
        if (t.name == QLatin1String("VN_PALKAT")) {
            t.indexes.removeIf([&](const IndexDef &i) {
                return puuttuvat.contains(i.name) || i.fields.contains(poistettuKentta);
            });
            if (!poistettuKentta.isEmpty())
                t.fields.removeAt(t.fieldIndex(poistettuKentta));
        }
        Schema::createTable(db, t);
    }
    if (!taydetParit)
        return;
    Statement s = db.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE tbl_name = 'VN_PALKAT' AND sql LIKE '% WHERE 0'"));
    QList<QPair<QString, QString>> parit;
    while (s.step())
        parit.append({s.text(0), s.text(1).chopped(int(qstrlen(" WHERE 0")))});
    QVERIFY(parit.size() > 10);
    for (const auto &[nimi, sql] : std::as_const(parit)) {
        db.execute(QStringLiteral("DROP INDEX \"%1\"").arg(nimi));
        db.execute(sql);
    }
}

// The indexes checked on a connection of its own, as an opening does.
bool tarkistaIndeksit(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    return TarkistaIndeksit(db);
}

QString suunnitelma(const QString &hakemisto, const QString &lause)
{
    Database db;
    db.open(hakemisto);
    Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
    QStringList rivit;
    while (s.step())
        rivit << s.text(3);
    return rivit.join(u'\n');
}

} // namespace

class TestIndeksitarkistus : public QObject {
    Q_OBJECT

    QTemporaryDir m_juuri;
    int m_n = 0;

    QString uusiHakemisto()
    {
        const QString h = m_juuri.filePath(QString::number(++m_n)) + u'/';
        QDir().mkpath(h);
        return h;
    }

private slots:
    void vanhaYritysSaaUudenIndeksit()
    {
        const QString uusi = uusiHakemisto();
        teeYritys(uusi, {});
        const QString vanha = uusiHakemisto();
        teeYritys(vanha, UudetIndeksit);
        QVERIFY(indeksit(vanha) != indeksit(uusi));
        QVERIFY(suunnitelma(vanha, QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X'")).startsWith("SCAN"));

        QVERIFY(tarkistaIndeksit(vanha));
        QCOMPARE(indeksit(vanha), indeksit(uusi));
        const QString haku = suunnitelma(vanha, QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X'"));
        QVERIFY2(haku.startsWith(QStringLiteral("SEARCH")) && haku.contains(QStringLiteral("IndexValittu")), qPrintable(haku));
        QVERIFY(QFile(vanha + QStringLiteral("Vexaro_LOG.TXT")).size() > 0);
        // A company that has them all is left as it is.
        QVERIFY(tarkistaIndeksit(uusi));
        QCOMPARE(indeksit(uusi), indeksit(vanha));
        QVERIFY(!QFile::exists(uusi + QStringLiteral("Vexaro_LOG.TXT")));
    }

    // A company made when a descending index was a whole index of its own
    // beside its ascending twin gets it as a new company has it, and its
    // order is the same.
    void laskevaPariLuetaanNousevasta()
    {
        const QString uusi = uusiHakemisto();
        teeYritys(uusi, {});
        const QString vanha = uusiHakemisto();
        teeYritys(vanha, UudetIndeksit, {}, true);
        QVERIFY(indeksit(vanha) != indeksit(uusi));
        const QString jarjestys = QStringLiteral("SELECT rowid FROM VN_PALKAT ORDER BY Brutto DESC, SaaRahaa DESC, rowid DESC");
        QVERIFY(tarkistaIndeksit(vanha));
        QCOMPARE(indeksit(vanha), indeksit(uusi));
        const QString luku = suunnitelma(vanha, jarjestys);
        QVERIFY2(luku == QStringLiteral("SCAN VN_PALKAT USING COVERING INDEX VN_PALKAT.IndexBruttoAsc"), qPrintable(luku));
        QFile loki(vanha + QStringLiteral("Vexaro_LOG.TXT"));
        QVERIFY(loki.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(loki.readAll()).contains(QStringLiteral("VN_PALKAT.IndexBruttoDesc")));
    }

    // A column the upgrade has not brought yet keeps the indexes on it waiting.
    void puuttuvanKentanIndeksiOdottaa()
    {
        const QString h = uusiHakemisto();
        teeYritys(h, UudetIndeksit, QStringLiteral("KuittausPvm"));
        QVERIFY(tarkistaIndeksit(h));
        const QString tulos = indeksit(h);
        QVERIFY(tulos.contains(QStringLiteral("\"VN_PALKAT.IndexPalkkaVuosi\" ON \"VN_PALKAT\" (\"PalkkaVuosi\")")));
        QVERIFY(tulos.contains(QStringLiteral("\"VN_PALKAT.IndexValittu\" ON \"VN_PALKAT\" (\"Valittu\")")));
        QVERIFY(!tulos.contains(QStringLiteral("IndexTekijaNroVuosi")));
    }

    // Killed at any point, the company has either none of the changes or all.
    void kaatuminenJattaaKaikkiTaiEiMitaan()
    {
        const QString malli = uusiHakemisto();
        teeYritys(malli, UudetIndeksit, {}, true);
        {
            Database db;
            db.open(malli);
            for (int i = 1; i <= 200; ++i)
                db.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Valittu) VALUES (?, ?, ?, '')"),
                           {i, 2000 + i % 20, i % 7});
            db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        const QString h = uusiHakemisto();
        crashtrial::Trial koe;
        koe.arrange = [&] {
            for (const QString &t : QDir(h).entryList(QDir::Files))
                QFile::remove(h + t);
            QFile::copy(malli + Database::FileName, h + Database::FileName);
        };
        koe.operation = [&] {
            if (!tarkistaIndeksit(h))
                throw std::runtime_error("indeksit jäivät lisäämättä");
        };
        koe.state = [&] { return indeksit(h) + u'\n' + crashtrial::dump(h + Database::FileName, {QStringLiteral("VN_PALKAT")}); };
        QCOMPARE(crashtrial::run(koe, 30), QString());
    }
};

QTEST_MAIN(TestIndeksitarkistus)
#include "tst_indeksitarkistus.moc"
