#include "filings/tax/vntunnustietomuodostin.h"

#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"

TvnTunnusTietoMuodostin::TvnTunnusTietoMuodostin(QObject *owner)
    : QObject(owner)
{
}

void TvnTunnusTietoMuodostin::LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    if (pakotettu || summa > Currency())
        m_rivit.add(tunnus, tunnustieto::centsText(summa));
}

void TvnTunnusTietoMuodostin::LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    if (pakotettu || summa > Currency::fromCents(1))
        m_rivit.add(tunnus, tunnustieto::moneyText(summa));
}

void TvnTunnusTietoMuodostin::LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu)
{
    if (pakotettu || arvo > 0)
        m_rivit.add(tunnus, QString::number(arvo));
}

void TvnTunnusTietoMuodostin::LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu)
{
    if (pakotettu || !teksti.isEmpty())
        m_rivit.add(tunnus, teksti);
}

void TvnTunnusTietoMuodostin::LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu,
                                           const QDateTime &aika)
{
    if (pakotettu || !tunnustieto::isZeroDateTime(aika))
        m_rivit.add(tunnus, tunnustieto::dateText(muoto, aika));
}

void TvnTunnusTietoMuodostin::LisaaNyt(const QString &tunnus, const QString &muoto)
{
    LisaaPaivays(tunnus, muoto, true, Clock::now());
}

void TvnTunnusTietoMuodostin::AloitaTietue(const QString &tietuelaji)
{
    m_rivit.add(QStringLiteral("000"), tietuelaji);
}

void TvnTunnusTietoMuodostin::LopetaTietue()
{
    LisaaKokonaisluku(QStringLiteral("999"), m_rivit.takeRecordNumber(), true);
}

QString TvnTunnusTietoMuodostin::OhjelmistonNimi() const
{
    return tunnustieto::softwareName(QStringLiteral("VX  "));
}

QString TvnTunnusTietoMuodostin::TuottajanTunnus() const
{
    return tunnustieto::producerId();
}

QString TvnTunnusTietoMuodostin::Aikaleima() const
{
    return tunnustieto::timestamp();
}

void TvnTunnusTietoMuodostin::Tyhjenna()
{
    m_rivit.clear();
}

void TvnTunnusTietoMuodostin::Vapauta()
{
    m_rivit.release();
}

void TvnTunnusTietoMuodostin::Tallenna(const QString &tiedostonimi) const
{
    if (const QString merkki = m_rivit.characterError(); !merkki.isEmpty())
        throw TunnusTietoVirhe(merkki);
    QString syy;
    if (!m_rivit.save(tiedostonimi, &syy))
        throw TunnusTietoVirhe(
            QStringLiteral("Tarkista ohjaistiedoista hakemistopolut. Hakemistoon ei voi kirjoittaa.\n\r") + syy);
}
