/*
 * Finds and repairs the autoincrement field of the tables the repair tool knows. IsAutoIncTable
 * checks a fixed name list to tell whether a table is one. FixAutoInc looks up the field in the
 * table catalogue or in the declared column types, then moves rows whose value is zero or below
 * into a side table in one write transaction.
 */
#include "repair/autoinc.h"

#include "repair/taulunkuvaus.h"
#include "repair/taulupolku.h"
#include "repair/uudelleenrakennus.h"
#include "repair/yhteys.h"

#include <sqlite3.h>

namespace {

const QStringList &autoIncTaulut()
{
    static const QStringList nimet = {
        "Esikasvi", "Henkilo", "KASLNAYT", "Kasvulohko", "Peruslohko", "PeruslohkoErityistukiSopimukset", "RyhmaNimi",
        "RyhmaTapahtuma", "Suunnittelu", "Tilat", "Toteutettu", "Viljelykierto", "ViljelykiertoRyhmaTapahtuma",
        "Viljelykiertotapahtuma", "VNAYTE", "TarvikeKSAine", "Tapahtuma", "Puusto", "Osite", "OsitePuulaji",
    };
    return nimet;
}

// The first autoincrement field: the catalogue's, or for a table it does not
// know the first column declared AUTOINC.
QString autoIncKentta(KorjausYhteys &yhteys, const QString &taulu)
{
    // A table the catalogue knows is answered from the catalogue alone: if it lists no
    // autoincrement field, none is returned, and the database's declared types are not read.
    if (const TableDef *maaritys = luettelonTaulu(yhteys, taulu)) {
        for (const FieldDef &kentta : maaritys->fields) {
            if (kentta.type == FieldType::Autoincrement)
                return kentta.name;
        }
        return {};
    }
    for (const QVariantList &rivi : yhteys.rivit(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {taulu})) {
        if (rivi.at(1).toString().startsWith(QLatin1String("AUTOINC"), Qt::CaseInsensitive))
            return rivi.at(0).toString();
    }
    return {};
}

} // namespace

bool IsAutoIncTable(const QString &taulupolku)
{
    return autoIncTaulut().contains(sijaintiPolusta(taulupolku).taulu, Qt::CaseInsensitive);
}

int FixAutoInc(const QString &taulupolku, QString &kentta, int &siirretyt)
{
    siirretyt = 0;
    if (taulupolku.isEmpty())
        return -1;
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    KorjausYhteys yhteys(sijainti.tietokanta, KorjausYhteys::Tapa::Kirjoitus);
    kentta = autoIncKentta(yhteys, sijainti.taulu);
    // This is checked before the empty name, so a failed lookup returns -2 rather than 0 (no
    // field).
    if (yhteys.viimeisinTulos() != SQLITE_OK)
        return -2;
    if (kentta.isEmpty())
        return 0;
    const QString taulu = lainattuNimi(sijainti.taulu);
    const QString rike = lainattuNimi(avainrikeTaulu(sijainti.taulu));
    const QStringList sarakkeet = taulunSarakkeet(yhteys, sijainti.taulu);
    QStringList lainatut;
    for (const QString &sarake : sarakkeet)
        lainatut << lainattuNimi(sarake);
    const QString ehto = lainattuNimi(kentta) + QStringLiteral(" <= 0");
    // CREATE ... WHERE 0 copies the columns without rows. INSERT names its columns, so a side
    // table left with another column order still gets each value in its column. sqlite3_changes is
    // read right after INSERT, before DELETE changes it, and the comma expression keeps the chain
    // going.
    const bool onnistui = yhteys.aja(QStringLiteral("BEGIN IMMEDIATE")) == SQLITE_OK
        && yhteys.aja(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 AS SELECT * FROM %2 WHERE 0").arg(rike, taulu)) == SQLITE_OK
        && yhteys.aja(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4").arg(rike, lainatut.join(u','), taulu, ehto)) == SQLITE_OK
        && (siirretyt = sqlite3_changes(yhteys.kahva()), true)
        && yhteys.aja(QStringLiteral("DELETE FROM %1 WHERE %2").arg(taulu, ehto)) == SQLITE_OK
        && yhteys.aja(QStringLiteral("COMMIT")) == SQLITE_OK;
    if (!onnistui) {
        yhteys.aja(QStringLiteral("ROLLBACK"));
        siirretyt = 0;
        return -2;
    }
    return 1;
}
