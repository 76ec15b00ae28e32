// The pay list of a payment file.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "printing/maksutili.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QScopeGuard>

void TFormTulosta::TulostaPalkanmaksuaineisto(const QString &Tiedostonimi, const QString &Tilinumero, bool TS, bool SEPA)
{
    Q_UNUSED(Tiedostonimi);
    GlobalMuuttujat();
    TDModVN &dm = *DModVN;
    Query &palkat = *dm.kysely(QStringLiteral("QueryPalkat"));
    // The guard turns QueryPalkat's filter off on every way out, including an exception from the
    // report, so the query does not stay narrowed to the marked pays.
    const auto suodatinPois = qScopeGuard([&palkat] { palkat.setFiltered(false); });
    palkat.close();
    // Every marked pay, whatever its payment date.
    palkat.setParam(QStringLiteral("AlkuPvm"), QDate(1899, 12, 30));
    palkat.setParam(QStringLiteral("LoppuPvm"), QDate(2999, 12, 31));
    palkat.setFilter(QStringLiteral("Valittu='X'"));
    palkat.setFiltered(true);
    // The list covers all marked pays rather than a period, so AikaJakso is empty.
    RvProject->setParameter(QStringLiteral("AikaJakso"), QString());
    // SEPA wins over TS: SEPA with TS set still gets the SEPA title. Without the title component,
    // the title is left as it is.
    if (report::Item *otsikko = RvProject->component(QStringLiteral("Palkkalista.MainPage"), QStringLiteral("TextOtsikko")))
        otsikko->setText(SEPA ? QStringLiteral("SEPA-Palkamaksuaineisto")
                              : TS ? QStringLiteral("TS-Palkanmaksuaineisto") : QStringLiteral("LMP-Palkanmaksuaineisto"));
    if (MaksutiliAsetettu(dm))
        RvProject->setParameter(QStringLiteral("MaksajanTilinumero"), QStringLiteral("Veloitus pankkitililtä: ") + Tilinumero);
    // SEPA prints from QuerySEPApalkat and the others from the filtered QueryPalkat. Either one is
    // reopened so it reads the settings made above.
    Query &lista = SEPA ? *dm.kysely(QStringLiteral("QuerySEPApalkat")) : palkat;
    lista.close();
    lista.open();
    // Guards are destroyed in reverse order, so the list is closed before QueryPalkat's filter is
    // turned off.
    const auto suljeLista = qScopeGuard([&lista] { lista.close(); });
    AjaRaportti(SEPA ? QStringLiteral("SEPApalkkalista") : QStringLiteral("Palkkalista"));
    SuljeProjekti();
}
