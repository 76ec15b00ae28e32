// Every field the program reads by a name written in its sources exists: a
// column of the table catalogue, a result column of the program's SQL, or a
// field the program declares for a dataset of its own (memory, calculated and
// lookup fields). A misspelt name would otherwise show only when its line runs.

#include "data/elakekyselyt.h"
#include "data/schema/tablecatalogue.h"
#include "filings/tax/kausiverosummat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QStringList Kansiot = {QStringLiteral("platform"), QStringLiteral("framework"), QStringLiteral("data"),
                             QStringLiteral("payroll"),  QStringLiteral("printing"),  QStringLiteral("filings"),
                             QStringLiteral("repair"),   QStringLiteral("app")};

struct Lahde {
    QString polku;    // relative to the source root
    QString teksti;
};

QList<Lahde> lahteet()
{
    const QDir juuri(qEnvironmentVariable("VEXARO_SOURCE_DIR"));
    QList<Lahde> tulos;
    for (const QString &kansio : Kansiot) {
        QDirIterator it(juuri.filePath(kansio), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tulos.append({juuri.relativeFilePath(f.fileName()), QString::fromUtf8(f.readAll())});
        }
    }
    return tulos;
}

QString avain(const QString &nimi)
{
    return nimi.toLower();
}

void lisaaOsumat(QSet<QString> &joukko, const QRegularExpression &malli, const QString &teksti)
{
    for (auto it = malli.globalMatch(teksti); it.hasNext();)
        joukko.insert(avain(it.next().captured(1)));
}

void lisaaTaulut(QSet<QString> &joukko, const QList<TableDef> &taulut)
{
    for (const TableDef &taulu : taulut)
        for (const FieldDef &kentta : taulu.fields)
            joukko.insert(avain(kentta.name));
}

// The result columns an SQL text names with an alias: "... AS Nimi" or
// "COUNT(*) c FROM".
void lisaaSqlnNimet(QSet<QString> &joukko, const QString &sql)
{
    static const QRegularExpression as(QStringLiteral("\\bAS\\s+([A-Za-z_]\\w*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paljas(QStringLiteral("\\)\\s+([A-Za-z_]\\w*)\\s*(?:,|\\bFROM\\b|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    lisaaOsumat(joukko, as, sql);
    lisaaOsumat(joukko, paljas, sql);
}

// The same for every string literal of a source file.
void lisaaLahteenSqlnNimet(QSet<QString> &joukko, const QString &teksti)
{
    static const QRegularExpression literaali(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    for (auto it = literaali.globalMatch(teksti); it.hasNext();)
        lisaaSqlnNimet(joukko, it.next().captured(1));
}

} // namespace

class TestKenttanimet : public QObject {
    Q_OBJECT
private slots:
    void jokainenNimettyKenttaOnOlemassa();
};

void TestKenttanimet::jokainenNimettyKenttaOnOlemassa()
{
    const QList<Lahde> kaikki = lahteet();
    QVERIFY2(kaikki.size() > 300, "the sources were not found under VEXARO_SOURCE_DIR");

    QSet<QString> tunnetut;
    lisaaTaulut(tunnetut, schema::companyTables());
    lisaaTaulut(tunnetut, schema::baseDataTables());
    lisaaTaulut(tunnetut, schema::settingsTables());
    lisaaTaulut(tunnetut, schema::bookkeepingTables());
    for (const TableDef &taulu : schema::companyTables()) {
        for (const schema::PersistentField &kentta : schema::persistentFieldOrder(taulu.name))
            tunnetut.insert(avain(kentta.name));
        for (const FieldDef &kentta : schema::upgradeColumns(taulu.name))
            tunnetut.insert(avain(kentta.name));
    }
    // The periodic return's sums and the pension queries' columns are named
    // by the statements the program builds.
    for (const QString &sql : {KausiveroSummienSql(), TyelKyselynLause(), LelKyselynLause()})
        lisaaSqlnNimet(tunnetut, sql);

    static const QRegularExpression julistettu(
        QStringLiteral("(?:addField|addCalculatedField|addLookupField)\\(\\s*QStringLiteral\\(\"(\\w+)\""));
    static const QRegularExpression muistinKentta(QStringLiteral("\\{QStringLiteral\\(\"(\\w+)\"\\),\\s*\\d+\\}"));
    for (const Lahde &l : kaikki) {
        lisaaLahteenSqlnNimet(tunnetut, l.teksti);
        lisaaOsumat(tunnetut, julistettu, l.teksti);
        lisaaOsumat(tunnetut, muistinKentta, l.teksti);
    }

    static const QRegularExpression luku(
        QStringLiteral("[fF]ieldByName\\(\\s*(?:QStringLiteral\\(|QLatin1String\\(|u)?\"([^\"]*)\""));
    int luettuja = 0;
    QStringList tuntemattomat;
    for (const Lahde &l : kaikki) {
        for (auto it = luku.globalMatch(l.teksti); it.hasNext();) {
            const auto osuma = it.next();
            ++luettuja;
            if (!tunnetut.contains(avain(osuma.captured(1)))) {
                const int rivi = l.teksti.left(osuma.capturedStart()).count(u'\n') + 1;
                tuntemattomat << QStringLiteral("%1:%2: %3").arg(l.polku).arg(rivi).arg(osuma.captured(1));
            }
        }
    }
    QVERIFY2(luettuja > 400, qPrintable(QStringLiteral("only %1 field reads found").arg(luettuja)));
    QVERIFY2(tuntemattomat.isEmpty(), qPrintable(QStringLiteral("unknown fields:\n") + tuntemattomat.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestKenttanimet)
#include "tst_kenttanimet.moc"
