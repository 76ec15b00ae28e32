/*
 * Writes and deletes VN_Tyoaika rows. Every insert goes through lisaa, which first checks the row
 * with TyoaikaVirhe, stores the total as a time of day from TyoaikaSekunteina and turns a key
 * violation into TyoaikaRistiriita. Replacing a row and storing a batch each run inside one
 * Transaction, and commit is reached only after every step has succeeded.
 */
#include "diary/worktime/tyoaikarivi.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/storedvalue.h"

#include <QTime>

namespace {

const QString Lisays = QStringLiteral(
    "INSERT INTO VN_Tyoaika (TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, Kokonaistyoaika, Kommentti) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)");
// The delete is keyed by employee and start moment, the same pair whose duplicate insert raises a
// key violation.
const QString Poisto = QStringLiteral("DELETE FROM VN_Tyoaika WHERE TekijaNro = ? AND Aloitusaika = ?");

void lisaa(Database &db, const TTYoaikaRecord &rivi)
{
    // An invalid row throws its message before the database is touched.
    if (const QString virhe = TyoaikaVirhe(rivi); !virhe.isEmpty())
        throw std::runtime_error(virhe.toStdString());
    try {
        // The total is stored as a time of day; for example, 30600 seconds becomes 08:30:00.
        // TyoaikaVirhe keeps it under 24 hours, so it fits. An empty comment is stored as NULL,
        // and any other comment is cut to the same 100 characters that were checked.
        db.execute(Lisays, {rivi.TekijaNro, rivi.Aloitusaika, rivi.LopetusAika, rivi.TaukoAlkoi, rivi.TaukoLoppui,
                            QTime(0, 0).addSecs(int(TyoaikaSekunteina(rivi))),
                            rivi.Kommentti.isEmpty() ? QVariant() : QVariant(rivi.Kommentti.left(100))});
    } catch (const DatabaseError &e) {
        if (e.isKeyViolation())
            throw TyoaikaRistiriita();
        throw;
    }
}

} // namespace

// For example, 08:00–16:30 with a break of 12:00–12:30 gives 30600 − 1800 = 28800 seconds. The
// break is subtracted only when both break moments are valid.
qint64 TyoaikaSekunteina(const TTYoaikaRecord &rivi)
{
    qint64 sekunnit = rivi.Aloitusaika.secsTo(rivi.LopetusAika);
    if (rivi.TaukoAlkoi.isValid() && rivi.TaukoLoppui.isValid())
        sekunnit -= rivi.TaukoAlkoi.secsTo(rivi.TaukoLoppui);
    return sekunnit;
}

QString TyoaikaVirhe(const TTYoaikaRecord &rivi)
{
    if (!rivi.Aloitusaika.isValid() || !rivi.LopetusAika.isValid())
        return QStringLiteral("Anna aloitus- ja lopetusaika.");
    const qint64 sekunnit = TyoaikaSekunteina(rivi);
    // The accepted range is 0 up to, but not including, 86400 seconds.
    if (sekunnit < 0 || sekunnit >= 24 * 3600)
        return QStringLiteral("Tarkista ajat: työaika ei voi olla negatiivinen eikä vuorokautta tai pidempi.");
    // The row is written by a statement, not through a field: the comment
    // is held to its column's rule here.
    const TableDef *taulu = schema::companyTable(QStringLiteral("VN_Tyoaika"));
    if (!fitsColumn(taulu->fields.at(taulu->fieldIndex(QStringLiteral("Kommentti"))), rivi.Kommentti.left(100)))
        return QStringLiteral("Kommentissa on tyhjämerkki (NUL), jota ei voi tallentaa. Poista se kommentista.");
    return QString();
}

TyoaikaRistiriita::TyoaikaRistiriita(int rivi)
    : std::runtime_error(RistiriitaViesti.toStdString())
    , rivi(rivi)
{
}

void LisaaTyoaika(Database &db, const TTYoaikaRecord &rivi)
{
    lisaa(db, rivi);
}

// The old row is deleted before the new one is inserted, so a row keeping its start moment does
// not collide with itself.
void KorvaaTyoaika(Database &db, const QDateTime &vanhaAlku, const TTYoaikaRecord &rivi)
{
    Transaction t(db);
    db.execute(Poisto, {rivi.TekijaNro, vanhaAlku});
    lisaa(db, rivi);
    t.commit();
}

void TallennaTyoajat(Database &db, const QList<TTYoaikaRecord> &rivit)
{
    Transaction t(db);
    for (int i = 0; i < rivit.size(); ++i) {
        try {
            lisaa(db, rivit[i]);
        } catch (const TyoaikaRistiriita &) {
            // Rethrows with the index of the failing row; for example, a conflict on the third row
            // carries rivi 2. t is left uncommitted.
            throw TyoaikaRistiriita(i);
        }
    }
    t.commit();
}

void PoistaTyoaika(Database &db, int tekijaNro, const QDateTime &alku)
{
    db.execute(Poisto, {tekijaNro, alku});
}
