#pragma once

#include "framework/update/ikqsoap.h"
#include "framework/update/updatesettings.h"

#include <QObject>
#include <QString>

class QTimer;
class QUrl;
class QWidget;

// The update-service client. It asks the maker's service whether a newer
// version exists and downloads an offered package, signed by the maker, into
// a folder of the user's own. Nothing downloaded is ever run: a package the
// user accepts is shown in its folder when the program ends, and the user
// installs it.
//
// The update mode and the version for which the welcome was last shown are
// kept in the registry storage ("KQUpdateFRM"), the credentials in their own
// owner-only file (UpdateCredentials).
class TKQUpdateFRM : public QObject {
    Q_OBJECT
public:
    // Update modes: 0 not chosen, 1 not in use, 2 notify of new updates.
    explicit TKQUpdateFRM(QObject *owner = nullptr);
    // Stores the settings.
    ~TKQUpdateFRM() override;

    int AsiakasID = 0;
    int NettiSalasana = 0;
    int PaivitysTapa = 0;
    // The version for which the welcome was last shown.
    QString Versio;
    // Set while the timed check runs.
    bool Silent = false;
    // Runs the timed check 6 seconds after the start-up check.
    QTimer *Timer1;
    UpdateService Service;

    // The main window's first show: the welcome when the mode is not chosen
    // (or the version changed in mode 1), then in mode 2 a component whose
    // timer runs the check; returns it, nullptr when none is left running.
    // Nothing happens while the installation has no service address.
    static TKQUpdateFRM *StartupCheck(QObject *owner);
    // "Päivitykset": the settings dialog of a component of its own.
    static void ShowSettings(QObject *owner);

    // Asks the service and downloads an offered package. Interactive shows
    // every failure; ShowMessages the service's messages. True when a
    // downloaded package was accepted for installation.
    bool CheckForUpdates(bool ShowMessages, bool Interactive, int Mode);
    // Downloads the package at `url` into `fileName` (through "<fileName>.part",
    // renamed once its signature "<url>.sig" has been checked). Returns the
    // Finnish reason of a failure, which leaves no file; empty on success.
    QString Download(const QUrl &url, const QString &fileName);
    void Timer1Timer();
    void StoreSettings();

    // At the program's start: removes the package folders of downloads that
    // a killed run left unfinished (only a "<name>.part" in the folder, or
    // nothing, older than any transfer may last). A downloaded package stays
    // for the user to install.
    static void SweepAbandonedDownloads();

    // The package accepted for installation, empty when none.
    static QString PendingPackage();
    // At the program's end: shows the pending package's folder through the
    // desktop with a message that the user installs it, then forgets it.
    static void ShowPendingPackage();

private:
    QWidget *ownerWindow() const;
    int messageDialog(const QString &message, const QString &info, bool openFolder);
    int credentialsDialog(const QString &message);
    // The settings dialog loop; true when it ended with OK.
    bool settingsDialog(const QString &message);
    QString welcomeText() const;
    QString settingsText() const;
    QString feedbackLink(const QString &subject) const;
    void fail(bool interactive, const QString &reason);
    bool downloadOffer(const TUpdatePacket &packet, const QString &message, bool interactive, int mode);

    UpdateCredentials m_stored;
};
