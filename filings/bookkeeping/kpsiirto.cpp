/*
 * Turns a selection of pays into one bookkeeping voucher and posts it. Siirra checks the date and,
 * when m_kirjanpito.seuraavaTilikausi() holds, switches both database files to the rollback
 * journal. Then, inside one transaction, it numbers the voucher (Alusta), gathers and checks the
 * rows (Kokoa), requires debit to equal credit in cents, writes the postings and marks the pays.
 * Kokoa builds m_rivitLista from the pay-type sums, the VAT splits, the net-pay rows and the
 * contribution rows, then copies it into the memory dataset m_rivit, which the printout reads
 * together with the pays query m_palkat. Every query is narrowed by the condition Ehto, whose SQL
 * uses the alias "p", and every refusal is a KPSiirtoVirhe carrying the user's message.
 */
#include "filings/bookkeeping/kpsiirto.h"

#include "data/dmodvn.h"
#include "data/kirjanpitotili.h"
#include "data/kpsiirtokyselyt.h"
#include "data/palkantekijannimi.h"
#include "data/pyorista.h"
#include "data/schema/tablecatalogue.h"
#include "data/tilikausi.h"
#include "data/uusitunnus.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/storedvalue.h"
#include "platform/format/formatfloat.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {

// The description of the payment-account row for the net pays; Sotumaksu below describes both
// social-security rows.
const QString Palkanmaksu = QStringLiteral("Palkanmaksu");
const QString Sotumaksu = QStringLiteral("Sosiaaliturvamaksu");
// The description of a negative net pay's row, followed by the employee.
const QString Velkaa = QStringLiteral("Saatava työntekijältä ");
// The description a posting of the bookkeeping holds; the voucher prints
// the whole of it.
constexpr int SeliteEnintaan = 50;

// The pays "p" with their employees "h", and the employee's whole name of a
// pay as the voucher and the messages show it.
const QString TekijanKanssa = QStringLiteral("FROM VN_Palkat p LEFT JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro");
// Built once at static initialisation as an SQL expression over the aliases "p" and "h", so each
// query that selects it also joins through TekijanKanssa.
const QString Tekija = PalkanTekijanNimi(QStringLiteral("p"), QStringLiteral("h"));

// The rows one voucher can hold before the row key leaves the 32-bit range.
constexpr qint64 EnintaanRiveja =
    (qint64(std::numeric_limits<qint32>::max()) - TDmKPSiirto::EnsimmainenRiviNro) / TDmKPSiirto::RiviNroVali + 1;

// Formats an amount with grouped thousands and two decimals, for the amounts named in the balance
// messages.
QString euroina(double summa)
{
    return FormatFloat(QStringLiteral("#,##0.00"), summa);
}

// Reads the message back as UTF-8, the form in which KPSiirtoVirhe stores it through toStdString.
QString virheenTeksti(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// Runs `vaihe`, raising its failure again with `nimi` before the message.
template <typename F> auto nimettyna(const QString &nimi, F vaihe)
{
    // Serves both void and value-returning steps, since the return type is deduced from `vaihe`.
    // Any std::exception, a KPSiirtoVirhe included, is rethrown as a KPSiirtoVirhe whose text
    // begins with the step's name, such as "LisaaSotu: ...".
    try {
        return vaihe();
    } catch (const std::exception &e) {
        throw KPSiirtoVirhe(nimi + QStringLiteral(": ") + virheenTeksti(e));
    }
}

// SQLite commits one transaction over two database files as a whole only in
// the rollback-journal mode, through its super-journal; in the WAL mode each
// file commits on its own, and a crash between the two commits would leave
// the postings made and the pays untransferred or the other way round. So
// while a transfer writes both the company's file and the "stv" folder's,
// both are in the rollback-journal mode; they are in the WAL mode again
// after it (and at the next opening, should the program end before that).
class Palautusjournaali {
public:
    // Switches each named schema in turn. With an empty list nothing changes, and no file is
    // touched.
    Palautusjournaali(Database &db, const QStringList &kannat)
        : m_db(db)
    {
        for (const QString &kanta : kannat) {
            QString tila;
            try {
                tila = m_db.scalar(QStringLiteral("PRAGMA ") + kanta + QStringLiteral(".journal_mode=DELETE")).toString();
            } catch (const DatabaseError &) {
            }
            if (tila.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
                // The schemas already switched are put back before the error is thrown, because a
                // throwing constructor never reaches the destructor.
                palauta();
                throw KPSiirtoVirhe(QStringLiteral("Kirjanpidon tietokanta on toisen ohjelman käytössä. "
                                                   "Sulje muut ohjelmat ja yritä siirtoa uudelleen."));
            }
            // Only schemas that did switch are recorded, so palauta touches only those.
            m_kannat << kanta;
        }
    }
    // Siirra builds this guard before its Transaction, so the guard is destroyed after it. The WAL
    // mode is therefore restored once the transaction has ended, both after a commit and after an
    // exception.
    ~Palautusjournaali() { palauta(); }
    // Copies are barred, so exactly one object restores each switched schema.
    Palautusjournaali(const Palautusjournaali &) = delete;
    Palautusjournaali &operator=(const Palautusjournaali &) = delete;

private:
    void palauta()
    {
        for (const QString &kanta : std::as_const(m_kannat)) {
            // A file left in the rollback-journal mode is whole as well, and
            // the next opening puts it back into the WAL mode.
            try {
                m_db.scalar(QStringLiteral("PRAGMA ") + kanta + QStringLiteral(".journal_mode=WAL"));
            } catch (const DatabaseError &) {
            }
        }
        // Cleared so that a later call restores nothing a second time.
        m_kannat.clear();
    }

    Database &m_db;
    // The schemas now in the rollback-journal mode and not yet restored.
    QStringList m_kannat;
};

} // namespace

// Stores the message as UTF-8, which virheenTeksti and what() return unchanged.
KPSiirtoVirhe::KPSiirtoVirhe(const QString &viesti)
    : std::runtime_error(viesti.toStdString())
{
}

// TositePvm starts as today. The pays query is bound to the company database here, so KyseleRivit
// only has to reset its SQL and parameters.
TDmKPSiirto::TDmKPSiirto(Database &yritys, QObject *owner)
    : QObject(owner)
    , m_db(yritys)
    , m_kirjanpito(yritys)
    , m_rivit(new MemDataset(this))
    , m_palkat(new Query(this))
{
    setObjectName(QStringLiteral("DmKPSiirto"));
    m_rivit->setObjectName(QStringLiteral("RxMdKPSiirto"));
    m_palkat->setObjectName(QStringLiteral("QueryKPSiirtoPalkat"));
    m_palkat->setDatabase(&m_db);
    TositePvm = Clock::today();
    // The fields mirror Rivi one to one and are filled by taytaRivit. Debet and Kredit split Summa
    // by its sign, so a printout can show two columns.
    m_rivit->addField(QStringLiteral("Summa"), FieldType::Number);
    m_rivit->addField(QStringLiteral("Debet"), FieldType::Number);
    m_rivit->addField(QStringLiteral("Kredit"), FieldType::Number);
    m_rivit->addField(QStringLiteral("Tili"), FieldType::Alpha, 10);
    m_rivit->addField(QStringLiteral("PLNro"), FieldType::LongInteger);
    m_rivit->addField(QStringLiteral("Selite"), FieldType::Alpha);
    m_rivit->addField(QStringLiteral("AlvTili"), FieldType::Alpha, 10);
    m_rivit->addField(QStringLiteral("AlvSumma"), FieldType::Number);
    m_rivit->addField(QStringLiteral("OnAlvRivi"), FieldType::LongInteger);
    m_rivit->addField(QStringLiteral("KuittausPvm"), FieldType::Date);
    m_rivit->addField(QStringLiteral("ALVProsenttiKoodi"), FieldType::Alpha, 1);
    m_rivit->addField(QStringLiteral("Bruttosumma"), FieldType::Number);
    // Opened once here; later taytaRivit and Alusta only empty it.
    m_rivit->open();
}

TDmKPSiirto::~TDmKPSiirto()
{
    // Closes the pays query, which stays open after KyseleRivit so that a printout can read it.
    m_palkat->close();
}

QString TDmKPSiirto::taulu(const char *nimi) const
{
    // Names a bookkeeping table as m_kirjanpito gives it, for use inside the SQL text.
    return m_kirjanpito.taulu(QLatin1String(nimi));
}

// Runs a one-off query. It binds the explicit parameters first, then the selection's parameters
// through sidoEhto, and returns the first column of the first row. With no row it returns an
// invalid QVariant, which callers read as 0, false or an empty string.
QVariant TDmKPSiirto::arvo(const QString &lause, const QVariantMap &arvot) const
{
    Query kysely;
    kysely.setDatabase(&m_db);
    kysely.setSql(lause);
    for (auto it = arvot.begin(); it != arvot.end(); ++it)
        kysely.setParam(it.key(), it.value());
    sidoEhto(kysely);
    kysely.open();
    return kysely.isEmpty() ? QVariant() : kysely.field(0).value();
}

void TDmKPSiirto::sidoEhto(Query &kysely) const
{
    Ehto.sido(kysely);
}

// Counts the posting month from the fiscal year's first month, which is month 1. A year starting
// in July and a voucher in February of the next year give 12 + 2 - 7 + 1 = 8. Without a valid
// start the result is 0.
int TDmKPSiirto::Kkausi() const
{
    const QDate alku = TilikaudenAlku();
    if (!alku.isValid())
        return 0;
    return (TositePvm.year() - alku.year()) * 12 + TositePvm.month() - alku.month() + 1;
}

// Rounds to four decimals first, which removes binary noise such as 0.30000000000000004 (3000
// ten-thousandths), and then prints two decimals (0.30) as the text the posting table receives.
QString TDmKPSiirto::Vientisumma(double summa)
{
    const double kymmenestuhannesosat = double(std::llround(summa * 10000.0));
    return QString::asprintf("%.2f", kymmenestuhannesosat / 10000.0);
}

// ---- Checks ----------------------------------------------------------------

bool TDmKPSiirto::kenttaOlemassa(const QString &taulu, const QString &kentta, const QString &tarkistus)
{
    // Reads the bookkeeping table's actual columns. A database error is shown to the user under
    // the check's name and counts as the column being missing.
    try {
        return Schema::readTable(m_db, schema::bookkeepingTable(taulu)->name).fieldIndex(kentta) >= 0;
    } catch (const DatabaseError &e) {
        TDModVN::IlmoitaVirhe(tarkistus + QStringLiteral(" VIRHE: ") + e.message());
        return false;
    }
}

bool TDmKPSiirto::TarkistaVIENtaulu()
{
    // True when the postings table has the VAT percentage code column that KirjoitaRivit inserts
    // into.
    return kenttaOlemassa(QStringLiteral("vien"), QStringLiteral("ALVProsenttiKoodi"), QStringLiteral("TarkistaVIENtaulu"));
}

bool TDmKPSiirto::TarkistaTILIKtaulu()
{
    // True when the chart table has the VAT group column that HaeALVProsentti's subquery reads.
    return kenttaOlemassa(QStringLiteral("TiliK"), QStringLiteral("ALVRyhmaID"), QStringLiteral("TarkistaTILIKtaulu"));
}

void TDmKPSiirto::TarkistaKirjanpitoSuljettu()
{
    // A write lock taken at once, without waiting, shows that no other
    // program has a write of the bookkeeping under way.
    sqlite3 *yhteys = nullptr;
    // Opens a second SQLite connection to the company file, separate from the program's own, so
    // the test sees the locks held by other programs. No busy timeout is set, so BEGIN IMMEDIATE
    // fails at once rather than waiting.
    const QByteArray polku = QFile::encodeName(m_db.filePath());
    bool vapaa = sqlite3_open_v2(polku.constData(), &yhteys, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                 && sqlite3_exec(yhteys, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The test transaction writes nothing and is rolled back at once.
    if (vapaa)
        sqlite3_exec(yhteys, "ROLLBACK", nullptr, nullptr, nullptr);
    // Closed on every path; sqlite3_close also accepts the handle a failed open leaves, or a null
    // one.
    sqlite3_close(yhteys);
    if (!vapaa)
        throw KPSiirtoVirhe(QStringLiteral(
            "Kirjanpito on aktiivinen samassa yrityksessä.Sulje kirjanpito. Varmista että jollain toisella "
            "käyttäjällä ei ole kirjanpito auki samassa yrityksessä ennen siirtoa!"));
}

QString TDmKPSiirto::TilinVirhe(const QString &tili) const
{
    // Empty when the account is acceptable. Otherwise it holds the reason text that callers place
    // into their messages.
    return KirjanpitotilinVirhe(m_db, m_kirjanpito, tili);
}

void TDmKPSiirto::TarkistaTilit()
{
    // The contribution account of the current pay year. A missing row or a non-numeric value gives
    // toInt 0, so the account counts as unset. This check runs even when KirjaaSotu is off.
    const QString sotuTili = arvo(QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE Palkkavuosi = :Vuosi"),
                                  {{QStringLiteral("Vuosi"), NykyinenPalkkavuosi}})
                                 .toString()
                                 .trimmed();
    if (sotuTili.toInt() <= 0)
        throw KPSiirtoVirhe(QStringLiteral("Sosiaaliturvamaksun tiliä ei ole määritelty!\rAseta tilinumero laskentatiedoissa."));
    // The contribution is posted on its account as given: one the chart holds.
    if (const QString virhe = KirjaaSotu ? TilinVirhe(sotuTili) : QString(); !virhe.isEmpty())
        throw KPSiirtoVirhe(QStringLiteral("Sosiaaliturvamaksun tili: %1\rKorjaa tili laskentatiedoissa.").arg(virhe));
    // The payment account is required even when every net pay is zero, because this check comes
    // before any row is gathered.
    if (Maksutili.isEmpty())
        throw KPSiirtoVirhe(QStringLiteral("Maksutiliä ei ole annettu!"));
    // The payment row is posted on the account as given: one the chart holds.
    if (const QString virhe = TilinVirhe(Maksutili); !virhe.isEmpty())
        throw KPSiirtoVirhe(QStringLiteral("Maksutili: ") + virhe);
}

void TDmKPSiirto::TarkistaTilioinnit()
{
    // Stops at the first paid row of a selected pay whose pay type has the account '0'. Rows with
    // a NULL or empty account do not match here; they are left out by KyseleRivit and surface in
    // the balance message through TilittomatPalkkalajit.
    const QVariant puuttuva = arvo(QStringLiteral("SELECT pl.PLNro FROM VN_Palkat p, VN_Henkilot h, VN_PalkkaRivit pr, VN_Palkkalajit pl\n"
                                                  "WHERE (p.PalkkaNro=pr.PrPalkkaNro) AND (p.TekijaNro=h.TekijaNro)\n"
                                                  "AND (pr.PrPLNro=pl.PLNro) AND (pl.PLTiliNro='0')\n"
                                                  "AND ")
                                   + Ehto.sql() + QStringLiteral("\nLIMIT 1"));
    if (puuttuva.isValid())
        throw KPSiirtoVirhe(QStringLiteral("Tiliöintitietoja puuttuu!"));
}

// ---- Gathering -------------------------------------------------------------

bool TDmKPSiirto::KyseleRivit()
{
    // Sums the selected pays' rows per pay type that has a real account, giving one voucher row
    // per type, dated by the latest payment date among its pays. The text
    // kpsiirtokyselyt::NollattomatSummat is appended after the GROUP BY.
    Query summat;
    summat.setDatabase(&m_db);
    summat.setSql(QStringLiteral("SELECT SUM(pr.PrYhteensa) Summa, pl.PLTiliNro Tili, pl.PLNro PLNro, pl.PLNimi Selite,\n"
                                 "MAX(p.KuittausPvm) KuittausPvm\n"
                                 "FROM VN_Palkat p, VN_PalkkaRivit pr, VN_Palkkalajit pl\n"
                                 "WHERE (p.PalkkaNro = pr.PrPalkkaNro) AND (pr.PrPLNro = pl.PLNro)\n"
                                 "AND (pl.PLTiliNro IS NOT NULL) AND (pl.PLTiliNro <> '') AND (pl.PLTiliNro <> '0')\n"
                                 "AND (pl.PLPalkkavuosi = :Palkkavuosi) AND (pr.PrYhteensa <> 0)\n"
                                 "AND ")
                  + Ehto.sql()
                  + QStringLiteral("\nGROUP BY pl.PLTiliNro, pl.PLNimi, pl.PLNro\n") + kpsiirtokyselyt::NollattomatSummat
                  + QStringLiteral("\nORDER BY pl.PLTiliNro, pl.PLNimi, pl.PLNro"));
    // The pay year is bound first, and then the selection's own parameters.
    summat.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    sidoEhto(summat);
    summat.open();
    // Pay types whose rows cancel post nothing, but the pays are still
    // transferred (their net pays and debts may remain).
    if (summat.isEmpty() && !TilillisiaRiveja())
        return false;
    // Each group becomes a row at its sum rounded to cents. The gross equals the sum until JaaALV
    // splits the row, and lisaa drops a row that rounds to zero cents.
    for (summat.first(); !summat.eof(); summat.next()) {
        Rivi rivi;
        rivi.summa = Pyorista(2, summat.field(0).asFloat());
        rivi.bruttosumma = rivi.summa;
        rivi.tili = summat.field(1).asString();
        rivi.plNro = summat.field(2).value();
        rivi.selite = summat.field(3).asString();
        rivi.kuittausPvm = summat.field(4).asDate();
        lisaa(rivi);
    }
    // Closed before its SQL is replaced. It is then reopened for the same selection, so the
    // printout lists exactly the pays this voucher covers, ordered by payment date and employee
    // name.
    m_palkat->close();
    m_palkat->setSql(QStringLiteral("SELECT p.PalkkaNro, ") + Tekija + QStringLiteral(" TekijaNimi, p.AlkaaPvm, p.LoppuuPvm, "
                                                                              "p.KuittausPvm, p.Brutto, p.LuonEdYhteensa, p.SaaRahaa\n")
                     + TekijanKanssa
                     + QStringLiteral("\nWHERE (p.Palkkavuosi = :Palkkavuosi)\n"
                                      "AND ")
                     + Ehto.sql() + QStringLiteral("\nORDER BY p.KuittausPvm, TekijaNimi"));
    m_palkat->setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    sidoEhto(*m_palkat);
    m_palkat->open();
    return true;
}

bool TDmKPSiirto::TilillisiaRiveja() const
{
    // Uses the same conditions as KyseleRivit but without the filter after its grouping. So an
    // empty sum query together with true here means the rows cancel out, and the pays are still
    // transferred.
    return arvo(QStringLiteral("SELECT EXISTS (SELECT 1 FROM VN_Palkat p, VN_PalkkaRivit pr, VN_Palkkalajit pl\n"
                               "WHERE (p.PalkkaNro = pr.PrPalkkaNro) AND (pr.PrPLNro = pl.PLNro)\n"
                               "AND (pl.PLTiliNro IS NOT NULL) AND (pl.PLTiliNro <> '') AND (pl.PLTiliNro <> '0')\n"
                               "AND (pl.PLPalkkavuosi = :Palkkavuosi) AND (pr.PrYhteensa <> 0)\nAND ")
                    + Ehto.sql() + u')',
                {{QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi}})
        .toBool();
}

void TDmKPSiirto::TarkistaPalkkalajienTilit() const
{
    // Runs over the pay-type rows only, before JaaALV and before the payment and contribution rows
    // are added, so each message can name its pay type. Those other accounts were already checked
    // in TarkistaTilit.
    for (const Rivi &rivi : m_rivitLista) {
        if (const QString virhe = TilinVirhe(rivi.tili); !virhe.isEmpty())
            throw KPSiirtoVirhe(QStringLiteral("Palkkalajin %1 %2 tili: %3\rKorjaa tili kohdassa Perustiedot > Palkkalajit.")
                                    .arg(rivi.plNro.toString(), rivi.selite, virhe));
    }
}

QString TDmKPSiirto::eiSiirrettaviaTeksti() const
{
    // A failed count gives 0, so the explanation falls through to the next, more general text
    // instead of failing.
    const auto palkkoja = [this](const KPSiirtoEhto &ehto) {
        try {
            Query kysely;
            kysely.setDatabase(&m_db);
            kysely.setSql(QStringLiteral("SELECT COUNT(*) FROM VN_Palkat p WHERE ") + ehto.sql());
            ehto.sido(kysely);
            kysely.open();
            return kysely.field(0).asInteger();
        } catch (const std::exception &) {
            return 0; // told without the count
        }
    };
    // The texts are tried in order: selected pays exist but none of their rows has an account; the
    // same selection with its maksamattomat flag set finds pays; otherwise neither case holds.
    const QString teksti = QStringLiteral("Siirrettäviä palkkoja ei ole!\n\n");
    if (const int maksettuja = palkkoja(Ehto); maksettuja > 0)
        return teksti
            + QStringLiteral("Valittujen maksettujen palkkojen (%1 kpl) riveillä ei ole kirjanpidon tiliä. Anna palkkalajeille "
                             "tilit (Perustiedot > Palkkalajit) ja siirrä sitten.")
                  .arg(maksettuja);
    // A copy, so Ehto itself is left unchanged for the queries that follow.
    KPSiirtoEhto maksamattomat = Ehto;
    maksamattomat.maksamattomat = true;
    if (const int hyvaksyttyja = palkkoja(maksamattomat); hyvaksyttyja > 0)
        return teksti
            + QStringLiteral("Valituista palkoista %1 on hyväksytty mutta ei merkitty maksetuksi. Kirjanpitoon "
                             "siirretään vain maksetut palkat: merkitse ne maksetuiksi (Toiminnot > Kuittaa palkkoja "
                             "maksetuiksi) ja siirrä sitten.")
                  .arg(hyvaksyttyja);
    return teksti
        + QStringLiteral("Kirjanpitoon siirretään maksetut palkat, joita ei ole vielä siirretty. Valitse jakso, jolla "
                         "niiden maksupäivä on, tai merkitse palkat ensin maksetuiksi (Toiminnot > Kuittaa palkkoja "
                         "maksetuiksi).");
}

QString TDmKPSiirto::HaeALVTili(const QString &tili) const
{
    // The VAT account of a chart account. An unknown account gives an empty string, which JaaALV
    // reads as no VAT.
    return arvo(QStringLiteral("SELECT ALVTili FROM ") + taulu("TiliK") + QStringLiteral(" WHERE TiliNro = :Tili"),
                {{QStringLiteral("Tili"), tili}})
        .toString();
}

QString TDmKPSiirto::HaeVastatili(const QString &tili) const
{
    // The counter account of a chart account; it is empty when none is set or the account is
    // unknown.
    return arvo(QStringLiteral("SELECT Vtili FROM ") + taulu("TiliK") + QStringLiteral(" WHERE TiliNro = :Tili"),
                {{QStringLiteral("Tili"), tili}})
        .toString();
}

TDmKPSiirto::AlvProsentti TDmKPSiirto::HaeALVProsentti(const QString &tili, const QDate &pvm) const
{
    // Walks the VAT rates of the account's VAT group in order of start date and keeps the last one
    // in force on the date. A missing start or end date leaves that side open.
    Query kysely;
    kysely.setDatabase(&m_db);
    kysely.setSql(QStringLiteral("SELECT N, ALVPro, VoimassaoloAlku, VoimassaoloLoppu FROM ") + taulu("ALV")
                  + QStringLiteral("\nWHERE ALVRyhmaID = (SELECT ALVRyhmaID FROM ") + taulu("TiliK")
                  + QStringLiteral(" WHERE TiliNro = :Tili)\nORDER BY VoimassaoloAlku, N"));
    kysely.setParam(QStringLiteral("Tili"), tili);
    kysely.open();
    AlvProsentti vastaus;
    for (kysely.first(); !kysely.eof(); kysely.next()) {
        const QDate alku = kysely.field(2).asDate();
        const QDate loppu = kysely.field(3).asDate();
        const bool alkanut = !alku.isValid() || alku <= pvm;
        if (!alkanut || (loppu.isValid() && pvm > loppu))
            continue;
        // A rate row in force with a NULL percent sets -1, which JaaALV reads as no VAT for this
        // row.
        if (kysely.field(1).isNull()) {
            vastaus.prosentti = -1;
        } else {
            vastaus.prosentti = kysely.field(1).asFloat();
            vastaus.koodi = kysely.field(0).asString();
        }
    }
    return vastaus;
}

void TDmKPSiirto::JaaALV()
{
    // Splits each pay-type row that has a VAT account and a rate into a net row and a VAT row. The
    // VAT row is inserted directly after its base row and carries the same description.
    for (qsizetype i = 0; i < m_rivitLista.size(); ++i) {
        Rivi &rivi = m_rivitLista[i];
        if (rivi.onAlvRivi)
            continue;
        const QString alvTili = HaeALVTili(rivi.tili);
        if (alvTili.isEmpty())
            continue;
        const AlvProsentti alv = HaeALVProsentti(rivi.tili, rivi.kuittausPvm);
        if (alv.prosentti == -1)
            continue;
        // The VAT is rounded to the cent and the net is what is left of the
        // gross, so that net and VAT always add up to the gross.
        const double brutto = rivi.summa;
        // The VAT is taken out of the gross. At 24 % a gross of 10.00 gives 10 / 1.24 * 0.24 =
        // 1.935..., rounded to 1.94, and the net is 8.06.
        const double vero = Pyorista(2, brutto / (alv.prosentti / 100 + 1) * (alv.prosentti / 100));
        rivi.summa = Pyorista(2, brutto - vero);
        rivi.alvTili = alvTili;
        rivi.alvSumma = vero;
        rivi.alvKoodi = alv.koodi;
        rivi.bruttosumma = brutto;
        Rivi alvRivi;
        alvRivi.summa = vero;
        alvRivi.bruttosumma = vero;
        alvRivi.tili = alvTili;
        alvRivi.selite = rivi.selite;
        alvRivi.onAlvRivi = true;
        // The pre-increment steps past the new row, so the loop's own increment lands on the next
        // original row. The onAlvRivi check would skip it as well.
        m_rivitLista.insert(++i, alvRivi);
    }
}

void TDmKPSiirto::lisaa(const Rivi &rivi)
{
    // Keeps a row only when it rounds to a nonzero number of cents, so the voucher holds no zero
    // rows: 0.004 is dropped and 0.01 is kept.
    if (std::llround(rivi.summa * 100) != 0)
        m_rivitLista << rivi;
}

void TDmKPSiirto::LisaaMaksu()
{
    // The net pays are paid from the payment account. A negative net pay is
    // the employee's debt to the employer: it is posted on the same account
    // on the other side, one row for each such pay, so that the voucher
    // still equals the pays.
    Rivi rivi;
    // One negative credit row covers all positive net pays together. With no such pay, SUM gives
    // NULL, which reads as 0.0, and lisaa adds no row.
    rivi.summa = Pyorista(2, arvo(QStringLiteral("SELECT SUM(-p.SaaRahaa) FROM VN_Palkat p WHERE (p.SaaRahaa > 0) AND ")
                                  + Ehto.sql())
                                 .toDouble());
    rivi.bruttosumma = rivi.summa;
    rivi.tili = Maksutili;
    rivi.selite = Palkanmaksu;
    lisaa(rivi);
    Query velat;
    velat.setDatabase(&m_db);
    // `rivi` still carries the payment account. Each negative net pay gets its own positive row,
    // described with the employee's name, in order of payment date and pay number.
    velat.setSql(QStringLiteral("SELECT -p.SaaRahaa, ") + Tekija + u' ' + TekijanKanssa
                 + QStringLiteral(" WHERE (p.SaaRahaa < 0) AND ")
                 + Ehto.sql() + QStringLiteral("\nORDER BY p.KuittausPvm, p.PalkkaNro"));
    sidoEhto(velat);
    velat.open();
    for (velat.first(); !velat.eof(); velat.next()) {
        rivi.summa = Pyorista(2, velat.field(0).asFloat());
        rivi.bruttosumma = rivi.summa;
        // The description can exceed SeliteEnintaan; KirjoitaRivit cuts it when writing.
        rivi.selite = Velkaa + velat.field(1).asString();
        lisaa(rivi);
    }
}

bool TDmKPSiirto::LisaaSotu()
{
    Query kysely;
    kysely.setDatabase(&m_db);
    // Sums the selected pays' contributions together with the contribution account from the
    // calculation data of the control data's pay year. When no pay has a nonzero contribution, no
    // row comes back.
    kysely.setSql(QStringLiteral("SELECT SUM(p.Sotu), lt.TantajaSotuTili FROM VN_Palkat p, VN_LASKENTATIEDOT lt\n"
                                 "WHERE (p.Sotu <> 0) AND (lt.Palkkavuosi = (SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT LIMIT 1))\n"
                                 "AND ")
                  + Ehto.sql() + QStringLiteral("\nGROUP BY lt.TantajaSotuTili"));
    sidoEhto(kysely);
    kysely.open();
    const double sotu = kysely.isEmpty() ? 0.0 : Pyorista(2, kysely.field(0).asFloat());
    const QString tili = kysely.isEmpty() ? QString() : kysely.field(1).asString();
    // With neither an account nor an amount it returns false, and Kokoa then leaves m_koottu
    // false.
    if (tili.isEmpty() && sotu == 0)
        return false;
    Rivi rivi;
    rivi.summa = sotu;
    rivi.bruttosumma = sotu;
    rivi.tili = tili;
    rivi.selite = Sotumaksu;
    lisaa(rivi);
    // A counter account gets the opposite row, so the two rows cancel out. Without one, only the
    // contribution row stays; when it is nonzero, the account is remembered for the balance
    // message.
    const QString vastatili = HaeVastatili(tili);
    if (vastatili.isEmpty()) {
        if (std::llround(sotu * 100) != 0)
            m_sotuIlmanVastatilia = tili;
    } else {
        rivi.summa = -sotu;
        rivi.bruttosumma = -sotu;
        rivi.tili = vastatili;
        lisaa(rivi);
    }
    return true;
}

void TDmKPSiirto::taytaRivit()
{
    // Rebuilds the memory dataset from m_rivitLista, VAT rows included, and leaves it on the first
    // record for the printout. Kredit keeps the negative sign.
    m_rivit->emptyTable();
    for (const Rivi &rivi : std::as_const(m_rivitLista)) {
        m_rivit->appendRecord({
            {QStringLiteral("Summa"), rivi.summa},
            {QStringLiteral("Debet"), rivi.summa > 0 ? rivi.summa : 0.0},
            {QStringLiteral("Kredit"), rivi.summa < 0 ? rivi.summa : 0.0},
            {QStringLiteral("Tili"), rivi.tili},
            {QStringLiteral("PLNro"), rivi.plNro},
            {QStringLiteral("Selite"), rivi.selite},
            {QStringLiteral("AlvTili"), rivi.alvTili},
            {QStringLiteral("AlvSumma"), rivi.alvSumma},
            {QStringLiteral("OnAlvRivi"), rivi.onAlvRivi ? 1 : 0},
            {QStringLiteral("KuittausPvm"), rivi.kuittausPvm},
            {QStringLiteral("ALVProsenttiKoodi"), rivi.alvKoodi},
            {QStringLiteral("Bruttosumma"), rivi.bruttosumma},
        });
    }
    m_rivit->first();
}

void TDmKPSiirto::Kokoa()
{
    // Each run starts from an empty state, so it can be repeated. An exception leaves m_koottu
    // false.
    m_koottu = false;
    m_rivitLista.clear();
    m_sotuIlmanVastatilia.clear();
    // The order matters. The account and posting checks run before any row is gathered, and the
    // pay-type accounts are checked before the VAT, payment and contribution rows are added.
    // taytaRivit comes last, so the dataset shows every row.
    TarkistaTilit();
    TarkistaTilioinnit();
    if (!nimettyna(QStringLiteral("KyseleRivit"), [this] { return KyseleRivit(); }))
        throw KPSiirtoVirhe(eiSiirrettaviaTeksti());
    TarkistaPalkkalajienTilit();
    JaaALV();
    nimettyna(QStringLiteral("LisaaMaksu"), [this] { LisaaMaksu(); });
    // Without KirjaaSotu no contribution rows are added, and the step counts as done.
    const bool sotu = KirjaaSotu ? nimettyna(QStringLiteral("LisaaSotu"), [this] { return LisaaSotu(); }) : true;
    taytaRivit();
    // True only when every step ran and the contribution step found something or was not asked
    // for.
    m_koottu = sotu;
}

qint64 TDmKPSiirto::DebetSentit() const
{
    // Sums the positive rows in whole cents, so that rounding in doubles cannot make equal sides
    // differ. Rows 100.00, -60.00 and -40.00 give 10000 here and 10000 in KreditSentit.
    qint64 sentit = 0;
    for (const Rivi &rivi : m_rivitLista)
        sentit += std::max<qint64>(std::llround(rivi.summa * 100), 0);
    return sentit;
}

qint64 TDmKPSiirto::KreditSentit() const
{
    // The negative rows, counted in cents as a positive total.
    qint64 sentit = 0;
    for (const Rivi &rivi : m_rivitLista)
        sentit -= std::min<qint64>(std::llround(rivi.summa * 100), 0);
    return sentit;
}

QStringList TDmKPSiirto::TilittomatPalkkalajit() const
{
    Query kysely;
    kysely.setDatabase(&m_db);
    // Lists the pay types that have a NULL or empty account and nonzero rows in the selected pays.
    // Each type gets one line, "<PLNro> <PLNimi>: palkat <PalkkaNro> (<name>), ...".
    kysely.setSql(QStringLiteral("SELECT pl.PLNro, pl.PLNimi, p.PalkkaNro, ") + Tekija + u'\n' + TekijanKanssa
                  + QStringLiteral(", VN_PalkkaRivit pr, VN_Palkkalajit pl\n"
                                 "WHERE (p.PalkkaNro = pr.PrPalkkaNro) AND (pr.PrPLNro = pl.PLNro)\n"
                                 "AND ((pl.PLTiliNro IS NULL) OR (pl.PLTiliNro = ''))\n"
                                 "AND (pl.PLPalkkavuosi = :Palkkavuosi) AND (pr.PrYhteensa <> 0)\n"
                                 "AND ")
                  + Ehto.sql()
                  + QStringLiteral("\nGROUP BY pl.PLNro, pl.PLNimi, p.PalkkaNro\n"
                                   "ORDER BY pl.PLNro, p.PalkkaNro"));
    kysely.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    sidoEhto(kysely);
    kysely.open();
    QStringList rivit;
    QString laji;
    QStringList palkat;
    // The empty check skips the call before the first row and when the result is empty.
    const auto lisaaLaji = [&] {
        if (!laji.isEmpty())
            rivit << laji + QStringLiteral(": palkat ") + palkat.join(QStringLiteral(", "));
    };
    for (kysely.first(); !kysely.eof(); kysely.next()) {
        const QString tama = kysely.field(0).asString() + u' ' + kysely.field(1).asString();
        // Rows arrive ordered by pay type, so a change in the type text starts a new line.
        if (tama != laji) {
            lisaaLaji();
            laji = tama;
            palkat.clear();
        }
        palkat << kysely.field(2).asString() + QStringLiteral(" (") + kysely.field(3).asString() + u')';
    }
    lisaaLaji();
    return rivit;
}

QStringList TDmKPSiirto::TasmaamattomatPalkat() const
{
    Query kysely;
    kysely.setDatabase(&m_db);
    // Compares each selected pay's net pay with the total of its rows of the pay year's pay types,
    // in cents. TOTAL gives 0.0 for a pay with no rows, so such a pay is listed if its net pay is
    // nonzero.
    kysely.setSql(QStringLiteral("SELECT p.PalkkaNro, ") + Tekija
                  + QStringLiteral(", p.SaaRahaa,\n"
                                   "(SELECT TOTAL(pr.PrYhteensa) FROM VN_PalkkaRivit pr, VN_Palkkalajit pl\n"
                                   " WHERE (pr.PrPalkkaNro = p.PalkkaNro) AND (pr.PrPLNro = pl.PLNro)\n"
                                   " AND (pl.PLPalkkavuosi = :Palkkavuosi))\n")
                  + TekijanKanssa + QStringLiteral(" WHERE ")
                  + Ehto.sql() + QStringLiteral("\nORDER BY p.PalkkaNro"));
    kysely.setParam(QStringLiteral("Palkkavuosi"), NykyinenPalkkavuosi);
    sidoEhto(kysely);
    kysely.open();
    QStringList palkat;
    for (kysely.first(); !kysely.eof(); kysely.next()) {
        const double maksetaan = kysely.field(2).asFloat();
        const double rivit = kysely.field(3).asFloat();
        if (std::llround(maksetaan * 100) != std::llround(rivit * 100))
            palkat << QStringLiteral("%1 (%2): rivit yhteensä %3, maksetaan %4")
                          .arg(kysely.field(0).asString(), kysely.field(1).asString(), euroina(rivit), euroina(maksetaan));
    }
    return palkat;
}

void TDmKPSiirto::TarkistaTasapaino() const
{
    // Returns at once when the cent totals agree. Otherwise one message is built: both totals, the
    // pay types without accounts, a contribution account without a counter account, and the pays
    // whose rows differ from their net pay, each followed by its remedy.
    const qint64 debet = DebetSentit();
    const qint64 kredit = KreditSentit();
    if (debet == kredit)
        return;
    // What is missing from the accounts, and the pays whose rows do not add
    // up to their net pay: each named with what to do.
    QString tilit;
    const QStringList lajit = TilittomatPalkkalajit();
    if (!lajit.isEmpty())
        tilit += QStringLiteral("\rPalkkalajeilta puuttuu kirjanpidon tili:\r") + lajit.join(u'\r');
    if (!m_sotuIlmanVastatilia.isEmpty())
        tilit += QStringLiteral("\rSosiaaliturvamaksun tilillä %1 ei ole vastatiliä.").arg(m_sotuIlmanVastatilia);
    const QStringList palkat = TasmaamattomatPalkat();
    // The heading about missing postings appears only when an account is missing.
    QString viesti = tilit.isEmpty() ? QString() : QStringLiteral("Tiliöintitietoja puuttuu!\r");
    viesti += QStringLiteral("Tosite ei täsmää: debet %1, kredit %2.")
                  .arg(euroina(double(debet) / 100), euroina(double(kredit) / 100))
              + tilit;
    if (!palkat.isEmpty())
        viesti += QStringLiteral("\rPalkan rivit eivät täsmää maksettavaan:\r") + palkat.join(u'\r');
    if (!tilit.isEmpty())
        viesti += QStringLiteral("\rAnna tilit ja siirrä uudelleen.");
    if (!palkat.isEmpty())
        viesti += QStringLiteral("\rAvaa palkka, laske se uudelleen ja tallenna, ja siirrä sitten.");
    // Within Siirra this runs before KirjoitaRivit, so the error arrives before any posting is
    // written.
    throw KPSiirtoVirhe(viesti + QStringLiteral(" Mitään ei siirretty."));
}

// ---- Transfer --------------------------------------------------------------

int TDmKPSiirto::SeuraavaTositeNro(int laji)
{
    const QVariantMap tyyppi{{QStringLiteral("Laji"), laji}};
    // The number following the type's largest. MAX over no rows is NULL and reads as 0, which
    // falls through to the type's starting number.
    const qint64 suurin = arvo(QStringLiteral("SELECT MAX(TNro) FROM ") + taulu("vien") + QStringLiteral(" WHERE TL = :Laji"), tyyppi).toLongLong();
    if (suurin > 0) {
        // Only a number that TunnusAlueella accepts goes on to the int cast.
        if (!TunnusAlueella(suurin + 1, 1))
            throw KPSiirtoVirhe(QStringLiteral("Tositelajin %1 tositenumerot ovat lopussa: suurin numero on jo %2. "
                                               "Ota kirjanpidossa käyttöön uusi tositelaji.")
                                    .arg(laji)
                                    .arg(suurin));
        return int(suurin + 1);
    }
    const QVariant alku = arvo(QStringLiteral("SELECT Alku FROM ") + taulu("toslaji") + QStringLiteral(" WHERE TLaji = :Laji"), tyyppi);
    // A voucher type missing from the voucher types has no start and is refused by its number.
    if (!alku.isValid())
        throw KPSiirtoVirhe(QStringLiteral("Tositelajia %1 ei ole kirjanpidon tositelajeissa!").arg(laji));
    return alku.toInt();
}

void TDmKPSiirto::Alusta()
{
    m_rivitLista.clear();
    m_rivit->emptyTable();
    m_koottu = false;
    // Sets the voucher number inside Siirra's transaction, before Kokoa gathers the rows.
    TositeNro = SeuraavaTositeNro(TositeLaji);
}

void TDmKPSiirto::KirjoitaRivit()
{
    QList<const Rivi *> kirjoitettavat;
    // VAT rows are not written as postings of their own. Their amount travels in the base row's
    // ALVTili and ALVSumma columns, and that row's Summa holds the net.
    for (const Rivi &rivi : std::as_const(m_rivitLista)) {
        if (!rivi.onAlvRivi)
            kirjoitettavat << &rivi;
    }
    // Checked before any insert, so a voucher that is too long writes nothing.
    if (kirjoitettavat.size() > EnintaanRiveja)
        throw KPSiirtoVirhe(QStringLiteral("Tositteelle tulisi %1 riviä; yhdelle tositteelle mahtuu enintään %2 riviä.")
                                .arg(kirjoitettavat.size())
                                .arg(EnintaanRiveja));
    const QString lause = QStringLiteral("INSERT INTO ") + taulu("vien")
                          + QStringLiteral(" (TL, TNro, RNro, Merkki, Kkausi, Pvm, Tilinro, Summa, Selite, ALVTili, ALVSumma, "
                                           "ALVProsenttiKoodi, Bruttosumma)\n"
                                           "VALUES (?, ?, ?, 0.00, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const int kausi = Kkausi();
    // Row numbers start at EnsimmainenRiviNro and step by RiviNroVali; the cap above keeps the
    // last one inside the 32-bit range.
    qint64 riviNro = EnsimmainenRiviNro;
    for (const Rivi *rivi : std::as_const(kirjoitettavat)) {
        // Amounts are passed as text through Vientisumma, and descriptions are cut to
        // SeliteEnintaan characters. Every row shares the voucher type, number, month and date.
        m_db.execute(lause, {TositeLaji, TositeNro, riviNro, kausi, TositePvm, rivi->tili, Vientisumma(rivi->summa),
                             leftText(rivi->selite, SeliteEnintaan), rivi->alvTili, Vientisumma(rivi->alvSumma), rivi->alvKoodi,
                             Vientisumma(rivi->bruttosumma)});
        riviNro += RiviNroVali;
    }
}

void TDmKPSiirto::PaivitaPalkat()
{
    Query paivitys;
    paivitys.setDatabase(&m_db);
    // Marks every pay of the selection with KPVaihe 1. The alias "p" lets the selection's SQL name
    // the pays table the same way the gathering queries do.
    paivitys.setSql(QStringLiteral("UPDATE VN_Palkat AS p SET KPVaihe = 1 WHERE ") + Ehto.sql());
    sidoEhto(paivitys);
    paivitys.execute();
}

void TDmKPSiirto::Siirra()
{
    // Checked first and outside the transaction, so a date outside the fiscal year switches no
    // journal mode.
    if (!OnTilikaudella(TositePvm))
        throw KPSiirtoVirhe(QStringLiteral("Päiväys ei ole kirjanpidon tilikaudella!"));
    // Numbering, posting and marking the pays succeed or fail together, so
    // that a transfer tried again never posts a voucher twice.
    const Palautusjournaali kaksiTiedostoa(m_db, m_kirjanpito.seuraavaTilikausi() ? QStringList {QStringLiteral("main"), m_kirjanpito.skeema()}
                                                                       : QStringList());
    Transaction transaktio(m_db);
    Alusta();
    Kokoa();
    TarkistaTasapaino();
    KirjoitaRivit();
    // When Tyhja() holds, the voucher number is set to 0, and the pays are marked all the same.
    if (Tyhja())
        TositeNro = 0;
    nimettyna(QStringLiteral("PaivitaPalkat"), [this] { PaivitaPalkat(); });
    transaktio.commit();
}
