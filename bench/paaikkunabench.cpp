// The main window on a company of 2 000 employees and 100 000 pays over five
// pay years (20 000 pays a year), each figure the median of five runs beside
// its target and beside the same rows read with the SQLite C API:
//   (a) opening: the main window made on the company, shown and drawn once,
//       against reading the pay year's rowids in order and the last 40 rows;
//   (b) changing the list's filter: the stage, the period and back to the
//       pay year alone, each with the list drawn again, against the SQL query
//       of the same rows;
//   (c) marking every listed pay of the year (Ctrl+A), against the same
//       UPDATE statement.
// Run with the offscreen platform when there is no display. The exit code is
// 0 whatever the figures are.
#include "benchasennus.h"
#include "benchviestit.h"
#include "koko.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "framework/company/kqviestit.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/salasanadialogit.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "platform/db/database.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int Tyontekijoita = benchKoko(2000, 20);
constexpr int EnsimmainenVuosi = 2022;
constexpr int Vuosia = 5;
constexpr int ViimeinenVuosi = EnsimmainenVuosi + Vuosia - 1;
const int PalkkojaVuodessa = benchKoko(20000, 200);
const int Kierroksia = benchKoko(5, 1);

QString yritys(const QDir &juuri) { return juuri.filePath(QStringLiteral("yritys")) + u'/'; }

// Employees and pays by plain INSERTs in one transaction: each employee paid
// monthly, the older years paid and transferred, the last year in all stages.
void rakenna(const QDir &juuri)
{
    schema::testdata::buildDataFolders(juuri);
    // The company is at the program's data version: its opening upgrades nothing.
    TXIniFile tiedot(TiedotDatPath(yritys(juuri)));
    tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), OhjelmanDataVersio());
    tiedot.commitChanges();
    Database db;
    db.open(yritys(juuri));
    Transaction kaikki(db);
    sqlite3 *h = db.handle();
    raw::exec(h, QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (%1)").arg(ViimeinenVuosi).toUtf8().constData());
    raw::Statement henkilo(h, "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Suorituslaji) VALUES (?, ?, 'Aino', 1100)");
    for (int t = 1; t <= Tyontekijoita; ++t) {
        henkilo.bind(1, qint64(t));
        henkilo.bind(2, QByteArray("Virtanen ") + QByteArray::number(t));
        henkilo.step();
        henkilo.reset();
    }
    raw::Statement palkka(h, "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, "
                             "KuittausPvm, Brutto, Vero, SaaRahaa, Pvaihe, KPVaihe, Tulostettu, EiTyel) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 2500, 450, 2050, ?, ?, 0, 0)");
    for (int p = 1; p <= Vuosia * PalkkojaVuodessa; ++p) {
        const int t = 1 + (p - 1) % Tyontekijoita;
        const int vuosi = EnsimmainenVuosi + (p - 1) / PalkkojaVuodessa;
        const QDate alkaa(vuosi, 1 + (p - 1) % PalkkojaVuodessa / Tyontekijoita, 1);
        palkka.bind(1, qint64(p));
        palkka.bind(2, qint64(vuosi));
        palkka.bind(3, qint64(t));
        palkka.bind(4, QByteArray("Virtanen ") + QByteArray::number(t) + " Aino");
        palkka.bind(5, alkaa.toString(Qt::ISODate).toLatin1());
        palkka.bind(6, alkaa.addDays(alkaa.daysInMonth() - 1).toString(Qt::ISODate).toLatin1());
        palkka.bind(7, alkaa.addDays(alkaa.daysInMonth() + 4).toString(Qt::ISODate).toLatin1());
        palkka.bind(8, qint64(vuosi < ViimeinenVuosi ? 2 : p % 3));
        palkka.bind(9, qint64(vuosi < ViimeinenVuosi ? 1 : 0));
        palkka.step();
        palkka.reset();
    }
    kaikki.commit();
}

double ms(qint64 ns) { return double(ns) / 1e6; }

double mediaani(QList<qint64> ajat)
{
    std::sort(ajat.begin(), ajat.end());
    return ms(ajat.at(ajat.size() / 2));
}

// The raw side: the rows of a condition read in order, the last 40 read whole.
qint64 raakaLuku(const QString &tiedosto, const char *ehto)
{
    QElapsedTimer kello;
    kello.start();
    sqlite3 *db = raw::open(tiedosto);
    QList<qint64> rivit;
    {
        raw::Statement s(db, QByteArray("SELECT rowid FROM VN_PALKAT WHERE ") + ehto + " ORDER BY PalkkaNro");
        while (s.step())
            rivit << sqlite3_column_int64(s.handle(), 0);
        raw::Statement rivi(db, "SELECT * FROM VN_PALKAT WHERE rowid = ?");
        for (int i = std::max<qsizetype>(0, rivit.size() - 40); i < rivit.size(); ++i) {
            rivi.bind(1, rivit[i]);
            rivi.step();
            rivi.reset();
        }
    }
    raw::close(db);
    return kello.nsecsElapsed();
}

void rivi(const char *nimi, double kerros, double raaka, double tavoite)
{
    std::printf("%-44s %9.1f ms  (SQLite C API %7.1f ms)  target <= %6.0f ms  %s\n", nimi, kerros, raaka, tavoite,
                kerros <= tavoite ? "ok" : "OVER");
}

void aja(const QDir &juuri)
{
    asennaBenchmarkille(juuri);
    std::printf("building the company...\n");
    rakenna(juuri);
    Tulosteviestit viestit;
    AsetaKQViestit(&viestit);
    EiSalasanaa salasanat;
    const QString tiedosto = QDir(yritys(juuri)).filePath(Database::FileName);
    const QByteArray vuosiEhto = QByteArray("PalkkaVuosi = ") + QByteArray::number(ViimeinenVuosi);

    QList<qint64> avaus, avausRaaka, vaihe, vaiheRaaka, jakso, jaksoRaaka, vuosi, vuosiRaaka, merkinta, merkintaRaaka;
    for (int k = 0; k < Kierroksia; ++k) {
        TDModVN dm;
        QElapsedTimer kello;
        kello.start();
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(juuri)}, &salasanat, &viestit);
        paa.show();
        paa.grab();
        avaus << kello.nsecsElapsed();
        avausRaaka << raakaLuku(tiedosto, vuosiEhto.constData());
        if (!paa.KaynnistysOk)
            throw std::runtime_error("the main window did not open the company");

        kello.restart();
        paa.Act_NaytaHyvaksytty->trigger();
        paa.grab();
        vaihe << kello.nsecsElapsed();
        vaiheRaaka << raakaLuku(tiedosto, (vuosiEhto + " AND Pvaihe = 1").constData());

        paa.NaytaModaalisti = [](QDialog &d) {
            auto &jaksoDialogi = static_cast<TFormNaytaPaivamaaralla &>(d);
            jaksoDialogi.AlkuPvm = QDateTime(QDate(ViimeinenVuosi, 3, 1), QTime(0, 0));
            jaksoDialogi.LoppuPvm = QDateTime(QDate(ViimeinenVuosi, 6, 30), QTime(23, 59));
            return int(QDialog::Accepted);
        };
        kello.restart();
        paa.Act_NaytaPvmPerusteella->trigger();
        paa.grab();
        jakso << kello.nsecsElapsed();
        jaksoRaaka << raakaLuku(tiedosto, (vuosiEhto + " AND Pvaihe = 1 AND KuittausPvm >= '" + QByteArray::number(ViimeinenVuosi)
                                          + "-03-01' AND KuittausPvm <= '" + QByteArray::number(ViimeinenVuosi) + "-06-30'")
                                             .constData());

        kello.restart();
        paa.Act_NaytaKaikki->trigger();
        paa.grab();
        vuosi << kello.nsecsElapsed();
        vuosiRaaka << raakaLuku(tiedosto, vuosiEhto.constData());

        kello.restart();
        paa.Act_MerkitseKaikki->trigger();
        paa.grab();
        merkinta << kello.nsecsElapsed();
        paa.Act_PoistaMerkinnat->trigger();
        {
            Database raaka;
            raaka.openFile(tiedosto);
            QElapsedTimer r;
            r.start();
            raw::exec(raaka.handle(), "BEGIN");
            raw::exec(raaka.handle(), ("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' ' AND (" + vuosiEhto + ") IS NOT 1").constData());
            raw::exec(raaka.handle(), ("UPDATE VN_PALKAT SET Valittu = 'X' WHERE (" + vuosiEhto + ") AND Valittu IS NOT 'X'").constData());
            raw::exec(raaka.handle(), "COMMIT");
            merkintaRaaka << r.nsecsElapsed();
            raw::exec(raaka.handle(), "UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' '");
        }
        paa.close();
    }
    std::printf("%d employees, %d pays, %d in the pay year; medians of %d runs\n", Tyontekijoita, Vuosia * PalkkojaVuodessa,
                PalkkojaVuodessa, Kierroksia);
    rivi("(a) opening the main window", mediaani(avaus), mediaani(avausRaaka), 1000);
    rivi("(b) filter: stage", mediaani(vaihe), mediaani(vaiheRaaka), 50);
    rivi("(b) filter: period", mediaani(jakso), mediaani(jaksoRaaka), 50);
    rivi("(b) filter: pay year alone", mediaani(vuosi), mediaani(vuosiRaaka), 50);
    rivi("(c) marking the listed pays (Ctrl+A)", mediaani(merkinta), mediaani(merkintaRaaka), 200);
    AsetaKQViestit(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        QTemporaryDir kansio;
        if (!kansio.isValid())
            return 1;
        aja(QDir(kansio.path()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
