#pragma once

// One employee's pay of a month in the end-to-end tests: the employee as
// typed in the employee editor, the rows typed on the pay entry form and the
// header's figures reckoned by hand, with the checks every such test makes
// of them.

#include "tilakehys.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct Palkka {
    QString sukunimi, etunimi, hetu, iban;
    QDate aloitti;
    double perusPros, lisaPros, tuloraja, ansaittu;   // the tax card and what was earned before
    double tunnit, tuntipalkka, km, ayMaksu;          // the rows
    double brutto, vero, telTt, telTa, tvmTt, tvmTa, sotu, pvRaha, kmRaha, netto;
    bool eiTyel = false;                              // "Ei TYEL:ä" ticked on the pay

    // The employee as typed in the employee editor.
    Tyontekija tyontekija() const;
};

// The sum of a pay's figure over `palkat`, to the cent.
double summa(const QList<const Palkka *> &palkat, double Palkka::*luku);

// The pay form header's figures as they stood before the approval, and the
// approval, are the pay's as reckoned by hand.
void vertaaLaskettuun(const QMap<QString, double> &laskettu, const Palkka &p);

// The pay's slip in the slips' text `teksti` (from the employee's name to the
// next slip) has a line matching each of `rivit`.
void laskelmassa(const QString &teksti, const Palkka &p, const QStringList &rivit);
