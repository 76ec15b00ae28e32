#pragma once

#include <QDate>
#include <QString>

class Database;

// The scratch payment table `VN_SEPAMaksut` of a salary payment file, filled
// from the marked approved pays of the company database.

// Empties the table and copies every marked approved pay into it: the pay's
// number and payment date, the employee's name, address, accounts, country,
// BIC, number and identity code, the message "Palkka ajalta <start> - <end>"
// (remittance kind 5), the net pay, stage 2, marked, debited from `veloitusIBAN`.
void TaytaSEPAMaksut(Database &db, const QString &veloitusIBAN);

// True when every row of the table has the payee's IBAN.
bool KaikillaSEPAMaksuillaIBAN(Database &db);

// Moves each row's debit date (`EraPVM`) and pay date (`SEPApalkkaPv`) onto
// bank days: from the pay's own payment date, or with a valid `yhteinenPaiva`
// from that one debit date with the pay date the next bank day after it.
void LaskeSEPAMaksujenPaivat(Database &db, const QDate &yhteinenPaiva);

// The pays of the table get their row's pay date as payment date and, when
// marked and approved, become paid and are unmarked.
void MerkitsePalkatMaksetuiksi(Database &db);
