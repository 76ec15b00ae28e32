#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "data/oletukset.h"
#include "data/summakentat.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <cmath>

namespace {

// The running sums of one pass over a row dataset.
struct Kertymat {
    double km = 0;             // car benefit kilometres (code 2000)
    double koodi4100 = 0;
    double koodit4200_4600 = 0;
    double verovapaat = 0;     // codes 5100 to 5400 and 5600
    double kmKorvaus = 0;      // kilometres of the kilometre allowance (code 5600)
};

// The kilometres of a row as its total counts them, whatever the signs of
// its quantity and price: those of an allowance or a benefit given (a
// positive total) raise the sum, those of one taken back (a negative total)
// lower it. A row of no money keeps its quantity as typed.
double merkillinenMaara(double maara, double summa)
{
    if (summa == 0)
        return maara;
    return summa < 0 ? -std::abs(maara) : std::abs(maara);
}

} // namespace

void PalkanLaskenta::SummaaRivitKohtiin(Dataset &rivit, bool tulorivit)
{
    Kertymat k;
    try {
        const Field &yhteensa = rivit.fieldByName(QStringLiteral("PrYhteensa"));
        const Field &maara = rivit.fieldByName(QStringLiteral("PrMaara"));
        const Field &vuosiIlmKoodi = rivit.fieldByName(QStringLiteral("PLVuosiIlmKoodi"));
        const Field &plNro = rivit.fieldByName(QStringLiteral("PrPLNro"));
        // Without the collection-kind field the pass fails at the first row's
        // kind, after the row's own field has taken its share.
        const Field *klTunnus = rivit.findField(QStringLiteral("KLTunnus"));
        KayRivit(rivit, [&](Dataset &r) {
            const double t = yhteensa.asFloat();
            const double q = maara.asFloat();
            const int koodi = vuosiIlmKoodi.asInteger();
            const int palkkalaji = plNro.isNull() ? 0 : plNro.asInteger();

            // A row counts in its field and in the sums below alike.
            const Summakentta *kentta = VuosiIlmKoodinKentta(koodi);
            const double osuus = kentta ? RivinOsuus(t, kentta->suunta) : t;
            if (koodi == 1500) {
                if (palkkalaji != PalkkalajiENN && palkkalaji != PalkkalajiLAH)
                    aseta(Otsakekentta::Vero, PyoristaFloat(2, arvo(Otsakekentta::Vero) + t));
            } else if (kentta) {
                lisaa(*kentta, osuus);
            }
            // A car benefit of quantity 1 is one month and has no kilometres,
            // nor has a month taken back on a correcting pay.
            if (koodi == 2000 && std::abs(q) != 1)
                k.km += merkillinenMaara(q, t);
            else if (koodi == 4100)
                k.koodi4100 += osuus;
            else if (koodi >= 4200 && koodi <= 4600 && koodi % 100 == 0)
                k.koodit4200_4600 += osuus;
            else if ((koodi >= 5100 && koodi <= 5400 && koodi % 100 == 0) || koodi == 5600)
                k.verovapaat += osuus;
            if (koodi == 5600)
                k.kmKorvaus += merkillinenMaara(q, t);

            const qint64 kerailylaji =
                (klTunnus ? *klTunnus : r.fieldByName(QStringLiteral("KLTunnus"))).value().toLongLong();
            if (const Summakentta *laji = KerailylajinKentta(kerailylaji))
                lisaa(*laji, RivinOsuus(t, laji->suunta));

            return palkkalaji < 1;   // a row without a pay type goes
        });

        if (tulorivit) {
            const double autoEtu =
                PyoristaFloat(2, arvo(Otsakekentta::AutoEtu) - arvo(Otsakekentta::AutoTAPerKorvaus));
            aseta(Otsakekentta::AutoEtu, autoEtu);
            aseta(Otsakekentta::LuonEd40, PyoristaFloat(2, k.koodit4200_4600 - k.koodi4100));
            aseta(Otsakekentta::LuonEdYhteensa,
                  PyoristaFloat(2, arvo(Otsakekentta::AsuntoKorko) + autoEtu
                                       + arvo(Otsakekentta::OptioEtu) + k.koodit4200_4600
                                       - k.koodi4100));
            aseta(Otsakekentta::AutoKM, k.km);
        } else {
            aseta(Otsakekentta::KmYhteensa, std::trunc(k.kmKorvaus));
            aseta(Otsakekentta::VeroVapYht, PyoristaFloat(2, k.verovapaat));
        }
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SummaaRivitKohtiin: "), e.message());
    }
}

void PalkanLaskenta::SummaaRivitKohtiin_2(Dataset &rivit)
{
    try {
        const Field &yhteensa = rivit.fieldByName(QStringLiteral("PrYhteensa"));
        KayRivit(rivit, [&](Dataset &) {
            m_nettoSumma += yhteensa.asFloat();
            return false;
        });
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SummaaRivitKohtiin_2: "), e.message());
    }
}
