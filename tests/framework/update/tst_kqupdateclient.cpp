/*
 * Tests the update client TKQUpdateFRM, its transfers through UpdateTransfer, its credential file
 * and its package digest, against PaivitysPalvelin, a local https service, and Valityspalvelin.
 * The test object holds shared fixtures: a temporary folder made TMPDIR, a log folder, a signer,
 * three certificates, and the package bytes. init resets the transfer limits, the registry, the
 * credentials file and the server, and lets go of any pending package a failed case left. Each
 * case fills the server's tables, writes the service settings and the update mode, and answers the
 * client's dialogs through Dialogit. It then checks the calls and fetched paths the server
 * recorded, the dialogs seen, and the files left in the temporary folder.
 */
#include "dialogit.h"
#include "paivityspalvelin.h"
#include "valityspalvelin.h"

#include "framework/controls/radiogrp.h"
#include "framework/files/versioninfo.h"
#include "framework/forms/formstorage.h"
#include "framework/log/logengine.h"
#include "framework/log/logsystem.h"
#include "framework/update/ikqsoap.h"
#include "framework/update/kqupdateclient.h"
#include "framework/update/updatesignature.h"
#include "framework/update/updatetransfer.h"
#include "platform/registry/registry.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QCryptographicHash>
#include <QScopeGuard>
#include <QTcpServer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include "testimain.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Its signature is served at the same path plus ".sig"; the client is expected to fetch the
// signature first.
const QString paketinPolku = QStringLiteral("/paketit/Vexaro_2.1.zip");
// These three texts are looked for in the dialogs seen: the welcome, the question before a
// download, and the report that a package is ready.
const QString tervetuloa = QStringLiteral("Quenvikin Päivityspalvelua");
const QString kysymys = QStringLiteral("Ladataanko päivitys?");
const QString ladattu = QStringLiteral("Päivitys on valmiiksi ladattu");

// The folder's files and folders, below it.
QStringList sisalto(const QString &kansio)
{
    // Full paths of everything below the folder, hidden entries included, so an empty list means
    // nothing at all was left; the tests compare it with exact lists.
    QStringList nimet;
    QDirIterator it(kansio, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        nimet << it.next();
    return nimet;
}

// Takes the folders the desktop is asked to open.
class Tyopoyta : public QObject {
    Q_OBJECT
public:
    // The URLs in the order they were handed over.
    QList<QUrl> avatut;
public slots:
    // A slot because QDesktopServices::setUrlHandler calls it by its name, "avaa"; this catches
    // file URLs instead of opening them on the desktop.
    void avaa(const QUrl &url) { avatut << url; }
};

} // namespace

// QtTest runs initTestCase once, then init and cleanup around each case. The members below
// therefore outlive every case, and init and cleanup reset what a case may change.
class TestKQUpdateClient : public QObject {
    Q_OBJECT
private:
    TestSettings asetukset;
    // Becomes TMPDIR in initTestCase, so the client's download folders are made here, where
    // sisalto and siivoa can see them.
    QTemporaryDir tilapaiset;
    QTemporaryDir lokit;
    // Its public key is written as the service's key, and it signs the package, so the client's
    // signature check succeeds on the served bytes.
    paivitystesti::Allekirjoittaja valmistaja;
    paivitystesti::Varmenne hyva = paivitystesti::teeVarmenne(QStringLiteral("IP:127.0.0.1"));
    // An accepted authority, but one for another name, so a refusal of it can only come from the
    // host name check.
    paivitystesti::Varmenne vaaraNimi = paivitystesti::teeVarmenne(QStringLiteral("DNS:muu.example"));
    paivitystesti::Varmenne epaluotettu = paivitystesti::teeVarmenne(QStringLiteral("IP:127.0.0.1"));
    // Replaced by each case that needs a service, and reset in init, so a new server with a new
    // port serves each case.
    std::unique_ptr<PaivitysPalvelin> palvelin;
    // Filled once in initTestCase and served as the package in most cases.
    QByteArray paketti;

    // Writes the service address, a support address and the key, Base64-encoded, under the current
    // user's key. A failing QVERIFY here returns only from this helper; the test still records the
    // failure.
    static void asetaPalvelu(const QString &osoite, const QByteArray &avain)
    {
        Registry r(Registry::Root::CurrentUser);
        QVERIFY(r.openKey(QStringLiteral("\\Software\\Quenvik Oy\\Paivityspalvelu"), true));
        QVERIFY(r.writeString(QStringLiteral("Osoite"), osoite));
        QVERIFY(r.writeString(QStringLiteral("Tuki"), QStringLiteral("tuki@quenvik.example")));
        QVERIFY(r.writeString(QStringLiteral("Avain"), QString::fromLatin1(avain.toBase64())));
    }

    // The mode and the last version seen, which StartupCheck compares with the application's
    // version 2.0 (see startupWelcome).
    static void asetaTapa(int tapa, const QString &versio)
    {
        FormStorage s(QStringLiteral("KQUpdateFRM"));
        QVERIFY(s.writeInteger(QStringLiteral("PaivitysTapa"), tapa));
        QVERIFY(s.writeString(QStringLiteral("Versio"), versio));
    }

    // A service offering its package, with the package and its signature.
    void tarjoa()
    {
        // The new server gets a new port, so the offer below, which embeds paketinOsoite, must be
        // built after palvelin is replaced.
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        // An accepted offer with code 1001, the package's address, HTML notes and version 2.1.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 1001, QStringLiteral("Uusi <b>versio</b> 2.1"),
                                                                      paketinOsoite(),
                                                                      QStringLiteral("<ul><li>Korjauksia</li></ul>"),
                                                                      QStringLiteral("2.1")));
        palvelin->lisaaSoapVastaus(QStringLiteral("UpdateFinished"), PaivitysPalvelin::valmisVastaus());
        PaivitysPalvelin::Vastaus p;
        p.body = paketti;
        palvelin->asetaTiedosto(paketinPolku, p);
        PaivitysPalvelin::Vastaus s;
        // Signed over exactly the bytes served, so any change to either makes the signature check
        // fail.
        s.body = valmistaja.allekirjoita(paketti);
        palvelin->asetaTiedosto(paketinPolku + QStringLiteral(".sig"), s);
        // Registered last, with this server's address and the signer's key; the client reads these
        // when it checks.
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
    }

    // Dereferences palvelin, so it may be used only once a server is set.
    QString paketinOsoite() const { return palvelin->osoite() + paketinPolku; }

    // A CheckUpdateUser call posted to the service with `transfer`.
    UpdateTransfer::Result tarkista(UpdateTransfer &transfer) const
    {
        // The six parameters go in a fixed order, because the service checks the order of a call's
        // parameters. The two credentials are ints with the value 1, and the rest are strings "x".
        const QString kutsu = QStringLiteral("CheckUpdateUser");
        QList<IKQ_Get_KQpvSRV_200812::Parameter> parametrit;
        for (const char *nimi : {"AAsiakasID", "ANettiSalasana"})
            parametrit.append({QString::fromLatin1(nimi), QStringLiteral("int"), QStringLiteral("1")});
        for (const char *nimi : {"AComputer", "AOperatingSystem", "AAppName", "AAppVersion"})
            parametrit.append({QString::fromLatin1(nimi), QStringLiteral("string"), QStringLiteral("x")});
        // Posted straight to the service's path with its SOAP action, outside the client, so the
        // transfers can be tried alone.
        return transfer.post(QUrl(palvelin->osoite() + PaivitysPalvelin::Polku), IKQ_Get_KQpvSRV_200812::soapAction(kutsu),
                             IKQ_Get_KQpvSRV_200812::envelope(kutsu, parametrit));
    }

    void siivoa()
    {
        for (const QString &nimi : QDir(tilapaiset.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QDir(tilapaiset.path() + u'/' + nimi).removeRecursively();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(asetukset.install());
        QVERIFY(tilapaiset.isValid());
        // Set before anything asks for QDir::tempPath; the next line checks that Qt took it up.
        qputenv("TMPDIR", tilapaiset.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), tilapaiset.path());
        // The transfers follow the system's proxy settings: none but the
        // tests' own.
        for (const char *muuttuja : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY",
                                     "no_proxy", "NO_PROXY"})
            qunsetenv(muuttuja);
        // Debug-level logging to a file in lokit, which credentialsNeverReachLogOrRegistry reads
        // back.
        SetLogEngine(llDebug, lokit.filePath(QStringLiteral("paivitys_LOG.txt")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     nullptr, true);
        // The application's version: it is compared with the stored Versio and sent as
        // AAppVersion.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0"));
        // Only hyva's and vaaraNimi's certificates are given; epaluotettu is left out on purpose.
        UpdateTransfer::setTrustedAuthorities({hyva.certificate, vaaraNimi.certificate});
        // 300000 bytes of the pattern i * 7 mod 251, so a lost, doubled or shifted byte changes
        // the content and its digest.
        for (int i = 0; i < 300000; ++i)
            paketti.append(char(i * 7 % 251));
    }

    void init()
    {
        // Cases such as refusals and endlessPackageStopsAtTheLimit set these limits, so each case
        // starts from 0 again.
        UpdateTransfer::setIdleLimit(0);
        UpdateTransfer::setDeadline(0);
        UpdateTransfer::setPackageLimit(0);
        Registry r(Registry::Root::CurrentUser);
        // Removing the whole Software key clears the service settings and anything else an earlier
        // case wrote.
        r.deleteKey(QStringLiteral("\\Software"));
        QFile::remove(UpdateCredentials::fileName());
        // Destroys the previous case's server, so its port stops listening before a new one
        // starts.
        palvelin.reset();
        // A package a failed case left pending is no later case's: its file
        // is swept and it is let go, the box telling of the missing file answered.
        if (!TKQUpdateFRM::PendingPackage().isEmpty()) {
            siivoa();
            Dialogit dialogit;
            // The Dialogit in scope answers the box this shows.
            TKQUpdateFRM::ShowPendingPackage();
        }
    }

    // Removes the download folders a case left, so the next case's sisalto checks start empty.
    void cleanup() { siivoa(); }

    void startupWithModeOneAndTheSameVersionAsksNothing()
    {
        // The stored version equals the application's 2.0, so mode 1 has nothing to ask: no
        // dialog, no form returned and no connection.
        tarjoa();
        asetaTapa(1, QStringLiteral("2.0"));
        Dialogit dialogit;
        QCOMPARE(TKQUpdateFRM::StartupCheck(nullptr), nullptr);
        QVERIFY(dialogit.nahdyt.isEmpty());
        QCOMPARE(palvelin->yhteydet(), 0);
    }

    void startupWelcome_data()
    {
        QTest::addColumn<int>("tapa");
        QTest::addColumn<QString>("versio");
        QTest::addColumn<bool>("tervehdys");
        QTest::addColumn<int>("luettu");
        QTest::addColumn<bool>("ajastin");
        // Columns: the stored mode and version, whether the welcome shows, the mode the form
        // reads, and whether a timed check is started.
        QTest::newRow("mode not chosen") << 0 << "2.0" << true << 0 << false;
        QTest::newRow("mode 1, newer version") << 1 << "1.9" << true << 1 << false;
        QTest::newRow("mode 2, newer version") << 2 << "1.9" << false << 2 << true;
        // A stored 4 reads back as 2, the timed mode.
        QTest::newRow("stored mode 4 is 2") << 4 << "2.0" << false << 2 << true;
    }

    void startupWelcome()
    {
        QFETCH(int, tapa);
        QFETCH(QString, versio);
        QFETCH(bool, tervehdys);
        QFETCH(int, luettu);
        QFETCH(bool, ajastin);
        tarjoa();
        asetaTapa(tapa, versio);
        // A temporary form reads the stored mode, which may differ from the stored number, as the
        // last row shows.
        QCOMPARE(TKQUpdateFRM(nullptr).PaivitysTapa, luettu);
        Dialogit dialogit;
        // The welcome is cancelled.
        dialogit.toimi = &Dialogit::peruuta;
        std::unique_ptr<TKQUpdateFRM> kaynnissa(TKQUpdateFRM::StartupCheck(nullptr));
        QCOMPARE(dialogit.maara(tervetuloa), tervehdys ? 1 : 0);
        QCOMPARE(dialogit.nahdyt.size(), tervehdys ? 1 : 0);
        // Only the timed mode returns a running form, whose Timer1 is set to 6000 ms.
        QCOMPARE(kaynnissa != nullptr, ajastin);
        if (kaynnissa) {
            QVERIFY(kaynnissa->Timer1->isActive());
            QCOMPARE(kaynnissa->Timer1->interval(), 6000);
        }
        // The welcome is not shown again for this version.
        if (tervehdys && tapa == 1)
            QCOMPARE(FormStorage(QStringLiteral("KQUpdateFRM")).readString(QStringLiteral("Versio")), QStringLiteral("2.0"));
        // Startup makes no connection: in the timed mode the check waits for the timer.
        QCOMPARE(palvelin->yhteydet(), 0);
    }

    void welcomeChoiceIsStoredAndCredentialsKeptApart()
    {
        tarjoa();
        Dialogit dialogit;
        dialogit.toimi = [](QWidget &w) {
            auto &d = static_cast<TKQUpdateDialogFRM &>(w);
            QVERIFY(d.PanelBottom->isVisible());
            // The second button is expected disabled while the welcome is shown.
            QVERIFY(!d.RadioGroupPaivitystapa->button(2)->isEnabled());
            // Clicking the button with index 1 is stored as mode 2, as checked below.
            QTest::mouseClick(d.RadioGroupPaivitystapa->button(1), Qt::LeftButton);
            QTest::keyClicks(d.EditAsiakasID, QStringLiteral("73915264"));
            QTest::keyClicks(d.EditNettiSalasana, QStringLiteral("48260317"));
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        };
        std::unique_ptr<TKQUpdateFRM> kaynnissa(TKQUpdateFRM::StartupCheck(nullptr));
        QCOMPARE(dialogit.maara(tervetuloa), 1);
        QVERIFY(kaynnissa);
        QVERIFY(kaynnissa->Timer1->isActive());
        // The form is destroyed before the stored values are read.
        kaynnissa.reset();
        QCOMPARE(FormStorage(QStringLiteral("KQUpdateFRM")).readInteger(QStringLiteral("PaivitysTapa")), 2);
        const QFileInfo tunnukset(UpdateCredentials::fileName());
        QVERIFY(tunnukset.exists());
        // 0x0777 keeps QFileDevice's user, group and other bits and drops the owner bits; only the
        // user's read and write may remain.
        QCOMPARE(tunnukset.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(UpdateCredentials::read().asiakasId, 73915264);
        QCOMPARE(UpdateCredentials::read().nettiSalasana, 48260317);
        // Read as raw bytes, so the numbers cannot hide in any encoding of a stored value.
        QFile rekisteri(Registry::fileOf(Registry::Root::CurrentUser));
        QVERIFY(rekisteri.open(QIODevice::ReadOnly));
        const QByteArray r = rekisteri.readAll();
        QVERIFY(!r.contains("73915264"));
        QVERIFY(!r.contains("48260317"));
    }

    // Numbers of one length written in quick succession are each read back,
    // also where the file was removed before a write: the file keeps its
    // size, and its date may stay within one tick of the file system's clock.
    void credentialsOfOneLengthAreReadBack()
    {
        for (int i = 0; i < 200; ++i) {
            // The file is removed before every fourth write, at i = 1, 5, 9 and so on, so a write
            // into a new file is tried too.
            if (i % 4 == 1)
                QFile::remove(UpdateCredentials::fileName());
            // Alternates between two pairs of 8-digit numbers, so each write has the same size as
            // the one before: i = 0 writes 48260317 and 55667788, i = 1 writes 73915264 and
            // 11223344.
            const UpdateCredentials kirjoitetut{i % 2 ? 73915264 : 48260317, i % 2 ? 11223344 : 55667788};
            QVERIFY(kirjoitetut.write());
            QCOMPARE(UpdateCredentials::read().asiakasId, kirjoitetut.asiakasId);
            QCOMPARE(UpdateCredentials::read().nettiSalasana, kirjoitetut.nettiSalasana);
        }
    }

    // The timed check with a package offered: asked, downloaded, verified,
    // reported and, after OK, pending; at the program's end its folder is
    // shown and nothing is run.
    void timedCheckDownloadsVerifiedPackage()
    {
        tarjoa();
        asetaTapa(2, QStringLiteral("2.0"));
        // Credentials stored beforehand, so the timed check does not ask for them.
        UpdateCredentials{73915264, 48260317}.write();

        Dialogit dialogit;
        TKQUpdateFRM *kaynnissa = TKQUpdateFRM::StartupCheck(nullptr);
        QVERIFY(kaynnissa);
        // Tracks the form, which is expected to delete itself after the check.
        QPointer<TKQUpdateFRM> seurattava(kaynnissa);
        // Called directly instead of waiting the 6000 ms.
        kaynnissa->Timer1Timer();
        // Runs the deferred deletions, so a deleteLater from the form takes effect before the
        // QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!seurattava);

        // The server found nothing wrong in any request: paths, SOAP actions and parameter order.
        QCOMPARE(palvelin->virheet(), QStringList());
        QCOMPARE(dialogit.maara(kysymys), 1);
        QCOMPARE(dialogit.maara(ladattu), 1);
        QCOMPARE(dialogit.viesteja(), 0);
        const QList<PaivitysPalvelin::Kutsu> kutsut = palvelin->kutsut();
        // Two calls: the check, then the UpdateFinished report.
        QCOMPARE(kutsut.size(), 2);
        const auto &tarkistus = kutsut[0].values;
        QCOMPARE(tarkistus.value("AAsiakasID"), QStringLiteral("73915264"));
        QCOMPARE(tarkistus.value("ANettiSalasana"), QStringLiteral("48260317"));
        QCOMPARE(tarkistus.value("AOperatingSystem"), GetOSVersionText());
        QCOMPARE(tarkistus.value("AAppName"), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(tarkistus.value("AAppVersion"), QStringLiteral("2.0"));
        const auto &valmis = kutsut[1].values;
        QCOMPARE(kutsut[1].operation, QStringLiteral("UpdateFinished"));
        // The report's values for a fetched package, naming the package's file name and the
        // offered version.
        QCOMPARE(valmis.value("AResult"), QStringLiteral("1003"));
        QCOMPARE(valmis.value("AvirheKoodi"), QStringLiteral("0"));
        QCOMPARE(valmis.value("AException"), QStringLiteral("Paketti imuroitu..."));
        QCOMPARE(valmis.value("APvPaketti"), QStringLiteral("Vexaro_2.1.zip"));
        QCOMPARE(valmis.value("AAppVersion"), QStringLiteral("2.1"));
        // The signature is fetched before the package.
        QCOMPARE(palvelin->haetut(), QStringList({paketinPolku + QStringLiteral(".sig"), paketinPolku}));

        // The package is saved under its address's name in a folder of the user's own.
        const QString odottaa = TKQUpdateFRM::PendingPackage();
        const QFileInfo tiedosto(odottaa);
        QCOMPARE(tiedosto.fileName(), QStringLiteral("Vexaro_2.1.zip"));
        // section(u'/', 0, -2) drops the last part of the folder's path. Example: "/t/abc" gives
        // "/t". So the package folder sits directly under tilapaiset.
        QCOMPARE(tiedosto.absoluteDir().absolutePath().section(u'/', 0, -2), tilapaiset.path());
        // The folder is open to its user alone, read, write and enter, with no group or other
        // bits.
        QCOMPARE(QFileInfo(tiedosto.absolutePath()).permissions() & 0x0777,
                 QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        QCOMPARE(tiedosto.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Nothing else is left in the temporary folder: just the package folder and the package.
        QCOMPARE(sisalto(tilapaiset.path()), QStringList({tiedosto.absolutePath(), odottaa}));
        QFile f(odottaa);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), paketti);
        f.close();

        // The program's end: the desktop shows the folder, and the package,
        // a script that would leave a mark were it run, is not started.
        QFile::remove(odottaa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QString jalki = tilapaiset.path() + QStringLiteral("/ajettu");
        f.write("#!/bin/sh\ntouch " + jalki.toLocal8Bit() + "\n");
        f.close();
        Tyopoyta tyopoyta;
        // File URLs reach tyopoyta instead of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &tyopoyta, "avaa");
        // Cleared so that the first dialog seen from here on is the one shown at the program's
        // end.
        dialogit.nahdyt.clear();
        // The single-shot quit makes exec return at once, which takes the client through the
        // program's end.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Exactly one folder is opened: the package's own.
        QCOMPARE(tyopoyta.avatut, QList<QUrl>({QUrl::fromLocalFile(tiedosto.absolutePath())}));
        QCOMPARE(dialogit.viesteja(), 1);
        QVERIFY(dialogit.nahdyt[0].teksti.contains(QStringLiteral("asenna päivitys")));
        QVERIFY(TKQUpdateFRM::PendingPackage().isEmpty());
        QVERIFY(!QFileInfo::exists(jalki));
        // Neither the user's nor the owner's execute bit is set on the package.
        QVERIFY(!(QFileInfo(odottaa).permissions() & (QFileDevice::ExeUser | QFileDevice::ExeOwner)));
    }

    void credentialsRefusedTwiceMakesTwoCalls()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        // One answer with code 3010, and the last answer stays, so every check gets it.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 3010, QStringLiteral("Tunnukset eivät kelpaa")));
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        UpdateCredentials{11, 12}.write();
        Dialogit dialogit;
        // Every dialog is answered OK. The credentials dialog shows only its credentials panel,
        // and its customer number is replaced with 555.
        dialogit.toimi = [](QWidget &w) {
            if (auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w)) {
                QVERIFY(d->PanelTunnukset->isVisible());
                QVERIFY(!d->PanelBottom->isVisible());
                d->EditAsiakasID->selectAll();
                QTest::keyClicks(d->EditAsiakasID, QStringLiteral("555"));
            }
            Dialogit::ok(w);
        };
        TKQUpdateFRM asiakas(nullptr);
        // Refused both times. The first call carries the stored 11, the second the typed 555, and
        // the reading stops there.
        QVERIFY(!asiakas.CheckForUpdates(false, true, 2));
        const auto kutsut = palvelin->kutsut();
        QCOMPARE(kutsut.size(), 2);
        QCOMPARE(kutsut[0].values.value("AAsiakasID"), QStringLiteral("11"));
        QCOMPARE(kutsut[1].values.value("AAsiakasID"), QStringLiteral("555"));
        // The service's refusal is shown once, as the only message.
        QCOMPARE(dialogit.maara(QStringLiteral("Tunnukset eivät kelpaa")), 1);
        QCOMPARE(dialogit.viesteja(), 1);
        QCOMPARE(palvelin->virheet(), QStringList());
    }

    void code2000AsksForCredentials()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        // Code 2000: the client answers by asking for credentials.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 2000, QStringLiteral("Tunnukset puuttuvat")));
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        Dialogit dialogit;
        bool asetukset = false;
        // Records whether the dialog shown is the settings one, with its bottom panel and check
        // button, and cancels it.
        dialogit.toimi = [&asetukset](QWidget &w) {
            if (auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w))
                asetukset = d->PanelBottom->isVisible() && d->ButtonCheck->isVisible();
            Dialogit::peruuta(w);
        };
        TKQUpdateFRM asiakas(nullptr);
        QVERIFY(!asiakas.CheckForUpdates(false, false, 2));
        QCOMPARE(dialogit.nahdyt.size(), 1);
        QVERIFY(dialogit.nahdyt[0].teksti.startsWith(QStringLiteral("Anna päivitystunnukset")));
        QVERIFY(asetukset);
        // One call, and nothing more after the cancel.
        QCOMPARE(palvelin->kutsut().size(), 1);
    }

    void serviceMessageIsShownSafely()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        palvelin->lisaaSoapVastaus(
            QStringLiteral("CheckUpdateUser"),
            PaivitysPalvelin::tarkistusVastaus(true, 1000, QStringLiteral("Ei <b>uutta</b> <a href=\"https://x\">linkki</a><script>x</script>")));
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        Dialogit dialogit;
        TKQUpdateFRM asiakas(nullptr);
        QVERIFY(!asiakas.CheckForUpdates(true, true, 2));
        QCOMPARE(dialogit.nahdyt.size(), 2);
        const QString teksti = dialogit.nahdyt[0].teksti;
        // Bold markup is kept, but the link and the script are gone from the text shown.
        QVERIFY(teksti.contains(QStringLiteral("<b>uutta</b>")));
        QVERIFY(!teksti.contains(QStringLiteral("<a ")));
        QVERIFY(!teksti.contains(QStringLiteral("<script")));
    }

    // Every refusal leaves no file, reports nothing as done, tells why when
    // asked interactively and stays silent in the timed check.
    void refusals_data()
    {
        // tapaus selects the case, yhteys tells whether the service call is reached, and syy is a
        // part of the reason shown interactively.
        QTest::addColumn<QString>("tapaus");
        QTest::addColumn<bool>("yhteys");
        QTest::addColumn<QString>("syy");
        // The first three rows are refused before any call: a plain http service, a certificate
        // with no accepted issuer, and a name other than 127.0.0.1.
        QTest::newRow("http service") << "http service" << false << "ei ole suojattu https-osoite";
        QTest::newRow("untrusted certificate") << "untrusted certificate" << false << "varmenteeseen ei luoteta";
        QTest::newRow("wrong host name") << "wrong host name" << false << "toiselle nimelle kuin 127.0.0.1";
        QTest::newRow("http package") << "http package" << true << "Päivityspaketin osoite ei ole suojattu";
        QTest::newRow("bad signature") << "bad signature" << true << "allekirjoitus ei ole kelvollinen";
        QTest::newRow("missing signature") << "missing signature" << true << "allekirjoitusta ei saatu";
        QTest::newRow("truncated download") << "truncated download" << true << "katkaisi yhteyden kesken";
        QTest::newRow("404 page") << "404 page" << true << "virheellä 404";
        QTest::newRow("oversize answer") << "oversize answer" << true << "yli 65536 tavua";
        QTest::newRow("attribute flood") << "attribute flood" << true << "yli 65536 tavua";
        QTest::newRow("attribute flood without length") << "attribute flood without length" << true
                                                         << "yli 65536 tavua";
        // The 1073741824 in the reason is the package limit this case goes past.
        QTest::newRow("oversize package") << "oversize package" << true << "yli 1073741824 tavua";
        QTest::newRow("dot dot") << "dot dot" << true << "kelvollista tiedoston nimeä";
        QTest::newRow("encoded slash") << "encoded slash" << true << "kelvollista tiedoston nimeä";
        QTest::newRow("no length") << "no length" << true << "ei kertonut päivityspaketin kokoa";
        QTest::newRow("no data") << "no data" << true << "ei tullut tietoa";
        QTest::newRow("no key") << "no key" << true << "tarkistusavainta ei ole asetettu";
        QTest::newRow("redirect loop") << "redirect loop" << true << "ohjasi siirron uudelleen yli 5 kertaa";
        QTest::newRow("trickling package") << "trickling package" << true << "ei valmistunut 2 sekunnissa";
    }

    void refusals()
    {
        QFETCH(QString, tapaus);
        QFETCH(bool, yhteys);
        QFETCH(QString, syy);
        // Each case runs twice: as the timed check and as an interactive one.
        for (const bool ajastettu : {true, false}) {
            // QtTest calls init once for each row, so it is called here to reset the registry,
            // limits and server between the two passes.
            init();
            palvelin = std::make_unique<PaivitysPalvelin>();
            // The certificates make the certificate rows fail: epaluotettu on its issuer,
            // vaaraNimi on its name.
            QVERIFY(palvelin->kaynnista(tapaus == "untrusted certificate" ? epaluotettu
                                        : tapaus == "wrong host name"     ? vaaraNimi
                                                                          : hyva));
            QString paketinUrl = palvelin->osoite() + paketinPolku;
            QString palvelu = palvelin->osoite();
            QByteArray avain = valmistaja.julkinen();
            PaivitysPalvelin::Vastaus p;
            p.body = paketti;
            PaivitysPalvelin::Vastaus s;
            s.body = valmistaja.allekirjoita(paketti);
            QByteArray vastaus;
            if (tapaus == "http service")
                palvelu.replace(QStringLiteral("https:"), QStringLiteral("http:"));
            else if (tapaus == "http package")
                paketinUrl.replace(QStringLiteral("https:"), QStringLiteral("http:"));
            else if (tapaus == "bad signature")
                s.body = valmistaja.allekirjoita(paketti + "x");
            else if (tapaus == "missing signature")
                s.status = 404;
            else if (tapaus == "truncated download")
                p.cutAfter = paketti.size() / 2;
            else if (tapaus == "404 page")
                p.status = 404;
            else if (tapaus == "oversize answer")
                vastaus = PaivitysPalvelin::tarkistusVastaus(true, 1001, QString(UpdateTransfer::AnswerLimit, u'x'),
                                                             paketinUrl);
            else if (tapaus.startsWith("attribute flood")) {
                // One element of 80 000 attributes, about a megabyte.
                QByteArray tulva;
                // Each attribute adds 10 to 14 bytes, so 80000 of them make over a megabyte, as
                // checked below.
                for (int i = 0; i < 80000; ++i)
                    tulva += " attr" + QByteArray::number(i) + "=\"\"";
                vastaus = PaivitysPalvelin::tarkistusVastaus(true, 1001, QStringLiteral("Uusi versio"), paketinUrl)
                              .replace("<ACode", "<ACode" + tulva);
                QVERIFY(vastaus.size() > 1000000);
            } else if (tapaus == "oversize package") {
                // The announced length passes the limit and no body follows, so only the announced
                // length can trigger the refusal.
                p.announced = UpdateTransfer::PackageLimit + 1;
                p.stall = true;
            } else if (tapaus == "dot dot")
                paketinUrl = palvelin->osoite() + QStringLiteral("/paketit/..");
            else if (tapaus == "encoded slash")
                paketinUrl = palvelin->osoite() + QStringLiteral("/paketit/..%2F..%2F.bashrc");
            else if (tapaus == "no length")
                p.announced = -2;
            else if (tapaus == "no data") {
                // Headers and then silence; the idle limit of 300 ms ends the transfer.
                p.cutAfter = -1;
                p.stall = true;
                UpdateTransfer::setIdleLimit(300);
            } else if (tapaus == "no key")
                avain.clear();
            else if (tapaus == "redirect loop") {
                // The signature redirects to itself, so the redirects never end.
                s.status = 302;
                s.location = (paketinPolku + QStringLiteral(".sig")).toUtf8();
            } else if (tapaus == "trickling package") {
                // A byte every 20 ms never trips the idle limit; the deadline ends it.
                p.trickleMs = 20;
                UpdateTransfer::setDeadline(1500);
            }
            // Every case that changed no answer gets the plain offer of its package address.
            if (vastaus.isEmpty())
                vastaus = PaivitysPalvelin::tarkistusVastaus(true, 1001, QStringLiteral("Uusi versio"), paketinUrl);
            PaivitysPalvelin::Vastaus tarkistus;
            tarkistus.body = vastaus;
            // Without a length, the flood must be stopped while it is being read, not judged by an
            // announced size.
            if (tapaus == "attribute flood without length")
                tarkistus.announced = -2;
            palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), tarkistus);
            palvelin->lisaaSoapVastaus(QStringLiteral("UpdateFinished"), PaivitysPalvelin::valmisVastaus());
            palvelin->asetaTiedosto(paketinPolku, p);
            palvelin->asetaTiedosto(paketinPolku + QStringLiteral(".sig"), s);
            asetaPalvelu(palvelu, avain);
            asetaTapa(2, QStringLiteral("2.0"));

            Dialogit dialogit;
            bool tulos = true;
            if (ajastettu) {
                TKQUpdateFRM *kaynnissa = TKQUpdateFRM::StartupCheck(nullptr);
                QVERIFY(kaynnissa);
                kaynnissa->Timer1Timer();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // The timed path returns no result, so it counts as a failure for the shared
                // checks below.
                tulos = false;
            } else {
                tulos = TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2);
            }
            QVERIFY(!tulos);
            QVERIFY(TKQUpdateFRM::PendingPackage().isEmpty());
            QCOMPARE(sisalto(tilapaiset.path()), QStringList());
            // Nothing is reported as done to the service.
            for (const auto &kutsu : palvelin->kutsut())
                QVERIFY(kutsu.operation != QStringLiteral("UpdateFinished"));
            QCOMPARE(dialogit.maara(ladattu), 0);
            // Only the question of the offer may come in the timed check.
            QCOMPARE(dialogit.viesteja(), ajastettu ? 0 : 1);
            // All dialogs other than the offer's question: none in the timed check, and one with
            // the reason when interactive.
            QCOMPARE(dialogit.nahdyt.size() - dialogit.maara(kysymys), ajastettu ? 0 : 1);
            QCOMPARE(dialogit.maara(syy), ajastettu ? 0 : 1);
            if (!yhteys)
                QVERIFY(palvelin->kutsut().isEmpty());
            // A plain http address is refused before any connection is made.
            if (tapaus == "http service")
                QCOMPARE(palvelin->yhteydet(), 0);
            // These are refused before any file is fetched, including the signature.
            if (tapaus == "http package" || tapaus == "dot dot" || tapaus == "encoded slash" || tapaus == "no key")
                QCOMPARE(palvelin->haetut(), QStringList());
            QCOMPARE(palvelin->virheet(), QStringList());
        }
    }

    void credentialsNeverReachLogOrRegistry()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        const QString osoite = palvelin->osoite() + paketinPolku;
        // The answers are taken in turn: first a refusal with code 3010, then an offer with code
        // 1002.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 3010, QStringLiteral("Tarkista tunnukset")));
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 1002, QStringLiteral("Uusi versio"), osoite));
        palvelin->lisaaSoapVastaus(QStringLiteral("UpdateFinished"), PaivitysPalvelin::valmisVastaus());
        PaivitysPalvelin::Vastaus p;
        p.body = paketti;
        palvelin->asetaTiedosto(paketinPolku, p);
        PaivitysPalvelin::Vastaus s;
        s.body = valmistaja.allekirjoita(paketti);
        palvelin->asetaTiedosto(paketinPolku + QStringLiteral(".sig"), s);
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());

        // "Päivitykset": numbers typed, "Tarkista päivitykset"; the service
        // asks for the credentials again, then offers a package.
        Dialogit dialogit;
        // The settings dialog gets both numbers typed and its check button clicked. The
        // credentials dialog asked for after the refusal gets a new password, 48260318. Every
        // other dialog is answered OK.
        dialogit.toimi = [](QWidget &w) {
            auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w);
            if (d && d->ButtonCheck->isVisible()) {
                QTest::keyClicks(d->EditAsiakasID, QStringLiteral("73915264"));
                QTest::keyClicks(d->EditNettiSalasana, QStringLiteral("48260317"));
                QTest::mouseClick(d->ButtonCheck, Qt::LeftButton);
                return;
            }
            if (d && d->PanelTunnukset->isVisible()) {
                d->EditNettiSalasana->selectAll();
                QTest::keyClicks(d->EditNettiSalasana, QStringLiteral("48260318"));
            }
            Dialogit::ok(w);
        };
        TKQUpdateFRM::ShowSettings(nullptr);
        QCOMPARE(palvelin->virheet(), QStringList());
        // Three calls: the refused check, the check with the new password, and UpdateFinished.
        QCOMPARE(palvelin->kutsut().size(), 3);
        QCOMPARE(palvelin->kutsut()[0].values.value("AAsiakasID"), QStringLiteral("73915264"));
        QCOMPARE(palvelin->kutsut()[1].values.value("ANettiSalasana"), QStringLiteral("48260318"));
        QVERIFY(!TKQUpdateFRM::PendingPackage().isEmpty());
        QCOMPARE(dialogit.maara(QStringLiteral("Muuta automaattisen päivityksen asetuksia")), 1);
        QCOMPARE(dialogit.maara(QStringLiteral("Tarkista tunnukset")), 1);

        // A refused check writes its reason to the log, without the numbers.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 3010, QStringLiteral("Ei kelpaa")));
        dialogit.toimi = &Dialogit::peruuta;
        // An interactive check that is refused and cancelled, so its reason is logged.
        TKQUpdateFRM(nullptr).CheckForUpdates(false, false, 2);

        const QFileInfo tunnukset(UpdateCredentials::fileName());
        QCOMPARE(tunnukset.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(UpdateCredentials::read().nettiSalasana, 48260318);
        QFile l(lokit.filePath(QStringLiteral("paivitys_LOG.txt")));
        QVERIFY(l.open(QIODevice::ReadOnly));
        QFile r(Registry::fileOf(Registry::Root::CurrentUser));
        QVERIFY(r.open(QIODevice::ReadOnly));
        // The log and the registry file, as raw bytes, hold none of the numbers typed or stored.
        for (const QByteArray &sisalto : {l.readAll(), r.readAll()})
            for (const char *luku : {"73915264", "48260317", "48260318"})
                QVERIFY2(!sisalto.contains(luku), luku);
        // The log is not empty, so the absence checked above is meaningful.
        QVERIFY(l.size() > 0);

        // The pending package is shown here; the end of the program is tried above.
        Tyopoyta tyopoyta;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &tyopoyta, "avaa");
        dialogit.toimi = &Dialogit::ok;
        // Lets the pending package go, so init of the next case finds none.
        TKQUpdateFRM::ShowPendingPackage();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(tyopoyta.avatut.size(), 1);
    }

    // "Tarkista päivitykset" with a number a box refuses (past either box's
    // top): the refusal is shown, the dialog stays with the text for its
    // correction, and nothing is sent or kept. The corrected number is sent.
    void refusedCredentialIsNeitherSentNorKept_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        // Eleven digits, and 2147483648, one past the largest 32-bit int, for each field.
        QTest::newRow("asiakasnumero, 11 numeroa") << "EditAsiakasID" << "99999999999";
        QTest::newRow("asiakasnumero, yksi yli") << "EditAsiakasID" << "2147483648";
        QTest::newRow("salasana, 11 numeroa") << "EditNettiSalasana" << "99999999999";
        QTest::newRow("salasana, yksi yli") << "EditNettiSalasana" << "2147483648";
    }

    void refusedCredentialIsNeitherSentNorKept()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"),
                                   PaivitysPalvelin::tarkistusVastaus(true, 3010, QStringLiteral("Tarkista tunnukset")));
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        Dialogit dialogit;
        int kutsujaHylkayksenJalkeen = -1;
        bool aukiHylkayksenJalkeen = false;
        QString jaljella;
        bool tehty = false;
        dialogit.toimi = [&](QWidget &w) {
            auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w);
            // Acts only on the first settings dialog that has its check button; every other dialog
            // is cancelled.
            if (!d || !d->ButtonCheck->isVisible() || tehty) {
                Dialogit::peruuta(w);
                return;
            }
            tehty = true;
            QTest::keyClicks(d->EditAsiakasID, QStringLiteral("73915264"));
            QTest::keyClicks(d->EditNettiSalasana, QStringLiteral("48260317"));
            // The field is found by its object name, taken from the data column.
            auto *muokattava = d->findChild<QLineEdit *>(kentta);
            muokattava->selectAll();
            QTest::keyClicks(muokattava, kirjoitettu);
            QTest::mouseClick(d->ButtonCheck, Qt::LeftButton);
            // Taken right after the refused click: no call, the dialog still open, and the text
            // kept for correction.
            kutsujaHylkayksenJalkeen = palvelin->kutsut().size();
            aukiHylkayksenJalkeen = d->isVisible();
            jaljella = muokattava->text();
            // Corrected: the typed number goes.
            muokattava->selectAll();
            QTest::keyClicks(muokattava, QStringLiteral("555"));
            QTest::mouseClick(d->ButtonCheck, Qt::LeftButton);
        };
        TKQUpdateFRM::ShowSettings(nullptr);
        QVERIFY(tehty);
        QCOMPARE(kutsujaHylkayksenJalkeen, 0);
        QVERIFY(aukiHylkayksenJalkeen);
        QCOMPARE(jaljella, kirjoitettu);
        // The refusal names the allowed range; the second dialog seen, if any, is printed on
        // failure.
        QVERIFY2(dialogit.maara(QStringLiteral("kokonaisluku väliltä 0–2147483647")) >= 1,
                 qPrintable(dialogit.nahdyt.value(1).teksti));
        // A hidden number is not repeated in its refusal.
        if (kentta == QStringLiteral("EditNettiSalasana"))
            QCOMPARE(dialogit.maara(kirjoitettu), 0);
        const auto kutsut = palvelin->kutsut();
        // Only the corrected click made a call, carrying 555.
        QCOMPARE(kutsut.size(), 1);
        const char *avain = kentta == QStringLiteral("EditAsiakasID") ? "AAsiakasID" : "ANettiSalasana";
        QCOMPARE(kutsut[0].values.value(avain), QStringLiteral("555"));
        // The field that was not edited kept its typed number, so neither is sent as 0.
        for (const char *tunnus : {"AAsiakasID", "ANettiSalasana"})
            QVERIFY(kutsut[0].values.value(tunnus) != QStringLiteral("0"));
    }

    void notConfiguredServiceSendsNothing()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        // Mode 0 and no stored version, while init left no service settings.
        asetaTapa(0, QString());
        Dialogit dialogit;
        QCOMPARE(TKQUpdateFRM::StartupCheck(nullptr), nullptr);
        QVERIFY(dialogit.nahdyt.isEmpty());
        bool tarkistus = true;
        dialogit.toimi = [&tarkistus](QWidget &w) {
            // The check button is expected disabled, as no service is set.
            tarkistus = static_cast<TKQUpdateDialogFRM &>(w).ButtonCheck->isEnabled();
            Dialogit::peruuta(w);
        };
        TKQUpdateFRM::ShowSettings(nullptr);
        QCOMPARE(dialogit.maara(QStringLiteral("ei ole määritetty")), 1);
        QVERIFY(!tarkistus);
        dialogit.toimi = &Dialogit::ok;
        QVERIFY(!TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2));
        // The interactive check says the same, once more.
        QCOMPARE(dialogit.maara(QStringLiteral("ei ole määritetty")), 2);
        // Nothing reached the server in any of the three attempts.
        QCOMPARE(palvelin->yhteydet(), 0);
    }

    // An answer deeper than any the service gives is refused at its first
    // level too deep, however deep it goes within the answer's limit; a
    // deeper one outgrows the limit and is refused unread.
    void deepAnswerIsRefused_data()
    {
        QTest::addColumn<int>("tasoja");
        QTest::addColumn<QString>("syy");
        const QString syva = QStringLiteral("Päivityspalvelun vastaus on rakenteeltaan liian syvä");
        const QString suuri = QStringLiteral("Palvelimen vastaus on liian suuri (yli 65536 tavua)");
        // Each level adds 7 bytes. 9000 levels make 63000 bytes and keep the answer within 65536,
        // so the depth check refuses it; 20000 levels make 140000 bytes and are refused on size
        // before parsing.
        QTest::newRow("one level too deep") << 1 << syva;
        QTest::newRow("9 000 levels") << 9000 << syva;
        QTest::newRow("20 000 levels") << 20000 << suuri;
        QTest::newRow("100 000 levels") << 100000 << suuri;
    }

    void deepAnswerIsRefused()
    {
        QFETCH(int, tasoja);
        QFETCH(QString, syy);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        const QByteArray vastaus =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:CheckUpdateUserResponse "
            "xmlns:NS1=\"urn:KQ_Get_KQpvSRVIntf-IKQ_Get_KQpvSRV_200812\"><return>true</return><ACode>1000</ACode>"
            "<AMessage>Ei uutta</AMessage><AUpdatePacket><AppName>"
            + QByteArray("<a>").repeated(tasoja) + QByteArray("</a>").repeated(tasoja)
            + "</AppName></AUpdatePacket></NS1:CheckUpdateUserResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        // Confirms that the rows fall on each side of the limit: over it exactly when there are
        // more than 9000 levels.
        QCOMPARE(vastaus.size() > UpdateTransfer::AnswerLimit, tasoja > 9000);
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), vastaus);
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        Dialogit dialogit;
        // One dialog, with the service-error prefix before the reason.
        QVERIFY(!TKQUpdateFRM(nullptr).CheckForUpdates(true, true, 2));
        QCOMPARE(dialogit.nahdyt.size(), 1);
        QCOMPARE(dialogit.maara(QStringLiteral("Virhe päivityspalvelussa: ") + syy), 1);
        QCOMPARE(palvelin->virheet(), QStringList());
    }

    // A fault's text is the server's: it is shown as it stands, its markup
    // as characters.
    void faultTextIsShownAsPlainText()
    {
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        PaivitysPalvelin::Vastaus vika;
        vika.status = 500;
        // A SOAP fault with status 500 whose faultstring carries escaped markup.
        vika.body = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                    "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>&lt;b&gt;Huolto"
                    "&lt;/b&gt; &lt;a href=\"https://x.example\"&gt;tästä&lt;/a&gt;&lt;img src=\"x\"&gt;</faultstring>"
                    "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), vika);
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        Dialogit dialogit;
        QList<Qt::TextFormat> muodot;
        dialogit.toimi = [&muodot](QWidget &w) {
            if (auto *m = qobject_cast<QMessageBox *>(&w))
                muodot << m->textFormat();
            Dialogit::ok(w);
        };
        QVERIFY(!TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2));
        QCOMPARE(dialogit.nahdyt.size(), 1);
        // The entities are decoded once and the markup is kept as text, not interpreted.
        QCOMPARE(dialogit.nahdyt[0].teksti,
                 QStringLiteral("Virhe päivityspalvelussa: Päivityspalvelu ilmoitti virheen: <b>Huolto</b> "
                                "<a href=\"https://x.example\">tästä</a><img src=\"x\">"));
        // The only message box is set to plain text.
        QCOMPARE(muodot, QList<Qt::TextFormat>({Qt::PlainText}));
    }

    // A package that never ends stops at the package limit, however fast it
    // comes: the sink gets no byte past the limit, and never more than a
    // piece at a time, and a package that fits is taken whole.
    void endlessPackageStopsAtTheLimit_data()
    {
        QTest::addColumn<bool>("loputon");
        QTest::newRow("endless body") << true;
        QTest::newRow("body within the limit") << false;
    }

    void endlessPackageStopsAtTheLimit()
    {
        QFETCH(bool, loputon);
        // 16 MiB, which is the 16777216 in the reason below.
        constexpr qint64 raja = 16 << 20;
        UpdateTransfer::setPackageLimit(raja);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        PaivitysPalvelin::Vastaus p;
        // Within the limit: 16777216 / 300000 = 55 copies, 16500000 bytes. The endless body
        // repeats paketti with no length.
        p.body = loputon ? paketti : paketti.repeated(raja / paketti.size());
        p.endless = loputon;
        palvelin->asetaTiedosto(paketinPolku, p);
        qint64 saatu = 0;
        qint64 suurin = 0;
        QCryptographicHash tiiviste(QCryptographicHash::Sha256);
        UpdateTransfer siirto;
        const UpdateTransfer::Result tulos = siirto.download(QUrl(paketinOsoite()), [&](const QByteArray &pala, QString &) {
            saatu += pala.size();
            suurin = qMax(suurin, qint64(pala.size()));
            tiiviste.addData(pala);
            return true;
        });
        // No piece handed to the sink is larger than PieceSize.
        QVERIFY(suurin <= UpdateTransfer::PieceSize);
        if (loputon) {
            QVERIFY(!tulos.ok);
            QCOMPARE(tulos.error, QStringLiteral("Palvelimen vastaus on liian suuri (yli 16777216 tavua), siirto keskeytettiin."));
            // The sink got no more than the limit and stopped less than one piece short of it.
            QVERIFY(saatu <= raja);
            QVERIFY(saatu > raja - UpdateTransfer::PieceSize);
            // received counts exactly what the sink took.
            QCOMPARE(tulos.received, saatu);
        } else {
            QVERIFY2(tulos.ok, qPrintable(tulos.error));
            QCOMPARE(saatu, p.body.size());
            QCOMPARE(tiiviste.result(), QCryptographicHash::hash(p.body, QCryptographicHash::Sha256));
        }
    }

    // An answer whose head never ends is refused as soon as it passes a
    // bound of the head (the program's on the whole head, libcurl's on a
    // line), with the bound's reason: not when the idle limit or the deadline
    // would end it. The client takes no more than a bounded amount before
    // it closes the connection, which the server counts. Directly and
    // through the system's proxy, for a file, a package and a call.
    void oversizeHeadsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("alku");
        QTest::addColumn<QByteArray>("toisto");
        QTest::addColumn<QString>("syy");
        const QByteArray alku = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
        const QString suuret =
            QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret (yli 65536 tavua), siirto keskeytettiin.");
        const QString pitka =
            QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret tai virheelliset, siirto keskeytettiin.");
        // Rows: the head sent first, the part repeated without end after it, and the reason
        // expected.
        QTest::newRow("endless headers") << alku << "X-Tayte: " + QByteArray(1000, 'a') + "\r\n" << suuret;
        QTest::newRow("endless header line") << alku + "X-Loputon: " << QByteArray(4096, 'a') << pitka;
        QTest::newRow("endless status line") << QByteArray("HTTP/1.1 200 ") << QByteArray(4096, 'a') << pitka;
        QTest::newRow("endless short header lines") << alku << QByteArray("X-a: b\r\n") << suuret;
        QTest::newRow("endless interim answers") << QByteArray("HTTP/1.1 100 Continue\r\n\r\n")
                                                 << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << suuret;
        QTest::newRow("endless trailers")
            << alku + "Transfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n"
            << "X-Tayte: " + QByteArray(1000, 'a') + "\r\n" << suuret;
    }

    void oversizeHeadsAreRefused()
    {
        QFETCH(QByteArray, alku);
        QFETCH(QByteArray, toisto);
        QFETCH(QString, syy);
        // Each row runs directly and then through a proxy set in https_proxy.
        for (const bool valityksella : {false, true}) {
            Valityspalvelin valittaja;
            QVERIFY(valittaja.kaynnista());
            if (valityksella)
                qputenv("https_proxy", valittaja.osoite().toLatin1());
            // Unsets the proxy on leaving the loop body, also after a failed check.
            const auto palauta = qScopeGuard([] { qunsetenv("https_proxy"); });
            for (const QString &tapa : {QStringLiteral("get"), QStringLiteral("download"), QStringLiteral("post")}) {
                palvelin = std::make_unique<PaivitysPalvelin>();
                QVERIFY(palvelin->kaynnista(hyva));
                PaivitysPalvelin::Vastaus v;
                // raw opens the head and the endless body repeats toisto, so the head never ends.
                v.raw = alku;
                v.body = toisto;
                v.endless = true;
                palvelin->asetaTiedosto(paketinPolku, v);
                // The same endless answer serves the call, so post is tried as well.
                palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), v);
                const qsizetype kohteita = valittaja.kohteet().size();
                UpdateTransfer siirto;
                qint64 saatu = 0;
                const UpdateTransfer::Result tulos =
                    tapa == "get" ? siirto.get(QUrl(paketinOsoite()), UpdateTransfer::AnswerLimit)
                    : tapa == "download"
                        ? siirto.download(QUrl(paketinOsoite()),
                                          [&saatu](const QByteArray &pala, QString &) {
                                              saatu += pala.size();
                                              return true;
                                          })
                        : tarkista(siirto);
                QVERIFY(!tulos.ok);
                QCOMPARE(tulos.error, syy);
                QVERIFY(tulos.body.size() <= 2);
                QVERIFY(saatu <= 2);
                // Waits until the server reports bytes sent, which it does in the event loop
                // QTRY_VERIFY runs.
                QTRY_VERIFY(palvelin->lahetetty() > 0);
                // The client closed the connection well before a megabyte went out.
                QVERIFY2(palvelin->lahetetty() < (1 << 20), qPrintable(QString::number(palvelin->lahetetty())));
                // Through the proxy each transfer opens one target; directly, none.
                QCOMPARE(valittaja.kohteet().size() - kohteita, valityksella ? 1 : 0);
            }
        }
    }

    // A chunk whose size line never ends (an endless extension) brings no
    // data of the answer: libcurl passes it by without keeping it, and the
    // idle limit ends the transfer.
    void endlessChunkExtensionEndsAtTheIdleLimit()
    {
        // An idle limit of 1000 ms, which the reason gives as 1 second.
        UpdateTransfer::setIdleLimit(1000);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        PaivitysPalvelin::Vastaus v;
        // The chunk's size line "1;" never ends, so no data of the answer ever comes.
        v.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;";
        v.body = QByteArray(4096, 'a');
        v.endless = true;
        palvelin->asetaTiedosto(paketinPolku, v);
        UpdateTransfer siirto;
        qint64 saatu = 0;
        const UpdateTransfer::Result tulos = siirto.download(QUrl(paketinOsoite()), [&saatu](const QByteArray &pala, QString &) {
            saatu += pala.size();
            return true;
        });
        QVERIFY(!tulos.ok);
        QCOMPARE(tulos.error, QStringLiteral("Palvelimelta ei tullut tietoa 1 sekuntiin, siirto keskeytettiin."));
        // The sink never got a byte.
        QCOMPARE(saatu, 0);
        QVERIFY(palvelin->lahetetty() > 0);
    }

    // Answers as a server sends them, the connection closed after each: the
    // framings read whole, and every malformed or cut answer, or one past a
    // bound, refused with its reason.
    void answersAsTheyCome_data()
    {
        QTest::addColumn<QByteArray>("vastaus");
        QTest::addColumn<QString>("syy");
        QTest::addColumn<QByteArray>("runko");
        const QByteArray alku = "HTTP/1.1 200 OK\r\n";
        const QByteArray paloiteltu = "Transfer-Encoding: chunked\r\n\r\n";
        const QByteArray rivi = "X-Tayte: " + QByteArray(990, 'a') + "\r\n";
        const QString virheellinen =
            QStringLiteral("Palvelimen vastaus on virheellinen tai yhteys katkesi kesken siirron, siirto keskeytettiin.");
        const QString eiHttp = QStringLiteral("Palvelimen vastaus ei ole kelvollinen HTTP-vastaus, siirto keskeytettiin.");
        const QString katkaisi = QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
        const QString suuret =
            QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret (yli 65536 tavua), siirto keskeytettiin.");
        const QString pitka =
            QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret tai virheelliset, siirto keskeytettiin.");
        QTest::newRow("length") << alku + "Content-Length: 5\r\n\r\nabcde" << "" << QByteArray("abcde");
        QTest::newRow("bare LF line ends") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 3\n\nabc") << ""
                                           << QByteArray("abc");
        QTest::newRow("no reason") << QByteArray("HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok") << ""
                                   << QByteArray("ok");
        QTest::newRow("until the end") << alku + "\r\nloppuun asti" << "" << QByteArray("loppuun asti");
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx") << ""
                                  << QByteArray("x");
        QTest::newRow("204") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << "" << QByteArray();
        QTest::newRow("interim answers") << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early\r\nLink: </a>\r\n\r\n"
                                                + alku + "Content-Length: 2\r\n\r\nok"
                                         << "" << QByteArray("ok");
        QTest::newRow("same length twice") << alku + "Content-Length: 2\r\ncontent-length:2\r\n\r\nok" << ""
                                           << QByteArray("ok");
        QTest::newRow("identity coding") << alku + "Content-Encoding: identity\r\nContent-Length: 2\r\n\r\nok" << ""
                                         << QByteArray("ok");
        QTest::newRow("chunked with extensions and trailers")
            << alku + paloiteltu + "5;nimi=arvo\r\nHei, \r\n1A\r\npaloiteltu runko, jossa on\r\n3 \r\n \r\n\r\n0\r\n"
                   "Tarkiste: 1\r\n\r\n"
            << "" << QByteArray("Hei, paloiteltu runko, jossa on \r\n");
        QTest::newRow("bytes after the answer") << alku + "Content-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\n" << ""
                                                << QByteArray("ok");
        // libcurl reads these leniently, within its bounds.
        QTest::newRow("space before colon") << alku + "Content-Length : 2\r\n\r\nok" << "" << QByteArray("ok");
        QTest::newRow("letters after the length") << alku + "Content-Length: 2x\r\n\r\nok" << "" << QByteArray("ok");

        // From here, the rows where the answer is not read as sent, each with libcurl's verdict,
        // which differs in places from HttpReplyReader's, such as HTTP/2 and length with chunked.
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << eiHttp << QByteArray();
        QTest::newRow("HTTP/2") << QByteArray("HTTP/2 200 OK\r\n\r\n") << "" << QByteArray();
        QTest::newRow("two-digit status") << QByteArray("HTTP/1.1 20 OK\r\n\r\n") << eiHttp << QByteArray();
        // A status of 600 is read as an error status; %osoite% stands for the package address,
        // filled in by the test.
        QTest::newRow("status 600") << QByteArray("HTTP/1.1 600 OK\r\nContent-Length: 0\r\n\r\n")
                                    << "Palvelin vastasi virheellä 600 osoitteelle %osoite%." << QByteArray();
        QTest::newRow("switching protocols") << QByteArray("HTTP/1.1 101 Switching\r\n\r\n") << katkaisi << QByteArray();
        QTest::newRow("NUL in a value") << alku + QByteArray("X-a: b\0c\r\n\r\n", 12) << eiHttp << QByteArray();
        QTest::newRow("negative length") << alku + "Content-Length: -1\r\n\r\nok" << eiHttp << QByteArray();
        QTest::newRow("two lengths") << alku + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok" << katkaisi
                                     << QByteArray();
        QTest::newRow("huge length") << alku + "Content-Length: 99999999999999999999\r\n\r\nok"
                                     << "Palvelimen vastaus on liian suuri (yli 65536 tavua), siirto keskeytettiin." << QByteArray();
        QTest::newRow("length and chunked") << alku + "Content-Length: 5\r\n" + paloiteltu + "2\r\nok\r\n0\r\n\r\n"
                                            << "" << QByteArray("ok");
        QTest::newRow("gzip transfer coding") << alku + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"
                                              << eiHttp << QByteArray();
        QTest::newRow("gzip content coding")
            << alku + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok"
            << "Palvelimen vastaus on pakattu (Content-Encoding), eikä ohjelma ota pakattua vastausta vastaan, siirto "
               "keskeytettiin."
            << QByteArray();
        QTest::newRow("chunk size not hex") << alku + paloiteltu + "zz\r\nok" << virheellinen << QByteArray();
        QTest::newRow("empty chunk size") << alku + paloiteltu + "\r\nok" << virheellinen << QByteArray();
        // Both sixteen and seventeen digits are refused here.
        QTest::newRow("chunk size of 16 digits") << alku + paloiteltu + QByteArray(16, 'f') + "\r\nok" << virheellinen
                                                 << QByteArray();
        QTest::newRow("chunk size of 17 digits") << alku + paloiteltu + QByteArray(17, 'f') + "\r\nok" << virheellinen
                                                 << QByteArray();
        QTest::newRow("chunk longer than its size") << alku + paloiteltu + "2\r\nabc\r\n0\r\n\r\n" << virheellinen
                                                    << QByteArray();
        QTest::newRow("cut in the status line") << QByteArray("HTTP/1.1 20") << katkaisi << QByteArray();
        QTest::newRow("cut in the head") << alku + "Content-Le" << katkaisi << QByteArray();
        QTest::newRow("cut in the body") << alku + "Content-Length: 10\r\n\r\nabc" << katkaisi << QByteArray();
        QTest::newRow("cut in a chunk") << alku + paloiteltu + "5\r\nab" << katkaisi << QByteArray();
        QTest::newRow("cut before the last chunk") << alku + paloiteltu + "1\r\na\r\n" << katkaisi << QByteArray();
        QTest::newRow("head over 64 KiB") << alku + rivi.repeated(70) + "\r\n" << suuret << QByteArray();
        QTest::newRow("interim heads over 64 KiB")
            << QByteArray("HTTP/1.1 100 Continue\r\n" + rivi.repeated(40) + "\r\n").repeated(2) + alku + "\r\n" << suuret
            << QByteArray();
        QTest::newRow("trailers over 64 KiB") << alku + paloiteltu + "1\r\nx\r\n0\r\n" + rivi.repeated(70) + "\r\n"
                                              << suuret << QByteArray();
        // A line of 110 KiB passes libcurl's bound on a line, with its own reason.
        QTest::newRow("header line over 100 KiB") << alku + "X-Pitka: " + QByteArray(110 << 10, 'a') + "\r\n\r\n"
                                                  << pitka << QByteArray();
        QTest::newRow("status line over 100 KiB") << "HTTP/1.1 200 " + QByteArray(110 << 10, 'a') + "\r\n\r\n" << pitka
                                                  << QByteArray();
    }

    void answersAsTheyCome()
    {
        QFETCH(QByteArray, vastaus);
        QFETCH(QString, syy);
        QFETCH(QByteArray, runko);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        PaivitysPalvelin::Vastaus v;
        v.raw = vastaus;
        // With raw, the connection closes right after the bytes given, so every answer ends with
        // the connection.
        v.cutAfter = 0;
        palvelin->asetaTiedosto(paketinPolku, v);
        UpdateTransfer siirto;
        const UpdateTransfer::Result tulos = siirto.get(QUrl(paketinOsoite()), UpdateTransfer::AnswerLimit);
        // Compares the whole reason, with the address substituted where a row names it; an empty
        // reason means success.
        QCOMPARE(tulos.error, QString(syy).replace(QStringLiteral("%osoite%"), paketinOsoite()));
        QCOMPARE(tulos.ok, syy.isEmpty());
        if (tulos.ok)
            QCOMPARE(tulos.body, runko);
    }

    // A chunked answer, sent in pieces of a few bytes each, arrives whole
    // however its pieces fall across the chunks' sizes, data and line ends.
    void chunkedAnswersArriveWhole_data()
    {
        QTest::addColumn<int>("pala");
        for (const int pala : {1, 2, 3, 5, 7, 11})
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes a piece").arg(pala))) << pala;
    }

    void chunkedAnswersArriveWhole()
    {
        QFETCH(int, pala);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        // The 64-byte signature serves as a small body.
        const QByteArray runko = valmistaja.allekirjoita(paketti);
        QByteArray vastaus = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        // Chunk sizes 1, 3, 7, 15 and 31, each twice the previous plus one, then the last 7 bytes
        // of the 64, each size line written in hex with an extension.
        for (qsizetype i = 0, koko = 1; i < runko.size(); i += koko, koko = koko * 2 + 1)
            vastaus += QByteArray::number(qMin(koko, runko.size() - i), 16) + (koko % 2 ? ";osa=1" : "") + "\r\n"
                       + runko.mid(i, koko) + "\r\n";
        // The zero chunk and a trailer end the answer.
        vastaus += "0\r\nTarkiste: x\r\n\r\n";
        PaivitysPalvelin::Vastaus v;
        v.raw = vastaus;
        // Sent in pieces of pala bytes, so the boundaries fall anywhere across sizes, data and
        // line ends.
        v.pieceBytes = pala;
        palvelin->asetaTiedosto(paketinPolku + QStringLiteral(".sig"), v);
        PaivitysPalvelin::Vastaus p;
        p.body = paketti;
        palvelin->asetaTiedosto(paketinPolku, p);
        UpdateTransfer siirto;
        const UpdateTransfer::Result tulos = siirto.get(QUrl(paketinOsoite() + QStringLiteral(".sig")), 4096);
        QVERIFY2(tulos.ok, qPrintable(tulos.error));
        QCOMPARE(tulos.body, runko);
        // The chunked answer ended where it said: the connection carries the package.
        QByteArray saatu;
        // The same transfer object fetches the package over the connection the chunked answer left
        // open.
        const UpdateTransfer::Result paketinTulos = siirto.download(QUrl(paketinOsoite()), [&saatu](const QByteArray &p, QString &) {
            saatu += p;
            return true;
        });
        QVERIFY2(paketinTulos.ok, qPrintable(paketinTulos.error));
        QCOMPARE(saatu, paketti);
        // One connection shows that the chunked answer ended exactly at its end, leaving the
        // connection usable.
        QCOMPARE(palvelin->yhteydet(), 1);
    }

    // The transfers of one object to one server share a connection while
    // the answers let it stay open; an answer read until the connection
    // ends, and another server, take a new one.
    void transfersShareAConnection()
    {
        tarjoa();
        UpdateTransfer siirto;
        const QUrl allekirjoitus(paketinOsoite() + QStringLiteral(".sig"));
        QVERIFY(siirto.get(allekirjoitus, 4096).ok);
        QVERIFY(siirto.download(QUrl(paketinOsoite()), [](const QByteArray &, QString &) { return true; }).ok);
        QVERIFY(siirto.get(allekirjoitus, 4096).ok);
        // The signature, the package and the signature again share one connection.
        QCOMPARE(palvelin->yhteydet(), 1);

        PaivitysPalvelin::Vastaus loppuun;
        loppuun.body = "loppuun asti";
        // No length, so the body runs until the server closes the connection.
        loppuun.announced = -2;
        palvelin->asetaTiedosto(QStringLiteral("/loppuun"), loppuun);
        const UpdateTransfer::Result tulos = siirto.get(QUrl(palvelin->osoite() + QStringLiteral("/loppuun")), 4096);
        QVERIFY2(tulos.ok, qPrintable(tulos.error));
        QCOMPARE(tulos.body, QByteArray("loppuun asti"));
        // The answer read until the end still used the existing connection.
        QCOMPARE(palvelin->yhteydet(), 1);
        QVERIFY(siirto.get(allekirjoitus, 4096).ok);
        // That connection is closed now, so the next transfer opens a second one.
        QCOMPARE(palvelin->yhteydet(), 2);

        PaivitysPalvelin toinen;
        QVERIFY(toinen.kaynnista(hyva));
        toinen.asetaTiedosto(paketinPolku + QStringLiteral(".sig"), loppuun);
        QVERIFY(siirto.get(QUrl(toinen.osoite() + paketinPolku + QStringLiteral(".sig")), 4096).ok);
        // Another server gets a connection of its own.
        QCOMPARE(toinen.yhteydet(), 1);
        QCOMPARE(palvelin->virheet(), QStringList());
    }

    // The sink ends a download with its reason; the progress tells the
    // bytes received of the announced length as they come.
    void sinkEndsTheDownload()
    {
        tarjoa();
        UpdateTransfer siirto;
        qint64 annettu = 0;
        QList<QPair<qint64, qint64>> eteneminen;
        const UpdateTransfer::Result tulos = siirto.download(
            QUrl(paketinOsoite()),
            [this, &annettu](const QByteArray &pala, QString &syy) {
                annettu += pala.size();
                // The sink accepts until it has half the package, then refuses with its own
                // reason.
                if (annettu < paketti.size() / 2)
                    return true;
                syy = QStringLiteral("Levy on täynnä.");
                return false;
            },
            [&eteneminen](qint64 saatu, qint64 koko) { eteneminen.append({saatu, koko}); });
        QVERIFY(!tulos.ok);
        QCOMPARE(tulos.error, QStringLiteral("Levy on täynnä."));
        QVERIFY(!eteneminen.isEmpty());
        qint64 edellinen = 0;
        for (const auto &[saatu, koko] : eteneminen) {
            // Progress always grows, and always gives the announced total.
            QVERIFY(saatu > edellinen);
            QCOMPARE(koko, paketti.size());
            edellinen = saatu;
        }
        // The refused piece is not reported as received.
        QVERIFY(edellinen < annettu);
        // The connection of the unfinished answer is not used again.
        QVERIFY(siirto.get(QUrl(paketinOsoite() + QStringLiteral(".sig")), 4096).ok);
        // The unfinished answer's connection is dropped, so the signature takes a new one.
        QCOMPARE(palvelin->yhteydet(), 2);
    }

    // Redirects of a call: 307 and 308 post the same call again, but only to
    // the same server, as the call carries the credentials; 301, 302 and 303
    // fetch the new address, on any server. One to http or to a malformed
    // address is not followed. "%muu%" is another server's address.
    void callRedirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<int>("kutsuja");
        QTest::addColumn<QStringList>("haetut");
        QTest::addColumn<QStringList>("muualta");
        QTest::addColumn<QString>("syy");
        const QString vastaus = QStringLiteral("/vastaus.xml");
        // 301, 302 and 303: one call, then the new address is fetched.
        for (const int status : {301, 302, 303})
            QTest::newRow(qPrintable(QString::number(status)))
                << status << vastaus << 1 << QStringList({vastaus}) << QStringList() << "";
        // 307 and 308: the call is posted again to the same service path, making two calls and no
        // fetch.
        for (const int status : {307, 308})
            QTest::newRow(qPrintable(QString::number(status)))
                << status << PaivitysPalvelin::Polku << 2 << QStringList() << QStringList() << "";
        const QString toiselle = QStringLiteral("Palvelin ohjasi päivityspalvelun kutsun toiselle palvelimelle (%1). "
                                                "Tunnuksia ei lähetetty sinne, ja siirto keskeytettiin.");
        for (const int status : {307, 308})
            QTest::newRow(qPrintable(QStringLiteral("%1 to another server").arg(status)))
                << status << "%muu%" + PaivitysPalvelin::Polku << 1 << QStringList() << QStringList()
                << toiselle.arg(QStringLiteral("%muu%"));
        // localhost on the same port is the same listener under another name, and it is still
        // refused.
        QTest::newRow("307 to another name") << 307 << "https://localhost:%portti%" + PaivitysPalvelin::Polku << 1
                                             << QStringList() << QStringList()
                                             << toiselle.arg(QStringLiteral("https://localhost:%portti%"));
        // A 303 may leave the server: the answer is fetched from the other one, where no call is
        // made.
        QTest::newRow("303 to another server") << 303 << "%muu%" + vastaus << 1 << QStringList() << QStringList({vastaus})
                                               << "";
        QTest::newRow("to http") << 307 << "http://127.0.0.1:1" + PaivitysPalvelin::Polku << 1 << QStringList()
                                 << QStringList() << "Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin.";
        QTest::newRow("to a malformed address") << 302 << "https://[127.0.0.1" << 1 << QStringList() << QStringList()
                                                << "Palvelin ohjasi virheelliseen osoitteeseen, siirto keskeytettiin.";
    }

    void callRedirects()
    {
        QFETCH(int, status);
        QFETCH(QString, kohde);
        QFETCH(int, kutsuja);
        QFETCH(QStringList, haetut);
        QFETCH(QStringList, muualta);
        QFETCH(QString, syy);
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(hyva));
        PaivitysPalvelin muu;
        QVERIFY(muu.kaynnista(hyva));
        // Replaces %muu% with the other server's address and %portti% with this server's port.
        const auto paikat = [&](QString teksti) {
            return teksti.replace(QStringLiteral("%muu%"), muu.osoite())
                .replace(QStringLiteral("%portti%"), palvelin->osoite().section(u':', -1));
        };
        PaivitysPalvelin::Vastaus ohjaus;
        ohjaus.status = status;
        ohjaus.location = paikat(kohde).toUtf8();
        ohjaus.body = "<html>Siirretty</html>";
        const QByteArray vastaus = PaivitysPalvelin::tarkistusVastaus(true, 1000, QStringLiteral("Ei uutta"));
        // The first call gets the redirect and the next one the plain answer.
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), ohjaus);
        palvelin->lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), vastaus);
        muu.lisaaSoapVastaus(QStringLiteral("CheckUpdateUser"), vastaus);
        PaivitysPalvelin::Vastaus tiedosto;
        tiedosto.body = vastaus;
        palvelin->asetaTiedosto(QStringLiteral("/vastaus.xml"), tiedosto);
        muu.asetaTiedosto(QStringLiteral("/vastaus.xml"), tiedosto);
        UpdateTransfer siirto;
        const UpdateTransfer::Result tulos = tarkista(siirto);
        QCOMPARE(tulos.error, paikat(syy));
        if (syy.isEmpty()) {
            QCOMPARE(tulos.status, 200);
            QCOMPARE(tulos.body, vastaus);
        }
        QCOMPARE(palvelin->kutsut().size(), kutsuja);
        QCOMPARE(palvelin->haetut(), haetut);
        // This server is reached over a single connection in every case.
        QCOMPARE(palvelin->yhteydet(), 1);
        // The credentials reach no other server.
        QCOMPARE(muu.kutsut().size(), 0);
        QCOMPARE(muu.haetut(), muualta);
        // The other server is connected to only when something is fetched there.
        QCOMPARE(muu.yhteydet(), muualta.size());
    }

    // However much a fast transfer brings, at most the queue's limit (and
    // the piece on its way) waits for the digest, and the digest is right.
    void digestQueueStaysBounded_data()
    {
        QTest::addColumn<int>("mebitavua");
        QTest::newRow("32 MiB") << 32;
        QTest::newRow("256 MiB") << 256;
    }

    void digestQueueStaysBounded()
    {
        QFETCH(int, mebitavua);
        // A 64 KiB piece of a patterned content.
        QByteArray pala(64 * 1024, '\0');
        for (qsizetype i = 0; i < pala.size(); ++i)
            pala[i] = char(i * 13 % 251);
        UpdatePackageDigest tiiviste;
        QCryptographicHash odotettu(QCryptographicHash::Sha256);
        // Sixteen pieces of 64 KiB make one MiB: 512 pieces for the 32 MiB row.
        for (int i = 0; i < mebitavua * 16; ++i) {
            tiiviste.addData(pala);
            odotettu.addData(pala);
        }
        // The queue never held more than its limit plus the piece on its way.
        QVERIFY(tiiviste.largestQueue() <= UpdatePackageDigest::QueueLimit + pala.size());
        QCOMPARE(tiiviste.result(), odotettu.result());
    }

    // The system's proxy (here the environment's https_proxy) carries the
    // calls and the package; the certificate and signature checks are those
    // of a direct connection.
    void transfersGoThroughTheSystemProxy()
    {
        Valityspalvelin valittaja;
        QVERIFY(valittaja.kaynnista());
        qputenv("https_proxy", valittaja.osoite().toLatin1());
        const auto palauta = qScopeGuard([] { qunsetenv("https_proxy"); });
        tarjoa();
        // The host and port alone, which is what every proxy target must name.
        const QString kohde = palvelin->osoite().mid(QStringLiteral("https://").size());
        Tyopoyta tyopoyta;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &tyopoyta, "avaa");
        const auto palautaTyopoyta = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        {
            Dialogit dialogit;
            QVERIFY(TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2));
            QCOMPARE(palvelin->virheet(), QStringList());
            QCOMPARE(palvelin->kutsut().size(), 2);
            QCOMPARE(palvelin->haetut(), QStringList({paketinPolku + QStringLiteral(".sig"), paketinPolku}));
            QVERIFY(!valittaja.kohteet().isEmpty());
            // Every target the proxy was asked for is this server.
            QCOMPARE(valittaja.kohteet().filter(kohde).size(), valittaja.kohteet().size());
            QFile f(TKQUpdateFRM::PendingPackage());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), paketti);
            // Lets the pending package go before the next part.
            TKQUpdateFRM::ShowPendingPackage();
        }

        // An untrusted server is as untrusted behind the proxy.
        const int ennen = valittaja.kohteet().size();
        palvelin = std::make_unique<PaivitysPalvelin>();
        QVERIFY(palvelin->kaynnista(epaluotettu));
        asetaPalvelu(palvelin->osoite(), valmistaja.julkinen());
        {
            Dialogit dialogit;
            QVERIFY(!TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2));
            QCOMPARE(dialogit.maara(QStringLiteral("varmenteeseen ei luoteta")), 1);
            // The proxy was asked for a target, yet no call reached the server.
            QVERIFY(valittaja.kohteet().size() > ennen);
            QVERIFY(palvelin->kutsut().isEmpty());
        }

        // A proxy that does not answer is named as the reason.
        QTcpServer varattu;
        QVERIFY(varattu.listen(QHostAddress::LocalHost, 0));
        const quint16 suljettu = varattu.serverPort();
        varattu.close();
        qputenv("https_proxy", QByteArray("http://127.0.0.1:") + QByteArray::number(suljettu));
        {
            Dialogit dialogit;
            QVERIFY(!TKQUpdateFRM(nullptr).CheckForUpdates(false, true, 2));
            QCOMPARE(dialogit.maara(QStringLiteral("Välityspalvelimen (proxy) kautta ei saatu yhteyttä")), 1);
        }
    }

    // A proxy whose answer to CONNECT never ends: a head without end stops
    // at libcurl's bound of it, and the page of a refusal is not read at
    // all; each with its own reason, the proxy having sent a bounded amount
    // and the server never reached. For a file, a package and a call.
    void endlessProxyAnswersAreStopped_data()
    {
        QTest::addColumn<int>("tapa");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("syy");
        const QString asetukset = QStringLiteral(" Tarkista järjestelmän välityspalvelinasetukset.");
        QTest::newRow("endless head") << int(Valityspalvelin::Tapa::LoputonOtsake) << 0
                                      << "Välityspalvelimen (proxy) vastaus oli liian suuri tai virheellinen, yhteyttä "
                                         "ei muodostettu." + asetukset;
        QTest::newRow("endless page of 407") << int(Valityspalvelin::Tapa::LoputonSivu) << 407
                                             << "Välityspalvelin (proxy) vaatii tunnistautumisen, jota ohjelma ei tee."
                                                    + asetukset;
        QTest::newRow("endless page of 502") << int(Valityspalvelin::Tapa::LoputonSivu) << 502
                                             << "Välityspalvelin (proxy) ei avannut yhteyttä palvelimeen (vastaus 502)."
                                                    + asetukset;
    }

    void endlessProxyAnswersAreStopped()
    {
        QFETCH(int, tapa);
        QFETCH(int, status);
        QFETCH(QString, syy);
        tarjoa();
        for (const QString &siirtotapa : {QStringLiteral("get"), QStringLiteral("download"), QStringLiteral("post")}) {
            Valityspalvelin valittaja;
            // The proxy's mode and, for the page modes, the status it answers CONNECT with.
            QVERIFY(valittaja.kaynnista(Valityspalvelin::Tapa(tapa), status));
            qputenv("https_proxy", valittaja.osoite().toLatin1());
            const auto palauta = qScopeGuard([] { qunsetenv("https_proxy"); });
            UpdateTransfer siirto;
            const UpdateTransfer::Result tulos =
                siirtotapa == "get" ? siirto.get(QUrl(paketinOsoite() + QStringLiteral(".sig")), 4096)
                : siirtotapa == "download"
                    ? siirto.download(QUrl(paketinOsoite()), [](const QByteArray &, QString &) { return true; })
                    : tarkista(siirto);
            QVERIFY(!tulos.ok);
            QCOMPARE(tulos.error, syy);
            // One target per transfer, and under a megabyte sent by the proxy.
            QCOMPARE(valittaja.kohteet().size(), 1);
            QVERIFY2(valittaja.lahetetty() < (1 << 20), qPrintable(QString::number(valittaja.lahetetty())));
        }
        // The server was never reached by any of the three transfers.
        QCOMPARE(palvelin->yhteydet(), 0);
    }

    // What a killed download left in the temporary folder goes at the next
    // start: only a package folder holding nothing but a piece older than
    // any transfer may last. A package, a download that may still run and
    // what the client did not make stay.
    void abandonedDownloadsAreSwept()
    {
        // Two hours before now.
        const QDateTime vanha = QDateTime::currentDateTime().addSecs(-2 * 3600);
        // vanhoja sets the folder's and files' times to two hours ago; jaa tells whether the
        // folder must remain after the sweep.
        struct Kansio {
            QString nimi;
            QStringList tiedostot;
            bool vanhoja;
            bool jaa;
        };
        // Only the first two rows go: an old folder holding a lone part file, and an old empty
        // one. A recent part file, a finished package, a part file beside another file, and the
        // last two folders' names all keep theirs.
        const QList<Kansio> kansiot = {
            {"vexaro-paivitys-Ab12Cd", {"Vexaro_2.1.zip.part"}, true, false},
            {"vexaro-paivitys-Ef34Gh", {}, true, false},
            {"vexaro-paivitys-Ij56Kl", {"Vexaro_2.1.zip.part"}, false, true},
            {"vexaro-paivitys-Mn78Op", {"Vexaro_2.1.zip"}, true, true},
            {"vexaro-paivitys-Qr90St", {"Vexaro_2.1.zip.part", "muistio.txt"}, true, true},
            {"vexaro-paivitys-omat", {"Vexaro_2.1.zip.part"}, true, true},
            {"muu-paivitys-Uv12Wx", {"Vexaro_2.1.zip.part"}, true, true},
        };
        for (const Kansio &k : kansiot) {
            const QString polku = tilapaiset.filePath(k.nimi);
            QVERIFY(QDir().mkpath(polku));
            for (const QString &t : k.tiedostot) {
                QFile f(polku + u'/' + t);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("osa");
                f.flush();
                // The file's time is set after it is written, because the write itself would renew
                // it.
                if (k.vanhoja)
                    QVERIFY(f.setFileTime(vanha, QFileDevice::FileModificationTime));
            }
            // The folder's times are set last, because creating files in the folder changes its
            // own modification time; the two entries give the access and modification times.
            if (k.vanhoja) {
                const timespec ajat[2] = {{time_t(vanha.toSecsSinceEpoch()), 0}, {time_t(vanha.toSecsSinceEpoch()), 0}};
                QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(polku).constData(), ajat, 0), 0);
            }
        }
        TKQUpdateFRM::SweepAbandonedDownloads();
        for (const Kansio &k : kansiot)
            QVERIFY2(QFileInfo::exists(tilapaiset.filePath(k.nimi)) == k.jaa, qPrintable(k.nimi));
    }

    // Pictures of the welcome and of the settings dialog beside the test.
    void dialogPictures()
    {
        // A service address that is never contacted, enough for both dialogs to show in their
        // configured form.
        asetaPalvelu(QStringLiteral("https://paivitys.quenvik.example"), valmistaja.julkinen());
        asetaTapa(0, QString());
        UpdateCredentials{1234, 5678}.write();
        Dialogit dialogit;
        QString kuva;
        dialogit.toimi = [&kuva](QWidget &w) {
            // Each dialog is placed at the corner, grabbed and saved beside the test binary, then
            // cancelled.
            w.move(0, 0);
            const QString polku = QDir(QCoreApplication::applicationDirPath()).filePath(kuva);
            QVERIFY(w.grab().save(polku));
            qInfo("screenshot: %s", qPrintable(polku));
            Dialogit::peruuta(w);
        };
        kuva = QStringLiteral("ui_paivitys_tervetuloa.png");
        QCOMPARE(TKQUpdateFRM::StartupCheck(nullptr), nullptr);
        kuva = QStringLiteral("ui_paivitykset.png");
        TKQUpdateFRM::ShowSettings(nullptr);
        // Two dialogs: the welcome and the settings.
        QCOMPARE(dialogit.nahdyt.size(), 2);
    }
};

VX_TEST_MAIN(TestKQUpdateClient)
#include "tst_kqupdateclient.moc"
