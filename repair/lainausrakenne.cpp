/*
 * Rebuilds one table with the CREATE TABLE and CREATE INDEX statements its namesake has in another
 * SQLite file, keeping the rows by column name. Inside one exclusive transaction the table is
 * copied aside, its column names and trigger SQL are read, it is dropped, and the borrowed
 * statements are run one by one through ajaLainattu. For each one, ajaLainattu installs
 * lainanValvonta as SQLite's authorizer over a LainanRajat naming the table, and yksiLause insists
 * on exactly one statement. The table's own triggers are then run again, the shared columns are
 * copied back, and the copy is dropped before COMMIT. Any failure rolls the transaction back.
 */
#include "repair/lainausrakenne.h"

#include "repair/taulupolku.h"
#include "repair/taulunkuvaus.h"
#include "repair/yhteys.h"

#include <sqlite3.h>

namespace {

// What a borrowed statement may do: create the table of its name or an
// index on it, with the schema writes that takes. A trigger, a view, a
// table made from a query or anything else is refused when it is prepared.
struct LainanRajat {
    // UTF-8 bytes of the table's name, compared case-insensitively with the names SQLite passes to
    // the authorizer.
    QByteArray taulu;
};

// SQLite calls this while a statement is prepared, once per action; the meaning of a and b depends
// on the action code (for CREATE_TABLE a is the table, for CREATE_INDEX a is the index and b its
// table, for INSERT, UPDATE and READ a is the table). SQLITE_DENY makes the prepare fail.
int lainanValvonta(void *rajat, int toimi, const char *a, const char *b, const char *, const char *)
{
    const QByteArray &taulu = static_cast<LainanRajat *>(rajat)->taulu;
    // A null name never matches.
    const auto sama = [&taulu](const char *nimi) { return nimi && qstricmp(nimi, taulu.constData()) == 0; };
    const auto skeema = [](const char *nimi) {
        return nimi && (qstricmp(nimi, "sqlite_master") == 0 || qstricmp(nimi, "sqlite_schema") == 0);
    };
    switch (toimi) {
    case SQLITE_CREATE_TABLE:
        // Borrowing "Asiakas" lets "CREATE TABLE asiakas(...)" through, but a statement that
        // creates any other table is refused.
        return sama(a) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX:
        return sama(b) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
        // Creating a table or index writes its row into the schema table; any insert or update
        // elsewhere is refused.
        return skeema(a) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
        // A check constraint or an index names the table's own columns.
        return skeema(a) || sama(a) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
    case SQLITE_REINDEX: // an index made fills itself
        return SQLITE_OK;
    default:
        // Every action code not listed above, for example creating a trigger or a view, is
        // refused.
        return SQLITE_DENY;
    }
}

// Whether the text is one whole statement and nothing after it.
bool yksiLause(sqlite3 *db, const QString &sql)
{
    const QByteArray teksti = sql.toUtf8();
    sqlite3_stmt *lause = nullptr;
    const char *loppu = nullptr;
    // The statement is only prepared, never stepped; loppu is left pointing at whatever text
    // follows the first statement.
    const int tulos = sqlite3_prepare_v2(db, teksti.constData(), int(teksti.size()), &lause, &loppu);
    sqlite3_finalize(lause);
    // An empty text prepares to no statement and gives false; any non-blank text after the first
    // statement, even a second statement, also gives false.
    return tulos == SQLITE_OK && lause && QByteArray(loppu).trimmed().isEmpty();
}

// Runs a statement borrowed from another file under the limits above.
bool ajaLainattu(KorjausYhteys &yhteys, const QString &sql, const QString &taulu)
{
    // rajat lives on the stack for as long as the authorizer is installed; it is removed again
    // before the function returns.
    LainanRajat rajat {taulu.toUtf8()};
    sqlite3_set_authorizer(yhteys.kahva(), lainanValvonta, &rajat);
    // The authorizer also runs during yksiLause's prepare, so a refused action already fails
    // there; aja prepares again under the same limits.
    const bool kelpaa = yksiLause(yhteys.kahva(), sql) && yhteys.aja(sql) == SQLITE_OK;
    // Removed whatever the result, so the later trigger, INSERT and DROP statements are not bound
    // by these limits.
    sqlite3_set_authorizer(yhteys.kahva(), nullptr, nullptr);
    return kelpaa;
}

} // namespace

LainausTulos lainaaRakenne(const QString &lahdeTietokanta, const QString &kohdePolku,
                           const std::function<void(const QString &)> &loki)
{
    const TaulunSijainti kohde = sijaintiPolusta(kohdePolku);
    QStringList lahteenLauseet;
    {
        KorjausYhteys lahde(lahdeTietokanta, KorjausYhteys::Tapa::Luku);
        // sql IS NOT NULL leaves out the indexes SQLite makes by itself; ORDER BY type = 'table'
        // DESC puts the CREATE TABLE first (true sorts as 1) and the indexes after it.
        for (const QVariantList &rivi : lahde.rivit(
                 QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL "
                                "AND type IN ('table', 'index') ORDER BY type = 'table' DESC"),
                 {kohde.taulu}))
            lahteenLauseet << rivi.at(0).toString();
        // Without a CREATE TABLE in first place, the source has no such table. The source
        // connection is closed at the end of this block, before the target is opened.
        if (lahteenLauseet.isEmpty() || !lahteenLauseet.first().startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            loki(QStringLiteral("Lähdetietokannassa %1 ei ole taulua %2. %3").arg(lahdeTietokanta, kohde.taulu, lahde.virhe()));
            return LainausTulos::Epaonnistui;
        }
    }
    KorjausYhteys yhteys(kohde.tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    const QString taulu = lainattuNimi(kohde.taulu);
    const QString kopio = lainattuNimi(QStringLiteral("CopyOf") + kohde.taulu);
    // Logs the connection's last error and rolls back, so the dropped table and any created
    // objects disappear together.
    const auto epaonnistui = [&yhteys, &loki](LainausTulos tulos) {
        loki(yhteys.virhe());
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return tulos;
    };
    loki(QStringLiteral("Tehdään alkuperäisestä taulusta varmuuskopio."));
    // If the side copy cannot be made, VarmuuskopioEpaonnistui is returned so the caller can
    // report that no copy exists.
    if (yhteys.aja(QStringLiteral("BEGIN EXCLUSIVE")) != SQLITE_OK
        || yhteys.aja(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(kopio, taulu)) != SQLITE_OK)
        return epaonnistui(LainausTulos::VarmuuskopioEpaonnistui);
    // Read before the drop; these names decide which columns are copied back.
    const QStringList vanhatSarakkeet = taulunSarakkeet(yhteys, kohde.taulu);
    // The table's own triggers (its autoincrement fields') go with the drop
    // and are made again; none is taken from the other file.
    QStringList liipaisimet;
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' "
                                                                "AND tbl_name = ?1 COLLATE NOCASE AND sql IS NOT NULL"),
                                                 {kohde.taulu}))
        liipaisimet << rivi.at(0).toString();
    loki(QStringLiteral("Tyhjennetään alkuperäinen."));
    // DROP TABLE also removes the table's triggers, which is why their SQL was read above.
    if (yhteys.aja(QStringLiteral("DROP TABLE ") + taulu) != SQLITE_OK)
        return epaonnistui(LainausTulos::Epaonnistui);
    loki(QStringLiteral("Luodaan kentät lähdetiedoston mukaisesti."));
    const auto kielletty = [&yhteys, &loki, &kohde]() {
        loki(QStringLiteral("Lähdetiedostossa taululla %1 on muutakin kuin taulun ja sen indeksien määritykset; "
                            "rakennetta ei lainata. Valitse lähteeksi ehjä saman ohjelman tietokanta.").arg(kohde.taulu));
        yhteys.aja(QStringLiteral("ROLLBACK"));
        return LainausTulos::Epaonnistui;
    };
    // The first statement is always the table's CREATE TABLE; the index statements follow.
    if (!ajaLainattu(yhteys, lahteenLauseet.first(), kohde.taulu))
        return kielletty();
    loki(QStringLiteral("Luodaan Indeksit lähdetiedoston mukaisesti."));
    for (const QString &lause : lahteenLauseet.mid(1)) {
        if (!ajaLainattu(yhteys, lause, kohde.taulu))
            return kielletty();
    }
    for (const QString &lause : std::as_const(liipaisimet)) {
        if (yhteys.aja(lause) != SQLITE_OK)
            return epaonnistui(LainausTulos::Epaonnistui);
    }
    loki(QStringLiteral("Luodaan taulu."));
    QStringList yhteiset;
    // For example, old columns (id, nimi, vanha) and borrowed ones (id, nimi, uusi) give "INSERT
    // INTO t (id,nimi) SELECT id,nimi FROM CopyOfT"; uusi gets its default and vanha's values go
    // with the dropped copy.
    for (const QString &sarake : taulunSarakkeet(yhteys, kohde.taulu)) {
        if (vanhatSarakkeet.contains(sarake, Qt::CaseInsensitive))
            yhteiset << lainattuNimi(sarake);
    }
    loki(QStringLiteral("Kopioidaan data takaisin tauluun."));
    // With no shared column, nothing is inserted and the table stays empty, yet the copy is still
    // dropped and the transaction committed.
    if ((!yhteiset.isEmpty()
         && yhteys.aja(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(taulu, yhteiset.join(u','), kopio)) != SQLITE_OK)
        || yhteys.aja(QStringLiteral("DROP TABLE ") + kopio) != SQLITE_OK || yhteys.aja(QStringLiteral("COMMIT")) != SQLITE_OK)
        return epaonnistui(LainausTulos::Epaonnistui);
    loki(QStringLiteral("Taulun korjaus lainaamalla rakenne toisesta taulusta suoritettu."));
    return LainausTulos::Onnistui;
}
