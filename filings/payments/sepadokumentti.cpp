#include "filings/payments/sepadokumentti.h"

XmlElementti &Sepa::Juuri(XmlDokumentti &dokumentti)
{
    return dokumentti.juuri(QStringLiteral("Document"));
}
