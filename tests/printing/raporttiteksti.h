#pragma once

// The shipped report project and the texts of printed reports, for the tests
// of the printouts.

#include "platform/report/document.h"
#include "platform/report/fitcheck.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// A file of the source tree, such as "resources/Vexaro.rav".
inline QString lahde(const QString &polku)
{
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(polku);
}

// The texts of every page of a job kept as pages.
inline QString sivujenTeksti(const report::Document &d)
{
    QStringList tekstit;
    for (const report::PageOut &sivu : d.pages)
        tekstit += sivu.texts();
    return tekstit.join(u'\n');
}

// The text of a PDF file as "pdftotext -layout" reads it, no-break spaces as
// blanks; empty when the program is missing.
inline QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00A0), u' ');
}

// What of a job's pages does not show whole, one line each; empty when all does.
inline QString mahtumattomat(const report::Document &d)
{
    QStringList ongelmat;
    for (const report::FitProblem &o : report::fitProblems(d))
        ongelmat << o.toString();
    return ongelmat.join(u'\n');
}
