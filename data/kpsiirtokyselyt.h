#pragma once

#include <QString>

// The statements of the data module's bookkeeping-transfer queries: the pays
// marked for the transfer (Valittu 'X') that are paid (PVaihe 2 or more) and
// not yet transferred (KPVaihe 0), each summed on the pay types of its own
// pay year.
namespace kpsiirtokyselyt {

// The marked pays not yet transferred, as a condition on the pays "p".
inline const QString Merkityt = QStringLiteral("p.Valittu = 'X' AND p.PVaihe >= 2 AND p.KPVaihe = 0");

// The voucher leaves out a pay type whose rows over the chosen pays cancel
// to 0,00: the groups of pay rows "pr" kept.
inline const QString NollattomatSummat = QStringLiteral("HAVING ROUND(TOTAL(pr.PrYhteensa), 2) <> 0");

// The voucher's pay-type sums: per ledger account and pay type the sum of
// the rows (Summa), the account (Tili), the pay type (PLNro), its name
// (Selite) and the latest payment date of the pays summed (KuittausPvm);
// only pay types with an account and a sum that is not zero.
QString Summat();
// The pays of the voucher: PalkkaNro, TekijaNimi (the employee's whole
// name), AlkaaPvm, LoppuuPvm, KuittausPvm, Brutto, LuonEdYhteensa and
// SaaRahaa, by payment date and name.
QString Palkat();
// The pay types with an account as an empty voucher: the columns of a
// voucher row (Summa, Debet, Kredit, Tili, PLNro, Selite, AlvTili, AlvSumma,
// OnAlvRivi, KuittausPvm, ALVProsenttiKoodi, Bruttosumma) with zero sums,
// and the pay year (PLPalkkaVuosi), by year, account and pay type.
QString Tiliointipohja();

} // namespace kpsiirtokyselyt
