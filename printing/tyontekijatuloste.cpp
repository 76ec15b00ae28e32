// The employee print-out filled from an RTF template.
#include "printing/tulosta.h"

#include "platform/report/reporterror.h"
#include "platform/rtf/rtfreader.h"

void TFormTulosta::TulostaTyontekijaTuloste(const QString &Teksti)
{
    GlobalMuuttujat();
    report::Item *muistio = RvProject->component(QStringLiteral("TyontekijaTuloste.Page1"), QStringLiteral("DataMemo1"));
    if (!muistio || muistio->kind != report::ItemKind::Memo) {
        SuljeProjekti();
        throw report::ReportError(QStringLiteral("Raporttiprojektin sivulta TyontekijaTuloste.Page1 puuttuu muistio DataMemo1."));
    }
    // The document goes to the memo as its value, never as an expression.
    muistio->rich = true;
    muistio->setText(rtf::toHtml(Teksti.toLatin1()));
    AjaRaportti(QStringLiteral("TyontekijaTuloste"));
    SuljeProjekti();
}
