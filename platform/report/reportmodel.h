#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// The report project as read from its file: reports made of pages, pages made
// of bands, bands made of items. Every length is in millimetres, every
// position relative to the top left corner of its band. Names are compared
// without regard to case.
namespace report {

struct FontStyle {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
};

// A named font of the global page; items that name it take its font, so a
// change of the master changes every item at once.
struct FontMaster {
    QString name;
    FontStyle font;
};

struct GlobalPage {
    QString name;
    std::vector<FontMaster> fontMasters;
    FontMaster *fontMaster(const QString &name);
};

enum class ItemKind { Text, Memo, Line, Rect, Barcode, Image };

struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF rect;                 // for a line: from the top left to the bottom right corner
    QString text;                // a template: "{...}" fields are filled at print time
    bool literal = false;        // the text is printed as it stands (set by the program)
    QString fontMaster;          // empty: `font`
    FontStyle font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    double penWidth = 0.2;
    bool filled = false;         // a rectangle filled with the font's colour
    bool rich = false;           // a memo whose text is HTML
    bool flow = false;           // a memo that grows and flows over pages
    bool shrink = false;         // a text whose font gets smaller until it fits; a plain memo until its widest word does
    QString condition;           // empty: always printed

    void setText(const QString &value)
    {
        text = value;
        literal = true;
    }
};

enum class BandKind { Body, PageHeader, PageFooter, ReportHeader, ReportFooter, GroupHeader, GroupFooter, Detail, Child };

struct Band;

struct Group {
    QString key;                 // a "{...}" template whose change starts a new group
    bool newPage = false;        // each group after the first starts on a new page
    bool reprint = false;        // the header repeats at the top of every page of the group
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

struct Band {
    BandKind kind = BandKind::Body;
    double height = 0;
    std::vector<Item> items;
    QString condition;           // a child band (or any band) prints only when it holds

    // Detail bands.
    QString connection;
    bool currentRow = false;     // print the connection's current row once instead of iterating
    QString masterField;         // with detailField: only the rows whose detail field
    QString detailField;         //   equals the master row's field
    int columns = 1;             // labels and cards: a grid of columns x rows per page
    int rows = 0;
    double cellWidth = 0;
    std::vector<Group> groups;   // outermost first
    std::vector<Band> children;  // child bands and nested details, in order, after each row
};

struct Page {
    QString name;
    QString paper = QStringLiteral("A4");
    enum class Orientation { Default, Portrait, Landscape } orientation = Orientation::Default;
    double margin = 10;
    std::unique_ptr<Band> pageHeader, pageFooter, reportHeader, reportFooter;
    std::vector<Band> body;      // body bands and details in order
};

struct Report {
    QString name;
    std::vector<std::unique_ptr<Page>> pages;
    Page *page(const QString &name) const;
};

struct Project {
    std::vector<GlobalPage> globalPages;
    std::vector<std::unique_ptr<Report>> reports;
    Report *report(const QString &name) const;
    GlobalPage *globalPage(const QString &name);
};

} // namespace report
