#pragma once

#include "filings/payments/xmlelementti.h"

#include <QString>

// The ISO 20022 customer credit transfer initiation message, version
// pain.001.001.02: element names, namespaces and the root element.

namespace Sepa {

inline const QString Nimiavaruus = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.02");
inline const QString SkeemaInstanssi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString SkeemanSijainti = Nimiavaruus + QStringLiteral(" pain.001.001.02.xsd");
inline const QString Sanoma = QStringLiteral("pain.001.001.02");

// The root element `Document`, created when the document is empty. It carries
// no namespace until the filler declares them.
XmlElementti &Juuri(XmlDokumentti &dokumentti);

} // namespace Sepa
