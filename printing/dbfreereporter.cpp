#include "printing/dbfreereporter.h"

#include "platform/clock/clock.h"
#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/daynumber.h"
#include "platform/format/formatfloat.h"

#include <algorithm>

namespace {

const QString CheckTemplate = QStringLiteral("\rCheck template!");

bool isIntegerType(FieldType type)
{
    return type == FieldType::Short || type == FieldType::LongInteger || type == FieldType::Autoincrement;
}

bool isFloatType(FieldType type)
{
    return type == FieldType::Number || type == FieldType::Money;
}

bool isDateTimeType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::Timestamp;
}

bool isAggregated(FieldType type)
{
    return type != FieldType::Memo && type != FieldType::Binary && type != FieldType::Graphic;
}

// A date or time as a day number, so that dates add up like numbers.
double dayNumber(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::Date:
        return DateToDayNumber(value.toDate());
    case FieldType::Time:
        return DateTimeToDayNumber(QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        return DateTimeToDayNumber(value.toDateTime());
    }
}

QVariant added(const QVariant &sum, const QVariant &value, FieldType type)
{
    if (isIntegerType(type))
        return sum.toLongLong() + value.toLongLong();
    if (isFloatType(type))
        return sum.toDouble() + value.toDouble();
    return sum.toDouble() + dayNumber(value, type);
}

// An aggregate value written for its field.
QString formatted(const Field &field, const QVariant &value)
{
    if (value.isNull())
        return {};
    const FieldType type = field.type();
    if (isFloatType(type) || isIntegerType(type)) {
        const QString pattern = field.displayFormat().isEmpty() ? field.editFormat() : field.displayFormat();
        if (!pattern.isEmpty())
            return FormatFloat(pattern, value.toDouble());
        if (isIntegerType(type))
            return QString::number(value.toLongLong());
        return type == FieldType::Money ? FormatMoney(value.toDouble()) : FloatToStr(value.toDouble());
    }
    if (isDateTimeType(type)) {
        QDateTime moment;
        if (value.typeId() == QMetaType::Double)
            moment = DayNumberToDateTime(value.toDouble());
        else if (type == FieldType::Date)
            moment = QDateTime(value.toDate(), QTime(0, 0));
        else if (type == FieldType::Time)
            moment = QDateTime(QDate(1899, 12, 30), value.toTime());
        else
            moment = value.toDateTime();
        if (!field.displayFormat().isEmpty())
            return FormatDateTime(field.displayFormat(), moment);
        if (type == FieldType::Date)
            return DateToStr(moment.date());
        if (type == FieldType::Time)
            return TimeToStr(moment.time());
        return DateTimeToStr(moment);
    }
    return value.toString();
}

bool isAggregateName(const QString &name)
{
    return name == u"sum" || name == u"avg" || name == u"count" || name == u"min" || name == u"max";
}

} // namespace

TDbFreeReporter::TDbFreeReporter()
{
    OnBeginCycle = [this](TFreeReporter &, const QString &definition, bool &doContinue) { BeginCycle(definition, doContinue); };
    OnEndCycle = [this](TFreeReporter &, bool &finished) { EndCycle(finished); };
}

void TDbFreeReporter::AddDataSet(Dataset *dataSet)
{
    m_datasets.append(dataSet);
}

Dataset *TDbFreeReporter::findDataSet(const QString &name) const
{
    for (Dataset *d : m_datasets)
        if (d->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

Dataset *TDbFreeReporter::openDataSet(const QString &name) const
{
    Dataset *d = findDataSet(name);
    if (!d)
        throw TReporterException(QStringLiteral("Can't find dataset \"%1\".").arg(name) + CheckTemplate);
    if (!d->isActive())
        throw TReporterException(QStringLiteral("Can't retrieve data from closed dataset \"%1\"").arg(d->objectName()));
    return d;
}

void TDbFreeReporter::BeginCycle(const QString &definition, bool &doContinue)
{
    const qsizetype point = definition.indexOf(u'.');
    const QString name = point < 0 ? definition : definition.left(point);
    Dataset *d = findDataSet(name);
    if (!d)
        throw TReporterException(QStringLiteral("Can't find dataset \"%1\".").arg(name) + CheckTemplate);
    if (!d->isActive())
        throw TReporterException(QStringLiteral("Can't retrieve data from closed dataset \"%1\"").arg(name));
    Field *groupField = nullptr;
    if (point >= 0) {
        groupField = d->findField(definition.mid(point + 1));
        if (!groupField)
            throw TReporterException(QStringLiteral("Can't find dataset field \"%1\".").arg(definition) + CheckTemplate);
    }
    std::vector<int> &active = m_activeOf[d];
    if (active.empty())
        d->first();
    doContinue = !d->eof();
    if (!doContinue)
        return;
    TCycleData cycle;
    cycle.Parent = m_current;
    cycle.DataSet = d;
    cycle.GroupField = groupField;
    if (groupField)
        cycle.GroupValue = groupField->value();
    cycle.FirstAggregate = int(m_aggregates.size());
    for (const auto &f : d->fields())
        if (isAggregated(f->type())) {
            m_aggregatesOf[f.get()].push_back(int(m_aggregates.size()));
            m_aggregates.push_back(TAggregates{f.get(), {}, 0, {}, {}});
        }
    cycle.LastAggregate = int(m_aggregates.size()) - 1;
    m_cycles.push_back(cycle);
    m_current = int(m_cycles.size()) - 1;
    m_cyclesOf[d].push_back(m_current);
    active.push_back(m_current);
    accumulate(m_cycles.back());
}

void TDbFreeReporter::accumulate(TCycleData &cycle)
{
    ++cycle.RecordCount;
    for (int i = cycle.FirstAggregate; i <= cycle.LastAggregate; ++i) {
        TAggregates &a = m_aggregates[size_t(i)];
        const QVariant value = a.field->value();
        if (value.isNull())
            continue;
        ++a.Count;
        if (a.Min.isNull() || QVariant::compare(value, a.Min) == QPartialOrdering::Less)
            a.Min = value;
        if (a.Max.isNull() || QVariant::compare(value, a.Max) == QPartialOrdering::Greater)
            a.Max = value;
        const FieldType type = a.field->type();
        if (isIntegerType(type) || isFloatType(type) || isDateTimeType(type))
            a.Sum = added(a.Sum, value, type);
    }
}

bool TDbFreeReporter::groupBreak(const Dataset *dataSet) const
{
    // The active cycles over the dataset before the current one.
    const auto active = m_activeOf.constFind(dataSet);
    if (active == m_activeOf.cend())
        return false;
    for (auto i = active->rbegin(); i != active->rend(); ++i) {
        if (*i >= m_current)
            continue;
        const TCycleData &c = m_cycles[size_t(*i)];
        if (c.GroupField && c.GroupField->value() != c.GroupValue)
            return true;
    }
    return false;
}

void TDbFreeReporter::truncate(int last, int lastAggregate)
{
    // What comes after a cycle was begun inside it: only finished cycles
    // whose own nested cycles went at their ends.
    while (int(m_cycles.size()) > last + 1) {
        const TCycleData &c = m_cycles.back();
        if (c.Active)
            throw TReporterException(QStringLiteral("Cycle \"%1\" can't be closed before nested cycle \"%2\"")
                                             .arg(m_cycles[size_t(last)].DataSet->objectName(), c.DataSet->objectName())
                                     + CheckTemplate);
        m_cyclesOf[c.DataSet].pop_back();
        m_cycles.pop_back();
    }
    while (int(m_aggregates.size()) > lastAggregate + 1) {
        m_aggregatesOf[m_aggregates.back().field].pop_back();
        m_aggregates.pop_back();
    }
}

void TDbFreeReporter::EndCycle(bool &finished)
{
    if (m_current < 0)
        throw TReporterException(QStringLiteral("There is not corresponding \"for\" tag for a \"end\" tag.") + CheckTemplate);
    const int current = m_current;
    truncate(current, m_cycles[size_t(current)].LastAggregate);
    TCycleData &c = m_cycles[size_t(current)];
    Dataset *d = c.DataSet;
    std::vector<int> &active = m_activeOf[d];
    for (;;) {
        d->next();
        finished = d->eof() || groupBreak(d);
        if (finished) {
            if (!d->eof())
                d->prior();
            break;
        }
        for (auto i = active.rbegin(); i != active.rend(); ++i)
            accumulate(m_cycles[size_t(*i)]);
        if (!c.GroupField || c.GroupField->value() != c.GroupValue)
            break;
    }
    if (finished) {
        c.Active = false;
        active.pop_back();
        m_current = c.Parent;
    } else if (c.GroupField) {
        c.GroupValue = c.GroupField->value();
    }
}

bool TDbFreeReporter::aggregateValue(const QString &tag, QString &value) const
{
    const QString lower = tag.toLower();
    const qsizetype open = lower.indexOf(u'(');
    if (open < 0 || lower.indexOf(u')') != lower.size() - 1 || !isAggregateName(lower.left(open)))
        return false;
    const QString inner = tag.mid(open + 1, tag.size() - open - 2);
    const qsizetype point = inner.indexOf(u'.');
    if (point < 0)
        return false;
    Dataset *d = findDataSet(inner.left(point));
    if (!d)
        return false;
    const QString right = inner.mid(point + 1);
    if (right == u"*") {
        if (const auto kept = m_cyclesOf.constFind(d); kept != m_cyclesOf.cend() && !kept->empty()) {
            value = QString::number(m_cycles[size_t(kept->back())].RecordCount);
            return true;
        }
        throw TReporterException(QStringLiteral("Aggregate \"%1\" can't be evaluated because\rthere is not any cycle for dataset \"%2\".")
                                         .arg(tag, d->objectName())
                                 + CheckTemplate);
    }
    const Field *field = d->findField(right);
    if (!field)
        return false;
    const auto kept = m_aggregatesOf.constFind(field);
    if (kept == m_aggregatesOf.cend() || kept->empty())
        throw TReporterException(QStringLiteral("Can't evaluate aggregate field tag \"%1\"").arg(tag) + CheckTemplate);
    const TAggregates *a = &m_aggregates[size_t(kept->back())];
    const QString name = lower.left(open);
    if (name == u"sum") {
        value = formatted(*field, a->Sum);
    } else if (name == u"avg") {
        if (a->Sum.isNull() || a->Count == 0)
            value.clear();
        else if (a->Sum.typeId() == QMetaType::Double)
            value = formatted(*field, a->Sum.toDouble() / a->Count);
        else
            value = formatted(*field, a->Sum.toLongLong() / a->Count);
    } else if (name == u"count") {
        value = QString::number(a->Count);
    } else {
        value = formatted(*field, name == u"min" ? a->Min : a->Max);
    }
    return true;
}

void TDbFreeReporter::GetTagValue(const QString &tag, QString &value)
{
    if (const auto known = m_fieldTags.constFind(tag); known != m_fieldTags.constEnd()) {
        Dataset *d = known->dataSet;
        if (d->isActive() && known->index < d->fieldCount() && d->field(known->index).name() == known->name) {
            value = d->field(known->index).displayText();
            return;
        }
    }
    if (tag.isEmpty() || m_datasets.isEmpty()) {
        value = unknownTag(tag);
        return;
    }
    if (aggregateValue(tag, value))
        return;
    const qsizetype point = tag.indexOf(u'.');
    if (point >= 0) {
        Dataset *d = openDataSet(tag.left(point));
        if (const Field *f = d->findField(tag.mid(point + 1))) {
            m_fieldTags.insert(tag, FieldTag{d, f->index(), f->name()});
            value = f->displayText();
            return;
        }
        value = unknownTag(tag);
        return;
    }
    const QString word = tag.toLower();
    if (word == u"version")
        value = QStringLiteral("1.0");
    else if (word == u"date")
        value = DateToStr(Clock::today());
    else if (word == u"time")
        value = TimeToStr(Clock::now().time());
    else if (word == u"now")
        value = DateTimeToStr(Clock::now());
    else
        value = unknownTag(tag);
}

QString TDbFreeReporter::unknownTag(const QString &tag)
{
    QString value;
    if (OnUnknownTag && OnUnknownTag(*this, tag, value))
        return value;
    throw TReporterException(QStringLiteral("Can't evaluate tag \"%1\".").arg(tag) + CheckTemplate);
}
