// The working-time report of the hub.

#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "platform/db/collation.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QSet>

void TFormTulosta::TulostaTyoaikaRaportti(const QList<int> &TekijaNumerot, const QDateTime &AlkuPvm,
                                          const QDateTime &LoppuPvm)
{
    // Both datasets feed the report. The guard closes them and the project on every exit,
    // including the early return and the catch.
    Query &tekijat = *DModVN->kysely(QStringLiteral("QVN_TyontekijaDetails"));
    Query &tyoajat = *DModVN->kysely(QStringLiteral("QVN_Tyoaika"));
    const auto sulje = qScopeGuard([&] {
        SuljeProjekti();
        tekijat.close();
        tyoajat.close();
    });
    GlobalMuuttujat();
    try {
        // The period covers its last day up to the next midnight.
        const QDateTime alku(AlkuPvm.date(), QTime(0, 0));
        // Example: a period ending on 31.3. searches up to 1.4. 00:00.
        const QDateTime loppu(LoppuPvm.date().addDays(1), QTime(0, 0));
        Query &haku = *DModVN->kysely(QStringLiteral("QHaeTekijaNumerot"));
        haku.close();
        haku.setParam(QStringLiteral("Aloituspaiva"), alku);
        haku.setParam(QStringLiteral("Lopetuspaiva"), loppu);
        haku.open();
        // An empty list keeps every employee the search finds. Otherwise only the listed numbers
        // that the search also finds are kept.
        const QSet<int> valitut(TekijaNumerot.cbegin(), TekijaNumerot.cend());
        QList<int> numerot;
        for (haku.first(); !haku.eof(); haku.next()) {
            const int nro = haku.fieldByName(QStringLiteral("TekijaNro")).asInteger();
            if (valitut.isEmpty() || valitut.contains(nro))
                numerot << nro;
        }
        haku.close();
        // With nothing to print a message is shown and the method returns; the scope guard still
        // closes everything.
        if (numerot.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Vexarion"), QStringLiteral("Ei tulostettavaa!"));
            return;
        }
        tekijat.close();
        tekijat.clearParams();
        QStringList merkit;
        // One named parameter per number (:T0, :T1 ...), because the IN list is built from how
        // many numbers were found.
        for (int i = 0; i < numerot.size(); ++i)
            merkit << QStringLiteral(":T%1").arg(i);
        // Sorted by name with the database's collation, then by number, so that equal names always
        // come in the same order.
        tekijat.setSql(QStringLiteral("SELECT DISTINCT TekijaNro, (COALESCE(Sukunimi, '') || ' ' || COALESCE(Etunimet, '')) "
                                      "AS Nimet, Hetu, Tullut_pvm, Lopetus_pvm FROM VN_Henkilot\n"
                                      "WHERE TekijaNro IN (")
                       + merkit.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY Nimet COLLATE ")
                       + QLatin1String(Collation::Name) + QStringLiteral(", TekijaNro"));
        for (int i = 0; i < numerot.size(); ++i)
            tekijat.setParam(QStringLiteral("T%1").arg(i), numerot[i]);
        tekijat.open();
        tyoajat.close();
        tyoajat.setParam(QStringLiteral("Aloituspaiva"), alku);
        tyoajat.setParam(QStringLiteral("Lopetuspaiva"), loppu);
        tyoajat.open();
        // The report shows the dates as the user chose them, not the widened bound.
        RvProject->setParameter(QStringLiteral("TyoJaksoAlku"), DateToStr(AlkuPvm.date()));
        RvProject->setParameter(QStringLiteral("TyoJaksoLoppu"), DateToStr(LoppuPvm.date()));
        AjaRaportti(QStringLiteral("vintra"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TyoaikaTapahtuma: ") + virheTeksti(e), 0);
    }
}
