/*
 * Runs the program's update check: it keeps the update mode, the version the settings were last
 * shown for and the service credentials, and asks the service whether a package is offered.
 * Settings are read on construction and written by StoreSettings, which the destructor also runs.
 * For mode 2 and above StartupCheck keeps the object until its single-shot timer runs a silent
 * check and deletes it. An offered package is downloaded into its own temporary folder, kept only
 * with a valid signature, and may be left pending until the application quits.
 */
#include "framework/update/kqupdateclient.h"

#include "framework/files/versioninfo.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/kqform.h"
#include "framework/log/logengine.h"
#include "framework/log/logsystem.h"
#include "framework/progress/kqprogress.h"
#include "framework/update/kqupdatedialog.h"
#include "framework/update/updateaddress.h"
#include "framework/update/updatehtml.h"
#include "framework/update/updatesignature.h"
#include "framework/update/updatetransfer.h"
#include "framework/files/kqfileutils.h"
#include "platform/shell/programs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <unistd.h>
#include <utility>

namespace {

const QString storageName = QStringLiteral("KQUpdateFRM");
// The most bytes taken for a package's signature file.
constexpr qint64 SignatureLimit = 4096;
// Progress runs from 0 to this value whatever the package size.
constexpr int ProgressMax = 40000;

// One path shared by every instance and ShowPendingPackage: the verified package to show at quit,
// empty when none.
QString &pendingPackage()
{
    static QString file;
    return file;
}

QString programFileName()
{
    return QFileInfo(QApplication::applicationFilePath()).fileName();
}

QString attribute(QString text)
{
    // '&' is escaped first so the '&' of the inserted "&quot;" is not escaped again.
    return text.replace(u'&', QLatin1String("&amp;")).replace(u'"', QLatin1String("&quot;"));
}

const QString packageFolderPrefix = QStringLiteral("vexaro-paivitys-");

// A folder of the user's own below the temporary location for one package;
// empty when it cannot be made.
QString newPackageFolder()
{
    // QTemporaryDir replaces the six X characters with random ones; auto-removal is turned off so
    // the folder outlives this function and holds the package.
    QTemporaryDir folder(QDir::tempPath() + u'/' + packageFolderPrefix + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        return {};
    folder.setAutoRemove(false);
    return folder.path();
}

} // namespace

TKQUpdateFRM::TKQUpdateFRM(QObject *owner)
    : QObject(owner)
    , Timer1(new QTimer(this))
    , Service(UpdateService::read())
    , m_stored(UpdateCredentials::read())
{
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(6000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TKQUpdateFRM::Timer1Timer);
    const FormStorage storage(storageName);
    // The credentials as last stored are kept in m_stored so StoreSettings writes them only when
    // they changed.
    AsiakasID = m_stored.asiakasId;
    NettiSalasana = m_stored.nettiSalasana;
    // A stored mode outside 0 to 2 is clamped, e.g. 7 reads as 2.
    PaivitysTapa = qBound(0, storage.readInteger(QStringLiteral("PaivitysTapa"), 0), 2);
    Versio = storage.readString(QStringLiteral("Versio"));
}

TKQUpdateFRM::~TKQUpdateFRM()
{
    StoreSettings();
}

void TKQUpdateFRM::StoreSettings()
{
    FormStorage storage(storageName);
    storage.writeInteger(QStringLiteral("PaivitysTapa"), PaivitysTapa);
    storage.writeString(QStringLiteral("Versio"), Versio);
    // m_stored is updated only after a successful write, so a failed write is tried again at the
    // next StoreSettings.
    if (AsiakasID != m_stored.asiakasId || NettiSalasana != m_stored.nettiSalasana) {
        const UpdateCredentials credentials{AsiakasID, NettiSalasana};
        if (credentials.write())
            m_stored = credentials;
        else
            LogText(QStringLiteral("Päivitystunnuksia ei voitu tallentaa tiedostoon ") + UpdateCredentials::fileName(), llInfo);
    }
}

TKQUpdateFRM *TKQUpdateFRM::StartupCheck(QObject *owner)
{
    try {
        auto client = std::make_unique<TKQUpdateFRM>(owner);
        // With no service address nothing is asked; the object is destroyed, which still writes
        // its settings.
        if (client->Service.address.isEmpty())
            return nullptr;
        const QString version = GetOwnFileVersion();
        // Mode 0 shows the welcome settings at every start, mode 1 only when the program's version
        // differs from the recorded one; the version is recorded whatever the dialog's outcome.
        if (client->PaivitysTapa == 0 || (client->PaivitysTapa == 1 && version != client->Versio)) {
            client->settingsDialog(client->welcomeText());
            client->Versio = version;
        }
        // The mode may have just been changed in the dialog; only here is the object released to
        // its owner, and Timer1Timer deletes it later.
        if (client->PaivitysTapa >= 2) {
            client->Timer1->start();
            return client.release();
        }
    } catch (const std::exception &e) {
        // Anything thrown while reading settings or showing the dialog is only logged, and no
        // client is returned.
        LogText(QStringLiteral("Päivityspalvelu: ") + QString::fromUtf8(e.what()), llInfo);
    }
    return nullptr;
}

void TKQUpdateFRM::ShowSettings(QObject *owner)
{
    TKQUpdateFRM client(owner);
    // A stack object: its destructor stores whatever the dialog changed.
    client.settingsDialog(client.settingsText());
}

void TKQUpdateFRM::Timer1Timer()
{
    Timer1->stop();
    // Pending events are handled before the blocking check starts.
    QApplication::processEvents();
    // Silent hides the download progress window, and with Interactive false failures are only
    // logged.
    Silent = true;
    CheckForUpdates(false, false, PaivitysTapa);
    Silent = false;
    deleteLater();
}

QWidget *TKQUpdateFRM::ownerWindow() const
{
    return TCustomKQForm::ownerWindow(qobject_cast<QWidget *>(parent()));
}

void TKQUpdateFRM::fail(bool interactive, const QString &reason)
{
    LogText(QStringLiteral("Päivityspalvelu: ") + reason, llInfo);
    if (!interactive)
        return;
    // The reason may carry the server's own text: shown as it stands, never as markup.
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), reason, QMessageBox::Ok, ownerWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TKQUpdateFRM::CheckForUpdates(bool ShowMessages, bool Interactive, int Mode)
{
    if (Service.address.isEmpty()) {
        fail(Interactive, QStringLiteral("Päivityspalvelua ei ole määritetty tähän asennukseen."));
        return false;
    }
    // No connection is made unless IsUpdateAddress accepts the service address.
    if (!IsUpdateAddress(Service.address)) {
        fail(Interactive, QStringLiteral("Virhe päivityspalvelussa: palvelun osoite ei ole suojattu https-osoite, "
                                         "siihen ei oteta yhteyttä."));
        return false;
    }
    IKQ_Get_KQpvSRV_200812 service(Service.endpoint());
    const QString computer = GetWindowsComputerName();
    const QString system = GetOSVersionText();
    const QString program = programFileName();
    const QString version = GetOwnFileVersion();

    // A second call only after the credentials were not accepted (or the
    // call was not handled) and the user gave them again.
    int code = 0;
    QString message;
    TUpdatePacket packet;
    bool handled = false;
    // Trace: the first call is handled with code 3010, the user gives new credentials,
    // StoreSettings writes them and the second call is made; after it the loop ends whatever the
    // answer. Cancelling the credentials dialog ends the check with no message.
    for (int call = 1; call <= 2; ++call) {
        try {
            handled = service.CheckUpdateUser(AsiakasID, NettiSalasana, computer, system, program, version, code,
                                              message, packet);
        } catch (const EKQSoapError &e) {
            fail(Interactive, QStringLiteral("Virhe päivityspalvelussa: ") + e.text());
            return false;
        }
        if ((handled && code != 3010) || call == 2)
            break;
        if (credentialsDialog(SafeUpdateHtml(message)) != TKQUpdateDialogFRM::OK)
            return false;
        StoreSettings();
    }
    // Still unhandled or still 3010 after the last call counts as refused credentials.
    if (!handled || code == 3010) {
        fail(Interactive, QStringLiteral("Päivityspalvelu ei hyväksynyt päivitystunnuksia."));
        return false;
    }

    switch (code) {
    // 2000 opens the settings dialog and ends this check.
    case 2000:
        settingsDialog(QStringLiteral("Anna päivitystunnukset"));
        return false;
    case 1001:
    case 1002:
    case 1003:
        // Codes 1001 to 1003 carry a package to offer; only this path can return true.
        return downloadOffer(packet, message, Interactive, Mode);
    // Other codes show the service's message, with the package's HTML only in the interactive
    // dialog.
    default:
        if (ShowMessages)
            messageDialog(SafeUpdateHtml(message), {}, false);
        if (Interactive)
            messageDialog(SafeUpdateHtml(message), SafeUpdateHtml(packet.HTML), false);
        return false;
    }
}

bool TKQUpdateFRM::downloadOffer(const TUpdatePacket &packet, const QString &message, bool interactive, int mode)
{
    // Checked in order: an address IsUpdateAddress accepts, a usable file name, a key for the
    // signature; each failure stops before anything is fetched.
    const QUrl url(packet.URL, QUrl::StrictMode);
    if (!IsUpdateAddress(url)) {
        fail(interactive, QStringLiteral("Päivityspaketin osoite ei ole suojattu https-osoite, pakettia ei ladata."));
        return false;
    }
    const QString name = UpdatePackageFileName(url);
    if (name.isEmpty()) {
        fail(interactive, QStringLiteral("Päivityspaketin osoitteesta ei saada kelvollista tiedoston nimeä, "
                                         "pakettia ei ladata."));
        return false;
    }
    if (Service.publicKey.isEmpty()) {
        fail(interactive, QStringLiteral("Päivityspakettien allekirjoituksen tarkistusavainta ei ole asetettu "
                                         "tähän asennukseen, pakettia ei ladata."));
        return false;
    }
    const QString safeMessage = SafeUpdateHtml(message);
    // Mode 2 asks before downloading; a refusal ends quietly.
    if (mode == 2
        && messageDialog(safeMessage + QStringLiteral("<br><br><b>Ladataanko päivitys?</b>"), SafeUpdateHtml(packet.HTML),
                         false)
               != TKQUpdateDialogFRM::OK)
        return false;

    // Each package gets a fresh folder; after a failed download the whole folder is removed.
    const QString folder = newPackageFolder();
    if (folder.isEmpty()) {
        fail(interactive, QStringLiteral("Päivityspaketille ei voitu luoda tilapäiskansiota."));
        return false;
    }
    const QString file = folder + u'/' + name;
    if (const QString reason = Download(url, file); !reason.isEmpty()) {
        QDir(folder).removeRecursively();
        fail(interactive, reason);
        return false;
    }

    // The finished download is reported to the service; a failed report is shown or logged but
    // keeps the package.
    IKQ_Get_KQpvSRV_200812 service(Service.endpoint());
    try {
        int code = 0;
        QString answer;
        service.UpdateFinished(GetWindowsComputerName(), GetOSVersionText(), programFileName(), packet.AppVersion, name,
                               1003, 0, QStringLiteral("Paketti imuroitu..."), code, answer);
    } catch (const EKQSoapError &e) {
        fail(interactive, QStringLiteral("Virhe päivityspalvelussa: ") + e.text());
    }

    // Other modes leave the verified package in its folder and return false.
    if (mode != 2 && mode != 3)
        return false;
    const int choice = messageDialog(
        safeMessage
            + QStringLiteral("<br><br><b>Päivitys on valmiiksi ladattu. Valitsemalla OK sen kansio avataan, kun olet "
                             "sulkenut ohjelman, ja voit asentaa päivityksen itse.</b><br> Vaihtoehtoisesti voit "
                             "avata asennuspaketin kansion heti."),
        {}, true);
    if (choice == TKQUpdateDialogFRM::OK) {
        // The quit handler is connected only while nothing is pending, so a later package replaces
        // the path without a second connection.
        if (pendingPackage().isEmpty())
            connect(qApp, &QCoreApplication::aboutToQuit, qApp, &TKQUpdateFRM::ShowPendingPackage,
                    Qt::SingleShotConnection);
        pendingPackage() = file;
        return true;
    }
    // Ignore opens the folder now; any other answer removes the folder and the package in it.
    if (choice == TKQUpdateDialogFRM::Ignore)
        Shell::openDocument(folder);
    else
        QDir(folder).removeRecursively();
    return false;
}

QString TKQUpdateFRM::Download(const QUrl &url, const QString &fileName)
{
    // The signature sits beside the package: "/files/app.zip" becomes "/files/app.zip.sig", the
    // rest of the address kept.
    QUrl signatureUrl = url;
    signatureUrl.setPath(url.path() + QStringLiteral(".sig"));
    UpdateTransfer transfer;
    const UpdateTransfer::Result signature = transfer.get(signatureUrl, SignatureLimit);
    if (!signature.ok)
        return QStringLiteral("Päivityspaketin allekirjoitusta ei saatu: ") + signature.error;

    // NewOnly makes the open fail when a file of that name exists; the piece is readable and
    // writable by its owner only.
    QFile part(fileName + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return QStringLiteral("Päivityspakettia ei voitu tallentaa: ") + part.errorString();

    std::unique_ptr<TKQProgress> progress;
    const QString text = QStringLiteral("Ladataan tiedostoa \"") + url.toDisplayString() + QStringLiteral("\"\n")
                         + QStringLiteral("Tallennetaan paikallisesti \"") + fileName + u'"';
    if (!Silent)
        progress = std::make_unique<TKQProgress>(parent(), 0, ProgressMax, text);
    // The digest takes each piece just before it is written, so it covers the bytes in the file.
    UpdatePackageDigest digest;
    const auto save = [&](const QByteArray &piece, QString &why) {
        digest.addData(piece);
        if (part.write(piece) == piece.size())
            return true;
        why = QStringLiteral("Päivityspakettia ei voitu tallentaa: ") + part.errorString();
        return false;
    };
    // Progress, e.g. 5000000 of 20000000 bytes: 5000000 * 40000 / 20000000 = 10000, computed in 64
    // bits; an unknown total shows no progress.
    const UpdateTransfer::Result result = transfer.download(url, save, [&](qint64 received, qint64 total) {
        if (progress && total > 0)
            progress->setProgress(QString(), int(received * ProgressMax / total));
    });
    // A flush failure is reported only when the transfer succeeded; otherwise the transfer's own
    // error is returned below.
    if (!part.flush() && result.ok) {
        part.remove();
        return QStringLiteral("Päivityspakettia ei voitu tallentaa: ") + part.errorString();
    }
    part.close();
    if (!result.ok) {
        part.remove();
        return result.error;
    }
    // The signature is checked before the rename, so the final name appears only for a verified
    // package; each failure removes the piece.
    if (!VerifyUpdateSignature(digest.result(), signature.body, Service.publicKey)) {
        part.remove();
        return QStringLiteral("Päivityspaketin allekirjoitus ei ole kelvollinen, paketti poistettiin.");
    }
    if (!part.rename(fileName)) {
        part.remove();
        return QStringLiteral("Päivityspakettia ei voitu tallentaa: ") + part.errorString();
    }
    if (progress)
        progress->setProgress(QString(), ProgressMax);
    return {};
}

void TKQUpdateFRM::SweepAbandonedDownloads()
{
    // The prefix followed by exactly six letters or digits.
    static const QRegularExpression folderName(u'^' + packageFolderPrefix + QStringLiteral("[A-Za-z0-9]{6}$"));
    // No transfer still running can have left its piece untouched this long.
    const QDateTime abandoned =
        QDateTime::currentDateTimeUtc().addMSecs(-qint64(UpdateTransfer::PackageDeadlineMs) - UpdateTransfer::IdleLimitMs);
    const QDir temporary(QDir::tempPath());
    for (const QFileInfo &folder : temporary.entryInfoList({packageFolderPrefix + u'*'}, QDir::Dirs | QDir::Hidden)) {
        // Only real folders of the effective user with the generated name form are looked at.
        if (!folderName.match(folder.fileName()).hasMatch() || folder.isSymLink() || folder.ownerId() != ::geteuid())
            continue;
        const QFileInfoList content =
            QDir(folder.filePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // A folder is removed when it is empty and older than the limit, or holds exactly one
        // regular .part file older than the limit; a folder with a finished package is kept.
        const bool unfinished =
            content.isEmpty()
                ? folder.lastModified().toUTC() < abandoned
                : content.size() == 1 && content[0].isFile() && !content[0].isSymLink()
                      && content[0].fileName().endsWith(QLatin1String(".part"))
                      && content[0].lastModified().toUTC() < abandoned;
        if (unfinished)
            QDir(folder.filePath()).removeRecursively();
    }
}

QString TKQUpdateFRM::PendingPackage()
{
    return pendingPackage();
}

void TKQUpdateFRM::ShowPendingPackage()
{
    // Taking the path and leaving it empty makes each pending package shown at most once.
    const QString file = std::exchange(pendingPackage(), QString());
    if (file.isEmpty())
        return;
    // The file may have gone since the download; the user is told instead of a folder being
    // opened.
    if (!QFileInfo::exists(file)) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              QStringLiteral("Ladattu aineisto \"\n") + file
                                  + QStringLiteral("\n\" ei löytynyt polusta. Asennus ei onnistu."));
        return;
    }
    const QString folder = QFileInfo(file).absolutePath();
    QMessageBox::information(nullptr, QApplication::applicationDisplayName(),
                             QStringLiteral("Päivityspaketti \"") + QFileInfo(file).fileName()
                                 + QStringLiteral("\" on ladattu kansioon\n\"") + folder
                                 + QStringLiteral("\".\nKansio avataan seuraavaksi: asenna päivitys sieltä."));
    Shell::openDocument(folder);
}

int TKQUpdateFRM::messageDialog(const QString &message, const QString &info, bool openFolder)
{
    TKQUpdateDialogFRM dialog(ownerWindow());
    dialog.setTexts(message, info);
    if (openFolder)
        dialog.showOpenFolder();
    return dialog.exec();
}

int TKQUpdateFRM::credentialsDialog(const QString &message)
{
    TKQUpdateDialogFRM dialog(ownerWindow());
    dialog.setTexts(message, {});
    dialog.showCredentials(AsiakasID, NettiSalasana);
    const int result = dialog.exec();
    // Credentials change only on OK; the caller decides whether to store them.
    if (result == TKQUpdateDialogFRM::OK) {
        AsiakasID = dialog.asiakasId();
        NettiSalasana = dialog.nettiSalasana();
    }
    return result;
}

bool TKQUpdateFRM::settingsDialog(const QString &message)
{
    // The dialog is shown again after a check that did not return true, with the values entered.
    for (;;) {
        TKQUpdateDialogFRM dialog(ownerWindow());
        dialog.setTexts(message, {});
        dialog.showSettings(PaivitysTapa, AsiakasID, NettiSalasana);
        if (Service.address.isEmpty()) {
            dialog.LabelInfo->setText(QStringLiteral("<b>Päivityspalvelua ei ole määritetty tähän asennukseen.</b>"));
            dialog.LabelInfo->show();
            dialog.ActionCheck->setEnabled(false);
        }
        const int result = dialog.exec();
        // Cancel returns without storing and without applying the dialog's values.
        if (result == TKQUpdateDialogFRM::Cancel)
            return false;
        PaivitysTapa = dialog.mode();
        AsiakasID = dialog.asiakasId();
        NettiSalasana = dialog.nettiSalasana();
        // OK stores at once; any other result runs an interactive check in mode 2, and only a
        // check returning true stores and ends the loop.
        if (result == TKQUpdateDialogFRM::OK || CheckForUpdates(false, true, 2)) {
            StoreSettings();
            return true;
        }
    }
}

QString TKQUpdateFRM::feedbackLink(const QString &subject) const
{
    // Empty without a support address; the welcome and settings texts then leave out the feedback
    // sentence.
    if (Service.supportMail.isEmpty())
        return {};
    const QFileInfo program(QApplication::applicationFilePath());
    const QString href = QStringLiteral("mailto:") + Service.supportMail + QStringLiteral("?subject=") + subject
                         + QStringLiteral(" &body=%0A") + QStringLiteral("Ohjelma=") + program.completeBaseName()
                         + QStringLiteral("%0A") + QStringLiteral("Versio=") + GetOwnFileVersion() + u' '
                         + GetFileWriteDate(program.filePath()).toString(QStringLiteral("d.M.yyyy"))
                         + QStringLiteral("%0A%0A") + QStringLiteral("Asia=%0A%0A");
    // QUrl percent-encodes the mailto address, then '&' and '"' are escaped for the attribute; the
    // shown address is HTML-escaped.
    return QStringLiteral("<a href=\"") + attribute(QUrl(href).toString(QUrl::FullyEncoded)) + QStringLiteral("\">")
           + Service.supportMail.toHtmlEscaped() + QStringLiteral("</a>");
}

QString TKQUpdateFRM::welcomeText() const
{
    QString text = QStringLiteral(
        "Tervetuloa <b>Quenvikin Päivityspalvelua</b> käyttämään!<br><br>"
        "Päivityspalvelu etsii ohjelmaan uusimmat päivitykset heti, kun ne ilmestyvät. Jokaisessa kyselyssä "
        "palvelimelle lähetetään ohjelman tunnistetiedot sekä tietokoneen käyttöjärjestelmän tyyppi ja versio. "
        "Niiden perusteella valitaan sopiva päivitys ja kehitetään tuotteita.<br><br>"
        "<b>Voit valita haluamasi tavan noutaa päivitykset tähän tuotteeseen.</b> Päivitykset haetaan ohjelman "
        "käynnistyessä tai valinnasta <b>Ohje>Päivitykset</b>. Hyväksy automaattinen päivityspalvelu "
        "valitsemalla päivitystapa alta.<br><br>");
    if (const QString link = feedbackLink(QStringLiteral("Päivityspalvelun käyttöönotto")); !link.isEmpty())
        text += QStringLiteral("Palautetta voit lähettää osoitteeseen ") + link + QStringLiteral(".<br><br>");
    return text + QStringLiteral("Terveisin Quenvik Oy");
}

QString TKQUpdateFRM::settingsText() const
{
    QString text = QStringLiteral("<b>Quenvikin Päivityspalvelu</b><br>Muuta automaattisen päivityksen asetuksia tai "
                                  "tarkista onko päivityksiä saatavana<br>");
    if (const QString link = feedbackLink(QStringLiteral("Päivityspalvelun käyttäminen")); !link.isEmpty())
        text += QStringLiteral("Palautetta voit lähettää osoitteeseen ") + link + u'.';
    return text;
}
