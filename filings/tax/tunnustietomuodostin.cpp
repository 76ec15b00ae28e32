#include "filings/tax/tunnustietomuodostin.h"

#include "filings/tax/ohjelmaversio.h"
#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/tunnustietovirhe.h"

TTunnusTietoMuodostin::TTunnusTietoMuodostin(QObject *owner, int ilmoitusVuosi)
    : TunnusTietoPohja(owner, Currency::fromCents(1)), m_ilmoitusVuosi(ilmoitusVuosi)
{
}

void TTunnusTietoMuodostin::LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa)
{
    if (m_ilmoitusVuosi <= 2015)
        LisaaSentit(tunnus, pakotettu, summa);
    else
        TunnusTietoPohja::LisaaRaha(tunnus, pakotettu, summa);
}

void TTunnusTietoMuodostin::LisaaDesimaali(const QString &tunnus, double arvo)
{
    m_rivit.add(tunnus, tunnustieto::hundredthsText(arvo));
}

void TTunnusTietoMuodostin::LisaaTotuusarvo(const QString &tunnus, bool pakotettu, qint64 arvo)
{
    if (arvo > 0)
        m_rivit.add(tunnus, QStringLiteral("1"));
    else if (pakotettu)
        m_rivit.add(tunnus, QStringLiteral("0"));
}

QString TTunnusTietoMuodostin::OhjelmistonNimi() const
{
    return tunnustieto::softwareName(QStringLiteral("Quenvik ") + OhjelmaVersio::current().productName
                                     + u' ');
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
