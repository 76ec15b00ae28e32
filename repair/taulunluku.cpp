#include "repair/taulunluku.h"

#include "repair/rivintarkastus.h"
#include "repair/yhteys.h"

#include <sqlite3.h>

namespace {

// A column default as the table's statement writes it: a number, a quoted
// text or NULL; any other expression reads as NULL.
QVariant oletusarvo(const QVariant &lauseke)
{
    if (lauseke.isNull())
        return {};
    const QString teksti = lauseke.toString().trimmed();
    // A quoted default loses its outer quotes and doubled quotes become single ones: 'it''s' gives
    // it's.
    if (teksti.size() >= 2 && teksti.startsWith(u'\'') && teksti.endsWith(u'\''))
        return teksti.mid(1, teksti.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool kelpaa = false;
    // Integers are tried before doubles, so 5 stays an integer while 1.5 fails toLongLong and
    // becomes a double.
    if (const qint64 kokonainen = teksti.toLongLong(&kelpaa); kelpaa)
        return kokonainen;
    if (const double luku = teksti.toDouble(&kelpaa); kelpaa)
        return luku;
    return {};
}

} // namespace

bool taulunLuku(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu, const std::optional<TableDef> &luettelo,
                TaulunLuku &luku, QStringList &nimet, IndeksienMaarat &indeksit, QString &virhe)
{
    luku.tiedosto = tiedosto;
    // Every other tree's root, this table's indexes included, goes to muutJuuret; the name match
    // is case-sensitive, so taulu must be spelled as stored.
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name, rootpage FROM sqlite_master WHERE rootpage > 0"))) {
        if (rivi.at(0).toString() == taulu)
            luku.juuri = quint32(rivi.at(1).toLongLong());
        else
            luku.muutJuuret << quint32(rivi.at(1).toLongLong());
    }
    const QList<QVariantList> sarakkeet = yhteys.rivit(
        QStringLiteral("SELECT name, type, pk, dflt_value FROM pragma_table_info(?1) ORDER BY cid"), {taulu});
    if (yhteys.viimeisinTulos() != SQLITE_OK || luku.juuri == 0 || sarakkeet.isEmpty()) {
        virhe = yhteys.virhe();
        return false;
    }
    int avaimia = 0;
    for (const QVariantList &sarake : sarakkeet) {
        nimet << sarake.at(0).toString();
        luku.oletukset << oletusarvo(sarake.at(3));
        // Only a lone INTEGER key column counts as the rowid's column; any key count other than
        // one resets rowidSarake to -1.
        if (sarake.at(2).toInt() > 0) {
            ++avaimia;
            if (sarake.at(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                luku.rowidSarake = int(nimet.size() - 1);
        }
    }
    if (avaimia != 1)
        luku.rowidSarake = -1;
    luku.sarakkeita = int(nimet.size());
    luku.tarkastus = rivinTarkastus(nimet, luettelo);
    indeksit = indeksienMaarat(yhteys, tiedosto, taulu);
    luku.indekseissa = indeksit.yhteinen;
    return true;
}
