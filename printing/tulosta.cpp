/*
 * Builds the report hub: it creates the print system and the report project, points the system's
 * setup, status and preview hooks at the library's forms, and sends the system's print job to the
 * report sequence chosen by the mode flags. A print method calls GlobalMuuttujat first, then
 * AjaRaportti or AjaTulostusjarjestelma, and then SuljeProjekti; the destructor closes the project
 * again. Each hook keeps its window in a member pointer that is made on Create, used on Show and
 * Wait, and deleted and cleared on Free, so Show and Wait need a Create before them.
 */
#include "printing/tulosta.h"
#include "printing/raporttiyhteydet.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "framework/files/versioninfo.h"
#include "framework/log/logengine.h"
#include "framework/print/kqpreviewform.h"
#include "framework/print/kqsetupform.h"
#include "framework/print/kqstatusform.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using report::ReportSystem;
using Mode = ReportSystem::HookMode;

TFormTulosta::TFormTulosta(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("FormTulosta"));
    RvSystem = new ReportSystem(this);
    RvSystem->title = QStringLiteral("Vexarionin tuloste");
    RvSystem->setupTitle = QStringLiteral("Tulostusoptiot");
    RvSystem->statusTitle = QStringLiteral("Raporttia tulostetaan...");
    RvSystem->previewTitle = QStringLiteral("Raportin esikatselu");
    RvSystem->statusFormat = QStringLiteral("Muodostetaan sivua %p");
    RvSystem->printStatusFormat = QStringLiteral("Tulostetaan sivua %p");
    RvSystem->previewZoom = 100;
    RvSystem->previewMaximized = true;
    // The hooks and onPrint capture this; the system is a child of the hub, so the hub deletes it
    // before the captured pointer can dangle.
    RvSystem->overrideSetup = [this](ReportSystem &s, Mode m) { KQOverrideSetup(s, m); };
    RvSystem->overrideStatus = [this](ReportSystem &s, Mode m) { KQOverrideStatus(s, m); };
    RvSystem->overridePreview = [this](ReportSystem &s, Mode m) { KQOverridePreview(s, m); };
    RvSystem->onPrint = [this](report::ReportJob &job) { RvSystemPrint(job); };

    RvProject = new report::ReportProject(RvSystem, this);
    RvProject->setProjectFile(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Vexaro.rav")));
    RvProject->log = [](const QString &teksti, int taso) { LogText(teksti, TLogLevel(taso)); };
    // The project's data connections are made only when the data module exists.
    if (DModVN)
        KytkeRaporttiyhteydet(*RvProject, *DModVN);
    // Every new hub starts on the current pay year; it does not keep the year of an earlier
    // annual-notification run.
    TulostusVuosi = NykyinenPalkkavuosi;
}

TFormTulosta::~TFormTulosta()
{
    SuljeProjekti();
}

void TFormTulosta::GlobalMuuttujat()
{
    // Only std::exception is caught, and it is reported through Ilmoita instead of reaching the
    // print method, which goes on running its report.
    try {
        if (!RvProject->isOpen())
            RvProject->open();
        QString nimi;
        // The program name stays empty unless the control data asks for it; when it does, the name
        // is the product name and the file version joined by a space.
        if (OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::TulosteOhjelmaNimi)) {
            const TKQVersionInfo versio;
            nimi = versio.ProductName + u' ' + versio.FileVersion;
        }
        RvProject->setParameter(QStringLiteral("OhjelmanNimi"), nimi);
        AsetaOtsikkoVari(Qt::black);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE alustuksessa GlobalMuuttujat: ") + QString::fromUtf8(e.what()), 0);
    }
    // This sits outside the try, so every print starts in portrait even after a failure, and an
    // earlier landscape job does not carry over.
    RvSystem->landscape = false;
}

void TFormTulosta::AsetaOtsikkoVari(const QColor &vari)
{
    report::GlobalPage *yhteiset = RvProject->globalPage(QStringLiteral("Yhteiset"));
    // A missing global page or font master is skipped without notice.
    for (const QString &nimi : {QStringLiteral("fmOtsikko"), QStringLiteral("fmOtsikkoPienempi")})
        if (report::FontMaster *m = yhteiset ? yhteiset->fontMaster(nimi) : nullptr)
            m->font.color = vari;
}

bool TFormTulosta::AjaRaportti(const QString &nimi)
{
    // The project is opened only when needed, so a caller may skip GlobalMuuttujat.
    if (!RvProject->isOpen())
        RvProject->open();
    return RvProject->executeReport(nimi);
}

bool TFormTulosta::AjaTulostusjarjestelma()
{
    return RvSystem->execute();
}

void TFormTulosta::SuljeProjekti()
{
    if (RvProject->isOpen())
        RvProject->close();
}

void TFormTulosta::KQOverrideSetup(ReportSystem &system, Mode mode)
{
    switch (mode) {
    case Mode::Create:
        m_setup = new TKQSetupForm(this, &system);
        m_setup->setWindowTitle(system.setupTitle);
        break;
    case Mode::Show:
        // Closing the setup dialog in any way other than accepting it cancels the whole run.
        if (m_setup->exec() != QDialog::Accepted)
            system.abort();
        break;
    case Mode::Wait:
        break;
    case Mode::Free:
        delete m_setup;
        m_setup = nullptr;
        break;
    }
}

void TFormTulosta::KQOverrideStatus(ReportSystem &system, Mode mode)
{
    switch (mode) {
    case Mode::Create:
        m_status = new TKQStatusForm(&system, this);
        m_status->setWindowTitle(system.statusTitle);
        break;
    case Mode::Show:
        // Each status message the system emits replaces the label's text while pages are built.
        connect(&system, &ReportSystem::statusChanged, m_status->StatusLabel, &QLabel::setText);
        m_status->CancelButton->setText(QStringLiteral("Peruuta"));
        m_status->show();
        break;
    case Mode::Wait:
        // Once the job is done, the cancel button becomes an acknowledgement, and the method
        // blocks here, handling events, until the user closes the form or it is hidden.
        m_status->CancelButton->setText(QStringLiteral("Ok"));
        m_status->OkResult = true;
        m_status->Closed = false;
        while (!m_status->Closed && m_status->isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        break;
    case Mode::Free:
        delete m_status;
        m_status = nullptr;
        break;
    }
}

void TFormTulosta::KQOverridePreview(ReportSystem &system, Mode mode)
{
    switch (mode) {
    case Mode::Create:
        m_preview = new TKQPreviewForm(&system, this);
        // The size and position the user left it in, else the print system's.
        if (!m_preview->PalautaPaikka()) {
            m_preview->resize(system.previewSize);
            if (system.previewMaximized)
                m_preview->setWindowState(Qt::WindowMaximized);
        }
        break;
    case Mode::Show:
        m_preview->StartPreview();
        if (system.modalPreview)
            m_preview->exec();
        else
            m_preview->show();
        break;
    case Mode::Wait:
        // A preview that does not block keeps the method here, the rest of the program live.
        while (!system.modalPreview && m_preview->isVisible()) {
            QEventLoop odotus;
            // The timer wakes the nested loop every 250 ms, so the preview's visibility is checked
            // four times a second. With a modal preview the loop never runs, because exec has
            // already returned.
            QTimer::singleShot(250, &odotus, &QEventLoop::quit);
            odotus.exec();
        }
        break;
    case Mode::Free:
        delete m_preview;
        m_preview = nullptr;
        break;
    }
}

void TFormTulosta::RvSystemPrint(report::ReportJob &job)
{
    // The reports follow a fixed order: pay cards, annual notifications, pay slips, day-earnings
    // breakdowns. The annual-notification step always runs, and its own three flags decide what it
    // prints.
    if (PalkkakorttiTila)
        tulostaPalkkakortit(job);
    tulostaVuosiIlmoitukset(job);
    if (PalkkalaskelmaTila)
        tulostaPalkkalaskelmat(job);
    if (PaivakirjaTila)
        tulostaPaivaansioerittelyt(job);
}

void TFormTulosta::tulostaVuosiIlmoitukset(report::ReportJob &job)
{
    if (Saajakohtainen) {
        // The payee itemisation reads its year from TulostusVuosi. The page break after each of
        // the first two reports makes the next report start on a new page.
        RvProject->setParameter(QStringLiteral("JaksoVuosi"), QString::number(TulostusVuosi));
        RvProject->executeReport(QStringLiteral("Saajakohtainen"));
        job.newPage();
    }
    if (SaajakohtainenLahdevero) {
        RvProject->executeReport(QStringLiteral("SaajakohtainenLahdevero"));
        job.newPage();
    }
    if (Veroyhteenveto)
        RvProject->executeReport(QStringLiteral("Veroyhteenveto"));
}
