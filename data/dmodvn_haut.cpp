/*
 * Look-ups and small writes for the payroll forms. Most methods run their work inside hae, which
 * reports any std::exception through Ilmoita with the method's prefix and returns a neutral value
 * instead. Callers therefore get 0, false, a negative code or an empty value rather than an
 * exception. Employee values are read by key through HenkilonRivi. The Record look-ups use locate,
 * so a caller such as EnnakonpidatysPalkkalaji reads further fields from the row found. Year-bound
 * searches use NykyinenPalkkavuosi, while HaePalkkavuosi reads the control row.
 */
#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "data/tarkistukset.h"
#include "data/uusitunnus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/forms/helpcontext.h"

#include <stdexcept>

namespace {

// Runs a look-up; an error is reported with `etuliite` and gives `neutraali`.
template <typename T, typename F>
T hae(const QString &etuliite, T neutraali, F &&haku)
{
    // Only std::exception and its subclasses are caught; anything else passes to the caller.
    try {
        return haku();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(etuliite + virheTeksti(e), 0);
        return neutraali;
    }
}

} // namespace

int TDModVN::HaePalkkavuosi()
{
    return hae(QStringLiteral("Virhe HaePalkkavuosi: "), 0,
               [&] { return tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).asInteger(); });
}

int TDModVN::HaeUusiPalkkaNro()
{
    return hae(QStringLiteral("VIRHE HaeUusiPalkkaNro: / "), 0, [] {
        return UusiTunnus(QStringLiteral("VN_Palkat"), QStringLiteral("PalkkaNro"));
    });
}

// Returns -3 when plNro itself is not in Tb_PL, otherwise the first unused number above it: with
// 1100 and 1101 in use, 1100 gives 1102.
int TDModVN::HaeVapaaPLNro(int plNro)
{
    return hae(QStringLiteral("Virhe: HaeVapaaPLNro / "), 0, [&] {
        // Looking up the number's own column gives null exactly when no row has it.
        auto onNumero = [&](int n) { return !Tb_PL->lookup(QStringLiteral("PLNro"), n, QStringLiteral("PLNro")).isNull(); };
        if (!onNumero(plNro))
            return -3;
        int vapaa = plNro + 1;
        while (onNumero(vapaa))
            ++vapaa;
        return vapaa;
    });
}

int TDModVN::PalkkaLajiTyyppi(int plNro)
{
    return hae(QStringLiteral("Virhe: PalkkaLajiTyyppi / "), 0, [&] {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT DISTINCT PLTyyppi FROM VN_PALKKALAJIT WHERE PLNro = :Nro AND PLPalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Nro"), plNro);
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.open();
        // With no row for this number and year the type is 0; with several, the first row's type
        // is taken.
        return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("PLTyyppi")).asInteger();
    });
}

bool TDModVN::HaePLRecord(int plNro)
{
    return hae(QStringLiteral("Virhe: HaePLRecord / "), false, [&] {
        // Both key columns are matched at once, the year first as the field list gives them.
        return Tb_PL->locate(QStringLiteral("PLPalkkaVuosi;PLNro"), QVariantList {NykyinenPalkkavuosi, plNro});
    });
}

int TDModVN::HaeKLT(int plNro)
{
    return hae(QStringLiteral("Virhe: HaeKLT / "), 0, [&] {
        if (!tb_KerailyPalkkaLajit->locate(QStringLiteral("PLPalkkavuosi;PLNro"), QVariantList {NykyinenPalkkavuosi, plNro}))
            return 0;
        return tb_KerailyPalkkaLajit->fieldByName(QStringLiteral("KLTunnus")).asInteger();
    });
}

bool TDModVN::HaeHloRecord(int tekijaNro)
{
    return hae(QStringLiteral("Virhe: HaeHloRecord / "), false,
               [&] { return Tb_HENKILOT->locate(QStringLiteral("TekijaNro"), tekijaNro); });
}

// -4 means both a missing employee and a failed read.
int TDModVN::HaeElakeVakuutus(int tekijaNro)
{
    return hae(QStringLiteral("Virhe: HaeElakeVakuutus / "), -4, [&] {
        const auto h = HenkilonRivi(tekijaNro);
        return h ? h->fieldByName(QStringLiteral("ElakeVakuutus")).asInteger() : -4;
    });
}

double TDModVN::HaeHloTuntiPalkka(int tekijaNro)
{
    return hae(QStringLiteral("Virhe: HaeHloTuntiPalkka / "), 0.0, [&] {
        const auto h = HenkilonRivi(tekijaNro);
        return h ? h->fieldByName(QStringLiteral("TuntiPalkka")).asFloat() : 0.0;
    });
}

// Only the read of the employee runs inside hae; checking the birth date is outside it.
QDate TDModVN::HaeHloHETU(int tekijaNro)
{
    QString hetu;
    QString nimi;
    const bool loytyi = hae(QStringLiteral("Virhe: HaeHloHETU / "), false, [&] {
        const auto h = HenkilonRivi(tekijaNro);
        if (!h)
            return false;
        hetu = h->fieldByName(QStringLiteral("Hetu")).asString();
        nimi = h->fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
            + h->fieldByName(QStringLiteral("Etunimet")).asString();
        return true;
    });
    // No employee, a code of seven characters or fewer, or one of exactly nine gives an invalid
    // date without error.
    if (!loytyi || hetu.size() <= 7 || hetu.size() == 9)
        return {};
    const QDate pvm = HetunSyntymaaika(hetu);
    if (!pvm.isValid()) {
        // A code whose date cannot be read throws to the caller with the employee's name, past
        // hae.
        throw std::runtime_error(QStringLiteral("Henkilön %1 hetu -kenttään on väärin syötetty syntymäaika. Tarkista "
                                                "kyseisen työntekijän perustiedoista hetu -kenttä ja siinä oleva "
                                                "päivämäärä.")
                                     .arg(nimi)
                                     .toStdString());
    }
    return pvm;
}

int TDModVN::HaeHloMallipalkkaNro(int tekijaNro)
{
    return hae(QStringLiteral("Virhe: HaeHloMallipalkkaNro / "), 0, [&] {
        const auto h = HenkilonRivi(tekijaNro);
        return h ? h->fieldByName(QStringLiteral("PalkkaMalli")).asInteger() : 0;
    });
}

void TDModVN::TalletaHloMallipalkkaNro(int tekijaNro, int malliNro)
{
    hae(QStringLiteral("Virhe: TalletaHloMallipalkkaNro / "), false, [&] {
        // Pending edits of the employee table are posted before the direct UPDATE, so the two
        // writes happen in that order.
        PostaaTaulu(Tb_HENKILOT);
        return KirjoitaHenkilolle(tekijaNro, {{QStringLiteral("PalkkaMalli"), malliNro}}) > 0;
    });
}

QDate TDModVN::HaeHloViimAnsioPvm(int tekijaNro)
{
    return hae(QStringLiteral("Virhe: HaeHloViimAnsioPvm / "), QDate(), [&] {
        const auto h = HenkilonRivi(tekijaNro);
        if (!h)
            return QDate();
        const Field &ansio = h->fieldByName(QStringLiteral("ViimAnsioPvm"));
        const QDate viimeisin = ansio.isNull() ? QDate(1899, 12, 30) : ansio.asDate();
        const QDate tullut = h->fieldByName(QStringLiteral("Tullut_Pvm")).asDate();
        // A start date later than the last earning date wins, less one day: a start on the 10th
        // with no earnings gives the 9th.
        return tullut.isValid() && tullut > viimeisin ? tullut.addDays(-1) : viimeisin;
    });
}

bool TDModVN::HaeSuoritusLajiRecord(int suorituslaji)
{
    return hae(QStringLiteral("Virhe: HaeSuoritusLajiRecord / "), false,
               [&] { return Tb_Suorituslajit->locate(QStringLiteral("Tunnus"), suorituslaji); });
}

bool TDModVN::HaeOhjaustiedot()
{
    return HaeVuodenOhjaustiedot(NykyinenPalkkavuosi);
}

bool TDModVN::HaeVuodenOhjaustiedot(int vuosi)
{
    return hae(QStringLiteral("Virhe HaeOhjaustiedot: "), false,
               [&] { return Tb_LASKENTATIEDOT->locate(QStringLiteral("PalkkaVuosi"), vuosi); });
}

// Codes 1 to 5 index ElakePalkkalajit, 6 is returned as it is, and anything else gives -5.
int TDModVN::ElakeVakuutusPalkkalaji(int elakeVakuutus)
{
    if (elakeVakuutus >= 1 && elakeVakuutus <= 5)
        return ElakePalkkalajit[size_t(elakeVakuutus - 1)];
    return elakeVakuutus == 6 ? 6 : -5;
}

int TDModVN::PalkkalajiKoodilla(const QString &koodi)
{
    // Upper-casing makes "tvm" and "TVM" the same; an unknown code gives -6.
    const QString k = koodi.toUpper();
    if (k == QLatin1String("TVM"))
        return PalkkalajiTVM;
    if (k == QLatin1String("ENN"))
        return PalkkalajiENN;
    if (k == QLatin1String("LAH"))
        return PalkkalajiLAH;
    return -6;
}

int TDModVN::EnnakonpidatysPalkkalaji(Dataset &palkka)
{
    // -7 when the payment type is not found; otherwise the found row decides between LAH and ENN.
    if (!HaeSuoritusLajiRecord(palkka.fieldByName(QStringLiteral("PKSuorituslaji")).asInteger()))
        return -7;
    return Tb_Suorituslajit->fieldByName(QStringLiteral("LahdeVerollinen")).asInteger() == 1 ? PalkkalajiLAH
                                                                                             : PalkkalajiENN;
}

bool TDModVN::OnLahdeverollinen(Dataset &palkka)
{
    return HaeSuoritusLajiRecord(palkka.fieldByName(QStringLiteral("PKSuorituslaji")).asInteger())
        && Tb_Suorituslajit->fieldByName(QStringLiteral("LahdeVerollinen")).asInteger() == 1;
}

bool TDModVN::SuorituslajiOn1200(Dataset &palkka)
{
    return palkka.fieldByName(QStringLiteral("PKSuorituslaji")).asInteger() == 1200;
}

int TDModVN::Hae_SuorlajSotumaksullisuus(int suorituslaji)
{
    // An error gives 1, whereas a payment type with no row gives 0.
    return hae(QStringLiteral("DModVN.Hae_SuorlajSotumaksullisuus: "), 1, [&] {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT DISTINCT Sotumaksullinen FROM VN_Suorituslajit WHERE Tunnus = :Tunnus"));
        q.setParam(QStringLiteral("Tunnus"), suorituslaji);
        q.open();
        return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("Sotumaksullinen")).asInteger();
    });
}

QString TDModVN::tyelSopimus(const QString &ryhma, const QString &kentat, const QString &etuliite)
{
    return hae(etuliite, QString(), [&] {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT DISTINCT Nro, Nimi, Sopimusnro FROM VN_HenkiloPiiri WHERE Nro = :Nro"));
        q.setParam(QStringLiteral("Nro"), ryhma);
        q.open();
        if (q.isEmpty())
            return QString();
        const QString numero = q.fieldByName(QStringLiteral("Sopimusnro")).asString();
        // kentat names a column shown before the number with two blanks between; empty means the
        // number alone.
        return kentat.isEmpty() ? numero : q.fieldByName(kentat).asString() + QStringLiteral("  ") + numero;
    });
}

QString TDModVN::Hae_TyelSopNro()
{
    return tyelSopimus(QStringLiteral("1"), QString(), QStringLiteral("DModVN.Hae_TyelSopNro: "));
}

QString TDModVN::Hae_TyelSopNimi(const QString &ryhma)
{
    return tyelSopimus(ryhma, QStringLiteral("Nimi"), QStringLiteral("DModVN.Hae_TyelSopNimi: "));
}

QString TDModVN::Hae_TyelSopNumero(const QString &ryhma)
{
    return tyelSopimus(ryhma, QString(), QStringLiteral("DModVN.Hae_TyelSopNumero: "));
}

void TDModVN::Save_TyelSopNro(const QString &sopimusNro)
{
    hae(QStringLiteral("DModVN.Save_TyelSopNro: "), false, [&] {
        TVNQuery q;
        // Only group '1' is updated, directly in SQL, since the table itself refuses inserts and
        // deletes.
        q.setSql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = :Sopimusnro WHERE Nro = '1'"));
        q.setParam(QStringLiteral("Sopimusnro"), sopimusNro);
        q.execute();
        // The open table is read again so it shows the new number; a closed one is left as is.
        if (tb_HenkiloPiiri->isActive())
            tb_HenkiloPiiri->refresh();
        return true;
    });
}

void TDModVN::NaytaOhje(QWidget *lomake)
{
    const int konteksti = HelpContextOf(lomake);
    if (!HelpPages::open(konteksti))
        Ilmoita(QStringLiteral("Ohjetta ei voitu avata: ") + HelpPages::pageFor(konteksti), 2);
}
