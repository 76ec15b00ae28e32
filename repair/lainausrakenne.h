#pragma once

#include <QString>

#include <functional>

enum class LainausTulos { Onnistui, VarmuuskopioEpaonnistui, Epaonnistui };

// "Rebuild with Borrow": the table of `kohdePolku` gets the structure (columns
// and indexes) its namesake has in the database `lahdeTietokanta`; its rows
// are copied back by column name. The table is first copied aside as
// "CopyOf<table>", which is dropped at the end. Only the other file's
// CREATE TABLE of that table and its CREATE INDEX statements are run (a
// statement doing anything else refuses the borrow); its triggers and views
// are left out, the table keeping its own triggers. Everything runs in one
// transaction, so on any error the table stays as it was. Each step writes
// its log line through `loki`.
LainausTulos lainaaRakenne(const QString &lahdeTietokanta, const QString &kohdePolku,
                           const std::function<void(const QString &)> &loki);
