#pragma once

#include <QDate>
#include <functional>

class MemDataset;
class Query;

// What the voucher printout "KirjanpitoTosite" of a transfer or preview prints.
struct KirjanpitoTosite {
    MemDataset *Siirto = nullptr;   // the voucher rows
    Query *Palkat = nullptr;        // the voucher's pays
    int TositeNro = -1;             // -1: a preview, no number
    QDate AlkuPvm;                  // the period; invalid for the marked pays
    QDate LoppuPvm;
    QDate TositePvm;                // invalid for a preview
    bool MenoTulo = false;          // titles "Meno" and "Tulo" for debit and credit
};

// The one step at which the transfer form prints its voucher: the report
// hub's voucher printout, installed by the program when it starts.
using KirjanpitoTositteenTulostus = std::function<void(const KirjanpitoTosite &)>;
void AsetaKirjanpitoTositteenTulostus(KirjanpitoTositteenTulostus tulostus);
// Prints the voucher through the installed printout; nothing without one.
void TulostaKirjanpitoTosite(const KirjanpitoTosite &tosite);
