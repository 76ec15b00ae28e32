#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

class Database;

// One working-time row of an employee (a row of VN_Tyoaika): the start and
// end of work and of the break, and a comment. A row without a break has
// its break start and end both at the end of work.
struct TTYoaikaRecord {
    int TekijaNro = 0;
    QString Nimi;  // the employee's name as the choosers show it
    QDateTime Aloitusaika;
    QDateTime LopetusAika;
    QDateTime TaukoAlkoi;
    QDateTime TaukoLoppui;
    QString Kommentti;
};

// The working time of the row in seconds: end minus start, less the break
// when both break moments are set.
qint64 TyoaikaSekunteina(const TTYoaikaRecord &rivi);
// Why the row cannot be stored (its working time is negative or a day or
// more); empty when it can.
QString TyoaikaVirhe(const TTYoaikaRecord &rivi);

// The employee already has a row starting at the same moment.
class TyoaikaRistiriita : public std::runtime_error {
public:
    // `rivi`: the place of the conflicting row among those stored together.
    explicit TyoaikaRistiriita(int rivi = -1);
    int rivi;
};

// The message of a row stored twice for the same start moment.
inline const QString RistiriitaViesti =
    QStringLiteral("Ristiriita tallenuksessa: Henkilö on jo tallennettu aiemmin. Tarkista tiedot.");

// Stores a new row with its total; TyoaikaRistiriita when the employee has
// a row of the same start.
void LisaaTyoaika(Database &db, const TTYoaikaRecord &rivi);
// Replaces the employee's row of the start `vanhaAlku` by `rivi` in one
// transaction: on any failure the stored row stays as it was.
void KorvaaTyoaika(Database &db, const QDateTime &vanhaAlku, const TTYoaikaRecord &rivi);
// Stores every row in one transaction: all of them or, on any failure (a
// TyoaikaRistiriita naming the first conflict), none.
void TallennaTyoajat(Database &db, const QList<TTYoaikaRecord> &rivit);
// Deletes the employee's row of the start `alku`.
void PoistaTyoaika(Database &db, int tekijaNro, const QDateTime &alku);
