// The basic-data printouts: pay types, calculation data and address labels.
#include "printing/perustulosteet.h"
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/palkkavuosi.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/format/formatfloat.h"

#include <QScopeGuard>

namespace {

// Runs one report over a data-module query opened for it; the project and the
// query are closed afterwards, also on a failure.
bool ajaKyselylla(TFormTulosta &hub, const QString &raportti, const QString &kysely)
{
    Query &q = *DModVN->kysely(kysely);
    const auto sulje = qScopeGuard([&] {
        hub.SuljeProjekti();
        q.close();
    });
    hub.GlobalMuuttujat();
    q.close();
    q.open();
    return hub.AjaRaportti(raportti);
}

// The report parameters of the benefit and allowance values, by field of mdLaskentaTiedot.
const QList<QPair<const char *, const char *>> &Arvoparametrit()
{
    static const QList<QPair<const char *, const char *>> parametrit = {
        {"asunto", "Asuntoetu"},        {"auto", "Autotallietu"},     {"puhelin", "Puhelinetu"},
        {"ravinto", "Ravintoetu"},      {"kokoPaivaraha", "Kokopv"},  {"osaPaivaraha", "Osapv"},
        {"UlkomaanPaivaraha", "ulkopv"}, {"ateriakorvaus", "ateriakorv"}, {"km_korvaus", "kmkorvaus"},
    };
    return parametrit;
}

} // namespace

bool TFormTulosta::TulostaPalkkalajit()
{
    return ajaKyselylla(*this, QStringLiteral("Palkkalajit"), QStringLiteral("QuerySuorituslajit"));
}

bool TFormTulosta::TulostaLaskentatiedot()
{
    GlobalMuuttujat();
    const bool ajettu = AjaRaportti(QStringLiteral("Laskentatiedot"));
    SuljeProjekti();
    return ajettu;
}

bool TFormTulosta::TulostaOsoitetarrat()
{
    return ajaKyselylla(*this, QStringLiteral("Osoitetarrat"), QStringLiteral("QueryHenkilot"));
}

void TulostaVuodenLaskentatiedot(TFormTulosta &hub, int vuosi)
{
    MemDataset &arvot = *DModVN->mdLaskentaTiedot;
    const auto sulje = qScopeGuard([&arvot] { arvot.close(); });
    TPalkkavuosi(*DModVN).TaytaLaskentaTiedot(vuosi);
    for (const auto &[parametri, kentta] : Arvoparametrit()) {
        const Field *f = arvot.isActive() ? arvot.findField(QString::fromLatin1(kentta)) : nullptr;
        hub.RvProject->setParameter(QString::fromLatin1(parametri),
                                    FormatNumber(f ? f->asFloat() : 0.0, 2));
    }
    hub.TulostaLaskentatiedot();
}
