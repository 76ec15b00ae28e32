#pragma once

#include "repair/sivumaara.h"

#include <QList>
#include <QString>
#include <QStringList>

// The check of a whole database file: its header's page count against its
// size, and SQLite's integrity check over every page, every finding counted
// by its kind. The check only reads.
struct TiedostonTarkistus {
    bool luettu = false;          // the integrity check could be run
    bool varattu = false;         // it could not, another program holding the file
    Sivumaara sivumaara;
    QStringList havainnot;        // the first findings, or why it could not be checked
    int havaintoja = 0;           // every finding of the integrity check
    int kayttamattomia = 0;       // pages nothing uses
    int taulunSivuja = 0;         // of those, pages of a table's tree: a tree lost them
    int vapaalista = 0;           // findings of the free list (its count in the header)
    bool ehja() const { return luettu && havaintoja == 0 && !sivumaara.vaarin(); }
    // Only findings the tidy-up mends: pages nothing uses that hold no
    // table's rows (or whose table has been rebuilt), and the free list.
    bool siivottavissa(bool taulutRakennettu) const
    {
        return luettu && !sivumaara.vaarin() && havaintoja > 0 && havaintoja == kayttamattomia + vapaalista
               && (taulutRakennettu || taulunSivuja == 0);
    }
    // The findings for the log, counted by kind.
    QString kuvaus() const;
};

TiedostonTarkistus tarkistaTiedosto(const QString &tietokanta);

// The tidy-up, only after the file is backed up: a VACUUM gives the unused
// pages back and writes the free list anew, every row keeping its rowid
// (also in a table no index holds); the file is then checked again.
TiedostonTarkistus siivoaTiedosto(const QString &tietokanta);
