#include "banking/tekstikentat.h"

#include "platform/format/composedtext.h"
#include "platform/format/formatfloat.h"

#include <iterator>
#include <limits>
#include <optional>

namespace {

constexpr int EnintaanTaytemerkkeja = 512;
constexpr int EnintaanNollia = 255;

QString tayte(QChar merkki, int maara, int enintaan)
{
    return QString(qBound(0, maara, enintaan), merkki);
}

bool latinalainen(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The Finnish banks take these in names and messages too (Nordea, Corporate
// Payments Service: https://wiki.xmldation.com/Support/Nordea/Special_characters).
bool suomalainenKirjain(QChar merkki)
{
    static const QString kirjaimet = QStringLiteral("\u00E5\u00E4\u00F6\u00C5\u00C4\u00D6");
    return kirjaimet.contains(merkki);
}

// The European Payments Council's conversion table, EPC217-08 "SEPA
// Conversion Table", its Basic Latin column, published with "SEPA
// Requirements for an Extended Character Set (UNICODE Subset) - Best
// Practices":
// https://www.europeanpaymentscouncil.eu/document-library/guidance-documents/sepa-requirements-extended-character-set-unicode-subset-best
// The table lists every character from U+0021 to U+045F and the euro sign;
// each that is not a letter, a digit or a sign of the banks' set and is not
// converted below becomes a full stop there.
constexpr char16_t TaulukonViimeinen = 0x045F;

// U+00C0-U+00FF, one character each.
constexpr char Latin1[] = "AAAAAAACEEEEIIII.NOOOOO.OUUUUYbsaaaaaaaceeeeiiii.nooooo.ouuuuypy";
static_assert(sizeof(Latin1) - 1 == 0x100 - 0xC0);
// U+0100-U+017F (Latin Extended-A), one character each.
constexpr char LatinA[] = "AaAaAa" "CcCcCcCc" "DdDd" "EeEeEeEeEe" "GgGgGgGg" "HiHi" "IiIiIiIiIiIi" // U+0100-U+0133
                          "JjKk" "." "LlLlLlLlLl" "NnNnNn" "......."                      // U+0134-U+014F
                          "OoOo" "RrRrRr" "SsSsSsSs" "TtTtTt" "UuUuUuUuUuUu" "WwYyY" "ZzZzZz" "."; // U+0150-U+017F
static_assert(sizeof(LatinA) - 1 == 0x180 - 0x100);
// U+0386-U+03CE (Greek).
constexpr const char *Kreikka[] = {
    "A", ".", "E", "I", "I", ".", "O", ".", "Y", "O",                                 // U+0386-U+038F
    "i", "A", "V", "G", "D", "E", "Z", "I", "TH", "I", "K", "L", "M", "N", "X", "O",  // U+0390-U+039F
    "P", "R", ".", "S", "T", "Y", "F", "CH", "PS", "O", "I", "Y", "a", "e", "i", "i", // U+03A0-U+03AF
    "y", "a", "v", "g", "d", "e", "z", "i", "th", "i", "k", "l", "m", "n", "x", "o",  // U+03B0-U+03BF
    "p", "r", "s", "s", "t", "y", "f", "ch", "ps", "o", "i", "y", "o", "y", "o",      // U+03C0-U+03CE
};
static_assert(std::size(Kreikka) == 0x3CF - 0x386);
// U+0410-U+042F (Cyrillic capitals); the small letters U+0430-U+044F are
// the same in lower case.
constexpr const char *Kyrilliset[] = {
    "A", "B", "V", "G", "D", "E", "ZH", "Z", "I", "Y", "K", "L", "M", "N", "O", "P",       // U+0410-U+041F
    "R", "S", "T", "U", "F", "H", "TS", "CH", "SH", "SHT", "A", ".", "Y", ".", "YU", "YA", // U+0420-U+042F
};
static_assert(std::size(Kyrilliset) == 0x430 - 0x410);

// The table's conversion of `u` when it gives something else than a full
// stop; null otherwise.
std::optional<QString> taulukonMuunnos(char16_t u)
{
    struct Muunnos {
        char16_t merkki;
        const char *latinaksi;
    };
    static constexpr Muunnos yksittaiset[] = {
        {u';', ","},      {u'[', "("},      {u'{', "("},      {u']', ")"},      {u'}', ")"},
        {u'\\', "/"},     {u'|', "/"},      {u'_', "-"},      {u'~', "-"},      {u'`', "'"},
        {u'\u00A0', " "}, {u'\u00BF', "?"}, {u'\u0218', "S"}, {u'\u0219', "s"}, {u'\u021A', "T"},
        {u'\u021B', "t"}, {u'\u20AC', "E"},
    };
    for (const Muunnos &m : yksittaiset)
        if (m.merkki == u)
            return QString::fromLatin1(m.latinaksi);
    if (u >= 0xC0 && u < 0x100)
        return QString(QLatin1Char(Latin1[u - 0xC0]));
    if (u >= 0x100 && u < 0x180)
        return QString(QLatin1Char(LatinA[u - 0x100]));
    if (u >= 0x386 && u < 0x3CF)
        return QString::fromLatin1(Kreikka[u - 0x386]);
    if (u >= 0x410 && u < 0x430)
        return QString::fromLatin1(Kyrilliset[u - 0x410]);
    if (u >= 0x430 && u < 0x450)
        return QString::fromLatin1(Kyrilliset[u - 0x430]).toLower();
    return std::nullopt;
}

// One character as the banks read it (see SepaTeksti).
QString pankinMerkki(QChar merkki)
{
    static const QString sallitut = QStringLiteral("/-?:().,'+ ");
    const char16_t u = merkki.unicode();
    if (latinalainen(u) || sallitut.contains(merkki) || suomalainenKirjain(merkki))
        return QString(merkki);
    if (const std::optional<QString> muunnos = taulukonMuunnos(u))
        return *muunnos;
    // The table leaves the XML's own "&" and '"' as they are; the banks' set
    // has neither.
    if (u == u'&')
        return QStringLiteral("+");
    if (u == u'"')
        return QStringLiteral("'");
    if (u <= TaulukonViimeinen)
        return QStringLiteral(".");
    // Beyond the table: typographic quotation marks and dashes as the signs
    // they stand for; a mark left without a letter, and the second half of a
    // character beyond the 16-bit range (the first half is its full stop),
    // add nothing; a letter with diacritics is its base letter.
    struct Merkki {
        char16_t merkki;
        char latinaksi;
    };
    static constexpr Merkki typografiset[] = {
        {u'\u2018', '\''}, {u'\u2019', '\''}, {u'\u201A', '\''}, {u'\u201B', '\''}, {u'\u201C', '\''},
        {u'\u201D', '\''}, {u'\u201E', '\''}, {u'\u2013', '-'},  {u'\u2014', '-'},
    };
    for (const Merkki &m : typografiset)
        if (m.merkki == u)
            return QString(QLatin1Char(m.latinaksi));
    if (merkki.category() == QChar::Mark_NonSpacing || merkki.isLowSurrogate())
        return {};
    const QString hajotettu = QString(merkki).normalized(QString::NormalizationForm_D);
    if (hajotettu.size() > 1 && latinalainen(hajotettu.at(0).unicode()))
        return hajotettu.left(1);
    return QStringLiteral(".");
}

} // namespace

bool LueLuku(QStringView teksti, int *arvo)
{
    if (teksti.isEmpty())
        return false;
    qint64 luku = 0;
    for (const QChar c : teksti) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        luku = luku * 10 + c.digitValue();
        if (luku > std::numeric_limits<int>::max())
            return false;
    }
    *arvo = int(luku);
    return true;
}

std::optional<int> LuvunOsa(const QString &teksti, int alku, int pituus)
{
    int arvo = 0;
    if (alku < 0 || pituus <= 0 || alku + pituus > teksti.size()
        || !LueLuku(QStringView(teksti).mid(alku, pituus), &arvo))
        return std::nullopt;
    return arvo;
}

QString LisaaValimerkit(const QString &teksti, QChar erotin, quint8 n, bool vasemmalta)
{
    if (n == 0)
        return teksti;
    QString tulos;
    const int pituus = teksti.size();
    for (int i = 0; i < pituus; ++i) {
        const bool ryhmanAlku = vasemmalta ? (i > 0 && i % n == 0) : (i > 0 && (pituus - i) % n == 0);
        if (ryhmanAlku)
            tulos.append(erotin);
        tulos.append(teksti.at(i));
    }
    return tulos;
}

QString RyhmitteleNeljittain(const QString &teksti)
{
    return LisaaValimerkit(teksti, QLatin1Char(' '), 4, true);
}

QString SepaTeksti(const QString &teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    bool edellinenOhjaus = false;
    // A letter typed as a base letter and a combining mark is one letter first.
    for (const QChar merkki : composedText(teksti)) {
        // C0 controls and line breaks; the table lists DEL and the C1 controls.
        const bool ohjaus = merkki.unicode() < 0x20 || merkki == QChar::LineSeparator
                            || merkki == QChar::ParagraphSeparator;
        if (!ohjaus)
            tulos += pankinMerkki(merkki);
        else if (!edellinenOhjaus)
            tulos += u' ';
        edellinenOhjaus = ohjaus;
    }
    return tulos;
}

bool SepaTekstissaKirjaimia(const QString &pankille)
{
    for (const QChar merkki : pankille)
        if (latinalainen(merkki.unicode()) || suomalainenKirjain(merkki))
            return true;
    return false;
}

QString PoistaMerkki(QChar merkki, const QString &teksti)
{
    QString tulos = teksti;
    tulos.remove(merkki);
    return tulos;
}

QString TaytaVasemmalta(QChar tayteMerkki, const QString &teksti, int leveys)
{
    if (teksti.size() > leveys)
        return teksti.left(qMax(leveys, 0));
    return tayte(tayteMerkki, leveys - teksti.size(), EnintaanTaytemerkkeja) + teksti;
}

QString TaytaOikealta(QChar tayteMerkki, const QString &teksti, int leveys)
{
    if (teksti.size() > leveys)
        return teksti.left(qMax(leveys, 0));
    return teksti + tayte(tayteMerkki, leveys - teksti.size(), EnintaanTaytemerkkeja);
}

QString SummaSentteina(int leveys, double summa)
{
    const QString sentit = FormatFloat(QStringLiteral("#"), summa * 100.0);
    if (sentit.size() > leveys)
        return sentit.left(qMax(leveys, 0));
    return tayte(QLatin1Char('0'), leveys - sentit.size(), EnintaanNollia) + sentit;
}

QString TekstinOsa(const QString &teksti, qint16 osa, qint16 leveys)
{
    if (osa <= 0 || leveys <= 0)
        return QString();
    const int alku = int(leveys) * (osa - 1);
    return TaytaOikealta(QLatin1Char(' '), teksti.mid(alku, leveys), leveys);
}
