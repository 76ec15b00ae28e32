#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;
class Dataset;

// The values of the employee print-out's tags, by the rows of the base
// data's tag table VN_TagReplace: a row names the table and field of its
// tag's value (in the company database "DBVN" or the base data "PerusDB"),
// optionally a lookup table that turns that field's value into the value, a
// filter field whose value comes from the caller's filter list, or the
// constant "DATE" or "TIME" (today d.M.yyyy, now "hh:mm").
//
// Tables and fields are taken only as the table catalogue of the company or
// the base data has them, filter values are bound, and a value is read
// from the first row. A row that names anything else, whose query fails or
// whose constant is neither DATE nor TIME gives no value: its tag keeps its
// default and the row is reported once through `virhe`.
class TTagArvot {
public:
    // `tietokanta`: the company database with the base data attached as
    // "PerusDB". `TagTable`: the table VN_TagReplace.
    TTagArvot(Database &tietokanta, Dataset &TagTable, std::function<void(const QString &)> virhe);

    // Sets "Value" of every row of `TagDataSet` (columns "Tag", "Value")
    // whose tag the tag table knows (names compared without regard to case),
    // cut to the column's width. `FilterList`: "name=value" pairs.
    void HaeTagArvot(Dataset &TagDataSet, const QStringList &FilterList);
    // The value of one tag with the filter list of the last HaeTagArvot;
    // empty when the tag table has no row for it, none when the row gives none.
    std::optional<QString> HaeTagArvo(const QString &TagName);

private:
    std::optional<QString> arvo(const QString &tagName);
    void ilmoita(const QString &tagName, const QString &syy);

    Database &m_tietokanta;
    Dataset &m_tagTable;
    std::function<void(const QString &)> m_virhe;
    QStringList m_suodattimet;
    QSet<QString> m_ilmoitetut;
};
