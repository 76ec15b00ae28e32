#pragma once

#include <QDate>
#include <QString>

class Database;

// The banks take a SEPA file's message identifier once in at least three
// months (Nordea, pain.001.001.02 GrpHdr/MsgId: "Unique for at least 3
// months", https://knowledge.xmldation.com/support/nordea/msgid).
inline constexpr int TunnisteenKuukaudet = 3;

// The payment file of the register `VN_LMPRek` made with the message
// identifier `tunniste` within the three months before `tanaan`, the latest
// one, as "<file> (<date and time>)"; empty when there is none.
QString AiempiAineistoTunnisteella(Database &db, const QString &tunniste, const QDate &tanaan);
