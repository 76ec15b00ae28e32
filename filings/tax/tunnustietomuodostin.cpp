#include "filings/tax/tunnustietomuodostin.h"

#include "filings/tax/ohjelmaversio.h"
#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"

namespace {
const Currency yksiSentti = Currency::fromCents(1);
}

TTunnusTietoMuodostin::TTunnusTietoMuodostin(QObject *owner, int ilmoitusVuosi)
    : QObject(owner), m_ilmoitusVuosi(ilmoitusVuosi)
{
}

void TTunnusTietoMuodostin::LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    if (pakotettu || summa > yksiSentti)
        m_rivit.add(tunnus, tunnustieto::centsText(summa));
}

void TTunnusTietoMuodostin::LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    if (m_ilmoitusVuosi <= 2015) {
        LisaaSentit(tunnus, pakotettu, summa);
        return;
    }
    if (pakotettu || summa > yksiSentti)
        m_rivit.add(tunnus, tunnustieto::moneyText(summa));
}

void TTunnusTietoMuodostin::LisaaDesimaali(const QString &tunnus, double arvo)
{
    m_rivit.add(tunnus, tunnustieto::hundredthsText(arvo));
}

void TTunnusTietoMuodostin::LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu)
{
    if (pakotettu || arvo > 0)
        m_rivit.add(tunnus, QString::number(arvo));
}

void TTunnusTietoMuodostin::LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu)
{
    if (pakotettu || !teksti.isEmpty())
        m_rivit.add(tunnus, teksti);
}

void TTunnusTietoMuodostin::LisaaTotuusarvo(const QString &tunnus, bool pakotettu, qint64 arvo)
{
    if (arvo > 0)
        m_rivit.add(tunnus, QStringLiteral("1"));
    else if (pakotettu)
        m_rivit.add(tunnus, QStringLiteral("0"));
}

void TTunnusTietoMuodostin::LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu,
                                         const QDateTime &aika)
{
    if (pakotettu || !tunnustieto::isZeroDateTime(aika))
        m_rivit.add(tunnus, tunnustieto::dateText(muoto, aika));
}

void TTunnusTietoMuodostin::LisaaNyt(const QString &tunnus, const QString &muoto)
{
    LisaaPaivays(tunnus, muoto, true, Clock::now());
}

void TTunnusTietoMuodostin::AloitaTietue(const QString &tietuelaji)
{
    m_rivit.add(QStringLiteral("000"), tietuelaji);
}

void TTunnusTietoMuodostin::LopetaTietue()
{
    LisaaKokonaisluku(QStringLiteral("999"), m_rivit.takeRecordNumber(), true);
}

QString TTunnusTietoMuodostin::OhjelmistonNimi() const
{
    return tunnustieto::softwareName(QStringLiteral("Quenvik ") + OhjelmaVersio::current().productName
                                     + u' ');
}

QString TTunnusTietoMuodostin::TuottajanTunnus() const
{
    return tunnustieto::producerId();
}

QString TTunnusTietoMuodostin::Aikaleima() const
{
    return tunnustieto::timestamp();
}

bool TTunnusTietoMuodostin::Tallenna(const QString &tiedostonimi) const
{
    if (tiedostonimi.isEmpty())
        return false;
    // A character the file cannot hold is the user's to correct, not a path problem.
    if (const QString merkki = m_rivit.characterError(); !merkki.isEmpty())
        throw TunnusTietoVirhe(merkki);
    if (!m_rivit.save(tiedostonimi, nullptr))
        throw TunnusTietoVirhe(QStringLiteral(
            "Tarkista ohjaistiedoista vuosi-ilmoitusten polut.\n\r Hakemistoon ei voi kirjoittaa."));
    return true;
}
