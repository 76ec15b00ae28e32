/*
 * Builds a sample dialog over an in-memory dataset, with a date edit, a radio group and a grid in
 * its main area. The test shows the dialog, opens the date edit's calendar popup and saves one PNG
 * of both beside the test executable. Settings go to a temporary config home, and the clock is
 * held fixed for the test's scope, so the shot does not depend on stored settings or on the day it
 * runs.
 */
#include "framework/controls/popupcal.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/forms/kqdialog.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include "testimain.h"

namespace {

// A dialog as the program's windows are built: a grid, a date edit and a
// radio group in the main area.
class SampleDialog : public TKQDialog {
    Q_OBJECT
public:
    // The dialog keeps `ds` without owning it, so the dataset must outlive the dialog; the test
    // declares `ds` before `dialog`, which makes it destroyed after it.
    explicit SampleDialog(Dataset *ds, QWidget *owner = nullptr)
        : TKQDialog(owner)
    {
        setWindowTitle(QStringLiteral("Palkanmaksu"));
        // The form layout is installed on the main area, so each addRow below lands there and not
        // on the dialog's own frame.
        auto *layout = new QFormLayout(mainArea());
        date = new TPvmEdit(mainArea());
        date->setShowPopupCal(true);
        // This is the same day the test's fixed clock holds, so the calendar opens on the month of
        // the shown date.
        date->setDate(QDate(2027, 1, 15));
        layout->addRow(QStringLiteral("Maksupäivä"), date);
        auto *kind = new TRadioGRP(mainArea());
        kind->setTitle(QStringLiteral("Haku"));
        kind->setItems({QStringLiteral("Etsi"), QStringLiteral("Suodata")});
        kind->setColumns(2);
        kind->setMinimumHeight(44);
        kind->setItemIndex(0);
        layout->addRow(kind);
        grid = new TKQDBGrid(mainArea());
        grid->setDataset(ds);
        // The handler does nothing and leaves its text argument as it came, so the title-sort
        // click below goes through the handler path without altering anything.
        grid->onTitleSortClick = [](TKQDBGrid &, TKQColumn *, QString &) {};
        grid->titleSortClick(1);
        layout->addRow(grid);
        resize(560, 420);
    }
    // Both are public so the test can open the calendar and reach the grid directly.
    TPvmEdit *date;
    TKQDBGrid *grid;
};

} // namespace

class TestUiShot : public QObject {
    Q_OBJECT
private slots:
    void dialogWithGridDateAndCalendar()
    {
        QTemporaryDir config;
        // Qt reads this variable for its config location, so anything saved during the test goes
        // into the temporary directory.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        Clock::FixedScope fixed(QDateTime(QDate(2027, 1, 15), QTime(12, 0)));
        MemDataset ds;
        ds.addField(QStringLiteral("Nro"), FieldType::LongInteger);
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 30);
        ds.addField(QStringLiteral("Pvm"), FieldType::Date);
        ds.addField(QStringLiteral("Palkka"), FieldType::Money);
        ds.open();
        const QStringList names = {"Virtanen Matti", "Äijälä Olli", "Aalto Anna", "Öhman Eero", "Nieminen Liisa"};
        for (int i = 0; i < names.size(); ++i)
            ds.appendRecord({{"Nro", i + 1}, {"Nimi", names[i]}, {"Pvm", QDate(2027, 1, 5 + i)}, {"Palkka", 2100.0 + 125.5 * i}});
        // Moves the cursor to the first record before the grid is shown.
        ds.first();

        SampleDialog dialog(&ds);
        dialog.move(0, 0);
        dialog.show();
        // The calendar is opened only once the window is exposed, so its position is worked out
        // from a mapped dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.date->showCalendar();
        TPopUpCal *cal = TPopUpCal::instance();
        QVERIFY(cal->isVisible());

        // The dialog with the calendar drawn where it opens.
        QImage shot = dialog.grab().toImage();
        QPainter painter(&shot);
        // The dialog's grab does not contain the popup, a separate window, so the popup's own grab
        // is painted over the image; its global position is mapped into dialog coordinates first.
        painter.drawPixmap(dialog.mapFromGlobal(cal->pos()), cal->grab());
        painter.end();
        // The file always has the same name, so each run overwrites the previous shot.
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ui_dialog.png"));
        QVERIFY(shot.save(file));
        qInfo("screenshot: %s", qPrintable(file));
        QVERIFY(QFileInfo(file).size() > 0);
        // Hides the popup before the dialog goes out of scope.
        cal->hide();
    }
};

VX_TEST_MAIN(TestUiShot)
#include "tst_uishot.moc"
