#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class MemDataset;

// The figures of the employer's payment slip and the rules that turn them
// into the slip: the due date of a period, the totals and the summary lines.

// The due date of the employer's payments of a period: for month m of year y
// the 12th of month m + 1 (the 12th of January of y + 1 after December); for
// "Q1" the 12th of May, "Q2" of August, "Q3" of November of y and "Q4" the
// 12th of February of y + 1. Invalid for any other period.
QDate KausiveroErapaiva(const QString &kausi, int vuosi);

// The sum of the amount texts that are not empty ("1 234,50" or "1234,50");
// a text that is not a number throws ConvertError.
double SummaTeksteista(const QStringList &summat);

// An amount as the slip, the employer's payments window and the archived
// returns show it: thousands apart, two decimals, the decimal comma
// ("1 234,50").
QString SlipinRaha(double summa);
// An amount text ("1234,50" or "1 234,50") in that form; a text that is not
// a number stays as it is.
QString SlipinRahana(const QString &summa);
// An amount text as the return's file takes it: two decimals after the
// comma, no thousands separators ("1234,50"); a text that is not a number
// stays as it is.
QString TiedostonRahana(const QString &summa);

// The slip's figures as the window shows them.
struct TilisiirronTiedot {
    // The employer's payments of the payroll and their period.
    QString palkkaKausi, palkkaVuosi;
    QString ennakonpidatys, lahdevero, sairausvakuutusmaksu; // 604, 608, 610
    // The self-assessed taxes of the bookkeeping and their period.
    QString kirjanpitoKausi, kirjanpitoVuosi;
    QString alv, muutVerot, viivastysseuraamukset; // 308, 309, 310
    QString yhteensa;                             // all payments
};

// The summary printed on the slip, line by line (tabs align the amounts).
QStringList TilisiirronErittely(const TilisiirronTiedot &tiedot);

// One slip as its record holds it.
struct Tilisiirtotietue {
    QString pankki;          // the receiving bank
    QString maksajanNimi, maksajanKatuOs, maksajanPostiOs;
    QString tililtaNro;      // the payer's account
    QString iban, bic;       // the receiving account
    QString viite;
    QDate erapaiva;          // printed d.M.yyyy on every desktop
    double yhteensa = 0;
};

// Why the slip cannot be paid to `iban`, the tax administration's receiving
// account as chosen or typed: blank, or not a valid Finnish IBAN. Empty
// when it can.
QString SaajanTilinPuute(const QString &iban);

// The payee's name on every slip.
inline const QString TilisiirronSaaja = QStringLiteral("VEROHALLINTO");

// Empties the slip table and gives it the slip's one record, the barcode
// included (empty when the payment cannot be coded, see PankkiViivakoodi).
void TaytaTilisiirtotietue(MemDataset &taulu, const Tilisiirtotietue &tietue);

// The slip's note in place of a barcode that could not be made: the amount
// beyond the barcode's field, or the account or reference that do not fit.
QString ViivakoodiPuuttuu(double summa);
