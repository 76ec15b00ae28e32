/*
 * Turns a filled return into the PDF form's field list and splits each value into the parts the
 * template takes. KausiveroLomakkeenKentat only appends name and value pairs;
 * KausiveroLomake::AsetaKentta passes each pair through LomakkeenArvot before setting it on the
 * wrapped PdfLomake, and Tallenna writes the result, so a caller builds the list, sets every pair,
 * then saves.
 */
#include "filings/tax/kausiverolomake.h"

#include "filings/tax/kausiveroilmoitus.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QSet>

namespace {

// A text that does not parse counts as 0, so a blank amount is treated as zero throughout.
double luku(const QString &teksti)
{
    return StrToFloatDef(teksti, 0);
}

} // namespace

QList<LomakkeenKentta> KausiveroLomakkeenKentat(const TKausiveroilmoitus &i, const QString &nimi,
                                                const QString &puhelin)
{
    QList<LomakkeenKentta> kentat;
    const auto aseta = [&](const QString &kentta, const QString &arvo) { kentat << LomakkeenKentta{kentta, arvo}; };
    // Leaves out a zero or unparsable value.
    const auto asetaEiNolla = [&](const QString &kentta, const QString &arvo) {
        if (luku(arvo) != 0)
            aseta(kentta, arvo);
    };
    const QString nolla = QStringLiteral("0,00");
    // An exact text comparison: " 2010" does not count as 2010.
    const bool vuosi2010 = i._053 == u"2010";

    if (vuosi2010) {
        asetaEiNolla(QStringLiteral("603"), i._603);
        asetaEiNolla(QStringLiteral("604"), i._604);
        asetaEiNolla(QStringLiteral("607"), i._607);
        asetaEiNolla(QStringLiteral("608"), i._608);
    }
    aseta(QStringLiteral("1000"), nimi);
    aseta(QStringLiteral("010"), i._010);
    aseta(QStringLiteral("042"), puhelin);

    const QList<QPair<QString, QString>> syyt{
        {QStringLiteral("332"), i._332}, {QStringLiteral("333"), i._333},
        {QStringLiteral("334"), i._334}, {QStringLiteral("335"), i._335}};
    bool korjaus = false;
    // Box 1012 and each chosen reason are ticked only when some reason is "1".
    for (const auto &syy : syyt)
        korjaus = korjaus || syy.second == u"1";
    if (korjaus) {
        aseta(QStringLiteral("1012"), QStringLiteral("Yes"));
        for (const auto &syy : syyt) {
            if (syy.second == u"1")
                aseta(syy.first, QStringLiteral("Yes"));
        }
    }

    const double v601 = luku(i._601), v602 = luku(i._602), v609 = luku(i._609), v610 = luku(i._610);
    const auto sotuNollat = [&] {
        if (v609 == 0)
            aseta(QStringLiteral("609"), nolla);
        if (v610 == 0)
            aseta(QStringLiteral("610"), nolla);
    };
    const auto palkkaNollat = [&] {
        if (v601 == 0)
            aseta(QStringLiteral("601"), nolla);
        if (v602 == 0)
            aseta(QStringLiteral("602"), nolla);
    };
    // With 601 = "1000,00" and everything else zero: 601 is set, 609 and 610 get "0,00", then 602
    // "0,00"; the nonzero-only calls at 728 add nothing.
    if (v601 != 0) {
        aseta(QStringLiteral("601"), i._601);
        sotuNollat();
    }
    if (v602 != 0) {
        aseta(QStringLiteral("602"), i._602);
        sotuNollat();
    } else if (v601 > 0) {
        aseta(QStringLiteral("602"), nolla);
    }
    // Pay taxed at source brings zero 601 and 602 when those are zero, as wages bring zero 609 and
    // 610.
    if (luku(i._605) != 0) {
        aseta(QStringLiteral("605"), i._605);
        palkkaNollat();
    }
    if (luku(i._606) != 0) {
        aseta(QStringLiteral("606"), i._606);
        palkkaNollat();
    }
    asetaEiNolla(QStringLiteral("609"), i._609);
    asetaEiNolla(QStringLiteral("610"), i._610);

    aseta(QStringLiteral("052;1"), i._052);
    aseta(QStringLiteral("053;1"), i._053);

    if (vuosi2010) {
        asetaEiNolla(QStringLiteral("1002"), i._604);
        asetaEiNolla(QStringLiteral("1003"), i._608);
        asetaEiNolla(QStringLiteral("1004"), i._610);
        // Written only when the sum of the three payables is positive.
        const double maksettava = luku(i._604) + luku(i._608) + luku(i._610);
        if (maksettava > 0)
            aseta(QStringLiteral("1006"), FormatFloat(QStringLiteral("0.#0"), maksettava));
    }
    return kentat;
}

// For "601" with "1234,50" it gives ("601", "1234") and ("601;s", "50"); a value without a comma,
// or a field in kokonaiset such as a name holding a comma, is set whole.
QList<LomakkeenKentta> LomakkeenArvot(const QString &kentta, const QString &arvo)
{
    static const QSet<QString> kokonaiset{
        QStringLiteral("1000"), QStringLiteral("010"),  QStringLiteral("042"),  QStringLiteral("1001"),
        QStringLiteral("1002"), QStringLiteral("1003"), QStringLiteral("1004"), QStringLiteral("1005"),
        QStringLiteral("1006")};
    if (arvo.isEmpty())
        return {};
    const qsizetype pilkku = arvo.indexOf(u',');
    if (kokonaiset.contains(kentta) || pilkku < 0)
        return {{kentta, arvo}};
    // Only the part after the comma is trimmed.
    return {{kentta, arvo.left(pilkku)}, {kentta + QStringLiteral(";s"), arvo.mid(pilkku + 1).trimmed()}};
}

KausiveroLomake::KausiveroLomake(const QString &pohja)
    : m_lomake(pohja)
{
}

void KausiveroLomake::AsetaKentta(const QString &kentta, const QString &arvo)
{
    // An empty value yields no pairs, so the field is left untouched.
    for (const LomakkeenKentta &k : LomakkeenArvot(kentta, arvo))
        m_lomake.AsetaKentta(k.first, k.second);
}

void KausiveroLomake::Tallenna(const QString &tiedosto)
{
    m_lomake.Tallenna(tiedosto);
}
