#include "repair/lainausrakenne.h"

#include "repair/taulupolku.h"
#include "repair/taulunkuvaus.h"
#include "repair/yhteys.h"

#include <sqlite3.h>

LainausTulos lainaaRakenne(const QString &lahdeTietokanta, const QString &kohdePolku,
                           const std::function<void(const QString &)> &loki)
{
    const TaulunSijainti kohde = sijaintiPolusta(kohdePolku);
    QStringList lahteenLauseet;
    {
        KorjausYhteys lahde(lahdeTietokanta, KorjausYhteys::Tapa::Luku);
        for (const QVariantList &rivi : lahde.rivit(
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL "
                                "ORDER BY type = 'table' DESC, type = 'index' DESC"),
                 {kohde.taulu}))
            lahteenLauseet << rivi.at(0).toString();
        if (lahteenLauseet.isEmpty() || !lahteenLauseet.first().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            loki(QStringLiteral("Lähdetietokannassa %1 ei ole taulua %2. %3").arg(lahdeTietokanta, kohde.taulu, lahde.virhe()));
            return LainausTulos::Epaonnistui;
        }
    }
    KorjausYhteys yhteys(kohde.tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    const QString taulu = lainattuNimi(kohde.taulu);
    const QString kopio = lainattuNimi(QStringLiteral("CopyOf") + kohde.taulu);
    const auto epaonnistui = [&yhteys, &loki](LainausTulos tulos) {
        loki(yhteys.virhe());
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return tulos;
    };
    loki(QStringLiteral("Tehdään alkuperäisestä taulusta varmuuskopio."));
    if (yhteys.aja(QStringLiteral("BEGIN EXCLUSIVE")) != SQLITE_OK
        || yhteys.aja(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(kopio, taulu)) != SQLITE_OK)
        return epaonnistui(LainausTulos::VarmuuskopioEpaonnistui);
    const QStringList vanhatSarakkeet = taulunSarakkeet(yhteys, kohde.taulu);
    loki(QStringLiteral("Tyhjennetään alkuperäinen."));
    if (yhteys.aja(QStringLiteral("DROP TABLE ") + taulu) != SQLITE_OK)
        return epaonnistui(LainausTulos::Epaonnistui);
    loki(QStringLiteral("Luodaan kentät lähdetiedoston mukaisesti."));
    if (yhteys.aja(lahteenLauseet.first()) != SQLITE_OK)
        return epaonnistui(LainausTulos::Epaonnistui);
    loki(QStringLiteral("Luodaan Indeksit lähdetiedoston mukaisesti."));
    for (const QString &lause : lahteenLauseet.mid(1)) {
        if (yhteys.aja(lause) != SQLITE_OK)
            return epaonnistui(LainausTulos::Epaonnistui);
    }
    loki(QStringLiteral("Luodaan taulu."));
    QStringList yhteiset;
    for (const QString &sarake : taulunSarakkeet(yhteys, kohde.taulu)) {
        if (vanhatSarakkeet.contains(sarake, Qt::CaseInsensitive))
            yhteiset << lainattuNimi(sarake);
    }
    loki(QStringLiteral("Kopioidaan data takaisin tauluun."));
    if ((!yhteiset.isEmpty()
         && yhteys.aja(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(taulu, yhteiset.join(u','), kopio)) != SQLITE_OK)
        || yhteys.aja(QStringLiteral("DROP TABLE ") + kopio) != SQLITE_OK || yhteys.aja(QStringLiteral("COMMIT")) != SQLITE_OK)
        return epaonnistui(LainausTulos::Epaonnistui);
    loki(QStringLiteral("Taulun korjaus lainaamalla rakenne toisesta taulusta suoritettu."));
    return LainausTulos::Onnistui;
}
