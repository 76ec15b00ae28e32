#include "repair/sivurakenne.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int Syvyys = 40;         // no b-tree of a file this size is deeper
constexpr qint64 SuurinHyotykuorma = 1 << 30; // SQLite's own limit on a row

constexpr quint8 TaulunSisasivu = 5;
constexpr quint8 TaulunLehti = 13;
constexpr quint8 IndeksinSisasivu = 2;
constexpr quint8 IndeksinLehti = 10;

quint32 luku(const QByteArray &tavut, qsizetype kohta, int pituus)
{
    quint32 arvo = 0;
    for (int i = 0; i < pituus; ++i)
        arvo = (arvo << 8) | quint8(tavut.at(kohta + i));
    return arvo;
}

// A varint at `kohta`, read no further than `loppu`; false when it runs past.
bool varint(const QByteArray &tavut, qsizetype &kohta, qsizetype loppu, quint64 &arvo)
{
    arvo = 0;
    for (int i = 0; i < 9; ++i) {
        if (kohta >= loppu)
            return false;
        const auto tavu = quint8(tavut.at(kohta++));
        if (i == 8) {
            arvo = (arvo << 8) | tavu;
            return true;
        }
        arvo = (arvo << 7) | (tavu & 0x7f);
        if (!(tavu & 0x80))
            return true;
    }
    return true;
}

// The pages a -wal file beside the database holds for it: the latest of
// each page among the frames up to the last commit whose salts and running
// checksum hold, as SQLite reads them (frames after the last commit, or
// past a frame that does not hold, are no part of the database).
struct Tyotiedosto {
    QHash<quint32, qint64> sivut; // page number -> where its bytes start in the -wal file
    quint32 sivuja = 0;           // the database's pages after the last commit, 0: no commit
};

Tyotiedosto lueTyotiedosto(QFile &wal, int sivukoko)
{
    Tyotiedosto tulos;
    const QByteArray otsake = wal.read(32);
    if (otsake.size() < 32)
        return tulos;
    const quint32 tunniste = luku(otsake, 0, 4);
    if ((tunniste != 0x377f0682 && tunniste != 0x377f0683) || luku(otsake, 8, 4) != quint32(sivukoko))
        return tulos;
    const bool isoPaa = tunniste == 0x377f0683;
    quint32 s0 = 0;
    quint32 s1 = 0;
    // The running checksum over words of the byte order the file names.
    const auto summaa = [&](const QByteArray &tavut, qsizetype alku, qsizetype pituus) {
        for (qsizetype i = alku; i + 8 <= alku + pituus; i += 8) {
            quint32 x0 = luku(tavut, i, 4);
            quint32 x1 = luku(tavut, i + 4, 4);
            if (!isoPaa) {
                x0 = qbswap(x0);
                x1 = qbswap(x1);
            }
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    };
    summaa(otsake, 0, 24);
    if (s0 != luku(otsake, 24, 4) || s1 != luku(otsake, 28, 4))
        return tulos;
    const QByteArray suola = otsake.mid(16, 8);
    QHash<quint32, qint64> kesken;
    for (qint64 kohta = 32;; kohta += 24 + sivukoko) {
        const QByteArray kehys = wal.read(24 + sivukoko);
        if (kehys.size() != 24 + sivukoko || kehys.mid(8, 8) != suola)
            break;
        summaa(kehys, 0, 8);
        summaa(kehys, 24, sivukoko);
        const quint32 numero = luku(kehys, 0, 4);
        if (numero == 0 || s0 != luku(kehys, 16, 4) || s1 != luku(kehys, 20, 4))
            break;
        kesken.insert(numero, kohta + 24);
        if (const quint32 koko = luku(kehys, 4, 4); koko != 0) {
            tulos.sivut.insert(kesken);
            kesken.clear();
            tulos.sivuja = koko;
        }
    }
    return tulos;
}

// The file read a page at a time, as SQLite sees it: a page the -wal file
// beside it holds is read from there.
class Tiedosto {
public:
    explicit Tiedosto(const QString &polku) : m_tiedosto(polku), m_wal(polku + QStringLiteral("-wal")) {}

    bool avaa(QString &virhe)
    {
        if (!m_tiedosto.open(QIODevice::ReadOnly)) {
            virhe = m_tiedosto.errorString();
            return false;
        }
        QByteArray otsake = m_tiedosto.read(100);
        if (otsake.size() < 100 || !otsake.startsWith("SQLite format 3")) {
            virhe = QStringLiteral("tiedosto ei ole tietokanta");
            return false;
        }
        const quint32 koko = luku(otsake, 16, 2);
        m_sivukoko = koko == 1 ? 65536 : int(koko);
        const int varattu = quint8(otsake.at(20));
        if (m_sivukoko < 512 || m_sivukoko > 65536 || (m_sivukoko & (m_sivukoko - 1)) != 0 || m_sivukoko - varattu < 480) {
            virhe = QStringLiteral("tietokannan otsake on vaurioitunut");
            return false;
        }
        m_kaytettava = m_sivukoko - varattu;
        // Pages past the end of a cut file are missing, whatever the header says.
        m_tiedostossa = quint32(std::min<qint64>(m_tiedosto.size() / m_sivukoko, std::numeric_limits<quint32>::max()));
        m_sivuja = m_tiedostossa;
        if (m_wal.open(QIODevice::ReadOnly)) {
            m_tyo = lueTyotiedosto(m_wal, m_sivukoko);
            if (m_tyo.sivuja > 0)
                m_sivuja = m_tyo.sivuja;
            if (m_tyo.sivut.contains(1))
                otsake = sivu(1).left(100);
        }
        m_vapaaAlku = luku(otsake, 32, 4);
        m_vapaita = luku(otsake, 36, 4);
        const QFileInfo tieto(m_tiedosto.fileName());
        const QFileInfo wal(m_wal.fileName());
        m_tunniste = QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(tieto.absoluteFilePath())
                         .arg(tieto.size())
                         .arg(tieto.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(otsake.toHex()))
                         .arg(wal.size())
                         .arg(wal.exists() ? wal.lastModified().toMSecsSinceEpoch() : 0);
        return true;
    }

    // The file as it stands: a change to it makes another.
    QString tunniste() const { return m_tunniste; }

    // The page, or empty when it is past the file.
    QByteArray sivu(quint32 numero)
    {
        if (numero == 0 || numero > m_sivuja)
            return {};
        QFile *lahde = &m_tiedosto;
        qint64 kohta = qint64(numero - 1) * m_sivukoko;
        if (const auto wal = m_tyo.sivut.constFind(numero); wal != m_tyo.sivut.cend()) {
            lahde = &m_wal;
            kohta = *wal;
        } else if (numero > m_tiedostossa) {
            return {};
        }
        if (!lahde->seek(kohta))
            return {};
        QByteArray tavut = lahde->read(m_sivukoko);
        if (tavut.size() != m_sivukoko)
            return {};
        return tavut;
    }

    int kaytettava() const { return m_kaytettava; }
    quint32 sivuja() const { return m_sivuja; }
    quint32 vapaaAlku() const { return m_vapaaAlku; }
    quint32 vapaita() const { return m_vapaita; } // the header's count of free pages

private:
    QFile m_tiedosto;
    QFile m_wal;
    Tyotiedosto m_tyo;
    int m_sivukoko = 0;
    int m_kaytettava = 0;
    quint32 m_tiedostossa = 0; // whole pages of the database file itself
    quint32 m_sivuja = 0;
    quint32 m_vapaaAlku = 0;
    quint32 m_vapaita = 0;
    QString m_tunniste;
};

// The header of a b-tree page and its cell offsets, each checked to lie
// inside the page's cell area.
struct Sivu {
    quint8 laji = 0;
    qsizetype otsake = 0;  // where the page header starts (100 on page 1)
    quint32 oikea = 0;     // an interior page's right-most child
    QList<int> solut;
};

std::optional<Sivu> sivunOtsake(const QByteArray &tavut, quint32 numero, int kaytettava)
{
    if (tavut.isEmpty())
        return std::nullopt;
    Sivu sivu;
    sivu.otsake = numero == 1 ? 100 : 0;
    sivu.laji = quint8(tavut.at(sivu.otsake));
    const bool sisa = sivu.laji == TaulunSisasivu || sivu.laji == IndeksinSisasivu;
    if (!sisa && sivu.laji != TaulunLehti && sivu.laji != IndeksinLehti)
        return std::nullopt;
    const qsizetype otsakkeenLoppu = sivu.otsake + (sisa ? 12 : 8);
    const quint32 vapaa = luku(tavut, sivu.otsake + 1, 2);
    const int solut = int(luku(tavut, sivu.otsake + 3, 2));
    quint32 sisalto = luku(tavut, sivu.otsake + 5, 2);
    if (sisalto == 0)
        sisalto = 65536;
    const qsizetype osoitteidenLoppu = otsakkeenLoppu + 2 * qsizetype(solut);
    if (osoitteidenLoppu > kaytettava || sisalto < osoitteidenLoppu || sisalto > quint32(kaytettava)
        || (vapaa != 0 && (vapaa < sisalto || vapaa > quint32(kaytettava - 4))) || quint8(tavut.at(sivu.otsake + 7)) > 60)
        return std::nullopt;
    if (sisa)
        sivu.oikea = luku(tavut, sivu.otsake + 8, 4);
    sivu.solut.reserve(solut);
    for (int i = 0; i < solut; ++i) {
        const quint32 kohta = luku(tavut, otsakkeenLoppu + 2 * i, 2);
        if (kohta < sisalto || kohta > quint32(kaytettava - 4))
            return std::nullopt;
        sivu.solut << int(kohta);
    }
    return sivu;
}

// A range of rowids a page's rows must lie in: (ala, yla].
struct Rajat {
    std::optional<qint64> ala;
    std::optional<qint64> yla;
    bool sisaltaa(qint64 rowid) const { return (!ala || rowid > *ala) && (!yla || rowid <= *yla); }
    qint64 alku() const { return ala ? *ala + 1 : std::numeric_limits<qint64>::min(); }
    qint64 loppu() const { return yla ? *yla : std::numeric_limits<qint64>::max(); }
};

quint64 sarjanPituus(quint64 laji)
{
    static constexpr quint64 Pituudet[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (laji < 10)
        return Pituudet[laji];
    return (laji - (laji % 2 ? 13 : 12)) / 2;
}

QVariant purettu(const QByteArray &kuorma, qsizetype kohta, quint64 laji, bool &rikki)
{
    if (laji == 0)
        return {};
    if (laji == 8 || laji == 9)
        return QVariant(qint64(laji == 9));
    if (laji <= 7) {
        const int pituus = int(sarjanPituus(laji));
        quint64 bitit = 0;
        for (int i = 0; i < pituus; ++i)
            bitit = (bitit << 8) | quint8(kuorma.at(kohta + i));
        if (laji == 7) {
            double liuku = 0;
            std::memcpy(&liuku, &bitit, sizeof liuku);
            return QVariant(liuku);
        }
        // Sign-extended from its stored width.
        const int siirto = 64 - 8 * pituus;
        return QVariant(qint64(bitit << siirto) >> siirto);
    }
    const QByteArray tavut = kuorma.mid(kohta, qsizetype(sarjanPituus(laji)));
    if (laji % 2 == 0)
        return QVariant(tavut);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString teksti = utf8.decode(tavut);
    rikki = rikki || utf8.hasError();
    return QVariant(teksti);
}

// A record: its header of serial types, then the values, which must
// fill the payload exactly.
bool tietue(const QByteArray &kuorma, const TaulunLuku &luku, QVariantList &arvot, int *sarakkeita = nullptr)
{
    qsizetype kohta = 0;
    quint64 otsake = 0;
    if (!varint(kuorma, kohta, kuorma.size(), otsake) || otsake > quint64(kuorma.size()) || otsake < quint64(kohta))
        return false;
    QList<quint64> lajit;
    quint64 tarve = otsake;
    while (kohta < qsizetype(otsake)) {
        quint64 laji = 0;
        if (!varint(kuorma, kohta, qsizetype(otsake), laji) || laji == 10 || laji == 11 || lajit.size() >= luku.sarakkeita)
            return false;
        tarve += sarjanPituus(laji);
        if (tarve > quint64(kuorma.size()))
            return false;
        lajit << laji;
    }
    if (kohta != qsizetype(otsake) || tarve != quint64(kuorma.size()))
        return false;
    if (sarakkeita)
        *sarakkeita = int(lajit.size());
    qsizetype arvo = qsizetype(otsake);
    bool rikki = false;
    for (const quint64 laji : std::as_const(lajit)) {
        arvot << purettu(kuorma, arvo, laji, rikki);
        arvo += qsizetype(sarjanPituus(laji));
    }
    for (qsizetype i = arvot.size(); i < luku.sarakkeita; ++i)
        arvot << luku.oletukset.value(i);
    return !rikki;
}

// The free list: trunk pages, each naming the next and its leaves.
QSet<quint32> vapaaLista(Tiedosto &tiedosto)
{
    QSet<quint32> sivut;
    QSet<quint32> rungot;
    quint32 runko = tiedosto.vapaaAlku();
    while (runko != 0 && runko <= tiedosto.sivuja() && !rungot.contains(runko)) {
        rungot.insert(runko);
        sivut.insert(runko);
        const QByteArray tavut = tiedosto.sivu(runko);
        if (tavut.isEmpty())
            break;
        const quint32 lehtia = std::min<quint32>(luku(tavut, 4, 4), quint32((tiedosto.kaytettava() - 8) / 4));
        for (quint32 i = 0; i < lehtia; ++i)
            sivut.insert(luku(tavut, 8 + 4 * i, 4));
        runko = luku(tavut, 0, 4);
    }
    return sivut;
}

// The pages each tree of a file reaches from its root, and the pages of its
// free list, read once for the file as it stands: the tables of a check
// share them until the file changes.
struct Omistus {
    QString tiedosto;
    QHash<quint32, QSet<quint32>> puut;
    QSet<quint32> vapaat;
};

Omistus &omistusVarasto()
{
    static Omistus omistus;
    return omistus;
}

// The rowid in the column that stands for it, which the record leaves empty.
bool rowidSarakkeeseen(const SivunRivi &rivi, const TaulunLuku &luku, QVariantList &arvot)
{
    if (luku.rowidSarake < 0)
        return true;
    if (!arvot.at(luku.rowidSarake).isNull())
        return false;
    arvot[luku.rowidSarake] = rivi.rowid;
    return true;
}

class Lukija {
public:
    Lukija(const TaulunLuku &luku, Tiedosto &tiedosto, TaulunSivut &tulos) : m_luku(luku), m_tiedosto(tiedosto), m_tulos(tulos) {}

    // The table's tree from its root; then the leaf pages no tree owns.
    void lue()
    {
        kayTaulu();
        // Every leaf of a b-tree lies as deep. A leaf above that depth is
        // a copy of a leaf written over an interior page: its rows stand at
        // their own place below, and the page's range is damaged. A damaged
        // page at that depth was a leaf, whatever it holds now.
        int lehtienSyvyys = -1;
        for (const Lehti &lehti : std::as_const(m_lehdet))
            lehtienSyvyys = std::max(lehtienSyvyys, lehti.kohde.syvyys);
        for (const Lehti &lehti : std::as_const(m_lehdet)) {
            if (lehti.kohde.syvyys == lehtienSyvyys) {
                m_ylivuodot.unite(lehti.ylivuodot);
                m_tulos.rivit << lehti.rivit;
                for (const qint64 rowid : lehti.rikkinaiset)
                    m_tulos.vauriot << VaurioAlue {rowid, rowid, lehti.kohde.sivu, true};
                m_tulos.hylatyt << lehti.hylatyt;
            } else {
                m_tulos.epailyttavat << lehti.rivit << lehti.hylatyt;
                vaurio(lehti.kohde, false);
            }
        }
        for (VaurioAlue &alue : m_tulos.vauriot) {
            if (!alue.lehti && lehtienSyvyys >= 0 && m_syvyydet.value(alue.sivu, -1) == lehtienSyvyys)
                alue.lehti = true;
        }
        etsiIrralliset();
        m_tulos.sivut = m_kaydyt;
        m_tulos.sivut.unite(m_ylivuodot);
        m_tulos.sivut.unite(m_tulos.loydetyt);
        std::sort(m_tulos.rivit.begin(), m_tulos.rivit.end(), [](const SivunRivi &a, const SivunRivi &b) { return a.rowid < b.rowid; });
        std::sort(m_tulos.vauriot.begin(), m_tulos.vauriot.end(), [](const VaurioAlue &a, const VaurioAlue &b) { return a.alku < b.alku; });
    }

private:
    struct Kohde {
        quint32 sivu;
        Rajat rajat;
        int syvyys;
    };
    // A sound leaf of the walk, kept until every leaf's depth is known.
    // `rikkinaiset`: rowids of its rows whose record or overflow pages do
    // not hold (the page's header and cells hold: only those rows are
    // damaged).
    struct Lehti {
        Kohde kohde;
        QList<SivunRivi> rivit;
        QSet<quint32> ylivuodot;
        QList<qint64> rikkinaiset;
        QList<SivunRivi> hylatyt;
    };

    // How a cell of a table leaf read: whole; not at all (its rowid cannot
    // be read: its page does not hold); or its rowid read but its record,
    // or the overflow pages that complete it, not (only its row is damaged).
    enum class Solu { Luettu, Rikki, TietueRikki, YlivuotoRikki };

    void vaurio(const Kohde &kohde, bool lehti)
    {
        m_syvyydet.insert(kohde.sivu, kohde.syvyys);
        m_tulos.vauriot << VaurioAlue {kohde.rajat.alku(), kohde.rajat.loppu(), kohde.sivu, lehti};
    }

    void kayTaulu()
    {
        QList<Kohde> pino {{m_luku.juuri, {}, 0}};
        while (!pino.isEmpty()) {
            const Kohde kohde = pino.takeLast();
            if (kohde.sivu == 0 || kohde.sivu > m_tiedosto.sivuja() || m_luku.irrotetut.contains(kohde.sivu) || m_kaydyt.contains(kohde.sivu)
                || kohde.syvyys > Syvyys) {
                vaurio(kohde, false);
                continue;
            }
            m_kaydyt.insert(kohde.sivu);
            const QByteArray tavut = m_tiedosto.sivu(kohde.sivu);
            const std::optional<Sivu> sivu = sivunOtsake(tavut, kohde.sivu, m_tiedosto.kaytettava());
            if (sivu && sivu->laji == TaulunLehti) {
                lueLehti(tavut, *sivu, kohde);
                continue;
            }
            QList<Kohde> lapset;
            if (!sivu || sivu->laji != TaulunSisasivu || !sisasivunLapset(tavut, *sivu, kohde, lapset)) {
                vaurio(kohde, false);
                continue;
            }
            // The right-most child is read last.
            for (auto lapsi = lapset.crbegin(); lapsi != lapset.crend(); ++lapsi)
                pino << *lapsi;
        }
    }

    // An interior page's children with their rowid ranges; false when its
    // keys do not rise inside the page's own range.
    bool sisasivunLapset(const QByteArray &tavut, const Sivu &sivu, const Kohde &kohde, QList<Kohde> &lapset) const
    {
        std::optional<qint64> edellinen = kohde.rajat.ala;
        for (const int solu : sivu.solut) {
            const quint32 lapsi = luku(tavut, solu, 4);
            qsizetype kohta = solu + 4;
            quint64 avain = 0;
            if (!varint(tavut, kohta, m_tiedosto.kaytettava(), avain))
                return false;
            const auto rowid = qint64(avain);
            if ((edellinen && rowid <= *edellinen) || !kohde.rajat.sisaltaa(rowid))
                return false;
            lapset << Kohde {lapsi, {edellinen, rowid}, kohde.syvyys + 1};
            edellinen = rowid;
        }
        lapset << Kohde {sivu.oikea, {edellinen, kohde.rajat.yla}, kohde.syvyys + 1};
        return true;
    }

    // A leaf's rows; the page is damaged when any cell fails, and its rows
    // that decoded are then doubtful. A row of a sound page whose values do
    // not fit their columns is condemned alone. A page none of whose
    // records is a row of this table (another table's leaf written over it)
    // is damaged too: the rowids its cells carry are not the ones it lost,
    // and its range is.
    void lueLehti(const QByteArray &tavut, const Sivu &sivu, const Kohde &kohde)
    {
        QList<SivunRivi> rivit;
        QList<SivunRivi> hylatyt;
        QSet<quint32> ylivuodot;
        QList<qint64> rikkinaiset;
        const bool ehja = lehdenRivit(tavut, sivu, kohde.rajat, rivit, ylivuodot, &rikkinaiset, false, &hylatyt)
                          && (!rivit.isEmpty() || sivu.solut.isEmpty());
        if (ehja) {
            m_lehdet << Lehti {kohde, rivit, ylivuodot, rikkinaiset, hylatyt};
            return;
        }
        m_tulos.epailyttavat << rivit << hylatyt;
        vaurio(kohde, true);
    }

    // `rikkinaiset`: where the rows whose record or overflow pages do not
    // hold go; `hylatyt`: where a row that decodes but does not fit its
    // columns goes; without them such a row makes the page damaged. A cell
    // whose rowid cannot be read, or lies outside the page's range or out
    // of order, makes the page damaged.
    bool lehdenRivit(const QByteArray &tavut, const Sivu &sivu, const Rajat &rajat, QList<SivunRivi> &rivit, QSet<quint32> &ylivuodot,
                     QList<qint64> *rikkinaiset, bool kaikkiSarakkeet = false, QList<SivunRivi> *hylatyt = nullptr)
    {
        bool ehja = true;
        std::optional<qint64> edellinen;
        for (const int solu : sivu.solut) {
            SivunRivi rivi;
            bool kelpaa = false;
            const Solu luettu = lueSolu(tavut, solu, rivi, kelpaa, ylivuodot, kaikkiSarakkeet);
            const bool yksin = luettu == Solu::TietueRikki || luettu == Solu::YlivuotoRikki;
            if (yksin && rikkinaiset && rajat.sisaltaa(rivi.rowid) && (!edellinen || rivi.rowid > *edellinen)) {
                *rikkinaiset << rivi.rowid;
                edellinen = rivi.rowid;
                continue;
            }
            if (luettu != Solu::Luettu) {
                ehja = false;
                continue;
            }
            if ((!kelpaa && !hylatyt) || !rajat.sisaltaa(rivi.rowid) || (edellinen && rivi.rowid <= *edellinen))
                ehja = false;
            edellinen = rivi.rowid;
            if (kelpaa || !hylatyt)
                rivit << rivi;
            else
                *hylatyt << rivi;
        }
        return ehja;
    }

    // One cell of a table leaf: its rowid and record, the overflow pages
    // followed (taken into `ylivuodot` only when the row reads whole);
    // `kelpaa` tells whether the decoded row passed the column checks.
    Solu lueSolu(const QByteArray &tavut, int solu, SivunRivi &rivi, bool &kelpaa, QSet<quint32> &ylivuodot, bool kaikkiSarakkeet)
    {
        const int kaytettava = m_tiedosto.kaytettava();
        qsizetype kohta = solu;
        quint64 pituus = 0;
        quint64 rowid = 0;
        if (!varint(tavut, kohta, kaytettava, pituus) || !varint(tavut, kohta, kaytettava, rowid) || pituus > quint64(SuurinHyotykuorma))
            return Solu::Rikki;
        rivi.rowid = qint64(rowid);
        const qint64 p = qint64(pituus);
        const qint64 x = kaytettava - 35;
        qint64 paikallinen = p;
        if (p > x) {
            const qint64 m = ((kaytettava - 12) * 32 / 255) - 23;
            const qint64 k = m + ((p - m) % (kaytettava - 4));
            paikallinen = k <= x ? k : m;
        }
        const qint64 loppu = kohta + paikallinen + (paikallinen < p ? 4 : 0);
        if (loppu > kaytettava)
            return Solu::TietueRikki;
        QByteArray kuorma = tavut.mid(kohta, paikallinen);
        const bool ylivuotaa = paikallinen < p;
        // A chain that does not hold damages its own row only: its pages
        // stay free for the row they belong to.
        QSet<quint32> ketju;
        if (ylivuotaa) {
            quint32 seuraava = luku(tavut, kohta + paikallinen, 4);
            while (kuorma.size() < p) {
                if (seuraava == 0 || seuraava > m_tiedosto.sivuja() || m_luku.irrotetut.contains(seuraava) || m_kaydyt.contains(seuraava)
                    || m_ylivuodot.contains(seuraava) || ylivuodot.contains(seuraava) || ketju.contains(seuraava))
                    return Solu::YlivuotoRikki;
                const QByteArray ylivuoto = m_tiedosto.sivu(seuraava);
                if (ylivuoto.isEmpty())
                    return Solu::YlivuotoRikki;
                ketju.insert(seuraava);
                kuorma += ylivuoto.mid(4, std::min<qint64>(kaytettava - 4, p - kuorma.size()));
                seuraava = luku(ylivuoto, 0, 4);
            }
            if (seuraava != 0)
                return Solu::YlivuotoRikki;
        }
        rivi.tietue = kuorma;
        QVariantList arvot;
        int sarakkeita = 0;
        if (!tietue(rivi.tietue, m_luku, arvot, &sarakkeita) || !rowidSarakkeeseen(rivi, m_luku, arvot)
            || (kaikkiSarakkeet && sarakkeita != m_luku.sarakkeita))
            return ylivuotaa ? Solu::YlivuotoRikki : Solu::TietueRikki;
        kelpaa = !m_luku.tarkastus || m_luku.tarkastus(arvot);
        // Values that do not fit their columns set the row apart as it
        // reads; the overflow pages that complete them are not its for
        // sure.
        if (kelpaa)
            ylivuodot.unite(ketju);
        return Solu::Luettu;
    }

    // The pages every other tree of the file and the free list own.
    QSet<quint32> omistetut()
    {
        Omistus &omistus = omistusVarasto();
        if (omistus.tiedosto != m_tiedosto.tunniste()) {
            omistus = Omistus {m_tiedosto.tunniste(), {}, vapaaLista(m_tiedosto)};
        }
        QSet<quint32> sivut = m_kaydyt;
        sivut.unite(m_ylivuodot);
        sivut.unite(omistus.vapaat);
        sivut.insert(1);
        for (const quint32 juuri : m_luku.muutJuuret + QList<quint32> {1}) {
            if (!omistus.puut.contains(juuri))
                omistus.puut.insert(juuri, puunSivut(juuri));
            sivut.unite(omistus.puut.value(juuri));
        }
        return sivut;
    }

    // The pages a tree reaches from its root by its interior pages.
    QSet<quint32> puunSivut(quint32 juuri)
    {
        QSet<quint32> sivut;
        QList<quint32> pino {juuri};
        while (!pino.isEmpty()) {
            const quint32 numero = pino.takeLast();
            if (numero == 0 || numero > m_tiedosto.sivuja() || sivut.contains(numero))
                continue;
            sivut.insert(numero);
            const QByteArray tavut = m_tiedosto.sivu(numero);
            const std::optional<Sivu> sivu = sivunOtsake(tavut, numero, m_tiedosto.kaytettava());
            if (!sivu || (sivu->laji != TaulunSisasivu && sivu->laji != IndeksinSisasivu))
                continue;
            for (const int solu : sivu->solut)
                pino << luku(tavut, solu, 4);
            pino << sivu->oikea;
        }
        return sivut;
    }

    // Leaf pages that nothing owns, whose every row is sound, has every
    // column of the table and falls in the range of a damaged interior page,
    // and whose rowids the table does not have yet, are pages the table's
    // tree lost. With no damaged interior page, only a table whose indexes
    // count more rows than its pages hold has lost pages (a root written
    // over with one of its leaves hides the whole tree), and it takes no
    // more rows than they count. Pages a rebuild of this run took out of
    // the schema are no table's any more.
    void etsiIrralliset()
    {
        const bool sisasivuja = std::any_of(m_tulos.vauriot.cbegin(), m_tulos.vauriot.cend(), [](const VaurioAlue &a) { return !a.lehti; });
        if (!sisasivuja && m_luku.indekseissa <= m_tulos.rivit.size())
            return;
        const QSet<quint32> omat = omistetut();
        QSet<qint64> tunnukset;
        for (const SivunRivi &rivi : std::as_const(m_tulos.rivit))
            tunnukset.insert(rivi.rowid);
        QList<Rajat> alueet;
        for (const VaurioAlue &alue : std::as_const(m_tulos.vauriot)) {
            if (!alue.lehti)
                alueet << Rajat {alue.alku == std::numeric_limits<qint64>::min() ? std::nullopt : std::optional<qint64>(alue.alku - 1),
                                 alue.loppu == std::numeric_limits<qint64>::max() ? std::nullopt : std::optional<qint64>(alue.loppu)};
        }
        if (alueet.isEmpty())
            alueet << Rajat {};
        bool loytyi = false;
        for (quint32 numero = 2; numero <= m_tiedosto.sivuja(); ++numero) {
            if (omat.contains(numero) || m_luku.irrotetut.contains(numero))
                continue;
            const QByteArray tavut = m_tiedosto.sivu(numero);
            if (tavut.isEmpty() || quint8(tavut.at(0)) != TaulunLehti)
                continue;
            const std::optional<Sivu> sivu = sivunOtsake(tavut, numero, m_tiedosto.kaytettava());
            if (!sivu || sivu->solut.isEmpty())
                continue;
            QList<SivunRivi> rivit;
            QSet<quint32> ylivuodot;
            if (!lehdenRivit(tavut, *sivu, {}, rivit, ylivuodot, nullptr, true))
                continue;
            const auto alueella = [&alueet](qint64 rowid) {
                return std::any_of(alueet.cbegin(), alueet.cend(), [rowid](const Rajat &r) { return r.sisaltaa(rowid); });
            };
            const bool kuuluu = std::all_of(rivit.cbegin(), rivit.cend(), [&](const SivunRivi &r) {
                return alueella(r.rowid) && !tunnukset.contains(r.rowid);
            });
            if (!kuuluu || (!sisasivuja && m_tulos.rivit.size() + rivit.size() > m_luku.indekseissa))
                continue;
            m_tulos.loydetyt.insert(numero);
            for (const SivunRivi &rivi : std::as_const(rivit))
                tunnukset.insert(rivi.rowid);
            m_ylivuodot.unite(ylivuodot);
            m_tulos.rivit << rivit;
            loytyi = true;
        }
        // Pages found with no damaged page above them: the tree lost them
        // where no damage shows, and the whole tree counts as damaged.
        if (loytyi && !sisasivuja)
            m_tulos.vauriot << VaurioAlue {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), m_luku.juuri, false};
    }

    const TaulunLuku &m_luku;
    Tiedosto &m_tiedosto;
    TaulunSivut &m_tulos;
    QSet<quint32> m_kaydyt;     // the table's pages read
    QList<Lehti> m_lehdet;
    QHash<quint32, int> m_syvyydet; // the depth of each damaged page
    QSet<quint32> m_ylivuodot;  // the overflow pages of its good rows
};

} // namespace

TaulunSivut lueTaulunSivut(const TaulunLuku &luku)
{
    TaulunSivut tulos;
    Tiedosto tiedosto(luku.tiedosto);
    if (!tiedosto.avaa(tulos.virhe))
        return tulos;
    Lukija(luku, tiedosto, tulos).lue();
    tulos.luettu = true;
    return tulos;
}

bool rivinArvot(const SivunRivi &rivi, const TaulunLuku &luku, QVariantList &arvot)
{
    arvot.clear();
    return tietue(rivi.tietue, luku, arvot) && rowidSarakkeeseen(rivi, luku, arvot);
}

namespace {

// The record of an index cell (its payload, its overflow pages followed);
// false when it does not hold. Overflow pages are each read once.
bool indeksinTietue(Tiedosto &f, const QByteArray &tavut, qsizetype kohta, QSet<quint32> &ylivuodot, QByteArray &kuorma)
{
    const int kaytettava = f.kaytettava();
    quint64 pituus = 0;
    if (!varint(tavut, kohta, kaytettava, pituus) || pituus > quint64(SuurinHyotykuorma))
        return false;
    const auto p = qint64(pituus);
    const qint64 x = ((kaytettava - 12) * 64 / 255) - 23;
    qint64 paikallinen = p;
    if (p > x) {
        const qint64 m = ((kaytettava - 12) * 32 / 255) - 23;
        const qint64 k = m + ((p - m) % (kaytettava - 4));
        paikallinen = k <= x ? k : m;
    }
    if (kohta + paikallinen + (paikallinen < p ? 4 : 0) > kaytettava)
        return false;
    kuorma = tavut.mid(kohta, paikallinen);
    if (paikallinen == p)
        return true;
    quint32 seuraava = luku(tavut, kohta + paikallinen, 4);
    while (kuorma.size() < p) {
        if (seuraava == 0 || ylivuodot.contains(seuraava))
            return false;
        const QByteArray ylivuoto = f.sivu(seuraava);
        if (ylivuoto.isEmpty())
            return false;
        ylivuodot.insert(seuraava);
        kuorma += ylivuoto.mid(4, std::min<qint64>(kaytettava - 4, p - kuorma.size()));
        seuraava = luku(ylivuoto, 0, 4);
    }
    return seuraava == 0;
}

} // namespace

IndeksinMaara laskeIndeksi(const QString &tiedosto, quint32 juuri, int sarakkeita, const IndeksinMerkinta &merkinta)
{
    IndeksinMaara tulos;
    Tiedosto f(tiedosto);
    QString virhe;
    if (!f.avaa(virhe))
        return tulos;
    tulos.ehja = true;
    QSet<quint32> kaydyt;
    QSet<quint32> ylivuodot;
    TaulunLuku tietueet;
    tietueet.sarakkeita = sarakkeita;
    QByteArray kuorma;
    std::optional<int> lehtienSyvyys;
    // A page still to be read, or an entry of an interior page read
    // already, whose turn in the index's order comes between its children.
    struct Kohta {
        quint32 sivu = 0;
        int syvyys = 0;
        std::optional<QVariantList> merkinta;
    };
    QList<Kohta> pino {{juuri, 0, std::nullopt}};
    while (!pino.isEmpty()) {
        const Kohta kohta = pino.takeLast();
        if (kohta.merkinta) {
            merkinta(*kohta.merkinta);
            continue;
        }
        const quint32 numero = kohta.sivu;
        const int syvyys = kohta.syvyys;
        if (numero == 0 || numero > f.sivuja() || kaydyt.contains(numero) || syvyys > Syvyys) {
            tulos.ehja = false;
            continue;
        }
        kaydyt.insert(numero);
        const QByteArray tavut = f.sivu(numero);
        const std::optional<Sivu> sivu = sivunOtsake(tavut, numero, f.kaytettava());
        if (!sivu || (sivu->laji != IndeksinLehti && sivu->laji != IndeksinSisasivu)) {
            tulos.ehja = false;
            continue;
        }
        tulos.maara += sivu->solut.size();
        const bool lehti = sivu->laji == IndeksinLehti;
        // Each entry has every column of the index and the rowid last.
        QList<std::optional<QVariantList>> merkinnat;
        for (const int solu : sarakkeita > 0 ? sivu->solut : QList<int>()) {
            QVariantList arvot;
            int saatiin = 0;
            if (!indeksinTietue(f, tavut, solu + (lehti ? 0 : 4), ylivuodot, kuorma) || !tietue(kuorma, tietueet, arvot, &saatiin)
                || saatiin != sarakkeita || arvot.constLast().typeId() != QMetaType::LongLong) {
                tulos.ehja = false;
                merkinnat << std::nullopt;
                continue;
            }
            merkinnat << (merkinta ? std::optional<QVariantList>(arvot) : std::nullopt);
        }
        if (lehti) {
            if (lehtienSyvyys && *lehtienSyvyys != syvyys)
                tulos.ehja = false;
            lehtienSyvyys = syvyys;
            for (const std::optional<QVariantList> &arvot : std::as_const(merkinnat)) {
                if (arvot)
                    merkinta(*arvot);
            }
            continue;
        }
        // In the index's order: each child, then the entry after it, the
        // right-most child last (the stack gives them back reversed).
        pino.append({sivu->oikea, syvyys + 1, std::nullopt});
        for (qsizetype i = sivu->solut.size() - 1; i >= 0; --i) {
            if (const std::optional<QVariantList> arvot = merkinnat.value(i); arvot)
                pino.append({0, syvyys, arvot});
            pino.append({luku(tavut, sivu->solut.at(i), 4), syvyys + 1, std::nullopt});
        }
    }
    return tulos;
}

bool vapaaListaEhja(const QString &tiedosto)
{
    Tiedosto f(tiedosto);
    QString virhe;
    return f.avaa(virhe) && qsizetype(f.vapaita()) == vapaaLista(f).size();
}

QStringList skeemanTaulut(const QString &tiedosto)
{
    TaulunLuku luku;
    luku.tiedosto = tiedosto;
    luku.juuri = 1;
    luku.sarakkeita = 5; // type, name, tbl_name, rootpage, sql
    QStringList nimet;
    QVariantList arvot;
    for (const SivunRivi &rivi : lueTaulunSivut(luku).rivit) {
        if (rivinArvot(rivi, luku, arvot) && arvot.at(0).toString() == QLatin1String("table"))
            nimet << arvot.at(1).toString();
    }
    return nimet;
}
