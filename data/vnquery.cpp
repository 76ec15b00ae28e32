/*
 * Each query kind is tied to its database when built: company or base data.
 */
#include "data/vnquery.h"

#include "data/schema/tablecatalogue.h"

TVNQuery::TVNQuery(QObject *parent)
    : Query(parent)
{
    setDatabaseName(schema::CompanyDatabase);
}

TVNQueryPer32::TVNQueryPer32(QObject *parent)
    : Query(parent)
{
    setDatabaseName(schema::BaseDataDatabase);
}
