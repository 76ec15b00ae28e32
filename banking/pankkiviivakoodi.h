#pragma once

#include <QDate>
#include <QString>

// The Finnish bank virtual barcode of a payment: 54 digits of the receiving
// account, the amount, the reference and the due date. Version 5 carries an
// RF creditor reference, version 4 a national one.
//
// Empty when no barcode can carry the payment: an amount below zero or above
// 999 999,99, an account that is not a Finnish IBAN, a reference whose check
// digits do not hold or that does not fit its field, or a due date that is
// not valid.
QString PankkiViivakoodi(const QString &iban, const QString &viite, const QDate &erapaiva, double summa);

// The largest amount the barcode's amount field holds.
inline constexpr double ViivakoodinSuurinSumma = 999999.99;
