#pragma once

#include "platform/report/document.h"
#include "platform/report/renderers.h"

#include <QObject>
#include <QSize>
#include <functional>

class QPrinter;

namespace report {

class ReportSystem;

// One print job: the pages that its reports lay out, in order.
class ReportJob {
public:
    explicit ReportJob(ReportSystem &system) : m_system(system) {}
    ReportSystem &system() const { return m_system; }
    Document document;
    // Starts a new, empty page; the next report begins on it.
    void newPage();
    // True while the last page is a new page that nothing stands on yet.
    bool blankPageOpen() const { return m_blankOpen; }
    void pageUsed() { m_blankOpen = false; }
    // Takes back the new page that nothing was put on; nothing when none is open.
    void dropBlankPage();

private:
    ReportSystem &m_system;
    bool m_blankOpen = false;
};

// The print system: the choices of a print (destination, copies, collation,
// duplex, file and format, preview settings), the windows around it through
// the program's hooks, and the run of a job from its setup to its output.
class ReportSystem : public QObject {
    Q_OBJECT
public:
    enum class Destination { Preview, Printer, File, Pages };
    enum class HookMode { Create, Show, Wait, Free };
    using Hook = std::function<void(ReportSystem &, HookMode)>;

    explicit ReportSystem(QObject *parent = nullptr);
    ~ReportSystem() override;

    // Allowed destinations and options, and the default destination.
    bool allowPreview = true, allowPrinter = true, allowFile = true;
    bool allowCopies = true, allowCollate = true, allowDuplex = true, allowPrinterSetup = true;
    bool allowPrintFromPreview = true, allowSetupFromPreview = true;
    Destination defaultDestination = Destination::Preview;
    Destination destination = Destination::Preview;
    int copies = 1;
    bool collate = false;
    bool duplex = false;
    QString outputFile;
    FileFormat fileFormat = FileFormat::Pdf;

    // Windows.
    bool showSetup = true;
    bool showStatus = true;
    bool waitForOk = false;
    bool modalPreview = true;
    int previewZoom = 100;
    bool previewMaximized = true;
    QSize previewSize = QSize(800, 600);

    // Texts.
    QString title;            // the printer's job title and the files' title
    QString setupTitle, statusTitle, previewTitle;
    QString statusFormat;     // "%p" stands for the page
    QString printStatusFormat;

    bool landscape = false;   // the printer's orientation for pages without their own

    // The printer of the printer destination; created on first use.
    QPrinter &printer();
    bool hasPrinter() const;

    Hook overrideSetup, overrideStatus, overridePreview;
    std::function<void(ReportJob &)> onPrint;

    // A destination chosen by the caller: the job goes to the file in that
    // format without a setup, status or preview window.
    void setFileOutput(const QString &fileName, FileFormat format);
    // Keeps the pages of each job only (document()), without any window.
    void setPagesOnly();

    // Runs one job: the setup (cancel ends it), then `print` (or onPrint)
    // lays out the pages with the status shown, then the output goes to the
    // destination. False when the job was cancelled.
    bool execute();
    bool execute(const std::function<void(ReportJob &)> &print);
    ReportJob *currentJob() const { return m_job; }
    bool aborted() const { return m_aborted; }
    void abort() { m_aborted = true; }

    // The pages of the running or the last job.
    const Document &document() const { return m_document; }
    QString statusText() const { return m_status; }
    // Called by the layout for each new page; stops the job when it was cancelled.
    void pageStarted(int page);
    // Prints the last job's pages (1-based numbers; empty: all) on the printer
    // with the system's copies.
    void printPages(const QList<int> &pages = {});

signals:
    void statusChanged(const QString &text);

private:
    void setStatus(const QString &format, int page);
    void output();

    ReportJob *m_job = nullptr;
    Document m_document;
    bool m_aborted = false;
    bool m_fixedOutput = false;
    QString m_status;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace report
