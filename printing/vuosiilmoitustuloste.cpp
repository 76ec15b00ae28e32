// The annual notification's printout.
#include "printing/tulosta.h"

#include "data/dmodvn.h"

#include <QScopeGuard>

bool TFormTulosta::TulostaVuosiIlmoitus(bool saajakohtainen, bool lahdevero, bool yhteenveto, bool eiPalkkoja)
{
    // The source-tax report prints what is filed: the collected rows with
    // the user's corrections, not the query they came from.
    const QString lahdeverot = QStringLiteral("rvdscVuosiIlmLahdevero");
    const auto palauta = qScopeGuard([this, &lahdeverot] {
        Saajakohtainen = SaajakohtainenLahdevero = Veroyhteenveto = false;
        SuljeProjekti();
        RvProject->setConnection(lahdeverot, DModVN->kysely(QStringLiteral("QueryVuosiIlmLahdevero")));
        TulostusVuosi = NykyinenPalkkavuosi;
    });
    RvProject->setConnection(lahdeverot, DModVN->RxMdLahdevero);
    GlobalMuuttujat();
    RvProject->setParameter(QStringLiteral("JaksoVuosi"), QString::number(TulostusVuosi));
    // Item 613 as the summary file writes it.
    RvProject->setParameter(QStringLiteral("EiPalkkoja"), eiPalkkoja ? QStringLiteral("1") : QStringLiteral("0"));
    Saajakohtainen = saajakohtainen;
    SaajakohtainenLahdevero = lahdevero;
    Veroyhteenveto = yhteenveto;
    return AjaTulostusjarjestelma();
}
