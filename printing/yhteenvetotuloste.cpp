// The pay-type summary printout of the summaries dialog.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "platform/db/query.h"

#include <QScopeGuard>

void TFormTulosta::TulostaPalkkalajienYhteenvetoAjalta(const QString &Raportti, const QString &Subtitle,
                                                       const QString &Hakuehdot)
{
    TDModVN &dm = *DModVN;
    Query &yhteenveto = *dm.kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        yhteenveto.close();
    });
    GlobalMuuttujat();
    try {
        RvProject->setParameter(QStringLiteral("Subtitle"), Subtitle);
        RvProject->setParameter(QStringLiteral("SearchCondition"),
                                Hakuehdot.isEmpty() ? QString() : QStringLiteral("Hakuehdot : ") + Hakuehdot);
        yhteenveto.open();
        // The employees of the by-worker summary are read through the copy.
        const int rivit = yhteenveto.recordCount();
        if (TPalkkaToiminnot(dm).KopioTmpTable(yhteenveto, QStringLiteral("VN_PLY")) != rivit)
            return;   // reported by the copy; stale employees are not printed
        AjaRaportti(Raportti);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TulostaPalkkalajienYhteenvetoAjalta: ") + virheTeksti(e), 0);
    }
}
