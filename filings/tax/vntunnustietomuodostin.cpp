/*
 * Fixes the base builder's cents threshold to a default Currency, names the software, and adds
 * clearing, releasing and saving of the collected lines, with failures thrown as TunnusTietoVirhe.
 */
#include "filings/tax/vntunnustietomuodostin.h"

#include "filings/tax/tunnustietoarvot.h"
#include "filings/tax/tunnustietovirhe.h"

TvnTunnusTietoMuodostin::TvnTunnusTietoMuodostin(QObject *owner)
    : TunnusTietoPohja(owner, Currency())
{
}

QString TvnTunnusTietoMuodostin::OhjelmistonNimi() const
{
    return tunnustieto::softwareName(QStringLiteral("VX  "));
}

void TvnTunnusTietoMuodostin::Tyhjenna()
{
    // Only the lines are cleared; record numbering carries on.
    m_rivit.clear();
}

void TvnTunnusTietoMuodostin::Vapauta()
{
    m_rivit.release();
}

void TvnTunnusTietoMuodostin::Tallenna(const QString &tiedostonimi) const
{
    // Checked first, so an unwritable character gets its own message rather than the path message
    // below.
    if (const QString merkki = m_rivit.characterError(); !merkki.isEmpty())
        throw TunnusTietoVirhe(merkki);
    QString syy;
    if (!m_rivit.save(tiedostonimi, &syy))
        throw TunnusTietoVirhe(
            QStringLiteral("Tarkista ohjaistiedoista hakemistopolut. Hakemistoon ei voi kirjoittaa.\n\r") + syy);
}
