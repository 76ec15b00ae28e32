#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "data/schema/tablecatalogue.h"
#include "payroll/calculation/ikasaannot.h"
#include "payroll/calculation/jaljitysikkuna.h"
#include "payroll/calculation/jaljitysrivi.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

namespace {

const QString Palkat = QStringLiteral("VN_PALKAT");

bool onNumeerinen(FieldType tyyppi)
{
    switch (tyyppi) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInteger:
        return true;
    default:
        return false;
    }
}

// The header's fields in the data module's order (the physical order when it has none).
QStringList otsakkeenKentat(const Dataset &otsake)
{
    static const QStringList jarjestys = [] {
        QStringList nimet;
        for (const schema::PersistentField &kentta : schema::persistentFieldOrder(Palkat))
            nimet << kentta.name;
        return nimet;
    }();
    if (!jarjestys.isEmpty())
        return jarjestys;
    QStringList nimet;
    for (const auto &kentta : otsake.fields())
        nimet << kentta->name();
    return nimet;
}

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
    m_tyontekija.reset();
    m_suorituslajinTiedot.reset();
    m_syntymaaika = TuntematonSyntymaaika();
    m_palkkavuosi = m_lahteet.nykyinenPalkkavuosi();
    try {
        otsake.edit();
        // The header's fields are written many times over; its calculated
        // fields are filled once, when they are read or the calculation ends.
        const Dataset::CalculationsDeferred kerralla(otsake);
        const QVariant palkkaMalli = otsake.fieldByName(QStringLiteral("PmPalkkaMalli")).value();
        NollaaKentat(QStringLiteral("Ennakot"));
        otsake.edit();
        otsake.fieldByName(QStringLiteral("PmPalkkaMalli")).setValue(palkkaMalli);
        HaeSuorituslaji();
        aseta(QStringLiteral("Pvm_kpl"), LaskePVMt());
        aseta(QStringLiteral("EPA"), LaskeEPA());
        SummaaSvMaksu();
        SummaaRivitKohtiin(tulot, true);
        SummaaRivitKohtiin(kulut, false);
        SovellaSotuIkasaanto();

        const double sotuton = arvo(QStringLiteral("UlkOpVah")) + arvo(QStringLiteral("EPA"))
            - arvo(QStringLiteral("EPASotu"));
        aseta(QStringLiteral("EPASotuton"), sotuton > 0 ? sotuton : 0);

        // Without money pay there is nothing to withhold from.
        const double epa = arvo(QStringLiteral("EPA"));
        if (arvo(QStringLiteral("Brutto")) == 0)
            aseta(QStringLiteral("EPA"), 0);
        const double muutVerot = arvo(QStringLiteral("Vero"));
        aseta(QStringLiteral("Vero"), LaskeVerot() - muutVerot);
        aseta(QStringLiteral("EPA"), epa);

        LaskeElakkeet();

        m_nettoSumma = 0;
        SummaaRivitKohtiin_2(tulot);
        SummaaRivitKohtiin_2(kulut);
        aseta(QStringLiteral("SaaRahaa"), PyoristaFloat(2, m_nettoSumma));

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

void PalkanLaskenta::NollaaKentat(const QString &kentasta)
{
    try {
        Dataset &otsake = *m_otsake;
        const QVariant eiTyel = otsake.fieldByName(QStringLiteral("EiTyel")).value();
        const QVariant nolla(0.0);
        bool nollataan = false;
        for (const QString &nimi : otsakkeenKentat(otsake)) {
            nollataan = nollataan || nimi.compare(kentasta, Qt::CaseInsensitive) == 0;
            if (!nollataan)
                continue;
            Field *kentta = otsake.findField(nimi);
            if (kentta && kentta->kind() == FieldKind::Data && onNumeerinen(kentta->type())
                && (kentta->isNull() || kentta->asFloat() != 0))
                kentta->setValue(nolla);
        }
        otsake.fieldByName(QStringLiteral("EiTyel")).setValue(eiTyel);
        m_nettoSumma = 0;
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe NollaaKentat: "), e.message());
    }
}

void PalkanLaskenta::HaeSuorituslaji()
{
    m_tyontekija = m_lahteet.tyontekija(m_otsake->fieldByName(QStringLiteral("TekijaNro")).asInteger());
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
        const QDate alkaa = pvmTaiNolla(m_otsake->fieldByName(QStringLiteral("AlkaaPvm")));
        const QDate loppuu = pvmTaiNolla(m_otsake->fieldByName(QStringLiteral("LoppuuPvm")));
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
        aseta(QStringLiteral("EPASotu"), 0);
}

void PalkanLaskenta::LisaaYhteenveto()
{
    // The trace is written only to be shown.
    if (!m_jaljitysPaalla)
        return;
    const auto rivi = [this](const QString &otsikko, const QString &kentta) {
        m_tulos.jaljitys << JaljitysRivi(otsikko, PyoristaFloat(2, arvo(kentta)));
    };
    m_tulos.jaljitys << QString() << QString(40, QLatin1Char('='));
    rivi(QStringLiteral("Rahapalkka ................="), QStringLiteral("Brutto"));
    rivi(QStringLiteral("Luontaisedut yhteensä .....="), QStringLiteral("LuonEdYhteensa"));
    rivi(QStringLiteral("Verovapaat yhteensä .......="), QStringLiteral("VeroVapYht"));
    rivi(QStringLiteral("Saa rahaa  ................="), QStringLiteral("SaaRahaa"));
    m_tulos.jaljitys << QString() << QString();
}

double PalkanLaskenta::arvo(const QString &kentta) const
{
    return m_otsake->fieldByName(kentta).asFloat();
}

void PalkanLaskenta::aseta(const QString &kentta, double arvo)
{
    asetaKenttaan(m_otsake->fieldByName(kentta), arvo);
}

void PalkanLaskenta::asetaKenttaan(Field &kentta, double arvo)
{
    // Every write recomputes the header's calculated and lookup fields; a
    // field that already holds the value is left alone.
    if (kentta.isNull() || kentta.asFloat() != arvo)
        kentta.setValue(arvo);
}

void PalkanLaskenta::lisaa(const QString &kentta, double osuus)
{
    Field &k = m_otsake->fieldByName(kentta);
    asetaKenttaan(k, PyoristaFloat(2, k.asFloat() + osuus));
}

int PalkanLaskenta::suorituslaji() const
{
    return m_otsake->fieldByName(QStringLiteral("PKSuorituslaji")).asInteger();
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
    return pvmTaiNolla(m_otsake->fieldByName(QStringLiteral("KuittausPvm")));
}

void PalkanLaskenta::virhe(const QString &etuliite, const QString &viesti)
{
    m_lahteet.ilmoitaVirhe(etuliite + viesti);
}
