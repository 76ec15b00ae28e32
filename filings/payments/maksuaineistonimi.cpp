/*
 * Builds a payment file's name from the folder, base name, date and bank group by the naming
 * scheme. Numbered schemes go through numeroitu, which tries the numbers in order against the
 * caller's vapaa test; the other schemes give one name and never ask vapaa.
 */
#include "filings/payments/maksuaineistonimi.h"

#include <QFileInfo>

namespace {

const int ViimeinenNumero = 99;

// The first free name that `nimi(n)` gives, or the last one tried.
MaksuaineistonNimi numeroitu(const MaksuaineistonNimeaminen &m, const std::function<QString(int)> &nimi, bool ilmanBak)
{
    MaksuaineistonNimi tulos;
    // A number is passed over when its .BAK copy exists (only where ilmanBak is set) or vapaa
    // refuses it; with no vapaa test, number 1 is taken unless its .BAK copy blocks it.
    for (int n = 1; n <= ViimeinenNumero; ++n) {
        tulos.tiedosto = nimi(n);
        const bool bak = ilmanBak && QFileInfo::exists(tulos.tiedosto + QStringLiteral(".BAK"));
        if (!bak && (!m.vapaa || m.vapaa(tulos.tiedosto)))
            return tulos;
    }
    tulos.kaikkiVarattu = true;
    return tulos;
}

QString vaihdaPaate(const QString &nimi, const QString &paate)
{
    // Example: MAKSU.TXT with MER gives MAKSU.MER, and MAKSU gives MAKSU.MER.
    const int piste = nimi.lastIndexOf(u'.');
    return (piste >= 0 ? nimi.left(piste) : nimi) + u'.' + paate;
}

} // namespace

QString PankkiryhmanPaate(quint8 pankkiryhma)
{
    switch (pankkiryhma) {
    case 1:
        return QStringLiteral("MER");
    case 2:
        return QStringLiteral("SHB");
    case 3:
        return QStringLiteral("IB");
    case 4:
        return QStringLiteral("SEB");
    case 8:
    case 10:
        return QStringLiteral("SKO");
    case 11:
        return QStringLiteral("OKO");
    case 12:
        return QStringLiteral("AAB");
    case 13:
        return QStringLiteral("PSP");
    default:
        return {};
    }
}

MaksuaineistonNimi MuodostaMaksuaineistonNimi(const MaksuaineistonNimeaminen &m)
{
    const QString &f = m.hakemisto;
    const QString &b = m.perusnimi;
    switch (m.nimeamistapa) {
    case 1: {
        // Example: 5 March, first free number, SEPA: OPSEPA0305.1.
        const QString alku = f + (m.sepa ? QStringLiteral("OPSEPA") : b) + m.paiva.toString(QStringLiteral("MMdd"));
        return numeroitu(m, [&](int n) { return alku + u'.' + QString::number(n); }, false);
    }
    case 2:
    case 3: {
        const QString alku = f + (m.sepa ? QStringLiteral("NDSEPA") : b) + u'.';
        return numeroitu(m, [&](int n) { return alku + QString::number(n); }, true);
    }
    case 5:
    case 6:
    case 8: {
        const QString alku = f + (m.sepa ? QStringLiteral("SEPA") : b) + m.paiva.toString(QStringLiteral("dd"));
        // The number is two digits: the 7th day with number 3 gives SEPA0703.
        return numeroitu(m, [&](int n) { return alku + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }, true);
    }
    case 7: {
        const QString paate = PankkiryhmanPaate(m.pankkiryhma);
        // A group without an extension keeps the base name as it is.
        if (paate.isEmpty())
            return {f + b};
        return {f + (m.sepa ? QStringLiteral("SEPA.") + paate : vaihdaPaate(b, paate))};
    }
    default:
        // Schemes 0, 4 and any unknown number give the folder plus the base name, unnumbered.
        return {f + b};
    }
}
