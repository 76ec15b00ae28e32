/*
 * Looks for running programs that could hold a database during a repair. It scans the numbered
 * process folders, matches each process's program-file link and argv[0] against the names, and
 * builds a warning that lists those found. The process folder is kept in one function-local
 * static, so a test can point the scan elsewhere.
 */
#include "repair/kaynnissaolevat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ilmanExea(QString nimi)
{
    if (nimi.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        nimi.chop(4);
    return nimi;
}

bool vastaa(const QString &polku, const QString &nimi)
{
    if (polku.isEmpty())
        return false;
    const QString ilman = ilmanExea(nimi);
    // Either the whole path or its file name may match, with the ending dropped from both sides:
    // "/opt/bin/Laskutus.exe" matches "laskutus".
    return ilmanExea(polku).compare(ilman, Qt::CaseInsensitive) == 0
        || ilmanExea(QFileInfo(polku).fileName()).compare(ilman, Qt::CaseInsensitive) == 0;
}

QString &asetettuProsessikansio()
{
    static QString kansio = QStringLiteral("/proc");
    return kansio;
}

} // namespace

QString prosessikansio()
{
    return asetettuProsessikansio();
}

void asetaProsessikansio(const QString &kansio)
{
    asetettuProsessikansio() = kansio;
}

QStringList estavatOhjelmat(bool hiljainen)
{
    QStringList ohjelmat = {
        QStringLiteral("Vexaro"), QStringLiteral("Neuvonta"), QStringLiteral("Metsakirja"), QStringLiteral("Metsasuunnitelma"),
        QStringLiteral("Ajopaivakirja"), QStringLiteral("Laskutuspalvelin"), QStringLiteral("Laskutus"),
        QStringLiteral("Ostoreskontra"), QStringLiteral("Kirjanpitosiirto"), QStringLiteral("Rekisterointi"),
        QStringLiteral("Ohjelmavalikko"), QStringLiteral("Varmistus"),
    };
    if (!hiljainen)
        ohjelmat << QStringLiteral("Kirjanpito") << QStringLiteral("Tilinpaatos") << QStringLiteral("Kirjanpito2");
    return ohjelmat;
}

bool IsProgramRunning(const QString &nimi, const QString &proc)
{
    const QStringList prosessit = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : prosessit) {
        // Only folders whose name begins with a digit are process entries; every other entry is
        // skipped.
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        const QString kansio = proc + u'/' + pid;
        // An unreadable link gives an empty target, which never matches, so the command line is
        // tried next; its first NUL-separated part is argv[0].
        if (vastaa(QFileInfo(kansio + QStringLiteral("/exe")).symLinkTarget(), nimi))
            return true;
        QFile komento(kansio + QStringLiteral("/cmdline"));
        if (komento.open(QIODevice::ReadOnly) && vastaa(QString::fromLocal8Bit(komento.readAll().split('\0').value(0)), nimi))
            return true;
    }
    return false;
}

QString kaynnissaViesti(const QStringList &ohjelmat, const QString &proc)
{
    QString rivit;
    for (const QString &ohjelma : ohjelmat) {
        if (IsProgramRunning(ohjelma, proc))
            rivit += QStringLiteral("\n   -") + ohjelma;
    }
    // The result is empty when no listed program runs, so callers can test isEmpty().
    if (rivit.isEmpty())
        return {};
    return QStringLiteral("Seuraavat sovellukset saattavat estää\ntietokannan korjaustoimenpiteet:") + rivit
        + QStringLiteral("\n\nSulje sovellukset.");
}
