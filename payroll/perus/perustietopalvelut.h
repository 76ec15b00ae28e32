#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the basic-data window and its editors use of the program's parts
// above the payroll: the bookkeeping's account picker, the bank-account
// editor, the report hub and the employee print-out. The program sets them at start-up; a button
// whose service is not set stays disabled.
struct PerustietoPalvelut {
    // Lets the user pick a ledger account starting from `tili`; with OK
    // `tili` becomes the chosen account, with cancel it stays as it was.
    std::function<void(QString &tili)> ValitseTili;
    // Shows the bank-account editor over the data module's bank accounts,
    // with its insert button. The number (`Nro`) of the account current when
    // it was closed with OK, its pending edit posted; 0 when not OK.
    std::function<int(QWidget *omistaja)> MuokkaaPankkitileja;
    // Shows the bank-program editor "Pankkiohjelmat" over the data module's
    // bank programs.
    std::function<void(QWidget *omistaja)> MuokkaaPankkiohjelmia;
    // The employee list with its options dialog.
    std::function<void(QWidget *omistaja)> TulostaTyontekijat;
    // The pay types of the current pay year.
    std::function<void(QWidget *omistaja)> TulostaPalkkalajit;
    // The calculation data with the benefit and allowance values of `vuosi`.
    std::function<void(QWidget *omistaja, int vuosi)> TulostaLaskentatiedot;
    // The employee print-out window "Työntekijätuloste" for the employee
    // `tekijaNro` with the templates of the settings folder.
    std::function<void(QWidget *omistaja, int tekijaNro)> Tyontekijatuloste;
    // The employee template reports and forms "Työntekijäraportit".
    std::function<void(QWidget *omistaja)> Tyontekijaraportit;
};

// The program's one set of these services.
PerustietoPalvelut &Perustietopalvelut();
