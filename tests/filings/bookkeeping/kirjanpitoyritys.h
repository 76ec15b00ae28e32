#pragma once

// A company with the bookkeeping program's tables beside the payroll's: a
// chart of accounts with a VAT account and a counter account, a 24 % VAT
// rate, two voucher types, the fiscal period 2017 in TIEDOT.DAT and the
// pay year 2017 with its social-security account. Pays are added with their
// rows; the net pay is the sum of the rows.

#include "data/palkkayritys.h"
#include "data/pyorista.h"
#include "framework/company/tiedotdat.h"
#include "platform/ini/inifile.h"

#include "filings/bookkeeping/kpsiirto.h"

#include <QList>
#include <QPair>

class KirjanpitoYritys : public PalkkaYritys {
public:
    KirjanpitoYritys();
    ~KirjanpitoYritys();

    // Pay types of 2017 and their accounts.
    static constexpr int Tuntipalkka = 100;      // 4000
    static constexpr int Ennakonpidatys = 200;   // 2930
    static constexpr int Myyntipalkkio = 300;    // 4100, VAT account 2939
    static constexpr int Paivaraha = 400;        // no account

    // Adds a pay with its rows (pay type, amount); the net pay is their sum.
    void lisaaPalkka(int palkkaNro, const QDate &kuittaus, const QList<QPair<int, double>> &rivit, double sotu = 0,
                     int pVaihe = 2, int kpVaihe = 0, const QString &valittu = {});
    // The same on an open connection of the company, in its transaction.
    static void lisaaPalkka(Database &db, int palkkaNro, const QDate &kuittaus, const QList<QPair<int, double>> &rivit,
                            double sotu);
    // Writes the fiscal period (keys "TK..." or "STK...") into TIEDOT.DAT.
    void asetaTilikausi(const QString &etuliite, int alkuVuosi, int alkuKk, int loppuVuosi, int loppuKk) const;
    // Creates the bookkeeping tables with their rows in the database of `hakemisto`.
    static void luoKirjanpito(const QString &hakemisto);
    // Sets a transfer of the pays paid in June 2017 to the payment account
    // 1910 with the voucher date 30.6.2017.
    static void kesakuu(TDmKPSiirto &siirto);
    // The posting rows as "TL/TNro/RNro Tilinro Summa ALVSumma Bruttosumma Selite" lines, in key order.
    QStringList viennit(const QString &hakemisto = {}) const;
};
