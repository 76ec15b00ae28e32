// Speed of the template report engine: an employee list template (a header,
// a row of five fields per employee, the count at the end) filled over 300
// employees, beside a bare loop that writes the same bytes from the same
// dataset in the same run. Target: at most 2 times the bare loop.
#include "comparison.h"
#include "koko.h"
#include "pohjantaytto.h"
#include "platform/db/memdataset.h"
#include "platform/format/windows1252.h"
#include "platform/rtf/rtfescape.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

const int Tyontekijat = benchKoko(300, 30);
const QStringList Kentat = {QStringLiteral("Sukunimi"), QStringLiteral("Etunimet"), QStringLiteral("Hetu"),
                            QStringLiteral("Osoite"), QStringLiteral("Postitoimipaikka")};

const QByteArray Alku = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                        "\\pard\\b Ty\\'f6ntekij\\'e4lista\\b0\\par\r\n";
const QByteArray Loppu = "\\pard Ty\\'f6ntekij\\'f6it\\'e4 yhteens\\'e4 ";

QByteArray pohja()
{
    QByteArray rivi = "\\trowd\\cellx2000\\cellx4000\\cellx5500\\cellx8000\\cellx9500\r\n";
    for (const QString &kentta : Kentat)
        rivi += "\\intbl \\{tyontekijat." + kentta.toLatin1() + "\\}\\cell ";
    rivi += "\\row\r\n";
    return Alku + "\\{for tyontekijat\\}" + rivi + "\\{end\\}" + Loppu + "\\{count(tyontekijat.*)\\}\\par\r\n}";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MemDataset d;
    d.setObjectName(QStringLiteral("tyontekijat"));
    for (const QString &kentta : Kentat)
        d.addField(kentta, FieldType::Alpha, 60);
    d.open();
    for (int i = 0; i < Tyontekijat; ++i)
        d.appendRecord({{Kentat[0], QStringLiteral("Meik\u00e4l\u00e4inen %1").arg(i)},
                        {Kentat[1], QStringLiteral("Matti Juhani")},
                        {Kentat[2], QStringLiteral("010170-%1").arg(100 + i % 800, 4, 10, QLatin1Char('0'))},
                        {Kentat[3], QStringLiteral("Peltotie %1 {B}").arg(i)},
                        {Kentat[4], QStringLiteral("00100 Helsinki")}});
    const QByteArray mallipohja = pohja();

    const comparison::Side moottori = [&](int, double &summa) {
        QByteArray teksti;
        const qint64 ns = taytaPohja(mallipohja, d, teksti);
        summa += double(qHash(teksti) % 1000000);
        return ns;
    };
    const comparison::Side paljas = [&](int, double &summa) {
        QElapsedTimer aika;
        aika.start();
        QByteArray teksti = Alku;
        int rivit = 0;
        for (d.first(); !d.eof(); d.next()) {
            teksti += "\\trowd\\cellx2000\\cellx4000\\cellx5500\\cellx8000\\cellx9500\r\n";
            for (int k = 0; k < Kentat.size(); ++k)
                teksti += "\\intbl " + rtf::escape(d.field(k).displayText()).toLatin1() + "\\cell ";
            teksti += "\\row\r\n";
            ++rivit;
        }
        teksti += Loppu + QByteArray::number(rivit) + "\\par\r\n}";
        const qint64 ns = aika.nsecsElapsed();
        summa += double(qHash(teksti) % 1000000);
        return ns;
    };
    std::printf("template %d bytes, %d employees\n", int(mallipohja.size()), Tyontekijat);
    const comparison::Result tulos = comparison::pairs(benchKoko(21, 3), moottori, paljas);
    std::printf("%-34s engine %10.3f ms  bare loop %9.3f ms  checksums %.2f %.2f\n", "employee list", tulos.layerMs,
                tulos.rawMs, tulos.layerSum, tulos.rawSum);
    comparison::reportRatio("employee list", tulos.ratio(), 2.0, tulos.layerSum == tulos.rawSum);
    return comparison::exitCode(tulos.layerSum == tulos.rawSum);
}
