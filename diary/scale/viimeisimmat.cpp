/*
 * Lists the newest rows of VN_PK, up to Rivit of them, with the worker's name, quantities and
 * entry time, as a dataset for a grid. readRowids chooses which rows are listed, and fetchRecords
 * loads their values in pages. lisaa places one newly stored row by its Tunnus without rereading
 * the list. compareRecords keeps the same newest-first order that the SQL gives.
 */
#include "diary/scale/viimeisimmat.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/valueorder.h"

#include <QScopeGuard>

namespace {

// The listed fields, in the order of the grid's columns.
struct Sarake {
    const char *nimi;
    const char *otsikko;
    FieldType tyyppi;
    int koko;
    // An SQL expression over p (VN_PK) and h (VN_HENKILOT); arvotLause reads it as result column
    // index + 1.
    const char *lauseke;
};

// The order here is the field order set by openData and the value order filled by fetchRecords, so
// a column is moved here only.
const Sarake sarakkeet[] = {
    {"TekijaNimi", "Tekijän nimi", FieldType::Alpha, 0, "TRIM(COALESCE(h.Sukunimi, '') || ' ' || COALESCE(h.Etunimet, ''))"},
    {"Maara", "Määrä", FieldType::Number, 0, "p.Maara"},
    {"Korjaus", "Korjaus", FieldType::Number, 0, "p.Korjaus"},
    {"Yhteensa", "Yhteensä", FieldType::Number, 0, "p.Yhteensa"},
    {"Syottoaika", "Syöttöaika", FieldType::Timestamp, 0, "p.Syottoaika"},
};
// The index of Syottoaika in sarakkeet; it has to follow any reordering of the array.
constexpr int Syottoaika = 4;

} // namespace

TViimeisimmat::TViimeisimmat(QObject *parent)
    : Dataset(parent)
{
}

void TViimeisimmat::setDatabase(Database *database)
{
    // Closing first drops rows read from the previous database before the new one is used.
    close();
    m_db = database;
}

QString TViimeisimmat::rivitLause()
{
    // Ties of the entry time newest stored first, as the index on the entry time gives them.
    return QStringLiteral("SELECT p.rowid FROM VN_PK p ORDER BY p.Syottoaika DESC, p.rowid DESC LIMIT %1").arg(Rivit);
}

QString TViimeisimmat::arvotLause()
{
    QStringList lausekkeet;
    for (const Sarake &s : sarakkeet)
        lausekkeet << QString::fromLatin1(s.lauseke);
    // The statement has Rivit placeholders, and rowid comes first, so a column's value is column c
    // + 1.
    return QStringLiteral("SELECT p.rowid, ") + lausekkeet.join(QStringLiteral(", "))
           + QStringLiteral(" FROM VN_PK p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro WHERE p.rowid IN (")
           + QStringLiteral("?,").repeated(Rivit - 1) + QStringLiteral("?)");
}

QString TViimeisimmat::rowidLause()
{
    return QStringLiteral("SELECT rowid FROM VN_PK WHERE Tunnus = ?");
}

void TViimeisimmat::openData()
{
    if (!m_db || !m_db->isOpen())
        throw DatabaseError(QStringLiteral("Päivätapahtumien tietokanta ei ole auki"));
    for (const Sarake &s : sarakkeet) {
        Field &f = addDataField(QString::fromLatin1(s.nimi), s.tyyppi, s.koko);
        f.setDisplayLabel(QString::fromUtf8(s.otsikko));
    }
    fieldByName(QStringLiteral("Yhteensa")).setDisplayFormat(QStringLiteral("#,##0.00"));
    readRowids();
    connect(m_db, &Database::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
}

void TViimeisimmat::reloadRows()
{
    // Before openData has added any fields, the base class reloads.
    if (!m_db || !m_db->isOpen() || fieldCount() == 0) {
        Dataset::reloadRows();
        return;
    }
    readRowids();
}

void TViimeisimmat::readRowids()
{
    Statement &lause = m_db->keptStatement(rivitLause());
    // The guard resets the kept statement even when step throws, so its next use starts from the
    // first row.
    const auto valmis = qScopeGuard([&lause] { lause.reset(); });
    std::vector<qint64> rivit;
    while (lause.step())
        rivit.push_back(lause.integer(0));
    setRowids(std::move(rivit));
}

void TViimeisimmat::fetchRecords(const std::vector<Record *> &records)
{
    if (!m_db || !m_db->isOpen() || records.empty())
        return;
    Statement &sivu = m_db->keptStatement(arvotLause());
    for (size_t alku = 0; alku < records.size(); alku += Rivit) {
        const size_t maara = qMin(records.size() - alku, size_t(Rivit));
        const auto valmis = qScopeGuard([&sivu] { sivu.reset(); });
        // Unused placeholders are NULL, which no rowid matches; a last page of 3 records binds 3
        // rowids and leaves the rest NULL.
        for (int i = 0; i < Rivit; ++i)
            sivu.bind(i + 1, size_t(i) < maara ? QVariant(records[alku + size_t(i)]->rowid) : QVariant());
        while (sivu.step()) {
            const qint64 rowid = sivu.integer(0);
            // Rows come back in no set order, so each one is matched by rowid within this page.
            for (size_t i = alku; i < alku + maara; ++i) {
                Record &rivi = *records[i];
                if (rivi.rowid != rowid)
                    continue;
                rivi.values.resize(fieldCount());
                for (int c = 0; c < int(std::size(sarakkeet)); ++c)
                    rivi.values[c] = fromStorage(sivu.value(c + 1), sarakkeet[c].tyyppi);
                rivi.loaded = true;
                break;
            }
        }
    }
}

int TViimeisimmat::compareRecords(const Record &a, const Record &b) const
{
    // The comparison is negated so the newer entry comes first; on a tie the larger rowid comes
    // first. This matches rivitLause, so an inserted row sits where a reread would put it.
    if (const int c = compareValues(a.values.value(Syottoaika), b.values.value(Syottoaika), false))
        return -c;
    return a.rowid > b.rowid ? -1 : (a.rowid < b.rowid ? 1 : 0);
}

int TViimeisimmat::lisaa(qint64 tunnus)
{
    if (!isActive() || !m_db || !m_db->isOpen())
        return -1;
    Statement &haku = m_db->keptStatement(rowidLause());
    const auto valmis = qScopeGuard([&haku] { haku.reset(); });
    haku.bind(1, tunnus);
    if (!haku.step())
        return -1;
    auto rivi = std::make_shared<Record>();
    rivi->rowid = haku.integer(0);
    rivi->loaded = false;
    if (rowOf(rivi->rowid) >= 0)
        return -1;
    const int kohta = insertOrdered(rivi);
    // Past Rivit, the last listed row (the oldest) is dropped.
    if (recordCount() > Rivit)
        removeRowids({visibleRowids().back()});
    // A position at Rivit or beyond means the new row was itself the one dropped, being older than
    // every listed row, so nothing changed.
    if (kohta >= Rivit)
        return -1;
    notifyRowsChanged();
    first();
    return kohta;
}
