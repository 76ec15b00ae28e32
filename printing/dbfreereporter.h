#pragma once

#include "printing/freereporter.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <vector>

class Dataset;
class Field;

// One cycle that was started.
struct TCycleData {
    bool Active = true;
    int Parent = -1;              // the cycle current when this one started; -1 at the top
    Dataset *DataSet = nullptr;
    Field *GroupField = nullptr;  // null for a cycle over records
    QVariant GroupValue;          // the group field's value of the current group
    int FirstAggregate = 0;       // this cycle's aggregate records in the list
    int LastAggregate = -1;
    int RecordCount = 0;
};

// Running aggregates of one field in one cycle.
struct TAggregates {
    Field *field = nullptr;
    QVariant Sum;                 // null counts as zero
    int Count = 0;                // values that were not null
    QVariant Min;
    QVariant Max;
};

// The template report engine over datasets. A tag "\{ds.field\}" gives the
// display text of the field in the dataset's current row; "for ds" repeats
// its text once per row of ds, "for ds.field" once per run of rows with the
// same value of field; "sum", "avg", "count", "min" and "max" of "(ds.field)"
// aggregate over the latest cycle that went over the field, "(ds.*)" gives
// that cycle's number of rows; "date", "time", "now" and "version" need no
// dataset. Datasets are named by their object names, in any case. Create a
// new engine for each report: the cycles and aggregates stay after a run.
class TDbFreeReporter : public TFreeReporter {
public:
    // Asked for a tag the engine cannot evaluate; true when it gave `value`.
    using UnknownTagEvent = std::function<bool(TDbFreeReporter &sender, const QString &tag, QString &value)>;

    TDbFreeReporter();

    // Registers a dataset (not owned); the template names it by its object name.
    void AddDataSet(Dataset *dataSet);

    UnknownTagEvent OnUnknownTag;

    const std::vector<TCycleData> &cycles() const { return m_cycles; }
    const std::vector<TAggregates> &aggregates() const { return m_aggregates; }

protected:
    void GetTagValue(const QString &tag, QString &value) override;

private:
    void BeginCycle(const QString &definition, bool &doContinue);
    void EndCycle(bool &finished);
    Dataset *findDataSet(const QString &name) const;
    Dataset *openDataSet(const QString &name) const;
    void accumulate(TCycleData &cycle);
    bool groupBreak(const Dataset *dataSet) const;
    bool aggregateValue(const QString &tag, QString &value) const;
    QString unknownTag(const QString &tag);

    // Drops the cycles after `last` and the aggregates after `lastAggregate`.
    void truncate(int last, int lastAggregate);

    QList<Dataset *> m_datasets;
    std::vector<TCycleData> m_cycles;
    int m_current = -1;
    std::vector<TAggregates> m_aggregates;
    // Places in the lists by dataset and field, oldest first, so that a
    // cycle's bookkeeping costs the same however many cycles came before:
    // the cycles kept of each dataset, its active ones, and the aggregates
    // kept of each field.
    QHash<const Dataset *, std::vector<int>> m_cyclesOf;
    QHash<const Dataset *, std::vector<int>> m_activeOf;
    QHash<const Field *, std::vector<int>> m_aggregatesOf;
    // Field tags already resolved: the dataset and the field's name and place.
    struct FieldTag {
        Dataset *dataSet = nullptr;
        int index = -1;
        QString name;
    };
    QHash<QString, FieldTag> m_fieldTags;
};
