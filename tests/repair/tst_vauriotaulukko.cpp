#include "korjauskannat.h"

#include "platform/db/database.h"
#include "repair/hiljainenkorjaus.h"
#include "repair/korjausistunto.h"
#include "repair/mainform.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>
#include "testimain.h"

namespace {

const QString Palkat = QStringLiteral("VN_PALKAT");
const QString Rivit = QStringLiteral("VN_PalkkaRivit");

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
struct Vaurio {
    QHash<QString, QSet<qint64>> rivit;
    bool maaraTiedossa = true;
};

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
        const auto katkaise = [&](quint32 jaljelle) {
            for (const QString &t : {Palkat, Rivit}) {
                for (const quint32 lehti : korjauskannat::puu(kansio, t).lehdet) {
                    const QList<qint64> rivit = korjauskannat::sivunRivit(kansio, lehti);
                    if (lehti > jaljelle)
                        vaurio.rivit[t].unite(QSet<qint64>(rivit.cbegin(), rivit.cend()));
                }
            }
            vaurio.maaraTiedossa = false;
            korjauskannat::katkaise(kansio, jaljelle);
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
        } else if (laji.startsWith("satunnaiset")) {
            const int maara = laji.section(u' ', 1).toInt();
            const quint32 sivu = valitse(puu.lehdet, kohde);
            kirjaa(korjauskannat::sivunRivit(kansio, sivu));
            const int kohta = 8 + int(QRandomGenerator(siemen).bounded(koko - 8 - maara));
            korjauskannat::kirjoita(kansio, alku(sivu) + kohta, korjauskannat::satunnaiset(siemen, maara));
        } else if (laji == "indeksi") {
            const QString nimi = taulu == Rivit ? QStringLiteral("sqlite_autoindex_VN_PalkkaRivit_1") : QStringLiteral("VN_PALKAT.PalkkaNroDesc");
            korjauskannat::kirjoita(kansio, alku(valitse(korjauskannat::puu(kansio, nimi).lehdet, kohde)), korjauskannat::satunnaiset(siemen, koko));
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
        m_polut = {m_juuri + "/ohjelma/", m_juuri + "/yritykset/", m_juuri + "/peruste/", m_juuri + "/asetus/"};
        m_malli = m_juuri + "/malli";
        korjauskannat::yritys(m_malli, m_juuri + "/peruste");
        for (const QString &taulu : {Palkat, Rivit})
            m_alkuperaiset.insert(taulu, rowideittain(m_malli, taulu));
        QCOMPARE(m_alkuperaiset.value(Palkat).size(), 4000);
        QCOMPARE(m_alkuperaiset.value(Rivit).size(), 32000);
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
        };
        const QString era = qEnvironmentVariable("VEXARO_VAURIOERA");
        const int osa = era.section(u'/', 0, 0).toInt();
        const int osia = std::max(1, era.section(u'/', 1, 1).toInt());
        int n = 0;
        const auto lisaa = [&](const QString &laji, const QString &taulu, int kohde, quint32 siemen) {
            if (osa == 0 || n++ % osia == osa - 1)
                QTest::addRow("%s, %s, sivu %d, siemen %u", qPrintable(laji), qPrintable(taulu), kohde, siemen) << laji << taulu << kohde << siemen;
        };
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
        for (const QString &t : {Palkat, Rivit}) {
            const QHash<qint64, QString> alkuperaiset = m_alkuperaiset.value(t);
            const QHash<qint64, QString> jalkeen = rowideittain(kansio, t);
            const QSet<qint64> vaurioituneet = vaurio.rivit.value(t);
            for (auto rivi = jalkeen.cbegin(); rivi != jalkeen.cend(); ++rivi) {
                QVERIFY2(alkuperaiset.contains(rivi.key()), qPrintable(QString("%1: uusi rivi %2%3").arg(t).arg(rivi.key()).arg(kuvaus)));
                if (alkuperaiset.value(rivi.key()) == rivi.value())
                    continue;
                // A few random bytes inside a value can leave it a value its
                // column takes (a letter for a letter, the last bits of an
                // amount): without checksums nothing tells it from the
                // original. Only such a row of the damaged page may differ.
                QVERIFY2(laji.startsWith("satunnaiset") && vaurioituneet.contains(rivi.key()),
                         qPrintable(QString("%1: muuttunut rivi %2: %3%4").arg(t).arg(rivi.key()).arg(rivi.value(), kuvaus)));
            }
            QSet<qint64> poissa;
            for (auto rivi = alkuperaiset.cbegin(); rivi != alkuperaiset.cend(); ++rivi) {
                if (!jalkeen.contains(rivi.key()))
                    poissa.insert(rivi.key());
            }
            // Garbled, overwritten and cut pages lose all their rows; random
            // bytes may fall where nothing reads them, be found in a value
            // its column cannot hold (losing that row only), or be found in
            // the page's structure, losing the page.
            if (laji.startsWith("satunnaiset"))
                QVERIFY2(vaurioituneet.contains(poissa), qPrintable(t + kuvaus));
            else
                QVERIFY2(poissa == vaurioituneet, qPrintable(QString("%1: poissa %2, vaurioituneilla sivuilla %3%4")
                                                                 .arg(t).arg(poissa.size()).arg(vaurioituneet.size()).arg(kuvaus)));
            const QRegularExpressionMatch osuma =
                QRegularExpression(QStringLiteral("/%1: vaurioituneilta sivuilta jäi pois (\\d+|tuntematon määrä) riviä").arg(t)).match(loki);
            if (poissa.isEmpty()) {
                QVERIFY2(!osuma.hasMatch(), qPrintable(t + kuvaus));
            } else if (osuma.captured(1) == "tuntematon määrä") {
                QVERIFY2(!vaurio.maaraTiedossa, qPrintable(t + kuvaus));
                tuntematon = true;
            } else {
                QVERIFY2(osuma.hasMatch(), qPrintable(t + kuvaus));
                QCOMPARE(osuma.captured(1).toLongLong(), qint64(poissa.size()));
            }
            kaikkiaanPois += poissa.size();
        }
        // Success only when nothing was lost; the log and the window say the same.
        const bool onnistui = kaikkiaanPois == 0 && !tuntematon;
        QCOMPARE(koodi, onnistui ? 0 : 1);
        QVERIFY2(loki.contains(onnistui ? "Korjaus onnistui" : "Korjaus epäonnistui"), qPrintable(kuvaus));
        QCOMPARE(ikkunanLoki.contains("Korjaus epäonnistui: "), !onnistui);
        const bool eiKorjattuja = std::any_of(tilat.cbegin(), tilat.cend(), [](const QString &tila) {
            return tila.endsWith(u'=' + QString::fromLatin1(TMainForm::TilaEiKorjattu));
        });
        QVERIFY2((eiKorjattuja || ikkunanLoki.contains("tietokannan tarkistus löysi virheitä")) == !onnistui,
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
        QCOMPARE(SilentRepair(kansio, m_polut), 0);
        QVERIFY2(tekstina(kansio + "/Tarmelo.log").endsWith("Virheitä ei löytynyt, korjausta ei tarvittu.\n"),
                 qPrintable(tekstina(kansio + "/Tarmelo.log")));
        QDir(kansio).removeRecursively();
    }
};

VX_TEST_MAIN(TstVauriotaulukko)
#include "tst_vauriotaulukko.moc"
