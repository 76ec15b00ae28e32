#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The company descriptor TIEDOT.DAT that every program of the installation
// keeps in a company folder: the company's name, which programs have data in
// the folder and in what state ("OHJELMAT"), and each program's own section
// and list of files ("<program> TIEDOSTOT"). Section and key names are
// compared without regard to case. Each routine opens the file, does its
// work and lets it go; a missing file reads as empty and a write creates it.
// `dir` is the company folder, with or without a trailing "/".

QString TiedotDatName();
QString TiedotDatPath(const QString &dir);

// A date and a moment as the descriptor keeps them, whatever the screen
// shows: "dd.mm.yyyy" and "dd.mm.yyyy hh:nn:ss".
QString TiedotDatPaiva(const QDate &paiva);
QString TiedotDatHetki(const QDateTime &hetki);

QString HaeYrityksenNimi(const QString &dir);
int HaeFenmoraTila(const QString &dir);
int HaeVexaroTila(const QString &dir);
int HaeOhjelmanTila(const QString &dir, const QString &program);
QString HaeFenmoraKuvaus(const QString &dir);
// The key names of "OHJELMAT", upper-cased, into `list`; gives their number.
int HaeOhjelmat(const QString &dir, QStringList &list);
// Clears `list` and fills it with the upper-cased values of the section
// program + " Tiedostot".
void HaeOhjelmanTiedostot(const QString &dir, const QString &program, QStringList &list);
// Removes from `list` every item `other` holds (case ignored).
void PoistaListasta(QStringList &list, const QStringList &other);

// Registers `program` with the model number `model` (and "Lomvera" = -1 for
// a model above 200), its registration date, time and log table.
void RekisteroiOhjelma(const QString &dir, const QString &program, int model);
// Saves a positive state under the program's "Lukko" and sets it to -2;
// other states are left alone.
void LukitseOhjelma(const QString &dir, const QString &program);
// Puts a saved "Lukko" of 1 or more back and deletes it; false when there
// was none.
bool VapautaOhjelma(const QString &dir, const QString &program);

void PoistaOsio(const QString &dir, const QString &section);
void PoistaOhjelmaAvain(const QString &dir, const QString &program);
// Erases every section whose name begins with `program` (case ignored).
void PoistaOhjelmanOsiot(const QString &dir, const QString &program);

// What the removal of a program's data asks of the user.
class PoistonKysyja {
public:
    virtual ~PoistonKysyja() = default;
    virtual void tiedota(const QString &text) = 0;
    virtual bool vahvista(const QString &text) = 0;
};

// Removes one program's data from a company: the files and tables only it
// lists (names that are not plain file names are skipped), its sections and
// its "OHJELMAT" key. When no program is left and the folder is a numbered
// company folder directly under `yrityksetHakemisto`, offers to remove the
// folder, which is then removed only when nothing else is left in it.
// True when the program had data here.
bool PoistaOhjelmaYrityksesta(const QString &dir, const QString &program, const QString &yrityksetHakemisto,
                              PoistonKysyja &kysyja);
