#pragma once

#include <QString>
#include <QStringList>

// The withholding of one pay from the employee's tax card: source tax,
// secondary employment, or the tax card with its daily or annual limits and
// up to three percentages. Pure arithmetic; the engine reads the inputs and
// writes the result into the withholding row.

enum class VeroJarjestelma {
    Lahdevero,    // a source-taxed payment kind
    Sivutoimi,    // payment kind 1200, not source-taxed
    Verokortti,   // any other kind
};

struct VeroLahtotiedot {
    VeroJarjestelma jarjestelma = VeroJarjestelma::Verokortti;
    double epa = 0;          // E, pay subject to withholding of this pay
    int pvmKpl = 0;          // tax days of the period
    bool kkPalkka = false;   // monthly pay: the daily limit is the limit of one pay
    double pvRaja = 0;       // Dr
    double vuosiRaja = 0;    // R1
    double vuosiRaja2 = 0;   // R2
    double perusPros = 0;    // p1
    double lisaPros = 0;     // p2
    double lisaPros2 = 0;    // p3
    double joMaksettu = 0;   // J
    double kumPidPalkka = 0; // K
    // No tax card given: every pay subject to withholding is withheld at
    // `verokortitonPros` (source tax keeps its own percentage).
    bool verokortti = true;
    double verokortitonPros = 0;
    // Shown in the trace only.
    double vahEnEpid = 0;
    double ulkOpVah = 0;
    // Whether the trace lines are written (they are shown only with the trace on).
    bool jaljitys = true;
};

struct Ennakonpidatys {
    double pidatys = 0;        // W, rounded to cents
    QString riviteksti;        // the withholding row's text (at most 70 characters)
    QStringList jaljitys;      // the trace lines of the tax card and the working
};

Ennakonpidatys LaskeEnnakonpidatys(const VeroLahtotiedot &tiedot);

// The withholding of a pay whose payee gave no tax card: the year's rate and
// the public rule the payment kind names for it.
struct VerokortitonPidatys {
    double prosentti = 0;
    QString peruste;
};

// What the pay says, and approval asks about, when the employee gave no tax
// card and the pay was withheld at the year's rate.
QString VerokortitonPidatysTeksti(const VerokortitonPidatys &pidatys);
