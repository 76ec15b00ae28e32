/*
 * Builds one periodic employer's return in two shapes from the same text data: the official
 * VSRTASKV record and the archive text, which LueKausiveroilmoitus reads back. Tables of member
 * pointers pair each identifier with the member holding its text, so the archive writer and reader
 * walk the same arkistonKentat order. Both builders empty the lines, then check the amounts with
 * SummienVirhe, before a record is begun. Only MuodostaAineisto parses the year and amounts into
 * Currency and adds the zero lines; Teksti joins whatever lines the last build left.
 */
#include "filings/tax/kausiveroilmoitus.h"

#include "filings/tax/kausiverootsikot.h"
#include "filings/tax/lomakkeensummat.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/format/parse.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <algorithm>
#include <cmath>

namespace {

// The record kind both builders open their record with.
const QString tietuelaji = QStringLiteral("VSRTASKV");

// tunnus is the identifier written before the value; arvo points at the member holding its text,
// read as this->*arvo and set as ilmoitus.*arvo.
struct Kentta {
    const char16_t *tunnus;
    QString TKausiveroilmoitus::*arvo;
};

// The data of the archive text after 010 and 011, in the order written.
const std::array<Kentta, 20> arkistonKentat{{
    {u"042", &TKausiveroilmoitus::_042},     {u"050", &TKausiveroilmoitus::_050},
    {u"052", &TKausiveroilmoitus::_052},     {u"053", &TKausiveroilmoitus::_053},
    {u"601", &TKausiveroilmoitus::_601},     {u"602", &TKausiveroilmoitus::_602},
    {u"603", &TKausiveroilmoitus::_603},     {u"604", &TKausiveroilmoitus::_604},
    {u"605", &TKausiveroilmoitus::_605},     {u"606", &TKausiveroilmoitus::_606},
    {u"607", &TKausiveroilmoitus::_607},     {u"608", &TKausiveroilmoitus::_608},
    {u"609", &TKausiveroilmoitus::_609},     {u"610_1", &TKausiveroilmoitus::_610_1},
    {u"610_2", &TKausiveroilmoitus::_610_2}, {u"610", &TKausiveroilmoitus::_610},
    {u"054", &TKausiveroilmoitus::_054},     {u"055", &TKausiveroilmoitus::_055},
    {u"056", &TKausiveroilmoitus::_056},     {u"057", &TKausiveroilmoitus::_057},
}};

// The amounts written after the zero lines, in the order written.
const std::array<Kentta, 8> muutSummat{{
    {u"603", &TKausiveroilmoitus::_603}, {u"604", &TKausiveroilmoitus::_604},
    {u"605", &TKausiveroilmoitus::_605}, {u"606", &TKausiveroilmoitus::_606},
    {u"607", &TKausiveroilmoitus::_607}, {u"608", &TKausiveroilmoitus::_608},
    {u"609", &TKausiveroilmoitus::_609}, {u"610", &TKausiveroilmoitus::_610},
}};

// The amount text as the number formatting reads it, to four decimals with
// halves to even.
Currency summa(const QString &teksti)
{
    // A text StrToFloat reads as 1234.5 becomes the raw value 12345000.
    return Currency::fromRaw(static_cast<qint64>(std::nearbyint(StrToFloat(teksti) * 10000.0)));
}

// Every amount of the return, in the order the form shows them.
const std::array<Kentta, 12> summat{{
    {u"601", &TKausiveroilmoitus::_601},     {u"602", &TKausiveroilmoitus::_602},
    {u"603", &TKausiveroilmoitus::_603},     {u"604", &TKausiveroilmoitus::_604},
    {u"605", &TKausiveroilmoitus::_605},     {u"606", &TKausiveroilmoitus::_606},
    {u"607", &TKausiveroilmoitus::_607},     {u"608", &TKausiveroilmoitus::_608},
    {u"609", &TKausiveroilmoitus::_609},     {u"610_1", &TKausiveroilmoitus::_610_1},
    {u"610_2", &TKausiveroilmoitus::_610_2}, {u"610", &TKausiveroilmoitus::_610},
}};

// Each deduction with the payment it is deducted from.
const std::array<std::pair<Kentta, Kentta>, 3> vahennykset{{
    {{u"603", &TKausiveroilmoitus::_603}, {u"602", &TKausiveroilmoitus::_602}},
    {{u"607", &TKausiveroilmoitus::_607}, {u"606", &TKausiveroilmoitus::_606}},
    {{u"610_2", &TKausiveroilmoitus::_610_2}, {u"610_1", &TKausiveroilmoitus::_610_1}},
}};

// Trims first, so " 2024 " reads as 2024; an empty or non-integer text throws ConvertError quoting
// it.
int vuosi(const QString &teksti)
{
    bool ok = false;
    const int arvo = teksti.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' ei ole kelvollinen kokonaisluku").arg(teksti));
    return arvo;
}

} // namespace

TKausiveroilmoitus::TKausiveroilmoitus(QObject *owner)
    : TvnTunnusTietoMuodostin(owner)
{
}

QString TKausiveroilmoitus::SummienVirhe() const
{
    // True only for a non-blank text TryStrToFloat accepts, with the number left in arvo; anything
    // else is skipped rather than reported.
    const auto luku = [this](const Kentta &k, double &arvo) {
        const QString &teksti = this->*k.arvo;
        return !teksti.trimmed().isEmpty() && TryStrToFloat(teksti, arvo);
    };
    double arvo = 0;
    for (const Kentta &k : summat) {
        if (!luku(k, arvo))
            continue;
        // The deductions are typed; every other figure is worked out from the pays.
        const bool kirjoitettu = std::any_of(vahennykset.begin(), vahennykset.end(),
                                             [&k](const auto &v) { return v.first.tunnus == k.tunnus; });
        // The box's heading names it in the message, e.g. "603 Palkkatuki vähennetty
        // ennakonpidätyksestä" for 603.
        const QString kohta = KausiveronOtsikko(QString::fromUtf16(k.tunnus));
        // The deductions go to the typed-amount check and the others to the reckoned-sum check;
        // the first non-empty message ends the whole check.
        if (QString virhe = kirjoitettu ? LomakkeenSummanVirhe(kohta, arvo) : LasketunSummanVirhe(kohta, arvo);
            !virhe.isEmpty())
            return virhe;
    }
    // Runs only once every single amount has passed; a pair is handed on only when both texts
    // parse, e.g. 603 = 150 with 602 = 100.
    for (const auto &[vahennys, maksu] : vahennykset) {
        double v = 0, m = 0;
        if (!luku(vahennys, v) || !luku(maksu, m))
            continue;
        if (QString virhe = VahennyksenVirhe(KausiveronOtsikko(QString::fromUtf16(vahennys.tunnus)), v,
                                             KausiveronOtsikko(QString::fromUtf16(maksu.tunnus)), m);
            !virhe.isEmpty())
            return virhe;
    }
    return {};
}

void TKausiveroilmoitus::tarkistaSummat()
{
    if (const QString virhe = SummienVirhe(); !virhe.isEmpty())
        throw TunnusTietoVirhe(virhe);
}

void TKausiveroilmoitus::MuodostaAineisto()
{
    // A build that fails leaves no lines, not those of the return built before.
    Tyhjenna();
    // Tyhjenna comes first, so a throw here leaves no lines at all.
    tarkistaSummat();
    // The year and every amount are parsed before AloitaTietue, so a ConvertError never leaves a
    // half-written record.
    const int ilmoitusvuosi = vuosi(_053);
    const Currency v601 = summa(_601), v602 = summa(_602), v605 = summa(_605),
                   v606 = summa(_606), v609 = summa(_609), v610 = summa(_610);
    // Holds only the non-empty amounts of muutSummat; an empty one is never written below.
    QHash<QString, Currency> maarat;
    for (const Kentta &k : muutSummat) {
        if (!(this->*k.arvo).isEmpty())
            maarat.insert(QString::fromUtf16(k.tunnus), summa(this->*k.arvo));
    }

    const Currency nolla;
    QSet<QString> nollarivit;
    // A zero line is written at most once, also when wages and pays taxed at
    // source both ask for it.
    const auto kirjoitaNolla = [&](const QString &tunnus) {
        if (!nollarivit.contains(tunnus)) {
            LisaaRaha(tunnus, true, nolla);
            nollarivit.insert(tunnus);
        }
    };

    AloitaTietue(tietuelaji);
    LisaaTeksti(QStringLiteral("010"), _010, false);
    LisaaAikaleima(ilmoitusvuosi);
    LisaaTeksti(QStringLiteral("014"), TuottajanTunnus(), true);
    LisaaTeksti(QStringLiteral("048"), OhjelmistonNimi(), true);
    LisaaTeksti(QStringLiteral("011"), QStringLiteral("5"), true);
    LisaaTeksti(QStringLiteral("050"), _050, false);
    LisaaTeksti(QStringLiteral("052"), _052, false);
    LisaaTeksti(QStringLiteral("053"), _053, false);
    LisaaTeksti(QStringLiteral("042"), _042, false);

    if (v601 != nolla)
        LisaaRaha(QStringLiteral("601"), true, v601);
    // With 601 = 1000 and 602 = 0, a zero 602 line is written; with both zero, neither line is.
    if (v602 != nolla)
        LisaaRaha(QStringLiteral("602"), true, v602);
    else if (v601 > nolla)
        kirjoitaNolla(QStringLiteral("602"));

    if (v601 > nolla || v602 > nolla) {
        if (v609 == nolla)
            kirjoitaNolla(QStringLiteral("609"));
        if (v610 == nolla)
            kirjoitaNolla(QStringLiteral("610"));
    }
    if (v605 > nolla || v606 > nolla) {
        if (v601 == nolla)
            kirjoitaNolla(QStringLiteral("601"));
        if (v602 == nolla && v601 == nolla)
            kirjoitaNolla(QStringLiteral("602"));
        if (v609 == nolla)
            kirjoitaNolla(QStringLiteral("609"));
        if (v610 == nolla)
            kirjoitaNolla(QStringLiteral("610"));
    }

    // The remaining nonzero amounts follow in muutSummat order; zero amounts are skipped, so a
    // zero line written above is never repeated.
    for (const Kentta &k : muutSummat) {
        const auto maara = maarat.constFind(QString::fromUtf16(k.tunnus));
        if (maara != maarat.constEnd() && *maara != nolla)
            LisaaRaha(maara.key(), true, *maara);
    }

    LisaaTeksti(QStringLiteral("056"), _056, false);
    LisaaTeksti(QStringLiteral("332"), _332, false);
    LisaaTeksti(QStringLiteral("333"), _333, false);
    LisaaTeksti(QStringLiteral("334"), _334, false);
    LisaaTeksti(QStringLiteral("335"), _335, false);
    LopetaTietue();
}

// The texts are written as held, not parsed, so an amount keeps its form ("1234,50") and the year
// is not checked.
void TKausiveroilmoitus::MuodostaArkisto()
{
    Tyhjenna();
    tarkistaSummat();
    AloitaTietue(tietuelaji);
    LisaaTeksti(QStringLiteral("010"), _010, false);
    LisaaTeksti(QStringLiteral("011"), QStringLiteral("5"), true);
    // The order here is the order of the archive lines.
    for (const Kentta &k : arkistonKentat)
        LisaaTeksti(QString::fromUtf16(k.tunnus), this->*k.arvo, false);
    LopetaTietue();
}

QString TKausiveroilmoitus::Teksti() const
{
    QString teksti;
    // Each line, the last included, ends with CR LF: lines "a" and "b" give "a\r\nb\r\n".
    for (const QString &rivi : Rivit())
        teksti += rivi + QStringLiteral("\r\n");
    return teksti;
}

void LueKausiveroilmoitus(const QString &arkisto, TKausiveroilmoitus &ilmoitus)
{
    // Any newline convention is split, so a text stored with bare LF or CR also reads.
    static const QRegularExpression rivinVaihto(QStringLiteral("\r\n|\r|\n"));
    for (const QString &rivi : arkisto.split(rivinVaihto)) {
        // Only the first colon splits, so a value may itself hold colons.
        const qsizetype kaksoispiste = rivi.indexOf(u':');
        if (kaksoispiste < 0)
            continue;
        const QString tunnus = rivi.left(kaksoispiste);
        const QString arvo = rivi.mid(kaksoispiste + 1);
        // 010 is not in arkistonKentat; 011 matches no entry and is skipped.
        if (tunnus == u"010") {
            ilmoitus._010 = arvo;
            continue;
        }
        // ilmoitus is not cleared first: a datum with no line in the text keeps its earlier value.
        for (const Kentta &k : arkistonKentat) {
            if (tunnus == k.tunnus) {
                ilmoitus.*k.arvo = arvo;
                break;
            }
        }
    }
}
