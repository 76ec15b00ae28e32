#pragma once

#include "platform/db/query.h"

// A query on the company database "DBVN", whose SQL reaches the base data as
// "PerusDB.<table>" and the settings as "AsetusDB.<table>". Created for one
// statement, filled, opened or executed, and freed.
class TVNQuery : public Query {
    Q_OBJECT
public:
    explicit TVNQuery(QObject *parent = nullptr);
};

// The same on the shared base-data database "PerusDB".
class TVNQueryPer32 : public Query {
    Q_OBJECT
public:
    explicit TVNQueryPer32(QObject *parent = nullptr);
};
