#include "repair/muuttuneetrivit.h"

#include "platform/db/collation.h"
#include "repair/rivimaara.h"
#include "repair/sivurakenne.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

// How far a row's neighbours in an index's order are looked for past rows
// the table lacks or doubts: beyond that the side tells nothing.
constexpr int Naapurihaku = 1000;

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

// The storage classes in SQLite's order: NULL, numbers, texts, blobs.
int luokka(const QVariant &arvo)
{
    if (arvo.isNull())
        return 0;
    if (arvo.typeId() == QMetaType::LongLong || arvo.typeId() == QMetaType::Double)
        return 1;
    return arvo.typeId() == QMetaType::QString ? 2 : 3;
}

int tavuittain(const QByteArray &a, const QByteArray &b)
{
    const int ero = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    if (ero != 0)
        return ero < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Two values in the order an index keeps them by the collation of its column.
int jarjestyksessa(const QVariant &a, const QVariant &b, const QString &vertailu)
{
    if (luokka(a) != luokka(b))
        return luokka(a) < luokka(b) ? -1 : 1;
    switch (luokka(a)) {
    case 0:
        return 0;
    case 1:
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong)
            return a.toLongLong() < b.toLongLong() ? -1 : (a.toLongLong() > b.toLongLong() ? 1 : 0);
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    case 2: {
        if (vertailu.compare(QLatin1String(Collation::Name), Qt::CaseInsensitive) == 0)
            return std::clamp(Collation::compare(a.toString(), b.toString()), -1, 1);
        QByteArray x = a.toString().toUtf8();
        QByteArray y = b.toString().toUtf8();
        if (vertailu.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0) {
            x = x.toLower();
            y = y.toLower();
        } else if (vertailu.compare(QLatin1String("RTRIM"), Qt::CaseInsensitive) == 0) {
            while (x.endsWith(' '))
                x.chop(1);
            while (y.endsWith(' '))
                y.chop(1);
        }
        return tavuittain(x, y);
    }
    default:
        return tavuittain(a.toByteArray(), b.toByteArray());
    }
}

// Two rows (their values, rowid) in the index's order.
int indeksinJarjestyksessa(const IndeksinKuvaus &indeksi, const QVariantList &a, qint64 ra, const QVariantList &b, qint64 rb)
{
    for (qsizetype i = 0; i < indeksi.sarakkeet.size(); ++i) {
        const int sarake = indeksi.sarakkeet.at(i);
        const int ero = jarjestyksessa(a.value(sarake), b.value(sarake), indeksi.vertailut.value(i));
        if (ero != 0)
            return indeksi.laskevat.value(i) ? -ero : ero;
    }
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

} // namespace

QList<qint64> muuttuneetRivit(const TaulunLuku &luku, const TaulunSivut &sivut, const IndeksienMaarat &indeksit)
{
    QHash<qint64, qsizetype> paikat;
    for (qsizetype i = 0; i < sivut.rivit.size(); ++i)
        paikat.insert(sivut.rivit.at(i).rowid, i);
    // The columns of each row that an index holds otherwise. An index that
    // holds most of its rows otherwise describes no rows of this table (its
    // description or all its pages changed): it is no witness. Each
    // witness's rowids are kept in its order.
    QHash<qint64, QSet<int>> kiistetyt;
    QList<IndeksinKuvaus> todistajat;
    QList<QList<qint64>> jarjestykset;
    for (const IndeksinKuvaus &indeksi : indeksit.kuvaukset) {
        if (indeksi.sarakkeet.isEmpty())
            continue;
        qint64 merkintoja = 0;
        QHash<qint64, QSet<int>> omat;
        QList<qint64> jarjestys;
        QVariantList arvot;
        laskeIndeksi(luku.tiedosto, indeksi.juuri, int(indeksi.sarakkeet.size()) + 1, [&](const QVariantList &merkinta) {
            const qint64 rowid = merkinta.constLast().toLongLong();
            jarjestys << rowid;
            const auto paikka = paikat.constFind(rowid);
            if (paikka == paikat.cend() || !rivinArvot(sivut.rivit.at(*paikka), luku, arvot))
                return;
            ++merkintoja;
            for (qsizetype i = 0; i < indeksi.sarakkeet.size(); ++i) {
                if (!samat(merkinta.at(i), arvot.value(indeksi.sarakkeet.at(i))))
                    omat[rowid].insert(indeksi.sarakkeet.at(i));
            }
        });
        if (2 * qint64(omat.size()) >= merkintoja && !omat.isEmpty())
            continue;
        todistajat << indeksi;
        jarjestykset << jarjestys;
        for (auto rivi = omat.cbegin(); rivi != omat.cend(); ++rivi)
            kiistetyt[rivi.key()].unite(rivi.value());
    }
    if (kiistetyt.isEmpty())
        return {};
    // Of those, the columns another index holds as the row has them.
    QHash<qint64, QSet<int>> tuetut;
    QVariantList arvot;
    for (const IndeksinKuvaus &indeksi : std::as_const(todistajat)) {
        laskeIndeksi(luku.tiedosto, indeksi.juuri, int(indeksi.sarakkeet.size()) + 1, [&](const QVariantList &merkinta) {
            const qint64 rowid = merkinta.constLast().toLongLong();
            const auto kiistetty = kiistetyt.constFind(rowid);
            if (kiistetty == kiistetyt.cend() || !rivinArvot(sivut.rivit.at(paikat.value(rowid)), luku, arvot))
                return;
            for (qsizetype i = 0; i < indeksi.sarakkeet.size(); ++i) {
                if (kiistetty->contains(indeksi.sarakkeet.at(i)) && samat(merkinta.at(i), arvot.value(indeksi.sarakkeet.at(i))))
                    tuetut[rowid].insert(indeksi.sarakkeet.at(i));
            }
        });
    }
    // A column only one index holds has no other index to tell whether
    // the row or that index's entry changed. The entry stands where the
    // row's value stood in the index's order: a row whose values still
    // fit there, between the rows of the entries beside it, is the row the
    // index was made from, and the entry is what changed.
    QHash<int, QList<qsizetype>> haltijat; // column -> the witnesses that hold it
    for (qsizetype i = 0; i < todistajat.size(); ++i) {
        for (const int sarake : todistajat.at(i).sarakkeet)
            haltijat[sarake] << i;
    }
    QHash<qsizetype, QHash<qint64, qsizetype>> kohdat; // per witness: rowid -> place in its order
    QVariantList omatArvot;
    QVariantList naapurinArvot;
    const auto paikallaan = [&](qsizetype todistaja, qint64 rowid) {
        const IndeksinKuvaus &indeksi = todistajat.at(todistaja);
        const QList<qint64> &jarjestys = jarjestykset.at(todistaja);
        if (!kohdat.contains(todistaja)) {
            QHash<qint64, qsizetype> &omat = kohdat[todistaja];
            for (qsizetype i = 0; i < jarjestys.size(); ++i)
                omat.insert(jarjestys.at(i), i);
        }
        const qsizetype kohta = kohdat.value(todistaja).value(rowid, -1);
        if (kohta < 0 || !rivinArvot(sivut.rivit.at(paikat.value(rowid)), luku, omatArvot))
            return false;
        // The nearest entry on each side whose row the table holds and no
        // index doubts.
        for (const int suunta : {-1, 1}) {
            qsizetype i = kohta + suunta;
            for (int askel = 0; askel < Naapurihaku && i >= 0 && i < jarjestys.size(); ++askel, i += suunta) {
                const qint64 naapuri = jarjestys.at(i);
                const auto paikka = paikat.constFind(naapuri);
                if (paikka == paikat.cend() || kiistetyt.contains(naapuri) || !rivinArvot(sivut.rivit.at(*paikka), luku, naapurinArvot))
                    continue;
                if (indeksinJarjestyksessa(indeksi, naapurinArvot, naapuri, omatArvot, rowid) != suunta)
                    return false;
                break;
            }
        }
        return true;
    };
    QList<qint64> muuttuneet;
    for (auto rivi = kiistetyt.cbegin(); rivi != kiistetyt.cend(); ++rivi) {
        const QSet<int> tuetutSarakkeet = tuetut.value(rivi.key());
        const bool muuttunut = std::any_of(rivi.value().cbegin(), rivi.value().cend(), [&](int sarake) {
            if (tuetutSarakkeet.contains(sarake))
                return false;
            const QList<qsizetype> haltija = haltijat.value(sarake);
            return haltija.size() != 1 || !paikallaan(haltija.first(), rivi.key());
        });
        if (muuttunut)
            muuttuneet << rivi.key();
    }
    std::sort(muuttuneet.begin(), muuttuneet.end());
    return muuttuneet;
}
