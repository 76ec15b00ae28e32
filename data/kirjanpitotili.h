#pragma once

#include <QString>
#include <QVariant>

class Database;

// The one rule of a ledger account typed anywhere in the program (the
// transfer's payment account, a bank account's ledger account, a pay type's
// account, the employer's contribution account, the account the pay types
// are moved onto) and of the account picker: an account number that the
// company's chart of accounts holds on a row that is no heading.

// The row kind of a heading in the chart (RiviLaji).
constexpr int OtsikonRiviLaji = 1;

// A heading has no account number, or is of the heading kind: the shipped
// charts number their headings to keep them before their accounts.
bool OnOtsikkorivi(const QString &tiliNro, const QVariant &riviLaji);

// What is wrong with `tili` as an account of the chart `tilikartta` (the
// company's "TiliK", or the table of the next fiscal year's bookkeeping as
// the catalogue names it): the refusal naming the account, or an empty text
// when it is one. An empty text is not judged here: each place says whether
// its account may be left out.
QString KirjanpitotilinVirhe(Database &db, const QString &tili, const QString &tilikartta = QStringLiteral("TiliK"));
