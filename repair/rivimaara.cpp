#include "repair/rivimaara.h"

#include "repair/sivurakenne.h"
#include "repair/yhteys.h"

IndeksienMaarat indeksienMaarat(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu)
{
    IndeksienMaarat maarat;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' "
                                                                "AND tbl_name = ?1 COLLATE NOCASE AND rootpage > 0 "
                                                                "AND (sql IS NULL OR sql NOT LIKE '% WHERE %')"),
                                                 {taulu})) {
        const IndeksinMaara indeksi = laskeIndeksi(tiedosto, quint32(rivi.at(1).toLongLong()));
        if (indeksi.ehja)
            maarat.indeksit.append({rivi.at(0).toString(), indeksi.maara});
        else
            maarat.vaurioituneet << rivi.at(0).toString();
    }
    for (qsizetype i = 0; i < maarat.indeksit.size(); ++i) {
        if (i > 0 && maarat.indeksit.at(i).second != maarat.yhteinen) {
            maarat.yhteinen = -1;
            break;
        }
        maarat.yhteinen = maarat.indeksit.at(i).second;
    }
    return maarat;
}

TaulunRivimaara taulunRivit(const IndeksienMaarat &indeksit, const TaulunSivut &sivut)
{
    TaulunRivimaara maara;
    maara.sivuilla = sivut.rivit.size() + sivut.hylatyt.size();
    if (indeksit.yhteinen >= 0)
        maara.rivit = indeksit.yhteinen;
    else if (sivut.vauriot.isEmpty())
        maara.rivit = maara.sivuilla;
    return maara;
}
