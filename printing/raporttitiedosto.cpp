/*
 * Builds the file names of reports and filled forms from a template name and an employee's names,
 * and checks that a name stays inside its output folder. raportinNimi and lomakkeenNimi clean the
 * employee's names through tiedostonimeksi, and raporttiPolku joins a finished name to the folder.
 */
#include "printing/raporttitiedosto.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Malli = QStringLiteral(".malli.");

// A name without anything that could lead out of the output folder.
QString tiedostonimeksi(const QString &nimi)
{
    QString tulos;
    for (const QChar c : nimi)
        if (c != u'/' && c != u'\\' && c.category() != QChar::Other_Control)
            tulos += c;
    // Repeats until no ".." is left: "a...b" becomes "a..b" after one pass and "a.b" after the
    // second.
    while (tulos.contains(QStringLiteral("..")))
        tulos.replace(QStringLiteral(".."), QStringLiteral("."));
    return tulos;
}

QString korvattu(const QString &mallipohja, const QString &tilalle)
{
    QString nimi = mallipohja;
    // Only the first ".malli." is replaced, in any case; a template name without one comes back
    // unchanged.
    const qsizetype kohta = nimi.indexOf(Malli, 0, Qt::CaseInsensitive);
    if (kohta >= 0)
        nimi.replace(kohta, Malli.size(), tilalle);
    return nimi;
}

} // namespace

RaporttiTiedosto raportinNimi(const QString &mallipohja, const QString &sukunimi, const QString &etunimet)
{
    if (mallipohja.contains(QString::fromUtf8("työntekijälista")))
        return {korvattu(mallipohja, QString::fromUtf8("_työtekijälista.")), true};
    const QString tyontekija =
        u'_' + tiedostonimeksi(sukunimi.trimmed()) + u'_' + tiedostonimeksi(etunimet.trimmed()) + u'.';
    return {korvattu(mallipohja, tyontekija), false};
}

QString lomakkeenNimi(const QString &lomake, const QString &sukunimi, const QString &etunimet)
{
    return lomake + u'_' + tiedostonimeksi(sukunimi.trimmed()) + u'_' + tiedostonimeksi(etunimet.trimmed())
        + QStringLiteral(".pdf");
}

QString raporttiPolku(const QString &kansio, const QString &nimi)
{
    const QDir dir(kansio);
    const QString polku = QDir::cleanPath(dir.absoluteFilePath(nimi));
    // The folder of the cleaned path must equal the cleaned folder, so "a/b.rtf" or "../b.rtf"
    // gives an empty path, as does an empty name.
    if (nimi.isEmpty() || QFileInfo(polku).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return {};
    return polku;
}
