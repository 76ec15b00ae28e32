#include "data/summakentat.h"

#include <QHash>

namespace {

constexpr Suunta T = Suunta::Tulo;
constexpr Suunta V = Suunta::Vahennys;

template <typename Avain>
const Summakentta *hae(const QHash<Avain, Summakentta> &kentat, Avain avain)
{
    const auto kentta = kentat.constFind(avain);
    return kentta == kentat.constEnd() ? nullptr : &*kentta;
}

} // namespace

double RivinOsuus(double summa, Suunta suunta)
{
    return suunta == Suunta::Tulo ? summa : -summa;
}

const Summakentta *VuosiIlmKoodinKentta(int koodi)
{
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
    return hae(kentat, koodi);
}

const Summakentta *KerailylajinKentta(qint64 klTunnus)
{
    static const QHash<qint64, Summakentta> kentat = {
        {501, {QStringLiteral("Lomaraha"), T}},       {505, {QStringLiteral("LomaKorvaus"), T}},
        {531, {QStringLiteral("MuutKorvaukset"), T}}, {601, {QStringLiteral("LuontEdPidKorv"), V}},
        {603, {QStringLiteral("Ennakot"), V}},        {605, {QStringLiteral("Ulosotto"), V}},
        {609, {QStringLiteral("AyMaksu"), V}},        {611, {QStringLiteral("MuutVah"), V}},
    };
    return hae(kentat, klTunnus);
}
