#include "banking/tekstikentat.h"

#include "platform/format/formatfloat.h"

#include <limits>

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

// One character as the banks read it (see SepaTeksti).
QString pankinMerkki(QChar merkki)
{
    static const QString sallitut = QStringLiteral("/-?:().,'+ \u00E5\u00E4\u00F6\u00C5\u00C4\u00D6");
    const char16_t u = merkki.unicode();
    if (latinalainen(u) || sallitut.contains(merkki))
        return QString(merkki);
    struct Muunnos {
        char16_t merkki;
        const char *latinaksi;
    };
    static constexpr Muunnos erikoiset[] = {
        {u'\u00DF', "ss"}, {u'\u00C6', "AE"}, {u'\u00E6', "ae"}, {u'\u0152', "OE"}, {u'\u0153', "oe"},
        {u'\u00D8', "O"},  {u'\u00F8', "o"},  {u'\u0110', "D"},  {u'\u0111', "d"},  {u'\u00D0', "D"},
        {u'\u00F0', "d"},  {u'\u00DE', "TH"}, {u'\u00FE', "th"}, {u'\u0141', "L"},  {u'\u0142', "l"},
        {u'\u0131', "i"},  {u'\u0126', "H"},  {u'\u0127', "h"},  {u'\u0166', "T"},  {u'\u0167', "t"},
        {u'&', "+"},       {u'\u2019', "'"},  {u'\u2018', "'"},  {u'\u201B', "'"},  {u'`', "'"},
        {u'\u00B4', "'"},  {u'"', "'"},       {u'\u201C', "'"},  {u'\u201D', "'"},  {u'\u201E', "'"},
        {u'\u00AB', "'"},  {u'\u00BB', "'"},  {u'\u2013', "-"},  {u'\u2014', "-"},  {u'_', "-"},
        {u'\u00A0', " "},
    };
    for (const Muunnos &m : erikoiset)
        if (m.merkki == u)
            return QString::fromLatin1(m.latinaksi);
    // A mark left without a letter, and the second half of a character
    // beyond the 16-bit range (the first half is its full stop), add nothing.
    if (merkki.category() == QChar::Mark_NonSpacing || merkki.isLowSurrogate())
        return {};
    // A letter with diacritics: its base letter when that is in the set.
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
    for (const QChar merkki : teksti.normalized(QString::NormalizationForm_C)) {
        const bool ohjaus = merkki.category() == QChar::Other_Control || merkki == QChar::LineSeparator
                            || merkki == QChar::ParagraphSeparator;
        if (!ohjaus)
            tulos += pankinMerkki(merkki);
        else if (!edellinenOhjaus)
            tulos += u' ';
        edellinenOhjaus = ohjaus;
    }
    return tulos;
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
