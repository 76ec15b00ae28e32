#include "banking/tilinumero.h"

#include "banking/tekstikentat.h"

namespace {

QString ilmanValimerkkeja(const QString &tili)
{
    return PoistaMerkki(QLatin1Char('-'), PoistaMerkki(QLatin1Char(' '), tili));
}

// Banks whose bank part has seven digits: the number starts with 4, 5 or 71.
// `alku` is the position of the first account digit (0-based).
bool seitsemanNumeronPankki(const QString &tili, int alku)
{
    const QStringView loppu = QStringView(tili).mid(alku);
    return loppu.startsWith(QLatin1Char('4')) || loppu.startsWith(QLatin1Char('5'))
        || loppu.startsWith(QLatin1String("71"));
}

// Inserts zeros at the 0-based position `kohta` (appending when the text is
// shorter) until the text has `pituus` characters.
QString taytaNollilla(QString tili, int kohta, int pituus)
{
    if (tili.isEmpty())
        return tili;
    while (tili.size() < pituus)
        tili.insert(qMin(kohta, int(tili.size())), QLatin1Char('0'));
    return tili;
}

QString koneellinenMaatunnuksella(const QString &tili)
{
    const int kohta = seitsemanNumeronPankki(tili, 2) ? 9 : 8;
    return taytaNollilla(tili, kohta, 16);
}

} // namespace

QString KoneellinenTilinumero(const QString &tili)
{
    const QString puhdas = ilmanValimerkkeja(tili);
    const int kohta = seitsemanNumeronPankki(puhdas, 0) ? 7 : 6;
    return taytaNollilla(puhdas, kohta, 14);
}

QString KoneellinenTilinumeroMaatunnuksella(const QString &tili)
{
    return koneellinenMaatunnuksella(ilmanValimerkkeja(tili));
}

QString KoneellinenIBANTilinumero(const QString &iban)
{
    QString numerot;
    for (const QChar c : ilmanValimerkkeja(iban)) {
        const QChar iso = c.toUpper();
        if (iso != QLatin1Char('F') && iso != QLatin1Char('I'))
            numerot.append(c);
    }
    return koneellinenMaatunnuksella(numerot);
}

bool TarkistaTilinumero(const QString &tili)
{
    if (tili.isEmpty() || tili.count(QLatin1Char('-')) > 1)
        return false;
    for (const QChar c : tili) {
        if (c != QLatin1Char('-') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    const QString kone = KoneellinenTilinumero(tili);
    if (kone.size() < 14)
        return false;
    int summa = 0;
    for (int k = 1; k <= 13; ++k) {
        const int tulo = kone.at(k - 1).digitValue() * (k % 2 == 1 ? 2 : 1);
        summa += tulo / 10 + tulo % 10;
    }
    const int tarkiste = (10 - summa % 10) % 10;
    return kone.at(13).digitValue() == tarkiste;
}

quint8 PankkiRyhma(const QString &tili)
{
    const bool kaksiNumeroa = tili.startsWith(QLatin1Char('3')) || tili.startsWith(QLatin1String("47"));
    int koodi = 0;
    if (!LueLuku(QStringView(tili).left(kaksiNumeroa ? 2 : 1), &koodi) || (kaksiNumeroa && tili.size() < 2))
        return 0;
    switch (koodi) {
    case 1: case 2: return 1;
    case 31: return 2;
    case 32: return 3;
    case 33: return 4;
    case 34: return 5;
    case 35: return 6;
    case 36: return 7;
    case 4: return 8;
    case 37: return 9;
    case 47: return 10;
    case 5: return 11;
    case 6: return 12;
    case 8: return 13;
    default: return 0;
    }
}

quint8 NimeamistapaLMPTyypista(int lmpTyyppi)
{
    switch (lmpTyyppi) {
    case 10: return 1;
    case 20: return 2;
    case 30: return 3;
    case 40: return 5;
    case 50: return 4;
    case 60: return 6;
    case 70: return 7;
    case 80: return 8;
    default: return 0;
    }
}
