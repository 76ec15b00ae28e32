#pragma once

#include <QString>

class Database;
class DatabaseError;

// The three databases of the program as the user knows them.
enum class Tietokantalaji { Yritys, Perustiedot, Asetukset };

// The user's message of a database that cannot be opened: which database and
// file, what is wrong and, when the file is there but unusable, that the
// repair tool Tarmelo can check it.
QString TietokantaVirhe(Tietokantalaji laji, const DatabaseError &virhe);

// The message of the first catalogue table missing from the open base-data
// database `perus`; empty when it has every table.
QString PuuttuvaPerustaulu(Database &perus);
