// Growth of six readers of outside text with the size of their input: each
// reads an input four times the size of a smaller one in the same run, in
// alternating order, and the figure is the time per unit of input at the
// larger size over that at the smaller one (1 for a reader linear in its
// input, 4 for one whose time grows with the square of it):
//   (a) the letter templates' tag scan: one tag, then "/>" on every line
//       without a "<" (160 000 lines);
//   (b) the template report engine: cycles nested 8 000 deep;
//   (c) the template report engine over a dataset: 50 000 cycles one after
//       another, each over two records, with the record count after it;
//   (d) the RTF reader: one paragraph of 16 000 runs of alternating bold;
//   (e) the INI files' key list: one section of 80 000 keys;
//   (f) the INI files' section list: 80 000 sections of a key each.
// Target: at most 2 (a reader whose time grows with the square of its
// input gives 4). Memory is kept by the process once touched, so that the
// figure is the readers' own. "VEXARO_BENCH_PIENIN" runs three pairs of
// each, as the test suite does (the sizes stay: a linear reader reads them
// at once). The exit code is 1 when a reader's output differs from what the
// input holds, or when a figure misses its target in a run at full size.
#include "comparison.h"
#include "koko.h"
#include "pohjantaytto.h"
#include "platform/db/memdataset.h"
#include "platform/ini/inidocument.h"
#include "platform/rtf/rtfreader.h"
#include "printing/tagreplace.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int Kerroin = 4;

// A letter of `rivit` lines: a tag on the first and last, "/>" alone on the others.
QStringList tagiPohja(int rivit)
{
    QStringList pohja = {QStringLiteral("{\\rtf1\\ansi Hyv\\'e4 <Nimi oletus=\"asiakas\"/>,")};
    for (int i = 0; i < rivit; ++i)
        pohja << QStringLiteral("\\par rivi %1 p\\'e4\\'e4ttyy merkkeihin/>").arg(i);
    pohja << QStringLiteral("\\par <Allekirjoitus/>}");
    return pohja;
}

// `syvyys` cycles, each inside the one before, around one letter.
QByteArray sisakkaisetKierrot(int syvyys)
{
    return QByteArray("{\\rtf1 ") + QByteArray("\\{for Tiedot\\}").repeated(syvyys) + "x"
        + QByteArray("\\{end\\}").repeated(syvyys) + "}";
}

// `kierrot` cycles one after another over the two records of Rivit, each
// writing "x" a record and the cycle's count of records after it.
QByteArray perakkaisetKierrot(int kierrot)
{
    return QByteArray("{\\rtf1 ") + QByteArray("\\{for Rivit\\}x\\{end\\}\\{count(Rivit.*)\\}").repeated(kierrot) + "}";
}

// One paragraph of `ajot` runs, every other one bold.
QByteArray lihavoidutAjot(int ajot)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard ") + QByteArray("\\b a\\b0 b").repeated(ajot / 2)
        + "\\par}";
}

// An INI file of `osiot` sections holding `avaimet` keys each.
IniDocument iniTiedosto(int osiot, int avaimet)
{
    QString teksti;
    for (int o = 0; o < osiot; ++o) {
        teksti += QStringLiteral("[Osio%1]\r\n").arg(o);
        for (int a = 0; a < avaimet; ++a)
            teksti += QStringLiteral("Avain%1=arvo %1\r\n").arg(a);
    }
    return IniDocument::parse(teksti);
}

// Runs every cycle once, with no values.
class Kierrot : public TFreeReporter {
public:
    Kierrot()
    {
        OnBeginCycle = [](TFreeReporter &, const QString &, bool &jatka) { jatka = true; };
        OnEndCycle = [](TFreeReporter &, bool &valmis) { valmis = true; };
    }

protected:
    void GetTagValue(const QString &, QString &) override {}
};

// The timing of one reader at `koko` units of input; `summa` gets what its
// output says of the input, per unit.
using Lukija = std::function<qint64(int koko, double &summa)>;

bool vertaa(const char *nimi, int koko, int pareja, const Lukija &lukija)
{
    // One run of each size first, so that neither is charged the first use
    // of the code and the heap.
    double lammitys = 0;
    lukija(koko * Kerroin, lammitys);
    lukija(koko, lammitys);
    const comparison::Result tulos = comparison::pairs(
        pareja, [&](int, double &summa) { return lukija(koko * Kerroin, summa); },
        [&](int, double &summa) { return lukija(koko, summa); });
    const double kasvu = tulos.rawMs > 0 ? tulos.layerMs / (Kerroin * tulos.rawMs) : 0;
    std::printf("%-34s %7d units %10.3f ms  %7d units %10.3f ms\n", nimi, koko, tulos.rawMs, koko * Kerroin,
                tulos.layerMs);
    comparison::reportRatio(nimi, kasvu, 2.0, tulos.layerSum == tulos.rawSum);
    std::fflush(stdout);
    return tulos.layerSum == tulos.rawSum;
}

} // namespace

int main(int argc, char **argv)
{
    // Memory stays with the process once touched: a larger input is not
    // charged the machine's cost of first touching fresh pages.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    QGuiApplication app(argc, argv);
    const int pareja = benchKoko(7, 3);
    bool ok = vertaa("tag scan", 40000, pareja, [](int koko, double &summa) {
        const QStringList pohja = tagiPohja(koko);
        QElapsedTimer aika;
        aika.start();
        TTagReplace tagit;
        tagit.SetOriginalLines(pohja);
        const qint64 ns = aika.nsecsElapsed();
        summa += double(tagit.Tags().size());
        return ns;
    });
    ok = vertaa("nested template cycles", 2000, pareja, [](int koko, double &summa) {
        const QByteArray pohja = sisakkaisetKierrot(koko);
        QElapsedTimer aika;
        aika.start();
        const QByteArray raportti = Kierrot().Process(pohja, TFreeReporter::Markup::Rtf);
        const qint64 ns = aika.nsecsElapsed();
        summa += double(raportti.size());
        return ns;
    }) && ok;
    MemDataset rivit;
    rivit.setObjectName(QStringLiteral("Rivit"));
    rivit.addField(QStringLiteral("Maara"), FieldType::LongInteger);
    rivit.open();
    for (int i = 1; i <= 2; ++i)
        rivit.appendRecord({{QStringLiteral("Maara"), i}});
    ok = vertaa("sequential template cycles", 12500, pareja, [&rivit](int koko, double &summa) {
        QByteArray raportti;
        const qint64 ns = taytaPohja(perakkaisetKierrot(koko), rivit, raportti);
        // "xx2" a cycle: the same per cycle at either size.
        summa += double(raportti.count("xx2")) / koko;
        return ns;
    }) && ok;
    ok = vertaa("runs of an RTF paragraph", 4000, pareja, [](int koko, double &summa) {
        const QByteArray rtf = lihavoidutAjot(koko);
        QElapsedTimer aika;
        aika.start();
        QTextDocument dokumentti;
        rtf::readInto(dokumentti, rtf);
        const qint64 ns = aika.nsecsElapsed();
        summa += dokumentti.toPlainText().size() == koko + 1 ? 1 : 0;
        return ns;
    }) && ok;
    ok = vertaa("INI keys of a section", 20000, pareja, [](int koko, double &summa) {
        const IniDocument ini = iniTiedosto(1, koko);
        QElapsedTimer aika;
        aika.start();
        const QStringList avaimet = ini.keys(QStringLiteral("osio0"));
        const qint64 ns = aika.nsecsElapsed();
        summa += avaimet.size() == koko ? 1 : 0;
        return ns;
    }) && ok;
    ok = vertaa("INI sections", 20000, pareja, [](int koko, double &summa) {
        const IniDocument ini = iniTiedosto(koko, 1);
        QElapsedTimer aika;
        aika.start();
        const QStringList osiot = ini.sections();
        const qint64 ns = aika.nsecsElapsed();
        summa += osiot.size() == koko ? 1 : 0;
        return ns;
    }) && ok;
    std::printf("peak memory %ld kB\n", comparison::peakMemoryKb());
    return comparison::exitCode(ok);
}
