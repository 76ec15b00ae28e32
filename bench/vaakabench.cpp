// One weighing at the scale station on a company of 360 000 diary events of
// 500 workers, with the diary window behind it in refresh mode 0: the line
// written to the station's parser, worker 1's card typed as keys with
// barcode entry and receipt on, and the save committed. Beside it, a bare
// insert of the same row through the SQLite C API. Target: the weighing's
// median under 20 ms. "--pieni" runs 36 000 events. The exit code is 0
// whatever the figure is.
#include "benchasennus.h"
#include "comparison.h"
#include "paivakirjayritys.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "diary/formpaivakirja.h"
#include "diary/scale/formvaaka.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <pty.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The row a weighing stores, through the C API in its own transaction.
qint64 raakaLisays(sqlite3 *db, int tunnus, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    raw::Statement s(db, "INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Korjaus, Yhteensa, "
                         "TietoLahde, Syottoaika, Syottaja, Muutosaika, Muuttaja, GUID) "
                         "VALUES (?, 1, '2017-06-15', 1, 0, 5, 1.5, 0, 7.5, 0, '2017-06-15 12:00:00.000', 'vaaka', "
                         "'2017-06-15 12:00:00.000', 'vaaka', '{00000000-0000-0000-0000-000000000000}')");
    s.bind(1, qint64(tunnus));
    s.step();
    const qint64 aika = kello.nsecsElapsed();
    summa += 1;
    return aika;
}

void aja(const QDir &juuri, int tapahtumia, int pareja)
{
    asennaBenchmarkille(juuri);
    std::printf("building %d diary events of %d workers...\n", tapahtumia, paivakirjayritys::Tyontekijoita);
    paivakirjayritys::rakenna(juuri, tapahtumia);
    // The scale's end of a pseudo-terminal pair; the station reads the other.
    int isanta = -1, laite = -1;
    char nimi[128] = {};
    if (openpty(&isanta, &laite, nimi, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal");
    TDModVN dm;
    YritysHakemisto = paivakirjayritys::yritys(juuri);
    avaaYritys(dm, juuri);
    OhjaustiedotOlio = new TVXOhjaustiedot(YritysHakemisto, &TDModVN::Ilmoita);
    OhjaustiedotOlio->aseta(Ohjausavain::PaivitysTila, 0);
    OhjaustiedotOlio->aseta(Ohjausavain::Vaakaportti, QString::fromLocal8Bit(nimi));

    TFormPaivakirja paivakirja;
    paivakirja.ensureCreated();
    paivakirja.show();
    TFormPaivakirjaEdit3 &v = *paivakirja.MuokkausLomake3;
    dm.Tb_PK->insert();
    v.show();
    v.activateWindow();
    QApplication::processEvents();

    const QString tiedosto = QDir(YritysHakemisto).filePath(Database::FileName);
    sqlite3 *raaka = raw::open(tiedosto);
    int seuraava = 0; // the bare inserts' rows are numbered below 0, out of the station's way
    const comparison::Result tulos = comparison::pairs(
        pareja,
        [&](int, double &summa) {
            QElapsedTimer kello;
            kello.start();
            v.LueVaaka("  5.300 kg\r\n");
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00000001"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            const qint64 aika = kello.nsecsElapsed();
            summa += v.tilatieto->text() == QStringLiteral("Tallennus OK") ? 1 : 0;
            v.NaytaTila(0);
            return aika;
        },
        [&](int, double &summa) { return raakaLisays(raaka, --seuraava, summa); });
    raw::close(raaka);
    std::printf("%-34s station %8.3f ms  bare insert %8.3f ms  saved %.0f of %.0f\n", "one weighing saved",
                tulos.layerMs, tulos.rawMs, tulos.layerSum, tulos.rawSum);
    std::printf("%-34s median %8.3f ms  target < 20 ms  %s\n", "one weighing saved", tulos.layerMs,
                tulos.layerMs < 20 && tulos.layerSum == tulos.rawSum ? "PASS" : "FAIL");
    std::printf("peak memory %ld kB\n", comparison::peakMemoryKb());
    v.hide();
    ::close(isanta);
    ::close(laite);
    delete OhjaustiedotOlio;
    OhjaustiedotOlio = nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    return paivakirjayritys::paaohjelma(argc, argv, 21, 5, 2, aja);
}
