#include "platform/report/reportmodel.h"

namespace report {

namespace {
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

FontMaster *GlobalPage::fontMaster(const QString &wanted)
{
    for (FontMaster &master : fontMasters)
        if (sameName(master.name, wanted))
            return &master;
    return nullptr;
}

Page *Report::page(const QString &wanted) const
{
    for (const auto &p : pages)
        if (sameName(p->name, wanted))
            return p.get();
    return nullptr;
}

Report *Project::report(const QString &wanted) const
{
    for (const auto &r : reports)
        if (sameName(r->name, wanted))
            return r.get();
    return nullptr;
}

GlobalPage *Project::globalPage(const QString &wanted)
{
    for (GlobalPage &g : globalPages)
        if (sameName(g.name, wanted))
            return &g;
    return nullptr;
}

} // namespace report
