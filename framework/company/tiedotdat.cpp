#include "framework/company/tiedotdat.h"

#include "framework/company/yrityskanta.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logsystem.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString ohjelmat = QStringLiteral("OHJELMAT");
const QString lukko = QStringLiteral("Lukko");

TXIniFile tiedot(const QString &dir)
{
    return TXIniFile(TiedotDatPath(dir));
}

bool alkaa(const QString &text, const QString &alku)
{
    return text.startsWith(alku, Qt::CaseInsensitive);
}

// A name from a file list that may only name a file of the folder itself.
bool tavallinenNimi(const QString &nimi)
{
    static const QRegularExpression kielletty(QStringLiteral("[/\\\\*?\\[\\]]"));
    return !nimi.isEmpty() && nimi != QLatin1String(".") && !nimi.contains(QLatin1String(".."))
           && !nimi.contains(kielletty)
           && nimi.compare(TiedotDatName(), Qt::CaseInsensitive) != 0
           && !YrityskannanTiedosto(nimi);
}

void poistaTiedosto(const QDir &kansio, const QString &nimi)
{
    const QFileInfoList tiedostot = kansio.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : tiedostot) {
        if (f.fileName().compare(nimi, Qt::CaseInsensitive) == 0)
            QFile::remove(f.filePath());
    }
}

bool numeroituYrityskansio(const QString &dir, const QString &yrityksetHakemisto)
{
    if (yrityksetHakemisto.isEmpty())
        return false;
    const QFileInfo kansio(QDir::cleanPath(dir));
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    return numero.match(kansio.fileName()).hasMatch()
           && QFileInfo(kansio.absolutePath()).canonicalFilePath()
                  == QFileInfo(QDir::cleanPath(yrityksetHakemisto)).canonicalFilePath();
}

// True when the folder holds nothing but its descriptor and a company
// database without tables.
bool vainKuvausJaljella(const QString &dir)
{
    const QFileInfoList kaikki = QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : kaikki) {
        if (f.fileName().compare(TiedotDatName(), Qt::CaseInsensitive) == 0)
            continue;
        if (f.isFile() && YrityskannanTiedosto(f.fileName()) && YrityskannanTaulut(dir).isEmpty())
            continue;
        return false;
    }
    return true;
}

} // namespace

QString TiedotDatName()
{
    return QStringLiteral("TIEDOT.DAT");
}

QString TiedotDatPath(const QString &dir)
{
    return IncludeTrailingPathDelimiter(dir) + TiedotDatName();
}

QString HaeYrityksenNimi(const QString &dir)
{
    return tiedot(dir).readString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), QString());
}

int HaeFenmoraTila(const QString &dir)
{
    return HaeOhjelmanTila(dir, QStringLiteral("Fenmora"));
}

int HaeVexaroTila(const QString &dir)
{
    return HaeOhjelmanTila(dir, QStringLiteral("Vexaro"));
}

int HaeOhjelmanTila(const QString &dir, const QString &program)
{
    return tiedot(dir).readInteger(ohjelmat, program, 0);
}

QString HaeFenmoraKuvaus(const QString &dir)
{
    return tiedot(dir).readString(QStringLiteral("Fenmora"), QStringLiteral("Kuvaus"), QString());
}

int HaeOhjelmat(const QString &dir, QStringList &list)
{
    const int before = int(list.size());
    tiedot(dir).ReadKeyNames(ohjelmat, QString(), list);
    return int(list.size()) - before;
}

void HaeOhjelmanTiedostot(const QString &dir, const QString &program, QStringList &list)
{
    list.clear();
    tiedot(dir).ReadKeyValues(program + QStringLiteral(" Tiedostot"), QString(), list);
}

void PoistaListasta(QStringList &list, const QStringList &other)
{
    list.removeIf([&other](const QString &item) { return other.contains(item, Qt::CaseInsensitive); });
}

QString TiedotDatPaiva(const QDate &paiva)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), paiva);
}

QString TiedotDatHetki(const QDateTime &hetki)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), hetki);
}

void RekisteroiOhjelma(const QString &dir, const QString &program, int model)
{
    TXIniFile ini = tiedot(dir);
    ini.writeInteger(ohjelmat, program, model);
    if (model > 200)
        ini.writeInteger(ohjelmat, QStringLiteral("Lomvera"), -1);
    ini.writeInteger(program, QStringLiteral("VUOSI"), 2000);
    ini.writeString(program, QStringLiteral("TEHTY PVM"), TiedotDatPaiva(Clock::today()));
    ini.writeString(program, QStringLiteral("TEHTY AIKA"), TimeToStr(Clock::now().time()));
    QString key;
    ini.WriteNumberedValue(program + QStringLiteral(" TIEDOSTOT"), QStringLiteral("TAULU"), key,
                           QFileInfo(GetExeFileName()).completeBaseName() + QStringLiteral("_LOG"));
}

void LukitseOhjelma(const QString &dir, const QString &program)
{
    TXIniFile ini = tiedot(dir);
    const int tila = ini.readInteger(ohjelmat, program, 0);
    if (tila <= 0)
        return;
    if (ini.writeInteger(program, lukko, tila))
        ini.writeInteger(ohjelmat, program, -2);
}

bool VapautaOhjelma(const QString &dir, const QString &program)
{
    TXIniFile ini = tiedot(dir);
    const int tallennettu = ini.readInteger(program, lukko, 0);
    if (tallennettu < 1)
        return false;
    if (!ini.writeInteger(ohjelmat, program, tallennettu))
        return false;
    ini.deleteKey(program, lukko);
    return true;
}

void PoistaOsio(const QString &dir, const QString &section)
{
    tiedot(dir).eraseSection(section);
}

void PoistaOhjelmaAvain(const QString &dir, const QString &program)
{
    tiedot(dir).deleteKey(ohjelmat, program);
}

void PoistaOhjelmanOsiot(const QString &dir, const QString &program)
{
    TXIniFile ini = tiedot(dir);
    const QStringList sections = ini.readSections();
    for (const QString &section : sections) {
        if (alkaa(section, program))
            ini.eraseSection(section);
    }
}

bool PoistaOhjelmaYrityksesta(const QString &dir, const QString &program, const QString &yrityksetHakemisto,
                              PoistonKysyja &kysyja)
{
    const int tila = HaeOhjelmanTila(dir, program);
    if (tila == 0) {
        kysyja.tiedota(QStringLiteral("Yritys ei sisällä ") + HaeFenmoraKuvaus(dir) + QStringLiteral(" tiedostoja !"));
        return false;
    }

    QStringList omat;
    HaeOhjelmanTiedostot(dir, program, omat);
    QStringList muut;
    HaeOhjelmat(dir, muut);
    for (const QString &muu : std::as_const(muut)) {
        if (muu.compare(program, Qt::CaseInsensitive) == 0)
            continue;
        QStringList muunTiedostot;
        HaeOhjelmanTiedostot(dir, muu, muunTiedostot);
        PoistaListasta(omat, muunTiedostot);
    }

    QStringList taulut;
    const QDir kansio(dir);
    for (const QString &nimi : std::as_const(omat)) {
        if (!tavallinenNimi(nimi))
            continue;
        taulut << nimi;
        poistaTiedosto(kansio, nimi);
    }
    PudotaYrityskannanTaulut(dir, taulut);

    TXIniFile ini = tiedot(dir);
    ini.eraseSection(program + QStringLiteral(" Tiedostot"));
    ini.eraseSection(program);
    ini.deleteKey(ohjelmat, program);
    PoistaOhjelmanOsiot(dir, program);
    if (tila > 200 && ini.readInteger(ohjelmat, QStringLiteral("Lomvera"), 0) < 0)
        ini.deleteKey(ohjelmat, QStringLiteral("Lomvera"));

    if (ini.readSection(ohjelmat).isEmpty() && numeroituYrityskansio(dir, yrityksetHakemisto)
        && vainKuvausJaljella(dir)
        && kysyja.vahvista(QStringLiteral("Hakemisto: ") + dir + QStringLiteral("\n\r")
                           + QStringLiteral("ei sisällä enää minkään ohjelman tiedostoja") + QStringLiteral("\n\r")
                           + QStringLiteral("Poistetaanko tyhjä hakemisto ?"))) {
        PoistaTyhjaYrityskanta(dir);
        QFile::remove(TiedotDatPath(dir));
        QDir().rmdir(dir);
    }
    return true;
}
