#include "printing/tyelilmoitus.h"

#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "printing/elakehetu.h"
#include "printing/elakeilmoituskaudet.h"

namespace {

QDate paiva(Dataset &rivi, const QString &kentta)
{
    Field &f = rivi.fieldByName(kentta);
    return f.isNull() ? QDate() : f.asDate();
}

QString ddmmyy(const QDate &pvm)
{
    return pvm.isValid() ? FormatDateTime(QStringLiteral("ddmmyy"), pvm) : QString();
}

} // namespace

QString TyelNimi(const QString &lisanimi, const QString &sukunimi, const QString &etunimet)
{
    return (lisanimi.trimmed() + u' ' + sukunimi.trimmed() + u',' + etunimet.trimmed()).trimmed();
}

QString TyelHenkilotietue(KiinteatKentat &kentat, QChar laji, const QString &sopimusnumero,
                          const QString &henkilotunnus, const QString &nimi)
{
    return QString(laji) + kentat.TaytaKentta(sopimusnumero, 11) + kentat.TaytaKentta(henkilotunnus, 11)
        + KiinteatKentat::LisaaValilyonnit(QString(), 5) + kentat.TaytaKentta(nimi, 52);
}

TTyelIlmoitus::TTyelIlmoitus(bool kokoVuosi, const QDate &alku, const QString &sopimusnumero)
    : m_kokoVuosi(kokoVuosi)
    , m_alku(alku)
    , m_sopimusnumero(sopimusnumero)
{
}

void TTyelIlmoitus::LisaaTyontekija(Dataset &rivi)
{
    const auto teksti = [&rivi](const char *kentta) { return rivi.fieldByName(QLatin1String(kentta)).asString(); };
    const QString tunnus = TyelHenkilotunnus(teksti("Hetu"), teksti("Sukupuoli"));
    const QString nimi = TyelNimi(teksti("Lisanimi"), teksti("Sukunimi"), teksti("Etunimet"));
    if (tunnus.isEmpty())
        m_ilmanTunnusta << QString(nimi).replace(u',', u' ');
    m_tietueet << TyelHenkilotietue(m_kentat, m_kokoVuosi ? u'A' : u'K', m_sopimusnumero, tunnus, nimi);
    const double palkka = rivi.fieldByName(QStringLiteral("Palkka")).asFloat();
    if (KiinteatKentat::Sentit(palkka) < 0) {
        m_negatiiviset << NegatiivinenElakesumma(QString(nimi).replace(u',', u' '), QStringLiteral("TyEL-ansiot"), palkka);
        return;
    }
    m_tietueet << ansiotietue(rivi);
    if (m_kokoVuosi && !paiva(rivi, QStringLiteral("TyELVakAlkaa")).isValid()
        && !paiva(rivi, QStringLiteral("Tullut_pvm")).isValid())
        m_ilmanAlkua << QString(nimi).replace(u',', u' ');
}

QString TTyelIlmoitus::Puute() const
{
    if (!m_negatiiviset.isEmpty())
        return NegatiivisetElakesummat(QStringLiteral("TyEL-ilmoitukseen"),
                                       m_kokoVuosi ? QStringLiteral("vuosi %1").arg(m_alku.year())
                                                   : FormatDateTime(QStringLiteral("mmmm yyyy"), m_alku),
                                       m_negatiiviset);
    if (!m_ilmanTunnusta.isEmpty())
        return TyelHenkilotunnusPuuttuu(m_ilmanTunnusta);
    return m_ilmanAlkua.isEmpty() ? QString() : TyelAlkamispaivaPuuttuu(m_ilmanAlkua);
}

QString TTyelIlmoitus::ansiotietue(Dataset &rivi)
{
    const QString vuosi = QString::number(m_alku.year());
    const QString palkka = m_kentat.NollaTaytto9(rivi.fieldByName(QStringLiteral("Palkka")).asFloat());
    if (!m_kokoVuosi)
        return QStringLiteral("L2") + QString(6, u' ') + vuosi + palkka + QString(25, u' ')
            + FormatDateTime(QStringLiteral("mm"), m_alku) + QString(31, u' ') + u'3';
    const QDate lopetus = paiva(rivi, QStringLiteral("Lopetus_pvm"));
    QDate vakuutusAlkaa = paiva(rivi, QStringLiteral("TyELVakAlkaa"));
    if (!vakuutusAlkaa.isValid())
        vakuutusAlkaa = paiva(rivi, QStringLiteral("Tullut_pvm"));
    return QStringLiteral("B") + (lopetus.isValid() ? u'5' : u'2') + m_kentat.TaytaKentta(ddmmyy(vakuutusAlkaa), 6)
        + vuosi + palkka + QString(9, u' ') + m_kentat.TaytaKentta(ddmmyy(lopetus), 6)
        + (lopetus.isValid() ? u'1' : u' ') + QString(42, u' ') + u'1';
}

QString TTyelIlmoitus::TiedostoNimi(const QString &sopimusnimi) const
{
    const QString nimi = TiedostonimenOsa(sopimusnimi.trimmed());
    const QString vuosi = QString::number(m_alku.year());
    if (m_kokoVuosi)
        return QStringLiteral("Tyel_ilmoitus_") + vuosi + u'_' + nimi + QStringLiteral(".txt");
    return QStringLiteral("Kuukausi_ilmoitus_") + FormatDateTime(QStringLiteral("mm"), m_alku) + u'_' + vuosi + u'_' + nimi
        + QStringLiteral(".txt");
}
