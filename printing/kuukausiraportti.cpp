// The monthly report of the employer's payments.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/kuukausiraportti.h"
#include "data/virheteksti.h"
#include "payroll/paa/formpaa.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"

#include <QScopeGuard>

// Prints the report of month `Kuukausi` of `Vuosi`. It binds the month's first day to five
// queries, opens or composes the month's supervision notice, sets the period and no-pay
// parameters, and runs the 2007 layout or the older one as Kuukausiraportti2007Kaytossa chooses.
void TFormTulosta::TulostaKuukausiraportti(int Vuosi, int Kuukausi)
{
    TDModVN &dm = *DModVN;
    Query &tekijoittain = *dm.kysely(QStringLiteral("QueryPalkatTekijoittain"));
    Query &elakkeittain = *dm.kysely(QStringLiteral("QueryPalkatElakkeittain"));
    // The guard closes the project and the two pay queries on every exit, including when an
    // exception escapes. The other bound queries stay as they are.
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        tekijoittain.close();
        elakkeittain.close();
    });
    GlobalMuuttujat();
    try {
        const QDate kuukausi(Vuosi, Kuukausi, 1);
        // Each query is closed before its month is bound, so that its next open reads the new
        // month.
        for (const char *nimi : {"QueryPalkatTekijoittain", "QueryPalkatElakkeittain", "QueryValvontaVero",
                                 "QueryValvontaLahdevero", "QueryValvontailmoitus1"}) {
            Query &q = *dm.kysely(QString::fromLatin1(nimi));
            q.close();
            SidoKuukausi(q, kuukausi);
        }
        // Of the five bound queries, only the first notice is opened here. The two pay queries are
        // opened only after the parameters are set.
        dm.kysely(QStringLiteral("QueryValvontailmoitus1"))->open();

        // A month nobody prepared is printed with its stored deductions.
        Query &ilmoitus = *dm.kysely(QStringLiteral("QueryValvontailmoitus2"));
        // When ValvontailmoitusKuukaudelle returns false, the notice query is composed from the
        // deductions read from the database. When it returns true, the query is opened only if it
        // is still closed.
        if (!ValvontailmoitusKuukaudelle(ilmoitus, kuukausi))
            MuodostaValvontailmoitusKysely(ilmoitus, kuukausi,
                                           LueKuukaudenVahennykset(*dm.DatabaseVN, Vuosi, Kuukausi), {});
        else if (!ilmoitus.isActive())
            ilmoitus.open();

        RvProject->setParameter(QStringLiteral("JaksoAlku"), DateToStr(kuukausi));
        RvProject->setParameter(QStringLiteral("JaksoLoppu"), DateToStr(KuukaudenLoppu(kuukausi).date()));
        RvProject->setParameter(QStringLiteral("JaksoKuukausi"), FormatDateTime(QStringLiteral("mmmm yyyy"), kuukausi));
        QString palkaton;
        // Only a notice whose EiPalkanmaksua is 1 gives the range from KOHTA056A to KOHTA056B.
        // Otherwise the parameter is set empty, so a value from an earlier run does not stay.
        if (ilmoitus.fieldByName(QStringLiteral("EiPalkanmaksua")).asInteger() == 1)
            palkaton = DateToStr(ilmoitus.fieldByName(QStringLiteral("KOHTA056A")).asDate()) + QStringLiteral(" - ")
                + DateToStr(ilmoitus.fieldByName(QStringLiteral("KOHTA056B")).asDate());
        RvProject->setParameter(QStringLiteral("ValvontailmoitusEiPalkanmaksua"), palkaton);

        tekijoittain.open();
        elakkeittain.open();
        AjaRaportti(Kuukausiraportti2007Kaytossa ? QStringLiteral("Kuukausiraportti2007")
                                                 : QStringLiteral("Kuukausiraportti"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaKuukausiraportti: ") + virheTeksti(e), 0);
    }
}
