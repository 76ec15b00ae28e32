#include "repair/rivintarkastus.h"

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
    case FieldType::Time:
    case FieldType::Timestamp:
        return teksti(arvo, 40);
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
