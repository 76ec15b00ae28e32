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
    for (const QChar merkki : teksti) {
        const bool ohjaus = merkki.category() == QChar::Other_Control || merkki == QChar::LineSeparator
                            || merkki == QChar::ParagraphSeparator;
        if (!ohjaus)
            tulos += merkki;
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
