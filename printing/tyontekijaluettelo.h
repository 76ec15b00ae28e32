#pragma once

#include <QString>

class Query;

// Writes the employees of `henkilot` from its first row into the CSV file
// `polku` for a spreadsheet or a word processor's labels: the short list's
// four fields or all 24, the country by its name (Finnish for Finland unless
// `ulkomaalaiset`, else English). Every value is quoted, a quote inside it
// doubled, each followed by ";"; Windows-1252 with CR LF; written whole or
// not at all and readable by its owner only. False with a Finnish message in
// `virhe` when a value holds a character the file cannot (naming the
// employee and the field) or the file cannot be written.
bool KirjoitaTyontekijatCsv(Query &henkilot, bool suppea, bool ulkomaalaiset, const QString &polku, QString &virhe);
