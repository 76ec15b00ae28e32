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

TiedostonTarkistus siivoaTiedosto(const QString &tietokanta)
{
    TiedostonTarkistus tulos;
    {
        KorjausYhteys yhteys(tietokanta, KorjausYhteys::Tapa::Kirjoitus);
        if (yhteys.aja(QStringLiteral("VACUUM")) != SQLITE_OK) {
            tarkista(tietokanta, tulos);
            tulos.luettu = false;
            tulos.havainnot << yhteys.virhe();
            return tulos;
        }
    }
    tarkista(tietokanta, tulos);
    return tulos;
}
