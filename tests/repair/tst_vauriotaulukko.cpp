#include "korjauskannat.h"

#include "framework/company/kqviestit.h"
#include "platform/db/database.h"
#include "repair/hiljainenkorjaus.h"
#include "repair/korjausistunto.h"
#include "repair/mainform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

#include <limits>
#include "testimain.h"

namespace {

const QString Palkat = QStringLiteral("VN_PALKAT");
const QString Rivit = QStringLiteral("VN_PalkkaRivit");
const QString Henkilot = QStringLiteral("VN_HENKILOT");
const QStringList Taulut {Palkat, Rivit, Henkilot};

// A table's rows by their rowid, each as its values.
QHash<qint64, QString> rowideittain(const QString &kansio, const QString &taulu)
{
    QHash<qint64, QString> tulos;
    for (const QString &rivi : korjauskannat::rivitTekstina(kansio, taulu))
        tulos.insert(rivi.section(u'|', 0, 0).toLongLong(), rivi.section(u'|', 1));
    return tulos;
}

QByteArray tavut(const QString &tiedosto)
{
    QFile f(tiedosto);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tekstina(const QString &tiedosto)
{
    return QString::fromUtf8(tavut(tiedosto));
}

// What a damage did: the rows of each table it struck (a table's rows all
// lie on the damaged pages or below them), and whether the count of the
// lost ones can be known (a file cut short may take a table's indexes with it).
// Random bytes strike the rows whose cells they fall on (`kosketut`), or
// their whole page when the page no longer holds. A damage that leaves
// every row as SQLite reads it (`ennallaan`) gives the rows to compare with.
struct Vaurio {
    QHash<QString, QSet<qint64>> rivit;
    QSet<qint64> kosketut;
    bool maaraTiedossa = true;
    QHash<QString, QHash<qint64, QString>> ennallaan;
};

// The columns of a table that an index holds (their places in the row's
// values, rowid first).
QSet<int> indeksoidut(const QString &kansio, const QString &taulu)
{
    QSet<int> sarakkeet;
    const int indekseja = korjauskannat::kysy(kansio, QString("SELECT count(*) FROM pragma_index_list('%1')").arg(taulu));
    for (int i = 0; i < indekseja; ++i) {
        const QString indeksi = QString("(SELECT name FROM pragma_index_list('%1') ORDER BY name LIMIT 1 OFFSET %2)").arg(taulu).arg(i);
        const int sarakkeita = korjauskannat::kysy(kansio, QString("SELECT count(*) FROM pragma_index_info(%1)").arg(indeksi));
        for (int j = 0; j < sarakkeita; ++j)
            sarakkeet.insert(1 + korjauskannat::kysy(kansio, QString("SELECT cid FROM pragma_index_info(%1) ORDER BY seqno LIMIT 1 OFFSET %2").arg(indeksi).arg(j)));
    }
    return sarakkeet;
}

// Rowids for a failure's message, in order.
QString poissaTekstina(const QSet<qint64> &rivit)
{
    QList<qint64> jarjestyksessa(rivit.cbegin(), rivit.cend());
    std::sort(jarjestyksessa.begin(), jarjestyksessa.end());
    QStringList tekstit;
    for (const qint64 rivi : jarjestyksessa)
        tekstit << QString::number(rivi);
    return tekstit.join(u',');
}

// The rowids of the rows in `rivit` that the log's rowid ranges name
// ("12–48", "7", "48 asti", "12 alkaen", "kaikki").
QSet<qint64> rivitunnuksilla(const QString &alueet, const QHash<qint64, QString> &rivit)
{
    QSet<qint64> tulos;
    for (const QString &alue : alueet.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        qint64 alku = std::numeric_limits<qint64>::min();
        qint64 loppu = std::numeric_limits<qint64>::max();
        if (alue.endsWith(" asti"))
            loppu = alue.chopped(5).toLongLong();
        else if (alue.endsWith(" alkaen"))
            alku = alue.chopped(7).toLongLong();
        else if (alue.contains(QChar(0x2013))) {
            alku = alue.section(QChar(0x2013), 0, 0).toLongLong();
            loppu = alue.section(QChar(0x2013), 1).toLongLong();
        } else if (alue != "kaikki") {
            alku = loppu = alue.toLongLong();
        }
        for (auto rivi = rivit.keyBegin(); rivi != rivit.keyEnd(); ++rivi) {
            if (*rivi >= alku && *rivi <= loppu)
                tulos.insert(*rivi);
        }
    }
    return tulos;
}

// The boxes the window shows, kept for the test.
class Viestit : public KQViestit {
public:
    QStringList naytetyt;
    void virhe(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { naytetyt << teksti; }
    void tieto(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    bool kysy(QWidget *, const QString &teksti, bool) override
    {
        naytetyt << teksti;
        return false;
    }
    bool syote(QWidget *, const QString &, const QString &kehote, QString &) override
    {
        naytetyt << kehote;
        return false;
    }
};

// The places where two rows' values differ.
QSet<int> eroavat(const QString &a, const QString &b)
{
    const QStringList x = a.split(u'|');
    const QStringList y = b.split(u'|');
    QSet<int> tulos;
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i))
            tulos.insert(int(i) + 1);
    }
    return tulos;
}

} // namespace

// The silent repair over a table of damage kinds done to a company of
// several tables with two-level trees, each at several pages with several
// seeds: exactly the damaged pages' rows are lost, no altered row comes in,
// the log's figure is the loss, exit code, log and window agree, the
// backup holds every page the file had, and a second run finds nothing.
// VEXARO_VAURIOERA=<n>/<m> runs the n-th of m parts of the table.
class TstVauriotaulukko : public QObject {
    Q_OBJECT

    QString m_juuri;
    QString m_malli;
    AsennusPolut m_polut;
    QHash<QString, QHash<qint64, QString>> m_alkuperaiset;
    QHash<QString, QSet<int>> m_indeksoidut;
    int m_n = 0;

    QString tiedosto(const QString &kansio) const { return kansio + QStringLiteral("/tietokanta.sqlite"); }

    static quint32 valitse(const QList<quint32> &sivut, int kohde)
    {
        const qsizetype n = sivut.size();
        return sivut.at(((kohde % n) + n) % n);
    }

    static QList<qint64> lehtienRivit(const QString &kansio, const QList<quint32> &lehdet)
    {
        QList<qint64> rivit;
        for (const quint32 lehti : lehdet)
            rivit << korjauskannat::sivunRivit(kansio, lehti);
        return rivit;
    }

    // The leaves below an interior page.
    static QList<quint32> alleLehdet(const QString &kansio, quint32 sivu)
    {
        const QByteArray tavut = korjauskannat::lueSivu(kansio, sivu);
        if (quint8(tavut.at(0)) == 13)
            return {sivu};
        QList<quint32> lehdet;
        for (const quint32 lapsi : korjauskannat::lapset(tavut))
            lehdet << alleLehdet(kansio, lapsi);
        return lehdet;
    }

    Vaurio vahingoita(const QString &kansio, const QString &laji, const QString &taulu, int kohde, quint32 siemen)
    {
        Vaurio vaurio;
        const int koko = korjauskannat::sivukoko(kansio);
        const auto alku = [koko](quint32 sivu) { return qint64(sivu - 1) * koko; };
        const korjauskannat::Puu puu = korjauskannat::puu(kansio, taulu);
        const QList<quint32> sisasivut = puu.sisasivut.mid(1);
        const quint32 sivuja = quint32(QFileInfo(tiedosto(kansio)).size() / koko);
        const auto sotke = [&](quint32 sivu, quint32 s) {
            korjauskannat::kirjoita(kansio, alku(sivu) + 200, korjauskannat::satunnaiset(s, koko - 300));
        };
        // A cut takes the rows of the leaves past it, and the rows whose
        // overflow pages lie past it.
        const auto katkaise = [&](quint32 jaljelle) {
            for (const QString &t : Taulut) {
                for (const quint32 lehti : korjauskannat::puu(kansio, t).lehdet) {
                    for (const korjauskannat::Solu &solu : korjauskannat::lehdenSolut(kansio, lehti)) {
                        if (lehti > jaljelle || std::any_of(solu.ylivuodot.cbegin(), solu.ylivuodot.cend(), [&](quint32 s) { return s > jaljelle; }))
                            vaurio.rivit[t].insert(solu.rowid);
                    }
                }
            }
            vaurio.maaraTiedossa = false;
            korjauskannat::katkaise(kansio, jaljelle);
        };
        // The employees' cells with overflow pages, in rowid order.
        const auto ketjut = [&] {
            QList<korjauskannat::Solu> solut;
            for (const quint32 lehti : korjauskannat::puu(kansio, Henkilot).lehdet) {
                for (const korjauskannat::Solu &solu : korjauskannat::lehdenSolut(kansio, lehti)) {
                    if (!solu.ylivuodot.isEmpty())
                        solut << solu;
                }
            }
            return solut;
        };
        const auto kirjaa = [&](const QList<qint64> &rivit) { vaurio.rivit[taulu].unite(QSet<qint64>(rivit.cbegin(), rivit.cend())); };
        if (laji == "lehti") {
            const quint32 sivu = valitse(puu.lehdet, kohde);
            kirjaa(korjauskannat::sivunRivit(kansio, sivu));
            sotke(sivu, siemen);
        } else if (laji == "kaksi") {
            const quint32 a = valitse(puu.lehdet, kohde);
            const quint32 b = valitse(puu.lehdet, kohde + 5);
            kirjaa(korjauskannat::sivunRivit(kansio, a) + korjauskannat::sivunRivit(kansio, b));
            sotke(a, siemen);
            sotke(b, siemen + 1);
        } else if (laji == "sisasivu") {
            korjauskannat::kirjoita(kansio, alku(valitse(sisasivut, kohde)), korjauskannat::satunnaiset(siemen, koko));
        } else if (laji == "juuri") {
            korjauskannat::kirjoita(kansio, alku(puu.sisasivut.first()), korjauskannat::satunnaiset(siemen, koko));
        } else if (laji == "sisasivu kopio" || laji == "juuri kopio") {
            const quint32 sivu = laji == "juuri kopio" ? puu.sisasivut.first() : valitse(sisasivut, kohde);
            const QList<quint32> omat = alleLehdet(kansio, sivu);
            korjauskannat::kirjoita(kansio, alku(sivu), korjauskannat::lueSivu(kansio, valitse(omat, kohde + int(siemen))));
        } else if (laji == "paallys sama" || laji == "paallys toinen") {
            const quint32 sivu = valitse(puu.lehdet, kohde);
            const QList<quint32> lahteet = korjauskannat::puu(kansio, laji == "paallys sama" ? taulu : (taulu == Rivit ? Palkat : Rivit)).lehdet;
            quint32 lahde = valitse(lahteet, kohde + 10);
            if (lahde == sivu)
                lahde = valitse(lahteet, kohde + 11);
            kirjaa(korjauskannat::sivunRivit(kansio, sivu));
            korjauskannat::kirjoita(kansio, alku(sivu), korjauskannat::lueSivu(kansio, lahde));
        } else if (laji == "paallys sisällä") {
            // A leaf of the pays written over a leaf of the pay rows whose
            // range holds the pays' rowids: every rowid the page then
            // carries lies where the page's own rows were.
            const quint32 sivu = valitse(puu.lehdet, kohde);
            const QList<qint64> omat = korjauskannat::sivunRivit(kansio, sivu);
            QList<quint32> sisalla;
            for (const quint32 lehti : korjauskannat::puu(kansio, Palkat).lehdet) {
                const QList<qint64> vieraat = korjauskannat::sivunRivit(kansio, lehti);
                if (!vieraat.isEmpty() && vieraat.first() > omat.first() && vieraat.last() < omat.last())
                    sisalla << lehti;
            }
            if (sisalla.isEmpty())
                qFatal("no leaf of the pays lies inside the range");
            kirjaa(omat);
            korjauskannat::kirjoita(kansio, alku(sivu), korjauskannat::lueSivu(kansio, valitse(sisalla, int(siemen))));
        } else if (laji.startsWith("satunnaiset") || laji.startsWith("solu")) {
            // Anywhere on the page, or inside a row's record.
            const int maara = laji.section(u' ', 1).toInt();
            QRandomGenerator arpa(siemen);
            const quint32 sivu = valitse(puu.lehdet, laji.startsWith("solu") ? int(arpa.bounded(puu.lehdet.size())) : kohde);
            kirjaa(korjauskannat::sivunRivit(kansio, sivu));
            const QList<korjauskannat::Solu> solut = korjauskannat::lehdenSolut(kansio, sivu);
            int kohta = 8 + int(arpa.bounded(koko - 8 - maara));
            if (laji.startsWith("solu")) {
                const korjauskannat::Solu &solu = solut.at(int(arpa.bounded(solut.size())));
                kohta = solu.alku + 4 + int(arpa.bounded(std::max(1, solu.loppu - solu.alku - 4 - maara)));
            }
            for (const korjauskannat::Solu &solu : solut) {
                if (solu.alku < kohta + maara && kohta < solu.loppu)
                    vaurio.kosketut.insert(solu.rowid);
            }
            korjauskannat::kirjoita(kansio, alku(sivu) + kohta, korjauskannat::satunnaiset(siemen, maara));
        } else if (laji == "utf8") {
            // A byte no UTF-8 text holds written over the first byte of a
            // text of one row: that row no longer reads, its page does.
            QRandomGenerator arpa(siemen);
            quint32 sivu = 0;
            QList<korjauskannat::Solu> solut;
            while (solut.isEmpty()) {
                sivu = valitse(puu.lehdet, int(arpa.bounded(puu.lehdet.size())));
                for (const korjauskannat::Solu &solu : korjauskannat::lehdenSolut(kansio, sivu)) {
                    if (!solu.tekstit.isEmpty())
                        solut << solu;
                }
            }
            const korjauskannat::Solu &solu = solut.at(int(arpa.bounded(solut.size())));
            vaurio.kosketut.insert(solu.rowid);
            vaurio.rivit[taulu].insert(solu.rowid);
            korjauskannat::kirjoita(kansio, alku(sivu) + solu.tekstit.at(int(arpa.bounded(solu.tekstit.size()))), QByteArray(1, char(0xff)));
        } else if (laji == "indeksi") {
            const QString nimi = taulu == Rivit ? QStringLiteral("sqlite_autoindex_VN_PalkkaRivit_1") : QStringLiteral("VN_PALKAT.PalkkaNroDesc");
            korjauskannat::kirjoita(kansio, alku(valitse(korjauskannat::puu(kansio, nimi).lehdet, kohde)), korjauskannat::satunnaiset(siemen, koko));
        } else if (laji.startsWith("merkintä")) {
            // Four bytes inside one entry of the index named, anywhere in it
            // or from its start (its record's header, which SQLite's own
            // check then cannot read: "malformed"), or one bit of a value:
            // the entry may no longer read, or read with other values than
            // its row has. The rows are whole: none may go.
            const QString nimi = laji.section(u' ', 2);
            const int maara = 4;
            QRandomGenerator arpa(siemen);
            const QList<quint32> lehdet = korjauskannat::puu(kansio, nimi).lehdet;
            const quint32 sivu = lehdet.at(int(arpa.bounded(lehdet.size())));
            const QList<QPair<int, int>> merkinnat = korjauskannat::indeksinMerkinnat(kansio, sivu);
            if (merkinnat.isEmpty())
                qFatal("the leaf %u of %s holds no entries", sivu, qPrintable(nimi));
            const QPair<int, int> merkinta = merkinnat.at(int(arpa.bounded(merkinnat.size())));
            const QString missa = laji.section(u' ', 1, 1);
            if (missa == "arvo") {
                // The last bit of its first value's first byte (after the
                // record's header, whose length is its first byte): the
                // entry reads, with a value its row does not have.
                const QByteArray lehti = korjauskannat::lueSivu(kansio, sivu);
                const int kohta = merkinta.first + quint8(lehti.at(merkinta.first));
                korjauskannat::kirjoita(kansio, alku(sivu) + kohta, QByteArray(1, char(lehti.at(kohta) ^ 0x01)));
            } else {
                const int kohta = merkinta.first + (missa == "alku" ? 0 : int(arpa.bounded(std::max(1, merkinta.second - merkinta.first - maara))));
                korjauskannat::kirjoita(kansio, alku(sivu) + kohta, korjauskannat::satunnaiset(siemen, maara));
            }
        } else if (laji == "indeksi kopio") {
            // Another leaf of the same index written over one: the index
            // counts some rows twice and others not at all.
            const QList<quint32> lehdet = korjauskannat::puu(kansio, QStringLiteral("sqlite_autoindex_VN_PalkkaRivit_1")).lehdet;
            const quint32 sivu = valitse(lehdet, kohde);
            const quint32 lahde = valitse(lehdet, kohde + 1 + int(siemen));
            korjauskannat::kirjoita(kansio, alku(sivu), korjauskannat::lueSivu(kansio, lahde));
        } else if (laji.startsWith("ylivuoto")) {
            // An overflow page of one employee's text garbled, pointed
            // elsewhere or zeroed: only that employee is struck.
            const QList<korjauskannat::Solu> solut = ketjut();
            const korjauskannat::Solu solu = solut.at(int(QRandomGenerator(siemen).bounded(solut.size())));
            const quint32 sivu = valitse(solu.ylivuodot, kohde);
            vaurio.rivit[Henkilot].insert(solu.rowid);
            if (laji == "ylivuoto sotku") {
                korjauskannat::kirjoita(kansio, alku(sivu), korjauskannat::satunnaiset(siemen, koko));
            } else if (laji == "ylivuoto ohjaus") {
                const quint32 muualle = valitse(korjauskannat::puu(kansio, Palkat).lehdet, int(siemen));
                QByteArray osoite(4, 0);
                for (int i = 0; i < 4; ++i)
                    osoite[i] = char((muualle >> (24 - 8 * i)) & 0xff);
                korjauskannat::kirjoita(kansio, alku(sivu), osoite);
            } else {
                korjauskannat::kirjoita(kansio, alku(sivu), QByteArray(koko, '\0'));
            }
        } else if (laji == "wal") {
            // A company left with a new table and changed rows in its -wal
            // file: nothing is damaged.
            korjauskannat::tyotiedostoon(kansio, {"CREATE TABLE Muistiinpanot (Nro INTEGER PRIMARY KEY, Teksti TEXT)",
                                                  "INSERT INTO Muistiinpanot (Teksti) SELECT Selite FROM VN_PALKAT WHERE PalkkaNro <= 500",
                                                  "UPDATE VN_PALKAT SET Selite = 'Muutettu' WHERE PalkkaNro % 7 = 0",
                                                  "UPDATE VN_HENKILOT SET Lisatietoja = Lisatietoja || ' Lisätty.' WHERE TekijaNro % 3 = 0",
                                                  "DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro % 11 = 0"});
            if (QFileInfo(tiedosto(kansio) + "-wal").size() == 0)
                qFatal("the -wal file was not left");
            for (const QString &t : Taulut)
                vaurio.ennallaan.insert(t, rowideittain(kansio, t));
        } else if (laji == "katkaisu sivu") {
            katkaise(sivuja - 1);
        } else if (laji.startsWith("katkaisu")) {
            katkaise(quint32(qint64(sivuja) * laji.section(u' ', 1).toInt() / 100));
        } else if (laji.startsWith("otsake")) {
            const QString muutos = laji.section(u' ', 1);
            const quint32 maara = muutos == "1" ? 1 : quint32(qint64(sivuja) + muutos.toInt());
            QByteArray luku(4, 0);
            for (int i = 0; i < 4; ++i)
                luku[i] = char((maara >> (24 - 8 * i)) & 0xff);
            korjauskannat::kirjoita(kansio, 28, luku);
        } else if (laji == "vapaat") {
            QByteArray maara(4, 0);
            maara[3] = char(1 + siemen % 200);
            korjauskannat::kirjoita(kansio, 36, maara);
        } else if (laji == "eväste") {
            korjauskannat::kirjoita(kansio, 40, korjauskannat::satunnaiset(siemen, 4));
        } else {
            qFatal("unknown damage %s", qPrintable(laji));
        }
        return vaurio;
    }

private slots:
    void initTestCase()
    {
        m_juuri = QDir(qEnvironmentVariable("XDG_DATA_HOME")).absoluteFilePath(QStringLiteral("../vauriotaulukko"));
        QDir(m_juuri).removeRecursively();
        korjauskannat::eiMuitaOhjelmia(m_juuri);
        m_polut = {m_juuri + "/ohjelma/", m_juuri + "/yritykset/", m_juuri + "/peruste/", m_juuri + "/asetus/"};
        m_malli = m_juuri + "/malli";
        korjauskannat::yritys(m_malli, m_juuri + "/peruste");
        for (const QString &taulu : Taulut) {
            m_alkuperaiset.insert(taulu, rowideittain(m_malli, taulu));
            m_indeksoidut.insert(taulu, indeksoidut(m_malli, taulu));
        }
        QCOMPARE(m_alkuperaiset.value(Palkat).size(), 4000);
        QCOMPARE(m_alkuperaiset.value(Rivit).size(), 32000);
        QVERIFY(m_alkuperaiset.value(Henkilot).size() >= korjauskannat::Tyontekijoita);
        QVERIFY(m_indeksoidut.value(Palkat).size() > 10);
        // The file ends with the last employee's overflow page.
        const quint32 sivuja = quint32(QFileInfo(tiedosto(m_malli)).size() / korjauskannat::sivukoko(m_malli));
        // Each employee's leaf holds others beside it, and each has a chain.
        bool viimeinen = false;
        for (const quint32 lehti : korjauskannat::puu(m_malli, Henkilot).lehdet) {
            const QList<korjauskannat::Solu> solut = korjauskannat::lehdenSolut(m_malli, lehti);
            QVERIFY2(solut.size() >= 4 || lehti == korjauskannat::puu(m_malli, Henkilot).lehdet.constLast(), qPrintable(QString::number(solut.size())));
            for (const korjauskannat::Solu &solu : solut) {
                QCOMPARE(solu.ylivuodot.size(), 3);
                viimeinen = viimeinen || solu.ylivuodot.contains(sivuja);
            }
        }
        QVERIFY(viimeinen);
        // Two-level trees: the root leads to interior pages.
        for (const QString &taulu : {Palkat, Rivit})
            QVERIFY2(korjauskannat::puu(m_malli, taulu).sisasivut.size() >= 3, qPrintable(taulu));
        QVERIFY(korjauskannat::eheys(tiedosto(m_malli)).isEmpty());
    }

    void cleanupTestCase() { QDir(m_juuri).removeRecursively(); }

    void vauriot_data()
    {
        QTest::addColumn<QString>("laji");
        QTest::addColumn<QString>("taulu");
        QTest::addColumn<int>("kohde");
        QTest::addColumn<quint32>("siemen");
        struct Laji {
            QString nimi;
            QList<quint32> siemenet;
            bool sivuittain;
            bool sisasivut;
        };
        const QList<Laji> lajit {
            {"lehti", {1, 2}, true, false},         {"kaksi", {1, 2}, true, false},
            {"satunnaiset 1", {1, 2}, true, false}, {"satunnaiset 8", {1, 2}, true, false},
            {"satunnaiset 64", {1, 2}, true, false}, {"satunnaiset 512", {1, 2}, true, false},
            {"paallys sama", {1}, true, false},     {"paallys toinen", {1}, true, false},
            {"sisasivu", {1, 2}, true, true},       {"sisasivu kopio", {1}, true, true},
            {"indeksi", {1, 2}, true, true},        {"juuri", {1, 2}, false, false},
            {"juuri kopio", {1}, false, false},     {"katkaisu sivu", {1}, false, false},
            {"katkaisu 10", {1}, false, false},     {"katkaisu 50", {1}, false, false},
            {"katkaisu 90", {1}, false, false},     {"otsake -10", {1}, false, false},
            {"otsake 50", {1}, false, false},       {"otsake 1", {1}, false, false},
            {"vapaat", {1, 2}, false, false},       {"eväste", {1}, false, false},
            {"indeksi kopio", {1, 2}, false, false}, {"wal", {1}, false, false},
        };
        const QString era = qEnvironmentVariable("VEXARO_VAURIOERA");
        const int osa = era.section(u'/', 0, 0).toInt();
        const int osia = std::max(1, era.section(u'/', 1, 1).toInt());
        int n = 0;
        const auto lisaa = [&](const QString &laji, const QString &taulu, int kohde, quint32 siemen) {
            if (osa == 0 || n++ % osia == osa - 1)
                QTest::addRow("%s, %s, sivu %d, siemen %u", qPrintable(laji), qPrintable(taulu), kohde, siemen) << laji << taulu << kohde << siemen;
        };
        // Bytes inside a row's record, or a text of it made no UTF-8, over
        // many seeds: only that row may go, and a changed value of a column
        // an index holds must not come in.
        for (const QString &laji : {QStringLiteral("solu 1"), QStringLiteral("solu 8"), QStringLiteral("solu 64"), QStringLiteral("utf8")}) {
            for (quint32 siemen = 1; siemen <= (laji == "solu 64" || laji == "utf8" ? 4u : 8u); ++siemen) {
                // (64 bytes run past a pay row's record into the next cell.)
                for (const QString &taulu : Taulut) {
                    if (laji != "solu 64" || taulu != Rivit)
                        lisaa(laji, taulu, 0, siemen);
                }
            }
        }
        // Bytes inside one entry of an index: of every index of the three
        // tables that holds entries (one made `WHERE 0` holds none), and
        // with more seeds of those whose columns no other index holds.
        for (const QString &rivi : korjauskannat::rivitTekstina(m_malli, "sqlite_master")) {
            const QStringList kentat = rivi.split(u'|');
            if (kentat.value(1) != "index" || !Taulut.contains(kentat.value(3)))
                continue;
            const QString nimi = kentat.value(2);
            const QList<quint32> lehdet = korjauskannat::puu(m_malli, nimi).lehdet;
            if (std::all_of(lehdet.cbegin(), lehdet.cend(), [this](quint32 lehti) { return korjauskannat::indeksinMerkinnat(m_malli, lehti).isEmpty(); }))
                continue;
            const bool yksin = nimi == "sqlite_autoindex_VN_PalkkaRivit_1" || nimi == "VN_PALKAT.IndexTekijaNroVuosi";
            for (quint32 siemen = 1; siemen <= (yksin ? 4u : 1u); ++siemen)
                lisaa("merkintä keskellä " + nimi, kentat.value(3), 0, siemen);
            if (yksin || nimi == "sqlite_autoindex_VN_PALKAT_1") {
                for (quint32 siemen = 1; siemen <= 2; ++siemen)
                    lisaa("merkintä alku " + nimi, kentat.value(3), 0, siemen);
            }
            if (yksin) {
                for (quint32 siemen = 1; siemen <= 4; ++siemen)
                    lisaa("merkintä arvo " + nimi, kentat.value(3), 0, siemen);
            }
        }
        // Another table's leaf whose rowids lie inside the range of the leaf
        // it is written over.
        for (const int kohde : {0, 7, 20})
            lisaa("paallys sisällä", Rivit, kohde, 1);
        // One employee's overflow pages: the first and the last of its chain.
        for (const QString &laji : {QStringLiteral("ylivuoto sotku"), QStringLiteral("ylivuoto ohjaus"), QStringLiteral("ylivuoto nollat")}) {
            for (quint32 siemen = 1; siemen <= 2; ++siemen) {
                lisaa(laji, Henkilot, 0, siemen);
                lisaa(laji, Henkilot, -1, siemen);
            }
        }
        for (const Laji &laji : lajit) {
            for (const quint32 siemen : laji.siemenet) {
                if (!laji.sivuittain) {
                    for (const QString &taulu : laji.nimi.startsWith("juuri") ? QStringList {Rivit, Palkat} : QStringList {Rivit})
                        lisaa(laji.nimi, taulu, 0, siemen);
                    continue;
                }
                for (const int kohde : laji.sisasivut ? QList<int> {0, -1} : QList<int> {0, 7, -1})
                    lisaa(laji.nimi, Rivit, kohde, siemen);
                for (const int kohde : laji.sisasivut ? QList<int> {0, -1} : QList<int> {1, -2})
                    lisaa(laji.nimi, Palkat, kohde, siemen);
            }
        }
    }

    void vauriot()
    {
        QFETCH(QString, laji);
        QFETCH(QString, taulu);
        QFETCH(int, kohde);
        QFETCH(quint32, siemen);
        const QString kansio = m_polut.yritys + QString::number(++m_n);
        QDir(kansio).removeRecursively();
        QDir().mkpath(kansio);
        for (const QString &nimi : QDir(m_malli).entryList(QDir::Files))
            QVERIFY(QFile::copy(m_malli + u'/' + nimi, kansio + u'/' + nimi));
        const Vaurio vaurio = vahingoita(kansio, laji, taulu, kohde, siemen);
        const QByteArray vahingoitettu = tavut(tiedosto(kansio));
        // The same damage for the window's "Tarkista ja korjaa": every
        // damage of the indexes, and the first place and seed of the others.
        const bool indekseissa = laji.startsWith("indeksi") || laji.startsWith("merkintä");
        const bool ikkunalla = indekseissa || (kohde == 0 && siemen == 1);
        const QString ikkunanKansio = kansio + "-ikkuna";
        QDir(ikkunanKansio).removeRecursively();
        if (ikkunalla) {
            QDir().mkpath(ikkunanKansio);
            for (const QString &nimi : QDir(kansio).entryList(QDir::Files))
                QVERIFY(QFile::copy(kansio + u'/' + nimi, ikkunanKansio + u'/' + nimi));
        }

        QStringList tilat;
        QString ikkunanLoki;
        const int koodi = SilentRepair(kansio, m_polut, [&](const TMainForm &ikkuna) {
            for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i)
                tilat << ikkuna.LVTaulut->topLevelItem(i)->text(0) + u'=' + ikkuna.LVTaulut->topLevelItem(i)->text(1);
            ikkunanLoki = ikkuna.Memo1->toPlainText();
        });
        const QString loki = tekstina(kansio + "/Tarmelo.log");
        const QString kuvaus = QString("\nkoodi %1\n%2").arg(koodi).arg(loki);

        // Every row kept is the original of its rowid; the lost ones are
        // the damaged pages' rows, each table's loss as the log tells it.
        qint64 kaikkiaanPois = 0;
        bool tuntematon = false;
        for (const QString &t : Taulut) {
            const QHash<qint64, QString> alkuperaiset = vaurio.ennallaan.value(t, m_alkuperaiset.value(t));
            const QHash<qint64, QString> jalkeen = rowideittain(kansio, t);
            const QSet<qint64> vaurioituneet = vaurio.rivit.value(t);
            for (auto rivi = jalkeen.cbegin(); rivi != jalkeen.cend(); ++rivi) {
                QVERIFY2(alkuperaiset.contains(rivi.key()), qPrintable(QString("%1: uusi rivi %2%3").arg(t).arg(rivi.key()).arg(kuvaus)));
                if (alkuperaiset.value(rivi.key()) == rivi.value())
                    continue;
                // A few random bytes inside a value can leave it a value its
                // column takes (a letter for a letter, the last bits of an
                // amount): without checksums nothing tells it from the
                // original, unless an index holds the column. Only a row the
                // bytes fell on may differ, and only in columns no index holds.
                QVERIFY2(vaurio.kosketut.contains(rivi.key())
                             && !eroavat(alkuperaiset.value(rivi.key()), rivi.value()).intersects(m_indeksoidut.value(t)),
                         qPrintable(QString("%1: muuttunut rivi %2: %3%4").arg(t).arg(rivi.key()).arg(rivi.value(), kuvaus)));
            }
            QSet<qint64> poissa;
            for (auto rivi = alkuperaiset.cbegin(); rivi != alkuperaiset.cend(); ++rivi) {
                if (!jalkeen.contains(rivi.key()))
                    poissa.insert(rivi.key());
            }
            // Garbled, overwritten and cut pages lose all their rows; random
            // bytes may fall where nothing reads them, be found in a value
            // its column cannot hold or in the rows they fell on (losing
            // those rows only), or be found in the page's structure, losing
            // the page. Bytes inside one record leave the page's header and
            // cells sound: only the row they fell on may go, and a text
            // made no UTF-8 takes its row.
            if (laji == "utf8")
                QVERIFY2(poissa == (t == taulu ? vaurio.kosketut : QSet<qint64>()),
                         qPrintable(QString("%1: poissa %2%3").arg(t).arg(poissaTekstina(poissa), kuvaus)));
            else if (laji.startsWith("solu"))
                QVERIFY2(vaurio.kosketut.contains(poissa), qPrintable(QString("%1: poissa %2%3").arg(t).arg(poissaTekstina(poissa), kuvaus)));
            else if (laji.startsWith("satunnaiset"))
                QVERIFY2(vaurioituneet.contains(poissa) || vaurio.kosketut.contains(poissa),
                         qPrintable(QString("%1: poissa %2%3").arg(t).arg(poissaTekstina(poissa), kuvaus)));
            else
                QVERIFY2(poissa == vaurioituneet, qPrintable(QString("%1: poissa %2, vaurioituneilla sivuilla %3%4")
                                                                 .arg(t).arg(poissa.size()).arg(vaurioituneet.size()).arg(kuvaus)));
            const QRegularExpressionMatch osuma =
                QRegularExpression(QStringLiteral("/%1: (?:taulusta jäi pois (\\d+|tuntematon määrä) riviä|rivimäärää ei voitu varmistaa[^(\n]*)"
                                                  "(?: \\(rivitunnukset ([^)]*)\\))?([^\n]*)").arg(t))
                    .match(loki);
            if (poissa.isEmpty()) {
                QVERIFY2(!osuma.hasMatch(), qPrintable(t + kuvaus));
            } else if (osuma.captured(1).isEmpty() || osuma.captured(1) == "tuntematon määrä") {
                QVERIFY2(!vaurio.maaraTiedossa, qPrintable(t + kuvaus));
                tuntematon = true;
            } else {
                QVERIFY2(osuma.hasMatch(), qPrintable(t + kuvaus));
                QCOMPARE(osuma.captured(1).toLongLong(), qint64(poissa.size()));
            }
            // The rowids named are exactly the rows lost, and of them those
            // said to stand beside the table are the ones there.
            if (!poissa.isEmpty()) {
                QVERIFY2(!osuma.captured(2).isEmpty(), qPrintable(t + kuvaus));
                // (Where the count cannot be told, the ranges of the
                // damaged pages hold every lost row, and may hold rowids the
                // table never had.)
                const QSet<qint64> nimetyt = rivitunnuksilla(osuma.captured(2), alkuperaiset);
                const bool maaraTiedossa = !osuma.captured(1).isEmpty() && osuma.captured(1) != "tuntematon määrä";
                QVERIFY2(maaraTiedossa ? nimetyt == poissa : nimetyt.contains(poissa),
                         qPrintable(QString("%1: nimetty lisäksi %2, nimeämättä %3%4")
                                        .arg(t, poissaTekstina(QSet<qint64>(nimetyt).subtract(poissa)).left(200),
                                             poissaTekstina(QSet<qint64>(poissa).subtract(nimetyt)).left(200), kuvaus)));
            }
            if (!poissa.isEmpty() && !osuma.captured(1).isEmpty()) {
                QSet<qint64> sivussa;
                for (const qint64 rowid : rowideittain(kansio, "PROBLEM_" + t).keys()) {
                    if (poissa.contains(rowid))
                        sivussa.insert(rowid);
                }
                const QString missa = osuma.captured(3);
                const QRegularExpressionMatch osa = QRegularExpression(" on niistä (\\d+)(?: \\(rivitunnukset ([^)]*)\\))?, muut ovat vain").match(missa);
                const QSet<qint64> sanottu = missa.startsWith("; ne ovat vain varmuuskopiossa ") ? QSet<qint64>()
                                             : missa.startsWith("; ne ovat tarkistettavina taulussa PROBLEM_" + t + " ja varmuuskopiossa ")
                                                 ? poissa
                                                 : rivitunnuksilla(osa.captured(2), alkuperaiset);
                QVERIFY2(missa.startsWith("; ne ovat") || (osa.hasMatch() && osa.captured(1).toLongLong() == sanottu.size()), qPrintable(t + kuvaus));
                QVERIFY2(sanottu == sivussa,
                         qPrintable(QString("%1: sivussa %2, sanottu %3%4").arg(t, poissaTekstina(sivussa), poissaTekstina(sanottu), kuvaus)));
            }
            kaikkiaanPois += poissa.size();
        }
        // Success only when nothing was lost; the log and the window say the
        // same, the log's first line what was done.
        const bool onnistui = kaikkiaanPois == 0 && !tuntematon;
        QCOMPARE(koodi, onnistui ? 0 : 1);
        const bool eiTarvittu = loki.contains("Virheitä ei löytynyt, korjausta ei tarvittu.");
        QVERIFY2(!eiTarvittu || onnistui, qPrintable(kuvaus));
        QVERIFY2(loki.section(u'\n', 0, 0).endsWith(!onnistui ? " Korjaus epäonnistui" : eiTarvittu ? " Korjausta ei tarvittu" : " Korjaus onnistui"),
                 qPrintable(kuvaus));
        QCOMPARE(ikkunanLoki.contains("Korjaus epäonnistui: "), !onnistui);
        const bool eiKorjattuja = std::any_of(tilat.cbegin(), tilat.cend(), [](const QString &tila) {
            return tila.endsWith(u'=' + QString::fromLatin1(TMainForm::TilaEiKorjattu));
        });
        QVERIFY2((eiKorjattuja || ikkunanLoki.contains("tietokannan tarkistus löysi virheitä") || ikkunanLoki.contains("tietokantaa ei voitu tarkistaa"))
                     == !onnistui,
                 qPrintable(tilat.join(u'\n') + kuvaus));

        // The file changed only with a backup beside it that holds every
        // byte it had.
        const QStringList varmistukset = TBDEUtil::varmistukset(tiedosto(kansio));
        if (tavut(tiedosto(kansio)) != vahingoitettu || !varmistukset.isEmpty()) {
            QCOMPARE(varmistukset.size(), 1);
            QVERIFY2(tavut(varmistukset.first()) == vahingoitettu, qPrintable(kuvaus));
        }
        QVERIFY2(onnistui || !varmistukset.isEmpty(), qPrintable(kuvaus));

        // The repaired file opens as the program opens it, and a second run
        // finds nothing to repair.
        {
            Database db;
            db.openFile(tiedosto(kansio));
            QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
        }
        // A company whose latest rows are in its -wal file is sound.
        if (laji == "wal") {
            QCOMPARE(koodi, 0);
            QVERIFY2(loki.contains("Virheitä ei löytynyt, korjausta ei tarvittu."), qPrintable(kuvaus));
        }
        QCOMPARE(SilentRepair(kansio, m_polut), 0);
        QVERIFY2(tekstina(kansio + "/Tarmelo.log").endsWith("Virheitä ei löytynyt, korjausta ei tarvittu.\n"),
                 qPrintable(tekstina(kansio + "/Tarmelo.log")));

        // The window's "Tarkista ja korjaa" (F9) repairs what it finds in
        // the indexes as the silent run does, and says that the forced
        // repair is the next step for what it leaves damaged.
        if (!ikkunalla) {
            QDir(kansio).removeRecursively();
            return;
        }
        Viestit viestit;
        AsetaKQViestit(&viestit);
        QStringList ikkunanTaulut;
        QStringList ikkunanTilat;
        QString ikkunanOhje;
        {
            TMainForm ikkuna(m_polut, false);
            ikkuna.CBPeruste->setChecked(false);
            ikkuna.CBAsetus->setChecked(false);
            ikkuna.asetaKansio(ikkunanKansio);
            ikkuna.show();
            ikkuna.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
            QTest::keyClick(ikkuna.windowHandle(), Qt::Key_F9);
            for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i) {
                ikkunanTaulut << ikkuna.LVTaulut->topLevelItem(i)->text(0);
                ikkunanTilat << ikkuna.LVTaulut->topLevelItem(i)->text(1);
            }
            ikkunanOhje = ikkuna.Memo1->toPlainText();
        }
        AsetaKQViestit(nullptr);
        const QString ikkunasta = QString("\nikkuna: %1\n%2%3").arg(ikkunanTilat.join(u','), ikkunanOhje, kuvaus);
        QVERIFY2(ikkunanOhje.contains("Tarkistettu: " + ikkunanKansio), qPrintable(ikkunasta));
        const bool viallisia = ikkunanTilat.contains(TMainForm::TilaViallinen) || ikkunanTilat.contains(TMainForm::TilaEiTarkistettu);
        const bool pakotettava = ikkunanOhje.contains("\"Pakotettu korjaus\"");
        QVERIFY2(!ikkunanTilat.contains(TMainForm::TilaViallinen) || pakotettava, qPrintable(ikkunasta));
        // (Bytes over the start of an entry of the pays' key index are what
        // SQLite's own check cannot read.)
        if (laji == "merkintä alku sqlite_autoindex_VN_PALKAT_1")
            QVERIFY2(loki.contains("VN_PALKAT: database disk image is malformed"), qPrintable(kuvaus));
        if (indekseissa) {
            QVERIFY2(!viallisia && !pakotettava, qPrintable(ikkunasta));
            for (const QString &t : Taulut)
                QVERIFY2(rowideittain(ikkunanKansio, t) == m_alkuperaiset.value(t), qPrintable(t + ikkunasta));
        }
        // A table the window rebuilt holds the rows the silent run kept.
        for (int i = 0; i < ikkunanTilat.size(); ++i) {
            if (ikkunanTilat.at(i) == TMainForm::TilaKorjattu)
                QVERIFY2(rowideittain(ikkunanKansio, ikkunanTaulut.at(i)) == rowideittain(kansio, ikkunanTaulut.at(i)),
                         qPrintable(ikkunanTaulut.at(i) + ikkunasta));
        }
        if (indekseissa) {
            QCOMPARE(SilentRepair(ikkunanKansio, m_polut), 0);
            QVERIFY2(tekstina(ikkunanKansio + "/Tarmelo.log").endsWith("Virheitä ei löytynyt, korjausta ei tarvittu.\n"),
                     qPrintable(tekstina(ikkunanKansio + "/Tarmelo.log") + ikkunasta));
        }
        QDir(kansio).removeRecursively();
        QDir(ikkunanKansio).removeRecursively();
    }
};

VX_TEST_MAIN(TstVauriotaulukko)
#include "tst_vauriotaulukko.moc"
