#include "repair/muuttuneetrivit.h"

#include "repair/rivimaara.h"
#include "repair/sivurakenne.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Two values as SQLite compares them for equality: numbers by their value
// (a real column stores a whole number as an integer), texts and blobs by
// their bytes.
bool samat(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const bool luku = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
    if (luku != (b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double))
        return false;
    if (luku) {
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    return a.typeId() == b.typeId() && a == b;
}

} // namespace

QList<qint64> muuttuneetRivit(const TaulunLuku &luku, const TaulunSivut &sivut, const IndeksienMaarat &indeksit)
{
    QHash<qint64, qsizetype> paikat;
    for (qsizetype i = 0; i < sivut.rivit.size(); ++i)
        paikat.insert(sivut.rivit.at(i).rowid, i);
    // Each entry of the indexes in `kaytetyt` beside its row: `vertaa` gets
    // the rowid, the index's columns, the entry and the row's values.
    const auto kay = [&](const QList<IndeksinKuvaus> &kaytetyt, const auto &vertaa) {
        QVariantList arvot;
        for (const IndeksinKuvaus &indeksi : kaytetyt) {
            laskeIndeksi(luku.tiedosto, indeksi.juuri, int(indeksi.sarakkeet.size()) + 1, [&](const QVariantList &merkinta) {
                const qint64 rowid = merkinta.constLast().toLongLong();
                const auto paikka = paikat.constFind(rowid);
                if (paikka != paikat.cend() && rivinArvot(sivut.rivit.at(*paikka), luku, arvot))
                    vertaa(rowid, indeksi.sarakkeet, merkinta, arvot);
            });
        }
    };
    // The columns of each row that an index holds otherwise. An index that
    // holds most of its rows otherwise describes no rows of this table (its
    // description or all its pages changed): it is no witness.
    QHash<qint64, QSet<int>> kiistetyt;
    QList<IndeksinKuvaus> todistajat;
    for (const IndeksinKuvaus &indeksi : indeksit.kuvaukset) {
        if (indeksi.sarakkeet.isEmpty())
            continue;
        qint64 merkintoja = 0;
        QHash<qint64, QSet<int>> omat;
        kay({indeksi}, [&](qint64 rowid, const QList<int> &sarakkeet, const QVariantList &merkinta, const QVariantList &arvot) {
            ++merkintoja;
            for (qsizetype i = 0; i < sarakkeet.size(); ++i) {
                if (!samat(merkinta.at(i), arvot.value(sarakkeet.at(i))))
                    omat[rowid].insert(sarakkeet.at(i));
            }
        });
        if (2 * qint64(omat.size()) >= merkintoja && !omat.isEmpty())
            continue;
        todistajat << indeksi;
        for (auto rivi = omat.cbegin(); rivi != omat.cend(); ++rivi)
            kiistetyt[rivi.key()].unite(rivi.value());
    }
    if (kiistetyt.isEmpty())
        return {};
    // Of those, the columns another index holds as the row has them.
    QHash<qint64, QSet<int>> tuetut;
    kay(todistajat, [&](qint64 rowid, const QList<int> &sarakkeet, const QVariantList &merkinta, const QVariantList &arvot) {
        const auto kiistetty = kiistetyt.constFind(rowid);
        if (kiistetty == kiistetyt.cend())
            return;
        for (qsizetype i = 0; i < sarakkeet.size(); ++i) {
            if (kiistetty->contains(sarakkeet.at(i)) && samat(merkinta.at(i), arvot.value(sarakkeet.at(i))))
                tuetut[rowid].insert(sarakkeet.at(i));
        }
    });
    QList<qint64> muuttuneet;
    for (auto rivi = kiistetyt.cbegin(); rivi != kiistetyt.cend(); ++rivi) {
        if (!tuetut.value(rivi.key()).contains(rivi.value()))
            muuttuneet << rivi.key();
    }
    std::sort(muuttuneet.begin(), muuttuneet.end());
    return muuttuneet;
}
