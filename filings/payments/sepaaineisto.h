#pragma once

#include "filings/payments/xmlelementti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One payment of the payment table (`VN_SEPAMaksut`) as the SEPA file reads it.
struct SepaMaksu {
    int Nro = 0;
    QDate EraPVM;
    QString VeloitusPTiliSepa;  // the payer's IBAN
    QString ToiNimi;
    QString ToiKatuOs;          // the payee's address, when stored
    QString ToiPosNro;
    QString ToiPosOs;
    QString Maakoodi;
    QString ToiTiliNroSepa;     // the payee's IBAN
    QString ToiTiliBIC;
    qint16 ViiteTapa = 0;       // 1 reference, 5 message, 7 message without blanks
    QString LaskuNro;
    QString SEPAsotu;           // the payee's personal identity code
    QString Viite;
    double LaskunSumma = 0.0;
    // Written by the filler: the execution date of the payment's block.
    QDate VeloitusPVM;
};

// The file-level values of a salary payment file.
struct SepaAineisto {
    QString MaksajanNimi;
    QString AineistoTunniste;   // message identifier
    QString TunnusSepa;         // the account's SEPA service identifier
    QString MaksajanBIC;        // stored with the account: for a bank its code does not tell
    QString MaksajanMaakoodi;
    // One execution date for every payment; invalid: each payment's own
    // due date, one block per date. A date in the past is moved to today.
    QDate VeloitusPaiva;
};

// "Palkka <pay>, työntekijä <employee number> <name>": how a refusal names
// the payment.
QString SepaMaksunTunnistus(const SepaMaksu &maksu);

// Fills `dokumentti` with the salary payment file of `maksut`: the payments
// are put in due-date order, payees abroad after the Finnish ones of their
// date, a new payment block starts at every change of due date (none for
// the fixed date) and between the Finnish payees and those abroad (whose
// blocks carry no salary category), and each payment gets the
// execution date of its block in `VeloitusPVM`. A value the file cannot be
// made with throws SepaVirhe; a payee without a valid country code is first
// reported by number with MuistioVirhe. A finished document that breaks the
// message schema's simple rules throws SepaVirhe too (TarkistaSepaDokumentti).
// After a throw the document must not be saved. Returns what the bank will
// read in place of each name, address and message that had characters
// outside the banks' set (SepaTeksti), a line each, for the user to see.
QStringList TaytaSepaAineisto(XmlDokumentti &dokumentti, const SepaAineisto &aineisto, QList<SepaMaksu> &maksut);
