#pragma once

#include <QString>

// A company bank account (`PTILIT`) with the bank program (`OR_POhj`) it
// sends its payment files with.
struct MaksuTili {
    int Nro = 0;
    QString TilinNro;           // the domestic account number
    QString IBANTilinumero;
    QString BICKoodi;
    QString Tunnus;
    QString TunnusSepa;
    QString MAPolku;            // the account's payment-file folder
    int PankkiOhjelma = 0;
    QString Ohjelma;            // the bank program's start file or web address
    QString MANimi;             // the bank program's payment-file name
    int LMPTyyppi = 0;
};

// The account `nro` of the company database and its bank program from the
// settings database; an empty account (Nro 0) when there is none.
MaksuTili LueMaksuTili(int nro);

// File-name suggestions for the account by its bank program's naming scheme:
// a SEPA file and a domestic one. The folder is the account's when it exists;
// otherwise the missing folder is reported and the name has no folder.
QString SEPATiedostoNimi(const MaksuTili &tili);
QString TiedostoNimi(const MaksuTili &tili);
