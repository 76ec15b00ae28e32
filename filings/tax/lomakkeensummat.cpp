#include "filings/tax/lomakkeensummat.h"

#include "platform/format/formatfloat.h"

#include <QtMath>

namespace {

QString raha(double summa)
{
    return FormatNumber(summa, 2);
}

} // namespace

QString LomakkeenSummanVirhe(const QString &kohta, double summa)
{
    if (qRound64(summa * 100) >= 0)
        return {};
    return QStringLiteral("%1: \"%2\" on negatiivinen. Verohallinnon lomakkeen kohtaan kirjoitetaan summa ilman "
                          "miinusmerkkiä; jätä kohta nollaksi, jos siihen ei ole ilmoitettavaa.")
        .arg(kohta.trimmed(), raha(summa));
}

QString LasketunSummanVirhe(const QString &kohta, double summa)
{
    if (qRound64(summa * 100) >= 0)
        return {};
    return QStringLiteral("%1: \"%2\" on negatiivinen. Ohjelma laskee kohdan kauden palkoista, eikä kautta voi "
                          "ilmoittaa negatiivisella summalla. Korjaa sen sijaan sen aiemman kauden ilmoitus, jonka "
                          "palkkoja oikaisu koskee.")
        .arg(kohta.trimmed(), raha(summa));
}

QString VahennyksenVirhe(const QString &vahennysKohta, double vahennys, const QString &maksuKohta, double maksu)
{
    // A payment below zero is refused by itself, and no deduction would
    // mend it: the deduction's box is not blamed for it.
    if (qRound64(maksu * 100) < 0 || qRound64(vahennys * 100) <= qRound64(maksu * 100))
        return {};
    return QStringLiteral("%1 (%2) on suurempi kuin %3 (%4). Vähennys voi olla enintään sen maksun suuruinen, josta "
                          "se vähennetään: korjaa vähennys.")
        .arg(vahennysKohta.trimmed(), raha(vahennys), maksuKohta.trimmed(), raha(maksu));
}
