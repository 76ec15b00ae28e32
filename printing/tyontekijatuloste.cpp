// The employee print-out filled from an RTF template.
#include "printing/tulosta.h"

#include "platform/rtf/rtfreader.h"
#include "printing/raportintulostus.h"

void TFormTulosta::TulostaTyontekijaTuloste(const QString &Teksti)
{
    TulostaAsiakirja(*this, rtf::toHtml(Teksti.toLatin1()));
}
