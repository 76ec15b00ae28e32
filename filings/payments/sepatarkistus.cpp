/*
 * Checks a filled pain.001.001.02 document one credit transfer at a time against a fixed, ordered
 * table of rules. teksti reads a value by a slash path from the group header, the current payment
 * block or the transfer. rikottuSaanto evaluates every rule for one transfer and returns the first
 * that fails. TarkistaSepaDokumentti walks the blocks and their transfers in document order,
 * counting transfers so that the n-th one is named by maksut[n], and throws SepaVirhe on the first
 * failure.
 */
#include "filings/payments/sepatarkistus.h"

#include "banking/bic.h"
#include "filings/payments/sepamaksut.h"

#include <QRegularExpression>

namespace {

// The text of the element at `polku` ("A/B/C") under `e`; null when missing.
// Each step stops at the first child of its name: the payment block's own
// elements come before its transfers, so a file of many transfers is
// checked in time proportional to their number.
QString teksti(const XmlElementti &e, const QString &polku)
{
    const XmlElementti *nykyinen = &e;
    for (const QString &nimi : polku.split(u'/')) {
        nykyinen = nykyinen->ensimmainen(nimi);
        if (!nykyinen)
            return {};
    }
    // An element present without text yields an empty but non-null string, so the optional rules
    // below pass a missing element (null) and refuse an empty one through pituusOikein.
    return nykyinen->teksti().isNull() ? QStringLiteral("") : nykyinen->teksti();
}

bool vastaa(const QString &arvo, const QRegularExpression &malli)
{
    return malli.match(arvo).hasMatch();
}

bool ibanOikein(const QString &iban)
{
    // Two letters, two digits, then 1 to 30 letters or digits, so 5 to 34 characters in all; a
    // blank anywhere fails.
    static const QRegularExpression malli(QStringLiteral("^[A-Za-z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"));
    if (!vastaa(iban, malli))
        return false;
    // The pattern has already made these two characters digits, so toInt succeeds; "FI21..." gives
    // 21 and passes, while "00", "01" and "99" are refused.
    const int tarkiste = iban.mid(2, 2).toInt();
    return tarkiste >= 2 && tarkiste <= 98;
}

bool maaOikein(const QString &maa)
{
    static const QRegularExpression malli(QStringLiteral("^[A-Z]{2}$"));
    return vastaa(maa, malli);
}

// Given, not of blanks only, and at most `enintaan` characters.
bool pituusOikein(const QString &arvo, int enintaan)
{
    // The length counts the untrimmed text, so leading or trailing blanks count toward enintaan.
    return !arvo.trimmed().isEmpty() && arvo.size() <= enintaan;
}

// The first rule the transfer breaks, as the user reads it; empty when none.
QString rikottuSaanto(const XmlElementti &otsake, const XmlElementti &lohko, const XmlElementti &siirto)
{
    struct Saanto {
        bool kunnossa;
        const char *teksti;
    };
    const QString ustrd = teksti(siirto, QStringLiteral("RmtInf/Ustrd"));
    const QString viite = teksti(siirto, QStringLiteral("RmtInf/Strd/CdtrRefInf/CdtrRef"));
    bool luku = false;
    // A missing or non-numeric amount leaves luku false, so the amount rule fails just as it does
    // for zero.
    const double summa = teksti(siirto, QStringLiteral("Amt/InstdAmt")).toDouble(&luku);
    const QString hetu = teksti(siirto, QStringLiteral("Cdtr/Id/PrvtId/SclSctyNb"));
    // Every value is read before the loop, and the order of this table decides which message the
    // user sees when several rules fail. A transfer may carry a free message, a reference or both,
    // but not neither.
    const Saanto saannot[] = {
        {ibanOikein(teksti(siirto, QStringLiteral("CdtrAcct/Id/IBAN"))), "saajan IBAN-tilinumero on virheellinen"},
        {ibanOikein(teksti(lohko, QStringLiteral("DbtrAcct/Id/IBAN"))), "maksajan IBAN-tilinumero on virheellinen"},
        {OnkoBICOikein(teksti(siirto, QStringLiteral("CdtrAgt/FinInstnId/BIC"))), "saajan pankin BIC-koodi on virheellinen"},
        {OnkoBICOikein(teksti(lohko, QStringLiteral("DbtrAgt/FinInstnId/BIC"))), "maksajan pankin BIC-koodi on virheellinen"},
        {maaOikein(teksti(siirto, QStringLiteral("Cdtr/PstlAdr/Ctry"))), "saajan maakoodi on virheellinen"},
        {maaOikein(teksti(lohko, QStringLiteral("Dbtr/PstlAdr/Ctry"))), "maksajan maakoodi on virheellinen"},
        {pituusOikein(teksti(siirto, QStringLiteral("Cdtr/Nm")), 70), "saajan nimi puuttuu tai on yli 70 merkkiä"},
        {pituusOikein(teksti(lohko, QStringLiteral("Dbtr/Nm")), 70), "maksajan nimi puuttuu tai on yli 70 merkkiä"},
        {pituusOikein(teksti(otsake, QStringLiteral("InitgPty/Nm")), 70), "maksajan nimi puuttuu tai on yli 70 merkkiä"},
        {ustrd.isNull() || pituusOikein(ustrd, 140), "viesti puuttuu tai on yli 140 merkkiä"},
        {viite.isNull() || pituusOikein(viite, 35), "viite puuttuu tai on yli 35 merkkiä"},
        {!ustrd.isNull() || !viite.isNull(), "viesti puuttuu"},
        {pituusOikein(teksti(otsake, QStringLiteral("MsgId")), 35), "aineiston tunniste puuttuu tai on yli 35 merkkiä"},
        {pituusOikein(teksti(lohko, QStringLiteral("PmtInfId")), 35), "aineiston tunniste puuttuu tai on yli 35 merkkiä"},
        {pituusOikein(teksti(lohko, QStringLiteral("Dbtr/Id/OrgId/BkPtyId")), 35), "tilin palvelutunnus puuttuu tai on yli 35 merkkiä"},
        {pituusOikein(teksti(siirto, QStringLiteral("PmtId/InstrId")), 35), "maksun tunniste puuttuu tai on yli 35 merkkiä"},
        {pituusOikein(teksti(siirto, QStringLiteral("PmtId/EndToEndId")), 35), "maksun viitetunniste puuttuu tai on yli 35 merkkiä"},
        {hetu.isNull() || pituusOikein(hetu, 35), "saajan henkilötunnus puuttuu tai on yli 35 merkkiä"},
        {luku && summa > 0.0, "summa ei ole suurempi kuin nolla"},
    };
    for (const Saanto &s : saannot) {
        if (!s.kunnossa)
            return QString::fromUtf8(s.teksti);
    }
    return {};
}

} // namespace

void TarkistaSepaDokumentti(const XmlDokumentti &dokumentti, const QList<SepaMaksu> &maksut)
{
    const XmlElementti *juuri = dokumentti.juuri();
    // Without a root, or without a pain.001.001.02 element under it, nothing is checked and
    // nothing is thrown.
    if (!juuri)
        return;
    const QList<const XmlElementti *> sanomat = juuri->lapset(QStringLiteral("pain.001.001.02"));
    if (sanomat.isEmpty())
        return;
    const XmlElementti &sanoma = *sanomat.first();
    const QList<const XmlElementti *> otsakkeet = sanoma.lapset(QStringLiteral("GrpHdr"));
    // A missing group header is read as an empty one, so its MsgId and InitgPty/Nm rules fail on
    // the first transfer instead of being skipped.
    const XmlElementti tyhja(QStringLiteral("GrpHdr"));
    const XmlElementti &otsake = otsakkeet.isEmpty() ? tyhja : *otsakkeet.first();
    // i runs over the transfers of every block, so the file's third transfer, whatever its block,
    // is named by maksut[2].
    int i = 0;
    for (const XmlElementti *lohko : sanoma.lapset(QStringLiteral("PmtInf"))) {
        for (const XmlElementti *siirto : lohko->lapset(QStringLiteral("CdtTrfTxInf"))) {
            const QString saanto = rikottuSaanto(otsake, *lohko, *siirto);
            if (!saanto.isEmpty()) {
                // A transfer beyond the end of the list is named by a default-constructed
                // SepaMaksu.
                const SepaMaksu maksu = i < maksut.size() ? maksut.at(i) : SepaMaksu();
                throw SepaVirhe(QStringLiteral("Pankki ei hyväksy maksua: ") + saanto + QStringLiteral(".\r")
                                + SepaMaksunTunnistus(maksu) + QStringLiteral("\rMaksuaineistoa ei muodostettu."));
            }
            ++i;
        }
    }
}
