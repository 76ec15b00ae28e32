#pragma once

class Database;

// The company's own row (MR_YRITYSTIEDOT) was once written without its key,
// which the repair tool's check reports as a row without a key. When a
// company is opened, every such row gets the first free number (1 in a
// company of its own) in one transaction, and the company log says which.
// Nothing is written when every row has its key.
void TarkistaYrityksenTunnus(Database &db);
