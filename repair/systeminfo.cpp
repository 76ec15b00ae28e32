/*
 * Builds a plain-text report on the operating system, the SQLite library, the network, the user
 * account, the installed program files, the registry settings, the free disk space and the
 * temporary folders, and shows it in a dialog. raportti gathers the lines from the given
 * installation paths: the peruste folder's database is opened read-only for one value, and the
 * yritys folder chooses the drive whose free space is reported. The constructor joins the lines
 * into a non-wrapping text box, whose copy button puts all the text on the clipboard and whose
 * close button accepts the dialog.
 */
#include "repair/systeminfo.h"

#include "framework/files/versioninfo.h"
#include "platform/db/database.h"
#include "platform/format/datetimeformat.h"
#include "platform/shell/identity.h"
#include "platform/registry/registry.h"
#include "repair/yhteys.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QSysInfo>
#include <QVBoxLayout>

#include <sqlite3.h>

namespace {

// Pads a label with trailing blanks to at least `leveys` characters; a longer label is not cut, so
// its value then starts further right.
QString tasattu(const QString &otsikko, int leveys = 24)
{
    return otsikko.leftJustified(leveys);
}

// A file's version followed by its date.
QString FileVersionText(const QString &tiedosto)
{
    QString teksti = GetFileVersionText(tiedosto);
    const QDateTime paivays = GetFileWriteDate(tiedosto);
    // The date is added only when the file's write date could be read; otherwise the text is the
    // version alone.
    if (paivays.isValid())
        teksti += QStringLiteral("  Build: ") + DateToStr(paivays.date());
    return teksti;
}

QString paikallinenOsoite()
{
    // Takes the first non-loopback IPv4 address in the order Qt lists them; with none, the report
    // line keeps only its label.
    for (const QHostAddress &osoite : QNetworkInterface::allAddresses()) {
        if (!osoite.isLoopback() && osoite.protocol() == QAbstractSocket::IPv4Protocol)
            return osoite.toString();
    }
    return {};
}

// Adds a blank line, the heading, then four values of the already opened key; the label
// "Yritykset" shows the value named Yritys.
void rekisteriasetukset(QStringList &rivit, const Registry &avain, const QString &otsikko)
{
    rivit << QString() << otsikko;
    rivit << QStringLiteral("Asetus32               ") + avain.readString(QStringLiteral("Asetus32"));
    rivit << QStringLiteral("Peruste32              ") + avain.readString(QStringLiteral("Peruste32"));
    rivit << QStringLiteral("Ohjelma                ") + avain.readString(QStringLiteral("Ohjelma"));
    rivit << QStringLiteral("Yritykset              ") + avain.readString(QStringLiteral("Yritys"));
}

const QString Avain = QStringLiteral("\\SOFTWARE\\Quenvik Oy");

} // namespace

const QStringList &TSystemInfoFRM::ohjelmat()
{
    static const QStringList nimet = {QStringLiteral("Tarmelo"), QStringLiteral("Vexaro"), QStringLiteral("VexaroAsennus")};
    return nimet;
}

QStringList TSystemInfoFRM::raportti(const AsennusPolut &polut)
{
    QStringList rivit;
    rivit << QStringLiteral("KÄYTTÖJÄRJESTELMÄ");
    // The "64" follows the architecture the program was built for (x86_64 or arm64 contain it),
    // not the machine's own.
    rivit << QStringLiteral("Windows version        ") + QSysInfo::prettyProductName()
            + (QSysInfo::buildCpuArchitecture().contains(QLatin1String("64")) ? QStringLiteral(" 64 ") : QStringLiteral(" "))
            + QSysInfo::kernelVersion();
    rivit << QStringLiteral("Windows edition        ") + QSysInfo::kernelType();
    rivit << QString() << QStringLiteral("SQLite version       ") + QString::fromLatin1(sqlite3_libversion()) << QString();
    rivit << QStringLiteral(" ") << QStringLiteral("VERKKOTIEDOT");
    rivit << QStringLiteral("Local IP               ") + paikallinenOsoite();
    rivit << QStringLiteral("UserName               ") + Shell::loginName();
    if (IsUserAdmin())
        rivit << QStringLiteral("UserAccount            Administrator");

    // The programs of the installation the programs themselves read: the
    // machine's, or this user's when the machine has none.
    rivit << QStringLiteral(" ") << QStringLiteral("QUENVIKIN OHJELMISTOT");
    const Registry asennus = openMachineOrUserKey(Avain, QStringLiteral("Ohjelma"));
    const QString ohjelmakansio = asennus.isOpen() ? asennus.readString(QStringLiteral("Ohjelma")) : QString();
    for (const QString &ohjelma : ohjelmat()) {
        const QString tiedosto = QDir(ohjelmakansio).filePath(ohjelma);
        // An empty folder value lists nothing, since QDir with an empty path would look up the
        // names in the current directory.
        if (!ohjelmakansio.isEmpty() && QFileInfo(tiedosto).isFile())
            rivit << tasattu(ohjelma) + FileVersionText(tiedosto);
    }

    if (!polut.peruste.isEmpty()) {
        // The database is opened for reading only; a blank line is added even when the version
        // cannot be shown.
        KorjausYhteys perus(QDir(polut.peruste).filePath(Database::FileName), KorjausYhteys::Tapa::Luku);
        const QVariant tyyppi = perus.arvo(QStringLiteral("SELECT Tilityyppi FROM PTILIK LIMIT 1"));
        rivit << QString();
        // Shown only when the query succeeded and the table had a row with a non-null type.
        if (perus.viimeisinTulos() == 0 && !tyyppi.isNull())
            rivit << QStringLiteral("Perustilikartan versio       ") + tyyppi.toString();
    }
    // Both hives are read on their own, so the report holds both sections when both keys exist.
    Registry kone(Registry::Root::LocalMachine);
    if (kone.openKeyReadOnly(Avain))
        rekisteriasetukset(rivit, kone, QStringLiteral("REKISTERIASETUKSET  HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenvik Oy"));
    Registry kayttaja(Registry::Root::CurrentUser);
    if (kayttaja.openKeyReadOnly(Avain))
        rekisteriasetukset(rivit, kayttaja, QStringLiteral("REKISTERIASETUKSET  HKEY_CURRENT_USER\\SOFTWARE\\Quenvik Oy"));

    // Without a company folder the file system root is measured. Dividing twice by 1024 gives
    // whole megabytes: 5368709120 bytes is 5120 Mt, and an unreadable volume's -1 shows as 0.
    const QStorageInfo levy(polut.yritys.isEmpty() ? QDir::rootPath() : polut.yritys);
    rivit << QString() << QStringLiteral("Levyasemasta %1 on vapaana %2 Mt").arg(levy.rootPath()).arg(levy.bytesAvailable() / 1024 / 1024);
    rivit << QString() << QStringLiteral("Väliaikaistiedostot    ") + QDir::tempPath();
    rivit << QStringLiteral(" TMP:                  ") + qEnvironmentVariable("TMP");
    rivit << QStringLiteral(" TEMP:                 ") + qEnvironmentVariable("TEMP");
    // PATH is put on its own line after its label, since it is usually long.
    rivit << QStringLiteral(" ") << QStringLiteral("PATH:                 ") << qEnvironmentVariable("PATH");
    return rivit;
}

TSystemInfoFRM::TSystemInfoFRM(const AsennusPolut &polut, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Järjestelmän tiedot"));
    MemoInfo = new QPlainTextEdit(this);
    MemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The labels are padded with blanks: their values line up in a fixed-width font.
    MemoInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The report is built once, when the dialog is made, and is not refreshed while it is open.
    MemoInfo->setPlainText(raportti(polut).join(u'\n'));
    auto *sulje = new QPushButton(QStringLiteral("Sulje"), this);
    auto *kopioi = new QPushButton(QStringLiteral("Kopioi leikepöydälle"), this);
    connect(sulje, &QPushButton::clicked, this, &QDialog::accept);
    connect(kopioi, &QPushButton::clicked, this, [this] {
        // The selection shows what is copied; the clipboard gets all the text whatever is
        // selected.
        MemoInfo->selectAll();
        QApplication::clipboard()->setText(MemoInfo->toPlainText());
    });
    auto *alaosa = new QHBoxLayout;
    alaosa->addStretch();
    alaosa->addWidget(sulje);
    alaosa->addWidget(kopioi);
    auto *pystyyn = new QVBoxLayout(this);
    pystyyn->addWidget(MemoInfo);
    pystyyn->addLayout(alaosa);
    resize(640, 480);
}
