#include "data/kuukausiraportti.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"

#include <QScopeGuard>

namespace {

// The month's sums over its approved pays. A pay's payment kind is 0/2
// (withholding) or 1 (tax at source) by its Lahdeverollinen; the
// contribution is summed over every pay. One pass over the month's pays,
// found by the payment-day index.
const QString Summat = QStringLiteral(
    "SELECT TOTAL(CASE WHEN s.Lahdeverollinen IN (0, 2) THEN p.EPASotu END) AS KOHTA501,\n"
    "  TOTAL(CASE WHEN s.Lahdeverollinen = 1 THEN p.EPASotu END) AS KOHTA502,\n"
    "  TOTAL(CASE WHEN s.Lahdeverollinen IN (0, 2) THEN p.EPASotuton END) AS KOHTA503,\n"
    "  TOTAL(CASE WHEN s.Lahdeverollinen = 1 THEN p.EPASotuton END) AS KOHTA504,\n"
    "  TOTAL(CASE WHEN s.Lahdeverollinen IN (0, 2) THEN p.Vero END) AS KOHTA505,\n"
    "  TOTAL(CASE WHEN s.Lahdeverollinen = 1 THEN COALESCE(p.Vero, 0) + COALESCE(p.SvMaksu, 0) END) AS KOHTA509,\n"
    "  TOTAL(p.Sotu) AS KOHTA507\n"
    "FROM VN_PALKAT p LEFT JOIN PerusDB.VN_Suorituslajit s ON s.Tunnus = p.PKSuorituslaji\n"
    "WHERE p.KuittausPvm BETWEEN :AlkuPvm AND :LoppuPvm AND +p.Pvaihe > 0");

// The company's row; one row also when the company details are missing.
const QString Yritys = QStringLiteral("FROM (SELECT 1) yksi LEFT JOIN MR_YRITYSTIEDOT y ON 1 = 1");

const char *const Vahennykset[] = {"KOHTA506", "KOHTA508", "KOHTA510", "KOHTA515", "KOHTA516"};

} // namespace

QDateTime KuukaudenAlku(const QDate &kuukausi)
{
    return QDateTime(QDate(kuukausi.year(), kuukausi.month(), 1), QTime(0, 0));
}

QDateTime KuukaudenLoppu(const QDate &kuukausi)
{
    const QDate ensimmainen(kuukausi.year(), kuukausi.month(), 1);
    return QDateTime(ensimmainen.addMonths(1).addDays(-1), QTime(23, 59, 59, 999));
}

void SidoKuukausi(Query &kysely, const QDate &kuukausi)
{
    kysely.setParam(QStringLiteral("AlkuPvm"), KuukaudenAlku(kuukausi).date());
    kysely.setParam(QStringLiteral("LoppuPvm"), KuukaudenLoppu(kuukausi));
}

QString ValvontailmoituksenSummatSql()
{
    return QStringLiteral("SELECT y.LyTunnus AS KOHTA010, s.KOHTA501, s.KOHTA502, s.KOHTA503, s.KOHTA504, "
                          "s.KOHTA505, s.KOHTA509, s.KOHTA507,\n"
                          "  0.0 AS KOHTA506, 0.0 AS KOHTA508, 0.0 AS KOHTA510\n")
        + Yritys + QStringLiteral(", (") + Summat + QStringLiteral(") s\nLIMIT 1");
}

KuukaudenSummat LueSummat(const Query &kysely)
{
    const auto summa = [&kysely](const char *nimi) { return kysely.fieldByName(QString::fromLatin1(nimi)).asFloat(); };
    return {summa("KOHTA501"), summa("KOHTA502"), summa("KOHTA503"), summa("KOHTA504"),
            summa("KOHTA505"), summa("KOHTA507"), summa("KOHTA509")};
}

void MuodostaValvontailmoitusKysely(Query &kysely, const QDate &kuukausi, const KuukaudenVahennykset &v,
                                    const PalkatonJakso &palkaton)
{
    kysely.close();
    kysely.clearParams();
    kysely.clearSql();
    kysely.addSql(QStringLiteral("SELECT"));
    kysely.addSql(QStringLiteral("y.LyTunnus AS KOHTA010,"));
    for (const char *nimi : Vahennykset)
        kysely.addSql(QStringLiteral("CAST(:%1 AS REAL) AS %1,").arg(QLatin1String(nimi)));
    kysely.addSql(QStringLiteral(":KOHTA052 AS KOHTA052,"));
    kysely.addSql(QStringLiteral("CAST(:EiPalkanmaksua AS INTEGER) AS EiPalkanmaksua,"));
    kysely.addSql(QStringLiteral(":KOHTA056A AS KOHTA056A, :KOHTA056B AS KOHTA056B,"));
    kysely.addSql(QStringLiteral("CAST(:Vahennyksia AS INTEGER) AS Vahennyksia,"));
    kysely.addSql(QStringLiteral("s.KOHTA501, s.KOHTA502, s.KOHTA503, s.KOHTA504, s.KOHTA505, s.KOHTA509, s.KOHTA507"));
    kysely.addSql(Yritys + QStringLiteral(", (") + Summat + QStringLiteral(") s"));
    kysely.addSql(QStringLiteral("LIMIT 1"));

    const double arvot[] = {v.k506, v.k508, v.k510, v.k515, v.k516};
    for (int i = 0; i < 5; ++i)
        kysely.setParam(QString::fromLatin1(Vahennykset[i]), arvot[i]);
    kysely.setParam(QStringLiteral("KOHTA052"), KuukaudenAlku(kuukausi).date());
    // The zero date stands for a month not told.
    const QDate nolla(1899, 12, 30);
    kysely.setParam(QStringLiteral("EiPalkanmaksua"), palkaton.kaytossa ? 1 : 0);
    kysely.setParam(QStringLiteral("KOHTA056A"), palkaton.kaytossa ? palkaton.alku : nolla);
    kysely.setParam(QStringLiteral("KOHTA056B"), palkaton.kaytossa ? palkaton.loppu : nolla);
    kysely.setParam(QStringLiteral("Vahennyksia"), v.vahennyksia() ? 1 : 0);
    SidoKuukausi(kysely, kuukausi);
    kysely.open();
}

bool ValvontailmoitusKuukaudelle(const Query &kysely, const QDate &kuukausi)
{
    const QVariant kk = kysely.param(QStringLiteral("KOHTA052"));
    return kk.isValid() && kk.toDate() == KuukaudenAlku(kuukausi).date()
        && kysely.sql().contains(QStringLiteral("EiPalkanmaksua"));
}

KuukaudenVahennykset LueKuukaudenVahennykset(Database &db, int vuosi, int kuukausi)
{
    Statement &s = db.keptStatement(QStringLiteral(
        "SELECT K506, K508, K510, K515, K516 FROM VN_KK_ilmoitus WHERE Vuosi = ? AND KK = ?"));
    const auto valmis = qScopeGuard([&s] { s.reset(); });
    s.bind(1, vuosi);
    s.bind(2, kuukausi);
    KuukaudenVahennykset v;
    if (s.step())
        v = {s.real(0), s.real(1), s.real(2), s.real(3), s.real(4)};
    return v;
}

void TallennaKuukausi(Database &db, int vuosi, int kuukausi, const KuukaudenSummat &s, const KuukaudenVahennykset &v)
{
    db.execute(QStringLiteral(
                   "INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K501, K502, K503, K504, K505, K507, K509, "
                   "K506, K508, K510, K515, K516) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)\n"
                   "ON CONFLICT (Vuosi, KK) DO UPDATE SET K501 = excluded.K501, K502 = excluded.K502, "
                   "K503 = excluded.K503, K504 = excluded.K504, K505 = excluded.K505, K507 = excluded.K507, "
                   "K509 = excluded.K509, K506 = excluded.K506, K508 = excluded.K508, K510 = excluded.K510, "
                   "K515 = excluded.K515, K516 = excluded.K516"),
               {vuosi, kuukausi, s.k501, s.k502, s.k503, s.k504, s.k505, s.k507, s.k509, v.k506, v.k508, v.k510,
                v.k515, v.k516});
}
