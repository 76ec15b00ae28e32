#include "platform/report/reportsystem.h"
#include "platform/report/renderers.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {
// Thrown through the layout when the user cancels a job.
struct Cancelled {};
} // namespace

void ReportJob::newPage()
{
    PageOut page;
    if (!document.pages.empty()) {
        page.size = document.pages.back().size;
        page.landscape = document.pages.back().landscape;
    } else {
        page.size = m_system.landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        page.landscape = m_system.landscape;
    }
    document.pages.push_back(page);
    m_blankOpen = true;
}

void ReportJob::dropBlankPage()
{
    if (!m_blankOpen)
        return;
    document.pages.pop_back();
    m_blankOpen = false;
}

ReportSystem::ReportSystem(QObject *parent) : QObject(parent) {}

ReportSystem::~ReportSystem() = default;

QPrinter &ReportSystem::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool ReportSystem::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void ReportSystem::setFileOutput(const QString &fileName, FileFormat format)
{
    outputFile = fileName;
    fileFormat = format;
    destination = Destination::File;
    m_fixedOutput = true;
}

void ReportSystem::setPagesOnly()
{
    destination = Destination::Pages;
    m_fixedOutput = true;
}

void ReportSystem::setStatus(const QString &format, int page)
{
    m_status = QString(format).replace(QStringLiteral("%p"), QString::number(page));
    emit statusChanged(m_status);
}

void ReportSystem::pageStarted(int page)
{
    setStatus(statusFormat, page);
    if (!m_fixedOutput && showStatus && overrideStatus)
        QCoreApplication::processEvents();
    if (m_aborted)
        throw Cancelled {};
}

bool ReportSystem::execute()
{
    return execute(onPrint);
}

bool ReportSystem::execute(const std::function<void(ReportJob &)> &print)
{
    m_aborted = false;
    if (!m_fixedOutput) {
        destination = defaultDestination;
        if (showSetup && overrideSetup) {
            overrideSetup(*this, HookMode::Create);
            overrideSetup(*this, HookMode::Show);
            overrideSetup(*this, HookMode::Free);
        }
        if (m_aborted)
            return false;
    }
    const bool status = !m_fixedOutput && showStatus && overrideStatus;
    if (status) {
        overrideStatus(*this, HookMode::Create);
        overrideStatus(*this, HookMode::Show);
    }
    ReportJob job(*this);
    m_job = &job;
    try {
        if (print)
            print(job);
    } catch (const Cancelled &) {
        m_aborted = true;
    } catch (...) {
        m_job = nullptr;
        if (status)
            overrideStatus(*this, HookMode::Free);
        throw;
    }
    m_job = nullptr;
    m_document = std::move(job.document);
    try {
        if (!m_aborted)
            output();
    } catch (...) {
        if (status)
            overrideStatus(*this, HookMode::Free);
        throw;
    }
    if (status) {
        if (waitForOk)
            overrideStatus(*this, HookMode::Wait);
        overrideStatus(*this, HookMode::Free);
    }
    return !m_aborted;
}

void ReportSystem::output()
{
    switch (destination) {
    case Destination::Pages:
        break;
    case Destination::File:
        if (!m_document.pages.empty())
            writeDocument(m_document, fileFormat, outputFile, title);
        break;
    case Destination::Printer:
        printPages();
        break;
    case Destination::Preview:
        if (overridePreview) {
            overridePreview(*this, HookMode::Create);
            overridePreview(*this, HookMode::Show);
            overridePreview(*this, HookMode::Wait);
            overridePreview(*this, HookMode::Free);
        }
        break;
    }
}

void ReportSystem::printPages(const QList<int> &pages)
{
    QPrinter &p = printer();
    p.setDocName(title);
    p.setDuplex(duplex ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    try {
        printDocument(m_document, p, copies, collate, pages, [this](int page) {
            setStatus(printStatusFormat, page);
            if (m_aborted)
                throw Cancelled {};
        });
    } catch (const Cancelled &) {
        p.abort();
    }
}

} // namespace report
