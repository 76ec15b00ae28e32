/*
 * Serves the working-time rows, joined to the employee's name, as a read-only Dataset that loads
 * its values lazily. Opening adds one field per entry of sarakkeet and reads the ordered rowids of
 * the rows that match m_rajaus with one statement from rivitLause. Later, the Dataset hands
 * fetchRecords the records it needs, and their values are read in pages of Sivu rowids through the
 * prepared arvotLause statement kept in m_sivu. Both the field list and the select list iterate
 * sarakkeet, so field c is always result column c + 1, since column 0 is the rowid. A closing
 * database closes the list, and closeData drops m_sivu so the next fetch prepares it again.
 */
#include "diary/worktime/tyoaikalista.h"

#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <QScopeGuard>

namespace {

// One column of the list: its field name, its field type, its size (0 for types without a size)
// and the SQL expression that yields it over t (VN_Tyoaika) and h (VN_HENKILOT).
struct Sarake {
    const char *nimi;
    FieldType tyyppi;
    int koko;
    const char *lauseke;
};

// openData adds the fields in this order and arvotLause selects the expressions in this order, so
// an entry added or moved here stays aligned in both places.
const Sarake sarakkeet[] = {
    {"TekijaNro", FieldType::LongInteger, 0, "t.TekijaNro"},
    {"TekijaNimi", FieldType::Alpha, 51, "h.Sukunimi || ' ' || h.Etunimet"},
    {"aloitusaika", FieldType::Timestamp, 0, "t.Aloitusaika"},
    {"lopetusaika", FieldType::Timestamp, 0, "t.LopetusAika"},
    // The break as "hh:mm-hh:mm", "Ei taukoa" when it ends as it starts,
    // empty without break times.
    {"taukoinfoReport", FieldType::Alpha, 30,
     "CASE WHEN t.TaukoAlkoi IS NULL OR t.TaukoLoppui IS NULL THEN NULL WHEN t.TaukoAlkoi = t.TaukoLoppui "
     "THEN 'Ei taukoa' ELSE substr(t.TaukoAlkoi, 12, 5) || '-' || substr(t.TaukoLoppui, 12, 5) END"},
    {"taukoalkoi", FieldType::Timestamp, 0, "t.TaukoAlkoi"},
    {"taukoloppui", FieldType::Timestamp, 0, "t.TaukoLoppui"},
    {"kokonaistyoaika", FieldType::Time, 0, "t.Kokonaistyoaika"},
    {"kommentti", FieldType::Alpha, 100, "t.Kommentti"},
};

// Both statements share this inner join, so a working-time row whose TekijaNro has no VN_HENKILOT
// row is neither counted nor read.
const QString Liitos = QStringLiteral(" FROM VN_Tyoaika t JOIN VN_HENKILOT h ON h.TekijaNro = t.TekijaNro");

} // namespace

// Builds exactly Sivu placeholders: Sivu - 1 copies of "?," and a closing "?)", which is 33 in
// all. fetchRecords binds null to the slots a short page does not use, and a null slot matches no
// row.
QString TTyoaikaLista::arvotLause()
{
    QStringList lausekkeet;
    for (const Sarake &s : sarakkeet)
        lausekkeet << QString::fromLatin1(s.lauseke);
    return QStringLiteral("SELECT t.rowid, ") + lausekkeet.join(QStringLiteral(", ")) + Liitos
           + QStringLiteral(" WHERE t.rowid IN (") + QStringLiteral("?,").repeated(TTyoaikaLista::Sivu - 1)
           + QStringLiteral("?)");
}

TTyoaikaLista::TTyoaikaLista(QObject *parent)
    : Dataset(parent)
{
}

// Closing first ends the open list while the old database is still the one in use.
void TTyoaikaLista::setDatabase(Database *database)
{
    close();
    m_db = database;
}

// The filter is kept even while the list is closed, and the next open uses it.
void TTyoaikaLista::asetaRajaus(const TyoaikaRajaus &rajaus)
{
    m_rajaus = rajaus;
    if (isActive())
        reload();
}

void TTyoaikaLista::paivita()
{
    if (isActive())
        reload();
}

// Appends a value to arvot for each placeholder, in placeholder order. The list is ordered by name
// in the database collation, then by start. A date filter is applied only when both Alku and Loppu
// are set; one date alone adds nothing.
QString TTyoaikaLista::rivitLause(const TyoaikaRajaus &rajaus, QVariantList &arvot)
{
    QStringList ehdot;
    if (rajaus.TekijaNro) {
        ehdot << QStringLiteral("t.TekijaNro = ?");
        arvot << *rajaus.TekijaNro;
    }
    if (rajaus.Alku && rajaus.Loppu) {
        ehdot << QStringLiteral("t.Aloitusaika >= ? AND t.Aloitusaika < ?");
        // The end bound is exclusive and lies at the midnight after Loppu, so the whole last day
        // is included. For example, Alku = Loppu = one day gives the range from that day's
        // midnight up to the next midnight.
        arvot << QDateTime(*rajaus.Alku, QTime(0, 0)) << QDateTime(rajaus.Loppu->addDays(1), QTime(0, 0));
    }
    QString lause = QStringLiteral("SELECT t.rowid") + Liitos;
    if (!ehdot.isEmpty())
        lause += QStringLiteral(" WHERE ") + ehdot.join(QStringLiteral(" AND "));
    return lause + QStringLiteral(" ORDER BY (h.Sukunimi || ' ' || h.Etunimet) COLLATE ")
           + QLatin1String(Collation::Name) + QStringLiteral(", t.Aloitusaika");
}

// Binds the filter values at 1-based positions, collects column 0 of each result row and hands the
// rowids to the Dataset in the statement's order.
void TTyoaikaLista::readRowids()
{
    QVariantList arvot;
    Statement &lause = m_db->keptStatement(rivitLause(m_rajaus, arvot));
    // The kept statement is reset on every exit, including a throw from bind or step, so its next
    // use starts from unbound, unstepped state.
    const auto valmis = qScopeGuard([&lause] { lause.reset(); });
    for (int i = 0; i < arvot.size(); ++i)
        lause.bind(i + 1, arvot[i]);
    std::vector<qint64> rivit;
    while (lause.step())
        rivit.push_back(lause.integer(0));
    setRowids(std::move(rivit));
}

// Throws DatabaseError when no database is set or it is not open. The fields are added before the
// rowids are read.
void TTyoaikaLista::openData()
{
    if (!m_db || !m_db->isOpen())
        throw DatabaseError(QStringLiteral("Työaikojen tietokanta ei ole auki"));
    for (const Sarake &s : sarakkeet)
        addDataField(QString::fromLatin1(s.nimi), s.tyyppi, s.koko);
    readRowids();
    // UniqueConnection keeps each reopen from adding another connection to the same database.
    connect(m_db, &Database::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
}

void TTyoaikaLista::closeData()
{
    m_sivu.reset();
}

// Splits records into pages of Sivu. For example, 40 records give one page of 33 and one of 7, and
// the second page binds 7 rowids and 26 nulls. Each result row is matched by rowid against the
// records of its page, because the statement promises no order. A record whose row is not returned
// keeps its loaded flag as it was.
void TTyoaikaLista::fetchRecords(const std::vector<Record *> &records)
{
    if (!m_db || !m_db->isOpen() || records.empty())
        return;
    // The page statement is prepared on the first fetch and kept until closeData resets it.
    if (!m_sivu)
        m_sivu.emplace(m_db->prepare(arvotLause()));
    const int kenttia = int(std::size(sarakkeet));
    for (size_t alku = 0; alku < records.size(); alku += Sivu) {
        const size_t maara = qMin(records.size() - alku, size_t(Sivu));
        // Resets the statement after each page, also on a throw, so the next page's binds and
        // steps start fresh.
        const auto valmis = qScopeGuard([this] { m_sivu->reset(); });
        for (int i = 0; i < Sivu; ++i)
            m_sivu->bind(i + 1, size_t(i) < maara ? QVariant(records[alku + size_t(i)]->rowid) : QVariant());
        while (m_sivu->step()) {
            const qint64 rowid = m_sivu->integer(0);
            for (size_t i = alku; i < alku + maara; ++i) {
                Record &rivi = *records[i];
                if (rivi.rowid != rowid)
                    continue;
                // values is sized to the Dataset's whole field count, and only the first kenttia
                // entries are filled from the page.
                rivi.values.resize(fieldCount());
                for (int c = 0; c < kenttia; ++c)
                    rivi.values[c] = fromStorage(m_sivu->value(c + 1), sarakkeet[c].tyyppi);
                rivi.loaded = true;
                break;
            }
        }
    }
}
