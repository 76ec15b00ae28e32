#pragma once

#include <QString>

// The company's text log "Vexaro_LOG.TXT": three header lines when the file
// is made, then one line an event, "dd.mm.yyyy hh:nn:ss [user]  message",
// in Windows-1252 with CR LF. The file is opened, written and closed for
// every line and never truncated.

inline const QString TekstilokinNimi = QStringLiteral("Vexaro_LOG.TXT");

// The line of one event (carriage returns and line feeds become blanks).
QString TekstilokinRivi(const QString &kayttaja, const QString &viesti);

// Appends one event to the log in `hakemisto` (when empty, the user's data
// folder "Vexaro" under the XDG data home, made when missing). The header's date is in the process's short date format; the
// process's formats are left as they are. False, with the text of the error dialog in
// `virhe`, when the file could not be made, opened or written.
// `otsikonVersio` is the version the header names (by default the current
// data version).
bool KirjoitaTekstiLokiin(const QString &hakemisto, const QString &kayttaja, const QString &viesti,
                          QString *virhe, const QString &otsikonVersio = {});
