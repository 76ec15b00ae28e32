// Speed of the employee print-out's preview build: a template of 100 kB with
// 200 tags, half of them with values, turned into the preview by the tag
// engine, beside a bare loop that makes the same replacements in a copy of
// the template text in the same run. Target: at most 3 times the bare loop.
#include "comparison.h"
#include "koko.h"
#include "platform/db/dataset.h"
#include "printing/tagreplace.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

const int Tagit = benchKoko(200, 20);
const int Koko = benchKoko(100 * 1024, 10 * 1024);

// A letter of `Koko` bytes with `Tagit` tags spread over it.
QStringList pohja()
{
    QStringList rivit = {QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"),
                         QStringLiteral("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}")};
    const QString teksti = QStringLiteral("Ty\\'f6suhde on jatkunut keskeytyksett\\'e4 ja teht\\'e4v\\'e4t hoidettu. ");
    const int kappale = Koko / Tagit;
    for (int i = 0; i < Tagit; ++i) {
        QString rivi = QStringLiteral("\\pard Kentt\\'e4 %1: <Tagi%1 oletus=\"arvo %1\"/> ").arg(i);
        while (rivi.size() < kappale)
            rivi += teksti;
        rivit << rivi + QStringLiteral("\\par");
    }
    rivit << QStringLiteral("}");
    return rivit;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TTagReplace tagit;
    tagit.SetOriginalLines(pohja());
    // Every other tag without a value: a red marker with its name.
    Dataset &d = *tagit.TagDataSet();
    for (int rivi = 0; rivi < d.recordCount(); rivi += 2) {
        d.setRecNo(rivi + 1);
        d.edit();
        d.fieldByName(QStringLiteral("Value")).clear();
        d.post();
    }
    const QString mallipohja = pohja().join(QStringLiteral("\r\n"));
    QStringList korvaukset;
    for (const TReplaceTag &tag : tagit.Tags()) {
        korvaukset << (tag.ID % 2 ? QStringLiteral("{\\cf9 \\sub \u00BB%1: \\nosupersub arvo %1}").arg(tag.ID)
                                  : QStringLiteral("{\\cf6 \\sub \u00AB%1: \\nosupersub %2}").arg(tag.ID).arg(tag.TagName));
    }

    const comparison::Side moottori = [&](int, double &summa) {
        QElapsedTimer aika;
        aika.start();
        const QString teksti = tagit.PreviewLines().join(QStringLiteral("\r\n"));
        const qint64 ns = aika.nsecsElapsed();
        summa += double(qHash(teksti) % 1000000);
        return ns;
    };
    const comparison::Side paljas = [&](int, double &summa) {
        QElapsedTimer aika;
        aika.start();
        QString teksti = mallipohja;
        qsizetype siirto = 0;
        for (const TReplaceTag &tag : tagit.Tags()) {
            const QString &korvaus = korvaukset.at(tag.ID);
            teksti.remove(tag.StartPos - 1 + siirto, tag.TagLength);
            teksti.insert(tag.StartPos - 1 + siirto, korvaus);
            siirto += korvaus.size() - tag.TagLength;
        }
        const qint64 ns = aika.nsecsElapsed();
        summa += double(qHash(teksti) % 1000000);
        return ns;
    };
    std::printf("template %d bytes, %d tags\n", int(mallipohja.size()), int(tagit.Tags().size()));
    const comparison::Result tulos = comparison::pairs(benchKoko(21, 3), moottori, paljas);
    std::printf("%-34s tag engine %10.3f ms  bare loop %9.3f ms  checksums %.2f %.2f\n", "preview build", tulos.layerMs,
                tulos.rawMs, tulos.layerSum, tulos.rawSum);
    comparison::reportRatio("preview build", tulos.ratio(), 3.0, tulos.layerSum == tulos.rawSum);
    return comparison::exitCode(tulos.layerSum == tulos.rawSum);
}
