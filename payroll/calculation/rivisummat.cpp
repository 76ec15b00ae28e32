#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "data/oletukset.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <QHash>
#include <cmath>

namespace {

// A header field the rows add up into, with its direction.
struct Summakentta {
    QString nimi;
    Suunta suunta;
};

// Header fields fed by the annual-notification code of a row's pay type.
const QHash<int, Summakentta> &vuosiIlmKentat()
{
    constexpr Suunta T = Suunta::Tulo, V = Suunta::Vahennys;
    static const QHash<int, Summakentta> kentat = {
        {1400, {QStringLiteral("Brutto"), T}},         {1700, {QStringLiteral("VahEnEpid"), V}},
        {1701, {QStringLiteral("UlkOpVah"), V}},       {2000, {QStringLiteral("AutoEtu"), T}},
        {2100, {QStringLiteral("AutoTAPerKorvaus"), V}}, {2401, {QStringLiteral("SvMaksu"), V}},
        {3000, {QStringLiteral("AsuntoKorko"), T}},    {3500, {QStringLiteral("OptioEtu"), T}},
        {4100, {QStringLiteral("LuonEd41"), V}},       {4200, {QStringLiteral("LuonEd42"), T}},
        {4300, {QStringLiteral("LuonEd43"), T}},       {4400, {QStringLiteral("LuonEd44"), T}},
        {4500, {QStringLiteral("LuonEd45"), T}},       {4600, {QStringLiteral("LuonEd46"), T}},
        {5100, {QStringLiteral("KokoPvRaha"), T}},     {5200, {QStringLiteral("OsaPvRaha"), T}},
        {5300, {QStringLiteral("UlkoPvRaha"), T}},     {5400, {QStringLiteral("AteriaKorv"), T}},
        {5600, {QStringLiteral("KmRahana"), T}},       {5700, {QStringLiteral("VeroalKustKorv"), T}},
        {7000, {QStringLiteral("VVEM70"), T}},         {7100, {QStringLiteral("VVEM71"), T}},
        {7200, {QStringLiteral("VVEM72"), T}},         {7300, {QStringLiteral("VVEM73"), T}},
        {7400, {QStringLiteral("VVEM74"), T}},
    };
    return kentat;
}

// Header fields fed by the collection kind of a row's pay type.
const QHash<qint64, Summakentta> &kerailylajiKentat()
{
    constexpr Suunta T = Suunta::Tulo, V = Suunta::Vahennys;
    static const QHash<qint64, Summakentta> kentat = {
        {501, {QStringLiteral("Lomaraha"), T}},       {505, {QStringLiteral("LomaKorvaus"), T}},
        {531, {QStringLiteral("MuutKorvaukset"), T}}, {601, {QStringLiteral("LuontEdPidKorv"), V}},
        {603, {QStringLiteral("Ennakot"), V}},        {605, {QStringLiteral("Ulosotto"), V}},
        {609, {QStringLiteral("AyMaksu"), V}},        {611, {QStringLiteral("MuutVah"), V}},
    };
    return kentat;
}

// The running sums of one pass over a row dataset.
struct Kertymat {
    double km = 0;             // car benefit kilometres (code 2000)
    double koodi4100 = 0;
    double koodit4200_4600 = 0;
    double verovapaat = 0;     // codes 5100 to 5400 and 5600
    double kmKorvaus = 0;      // kilometres of the kilometre allowance (code 5600)
};

// The kilometres of a row as its total counts them: those of a row taking
// an allowance or a benefit back (a negative total) lower the sum.
double merkillinenMaara(double maara, double summa)
{
    return summa < 0 ? -std::abs(maara) : maara;
}

} // namespace

void PalkanLaskenta::SummaaRivitKohtiin(Dataset &rivit, bool tulorivit)
{
    Kertymat k;
    try {
        KayRivit(rivit, [&](Dataset &r) {
            const double t = Luku(r, "PrYhteensa");
            const double q = Luku(r, "PrMaara");
            const int koodi = Kokonaisluku(r, "PLVuosiIlmKoodi");
            const Field &plNro = r.fieldByName(QStringLiteral("PrPLNro"));
            const int palkkalaji = plNro.isNull() ? 0 : plNro.asInteger();

            // A row counts in its field and in the sums below alike.
            const auto kentta = vuosiIlmKentat().constFind(koodi);
            const bool kentassa = kentta != vuosiIlmKentat().constEnd();
            const double osuus = kentassa ? RivinOsuus(t, kentta->suunta) : t;
            if (koodi == 1500) {
                if (palkkalaji != PalkkalajiENN && palkkalaji != PalkkalajiLAH)
                    aseta(QStringLiteral("Vero"), PyoristaFloat(2, arvo(QStringLiteral("Vero")) + t));
            } else if (kentassa) {
                lisaa(kentta->nimi, osuus);
            }
            if (koodi == 2000 && q != 1)
                k.km += merkillinenMaara(q, t);
            else if (koodi == 4100)
                k.koodi4100 += osuus;
            else if (koodi >= 4200 && koodi <= 4600 && koodi % 100 == 0)
                k.koodit4200_4600 += osuus;
            else if ((koodi >= 5100 && koodi <= 5400 && koodi % 100 == 0) || koodi == 5600)
                k.verovapaat += osuus;
            if (koodi == 5600)
                k.kmKorvaus += merkillinenMaara(q, t);

            const qint64 kerailylaji = r.fieldByName(QStringLiteral("KLTunnus")).value().toLongLong();
            if (const auto laji = kerailylajiKentat().constFind(kerailylaji);
                laji != kerailylajiKentat().constEnd())
                lisaa(laji->nimi, RivinOsuus(t, laji->suunta));

            return palkkalaji < 1;   // a row without a pay type goes
        });

        if (tulorivit) {
            const double autoEtu =
                PyoristaFloat(2, arvo(QStringLiteral("AutoEtu")) - arvo(QStringLiteral("AutoTAPerKorvaus")));
            aseta(QStringLiteral("AutoEtu"), autoEtu);
            aseta(QStringLiteral("LuonEd40"), PyoristaFloat(2, k.koodit4200_4600 - k.koodi4100));
            aseta(QStringLiteral("LuonEdYhteensa"),
                  PyoristaFloat(2, arvo(QStringLiteral("AsuntoKorko")) + autoEtu
                                       + arvo(QStringLiteral("OptioEtu")) + k.koodit4200_4600
                                       - k.koodi4100));
            aseta(QStringLiteral("AutoKM"), k.km);
        } else {
            aseta(QStringLiteral("KmYhteensa"), std::trunc(k.kmKorvaus));
            aseta(QStringLiteral("VeroVapYht"), PyoristaFloat(2, k.verovapaat));
        }
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SummaaRivitKohtiin: "), e.message());
    }
}

void PalkanLaskenta::SummaaRivitKohtiin_2(Dataset &rivit)
{
    try {
        KayRivit(rivit, [this](Dataset &r) {
            m_nettoSumma += Luku(r, "PrYhteensa");
            return false;
        });
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SummaaRivitKohtiin_2: "), e.message());
    }
}
