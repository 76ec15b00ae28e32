/*
 * Describes a table for rebuilding, either from one of the program's catalogues or from the
 * statements sqlite_master stores. tietokannanLuettelo chooses the catalogue whose tables the
 * database holds most of. luettelonTaulu and puuttuvatLuettelonTaulut both start from that choice.
 * kuvaaTaulu falls back to the stored statements only when the chosen catalogue lacks the table.
 */
#include "repair/taulunkuvaus.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/schema.h"
#include "repair/yhteys.h"

QStringList TaulunKuvaus::lauseet() const
{
    if (luettelo)
        return Schema::createStatements(*luettelo);
    // The stored CREATE TABLE comes first so that the indexes and triggers after it find their
    // table.
    return QStringList{luontilause} + muutLauseet;
}

QStringList TaulunKuvaus::sarakkeet() const
{
    QStringList nimet;
    // Only a catalogue description yields names; for a table described by stored statements,
    // taulunSarakkeet reads the columns instead.
    if (luettelo) {
        for (const FieldDef &kentta : luettelo->fields)
            nimet << kentta.name;
    }
    return nimet;
}

const QList<TableDef> *tietokannanLuettelo(KorjausYhteys &yhteys)
{
    QStringList taulut;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        taulut << rivi.at(0).toString();
    // Only a strictly greater count replaces the choice, so a tie keeps the earlier catalogue and
    // no match at all leaves nullptr.
    const QList<TableDef> *paras = nullptr;
    int parhaanOsumat = 0;
    for (const QList<TableDef> *luettelo : {&schema::companyTables(), &schema::baseDataTables(), &schema::settingsTables()}) {
        int osumat = 0;
        for (const TableDef &taulu : *luettelo)
            osumat += taulut.contains(taulu.name, Qt::CaseInsensitive);
        if (osumat > parhaanOsumat) {
            paras = luettelo;
            parhaanOsumat = osumat;
        }
    }
    return paras;
}

const TableDef *luettelonTaulu(KorjausYhteys &yhteys, const QString &nimi)
{
    const QList<TableDef> *paras = tietokannanLuettelo(yhteys);
    if (!paras)
        return nullptr;
    for (const TableDef &taulu : *paras) {
        if (taulu.name.compare(nimi, Qt::CaseInsensitive) == 0)
            return &taulu;
    }
    return nullptr;
}

QStringList puuttuvatLuettelonTaulut(KorjausYhteys &yhteys)
{
    const QList<TableDef> *luettelo = tietokannanLuettelo(yhteys);
    QStringList puuttuvat;
    if (!luettelo)
        return puuttuvat;
    QStringList taulut;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        taulut << rivi.at(0).toString();
    // Example: with 40 catalogue tables and 20 of them missing, 20 * 2 >= 40 and the result is
    // empty; with 19 missing, those 19 are returned.
    for (const TableDef &taulu : *luettelo) {
        if (!taulut.contains(taulu.name, Qt::CaseInsensitive))
            puuttuvat << taulu.name;
    }
    // A file that holds only a few of the catalogue's tables is another
    // program's (a bookkeeping folder's, say): nothing is missing from it.
    if (puuttuvat.size() * 2 >= luettelo->size())
        return {};
    return puuttuvat;
}

std::optional<TaulunKuvaus> kuvaaTaulu(KorjausYhteys &yhteys, const QString &taulu)
{
    TaulunKuvaus kuvaus;
    kuvaus.nimi = taulu;
    if (const TableDef *maaritys = luettelonTaulu(yhteys, taulu)) {
        kuvaus.luettelo = *maaritys;
        // The database's spelling replaces the catalogue's, since the lookup ignores case and the
        // statements built from this description must name the existing table.
        kuvaus.luettelo->name = taulu;
        return kuvaus;
    }
    // sql IS NOT NULL skips automatic indexes, which store no statement; the ordering puts the
    // table's own statement first and indexes before the other entries.
    const QList<QVariantList> rivit = yhteys.rivit(
        QStringLiteral("SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL "
                       "ORDER BY type = 'table' DESC, type = 'index' DESC"),
        {taulu});
    if (yhteys.viimeisinTulos() != 0)
        return std::nullopt;
    for (const QVariantList &rivi : rivit) {
        if (rivi.at(0).toString() == QLatin1String("table"))
            kuvaus.luontilause = rivi.at(1).toString();
        else
            kuvaus.muutLauseet << rivi.at(1).toString();
    }
    if (kuvaus.luontilause.isEmpty())
        return std::nullopt;
    return kuvaus;
}

QStringList taulunSarakkeet(KorjausYhteys &yhteys, const QString &taulu)
{
    QStringList nimet;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {taulu}))
        nimet << rivi.at(0).toString();
    return nimet;
}
