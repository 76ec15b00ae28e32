#include "repair/rivimaara.h"

#include "repair/sivurakenne.h"
#include "repair/yhteys.h"

#include <QSet>

#include <algorithm>

IndeksienMaarat indeksienMaarat(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu)
{
    IndeksienMaarat maarat;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' "
                                                                "AND tbl_name = ?1 COLLATE NOCASE AND rootpage > 0 "
                                                                "AND (sql IS NULL OR sql NOT LIKE '% WHERE %')"),
                                                 {taulu})) {
        IndeksinKuvaus kuvaus {rivi.at(0).toString(), quint32(rivi.at(1).toLongLong()), {}};
        const QList<QVariantList> sarakkeet = yhteys.rivit(QStringLiteral("SELECT cid FROM pragma_index_info(?1) ORDER BY seqno"), {kuvaus.nimi});
        bool vertailtava = !sarakkeet.isEmpty();
        for (const QVariantList &sarake : sarakkeet) {
            kuvaus.sarakkeet << sarake.at(0).toInt();
            vertailtava = vertailtava && kuvaus.sarakkeet.constLast() >= 0;
        }
        QSet<qint64> rowidit;
        bool kahdesti = false;
        const IndeksinMaara indeksi = laskeIndeksi(tiedosto, kuvaus.juuri, int(sarakkeet.size()) + 1, [&](const QVariantList &merkinta) {
            const qint64 rowid = merkinta.constLast().toLongLong();
            kahdesti = kahdesti || rowidit.contains(rowid);
            rowidit.insert(rowid);
        });
        if (!indeksi.ehja || kahdesti) {
            maarat.vaurioituneet << kuvaus.nimi;
            continue;
        }
        maarat.indeksit.append({kuvaus.nimi, indeksi.maara});
        if (!vertailtava)
            kuvaus.sarakkeet.clear();
        maarat.kuvaukset << kuvaus;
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
    if (indeksit.yhteinen >= 0 && (!sivut.vauriot.isEmpty() || indeksit.yhteinen > maara.sivuilla))
        maara.rivit = indeksit.yhteinen;
    else if (std::all_of(sivut.vauriot.cbegin(), sivut.vauriot.cend(), [](const VaurioAlue &a) { return a.lehti && a.alku == a.loppu; }))
        // Each damaged row of a sound page is one row.
        maara.rivit = maara.sivuilla + sivut.vauriot.size();
    return maara;
}
