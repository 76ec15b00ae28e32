#include "repair/tiedostontarkistus.h"

#include "repair/yhteys.h"

#include <sqlite3.h>

namespace {

// The findings of the whole file's check; false when it could not be run.
bool tarkista(KorjausYhteys &yhteys, QStringList &havainnot)
{
    havainnot.clear();
    const int tulos = yhteys.aja(QStringLiteral("PRAGMA integrity_check"), {}, [&havainnot](const QVariantList &rivi) {
        const QString havainto = rivi.value(0).toString();
        if (havainto != QLatin1String("ok"))
            havainnot << havainto;
        return true;
    });
    if (tulos != SQLITE_OK)
        havainnot << yhteys.virhe();
    return tulos == SQLITE_OK;
}

// Findings a VACUUM mends: pages nothing uses, and a free list that does
// not match its count in the file's header (the copy has no free pages).
bool vainKayttamattomia(const QStringList &havainnot)
{
    if (havainnot.isEmpty())
        return false;
    for (const QString &havainto : havainnot) {
        if (!havainto.contains(QLatin1String("never used")) && !havainto.contains(QLatin1String("freelist"), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace

TiedostonTarkistus tarkistaTiedosto(const QString &tietokanta)
{
    TiedostonTarkistus tulos;
    KorjausYhteys yhteys(tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    if (!yhteys.auki()) {
        tulos.havainnot << yhteys.virhe();
        return tulos;
    }
    if (!tarkista(yhteys, tulos.havainnot))
        return tulos;
    if (vainKayttamattomia(tulos.havainnot)) {
        if (yhteys.aja(QStringLiteral("VACUUM")) != SQLITE_OK) {
            tulos.havainnot << yhteys.virhe();
            return tulos;
        }
        tulos.tiivistetty = true;
        if (!tarkista(yhteys, tulos.havainnot))
            return tulos;
    }
    tulos.onnistui = tulos.havainnot.isEmpty();
    return tulos;
}
