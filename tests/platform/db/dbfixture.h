#pragma once

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <memory>

// A company database in a fresh temporary folder, named "DBVN".
struct DbFixture {
    QTemporaryDir dir;
    std::unique_ptr<Database> db;

    explicit DbFixture(const QString &name = QStringLiteral("DBVN"));
    QString folder() const { return dir.path(); }
};

// Employees keyed by number, with a case-insensitive name index and a descending one.
TableDef employeeTable();
// Creates employeeTable() and fills it with (1, "Virtanen", "Matti"), (2, "Äijälä", "Olli"),
// (3, "aalto", "Anna"), (4, "Öhman", "Eero"), (5, "Nieminen", "Liisa").
void createEmployees(Database &db);
