#pragma once

#include "platform/report/connection.h"
#include "platform/report/reportmodel.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <map>

class Dataset;

namespace report {

class ReportJob;
class ReportSystem;

// The report project: the reports of the project file, the parameters and
// the named data connections, run through its print system. Names of
// reports, pages, components, parameters and connections are found without
// regard to case.
class ReportProject : public QObject {
    Q_OBJECT
public:
    explicit ReportProject(ReportSystem *engine, QObject *parent = nullptr);
    ~ReportProject() override;

    ReportSystem *engine() const { return m_engine; }
    QString projectFile() const { return m_file; }
    void setProjectFile(const QString &fileName) { m_file = fileName; }

    // Reads the project file; ReportError when it cannot be read.
    void open();
    void close();
    bool isOpen() const { return m_project != nullptr; }

    // Parameters stay set over closing and opening.
    void setParameter(const QString &name, const QString &value);
    QString parameter(const QString &name) const;
    bool hasParameter(const QString &name) const;

    void setConnection(const QString &name, Dataset *dataset);
    Connection *connection(const QString &name);

    // Found in the open project; nullptr when missing.
    Report *report(const QString &name) const;
    Page *page(const QString &fullName) const;                        // "Report.Page"
    Item *component(const QString &pageFullName, const QString &name) const;
    GlobalPage *globalPage(const QString &name) const;

    // Runs the report: into the running job when the print system is in one,
    // else as a job of its own. A name the project lacks prints nothing and
    // writes a debug line. False when nothing ran or the job was cancelled.
    bool executeReport(const QString &name);
    void selectReport(const QString &name) { m_selected = name; }
    bool execute() { return executeReport(m_selected); }

    // The project's messages at a log level (3 debug); none by default.
    std::function<void(const QString &text, int level)> log;

private:
    void layoutInto(ReportJob &job, const Report &report);

    ReportSystem *m_engine;
    QString m_file;
    QString m_selected;
    std::unique_ptr<Project> m_project;
    QHash<QString, QString> m_parameters;                 // by lower-case name
    std::map<QString, Connection> m_connections;          // by lower-case name
};

} // namespace report
