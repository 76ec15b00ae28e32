#include "repair/rivintarkastus.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

// No amount, quantity or price of a payroll comes near this; a damaged
// number usually lies far beyond it, or far below the smallest cent.
constexpr double SuurinMaara = 1e12;
constexpr double PieninMaara = 1e-30;

bool teksti(const QVariant &arvo, int pituus)
{
    if (arvo.typeId() != QMetaType::QString)
        return false;
    const QString t = arvo.toString();
    // The length in characters, as the table's own check counts it.
    if (pituus > 0 && t.size() > pituus && t.toUcs4().size() > pituus)
        return false;
    for (const QChar merkki : t) {
        if (merkki.unicode() < 0x20 && merkki != u'\t' && merkki != u'\n' && merkki != u'\r')
            return false;
    }
    return true;
}

int numerot(const QString &t, qsizetype alku, int pituus)
{
    int arvo = 0;
    for (qsizetype i = alku; i < alku + pituus; ++i) {
        if (i >= t.size() || t.at(i) < u'0' || t.at(i) > u'9')
            return -1;
        arvo = arvo * 10 + (t.at(i).unicode() - u'0');
    }
    return arvo;
}

// "HH:MM[:SS[.fff]]" from `kohta` on, as SQLite reads a time (hours to 24).
bool kellonaika(const QString &t, qsizetype &kohta)
{
    if (numerot(t, kohta, 2) < 0 || numerot(t, kohta, 2) > 24 || kohta + 2 >= t.size() || t.at(kohta + 2) != u':'
        || numerot(t, kohta + 3, 2) < 0 || numerot(t, kohta + 3, 2) > 59)
        return false;
    kohta += 5;
    if (kohta < t.size() && t.at(kohta) == u':') {
        if (numerot(t, kohta + 1, 2) < 0 || numerot(t, kohta + 1, 2) > 59)
            return false;
        kohta += 3;
        if (kohta + 1 < t.size() && t.at(kohta) == u'.' && t.at(kohta + 1).isDigit()) {
            ++kohta;
            while (kohta < t.size() && t.at(kohta) >= u'0' && t.at(kohta) <= u'9')
                ++kohta;
        }
    }
    return true;
}

// A date or a moment as the exchange file takes it: "YYYY-MM-DD" of a day
// that exists (no month 19, no 30 February), then nothing or a time of day
// SQLite reads ("HH:MM[:SS[.fff]]" after blanks or a "T", a time zone
// "Z" or "+HH:MM" after it).
bool paivays(const QVariant &arvo)
{
    if (arvo.typeId() != QMetaType::QString)
        return false;
    const QString t = arvo.toString();
    if (t.size() < 10 || t.at(4) != u'-' || t.at(7) != u'-' || numerot(t, 0, 4) < 0
        || !QDate(numerot(t, 0, 4), numerot(t, 5, 2), numerot(t, 8, 2)).isValid())
        return false;
    qsizetype kohta = 10;
    const auto ohitaValit = [&t, &kohta] {
        while (kohta < t.size() && t.at(kohta).isSpace())
            ++kohta;
    };
    while (kohta < t.size() && (t.at(kohta).isSpace() || t.at(kohta) == u'T'))
        ++kohta;
    if (kohta == t.size())
        return true;
    if (!kellonaika(t, kohta))
        return false;
    ohitaValit();
    if (kohta < t.size() && (t.at(kohta) == u'Z' || t.at(kohta) == u'z')) {
        ++kohta;
    } else if (kohta < t.size() && (t.at(kohta) == u'+' || t.at(kohta) == u'-')) {
        if (numerot(t, kohta + 1, 2) < 0 || numerot(t, kohta + 1, 2) > 14 || kohta + 3 >= t.size() || t.at(kohta + 3) != u':'
            || numerot(t, kohta + 4, 2) < 0 || numerot(t, kohta + 4, 2) > 59)
            return false;
        kohta += 6;
    }
    ohitaValit();
    return kohta == t.size();
}

// A time of day as the dataset stores it, or a moment (a statement may
// bind one to a time column).
bool kellonaika(const QVariant &arvo)
{
    return (arvo.typeId() == QMetaType::QString && QTime::fromString(arvo.toString(), Qt::ISODateWithMs).isValid()) || paivays(arvo);
}

bool kokonaisluku(const QVariant &arvo, qint64 pienin, qint64 suurin)
{
    if (arvo.typeId() != QMetaType::LongLong)
        return false;
    const qint64 luku = arvo.toLongLong();
    return luku >= pienin && luku <= suurin;
}

bool maara(const QVariant &arvo)
{
    if (arvo.typeId() == QMetaType::LongLong)
        return std::abs(double(arvo.toLongLong())) <= SuurinMaara;
    if (arvo.typeId() != QMetaType::Double)
        return false;
    const double luku = std::abs(arvo.toDouble());
    return std::isfinite(luku) && luku <= SuurinMaara && (luku == 0 || luku >= PieninMaara);
}

bool kelpaa(const FieldDef &kentta, bool avain, const QVariant &arvo)
{
    if (arvo.isNull())
        return true;
    const qint64 pienin = avain ? 0 : std::numeric_limits<qint32>::min();
    switch (kentta.type) {
    case FieldType::Alpha:
        return teksti(arvo, kentta.size);
    case FieldType::Memo:
        return teksti(arvo, 0) || arvo.typeId() == QMetaType::QByteArray;
    case FieldType::Date:
    case FieldType::Timestamp:
        return paivays(arvo);
    case FieldType::Time:
        return kellonaika(arvo);
    case FieldType::Number:
    case FieldType::Money:
        return maara(arvo);
    case FieldType::Short:
        return kokonaisluku(arvo, avain ? 0 : std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return kokonaisluku(arvo, pienin, std::numeric_limits<qint32>::max());
    case FieldType::Logical:
        return kokonaisluku(arvo, 0, 1);
    case FieldType::Binary:
    case FieldType::Graphic:
        return arvo.typeId() == QMetaType::QByteArray || arvo.typeId() == QMetaType::QString;
    }
    return false;
}

} // namespace

RivinTarkastus rivinTarkastus(const QStringList &sarakkeet, const std::optional<TableDef> &luettelo)
{
    if (!luettelo)
        return {};
    // The catalogue's field of each column of the file, and whether it is a key field.
    QList<std::optional<std::pair<FieldDef, bool>>> kentat;
    for (const QString &sarake : sarakkeet) {
        const int kohta = luettelo->fieldIndex(sarake);
        kentat << (kohta < 0 ? std::nullopt
                             : std::optional(std::pair(luettelo->fields.at(kohta), kohta < luettelo->primaryKeyFieldCount)));
    }
    return [kentat](const QVariantList &arvot) {
        for (qsizetype i = 0; i < kentat.size() && i < arvot.size(); ++i) {
            if (kentat.at(i) && !kelpaa(kentat.at(i)->first, kentat.at(i)->second, arvot.at(i)))
                return false;
        }
        return true;
    };
}
