// One weighing at the scale station on a company of 360 000 diary events of
// 500 workers, with the diary window behind it in refresh mode 0: the line
// written to the station's parser, worker 1's card typed as keys with
// barcode entry and receipt on, the save committed and the window painted
// (the events the save left waiting, its paint among them, are handled
// inside the timing). Beside it, a bare insert of the same row through the
// SQLite C API into a copy of the company's file. Target: the weighing's median at most 5 ms on a quiet
// machine. Then the diary's list following the save, as the station's timer
// does it once the weighings pause, with the list's paint: timed after each
// weighing, and run again at 36 000 events in a child process, its target
// the same cost at both sizes (processor time at most 1,5 times). Wall and
// processor time are printed side by side: on a busy machine the wall
// figure is noisy. Under callgrind with --instr-atstart=no only the timed
// part is instrumented. "--pieni" runs 36 000 events alone. The exit code
// is 0 whatever the figures are.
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
#include <QFile>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <pty.h>
#include <sqlite3.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

// The processor time of this thread in nanoseconds.
qint64 suoritinNs()
{
    timespec nyt {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &nyt);
    return qint64(nyt.tv_sec) * 1000000000 + nyt.tv_nsec;
}

// Wall and processor time of one step, in nanoseconds.
struct Kesto {
    qint64 seina = 0;
    qint64 suoritin = 0;
};

template <class F>
Kesto mittaa(const F &askel)
{
    QElapsedTimer kello;
    kello.start();
    const qint64 alku = suoritinNs();
    askel();
    return {kello.nsecsElapsed(), suoritinNs() - alku};
}

// One weighing: the scale's line, worker 1's card typed as keys, the save.
// What a step leaves waiting (a paint, a list to reset) is its work too.
// Kept out of line so that callgrind names each step's cost.
[[gnu::noinline]] void punnitus(TFormPaivakirjaEdit3 &v)
{
    v.LueVaaka("  5.300 kg\r\n");
    // The reader's keys 5 ms apart by the times they carry, however slowly
    // they are handled (under callgrind too).
    static ulong hetki = 1000000;
    hetki += 10000;
    const auto nappain = [](int koodi, const QString &teksti) {
        for (const QEvent::Type tyyppi : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(tyyppi, koodi, Qt::NoModifier, teksti);
            e.setTimestamp(hetki);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        }
        hetki += 5;
    };
    for (const QChar c : QStringLiteral("100000001"))
        nappain(c.unicode(), QString(c));
    nappain(Qt::Key_Return, QStringLiteral("\r"));
    QApplication::sendPostedEvents();
}

// The diary's list following the saves, as the station's timer runs it.
[[gnu::noinline]] void selausSeuraa(TFormPaivakirjaEdit3 &v)
{
    v.PaikannaSelaus();
    QApplication::sendPostedEvents();
}

// The list's refresh at the size this process ran: processor milliseconds.
double selausSuoritinMs = 0;
const char *const SelausNimi = "list following a save";

double millit(QList<double> nanot)
{
    return comparison::median(std::move(nanot)) / 1e6;
}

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
    // The bare inserts go to a copy of the company's file: a write of
    // another connection would make the diary's list read itself whole, as
    // it must when another program has written.
    const QString raakaTiedosto = juuri.filePath(QStringLiteral("raaka.sqlite"));
    if (!QFile::copy(QDir(paivakirjayritys::yritys(juuri)).filePath(Database::FileName), raakaTiedosto))
        throw std::runtime_error("the company's file could not be copied");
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

    sqlite3 *raaka = raw::open(raakaTiedosto);
    int seuraava = 0; // the bare inserts' rows are numbered below 0, out of the station's way
    QList<double> punnitusSuoritin, selausSeina, selausSuoritin;
    CALLGRIND_START_INSTRUMENTATION;
    const comparison::Result tulos = comparison::pairs(
        pareja,
        [&](int, double &summa) {
            const Kesto punnittu = mittaa([&] { punnitus(v); });
            summa += v.tilatieto->text() == QStringLiteral("Tallennus OK") ? 1 : 0;
            v.NaytaTila(0);
            punnitusSuoritin << double(punnittu.suoritin);
            const Kesto seurattu = mittaa([&] { selausSeuraa(v); });
            selausSeina << double(seurattu.seina);
            selausSuoritin << double(seurattu.suoritin);
            return punnittu.seina;
        },
        [&](int, double &summa) { return raakaLisays(raaka, --seuraava, summa); });
    CALLGRIND_STOP_INSTRUMENTATION;
    raw::close(raaka);
    std::printf("%-34s station %8.3f ms  bare insert %8.3f ms  saved %.0f of %.0f\n", "one weighing saved",
                tulos.layerMs, tulos.rawMs, tulos.layerSum, tulos.rawSum);
    std::printf("%-34s median %8.3f ms  processor %8.3f ms  target <= 5 ms  %s\n", "one weighing saved",
                tulos.layerMs, millit(punnitusSuoritin),
                tulos.layerMs <= 5 && tulos.layerSum == tulos.rawSum ? "PASS" : "FAIL");
    selausSuoritinMs = millit(selausSuoritin);
    std::printf("%-34s median %8.3f ms  processor %8.3f ms  at %d events\n", SelausNimi, millit(selausSeina),
                selausSuoritinMs, tapahtumia);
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
    const int tulos = paivakirjayritys::paaohjelma(argc, argv, 21, 5, 2, aja);
    const QStringList argumentit(argv + 1, argv + argc);
    if (tulos != 0 || argumentit.contains(QStringLiteral("--pieni")) || qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN"))
        return tulos;
    // The list's refresh at a tenth of the events: the same cost is the target.
    QCoreApplication app(argc, argv);
    std::fflush(stdout);
    const QByteArray pieni = comparison::runChild({QStringLiteral("--pieni")});
    std::fputs(pieni.constData(), stdout);
    const QRegularExpressionMatch luku =
        QRegularExpression(QString::fromLatin1(SelausNimi) + QStringLiteral(" .* processor +([0-9.]+) ms"))
            .match(QString::fromLocal8Bit(pieni));
    const double suhde = luku.hasMatch() && luku.captured(1).toDouble() > 0
                             ? selausSuoritinMs / luku.captured(1).toDouble()
                             : 0;
    std::printf("%-34s processor at 360 000 / 36 000 events %6.2fx  target <= 1.5x  %s\n", SelausNimi, suhde,
                suhde > 0 && suhde <= 1.5 ? "PASS" : "FAIL");
    return tulos;
}
