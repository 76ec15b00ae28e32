#pragma once

#include "data/basedata/sourcetable.h"
#include "platform/db/database.h"

#include <QDir>
#include <QVariantList>

// The payment kinds exactly as the shipped base data has them, in the base
// database `perus`, so that a wrong code or rule there fails the tests that
// pay or report them.
inline void toimitetutSuorituslajit(const QString &perus)
{
    const SourceTable lajit = readSourceTable(
        QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("resources/perusdb/VN_Suorituslajit.csv")),
        false);
    Database db;
    db.open(perus);
    db.execute(QStringLiteral("DELETE FROM VN_Suorituslajit"));
    const QString lause = QStringLiteral("INSERT INTO VN_Suorituslajit (%1) VALUES (%2)")
                              .arg(lajit.columns.join(u','), QStringList(lajit.columns.size(), QStringLiteral("?")).join(u','));
    for (const SourceRow &rivi : lajit.rows) {
        QVariantList arvot;
        for (const QString &arvo : rivi.values)
            arvot << arvo;
        db.execute(lause, arvot);
    }
}
