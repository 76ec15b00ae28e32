#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "payroll/calculation/ikasaannot.h"
#include "payroll/calculation/jaljitysikkuna.h"
#include "payroll/calculation/jaljitysrivi.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

namespace {

// Dates missing from the header count as the calendar's day 0.
QDate pvmTaiNolla(const Field &kentta)
{
    return kentta.isNull() ? TuntematonSyntymaaika() : kentta.asDate();
}

} // namespace

PalkanLaskenta::PalkanLaskenta(PalkkaLaskennanLahteet &lahteet)
    : m_lahteet(lahteet), m_naytto(NaytaJaljitysIkkuna)
{
}

Laskentatulos PalkanLaskenta::LaskeHloPalkka(Dataset &tulot, Dataset &kulut, Dataset &otsake)
{
    m_tulos = Laskentatulos();
    m_tulot = &tulot;
    m_kulut = &kulut;
    m_otsake = &otsake;
    m_kentat.kayttoon(otsake);
    m_tyontekija.reset();
    m_suorituslajinTiedot.reset();
    m_syntymaaika = TuntematonSyntymaaika();
    m_palkkavuosi = m_lahteet.nykyinenPalkkavuosi();
    try {
        otsake.edit();
        // The header's fields are written many times over; its calculated
        // fields are filled once, when they are read or the calculation ends.
        const Dataset::CalculationsDeferred kerralla(otsake);
        const QVariant palkkaMalli = m_kentat[Otsakekentta::PmPalkkaMalli].value();
        NollaaKentat();
        otsake.edit();
        m_kentat[Otsakekentta::PmPalkkaMalli].setValue(palkkaMalli);
        HaeSuorituslaji();
        aseta(Otsakekentta::Pvm_kpl, LaskePVMt());
        aseta(Otsakekentta::EPA, LaskeEPA());
        SummaaSvMaksu();
        SummaaRivitKohtiin(tulot, true);
        SummaaRivitKohtiin(kulut, false);
        SovellaSotuIkasaanto();

        const double sotuton = arvo(Otsakekentta::UlkOpVah) + arvo(Otsakekentta::EPA)
            - arvo(Otsakekentta::EPASotu);
        aseta(Otsakekentta::EPASotuton, sotuton > 0 ? sotuton : 0);

        // Without money pay there is nothing to withhold from.
        const double epa = arvo(Otsakekentta::EPA);
        if (arvo(Otsakekentta::Brutto) == 0)
            aseta(Otsakekentta::EPA, 0);
        const double muutVerot = arvo(Otsakekentta::Vero);
        aseta(Otsakekentta::Vero, LaskeVerot() - muutVerot);
        aseta(Otsakekentta::EPA, epa);

        LaskeElakkeet();

        m_nettoSumma = 0;
        SummaaRivitKohtiin_2(tulot);
        SummaaRivitKohtiin_2(kulut);
        aseta(Otsakekentta::SaaRahaa, PyoristaFloat(2, m_nettoSumma));

        LisaaYhteenveto();
        if (m_kirjoitaOtsake) {
            otsake.post();
            otsake.edit();
        }
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe LAskeHloPalkka: "), e.message());
        return m_tulos;
    }
    if (m_jaljitysPaalla && m_naytto)
        m_naytto(m_tulos.jaljitys);
    return m_tulos;
}

void PalkanLaskenta::NollaaKentat()
{
    try {
        Field &eiTyelKentta = m_kentat[Otsakekentta::EiTyel];
        const QVariant eiTyel = eiTyelKentta.value();
        const QVariant nolla(0.0);
        for (Field *kentta : m_kentat.nollattavat()) {
            if (kentta->isNull() || kentta->asFloat() != 0)
                kentta->setValue(nolla);
        }
        eiTyelKentta.setValue(eiTyel);
        m_nettoSumma = 0;
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe NollaaKentat: "), e.message());
    }
}

void PalkanLaskenta::HaeSuorituslaji()
{
    m_tyontekija = m_lahteet.tyontekija(m_kentat[Otsakekentta::TekijaNro].asInteger());
    const LaskennanTyontekija tekija = m_tyontekija.value_or(LaskennanTyontekija());
    if (tekija.syntymaaika.isValid()) {
        m_syntymaaika = tekija.syntymaaika;
        return;
    }
    // The age rules clear the bases for an unknown birth date; say so.
    const QString syy = tekija.syntymaaikaVirhe.isEmpty()
        ? QStringLiteral("Työntekijän %1 syntymäaikaa ei saada hetusta.").arg(tekija.nimi)
        : tekija.syntymaaikaVirhe;
    m_tulos.huomautukset << syy + QStringLiteral(" Eläke-, työttömyysvakuutus- ja "
                                                 "sosiaaliturvamaksut jätettiin laskematta.");
}

int PalkanLaskenta::LaskePVMt()
{
    int paivat = 0;
    try {
        const QDate alkaa = pvmTaiNolla(m_kentat[Otsakekentta::AlkaaPvm]);
        const QDate loppuu = pvmTaiNolla(m_kentat[Otsakekentta::LoppuuPvm]);
        paivat = int(alkaa.daysTo(loppuu)) + 1;
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe LaskePVMt: "), e.message());
    }
    return paivat;
}

void PalkanLaskenta::SovellaSotuIkasaanto()
{
    if (m_palkkavuosi <= 2010)
        return;
    if (SotuIkaluokanUlkopuolella(Ikaluokka(m_syntymaaika, kuittausPvm())))
        aseta(Otsakekentta::EPASotu, 0);
}

void PalkanLaskenta::LisaaYhteenveto()
{
    // The trace is written only to be shown.
    if (!m_jaljitysPaalla)
        return;
    const auto rivi = [this](const QString &otsikko, Otsakekentta kentta) {
        m_tulos.jaljitys << JaljitysRivi(otsikko, PyoristaFloat(2, arvo(kentta)));
    };
    m_tulos.jaljitys << QString() << QString(40, QLatin1Char('='));
    rivi(QStringLiteral("Rahapalkka ................="), Otsakekentta::Brutto);
    rivi(QStringLiteral("Luontaisedut yhteensä .....="), Otsakekentta::LuonEdYhteensa);
    rivi(QStringLiteral("Verovapaat yhteensä .......="), Otsakekentta::VeroVapYht);
    rivi(QStringLiteral("Saa rahaa  ................="), Otsakekentta::SaaRahaa);
    m_tulos.jaljitys << QString() << QString();
}

double PalkanLaskenta::arvo(Otsakekentta kentta) const
{
    return m_kentat[kentta].asFloat();
}

void PalkanLaskenta::aseta(Otsakekentta kentta, double arvo)
{
    asetaKenttaan(m_kentat[kentta], arvo);
}

void PalkanLaskenta::asetaKenttaan(Field &kentta, double arvo)
{
    // Every write recomputes the header's calculated and lookup fields; a
    // field that already holds the value is left alone.
    if (kentta.isNull() || kentta.asFloat() != arvo)
        kentta.setValue(arvo);
}

void PalkanLaskenta::lisaa(const Summakentta &kentta, double osuus)
{
    Field &k = m_kentat[kentta];
    asetaKenttaan(k, PyoristaFloat(2, k.asFloat() + osuus));
}

int PalkanLaskenta::suorituslaji() const
{
    return m_kentat[Otsakekentta::PKSuorituslaji].asInteger();
}

std::optional<LaskennanSuorituslaji> PalkanLaskenta::suorituslajinTiedot()
{
    // The calculation does not change the header's payment kind.
    if (!m_suorituslajinTiedot)
        m_suorituslajinTiedot = m_lahteet.suorituslaji(suorituslaji());
    return *m_suorituslajinTiedot;
}

int PalkanLaskenta::elakeVakuutus() const
{
    return m_tyontekija ? m_tyontekija->elakeVakuutus : -4;
}

QDate PalkanLaskenta::kuittausPvm() const
{
    return pvmTaiNolla(m_kentat[Otsakekentta::KuittausPvm]);
}

void PalkanLaskenta::virhe(const QString &etuliite, const QString &viesti)
{
    m_lahteet.ilmoitaVirhe(etuliite + viesti);
}
