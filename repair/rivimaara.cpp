/*
 * Counts a table's rows from its indexes and weighs that count against the rows a walk of its
 * pages read. indeksienMaarat lists the table's indexes that have a root page and no WHERE clause
 * and reads each one's key columns. It walks each index with laskeIndeksi, gathering the rowid of
 * every entry, and sorts the indexes into damaged ones and sound ones with their counts.
 * taulunRivit then combines that result with the walk's TaulunSivut to choose a row count, or -1.
 */
#include "repair/rivimaara.h"

#include "repair/sivurakenne.h"
#include "repair/yhteys.h"

#include <algorithm>

IndeksienMaarat indeksienMaarat(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu)
{
    IndeksienMaarat maarat;
    QList<qint64> edelliset; // the rowids of the last sound index
    bool samatTunnukset = true;
    // A NULL sql is an index SQLite made itself; a partial index holds only some rows, so its
    // count is no row count.
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' "
                                                                "AND tbl_name = ?1 COLLATE NOCASE AND rootpage > 0 "
                                                                "AND (sql IS NULL OR sql NOT LIKE '% WHERE %')"),
                                                 {taulu})) {
        IndeksinKuvaus kuvaus {rivi.at(0).toString(), quint32(rivi.at(1).toLongLong()), {}, {}, {}};
        // key = 1 drops the trailing rowid column. A cid of -1 (rowid) or -2 (expression) marks
        // the index as not comparable by column.
        const QList<QVariantList> sarakkeet = yhteys.rivit(
            QStringLiteral("SELECT cid, \"desc\", coll FROM pragma_index_xinfo(?1) WHERE key = 1 ORDER BY seqno"), {kuvaus.nimi});
        bool vertailtava = !sarakkeet.isEmpty();
        for (const QVariantList &sarake : sarakkeet) {
            kuvaus.sarakkeet << sarake.at(0).toInt();
            kuvaus.laskevat << (sarake.at(1).toInt() != 0);
            kuvaus.vertailut << sarake.at(2).toString();
            vertailtava = vertailtava && kuvaus.sarakkeet.constLast() >= 0;
        }
        QList<qint64> tunnukset;
        // Each entry holds the key columns and then the rowid, so the count is one more than the
        // key columns and the callback takes the last value.
        const IndeksinMaara indeksi = laskeIndeksi(tiedosto, kuvaus.juuri, int(sarakkeet.size()) + 1,
                                                   [&](const QVariantList &merkinta) { tunnukset << merkinta.constLast().toLongLong(); });
        std::sort(tunnukset.begin(), tunnukset.end());
        // Sorting puts a repeated rowid next to its twin: [3,5,5,9] finds 5 and condemns the
        // index.
        const bool kahdesti = std::adjacent_find(tunnukset.cbegin(), tunnukset.cend()) != tunnukset.cend();
        if (!indeksi.ehja || kahdesti) {
            maarat.vaurioituneet << kuvaus.nimi;
            continue;
        }
        maarat.indeksit.append({kuvaus.nimi, indeksi.maara});
        if (!vertailtava)
            kuvaus.sarakkeet.clear();
        // The first sound index always agrees. The sets {1,2,3} and {1,2,3} keep the flag; a later
        // {1,2,4} clears it for good.
        samatTunnukset = samatTunnukset && (maarat.kuvaukset.isEmpty() || tunnukset == edelliset);
        edelliset = tunnukset;
        maarat.kuvaukset << kuvaus;
    }
    if (samatTunnukset)
        maarat.rivitunnukset = edelliset;
    // Counts 10, 10, 9 end at -1; with no sound index it stays -1.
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
    // Rejected rows count too: the walk read them from sound places even though their values did
    // not fit.
    maara.sivuilla = sivut.rivit.size() + sivut.hylatyt.size();
    // Walk 40, no damage, indexes agree on 50: 50. Walk 40 with two single-row leaf damages: 42.
    // With no damage at all, all_of holds, so the walk's count stands.
    if (indeksit.yhteinen >= 0 && (!sivut.vauriot.isEmpty() || indeksit.yhteinen > maara.sivuilla))
        maara.rivit = indeksit.yhteinen;
    else if (std::all_of(sivut.vauriot.cbegin(), sivut.vauriot.cend(), [](const VaurioAlue &a) { return a.lehti && a.alku == a.loppu; }))
        // Each damaged row of a sound page is one row.
        maara.rivit = maara.sivuilla + sivut.vauriot.size();
    return maara;
}
