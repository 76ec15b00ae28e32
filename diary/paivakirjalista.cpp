#include "diary/paivakirjalista.h"

#include "platform/db/changelog.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/valueorder.h"

#include <QScopeGuard>

namespace {

// The listed fields, in the order of the grid's columns: name, type, size and
// the column they are read from.
struct Sarake {
    const char *nimi;
    FieldType tyyppi;
    int koko;
    const char *lauseke;
};

const Sarake sarakkeet[] = {
    {"Tunnus", FieldType::LongInteger, 0, "p.Tunnus"},
    {"Pvm", FieldType::Date, 0, "p.Pvm"},
    {"TLajiNimi", FieldType::Alpha, 40, "tl.Nimi"},
    {"LookupTyokohde", FieldType::Alpha, 40, "tk.Nimi"},
    {"Poimijanro", FieldType::LongInteger, 0, "p.PoimijaNro"},
    {"TekijaNimi", FieldType::Alpha, 61, "h.Sukunimi || ' ' || h.Etunimet"},
    {"Maara", FieldType::Number, 0, "p.Maara"},
    {"AHinta", FieldType::Number, 0, "p.Ahinta"},
    {"Korjaus", FieldType::Number, 0, "p.Korjaus"},
    {"Yhteensa", FieldType::Money, 0, "p.Yhteensa"},
    {"Kuitattu", FieldType::Short, 0, "p.Kuitattu"},
    {"TekijaNro", FieldType::LongInteger, 0, "p.TekijaNro"},
    {"TLaji", FieldType::LongInteger, 0, "p.TLaji"},
    {"Tyokohde", FieldType::LongInteger, 0, "p.Tyokohde"},
};

const QString Liitokset = QStringLiteral(" FROM VN_PK p"
                                         " LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = p.TLaji"
                                         " LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro"
                                         " LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = p.Tyokohde");

// The order term of a listed field; names in the users' order.
QString jarjestys(const QString &kentta)
{
    for (const Sarake &s : sarakkeet) {
        if (kentta.compare(QLatin1String(s.nimi), Qt::CaseInsensitive) != 0)
            continue;
        QString termi = QString::fromLatin1(s.lauseke);
        if (s.tyyppi == FieldType::Alpha)
            termi = u'(' + termi + QStringLiteral(") COLLATE ") + QLatin1String(Collation::Name);
        return termi;
    }
    throw DatabaseError(QStringLiteral("Päivätapahtumia ei voi järjestää kentän %1 mukaan").arg(kentta),
                        DatabaseError::Kind::NotFound);
}

} // namespace

TPaivakirjaLista::TPaivakirjaLista(QObject *parent)
    : Dataset(parent)
{
}

void TPaivakirjaLista::setDatabase(Database *database)
{
    close();
    m_db = database;
}

void TPaivakirjaLista::asetaRajaus(const PaivakirjaRajaus &rajaus)
{
    m_rajaus = rajaus;
    if (isActive())
        reload();
}

void TPaivakirjaLista::paivita()
{
    if (isActive() && !otaMuutokset())
        reload();
}

bool TPaivakirjaLista::otaMuutokset()
{
    // What another connection committed, and names that changed, are read with the whole list.
    if (!m_db || !m_db->isOpen() || m_db->dataVersion() != m_dataVersion)
        return false;
    ChangeLog &muutokset = m_db->changes();
    const quint64 sarja = muutokset.serial();
    std::vector<qint64> rivit;
    for (const char *nimet : {"VN_PK_TLajit", "VN_HENKILOT", "VN_PK_Tyokohteet"}) {
        if (muutokset.changesSince(nimet, m_seen, rivit) != ChangeLog::Answer::None)
            return false;
    }
    const ChangeLog::Answer vastaus = muutokset.changesSince("VN_PK", m_seen, rivit);
    if (vastaus == ChangeLog::Answer::Unknown || rivit.size() > YksitellenEnintaan)
        return false;
    m_seen = sarja;
    if (vastaus == ChangeLog::Answer::None)
        return true;
    // The events written since the list was read leave it and come back
    // where the filter and the order put them.
    const int kohta = recNo() - 1;
    const qint64 nykyinen = kohta >= 0 && kohta < recordCount() ? visibleRowids()[size_t(kohta)] : 0;
    removeRowids(rivit);
    QVariantList arvot;
    const QString ehdot = ehtoLause(m_rajaus, arvot);
    Statement &kuuluu = m_db->keptStatement(QStringLiteral("SELECT p.rowid FROM VN_PK p WHERE p.rowid = ?")
                                            + (ehdot.isEmpty() ? QString() : QStringLiteral(" AND ") + ehdot));
    for (const qint64 rowid : rivit) {
        const auto valmis = qScopeGuard([&kuuluu] { kuuluu.reset(); });
        kuuluu.bind(1, rowid);
        for (int i = 0; i < arvot.size(); ++i)
            kuuluu.bind(i + 2, arvot[i]);
        if (!kuuluu.step())
            continue;
        auto rivi = std::make_shared<Record>();
        rivi->rowid = rowid;
        rivi->loaded = false;
        insertOrdered(rivi);
    }
    notifyRowsChanged();
    if (recordCount() > 0) {
        const int uusi = nykyinen ? rivinUusiKohta(nykyinen, kohta, rivit) : -1;
        moveToRow(uusi >= 0 ? uusi : qBound(0, kohta, recordCount() - 1));
    }
    return true;
}

int TPaivakirjaLista::rivinUusiKohta(qint64 rowid, int kohta, const std::vector<qint64> &muuttuneet) const
{
    // A row written anew may be anywhere now.
    if (std::binary_search(muuttuneet.begin(), muuttuneet.end(), rowid))
        return rowOf(rowid);
    // Another row moved it by at most one place for each row written: it
    // is looked for there, not among all the rows.
    const std::vector<qint64> &rivit = visibleRowids();
    const int vali = int(muuttuneet.size());
    const int loppu = qMin(int(rivit.size()) - 1, kohta + vali);
    for (int r = qMax(0, kohta - vali); r <= loppu; ++r) {
        if (rivit[size_t(r)] == rowid)
            return r;
    }
    return -1;
}

int TPaivakirjaLista::compareRecords(const Record &a, const Record &b) const
{
    // The order of the list's statement: its sort field, then the ties.
    const auto vertaa = [&](const QString &nimi) {
        const Field *f = findField(nimi);
        if (!f)
            return 0;
        return compareValues(a.values.value(f->index()), b.values.value(f->index()), f->type() == FieldType::Alpha);
    };
    if (const int c = vertaa(m_rajaus.Lajittelu))
        return m_rajaus.Nouseva ? c : -c;
    for (const char *tasapeli : {"Pvm", "TLajiNimi", "LookupTyokohde", "Poimijanro", "TekijaNimi", "Tunnus"}) {
        if (const int c = vertaa(QString::fromLatin1(tasapeli)))
            return c;
    }
    return a.rowid < b.rowid ? -1 : (a.rowid > b.rowid ? 1 : 0);
}

QString TPaivakirjaLista::ehtoLause(const PaivakirjaRajaus &rajaus, QVariantList &arvot)
{
    QStringList ehdot;
    if (rajaus.TekijaNro) {
        ehdot << QStringLiteral("p.TekijaNro = ?");
        arvot << *rajaus.TekijaNro;
    }
    if (rajaus.TLaji) {
        ehdot << QStringLiteral("p.TLaji = ?");
        arvot << *rajaus.TLaji;
    }
    if (rajaus.Tyokohde) {
        ehdot << QStringLiteral("p.Tyokohde = ?");
        arvot << *rajaus.Tyokohde;
    }
    if (rajaus.Alku && rajaus.Loppu) {
        ehdot << QStringLiteral("p.Pvm BETWEEN ? AND ?");
        arvot << *rajaus.Alku << *rajaus.Loppu;
    } else if (rajaus.Syottopaiva) {
        ehdot << QStringLiteral("p.Syottoaika BETWEEN ? AND ?");
        arvot << QDateTime(*rajaus.Syottopaiva, QTime(0, 0)) << QDateTime(rajaus.Syottopaiva->addDays(1), QTime(0, 0));
    }
    if (rajaus.VainKuittaamattomat)
        ehdot << QStringLiteral("(p.Kuitattu = 0 OR p.Kuitattu IS NULL)");
    return ehdot.join(QStringLiteral(" AND "));
}

QString TPaivakirjaLista::rivitLause(const PaivakirjaRajaus &rajaus, QVariantList &arvot)
{
    const QString ehdot = ehtoLause(rajaus, arvot);
    QString lause = QStringLiteral("SELECT p.rowid") + Liitokset;
    if (!ehdot.isEmpty())
        lause += QStringLiteral(" WHERE ") + ehdot;
    lause += QStringLiteral(" ORDER BY ") + jarjestys(rajaus.Lajittelu)
             + (rajaus.Nouseva ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    for (const char *tasapeli : {"Pvm", "TLajiNimi", "LookupTyokohde", "Poimijanro", "TekijaNimi", "Tunnus"})
        lause += QStringLiteral(", ") + jarjestys(QString::fromLatin1(tasapeli));
    return lause;
}

QString TPaivakirjaLista::arvotLause()
{
    QStringList sarakkeetTeksti;
    for (const Sarake &s : sarakkeet)
        sarakkeetTeksti << QString::fromLatin1(s.lauseke);
    return QStringLiteral("SELECT p.rowid, ") + sarakkeetTeksti.join(QStringLiteral(", ")) + Liitokset
           + QStringLiteral(" WHERE p.rowid IN (") + QStringLiteral("?,").repeated(Sivu - 1) + QStringLiteral("?)");
}

void TPaivakirjaLista::declareFields()
{
    for (const Sarake &s : sarakkeet)
        addDataField(QString::fromLatin1(s.nimi), s.tyyppi, s.koko);
}

void TPaivakirjaLista::readRowids()
{
    // The writes from here on are taken in by paivita().
    m_seen = m_db->changes().serial();
    m_dataVersion = m_db->dataVersion();
    QVariantList arvot;
    Statement &lause = m_db->keptStatement(rivitLause(m_rajaus, arvot));
    const auto valmis = qScopeGuard([&lause] { lause.reset(); });
    for (int i = 0; i < arvot.size(); ++i)
        lause.bind(i + 1, arvot[i]);
    std::vector<qint64> rivit;
    while (lause.step())
        rivit.push_back(lause.integer(0));
    setRowids(std::move(rivit));
}

void TPaivakirjaLista::openData()
{
    if (!m_db || !m_db->isOpen())
        throw DatabaseError(QStringLiteral("Päivätapahtumien tietokanta ei ole auki"));
    declareFields();
    readRowids();
    connect(m_db, &Database::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
}

void TPaivakirjaLista::reloadRows()
{
    if (!m_db || !m_db->isOpen() || fieldCount() == 0) {
        Dataset::reloadRows();
        return;
    }
    readRowids();
}

void TPaivakirjaLista::closeData()
{
    m_sivu.reset();
}

void TPaivakirjaLista::fetchRecords(const std::vector<Record *> &records)
{
    if (!m_db || !m_db->isOpen() || records.empty())
        return;
    if (!m_sivu)
        m_sivu.emplace(m_db->prepare(arvotLause()));
    const int kenttia = int(std::size(sarakkeet));
    for (size_t alku = 0; alku < records.size(); alku += Sivu) {
        const size_t maara = qMin(records.size() - alku, size_t(Sivu));
        const auto valmis = qScopeGuard([this] { m_sivu->reset(); });
        for (int i = 0; i < Sivu; ++i)
            m_sivu->bind(i + 1, size_t(i) < maara ? QVariant(records[alku + size_t(i)]->rowid) : QVariant());
        while (m_sivu->step()) {
            const qint64 rowid = m_sivu->integer(0);
            for (size_t i = alku; i < alku + maara; ++i) {
                Record &rivi = *records[i];
                if (rivi.rowid != rowid)
                    continue;
                rivi.values.resize(fieldCount());
                for (int c = 0; c < kenttia; ++c)
                    rivi.values[c] = fromStorage(m_sivu->value(c + 1), sarakkeet[c].tyyppi);
                rivi.loaded = true;
                break;
            }
        }
    }
}

int TPaivakirjaLista::findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options)
{
    // The event's own numbers and date are looked up in the table by its
    // indexes, not by reading the list; the first listed match is the row.
    QStringList ehdot;
    QVariantList arvot;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Sarake *sarake = nullptr;
        for (const Sarake &s : sarakkeet) {
            if (field(fields[i]).name() == QLatin1String(s.nimi))
                sarake = &s;
        }
        const QLatin1String lauseke(sarake ? sarake->lauseke : "");
        if (!m_db || !lauseke.startsWith(QLatin1String("p."))
            || !(sarake->tyyppi == FieldType::LongInteger || sarake->tyyppi == FieldType::Date))
            return Dataset::findRow(fields, values, options);
        const QVariant arvo = values.value(qsizetype(i));
        if (sarake->tyyppi == FieldType::Date) {
            const QDate paiva = arvo.toDate();
            if (!paiva.isValid())
                return -1;
            arvot << paiva;
        } else {
            bool ok = false;
            const qint64 luku = arvo.toLongLong(&ok);
            if (!ok)
                return -1;
            arvot << luku;
        }
        ehdot << lauseke.sliced(2) + QStringLiteral(" = ?");
    }
    Statement &haku = m_db->keptStatement(QStringLiteral("SELECT rowid FROM VN_PK WHERE ") + ehdot.join(QStringLiteral(" AND ")));
    const auto valmis = qScopeGuard([&haku] { haku.reset(); });
    for (int i = 0; i < arvot.size(); ++i)
        haku.bind(i + 1, arvot[i]);
    int ensimmainen = -1;
    while (haku.step()) {
        const int rivi = rowOf(haku.integer(0));
        if (rivi >= 0 && (ensimmainen < 0 || rivi < ensimmainen))
            ensimmainen = rivi;
    }
    return ensimmainen;
}
