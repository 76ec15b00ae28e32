#include "platform/report/projectreader.h"
#include "platform/report/reporterror.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace report {

namespace {

// A parse failure at the reader's line; turned into the user's message by readProject.
struct ParseFailure {
    QString what;
};

class Reader {
public:
    explicit Reader(QIODevice *device) : m_xml(device) {}

    Project read()
    {
        Project project;
        if (!m_xml.readNextStartElement())
            fail(QStringLiteral("tiedosto on tyhjä"));
        if (m_xml.name() != u"project")
            unknown();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"globalpage")
                project.globalPages.push_back(globalPage());
            else if (m_xml.name() == u"report")
                project.reports.push_back(report());
            else
                unknown();
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return project;
    }

    qint64 line() const { return m_xml.lineNumber(); }

private:
    [[noreturn]] void fail(const QString &what) { throw ParseFailure {what}; }
    [[noreturn]] void unknown() { fail(QStringLiteral("tuntematon osa <%1>").arg(m_xml.name())); }

    QString text(const char *name, const QString &fallback = {}) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : fallback;
    }

    double number(const char *name, double fallback = 0)
    {
        const QString value = text(name);
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        const double result = value.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("arvo %1=\"%2\" ei ole luku").arg(QLatin1String(name), value));
        return result;
    }

    bool flag(const char *name)
    {
        const QString value = text(name);
        if (value.isEmpty() || value == u"false")
            return false;
        if (value == u"true")
            return true;
        fail(QStringLiteral("arvo %1=\"%2\" ei ole true tai false").arg(QLatin1String(name), value));
    }

    FontStyle font(FontStyle style)
    {
        style.family = text("family", style.family);
        style.size = number("size", style.size);
        if (!text("bold").isEmpty())
            style.bold = flag("bold");
        if (!text("italic").isEmpty())
            style.italic = flag("italic");
        const QString colour = text("color");
        if (!colour.isEmpty()) {
            style.color = QColor(colour);
            if (!style.color.isValid())
                fail(QStringLiteral("väri \"%1\" ei kelpaa").arg(colour));
        }
        return style;
    }

    GlobalPage globalPage()
    {
        GlobalPage page;
        page.name = text("name");
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"fontmaster")
                unknown();
            FontMaster master;
            master.name = text("name");
            master.font = font(FontStyle {});
            page.fontMasters.push_back(master);
            m_xml.skipCurrentElement();
        }
        return page;
    }

    std::unique_ptr<Report> report()
    {
        auto result = std::make_unique<Report>();
        result->name = text("name");
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"page")
                unknown();
            result->pages.push_back(page());
        }
        return result;
    }

    std::unique_ptr<Page> page()
    {
        auto result = std::make_unique<Page>();
        result->name = text("name");
        result->paper = text("paper", result->paper);
        result->margin = number("margin", result->margin);
        const QString orientation = text("orientation");
        if (orientation == u"portrait")
            result->orientation = Page::Orientation::Portrait;
        else if (orientation == u"landscape")
            result->orientation = Page::Orientation::Landscape;
        else if (!orientation.isEmpty())
            fail(QStringLiteral("suunta \"%1\" ei kelpaa").arg(orientation));
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == u"pageheader")
                result->pageHeader = std::make_unique<Band>(band(BandKind::PageHeader));
            else if (name == u"pagefooter")
                result->pageFooter = std::make_unique<Band>(band(BandKind::PageFooter));
            else if (name == u"reportheader")
                result->reportHeader = std::make_unique<Band>(band(BandKind::ReportHeader));
            else if (name == u"reportfooter")
                result->reportFooter = std::make_unique<Band>(band(BandKind::ReportFooter));
            else if (name == u"band")
                result->body.push_back(band(BandKind::Body));
            else if (name == u"detail")
                result->body.push_back(band(BandKind::Detail));
            else
                unknown();
        }
        return result;
    }

    Group group()
    {
        Group result;
        result.key = text("key");
        result.newPage = flag("newpage");
        result.reprint = flag("reprint");
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"header")
                result.header = std::make_unique<Band>(band(BandKind::GroupHeader));
            else if (m_xml.name() == u"footer")
                result.footer = std::make_unique<Band>(band(BandKind::GroupFooter));
            else
                unknown();
        }
        return result;
    }

    Band band(BandKind kind)
    {
        Band result;
        result.kind = kind;
        result.height = number("height");
        result.condition = text("condition");
        if (kind == BandKind::Detail) {
            result.connection = text("connection");
            if (result.connection.isEmpty())
                fail(QStringLiteral("<detail> ilman yhteyttä"));
            result.currentRow = text("mode") == u"current";
            result.masterField = text("masterfield");
            result.detailField = text("detailfield");
            result.columns = qMax(1, int(number("columns", 1)));
            result.rows = qMax(0, int(number("rows", 0)));
            result.cellWidth = number("cellwidth");
        }
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (kind == BandKind::Detail && name == u"group")
                result.groups.push_back(group());
            else if (kind == BandKind::Detail && name == u"child")
                result.children.push_back(band(BandKind::Child));
            else if (kind == BandKind::Detail && name == u"detail")
                result.children.push_back(band(BandKind::Detail));
            else
                result.items.push_back(item());
        }
        return result;
    }

    Item item()
    {
        Item result;
        const auto name = m_xml.name();
        if (name == u"text")
            result.kind = ItemKind::Text;
        else if (name == u"memo")
            result.kind = ItemKind::Memo;
        else if (name == u"line")
            result.kind = ItemKind::Line;
        else if (name == u"rect")
            result.kind = ItemKind::Rect;
        else if (name == u"barcode")
            result.kind = ItemKind::Barcode;
        else if (name == u"image")
            result.kind = ItemKind::Image;
        else
            unknown();
        result.name = text("name");
        result.rect = QRectF(number("x"), number("y"), number("w"), number("h"));
        result.fontMaster = text("font");
        result.font = font(result.font);
        result.penWidth = number("pen", result.penWidth);
        result.filled = flag("fill");
        result.rich = text("format") == u"html";
        result.flow = flag("flow");
        result.shrink = flag("shrink");
        result.condition = text("condition");
        const QString align = text("align");
        if (align == u"right")
            result.align = Qt::AlignRight | Qt::AlignVCenter;
        else if (align == u"center")
            result.align = Qt::AlignHCenter | Qt::AlignVCenter;
        else if (!align.isEmpty() && align != u"left")
            fail(QStringLiteral("tasaus \"%1\" ei kelpaa").arg(align));
        if (result.kind == ItemKind::Image)
            result.text = text("file");
        const QString body = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            fail(m_xml.errorString());
        if (result.kind != ItemKind::Image)
            result.text = body;
        return result;
    }

    QXmlStreamReader m_xml;
};

} // namespace

Project readProject(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Raporttiprojektia %1 ei voi avata: %2")
                              .arg(QFileInfo(fileName).absoluteFilePath(), file.errorString()));
    Reader reader(&file);
    try {
        return reader.read();
    } catch (const ParseFailure &failure) {
        throw ReportError(QStringLiteral("Raporttiprojekti %1 on virheellinen rivillä %2: %3")
                              .arg(QFileInfo(fileName).absoluteFilePath())
                              .arg(reader.line())
                              .arg(failure.what));
    }
}

} // namespace report
