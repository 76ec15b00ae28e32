#include "ikkunapalvelut.h"

#include "data/dmodvn.h"
#include "data/dmodvn_yritys.h"
#include "data/oletukset.h"
#include "framework/files/tyotiedostot.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/forms/kqform.h"
#include "framework/forms/messages.h"
#include "framework/instance/edellinenajo.h"
#include "framework/log/logengine.h"
#include "framework/update/kqupdateclient.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/ohjelmanpalvelut.h"
#include "payroll/paa/salasana.h"
#include "payroll/paa/sovellus.h"
#include "payroll/paa/splash.h"
#include "platform/format/ownerfile.h"

#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <stdexcept>

int main(int argc, char *argv[])
{
    TSovellus app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexaro"));
    QApplication::setApplicationVersion(QStringLiteral(OHJELMAVERSIO));
    InstallFinnishQtTexts(app);

    // The program's log lies beside the program until a company is chosen.
    SetLogEngine(llInfo, QStringLiteral("%exepath%exename_LOG.xml"), QStringLiteral("yyyy-mm-dd hh:nn:ss"), nullptr,
                 true);

    // A copy already running from this path is brought forward instead.
    EdellinenAjo edellinenAjo;
    try {
        if (edellinenAjo.TarkistaEdellinenAjo(QApplication::applicationFilePath(), 1))
            return 0;
    } catch (const std::runtime_error &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Vexarion"), QString::fromUtf8(e.what()));
        return 1;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("Vexarion"));
    LogText(QStringLiteral("***   Ohjelma käynnistetty   ***"), llInfo);
    // What an earlier run, killed, left under temporary names.
    tyotiedostot::siivoa();
    sweepUnfinishedOwnerFiles();
    TKQUpdateFRM::SweepAbandonedDownloads();
    AsetaOhjelmanOletukset();
    KytkeOhjelmanPalvelut();
    app.OnException = &TFormPaa::SovellusVirhe;

    const std::unique_ptr<TDModVN> dataModuuli = std::make_unique<TDModVN>();
    auto *yritysTapahtumat = new TDModVNYritys(dataModuuli->KQYritysRbq1);
    yritysTapahtumat->SalasanaKysely = [](const QString &hakemisto) { return TarkistaYrityksenSalasana(hakemisto); };

    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    splash->repaint();
    splash->TimerStop->start();

    TFormPaa paaikkuna(QCoreApplication::arguments().mid(1));
    KytkePaaikkunanPalvelut(paaikkuna);
    paaikkuna.Paivitystarkistus = [&paaikkuna] { TKQUpdateFRM::StartupCheck(&paaikkuna); };
    splash.reset();
    if (!paaikkuna.KaynnistysOk)
        return 0;
    // Library forms made without an owner stay above the main window.
    TCustomKQForm::setMainForm(&paaikkuna);
    paaikkuna.show();
    return app.exec();
}
