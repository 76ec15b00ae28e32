/*
 * Builds the fixed-width records of a TyEL notice. For each employee row, LisaaTyontekija checks
 * the values and then either appends a person record and an earnings record to m_tietueet, or
 * names the employee in m_poisjatetyt and appends nothing. The contract number's field and the
 * period's name are made once in the constructor. m_kentat fills the fields, so it has to exist
 * before m_sopimuskentta is set, and its earlier declaration makes sure it does. Annual and
 * monthly notices differ in their record kinds and in the layout of the earnings record.
 */
#include "printing/tyelilmoitus.h"

#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "printing/elakehetu.h"

namespace {

// A null date field gives an invalid QDate, so callers test isValid() instead of the field.
QDate paiva(Dataset &rivi, const QString &kentta)
{
    Field &f = rivi.fieldByName(kentta);
    return f.isNull() ? QDate() : f.asDate();
}

QString ddmmyy(const QDate &pvm)
{
    // An invalid date gives an empty string instead of being formatted.
    return pvm.isValid() ? FormatDateTime(QStringLiteral("ddmmyy"), pvm) : QString();
}

} // namespace

QString TyelNimi(const QString &lisanimi, const QString &sukunimi, const QString &etunimet)
{
    // With no additional name the leading blank is trimmed away: ("", "Aho", "Eino") gives
    // "Aho,Eino".
    return (lisanimi.trimmed() + u' ' + sukunimi.trimmed() + u',' + etunimet.trimmed()).trimmed();
}

QString TyelHenkilotietue(QChar laji, const QString &sopimuskentta, const QString &henkilotunnus, const QString &nimi)
{
    // leftJustified pads the identity code to 11 characters but does not cut a longer one.
    return QString(laji) + sopimuskentta + henkilotunnus.leftJustified(11, u' ')
        + KiinteatKentat::LisaaValilyonnit(QString(), 5) + KiinteatKentat::Leikkaa(nimi, TyelNimenLeveys);
}

TTyelIlmoitus::TTyelIlmoitus(bool kokoVuosi, const QDate &alku, const QString &sopimusnumero)
    : m_kokoVuosi(kokoVuosi)
    , m_alku(alku)
    , m_sopimuskentta(m_kentat.TaytaKentta(sopimusnumero, 11))
    , m_kausi(kokoVuosi ? QStringLiteral("vuosi %1").arg(alku.year()) : FormatDateTime(QStringLiteral("mmmm yyyy"), alku))
{
}

bool TTyelIlmoitus::LisaaTyontekija(Dataset &rivi)
{
    const auto teksti = [&rivi](const char *kentta) { return rivi.fieldByName(QLatin1String(kentta)).asString(); };
    const QString tunnus = TyelHenkilotunnus(teksti("Hetu"), teksti("Sukupuoli"));
    const QString nimi = TyelNimi(teksti("Lisanimi"), teksti("Sukunimi"), teksti("Etunimet"));
    const double palkka = rivi.fieldByName(QStringLiteral("Palkka")).asFloat();
    // A monthly notice needs no start of insurance. An annual one needs TyELVakAlkaa or, failing
    // that, Tullut_pvm.
    const bool alkaa = !m_kokoVuosi || paiva(rivi, QStringLiteral("TyELVakAlkaa")).isValid()
        || paiva(rivi, QStringLiteral("Tullut_pvm")).isValid();
    // The name is cut before the check, so the check sees exactly the characters that will be
    // written.
    const QString kirjoitettava = KiinteatKentat::Leikkaa(nimi, TyelNimenLeveys);
    const QList<TElakePoisjatetyt::Puute> puutteet = TElakePoisjatetyt::Puutteet(
        !tunnus.isEmpty(), alkaa, {{KiinteatKentat::Sentit(palkka), 9}}, kirjoitettava);
    if (!puutteet.isEmpty()) {
        // Commas become blanks in the listed name, so "Aho,Eino" is listed as "Aho Eino".
        m_poisjatetyt.Lisaa(QString(nimi).replace(u',', u' '),
                            QStringLiteral("TyEL-ansiot %1 %2").arg(m_kausi, FormatNumber(palkka, 2)), puutteet);
        return false;
    }
    m_tietueet << TyelHenkilotietue(m_kokoVuosi ? u'A' : u'K', m_sopimuskentta, tunnus, kirjoitettava);
    m_tietueet << ansiotietue(rivi);
    return true;
}

QString TTyelIlmoitus::ansiotietue(Dataset &rivi)
{
    // The year of the period start, used by both kinds of record.
    const QString vuosi = QString::number(m_alku.year());
    const QString palkka = m_kentat.NollaTaytto9(rivi.fieldByName(QStringLiteral("Palkka")).asFloat());
    if (!m_kokoVuosi)
        return QStringLiteral("L2") + QString(6, u' ') + vuosi + palkka + QString(25, u' ')
            + FormatDateTime(QStringLiteral("mm"), m_alku) + QString(31, u' ') + u'3';
    const QDate lopetus = paiva(rivi, QStringLiteral("Lopetus_pvm"));
    QDate vakuutusAlkaa = paiva(rivi, QStringLiteral("TyELVakAlkaa"));
    if (!vakuutusAlkaa.isValid())
        vakuutusAlkaa = paiva(rivi, QStringLiteral("Tullut_pvm"));
    // A valid end date gives kind B5, the end date and a 1 after it. Without one the kind is B2
    // and the end field is left empty.
    return QStringLiteral("B") + (lopetus.isValid() ? u'5' : u'2') + m_kentat.TaytaKentta(ddmmyy(vakuutusAlkaa), 6)
        + vuosi + palkka + QString(9, u' ') + m_kentat.TaytaKentta(ddmmyy(lopetus), 6)
        + (lopetus.isValid() ? u'1' : u' ') + QString(42, u' ') + u'1';
}

QString TTyelIlmoitus::TiedostoNimi(const QString &sopimusnimi) const
{
    // The contract name is trimmed before it is made fit for a file name.
    const QString nimi = TiedostonimenOsa(sopimusnimi.trimmed());
    const QString vuosi = QString::number(m_alku.year());
    if (m_kokoVuosi)
        return QStringLiteral("Tyel_ilmoitus_") + vuosi + u'_' + nimi + QStringLiteral(".txt");
    return QStringLiteral("Kuukausi_ilmoitus_") + FormatDateTime(QStringLiteral("mm"), m_alku) + u'_' + vuosi + u'_' + nimi
        + QStringLiteral(".txt");
}
