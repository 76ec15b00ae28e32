#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Query;

// The sums of a periodic return: the approved and paid pays of the period
// (payment date within it, both ends included) by the source-tax mark of
// their payment kind, with the company's name and business identity code.

// The statement of the data module's query QueryKAusiveroilmoitus1 (its
// parameters AlkuPvm and LoppuPvm); one row also when the company details
// are missing, a sum over no pays is empty.
QString KausiveroSummienSql();

// The first and the last moment (23:59:59.999) of a month or a quarter.
struct KausiveronJakso {
    QDateTime alku, loppu;
};
KausiveronJakso KuukaudenJakso(const QDate &kuukausi);
KausiveronJakso NeljanneksenJakso(int vuosi, int neljannes);

struct KausiveronSummat {
    QString nimi, ytunnus; // trimmed
    // As the form shows them ("1234,50"; "0,00" for an empty sum).
    QString s601, s602, s605, s606, s609, s610;
};

// Binds the period to the query, opens it and reads the sums. The query gets
// the statement of KausiveroSummienSql when it has none.
KausiveronSummat LueKausiveronSummat(Query &kysely, const KausiveronJakso &jakso);
