#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The fixed-length domestic payment files LM03 and MAKS: batches of one
// batch record, the transaction records (each followed by a message record
// when its message is long) and one sum record, every record 300 characters.

enum class Tietuemuoto { LM03, MAKS };

// One payment of the payment table as the domestic records read it.
struct KotimainenMaksu {
    QDate EraPVM;
    QString ToiNimi;
    QString ToiKatuOs;
    QString ToiPosNro;
    QString ToiPosOs;
    QString ToiTiliNro;     // the payee's domestic account number
    int ViiteTapa = 0;      // 1 reference; 2, 5 message; 7 reference and message
    QString Viite;
    double LaskunSumma = 0.0;
    // Written for each payment turned into a record: its due date.
    QDate VeloitusPVM;
};

// The file-level values of a domestic payment file.
struct KotimainenAineisto {
    Tietuemuoto muoto = Tietuemuoto::LM03;
    QString Tilinumero;     // the payer's domestic account number
    QString Tunnus;         // the payment service identifier
    QString MaksajanNimi;
    qint16 Rahayksikko = 1;
    // One due date for every payment (one batch); invalid: each payment's own
    // due date, one batch per date. A date in the past is moved to today.
    QDate VeloitusPaiva;
    bool PeitaTilinumero = false;   // fourteen x letters instead of the payer account
    bool NaytaAineisto = false;     // the batch records carry the marker "11111111A1"
};

struct KotimaisetTietueet {
    QStringList rivit;  // the records made, one a line
    QString virhe;      // empty, or why the file must not be sent
    bool onnistui() const { return virhe.isEmpty(); }
};

// The records of `maksut`, put in due-date order, their texts composed
// (composedText) as the records carry them. A record of the wrong length
// (an account of the wrong form, an unknown reference type) stops the file:
// the result then carries the message for the user and must not be saved.
KotimaisetTietueet MuodostaKotimaisetTietueet(const KotimainenAineisto &aineisto, QList<KotimainenMaksu> &maksut);
