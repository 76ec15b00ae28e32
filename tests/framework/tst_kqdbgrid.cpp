/*
 * Tests TKQDBGrid over MemDataset and Table: title-click sort order and markers, FindSortIndex
 * choosing an index, TXStringList quoting, dataset movement by wheel and current cell, and the
 * typed search (kirjoitushaku) shown in its "Kirjoitettu" label. It also covers edit styles and
 * lookup combos, editors opened by keys and clicks, and the onCheckCell/onRefused flow when an
 * open cell is left, a command runs, rows move or the window closes. Ruudukkoikkuna gives a grid
 * four command paths that all call aja. aja records the second row's surname as the dataset holds
 * it, so an entry in ajetut shows both that a command ran and whether the cell's text was written
 * first. The last test compares viewport grabs of a grid as built and one given a plain
 * QStyledItemDelegate.
 */
#include "framework/grid/kqdbgrid.h"
#include "framework/grid/sortlist.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <tuple>
#include "framework/dialogfixture.h"
#include "kirjoitanappaimin.h"
#include "testimain.h"
#include "xnaytto.h"

namespace {

// Five rows Suku0..Suku4, each with Etunimi "Etu" and Laji 0..4. first() makes recNo 1 (row 0)
// current; recNo counts from 1 throughout these tests.
void fillPeople(MemDataset &ds)
{
    ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Etunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Laji"), FieldType::Short);
    ds.open();
    for (int i = 0; i < 5; ++i)
        ds.appendRecord({{"Sukunimi", QStringLiteral("Suku%1").arg(i)}, {"Etunimi", "Etu"}, {"Laji", i}});
    ds.first();
}

// True when the grid handled the wheel step.
bool wheel(QWidget *target, int steps)
{
    // One notch is 120 units of angle delta, and a negative step scrolls toward later rows. The
    // event is marked accepted before sending, so a receiver that ignores it clears the flag and
    // the return value tells whether the grid passed it on to its parent.
    const QPoint pos = target->rect().center();
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, steps * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(true);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// A window with a grid over `ds` and a command for each way one starts: a
// tool button, a push button (which takes the focus), a shortcut and the
// window's X. Each command notes the surname of the second row as the
// dataset holds it then; the owner refuses "X".
class Ruudukkoikkuna : public QDialog {
public:
    explicit Ruudukkoikkuna(MemDataset &ds)
        : m_ds(ds)
    {
        auto *asettelu = new QVBoxLayout(this);
        tyokalut = new QToolBar(this);
        asettelu->addWidget(tyokalut);
        tallenna = tyokalut->addAction(QStringLiteral("Tallenna"));
        // Tool-button path: the toolbar action triggers aja.
        connect(tallenna, &QAction::triggered, this, [this] { aja(); });
        auto *pika = new QAction(QStringLiteral("Pika"), this);
        // Added to the dialog itself, so with Qt's default window context the shortcut fires while
        // the focus is anywhere in the window, including the cell editor.
        pika->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        addAction(pika);
        connect(pika, &QAction::triggered, this, [this] { aja(); });
        grid = new TKQDBGrid(this);
        grid->setDataset(&ds);
        // The owner refuses exactly the text "X"; onRefused collects each refusal so the tests can
        // count how often it was told.
        grid->onCheckCell = [](Field &, const QString &text) {
            return text == QStringLiteral("X") ? QStringLiteral("Ei kelpaa") : QString();
        };
        grid->onRefused = [this](const QString &message) { viestit << message; };
        asettelu->addWidget(grid);
        nappi = new QPushButton(QStringLiteral("OK"), this);
        // A QDialog push button is auto-default, and Enter would press it; turning that off keeps
        // Enter in the cell editor from running the command.
        nappi->setAutoDefault(false);
        asettelu->addWidget(nappi);
        connect(nappi, &QPushButton::clicked, this, [this] { aja(); });
    }
    ~Ruudukkoikkuna() override { hide(); }

    void aja()
    {
        QString sukunimi;
        // Row index 1 is the row kirjoitaToiselleRiville edits. A command that runs after the cell
        // was taken records the typed text; one that runs before records "Suku1".
        m_ds.withRow(1, [&] { sukunimi = m_ds.fieldByName(QStringLiteral("Sukunimi")).asString(); });
        ajetut << sukunimi;
    }

    QToolBar *tyokalut;
    QAction *tallenna;
    TKQDBGrid *grid;
    QPushButton *nappi;
    QStringList ajetut;
    QStringList viestit;

protected:
    // The X is a command too. In the refused cases the tests expect ajetut empty and the window
    // still shown, so the close must be stopped before this handler runs.
    void closeEvent(QCloseEvent *event) override
    {
        aja();
        QDialog::closeEvent(event);
    }

private:
    MemDataset &m_ds;
};

// In the grid's shown window: the second row's first cell made current,
// its editor opened with F2 and `typed` typed into it.
void kirjoitaToiselleRiville(TKQDBGrid &grid, const QString &typed)
{
    // The grid gets the focus first so F2 reaches it. F2 then opens the editor on row 1, column 0
    // (Sukunimi, holding "Suku1"). The QVERIFY below returns only from this helper, so every
    // caller checks currentTestFailed before going on.
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(1, 0));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && grid.openEditor() == editor);
    // F2 selects the old text (see typingReplacesTheCell), so the typed text replaces "Suku1".
    QTest::keyClicks(editor, typed);
}

} // namespace

// Each slot builds its own dataset and widgets, so the slots do not depend on one another's order.
class TestKQDBGrid : public QObject {
    Q_OBJECT
public:
    static void initMain() { xnaytto::kaynnistaPyydettaessa(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(xnaytto::ikkunamanagerinVirhe().isEmpty(), qPrintable(xnaytto::ikkunamanagerinVirhe()));
    }

    void titleClicksCycleSortOrder()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        QStringList applied;
        grid.onTitleSortClick = [&](TKQDBGrid &, TKQColumn *, QString &names) { applied << names; };
        // Repeated clicks on column 0 alternate: "Sukunimi" with smUp, "Sukunimi DESC" with
        // smDown, then "Sukunimi" again. The handler sees each list in that order.
        grid.titleSortClick(0);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Sukunimi"));
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smUp);
        grid.titleSortClick(0);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Sukunimi DESC"));
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smDown);
        grid.titleSortClick(0);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Sukunimi"));
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smUp);
        QCOMPARE(applied, (QStringList{"Sukunimi", "Sukunimi DESC", "Sukunimi"}));
    }

    void onlyPrimaryColumnShowsMarker()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        // The handler may rewrite the list. Only the first field's column gets a marker, until
        // updateSortMarkers is called with a count of 2, which marks the second field's column as
        // well.
        grid.onTitleSortClick = [](TKQDBGrid &, TKQColumn *, QString &names) {
            names = QStringLiteral("Sukunimi;Etunimi");
        };
        grid.titleSortClick(0);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Sukunimi;Etunimi"));
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smUp);
        QCOMPARE(grid.column(1)->sortMarker, TKQSortMarker::smNone);
        grid.updateSortMarkers(grid.sortFieldNames(), 2);
        QCOMPARE(grid.column(1)->sortMarker, TKQSortMarker::smUp);
    }

    void clickOnOtherColumnMovesItFirst()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.onTitleSortClick = [](TKQDBGrid &, TKQColumn *, QString &) {};
        // A click on column 1 after column 0 puts Etunimi first and keeps Sukunimi after it. The
        // marker moves to column 1 alone.
        grid.titleSortClick(0);
        grid.titleSortClick(1);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Etunimi;Sukunimi"));
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smNone);
        QCOMPARE(grid.column(1)->sortMarker, TKQSortMarker::smUp);
    }

    void columnThatDoesNotSort()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.onTitleSortClick = [](TKQDBGrid &, TKQColumn *, QString &) {};
        // Column 2 (Laji) is marked smNot. A click on it drops Laji from "Laji;Sukunimi", leaving
        // "Sukunimi", and its marker stays smNot.
        grid.setSortFieldNames(QStringLiteral("Laji;Sukunimi"));
        grid.column(2)->sortMarker = TKQSortMarker::smNot;
        grid.titleSortClick(2);
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Sukunimi"));
        QCOMPARE(grid.column(2)->sortMarker, TKQSortMarker::smNot);
    }

    void withoutHandlerNothingChanges()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.show();
        // A real header click, 5 pixels inside section 0, with no onTitleSortClick set: the sort
        // stays empty and the marker stays smNone.
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.horizontalHeader()->sectionPosition(0) + 5, 5));
        QVERIFY(grid.sortFieldNames().isEmpty());
        QCOMPARE(grid.column(0)->sortMarker, TKQSortMarker::smNone);
    }

    void headerClickSorts()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.onTitleSortClick = [](TKQDBGrid &, TKQColumn *, QString &) {};
        grid.show();
        // With a handler set, a real click on column 1's header sorts by Etunimi alone.
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid.horizontalHeader()->sectionPosition(1) + 5, 5));
        QCOMPARE(grid.sortFieldNames(), QStringLiteral("Etunimi"));
    }

    void findSortIndexOverTable_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("fields");
        // TekijaNro is passed as the fixed prefix that every index starts with, and the request is
        // matched after it. "Pvm;Laji" fits PvmLaji fully, and "Pvm" also ends on PvmLaji, the
        // later of two fits. "Laji" gets back the table's current index Pvm, with the fields
        // rewritten to "Pvm". "Pvm DESC" picks the descending index.
        QTest::newRow("both fields") << "Pvm;Laji" << "PvmLaji" << "Pvm;Laji";
        QTest::newRow("first field") << "Pvm" << "PvmLaji" << "Pvm";
        QTest::newRow("not served") << "Laji" << "Pvm" << "Pvm";
        QTest::newRow("descending") << "Pvm DESC" << "PvmDesc" << "Pvm DESC";
    }
    void findSortIndexOverTable()
    {
        QFETCH(QString, requested);
        QFETCH(QString, index);
        QFETCH(QString, fields);
        QTemporaryDir dir;
        Database db(QStringLiteral("GRIDTESTI"));
        db.open(dir.path());
        TableDef def;
        def.name = QStringLiteral("VN_PK");
        def.fields = {{QStringLiteral("Nro"), FieldType::LongInteger, 0},
                      {QStringLiteral("TekijaNro"), FieldType::LongInteger, 0},
                      {QStringLiteral("Pvm"), FieldType::Date, 0},
                      {QStringLiteral("Laji"), FieldType::Short, 0}};
        def.primaryKeyFieldCount = 1;
        def.indexes = {{QStringLiteral("Pvm"), {QStringLiteral("TekijaNro"), QStringLiteral("Pvm")}},
                       {QStringLiteral("PvmLaji"),
                        {QStringLiteral("TekijaNro"), QStringLiteral("Pvm"), QStringLiteral("Laji")}},
                       {QStringLiteral("PvmDesc"), {QStringLiteral("TekijaNro"), QStringLiteral("Pvm")}, true},
                       {QStringLiteral("Laji"), {QStringLiteral("Laji")}}};
        Table table;
        table.setDatabase(&db);
        table.setTableName(def.name);
        table.createTable(def);
        // Pvm is set as the current index before open; the "not served" row expects exactly this
        // index back.
        table.setIndexName(QStringLiteral("Pvm"));
        table.open();
        QString sortFields = requested;
        QString indexName;
        // sortFields is in/out: it is rewritten to the fields the found index sorts by after the
        // prefix.
        FindSortIndex(table, {QStringLiteral("TekijaNro")}, sortFields, indexName);
        QCOMPARE(indexName, index);
        QCOMPARE(sortFields, fields);
    }

    void findSortIndexLaterEqualMatchWins()
    {
        // Both A and B start with Nimi, and the later B is chosen. The lower-case "nimi" still
        // matches, and the requested text comes back unchanged.
        const QList<IndexDef> indexes = {{QStringLiteral("A"), {QStringLiteral("Nimi")}},
                                         {QStringLiteral("B"), {QStringLiteral("Nimi"), QStringLiteral("Nro")}}};
        QString fields = QStringLiteral("nimi");
        QString name;
        FindSortIndex({}, indexes, QString(), fields, name);
        QCOMPARE(name, QStringLiteral("B"));
        QCOMPARE(fields, QStringLiteral("nimi"));
    }

    void sortListText_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        // Items are joined with ';'. An item holding ';' or '"' is quoted and each inner quote
        // doubled, so x"y becomes "x""y".
        QTest::newRow("plain") << QStringList{"Sukunimi", "Etunimi DESC"} << "Sukunimi;Etunimi DESC";
        QTest::newRow("quoted delimiter") << QStringList{"a;b", "c"} << "\"a;b\";c";
        QTest::newRow("quote doubled") << QStringList{"x\"y"} << "\"x\"\"y\"";
        QTest::newRow("single empty") << QStringList{""} << "";
    }
    void sortListText()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        QCOMPARE(TXStringList::write(items), text);
        // The empty case is checked one way only: "" is not read back and compared with {""}.
        if (!text.isEmpty())
            QCOMPARE(TXStringList::read(text), items);
    }

    void wheelMovesDatasetAndIsUnhandledAtEnd()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        // With moveByRows 2, one downward notch moves from recNo 1 to 3, and the grid's current
        // row follows to 2.
        grid.setMoveByRows(2);
        grid.show();
        QVERIFY(wheel(grid.viewport(), -1));
        QCOMPARE(ds.recNo(), 3);
        QCOMPARE(grid.currentIndex().row(), 2);
        ds.last();
        // At the last record the step is not handled, so the parent gets it.
        QVERIFY(!wheel(grid.viewport(), -1));
        // An upward notch from the last record (recNo 5) moves back two, to 3.
        QVERIFY(wheel(grid.viewport(), 1));
        QCOMPARE(ds.recNo(), 3);
    }

    void currentCellMovesDataset()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        // Row 3 current gives recNo 4. Column 1 makes Etunimi the selected field.
        grid.setCurrentIndex(grid.model()->index(3, 1));
        QCOMPARE(ds.recNo(), 4);
        QCOMPARE(grid.selectedField()->name(), QStringLiteral("Etunimi"));
    }

    // The keys that choose rows in a list of many choices are not typed
    // into its search: Space (a cell's text never begins with a blank) and
    // Ctrl+Space, before the text or within it. The text typed around them
    // still finds its row, and the grid shows what was typed.
    void choosingKeysAreNotSearched_data()
    {
        QTest::addColumn<QStringList>("nappaimet");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("rivi");
        QTest::newRow("Space first") << QStringList {" ", "Suku3"} << "Suku3" << 3;
        QTest::newRow("Ctrl+Space first") << QStringList {"^ ", "Suku3"} << "Suku3" << 3;
        QTest::newRow("Ctrl+Space within") << QStringList {"Suku", "^ ", "4"} << "Suku4" << 4;
        QTest::newRow("blank within") << QStringList {"Suku2 "} << "Suku2 " << -1;
    }

    void choosingKeysAreNotSearched()
    {
        QFETCH(QStringList, nappaimet);
        QFETCH(QString, kirjoitettu);
        QFETCH(int, rivi);
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        // With no edit triggers, typed keys go to the search and open no editor. Row selection in
        // extended mode is the list setup in which Space and Ctrl+Space choose rows.
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        for (const QString &n : nappaimet) {
            // In the data, a leading '^' stands for Ctrl+Space; every other entry is typed as
            // written.
            if (n.startsWith(u'^'))
                QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);
            else
                QTest::keyClicks(&grid, n);
        }
        QCOMPARE(grid.kirjoitushaku().teksti(), kirjoitettu);
        auto *naytto = grid.findChild<QLabel *>(QStringLiteral("Kirjoitettu"));
        QVERIFY(naytto && naytto->isVisible());
        QCOMPARE(naytto->text(), kirjoitettu);
        // hyvaksyy must be true exactly when a row is expected. "Suku2 " keeps its trailing blank
        // in the text and finds no row.
        QCOMPARE(grid.kirjoitushaku().hyvaksyy(), rivi >= 0);
        if (rivi >= 0)
            QCOMPARE(grid.currentIndex().row(), rivi);
    }

    // Keys typed into a column as a person types them find the row the
    // column shows them on: amounts grouped by a no-break space with the
    // group blanks typed (any blank) or left out, names with letters of any
    // alphabet and apostrophes, times with their colon.
    void typedTextFindsWhatTheColumnShows_data()
    {
        QTest::addColumn<QString>("sarake");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("rivi");
        QTest::newRow("amount without groups") << "Summa" << "1234" << 2;
        QTest::newRow("amount, space") << "Summa" << "1 234" << 2;
        QTest::newRow("amount, no-break space") << "Summa" << QStringLiteral("1\u00A0234") << 2;
        QTest::newRow("amount, narrow no-break space") << "Summa" << QStringLiteral("1\u202F234") << 2;
        QTest::newRow("amount with decimals") << "Summa" << "1 234,5" << 2;
        QTest::newRow("amount of a million") << "Summa" << "1234567" << 3;
        QTest::newRow("amount not shown") << "Summa" << "1 235" << -1;
        QTest::newRow("small amount") << "Summa" << "12" << 1;
        QTest::newRow("Estonian name") << "Nimi" << QStringLiteral("Tõn") << 2;
        QTest::newRow("Estonian name, lower case") << "Nimi" << QStringLiteral("tõnisson t") << 2;
        QTest::newRow("Latvian name") << "Nimi" << QStringLiteral("Bērz") << 3;
        QTest::newRow("Czech name") << "Nimi" << QStringLiteral("Dvoř") << 4;
        QTest::newRow("French name") << "Nimi" << QStringLiteral("Lefè") << 0;
        QTest::newRow("apostrophe") << "Nimi" << "O'N" << 1;
        QTest::newRow("letter not shown") << "Nimi" << QStringLiteral("Tön") << -1;
        QTest::newRow("time") << "Aika" << "7:30" << 1;
        QTest::newRow("time, later") << "Aika" << "17:3" << 4;
    }

    void typedTextFindsWhatTheColumnShows()
    {
        QFETCH(QString, sarake);
        QFETCH(QString, kirjoitettu);
        QFETCH(int, rivi);
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 30);
        ds.addField(QStringLiteral("Summa"), FieldType::Money);
        ds.addField(QStringLiteral("Aika"), FieldType::Alpha, 10);
        ds.open();
        // With "#,##0.00", amounts show with group blanks and decimals, so 1234.5 is found by
        // "1234", "1 234", the no-break forms and "1 234,5". Each expected row is the first whose
        // shown text begins with the typed text: "12" gives row 1 (12.5), "17:3" gives row 4, and
        // "1 235" matches nothing.
        ds.fieldByName(QStringLiteral("Summa")).setDisplayFormat(QStringLiteral("#,##0.00"));
        const QList<std::tuple<QString, double, QString>> rivit {
            {QStringLiteral("Lefèvre Jean"), 5, QStringLiteral("6:00")},
            {QStringLiteral("O'Neill Sean"), 12.5, QStringLiteral("7:30")},
            {QStringLiteral("Tõnisson Tõnu"), 1234.5, QStringLiteral("8:15")},
            {QStringLiteral("Bērziņš Jānis"), 1234567, QStringLiteral("12:00")},
            {QStringLiteral("Dvořák Jiří"), 100, QStringLiteral("17:30")},
        };
        for (const auto &[nimi, summa, aika] : rivit)
            ds.appendRecord({{"Nimi", nimi}, {"Summa", summa}, {"Aika", aika}});
        ds.first();
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        int c = 0;
        // The search uses the current column, so the column is found by its field name and made
        // current by a click on row 0 before typing.
        while (c < grid.columnCount() && grid.column(c)->fieldName != sarake)
            ++c;
        QVERIFY(c < grid.columnCount());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, c)).center());
        QCOMPARE(grid.currentIndex().column(), c);
        grid.setFocus();
        KirjoitaNappaimin(&grid, kirjoitettu);
        auto *naytto = grid.findChild<QLabel *>(QStringLiteral("Kirjoitettu"));
        QVERIFY(naytto && naytto->isVisible());
        QCOMPARE(naytto->text(), kirjoitettu);
        QCOMPARE(grid.kirjoitushaku().teksti(), kirjoitettu);
        QCOMPARE(grid.kirjoitushaku().hyvaksyy(), rivi >= 0);
        if (rivi >= 0) {
            QCOMPARE(grid.currentIndex().row(), rivi);
            // The dataset follows the found row, so its current Nimi is that row's name.
            QCOMPARE(ds.fieldByName(QStringLiteral("Nimi")).asString(), std::get<0>(rivit.at(rivi)));
        }
    }

    // A blank typed between digits is a group blank the column shows there:
    // a larger amount listed first is not taken for the one typed with its
    // group blank, and a blank typed where no amount has one finds none.
    void typedGroupBlankFindsOnlyThatGrouping_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("rivi");
        // Shown as 12 345,00, 1 234,50 and -1 200,00. "1 234" skips row 0, whose blank comes after
        // "12", and finds row 1. "1234" and "12 34" fit row 0, and "-1 2" and "-12" fit row 2.
        // "123 4" and "-12 " put a blank where no amount shows one, so they find nothing.
        QTest::newRow("thousands, group blank") << "1 234" << 1;
        QTest::newRow("thousands, group blank, decimals") << "1 234,5" << 1;
        QTest::newRow("thousands, half a group") << "1 2" << 1;
        QTest::newRow("thousands, blank after the first digit") << "1 " << 1;
        QTest::newRow("ten thousands, no group blank") << "1234" << 0;
        QTest::newRow("ten thousands, group blank") << "12 34" << 0;
        QTest::newRow("blank where none is shown") << "123 4" << -1;
        QTest::newRow("negative, group blank") << "-1 2" << 2;
        QTest::newRow("negative, no group blank") << "-12" << 2;
        QTest::newRow("negative, blank where none is shown") << "-12 " << -1;
    }

    void typedGroupBlankFindsOnlyThatGrouping()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(int, rivi);
        MemDataset ds;
        ds.addField(QStringLiteral("Summa"), FieldType::Money);
        ds.open();
        ds.fieldByName(QStringLiteral("Summa")).setDisplayFormat(QStringLiteral("#,##0.00"));
        for (const double summa : {12345.0, 1234.5, -1200.0})
            ds.appendRecord({{"Summa", summa}});
        ds.first();
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        KirjoitaNappaimin(&grid, kirjoitettu);
        QCOMPARE(grid.findChild<QLabel *>(QStringLiteral("Kirjoitettu"))->text(), kirjoitettu);
        QCOMPARE(grid.kirjoitushaku().hyvaksyy(), rivi >= 0);
        if (rivi >= 0)
            QCOMPARE(grid.currentIndex().row(), rivi);
    }

    void editStyles()
    {
        MemDataset ds;
        fillPeople(ds);
        MemDataset kinds;
        kinds.addField(QStringLiteral("Laji"), FieldType::Short);
        kinds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
        kinds.open();
        kinds.appendRecord({{"Laji", 1}, {"Nimi", "Poiminta"}});
        kinds.appendRecord({{"Laji", 2}, {"Nimi", "Lajittelu"}});
        ds.close();
        ds.addLookupField(QStringLiteral("LajiNimi"), FieldType::Alpha, 20,
                          {QStringLiteral("Laji"), &kinds, QStringLiteral("Laji"), QStringLiteral("Nimi")});
        ds.open();
        ds.appendRecord({{"Sukunimi", "Uusi"}, {"Laji", 1}});
        TKQDBGrid grid;
        grid.setDataset(&ds);
        // The lookup field is added last, so it is the last column.
        const int lookupColumn = grid.columnCount() - 1;
        QCOMPARE(grid.fieldOf(lookupColumn)->name(), QStringLiteral("LajiNimi"));
        QCOMPARE(grid.editStyleOf(lookupColumn), TEditStyle::DataList);
        QCOMPARE(grid.editStyleOf(0), TEditStyle::Simple);
        grid.column(0)->pickList = {QStringLiteral("A"), QStringLiteral("B")};
        int pickListAsked = 0;
        // A pick list on column 0 makes it PickList, and onGetPickList is asked once for that
        // query.
        grid.onGetPickList = [&](TKQColumn &) { ++pickListAsked; };
        QCOMPARE(grid.editStyleOf(0), TEditStyle::PickList);
        QCOMPARE(pickListAsked, 1);
        // readOnly wins over the pick list and gives Simple.
        grid.column(0)->readOnly = true;
        QCOMPARE(grid.editStyleOf(0), TEditStyle::Simple);
        // onGetEditStyle overrides the result, even for the read-only column.
        grid.onGetEditStyle = [](TKQColumn &, TEditStyle &style) { style = TEditStyle::Ellipsis; };
        QCOMPARE(grid.editStyleOf(0), TEditStyle::Ellipsis);
        // A lookup field counts as read-only once its key field Laji is read-only.
        ds.fieldByName(QStringLiteral("Laji")).setReadOnly(true);
        QVERIFY(TKQDBGrid::isFieldReadOnly(*grid.fieldOf(lookupColumn)));
    }

    void lookupDropDownWritesKey()
    {
        MemDataset kinds;
        kinds.addField(QStringLiteral("Laji"), FieldType::Short);
        kinds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
        kinds.open();
        kinds.appendRecord({{"Laji", 1}, {"Nimi", "Poiminta"}});
        kinds.appendRecord({{"Laji", 2}, {"Nimi", "Lajittelu"}});
        MemDataset ds;
        ds.addField(QStringLiteral("Laji"), FieldType::Short);
        ds.addLookupField(QStringLiteral("LajiNimi"), FieldType::Alpha, 20,
                          {QStringLiteral("Laji"), &kinds, QStringLiteral("Laji"), QStringLiteral("Nimi")});
        ds.open();
        ds.appendRecord({{"Laji", 1}});
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.show();
        const QModelIndex cell = grid.model()->index(0, 1);
        grid.setCurrentIndex(cell);
        // Editing the lookup column opens a combo filled from kinds' 2 rows, showing the name for
        // key 1.
        grid.edit(cell);
        auto *combo = grid.viewport()->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Poiminta"));
        combo->setCurrentIndex(1);
        // Choosing index 1 and calling setModelData writes key 2 into Laji, and LajiNimi follows
        // to "Lajittelu".
        grid.itemDelegate()->setModelData(combo, grid.model(), cell);
        QCOMPARE(ds.fieldByName(QStringLiteral("Laji")).asInteger(), 2);
        QCOMPARE(ds.fieldByName(QStringLiteral("LajiNimi")).asString(), QStringLiteral("Lajittelu"));
    }

    // A typed key opens the cell's editor with its text selected: what is
    // typed replaces it, and Enter writes it.
    void typingReplacesTheCell()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setCurrentIndex(grid.model()->index(1, 2));
        grid.setFocus();
        // The digit opens the editor on row 1, column 2 (Laji). "3" makes "73", and Return writes
        // 73.
        QTest::keyClick(&grid, Qt::Key_7);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(grid.openEditor(), editor);
        QTest::keyClicks(editor, QStringLiteral("3"));
        QCOMPARE(editor->text(), QStringLiteral("73"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Polled, since the editor can close after queued events.
        QTRY_VERIFY(!grid.openEditor());
        QCOMPARE(ds.fieldByName(QStringLiteral("Laji")).asInteger(), 73);
        // F2 opens the editor with the old text selected.
        QTest::keyClick(&grid, Qt::Key_F2);
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), QStringLiteral("73"));
    }

    // A click on the cell that is already current, then a key at once (F2
    // or a typed one): the editor opens at once and takes every key, not
    // after the wait for a double click.
    void typingRightAfterAClickOnTheCurrentCell_data()
    {
        QTest::addColumn<bool>("f2");
        QTest::newRow("typed") << false;
        QTest::newRow("F2 first") << true;
    }

    void typingRightAfterAClickOnTheCurrentCell()
    {
        QFETCH(bool, f2);
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        // As the pay entry form's grids: no editor opens by a move.
        grid.setEditTriggers(QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers) & ~QAbstractItemView::CurrentChanged);
        grid.setDataset(&ds);
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        const QModelIndex cell = grid.model()->index(2, 2);
        // The first click makes the cell current, the second is on the selected cell.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        // Both clicks leave the grid, not an editor, with the focus; any key must therefore open
        // the editor itself.
        QCOMPARE(grid.currentIndex(), cell);
        QCOMPARE(QApplication::focusWidget(), &grid);
        if (f2)
            QTest::keyClick(&grid, Qt::Key_F2);
        // Each key where the focus is, as a person's keys go.
        for (const char key : {'4', '2'})
            QTest::keyClick(QApplication::focusWidget(), key);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Both keys reach the editor, giving "42", so none is lost to the grid while the editor
        // opens.
        QCOMPARE(editor->text(), QStringLiteral("42"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid.openEditor());
        QCOMPARE(ds.fieldByName(QStringLiteral("Laji")).asInteger(), 42);
    }

    void checkedCells_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        // Each way of leaving gets three rows: an accepted text, "X" refused by onCheckCell, and
        // 31 characters for the 30-character Sukunimi. Both refused texts leave row 1 as "Suku1".
        for (const char *leaving : {"Enter", "Tab", "another cell", "another box"}) {
            QTest::addRow("accepted, %s", leaving)
                << QStringLiteral("Kivi") << QString::fromLatin1(leaving) << QStringLiteral("Kivi") << QString();
            QTest::addRow("refused by the owner, %s", leaving)
                << QStringLiteral("X") << QString::fromLatin1(leaving) << QStringLiteral("Suku1")
                << QStringLiteral("Ei kelpaa: X");
            QTest::addRow("too long for the field, %s", leaving)
                << QString(31, u'a') << QString::fromLatin1(leaving) << QStringLiteral("Suku1")
                << QStringLiteral("enintään 30 merkkiä");
        }
    }

    // A value the owner refuses, or the field cannot take, is not written,
    // however the cell is left: the text stays in its open editor, selected,
    // for correction, and the message comes once. Esc then gives it up.
    void checkedCells()
    {
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, message);
        // A Qt warning containing this text fails the test, so an editor closed on a view it does
        // not belong to counts as a failure.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        MemDataset ds;
        fillPeople(ds);
        QWidget ikkuna;
        auto *asettelu = new QVBoxLayout(&ikkuna);
        auto *grid = new TKQDBGrid(&ikkuna);
        asettelu->addWidget(grid);
        auto *toinen = new QLineEdit(&ikkuna);
        asettelu->addWidget(toinen);
        grid->setDataset(&ds);
        grid->onCheckCell = [](Field &, const QString &text) {
            return text == QStringLiteral("X") ? QStringLiteral("Ei kelpaa: X") : QString();
        };
        QStringList messages;
        grid->onRefused = [&](const QString &message) { messages << message; };
        ikkuna.show();
        ikkuna.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*grid, typed);
        if (QTest::currentTestFailed())
            return;
        QWidget *editor = grid->openEditor();
        if (leaving == QLatin1String("Enter"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (leaving == QLatin1String("Tab"))
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (leaving == QLatin1String("another cell"))
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(3, 1)).center());
        else
            QTest::mouseClick(toinen, Qt::LeftButton);
        // Lets queued handling of the leave finish before the stored value is read.
        QCoreApplication::processEvents();
        // recNo 2 is row 1, the edited row.
        ds.setRecNo(2);
        QTEST(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), "stored");
        if (message.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(messages.isEmpty());
            // Tab opens the next cell's editor.
            QVERIFY(!grid->openEditor() || grid->currentIndex() != grid->model()->index(1, 0));
            return;
        }
        // The refusal can come after queued events, so it is polled. The later processEvents and
        // count check that it is not told twice.
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
        auto *auki = qobject_cast<QLineEdit *>(grid->openEditor());
        QVERIFY(auki);
        QCOMPARE(auki->text(), typed);
        QTRY_COMPARE(QApplication::focusWidget(), auki);
        QCOMPARE(auki->selectedText(), typed);
        // The current cell is still row 1, column 0, even when the leave was Tab or a click on row
        // 3.
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 0));
        QCoreApplication::processEvents();
        QCOMPARE(messages.size(), 1);
        // Esc gives the text up: the stored value shows again.
        QTest::keyClick(auki, Qt::Key_Escape);
        QTRY_VERIFY(!grid->openEditor());
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("Suku1"));
        QCOMPARE(messages.size(), 1);
    }

    // A text typed into a cell, its editor still open, is written into its
    // row before any command of the window runs. A text the cell refuses
    // stops the command: the editor stays open with the text selected, and
    // the refusal names the column.

    // A click on another cell of the grid while the open cell holds a text
    // it refuses stops there, as any command does: the refusal is shown
    // once a click, the editor stays on its cell with the text selected and
    // the row keeps its stored value.
    void cellClickedWhileRefused_data()
    {
        QTest::addColumn<bool>("komentoEnsin");   // a command refused the text already
        QTest::newRow("the click first") << false;
        QTest::newRow("after a command") << true;
    }
    void cellClickedWhileRefused()
    {
        QFETCH(bool, komentoEnsin);
        MemDataset ds;
        fillPeople(ds);
        Ruudukkoikkuna ikkuna(ds);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*ikkuna.grid, QStringLiteral("X"));
        if (QTest::currentTestFailed())
            return;
        int odotetut = 0;
        if (komentoEnsin) {
            // A push-button command first: the refusal stops it and counts one message.
            QTest::mouseClick(ikkuna.nappi, Qt::LeftButton);
            ++odotetut;
            QTRY_COMPARE(ikkuna.viestit.size(), odotetut);
        }
        const QModelIndex toinen = ikkuna.grid->model()->index(3, 1);
        QTest::mouseClick(ikkuna.grid->viewport(), Qt::LeftButton, {}, ikkuna.grid->visualRect(toinen).center());
        ++odotetut;
        QTRY_COMPARE(ikkuna.viestit.size(), odotetut);
        QCoreApplication::processEvents();
        QCOMPARE(ikkuna.viestit.size(), odotetut);
        // The refusal names the column: "Sukunimi: " before the owner's text.
        QCOMPARE(ikkuna.viestit.last(), QStringLiteral("Sukunimi: Ei kelpaa"));
        auto *auki = qobject_cast<QLineEdit *>(ikkuna.grid->openEditor());
        QVERIFY(auki);
        QCOMPARE(ikkuna.grid->currentIndex(), ikkuna.grid->model()->index(1, 0));
        QTRY_VERIFY(auki->hasFocus());
        QCOMPARE(auki->selectedText(), QStringLiteral("X"));
        // recNo 2 is row 1, so the click on row 3 did not move the dataset.
        QCOMPARE(ds.recNo(), 2);
        ds.withRow(1, [&] { QCOMPARE(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Suku1")); });
        // No command ran, neither the push button nor anything set off by the click.
        QCOMPARE(ikkuna.ajetut, QStringList());
    }

    void commandTakesTheCell_data()
    {
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: taken
        // Four ways times three texts. A non-empty message is the start of the expected refusal
        // text.
        for (const char *tapa : {"tool button", "push button", "shortcut", "X"}) {
            QTest::addRow("%s", tapa) << QString::fromLatin1(tapa) << QStringLiteral("Kivi") << QString();
            QTest::addRow("%s, refused by the owner", tapa)
                << QString::fromLatin1(tapa) << QStringLiteral("X") << QStringLiteral("Sukunimi: Ei kelpaa");
            QTest::addRow("%s, too long for the field", tapa)
                << QString::fromLatin1(tapa) << QString(31, u'a')
                << QStringLiteral("Teksti on liian pitkä kenttään Sukunimi: siihen mahtuu enintään 30 merkkiä.");
        }
    }

    void commandTakesTheCell()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MemDataset ds;
        fillPeople(ds);
        Ruudukkoikkuna ikkuna(ds);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*ikkuna.grid, typed);
        if (QTest::currentTestFailed())
            return;
        // The shortcut goes to the focus widget, the open cell editor, so the window's shortcut
        // must fire from inside it. "X" closes the window, reaching closeEvent only when the cell
        // is taken.
        const auto komento = [&] {
            if (tapa == QLatin1String("tool button"))
                QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
            else if (tapa == QLatin1String("push button"))
                QTest::mouseClick(ikkuna.nappi, Qt::LeftButton);
            else if (tapa == QLatin1String("shortcut"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
            else
                ikkuna.close();
        };
        komento();
        // Waits for either outcome: a command run or a refusal.
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !ikkuna.viestit.isEmpty());
        if (message.isEmpty()) {
            // Taken: the command already saw the typed text in row 1, and the editor is closed.
            QCOMPARE(ikkuna.ajetut, QStringList {typed});
            QVERIFY(!ikkuna.grid->openEditor());
            QCOMPARE(ikkuna.viestit, QStringList());
            return;
        }
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(ikkuna.viestit.size(), 1);
        QVERIFY2(ikkuna.viestit.first().startsWith(message), qPrintable(ikkuna.viestit.first()));
        // A refused close leaves the window shown.
        QVERIFY(ikkuna.isVisible());
        // The same editor, or one opened again on the cell as the rows were read again.
        auto *auki = qobject_cast<QLineEdit *>(ikkuna.grid->openEditor());
        QVERIFY(auki);
        QCOMPARE(ikkuna.grid->currentIndex(), ikkuna.grid->model()->index(1, 0));
        QTRY_VERIFY(auki->hasFocus());
        QCOMPARE(auki->text(), typed);
        QCOMPARE(auki->selectedText(), typed);
        // Corrected over the selected text, the command runs with it.
        QTest::keyClicks(auki, QStringLiteral("Kivi"));
        komento();
        QTRY_COMPARE(ikkuna.ajetut, QStringList {QStringLiteral("Kivi")});
        QCOMPARE(ikkuna.viestit.size(), 1);
    }

    // The refusal in its own message box over the window: a command given
    // there meanwhile (a click on a tool button or a push button, a
    // shortcut) reaches no window under the box, as the window system keeps
    // a person's clicks and keys to the box; the cell is not taken again.
    // Once the box is answered the text is in its cell, selected, with the
    // focus, and the message was shown once.
    void commandWhileRefusalShows()
    {
        MemDataset ds;
        fillPeople(ds);
        Ruudukkoikkuna ikkuna(ds);
        // Without onRefused the grid shows the refusal in a QMessageBox, which the callback given
        // to kunAuki receives.
        ikkuna.grid->onRefused = nullptr;
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*ikkuna.grid, QStringLiteral("X"));
        if (QTest::currentTestFailed())
            return;
        QStringList viestit;
        // Starts non-empty, so the empty compare at the end shows that the callback ran and copied
        // ajetut.
        QStringList ajetutKesken {QStringLiteral("-")};
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            viestit << laatikko.text();
            QWindow *alla = ikkuna.windowHandle();
            // The clicks go to the window under the box, at the two buttons' centres mapped into
            // the dialog, followed by the shortcut there.
            for (QWidget *nappi : {ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), static_cast<QWidget *>(ikkuna.nappi)})
                QTest::mouseClick(alla, Qt::LeftButton, {}, nappi->mapTo(&ikkuna, nappi->rect().center()));
            QTest::keyClick(alla, Qt::Key_T, Qt::ControlModifier);
            QCoreApplication::processEvents();
            ajetutKesken = ikkuna.ajetut;
            QVERIFY(laatikko.isVisible());
            laatikko.accept();
            // The window manager gives the window under the box the focus back.
            ikkuna.activateWindow();
        });
        // Return in the editor sets off the check that opens the box.
        QTest::keyClick(ikkuna.grid->openEditor(), Qt::Key_Return);
        QTRY_COMPARE(viestit.size(), 1);
        QCOMPARE(ajetutKesken, QStringList());
        QVERIFY2(viestit.first().contains(QStringLiteral("Ei kelpaa")), qPrintable(viestit.first()));
        auto *auki = qobject_cast<QLineEdit *>(ikkuna.grid->openEditor());
        QVERIFY(auki);
        QCOMPARE(ikkuna.grid->currentIndex(), ikkuna.grid->model()->index(1, 0));
        QTRY_VERIFY(auki->hasFocus());
        QCOMPARE(auki->text(), QStringLiteral("X"));
        QCOMPARE(auki->selectedText(), QStringLiteral("X"));
        QCoreApplication::processEvents();
        QCOMPARE(viestit.size(), 1);
        QCOMPARE(ikkuna.ajetut, QStringList());
        ds.withRow(1, [&] { QCOMPARE(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Suku1")); });
    }

    void closedFromAnotherWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");   // empty: taken
        QTest::newRow("taken") << QStringLiteral("Kivi") << QString();
        QTest::newRow("refused") << QStringLiteral("X") << QStringLiteral("Sukunimi: Ei kelpaa");
    }

    // The window closed by its X while another window is active takes the
    // cell left open in it: a refused text stops the closing and stays in
    // its editor on its cell, told once.
    void closedFromAnotherWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        MemDataset ds;
        fillPeople(ds);
        Ruudukkoikkuna ikkuna(ds);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*ikkuna.grid, typed);
        if (QTest::currentTestFailed())
            return;
        // Another top-level window takes the activation, so the grid's window is closed while it
        // is inactive.
        QWidget toinen;
        toinen.show();
        toinen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&toinen));
        ikkuna.close();
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !ikkuna.viestit.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(ikkuna.ajetut, QStringList {typed});
            QVERIFY(!ikkuna.isVisible());
            return;
        }
        QCOMPARE(ikkuna.ajetut, QStringList());
        QVERIFY(ikkuna.isVisible());
        QCoreApplication::processEvents();
        // Exactly one message: the one for the refused close.
        QCOMPARE(ikkuna.viestit, QStringList {message});
        auto *auki = qobject_cast<QLineEdit *>(ikkuna.grid->openEditor());
        QVERIFY(auki);
        QCOMPARE(auki->text(), typed);
        QCOMPARE(ikkuna.grid->currentIndex(), ikkuna.grid->model()->index(1, 0));
        ds.withRow(1, [&] { QCOMPARE(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Suku1")); });
        // Back in the window, the text is there to correct.
        ikkuna.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        QTRY_VERIFY(auki->hasFocus());
        // Ctrl+A selects all, so "Kivi" replaces "X".
        QTest::keyClick(auki, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(auki, QStringLiteral("Kivi"));
        // The second close takes the text and closes the window, with still one message.
        ikkuna.close();
        QTRY_COMPARE(ikkuna.ajetut, QStringList {QStringLiteral("Kivi")});
        QCOMPARE(ikkuna.viestit.size(), 1);
    }

    void rowMoveWhileRefused_data()
    {
        QTest::addColumn<QString>("siirto");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rivi");   // the row current after the move
        for (const char *siirto : {"Down", "Up", "wheel"}) {
            // Down and the wheel move on to row 2, Up to row 0; a refused text keeps row 1.
            const int seuraava = QByteArray(siirto) == "Up" ? 0 : 2;
            QTest::addRow("%s", siirto) << QString::fromLatin1(siirto) << QStringLiteral("Kivi") << seuraava;
            QTest::addRow("%s, refused", siirto) << QString::fromLatin1(siirto) << QStringLiteral("X") << 1;
        }
    }

    // An arrow key or the wheel moves the rows from an open cell as leaving
    // it does: a taken text is written into its row first; a refused one
    // keeps the cell, and the dataset, on its row, the text in the editor,
    // selected, the message shown once. Esc then leaves the grid and the
    // dataset on the same row, so a command acts on the row shown.
    void rowMoveWhileRefused()
    {
        QFETCH(QString, siirto);
        QFETCH(QString, typed);
        QFETCH(int, rivi);
        MemDataset ds;
        fillPeople(ds);
        Ruudukkoikkuna ikkuna(ds);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kirjoitaToiselleRiville(*ikkuna.grid, typed);
        if (QTest::currentTestFailed())
            return;
        QWidget *editor = ikkuna.grid->openEditor();
        if (siirto == QLatin1String("wheel"))
            QVERIFY(wheel(ikkuna.grid->viewport(), -1));
        else
            QTest::keyClick(editor, siirto == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(ikkuna.grid->currentIndex().row(), rivi);
        // recNo counts from 1, so recNo - 1 is the row.
        QCOMPARE(ds.recNo() - 1, rivi);
        if (typed != QLatin1String("X")) {
            // Taken: the text was written into row 1 before the move.
            ds.withRow(1, [&] { QCOMPARE(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), typed); });
            QCOMPARE(ikkuna.viestit, QStringList());
            return;
        }
        QTRY_COMPARE(ikkuna.viestit, QStringList {QStringLiteral("Ei kelpaa")});
        auto *auki = qobject_cast<QLineEdit *>(ikkuna.grid->openEditor());
        QVERIFY(auki);
        QTRY_VERIFY(auki->hasFocus());
        QCOMPARE(auki->selectedText(), QStringLiteral("X"));
        QCoreApplication::processEvents();
        QCOMPARE(ikkuna.viestit.size(), 1);
        QTest::keyClick(auki, Qt::Key_Escape);
        QTRY_VERIFY(!ikkuna.grid->openEditor());
        QCOMPARE(ikkuna.grid->currentIndex(), ikkuna.grid->model()->index(1, 0));
        // After Esc the dataset is still at recNo 2, the row the grid shows.
        QCOMPARE(ds.recNo(), 2);
        ds.withRow(1, [&] { QCOMPARE(ds.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Suku1")); });
        // The next move goes on from the row shown.
        QTest::keyClick(ikkuna.grid, Qt::Key_Down);
        QCOMPARE(ikkuna.grid->currentIndex().row(), 2);
        QCOMPARE(ds.recNo(), 3);
    }

    // The rows read again while a cell's value is written (as a recalculation
    // does) end the editing quietly, and the column stays.
    void resetWhileWriting()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not belong to this view")));
        MemDataset ds;
        fillPeople(ds);
        TKQDBGrid grid;
        grid.setDataset(&ds);
        QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
        // On each field change the dataset goes through disableControls, checkBrowseMode and
        // enableControls, which resets the grid's model while the editor's value is being written.
        connect(&ds, &Dataset::fieldChanged, &grid, [&ds] {
            ds.disableControls();
            ds.checkBrowseMode();
            ds.enableControls();
        });
        grid.show();
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(3, 1));
        // 'V' opens the editor on row 3, column 1 (Etunimi), and "ille" makes "Ville".
        QTest::keyClick(&grid, 'V');
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &grid);
        QTest::keyClicks(editor, QStringLiteral("ille"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!grid.openEditor());
        // A short wait so that a late queued reset, or the warning, falls within this test.
        QTest::qWait(20);
        QVERIFY(!resets.isEmpty());
        QCOMPARE(ds.fieldByName(QStringLiteral("Etunimi")).asString(), QStringLiteral("Ville"));
        // The current cell stays on row 3, column 1 after the reset.
        QCOMPARE(grid.currentIndex().column(), 1);
        QCOMPARE(grid.currentIndex().row(), 3);
    }

    // A cell's text drawn from the layout the grid keeps looks exactly as
    // the style draws it: short, elided and wrapped texts, numbers to the
    // right, an empty cell, a selected row, alternating rows, the current
    // cell with its focus frame; painted once and again from the kept layouts.
    void cellsLookAsStyleDrawsThem_data()
    {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("alternating");
        QTest::addColumn<int>("nameWidth");
        // Width 34 is narrow enough for the long name to elide; 220 fits it on one line.
        QTest::newRow("wrapped texts") << true << false << 70;
        QTest::newRow("texts on one line") << false << false << 70;
        QTest::newRow("alternating rows") << true << true << 70;
        QTest::newRow("narrow column elides") << false << false << 34;
        QTest::newRow("wide column") << false << true << 220;
    }
    void cellsLookAsStyleDrawsThem()
    {
        QFETCH(bool, wordWrap);
        QFETCH(bool, alternating);
        QFETCH(int, nameWidth);
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 60);
        ds.addField(QStringLiteral("Maara"), FieldType::Number);
        ds.addField(QStringLiteral("Laji"), FieldType::Short);
        ds.open();
        ds.fieldByName(QStringLiteral("Maara")).setDisplayFormat(QStringLiteral("#,##0.00"));
        ds.appendRecord({{"Nimi", "Aho Aino"}, {"Maara", 5.3}, {"Laji", 1}});
        // A long name, a negative grouped amount, an empty name and letters outside ASCII cover
        // the cases listed above.
        ds.appendRecord({{"Nimi", "Virtanen-Korhonen Maria Elisabet"}, {"Maara", -1234567.891}, {"Laji", -2}});
        ds.appendRecord({{"Nimi", ""}, {"Maara", 0.0}, {"Laji", 300}});
        ds.appendRecord({{"Nimi", QStringLiteral("Öhman Åsa äö")}, {"Maara", 0.005}, {"Laji", 4}});
        ds.first();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        TKQDBGrid kept(&window);
        TKQDBGrid styled(&window);
        // styled draws with a plain QStyledItemDelegate as the reference; kept keeps the grid's
        // own drawing.
        styled.setItemDelegate(new QStyledItemDelegate(&styled));
        for (TKQDBGrid *grid : {&kept, &styled}) {
            grid->setDataset(&ds);
            grid->setWordWrap(wordWrap);
            grid->setAlternatingRowColors(alternating);
            grid->setColumnWidth(0, nameWidth);
            grid->setColumnWidth(1, 60);
            grid->setFixedSize(320, 130);
            // Both grids get the same size, widths, selected row and current cell, so the images
            // can be compared pixel for pixel.
            grid->selectRow(1);
            grid->setCurrentIndex(grid->model()->index(1, 1));
            layout->addWidget(grid);
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // kept holds the focus while it is grabbed, so its focus frame is in the compared images.
        kept.setFocus();
        QTRY_VERIFY(kept.hasFocus());
        const auto cells = [](TKQDBGrid &grid) { return grid.viewport()->grab().toImage(); };
        const QImage first = cells(kept);
        // The second grab repaints from the layouts the first paint kept.
        const QImage again = cells(kept);
        // The style's grid drawn as the kept one stands: with the focus.
        styled.setFocus();
        QTRY_VERIFY(styled.hasFocus());
        const QImage byStyle = cells(styled);
        // Both paints must equal the style's image.
        QCOMPARE(first, byStyle);
        QCOMPARE(again, byStyle);
    }
};

VX_TEST_MAIN(TestKQDBGrid)
#include "tst_kqdbgrid.moc"
