#pragma once

#include <QString>

class Database;

// The diary table of a company made by an earlier build lacks the column
// Koonti and the indexes of the diary's list; they are added when the company
// is opened, in one transaction, so that the table is then laid out as a new
// company's; so are the tables of the events' exchange state and of the
// versions the master has seen. Nothing is done when everything is there.
void TarkistaPaivakirjanRakenne(Database &db);
