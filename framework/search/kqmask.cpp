#include "framework/search/kqmask.h"

#include "framework/forms/formutils.h"

#include "platform/db/controlsdisabled.h"
#include "platform/db/dberror.h"

#include <QMetaProperty>
#include <QObject>

void TKQCustomMask::SetFieldNames(const QString &names)
{
    m_fieldNames = names;
    m_fieldList = TMaskStringList::split(names);
    m_fieldsOf = nullptr;
}

const std::vector<Field *> &TKQCustomMask::searchedFields(Dataset &dataset)
{
    bool same = m_fieldsOf == &dataset;
    for (size_t i = 0; same && i < m_fields.size(); ++i) {
        const int index = m_fieldIndexes[i];
        same = index < dataset.fieldCount() && &dataset.field(index) == m_fields[i]
               && dataset.field(index).name() == m_fieldNamesFound[i];
    }
    if (!same) {
        m_fields.clear();
        m_fieldIndexes.clear();
        m_fieldNamesFound.clear();
        for (const QString &name : m_fieldList) {
            if (Field *field = dataset.findField(name)) {
                m_fields.push_back(field);
                m_fieldIndexes.push_back(field->index());
                m_fieldNamesFound.push_back(field->name());
            }
        }
        m_fieldsOf = &dataset;
    }
    return m_fields;
}

bool TKQCustomMask::SetMask(const QString &text)
{
    // Every word is read before the mask changes: a pattern that cannot be
    // read leaves the mask as it was.
    decltype(m_words) words;
    for (const QString &word : SplitMaskWords(text))
        words.emplace_back(word);
    m_mask = text;
    m_words = std::move(words);
    return true;
}

void TKQCustomMask::ResetMatches()
{
    for (TMaskObject &word : m_words)
        word.Matched = false;
}

bool TKQCustomMask::AllMatched() const
{
    for (const TMaskObject &word : m_words) {
        if (!word.Matched)
            return false;
    }
    return true;
}

void TKQCustomMask::MatchField(Field &field)
{
    for (TMaskObject &word : m_words) {
        if (!word.Matched && word.MatchField(field, false))
            word.Matched = true;
    }
}

void TKQCustomMask::MatchString(const QString &name, const QString &text)
{
    for (TMaskObject &word : m_words) {
        if (!word.Matched && word.MatchNamedString(name, text, false))
            word.Matched = true;
    }
}

void TKQCustomMask::MatchNumber(const QString &name, double value)
{
    for (TMaskObject &word : m_words) {
        if (!word.Matched && word.MatchNamedNumber(name, value))
            word.Matched = true;
    }
}

void TKQCustomMask::MatchDate(const QString &name, const QDateTime &value)
{
    for (TMaskObject &word : m_words) {
        if (!word.Matched && word.MatchNamedDate(name, value))
            word.Matched = true;
    }
}

bool TKQCustomMask::MatchRecord(Dataset &dataset)
{
    if (m_words.empty())
        return true;
    ResetMatches();
    for (Field *field : searchedFields(dataset)) {
        bool handled = false;
        if (OnMatchField)
            OnMatchField(*field, m_words, handled);
        if (!handled)
            MatchField(*field);
        if (!OnMatchField && AllMatched())
            return true;
    }
    return AllMatched();
}

bool TKQCustomMask::MatchObject(const QObject *object)
{
    if (m_fieldList.isEmpty())
        return true;
    ResetMatches();
    const QMetaObject *meta = object->metaObject();
    for (const QString &name : m_fieldList) {
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (name.compare(QLatin1String(property.name()), Qt::CaseInsensitive) != 0)
                continue;
            const QVariant value = property.read(object);
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float: MatchNumber(name, value.toDouble()); break;
            case QMetaType::QDate: MatchDate(name, QDateTime(value.toDate(), QTime(0, 0))); break;
            case QMetaType::QDateTime: MatchDate(name, value.toDateTime()); break;
            case QMetaType::QChar:
            case QMetaType::QString: MatchString(name, value.toString()); break;
            default: break;
            }
        }
    }
    return AllMatched();
}

bool TKQCustomMask::Matches(const QString &text, const QObject *object)
{
    if (object && !m_fieldList.isEmpty())
        return MatchObject(object);
    ResetMatches();
    MatchString(QString(), text);
    return AllMatched();
}

bool TKQCustomMaskFind::Find(const QString &text, bool first, bool backward)
{
    SetMask(text);
    return FindNext(first, backward);
}

bool TKQCustomMaskFind::FindInDataSet(Dataset &dataset, const QString &text, bool first, bool backward)
{
    SetMask(text);
    if (!dataset.isActive())
        return false;
    const ControlsDisabled held(dataset);
    const Bookmark start = dataset.bookmark();
    bool found = false;
    {
        const auto step = [&] {
            if (backward) {
                dataset.prior();
                return !dataset.bof();
            }
            dataset.next();
            return !dataset.eof();
        };
        // Starting from the first record forward reaches every record without wrapping.
        bool wrapped = first && !backward;
        bool onRecord = true;
        if (first)
            dataset.first();
        else
            onRecord = step();
        while (!dataset.isEmpty()) {
            if (!onRecord) {
                if (wrapped)
                    break;
                backward ? dataset.last() : dataset.first();
                wrapped = true;
            }
            if (MatchRecord(dataset)) {
                found = true;
                break;
            }
            onRecord = step();
        }
        if (!found && dataset.bookmarkValid(start))
            dataset.gotoBookmark(start);
    }
    return found;
}

void TKQCustomMaskFind::UseFirstFieldUnlessListed(const Dataset &dataset)
{
    for (const QString &name : FieldList()) {
        if (dataset.findField(name))
            return;
    }
    if (dataset.fieldCount() > 0)
        SetFieldNames(dataset.field(0).name());
}

TKQDataSetMaskFilter::~TKQDataSetMaskFilter()
{
    Detach();
}

void TKQDataSetMaskFilter::FilterDataSet(Dataset *dataset, const QString &text)
{
    if (!dataset || !dataset->isActive())
        return;
    QString names;
    QVariant values;
    GetRecordKey(*dataset, names, values);
    SetMask(text);
    const ControlsDisabled held(*dataset);
    if (m_dataset != dataset) {
        // Filtering goes off while the handler is changed, so the rows are
        // filtered once, below.
        Detach();
        m_dataset = dataset;
        dataset->setFiltered(false);
        m_saved = dataset->onFilterRecord();
        dataset->setOnFilterRecord([this](Dataset &ds, bool &accept) { FilterRecord(ds, accept); });
    }
    RefilterAndLocate(*dataset, names, values);
}

void TKQDataSetMaskFilter::Attach(Dataset *dataset)
{
    if (m_dataset == dataset && dataset)
        return;
    Detach();
    if (!dataset)
        return;
    m_dataset = dataset;
    m_saved = dataset->onFilterRecord();
    dataset->setOnFilterRecord([this](Dataset &ds, bool &accept) { FilterRecord(ds, accept); });
    dataset->setFiltered(true);
}

void TKQDataSetMaskFilter::Detach()
{
    if (!m_dataset)
        return;
    Dataset *dataset = m_dataset;
    QString names;
    QVariant values;
    const bool open = dataset->isActive();
    if (open)
        GetRecordKey(*dataset, names, values);
    const ControlsDisabled held(*dataset);
    if (open)
        dataset->setFiltered(false);
    dataset->setOnFilterRecord(m_saved);
    m_saved = nullptr;
    m_dataset = nullptr;
    if (open)
        RefilterAndLocate(*dataset, names, values);
}

void TKQDataSetMaskFilter::FilterRecord(Dataset &dataset, bool &accept)
{
    if (CallPreviousFirst && m_saved)
        m_saved(dataset, accept);
    if (accept)
        accept = MatchRecord(dataset);
    if (!CallPreviousFirst && m_saved)
        m_saved(dataset, accept);
}

QString GetVisibleFieldNames(const Dataset &dataset)
{
    TMaskStringList names;
    for (const auto &field : dataset.fields()) {
        if (field->isVisible() && !field->isCalculated())
            names << field->name();
    }
    return names.delimitedText();
}

void GetRecordKey(Dataset &dataset, QString &fieldNames, QVariant &values)
{
    fieldNames.clear();
    GetFieldValues(dataset, fieldNames, values);
    if (values.isNull())
        fieldNames.clear();
}

void LocateRecord(Dataset &dataset, const QString &fieldNames, const QVariant &values)
{
    if (fieldNames.isEmpty())
        return;
    try {
        dataset.locate(fieldNames, values);
    } catch (const DatabaseError &) {
        // the record may be gone; the dataset stays where filtering left it
    }
}

void RefilterAndLocate(Dataset &dataset, const QString &fieldNames, const QVariant &values)
{
    if (!dataset.isActive())
        return;
    const ControlsDisabled held(dataset);
    dataset.setFiltered(false);
    dataset.setFiltered(true);
    LocateRecord(dataset, fieldNames, values);
}
