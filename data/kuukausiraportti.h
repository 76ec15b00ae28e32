#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;
class Query;

// The monthly report of the employer's payments: the month's sums of the
// approved pays by the source-tax mark of their payment kind, the deductions
// of overpaid payments kept per month in VN_KK_ilmoitus, and the notice data
// that the monthly report window, the report hub and the notice file read.

// The first moment of the month and its last, 23:59:59.999 of its last day.
QDateTime KuukaudenAlku(const QDate &kuukausi);
QDateTime KuukaudenLoppu(const QDate &kuukausi);

// Binds the month to a query of the parameters AlkuPvm and LoppuPvm. A
// stored day ("2024-02-01") sorts before that day's first moment as text, so
// the start is bound as the day itself.
void SidoKuukausi(Query &kysely, const QDate &kuukausi);

// The statement of the data module's QueryValvontailmoitus1: one row with the
// business identity code KOHTA010, the sums KOHTA501 to KOHTA505, KOHTA507
// and KOHTA509 (0 over no pays) and the deductions KOHTA506, KOHTA508 and
// KOHTA510 at 0.
QString ValvontailmoituksenSummatSql();

// The month's sums as stored with the month.
struct KuukaudenSummat {
    double k501 = 0, k502 = 0, k503 = 0, k504 = 0, k505 = 0, k507 = 0, k509 = 0;
};

// The deductions of overpaid payments: withholding (506), tax at source
// (508), contribution (510) and the low-pay subsidies (515, 516).
struct KuukaudenVahennykset {
    double k506 = 0, k508 = 0, k510 = 0, k515 = 0, k516 = 0;
    bool vahennyksia() const { return k506 > 0 || k508 > 0 || k510 > 0 || k515 > 0 || k516 > 0; }
};

// The months without pays the notice tells of ("056"); unset when not told.
struct PalkatonJakso {
    bool kaytossa = false;
    QDate alku, loppu;
};

// Reads the sums of an open QueryValvontailmoitus1 or QueryValvontailmoitus2.
KuukaudenSummat LueSummat(const Query &kysely);

// Writes the notice statement of the month into the query (the data module's
// QueryValvontailmoitus2), binds the month, the deductions and the months
// without pays, and opens it. One row: KOHTA010, KOHTA506, KOHTA508,
// KOHTA510, KOHTA515, KOHTA516, KOHTA052 (the month's first day),
// EiPalkanmaksua (0 or 1), KOHTA056A and KOHTA056B (the zero date
// 30.12.1899 when not told), Vahennyksia (0 or 1) and the sums KOHTA501 to
// KOHTA505, KOHTA509 and KOHTA507.
void MuodostaValvontailmoitusKysely(Query &kysely, const QDate &kuukausi, const KuukaudenVahennykset &vahennykset,
                                    const PalkatonJakso &palkaton);
// True when the query holds the notice statement of that month.
bool ValvontailmoitusKuukaudelle(const Query &kysely, const QDate &kuukausi);

// The month's stored deductions; zero when the month has no row.
KuukaudenVahennykset LueKuukaudenVahennykset(Database &db, int vuosi, int kuukausi);
// Stores the month's sums and deductions: its row is added, or updated when
// the month has one, in one statement.
void TallennaKuukausi(Database &db, int vuosi, int kuukausi, const KuukaudenSummat &summat,
                      const KuukaudenVahennykset &vahennykset);
