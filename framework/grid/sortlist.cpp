#include "framework/grid/sortlist.h"

#include "platform/db/table.h"

namespace {

const QString Desc = QStringLiteral(" DESC");

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace TXStringList {

QStringList read(const QString &text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    QString item;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                item += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    items << item;
    return items;
}

QString write(const QStringList &items)
{
    if (items.size() == 1 && items.first().isEmpty())
        return QString();
    QStringList parts;
    for (const QString &item : items) {
        bool needsQuotes = false;
        for (const QChar c : item)
            needsQuotes |= c.unicode() < 32 || c == u'"' || c == u';';
        parts << (needsQuotes ? u'"' + QString(item).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : item);
    }
    return parts.join(u';');
}

} // namespace TXStringList

QString SortListAfterTitleClick(const QString &list, const QString &fieldName, TKQSortMarker marker)
{
    QStringList entries = TXStringList::read(list);
    entries.removeIf([&](const QString &e) { return sameName(e, fieldName) || sameName(e, fieldName + Desc); });
    if (marker == TKQSortMarker::smNone || marker == TKQSortMarker::smDown)
        entries.prepend(fieldName);
    else if (marker == TKQSortMarker::smUp)
        entries.prepend(fieldName + Desc);
    return TXStringList::write(entries);
}

TKQSortMarker SortMarkerFor(const QStringList &entries, int count, const QString &fieldName)
{
    for (int i = 0; i < count && i < entries.size(); ++i) {
        if (sameName(entries[i], fieldName + Desc))
            return TKQSortMarker::smDown;
        if (sameName(entries[i], fieldName))
            return TKQSortMarker::smUp;
    }
    return TKQSortMarker::smNone;
}

void FindSortIndex(const QStringList &masterFields, const QList<IndexDef> &indexes, const QString &currentIndex,
                   QString &sortFields, QString &indexName)
{
    const int m = int(masterFields.size());
    const QStringList requested = TXStringList::read(sortFields);
    indexName.clear();
    sortFields.clear();
    for (const IndexDef &index : indexes) {
        if (!currentIndex.isEmpty() && index.name == currentIndex) {
            indexName = index.name;
            sortFields = index.fields.mid(m).join(u';');
        }
    }
    int best = 0;
    for (const IndexDef &index : indexes) {
        bool mastersMatch = index.fields.size() >= m;
        for (int i = 0; i < m && mastersMatch; ++i)
            mastersMatch = sameName(index.fields[i], masterFields[i]);
        if (!mastersMatch)
            continue;
        for (int j = 0; j < requested.size() && m + j < index.fields.size(); ++j) {
            const QString wanted = index.fields[m + j] + (index.descending ? Desc : QString());
            if (!sameName(requested[j], wanted))
                break;
            if (m + j + 1 >= best) {
                best = m + j + 1;
                indexName = index.name;
                sortFields = requested.mid(0, j + 1).join(u';');
            }
        }
    }
}

void FindSortIndex(const Table &table, const QStringList &masterFields, QString &sortFields, QString &indexName)
{
    FindSortIndex(masterFields, table.tableDef().indexes, table.indexName(), sortFields, indexName);
}
