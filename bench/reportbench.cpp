// Speed of the report engine: 1 000 one-page reports of 40 text items each,
// laid out in one job and written to one PDF, beside a bare loop that paints
// the same texts straight onto a QPdfWriter in the same run. Target: at most
// twice the bare loop.
#include "koko.h"
#include "comparison.h"

#include "platform/report/document.h"
#include "platform/report/fonts.h"
#include "platform/report/renderers.h"
#include "platform/report/reportproject.h"
#include "platform/report/reportsystem.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const int Reports = benchKoko(1000, 3);
constexpr int Items = 40;

// Item i: its place (millimetres) and, for every other one, a parameter.
QRectF place(int i)
{
    return QRectF(10 + (i % 2) * 95, 10 + (i / 2) * 12, 90, 6);
}

QString project()
{
    QString items;
    for (int i = 0; i < Items; ++i) {
        const QRectF r = place(i);
        const QString text = i % 2 ? QStringLiteral("{param:Nimi} %1").arg(i) : QStringLiteral("Kiinteä teksti %1").arg(i);
        items += QStringLiteral("<text x=\"%1\" y=\"%2\" w=\"%3\" h=\"%4\">%5</text>\n")
                     .arg(r.x() - 10).arg(r.y() - 10).arg(r.width()).arg(r.height()).arg(text);
    }
    return QStringLiteral("<project><report name=\"Sivu\"><page name=\"Page1\" margin=\"10\">"
                          "<band height=\"250\">%1</band></page></report></project>")
        .arg(items);
}

QString filled(int i)
{
    return i % 2 ? QStringLiteral("Palkansaaja Esimerkki %1").arg(i) : QStringLiteral("Kiinteä teksti %1").arg(i);
}

qint64 engine(const QString &file, double &sum)
{
    QElapsedTimer timer;
    timer.start();
    report::ReportSystem system;
    system.setPagesOnly();
    report::ReportProject p(&system);
    p.setProjectFile(file);
    p.open();
    p.setParameter(QStringLiteral("Nimi"), QStringLiteral("Palkansaaja Esimerkki"));
    system.execute([&](report::ReportJob &) {
        for (int r = 0; r < Reports; ++r)
            p.executeReport(QStringLiteral("Sivu"));
    });
    const QByteArray pdf = report::pdfBytes(system.document(), QStringLiteral("Vexarionin tuloste"));
    const qint64 ns = timer.nsecsElapsed();
    for (const report::PageOut &page : system.document().pages)
        sum += page.texts().size();
    return pdf.isEmpty() ? 0 : ns;
}

qint64 bare(double &sum)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double dpm = 600 / 25.4;
    QFont font = report::qtFont(report::FontStyle {});
    font.setPixelSize(qRound(report::FontStyle {}.size * 25.4 / 72.0 * dpm));
    painter.setFont(font);
    for (int r = 0; r < Reports; ++r) {
        if (r > 0)
            writer.newPage();
        for (int i = 0; i < Items; ++i) {
            const QRectF mm = place(i);
            painter.drawText(QRectF(mm.x() * dpm, mm.y() * dpm, mm.width() * dpm, mm.height() * dpm),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, filled(i));
            sum += 1;
        }
    }
    painter.end();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.rav"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(project().toUtf8());
    f.close();
    const comparison::Result result =
        comparison::pairs(5, [&](int, double &sum) { return engine(file, sum); },
                          [&](int, double &sum) { return bare(sum); });
    std::printf("%-34s report engine %10.3f ms  bare QPdfWriter %9.3f ms  texts %.0f %.0f\n",
                "1000 reports of 40 texts to PDF", result.layerMs, result.rawMs, result.layerSum, result.rawSum);
    comparison::reportRatio("1000 reports of 40 texts to PDF", result.ratio(), 2, result.layerSum == result.rawSum);
    return comparison::exitCode();
}
