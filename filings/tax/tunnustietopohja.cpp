/*
 * Collects identifier-value lines into m_rivit. Each writer appends one line only when its value
 * is forced or worth writing. Records are bracketed by AloitaTietue and LopetaTietue, and the
 * cents threshold is fixed at construction. Subclasses supply the software name and decide how
 * lines are saved.
 */
#include "filings/tax/tunnustietopohja.h"

#include "filings/tax/tunnustietoarvot.h"
#include "platform/clock/clock.h"

TunnusTietoPohja::TunnusTietoPohja(QObject *owner, const Currency &sentitYli)
    : QObject(owner), m_sentitYli(sentitYli)
{
}

void TunnusTietoPohja::LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    // Strictly above: an amount equal to m_sentitYli is skipped unless forced.
    if (pakotettu || summa > m_sentitYli)
        m_rivit.add(tunnus, tunnustieto::centsText(summa));
}

void TunnusTietoPohja::LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    // The one-cent limit is fixed here rather than taken from m_sentitYli, so 0.01 is skipped and
    // 0.02 is written.
    if (pakotettu || summa > Currency::fromCents(1))
        m_rivit.add(tunnus, tunnustieto::moneyText(summa));
}

void TunnusTietoPohja::LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu)
{
    if (pakotettu || arvo > 0)
        m_rivit.add(tunnus, QString::number(arvo));
}

void TunnusTietoPohja::LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu)
{
    if (pakotettu || !teksti.isEmpty())
        m_rivit.add(tunnus, teksti);
}

void TunnusTietoPohja::LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu,
                                    const QDateTime &aika)
{
    if (pakotettu || !tunnustieto::isZeroDateTime(aika))
        m_rivit.add(tunnus, tunnustieto::dateText(muoto, aika));
}

void TunnusTietoPohja::LisaaNyt(const QString &tunnus, const QString &muoto)
{
    LisaaPaivays(tunnus, muoto, true, Clock::now());
}

void TunnusTietoPohja::AloitaTietue(const QString &tietuelaji)
{
    m_rivit.add(QStringLiteral("000"), tietuelaji);
}

void TunnusTietoPohja::LopetaTietue()
{
    // The counter is read and then increased, so a builder's first record ends with 999:1 and its
    // next with 999:2.
    LisaaKokonaisluku(QStringLiteral("999"), m_rivit.takeRecordNumber(), true);
    // Lines added after this count as the payer's own until a new subject is set.
    m_rivit.setSubject({});
}

QString TunnusTietoPohja::TuottajanTunnus() const
{
    return tunnustieto::producerId();
}

QString TunnusTietoPohja::Aikaleima() const
{
    return tunnustieto::timestamp();
}

void TunnusTietoPohja::LisaaAikaleima(int ilmoitettuVuosi)
{
    if (tunnustieto::timestampRequired(ilmoitettuVuosi))
        LisaaTeksti(QStringLiteral("198"), Aikaleima(), true);
}
