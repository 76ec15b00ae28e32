#pragma once

#include "platform/report/document.h"
#include "platform/report/expression.h"

#include <functional>

namespace report {

// Lays one report out onto the pages of a document. The report begins on a
// new page, or on the document's last page when `continueBlank` says that
// page was started empty for it. `pageStarted` hears each new page's number
// in the document (it may throw to stop the run).
class Layout {
public:
    struct Options {
        bool landscape = false;          // for pages without an orientation of their own
        bool continueBlank = false;
        QString baseDir;                 // images are found from here
        std::function<void(int)> pageStarted;
        std::function<const FontStyle *(const QString &name)> fontMaster;
    };

    Layout(Document &document, const Evaluator &evaluator, Options options);
    void run(const Report &report);

private:
    struct OpenGroup {
        const Group *group = nullptr;
        QString key;
        bool open = false;
        Sums sums;
    };
    struct SumToken {
        QString key, connection, field;
        bool count = false;
    };

    PageOut &out() { return m_document.pages.back(); }
    void startPage();
    void finishPage();
    void newPage();
    bool bodyEmpty() const { return m_y <= m_bodyTop + 1e-9; }

    void emitBand(const Band &band, const Sums *sums, double x = 0);
    void placeItems(const Band &band, const Sums *sums, double x, double y, const Item *except);
    void place(const Item &item, const Sums *sums, double x, double y);
    void flowMemo(const Item &item, const Sums *sums, double x, double bandTop);
    void emitDetail(const Band &band, const QVariant *masterValue);
    void closeGroups(std::vector<OpenGroup> &groups, size_t from);
    void accumulate(const QString &connection);
    const FontStyle &fontOf(const Item &item) const;
    void collectSums(const Page &page);

    Document &m_document;
    const Evaluator &m_evaluator;
    Options m_options;
    const Page *m_page = nullptr;
    int m_reportPage = 0;
    bool m_reuseBlank = false;
    double m_y = 0, m_bodyTop = 0, m_bottom = 0;
    QSizeF m_size;
    bool m_landscape = false;
    Sums m_pageSums, m_reportSums;
    std::vector<std::vector<OpenGroup> *> m_groupStack;
    std::vector<SumToken> m_sumTokens;
};

// The paper size of a page in millimetres, orientation applied.
QSizeF pageSize(const Page &page, bool landscape);

} // namespace report
