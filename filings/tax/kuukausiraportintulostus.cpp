#include "filings/tax/kuukausiraportintulostus.h"

#include "filings/tax/formkuukaudenvalinta.h"
#include "payroll/paa/formpaa.h"
#include "printing/tulosta.h"

void TulostaKuukausiraporttiKuukaudelta(QWidget *omistaja)
{
    TFormKuukaudenValinta valinta(omistaja);
    valinta.setWindowTitle(QStringLiteral("Kuukausiraportti"));
    if (valinta.exec() != QDialog::Accepted)
        return;
    Kuukausiraportti2007Kaytossa = false;
    TFormTulosta tulostus(omistaja);
    tulostus.TulostaKuukausiraportti(valinta.Vuosi, valinta.Kuukausi);
}
