#pragma once

#include <QString>

// A table of the repair tool is named by its path: the folder of the
// database file and the table's name, "<folder>/VN_PALKAT". The list shows a
// table of the folder's own database by its name and a table of an immediate
// sub-folder's database as "/<sub-folder>/<name>".
struct TaulunSijainti {
    QString tietokanta; // the database file
    QString taulu;
};

TaulunSijainti sijaintiPolusta(const QString &taulupolku);

// The path of a list row in `kansio`.
QString rivinTaulupolku(const QString &kansio, const QString &rivinTeksti);

// The folder of the database that holds the table of a path.
QString taulupolunKansio(const QString &taulupolku);
