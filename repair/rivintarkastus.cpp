/*
 * Builds the row check from the catalogue's table: each file column is matched to its catalogue
 * field once, and the returned closure tests values with fitsColumn.
 */
#include "repair/rivintarkastus.h"

#include "platform/db/storedvalue.h"

RivinTarkastus rivinTarkastus(const QStringList &sarakkeet, const std::optional<TableDef> &luettelo)
{
    if (!luettelo)
        return {};
    // The catalogue's field of each column of the file.
    QList<std::optional<FieldDef>> kentat;
    for (const QString &sarake : sarakkeet) {
        const int kohta = luettelo->fieldIndex(sarake);
        kentat << (kohta < 0 ? std::nullopt : std::optional(luettelo->fields.at(kohta)));
    }
    return [kentat](const QVariantList &arvot) {
        // Only positions both lists have are checked; a column without a field passes anything.
        for (qsizetype i = 0; i < kentat.size() && i < arvot.size(); ++i) {
            if (kentat.at(i) && !fitsColumn(*kentat.at(i), arvot.at(i)))
                return false;
        }
        return true;
    };
}
