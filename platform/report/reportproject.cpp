#include "platform/report/reportproject.h"
#include "platform/report/layout.h"
#include "platform/report/projectreader.h"
#include "platform/report/reportsystem.h"

#include <QFileInfo>
#include <QSet>

namespace report {

namespace {

void bandConnections(const Band &band, QSet<QString> &names)
{
    QStringList texts {band.condition};
    if (!band.connection.isEmpty())
        names.insert(band.connection.toLower());
    for (const Item &item : band.items)
        texts << item.text << item.condition;
    for (const QString &text : texts)
        for (const QString &inside : templateTokens(text)) {
            const FieldToken token = parseToken(inside);
            if (!token.connection.isEmpty())
                names.insert(token.connection.toLower());
        }
    for (const Group &group : band.groups) {
        for (const QString &inside : templateTokens(group.key))
            names.insert(parseToken(inside).connection.toLower());
        if (group.header)
            bandConnections(*group.header, names);
        if (group.footer)
            bandConnections(*group.footer, names);
    }
    for (const Band &child : band.children)
        bandConnections(child, names);
}

QSet<QString> reportConnections(const Report &report)
{
    QSet<QString> names;
    for (const auto &page : report.pages) {
        for (const Band *band : {page->pageHeader.get(), page->pageFooter.get(), page->reportHeader.get(),
                                 page->reportFooter.get()})
            if (band)
                bandConnections(*band, names);
        for (const Band &band : page->body)
            bandConnections(band, names);
    }
    names.remove(QString());
    return names;
}

} // namespace

ReportProject::ReportProject(ReportSystem *engine, QObject *parent) : QObject(parent), m_engine(engine) {}

ReportProject::~ReportProject() = default;

void ReportProject::open()
{
    m_project = std::make_unique<Project>(readProject(m_file));
}

void ReportProject::close()
{
    m_project.reset();
}

void ReportProject::setParameter(const QString &name, const QString &value)
{
    m_parameters.insert(name.toLower(), value);
}

QString ReportProject::parameter(const QString &name) const
{
    return m_parameters.value(name.toLower());
}

bool ReportProject::hasParameter(const QString &name) const
{
    return m_parameters.contains(name.toLower());
}

void ReportProject::setConnection(const QString &name, Dataset *dataset)
{
    auto it = m_connections.find(name.toLower());
    if (it == m_connections.end())
        m_connections.emplace(name.toLower(), Connection(name, dataset));
    else
        it->second.rebind(dataset);
}

Connection *ReportProject::connection(const QString &name)
{
    auto it = m_connections.find(name.toLower());
    return it == m_connections.end() ? nullptr : &it->second;
}

Report *ReportProject::report(const QString &name) const
{
    return m_project ? m_project->report(name) : nullptr;
}

Page *ReportProject::page(const QString &fullName) const
{
    const qsizetype dot = fullName.indexOf(u'.');
    const Report *owner = dot > 0 ? report(fullName.left(dot)) : nullptr;
    return owner ? owner->page(fullName.mid(dot + 1)) : nullptr;
}

namespace {
Item *findItem(Band &band, const QString &name)
{
    for (Item &item : band.items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    for (Group &group : band.groups)
        for (Band *b : {group.header.get(), group.footer.get()})
            if (Item *found = b ? findItem(*b, name) : nullptr)
                return found;
    for (Band &child : band.children)
        if (Item *found = findItem(child, name))
            return found;
    return nullptr;
}
} // namespace

Item *ReportProject::component(const QString &pageFullName, const QString &name) const
{
    Page *p = page(pageFullName);
    if (!p)
        return nullptr;
    for (Band *band : {p->pageHeader.get(), p->pageFooter.get(), p->reportHeader.get(), p->reportFooter.get()})
        if (Item *found = band ? findItem(*band, name) : nullptr)
            return found;
    for (Band &band : p->body)
        if (Item *found = findItem(band, name))
            return found;
    return nullptr;
}

GlobalPage *ReportProject::globalPage(const QString &name) const
{
    return m_project ? m_project->globalPage(name) : nullptr;
}

bool ReportProject::executeReport(const QString &name)
{
    const Report *wanted = report(name);
    if (!wanted) {
        if (log)
            log(QStringLiteral("Raporttia %1 ei ole raporttiprojektissa").arg(name), 3);
        return false;
    }
    if (ReportJob *job = m_engine->currentJob()) {
        layoutInto(*job, *wanted);
        return true;
    }
    return m_engine->execute([&](ReportJob &job) { layoutInto(job, *wanted); });
}

void ReportProject::layoutInto(ReportJob &job, const Report &report)
{
    Evaluator evaluator;
    evaluator.connection = [this](const QString &name) { return connection(name); };
    evaluator.parameter = [this](const QString &name) { return parameter(name); };
    evaluator.debug = [this](const QString &text) {
        if (log)
            log(text, 3);
    };
    Layout::Options options;
    options.landscape = m_engine->landscape;
    options.continueBlank = job.blankPageOpen();
    options.baseDir = QFileInfo(m_file).absolutePath();
    options.pageStarted = [this](int page) { m_engine->pageStarted(page); };
    options.fontMaster = [this](const QString &name) -> const FontStyle * {
        for (GlobalPage &global : m_project->globalPages)
            if (FontMaster *master = global.fontMaster(name))
                return &master->font;
        return nullptr;
    };
    QList<Connection *> taken;
    auto release = [&] {
        for (Connection *c : taken)
            c->end();
    };
    try {
        for (const QString &name : reportConnections(report))
            if (Connection *c = connection(name)) {
                c->begin();
                taken << c;
            }
        Layout(job.document, evaluator, options).run(report);
    } catch (...) {
        job.pageUsed();
        release();
        throw;
    }
    job.pageUsed();
    release();
}

} // namespace report
