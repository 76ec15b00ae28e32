#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// The ISO 20022 schema of the SEPA payment file, kept with the tests
// (tests/reference/pain.001.001.02.xsd, see tests/reference/README.md).
inline QString SepaSkeema()
{
    return qEnvironmentVariable("VEXARO_SOURCE_DIR") + QStringLiteral("/tests/reference/pain.001.001.02.xsd");
}

// What xmllint finds wrong in `tiedosto` against the schema: empty when the
// file conforms. A missing schema or xmllint is an error too, never a pass.
inline QString SepaSkeemavirheet(const QString &tiedosto)
{
    if (!QFileInfo::exists(SepaSkeema()))
        return QStringLiteral("the payment schema is missing: ") + SepaSkeema();
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return QStringLiteral("xmllint is not installed (package libxml2-utils)");
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), SepaSkeema(), tiedosto});
    if (!xmllint.waitForFinished(120000))
        return QStringLiteral("xmllint did not finish");
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return {};
    return QString::fromUtf8(xmllint.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(xmllint.exitCode());
}
