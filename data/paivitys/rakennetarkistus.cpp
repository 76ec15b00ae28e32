#include "data/paivitys/rakennetarkistus.h"

#include "data/dmodvn.h"
#include "data/paivitys/paivakirjarakenne.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/taulunrakenne.h"
#include "data/paivitys/tyelalaraja.h"
#include "data/paivitys/yrityksentunnus.h"
#include "data/tietokantavirhe.h"
#include "data/virheteksti.h"
#include "data/yrityksenavaus.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <exception>

namespace {

// Runs one check; its failure is told with `otsikko` and the opening goes on.
template <typename Tarkistus>
void ilmoitaEpaonnistuminen(const QString &otsikko, Tarkistus tarkistus)
{
    try {
        tarkistus();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(otsikko + virheTeksti(e), 0);
    }
}

} // namespace

QString TarkistaRakenne(const QString &yritysHakemisto, const QString &perusHakemisto)
{
    Database db;
    try {
        db.open(yritysHakemisto);
    } catch (const DatabaseError &e) {
        return TietokantaVirhe(Tietokantalaji::Yritys, e);
    }
    TarkistaPTilitKentat(db);
    ilmoitaEpaonnistuminen(QStringLiteral("Päivätapahtumien taulun tarkistus epäonnistui: "),
                           [&db] { TarkistaPaivakirjanRakenne(db); });
    ilmoitaEpaonnistuminen(QStringLiteral("Maksutiedostorekisterin tarkistus epäonnistui: "),
                           [&db] { TaydennaTaulunRakenne(db, QStringLiteral("VN_LMPRek")); });
    // The payment files' folders and names in the widths of the longest
    // path a person can choose.
    for (const QString &taulu : {QStringLiteral("PTILIT"), QStringLiteral("VN_LMPMaksut"), QStringLiteral("VN_SEPAMaksut")})
        ilmoitaEpaonnistuminen(QStringLiteral("Taulun %1 tarkistus epäonnistui: ").arg(taulu),
                               [&db, &taulu] { TaydennaTaulunRakenne(db, taulu); });
    ilmoitaEpaonnistuminen(QStringLiteral("Laskentatietojen TyEL-alarajan lisäys epäonnistui: "),
                           [&db, &perusHakemisto] { TarkistaTyELAlaraja(db, perusHakemisto); });
    ilmoitaEpaonnistuminen(QStringLiteral("Yritystietojen tunnuksen lisäys epäonnistui: "),
                           [&db] { TarkistaYrityksenTunnus(db); });
    TarkistaIndeksit(db);
    return PuuttuvatYritystaulut(db);
}
