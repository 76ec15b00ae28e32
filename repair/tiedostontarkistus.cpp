#include "repair/tiedostontarkistus.h"

#include "repair/tarkistus.h"
#include "repair/yhteys.h"

#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

constexpr int KirjattaviaHavaintoja = 100;

// A page of a table's b-tree (a leaf or an interior page) by its first byte.
bool taulunSivu(QFile &tiedosto, qint64 sivukoko, qint64 numero)
{
    char laji = 0;
    return numero > 1 && tiedosto.seek((numero - 1) * sivukoko) && tiedosto.getChar(&laji) && (quint8(laji) == 13 || quint8(laji) == 5);
}

void tarkista(const QString &tietokanta, TiedostonTarkistus &tulos)
{
    tulos = TiedostonTarkistus();
    tulos.sivumaara = lueSivumaara(tietokanta);
    if (tulos.sivumaara.vaarin())
        tulos.havainnot << sivumaaranKuvaus(tulos.sivumaara);
    KorjausYhteys yhteys(tietokanta, KorjausYhteys::Tapa::Luku);
    const int sivukoko = yhteys.arvo(QStringLiteral("PRAGMA page_size")).toInt();
    QFile tiedosto(tietokanta);
    tiedosto.open(QIODevice::ReadOnly);
    static const QRegularExpression kayttamaton(QStringLiteral("^Page (\\d+) is never used$"));
    // Every finding, however many: the first ones are the ones SQLite finds
    // walking the trees, and a cap would hide them behind unused pages.
    // (The findings of a tree's walk come as one row, a finding a line.)
    const int koodi = yhteys.aja(QStringLiteral("PRAGMA integrity_check(2147483647)"), {}, [&](const QVariantList &rivi) {
        for (const QString &havainto : rivi.value(0).toString().split(u'\n', Qt::SkipEmptyParts)) {
            if (havainto == QLatin1String("ok") || havainto.startsWith(QLatin1String("*** in database")))
                continue;
            ++tulos.havaintoja;
            if (const QRegularExpressionMatch osuma = kayttamaton.match(havainto); osuma.hasMatch()) {
                ++tulos.kayttamattomia;
                tulos.taulunSivuja += sivukoko > 0 && taulunSivu(tiedosto, sivukoko, osuma.captured(1).toLongLong());
            } else if (havainto.contains(QLatin1String("freelist"), Qt::CaseInsensitive)) {
                ++tulos.vapaalista;
            }
            if (tulos.havainnot.size() < KirjattaviaHavaintoja)
                tulos.havainnot << havainto;
        }
        return true;
    });
    tulos.luettu = koodi == SQLITE_OK;
    tulos.varattu = toisenKayttama(koodi);
    if (!tulos.luettu)
        tulos.havainnot << yhteys.virhe();
}

} // namespace

QString TiedostonTarkistus::kuvaus() const
{
    QStringList osat;
    if (sivumaara.vaarin())
        osat << sivumaaranKuvaus(sivumaara);
    if (taulunSivuja > 0)
        osat << QStringLiteral("%1 sivua taulujen rivejä ei kuulu mihinkään tauluun").arg(taulunSivuja);
    if (kayttamattomia > taulunSivuja)
        osat << QStringLiteral("%1 käyttämätöntä sivua").arg(kayttamattomia - taulunSivuja);
    if (vapaalista > 0)
        osat << QStringLiteral("vapaiden sivujen luettelo ei vastaa otsaketta");
    const int muut = havaintoja - kayttamattomia - vapaalista;
    QStringList muutTekstit;
    for (const QString &h : havainnot) {
        if (!h.contains(QLatin1String("never used")) && !h.contains(QLatin1String("freelist"), Qt::CaseInsensitive) && h != sivumaaranKuvaus(sivumaara))
            muutTekstit << h;
    }
    if (muut > 0)
        osat << QStringLiteral("%1 muuta havaintoa: %2").arg(muut).arg(muutTekstit.mid(0, 10).join(QStringLiteral("; ")));
    else if (!luettu)
        osat << muutTekstit.join(QStringLiteral("; "));
    return osat.join(QStringLiteral("; "));
}

TiedostonTarkistus tarkistaTiedosto(const QString &tietokanta)
{
    TiedostonTarkistus tulos;
    tarkista(tietokanta, tulos);
    return tulos;
}

namespace {

// VACUUM numbers anew the rows of a table that no index holds and whose
// rowid no column stands for; an empty index on such a table while it runs
// keeps their rowids, so that the rowids the log names stay the backup's.
// Such an index left by a run killed in between is dropped by the next.
const QString RivitunnustenPito = QStringLiteral("TarmeloRivitunnukset_");

bool pudotaPidot(KorjausYhteys &yhteys)
{
    const QList<QVariantList> pidot = yhteys.rivit(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND substr(name, 1, ?1) = ?2"),
                                                   {RivitunnustenPito.size(), RivitunnustenPito});
    if (yhteys.viimeisinTulos() != SQLITE_OK)
        return false;
    for (const QVariantList &pito : pidot) {
        if (yhteys.aja(QStringLiteral("DROP INDEX ") + lainattuNimi(pito.value(0).toString())) != SQLITE_OK)
            return false;
    }
    return true;
}

bool pidaRivitunnukset(KorjausYhteys &yhteys)
{
    const QList<QVariantList> taulut = yhteys.rivit(QStringLiteral(
        "SELECT t.name FROM pragma_table_list AS t WHERE t.schema = 'main' AND t.type = 'table' AND t.wr = 0 AND substr(t.name, 1, 7) <> 'sqlite_' "
        "AND NOT EXISTS (SELECT 1 FROM sqlite_master AS i WHERE i.type = 'index' AND i.tbl_name = t.name)"));
    if (yhteys.viimeisinTulos() != SQLITE_OK || yhteys.aja(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK)
        return false;
    for (const QVariantList &taulu : taulut) {
        const QString nimi = taulu.value(0).toString();
        if (yhteys.aja(QStringLiteral("CREATE INDEX %1 ON %2 (0) WHERE 0").arg(lainattuNimi(RivitunnustenPito + nimi), lainattuNimi(nimi))) != SQLITE_OK) {
            yhteys.aja(QStringLiteral("ROLLBACK"));
            return false;
        }
    }
    return yhteys.aja(QStringLiteral("COMMIT")) == SQLITE_OK;
}

// The pages nothing uses given back, every row keeping its rowid.
bool vapautaSivut(KorjausYhteys &yhteys)
{
    if (!pudotaPidot(yhteys) || !pidaRivitunnukset(yhteys) || yhteys.aja(QStringLiteral("VACUUM")) != SQLITE_OK)
        return false;
    if (yhteys.aja(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK)
        return false;
    if (!pudotaPidot(yhteys)) {
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return false;
    }
    return yhteys.aja(QStringLiteral("COMMIT")) == SQLITE_OK;
}

} // namespace

TiedostonTarkistus siivoaTiedosto(const QString &tietokanta)
{
    TiedostonTarkistus tulos;
    {
        KorjausYhteys yhteys(tietokanta, KorjausYhteys::Tapa::Kirjoitus);
        if (!vapautaSivut(yhteys)) {
            tarkista(tietokanta, tulos);
            tulos.luettu = false;
            tulos.havainnot << yhteys.virhe();
            return tulos;
        }
    }
    tarkista(tietokanta, tulos);
    return tulos;
}
