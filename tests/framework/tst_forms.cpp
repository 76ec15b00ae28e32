#include "framework/forms/calculator.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formsimages.h"
#include "framework/forms/formutils.h"
#include "framework/forms/helpcontext.h"
#include "framework/forms/helpwindow.h"
#include "framework/forms/kqactions.h"
#include "framework/forms/kqdialog.h"
#include "framework/forms/messages.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/datalink.h"
#include "platform/db/memdataset.h"
#include "platform/registry/registry.h"
#include "platform/shell/programs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include "testimain.h"

namespace {

class PlainDialog : public TKQDialog {
    Q_OBJECT
public:
    using TKQDialog::TKQDialog;
    int created = 0;
    int closed = 0;

protected:
    void initForm() override { ++created; }
    void doneForm() override { ++closed; }
};

// A dialog that offers the calculator on every edit.
class CalculatorDialogForm : public TKQDialog {
    Q_OBJECT
public:
    explicit CalculatorDialogForm(QWidget *owner = nullptr)
        : TKQDialog(owner)
        , edit(new QLineEdit(mainArea()))
    {
        auto *layout = new QVBoxLayout(mainArea());
        layout->addWidget(edit);
    }
    bool hasCalculator(QWidget *control) const override { return TKQCalculator::handles(control); }
    QLineEdit *edit;
};

// Runs `action` on the modal dialog that opens next.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(0, [action] {
        QWidget *w = QApplication::activeModalWidget();
        if (w)
            action(w);
    });
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (m_config.path() + QStringLiteral("/system")).toLocal8Bit());
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    }

    void executeReturnsResultAndFrees_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "ButtonOK" << int(QDialog::Accepted);
        QTest::newRow("Peruuta") << "ButtonCancel" << int(QDialog::Rejected);
    }
    void executeReturnsResultAndFrees()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QPointer<PlainDialog> seen;
        onNextModal([button](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(button), Qt::LeftButton); });
        const int got = TCustomKQForm::execute<PlainDialog>(nullptr, [&](PlainDialog &d) {
            seen = &d;
            QCOMPARE(d.created, 1);
        });
        QCOMPARE(got, result);
        QVERIFY(seen.isNull());
    }

    void showFormClosesOnOkAndCancel()
    {
        for (const char *button : {"ButtonOK", "ButtonCancel"}) {
            std::unique_ptr<PlainDialog> d(TCustomKQForm::showForm<PlainDialog>());
            QVERIFY(d->isVisible());
            QTest::mouseClick(d->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->closed, 1);
        }
    }

    void ownerWindow()
    {
        QWidget main;
        QWidget *child = new QWidget(&main);
        TCustomKQForm::setMainForm(&main);
        std::unique_ptr<PlainDialog> withoutOwner(TCustomKQForm::createForm<PlainDialog>());
        QCOMPARE(withoutOwner->parentWidget(), &main);
        QWidget other;
        std::unique_ptr<PlainDialog> owned(TCustomKQForm::createForm<PlainDialog>(new QWidget(&other)));
        QCOMPARE(owned->parentWidget(), &other);
        TCustomKQForm::setMainForm(nullptr);
        Q_UNUSED(child);
    }

    void dialogButtonsAndActions()
    {
        PlainDialog d;
        QCOMPARE(d.ButtonOK->text(), QStringLiteral("OK"));
        QCOMPARE(d.ButtonCancel->text(), QStringLiteral("Peruuta"));
        QCOMPARE(d.ButtonHelp->text(), QStringLiteral("Ohje"));
        QVERIFY(d.ButtonOK->isDefault());
        QCOMPARE(d.ActionCalculator->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(d.PopupMenu1->actions().size(), 4);
        QVERIFY(!d.FileSave1->isEnabled());
        QCOMPARE(d.FileSave1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY(d.ActionOK->isEnabled());
        QCOMPARE(d.ActionParentPopUp->statusTip(),
                 QStringLiteral("Avaa toimintovalikko.\r\nSaat sen esiin myös hiiren oikealla näppäimellä."));
    }

    void keepOnScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<QRect>("expected");   // relative to the work area
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("above and left") << QRect(area.left() - 500, area.top() - 400, 300, 200) << true
                                        << QRect(3, 3, 300, 200);
        QTest::newRow("too tall, sizeable") << QRect(area.left() + 10, area.top() + 10, 300, area.height() + 100)
                                            << true << QRect(10, 3, 300, area.height() - 6);
        QTest::newRow("too tall, fixed") << QRect(area.left() + 10, area.top() + 10, 300, area.height() + 100)
                                         << false << QRect(10, 3, 300, area.height() + 100);
        QTest::newRow("beyond the right edge") << QRect(area.right() - 100, area.top() + 20, 300, 200) << true
                                               << QRect(area.width() - 303, 20, 300, 200);
    }
    void keepOnScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, sizeable);
        QFETCH(QRect, expected);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        PlainDialog d;
        d.setGeometry(stored);
        if (!sizeable)
            d.setFixedSize(stored.size());
        d.keepOnScreen();
        QCOMPARE(d.geometry(), expected.translated(area.topLeft()));
    }

    void placementIsStoredPerFormClass()
    {
        {
            PlainDialog d;
            d.show();
            d.setGeometry(40, 50, 420, 310);
            d.close();
        }
        Registry reg;
        // Closing leaves the settings file alone; the placement is taken from memory.
        QVERIFY(!reg.openKeyReadOnly(FormStorage::rootPath() + QStringLiteral("\\PlainDialog")));
        {
            PlainDialog again;
            again.show();
            QCOMPARE(again.geometry(), QRect(40, 50, 420, 310));
            again.setGeometry(60, 70, 430, 320);
            again.close();
        }
        // The program's end writes the newest placement.
        QVERIFY(FormStorage::writePlacements());
        QVERIFY(reg.openKeyReadOnly(FormStorage::rootPath() + QStringLiteral("\\PlainDialog")));
        QCOMPARE(reg.readInteger(QStringLiteral("Left")), 60);
        QCOMPARE(reg.readInteger(QStringLiteral("Width")), 430);
        PlainDialog written;
        written.show();
        QCOMPARE(written.geometry(), QRect(60, 70, 430, 320));
    }

    // A placement restored, from memory or from the settings, is fitted onto
    // the screen the form opens on: one kept on a wider or taller screen
    // opens no larger than the work area, one left off the screen opens on it.
    void restoredPlacementFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");     // relative to the work area
        QTest::addColumn<QRect>("expected");
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        const QRect fits(40, 50, 420, 310);
        const QList<std::pair<const char *, std::pair<QRect, QRect>>> rows = {
            {"fits", {fits, fits}},
            {"wider", {QRect(20, 30, area.width() + 339, 300), QRect(3, 30, area.width() - 6, 300)}},
            {"taller", {QRect(20, 30, 300, area.height() + 200), QRect(20, 3, 300, area.height() - 6)}},
            {"wider and taller", {QRect(100, 0, area.width() + 339, area.height() + 132),
                                  QRect(3, 3, area.width() - 6, area.height() - 6)}},
            {"past the right edge", {QRect(area.width() + 200, 40, 300, 200), QRect(area.width() - 303, 40, 300, 200)}},
            {"above the top", {QRect(40, -500, 300, 200), QRect(40, 3, 300, 200)}},
        };
        for (const auto &[name, rects] : rows) {
            for (const char *from : {"memory", "settings"})
                QTest::addRow("%s, %s", name, from) << rects.first << rects.second;
        }
    }

    void restoredPlacementFitsTheScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
        const QString name = QStringLiteral("FittedForm");
        FormStorage storage(name);
        QVERIFY(FormStorage::writePlacements());
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("memory"))) {
            QWidget closed;
            closed.setGeometry(stored.translated(origin));
            storage.savePlacement(closed);
        } else {
            for (const auto &[value, number] : {std::pair {"Left", stored.x() + origin.x()}, {"Top", stored.y() + origin.y()},
                                                {"Width", stored.width()}, {"Height", stored.height()}})
                QVERIFY(storage.writeInteger(QString::fromLatin1(value), number));
        }
        QDialog form;
        QVERIFY(storage.restorePlacement(form));
        QCOMPARE(form.geometry(), expected.translated(origin));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.geometry(), expected.translated(origin));
    }

    void storageWritesBooleansAsText()
    {
        FormStorage storage(QStringLiteral("TestiLomake"));
        QVERIFY(storage.writeBool(QStringLiteral("Suodata"), true));
        QVERIFY(storage.readBool(QStringLiteral("Suodata")));
        Registry reg;
        QVERIFY(reg.openKeyReadOnly(storage.path()));
        QCOMPARE(reg.readString(QStringLiteral("Suodata")), QStringLiteral("TRUE"));
        QVERIFY(storage.path().startsWith(QStringLiteral("\\Software\\Quenvik Oy\\Vexaro\\")));
    }

    void uniqueFileName_data()
    {
        QTest::addColumn<int>("taken");   // raportti.pdf and this many lettered variants exist
        QTest::addColumn<QString>("expected");
        QTest::newRow("free name") << -1 << "raportti.pdf";
        QTest::newRow("first variant") << 0 << "raporttiA.pdf";
        QTest::newRow("after B") << 2 << "raporttiC.pdf";
        QTest::newRow("after Z") << 26 << "raporttiA2.pdf";
    }
    void uniqueFileName()
    {
        QFETCH(int, taken);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const auto touch = [&](const QString &name) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        if (taken >= 0)
            touch(QStringLiteral("raportti.pdf"));
        for (int i = 0; i < taken; ++i)
            touch(QStringLiteral("raportti%1.pdf").arg(QChar(u'A' + i)));
        QCOMPARE(UniqueFileName(dir.filePath(QStringLiteral("raportti.pdf"))), dir.filePath(expected));
    }

    void uniqueFileNameGoesOnAfterA2()
    {
        QTemporaryDir dir;
        for (const QString &name : {QStringLiteral("x.txt"), QStringLiteral("xA2.txt")}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (int i = 0; i < 26; ++i) {
            QFile f(dir.filePath(QStringLiteral("x%1.txt").arg(QChar(u'A' + i))));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(UniqueFileName(dir.filePath(QStringLiteral("x.txt"))), dir.filePath(QStringLiteral("xA3.txt")));
    }

    void helpContextOfParentPanel()
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        auto *edit = new QLineEdit(panel);
        SetHelpContext(panel, 120);
        QCOMPARE(FindHelpContext(edit), 120);
        form.show();
        edit->setFocus();
        QApplication::setActiveWindow(&form);
        QCOMPARE(TKQActionHelpContext::activeContext(), 120);
        SetHelpContext(panel, 0);
        QCOMPARE(TKQActionHelpContext::activeContext(), 0);
    }

    void helpContextFromChildren()
    {
        QWidget panel;
        auto *button = new QWidget(&panel);
        auto *sibling = new QWidget(&panel);
        auto *nested = new QWidget(sibling);
        SetHelpContext(nested, 77);
        QCOMPARE(FindHelpContext(button), 77);
    }

    void helpPages()
    {
        QTemporaryDir dir;
        HelpPages::setFolder(dir.path());
        QFile page(dir.filePath(QStringLiteral("120.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        QCOMPARE(HelpPages::pageFor(120), dir.filePath(QStringLiteral("120.html")));
        QCOMPARE(HelpPages::pageFor(121), dir.filePath(QStringLiteral("index.html")));
        QCOMPARE(HelpPages::pageFor(0), dir.filePath(QStringLiteral("index.html")));
        QUrl opened;
        Shell::OpenHandlerScope scope([&](const QUrl &url) {
            opened = url;
            return true;
        });
        QVERIFY(HelpPages::open(120));
        QCOMPARE(opened.toLocalFile(), dir.filePath(QStringLiteral("120.html")));
        QVERIFY(!HelpWindow::window());
        HelpPages::setFolder(QString());
    }

    void iconsDrawnForSixteenPixels_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("help") << int(FormsImages::Help);
        QTest::newRow("function menu") << int(FormsImages::FunctionMenu);
    }

    void iconsDrawnForSixteenPixels()
    {
        QFETCH(int, index);
        const QIcon icon = FormsImages::big(index);
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        // The white sign stands out of the coloured square.
        int light = 0;
        int coloured = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 128)
                    continue;
                (c.lightness() > 200 ? light : coloured)++;
            }
        }
        QVERIFY2(light >= 8, qPrintable(QString::number(light)));
        QVERIFY(coloured > light);
    }

    void helpPageInOwnWindowWithoutDesktopHandler()
    {
        QTemporaryDir dir;
        HelpPages::setFolder(dir.path());
        QFile page(dir.filePath(QStringLiteral("index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Ohjeet</h1></body></html>");
        page.close();
        Shell::OpenHandlerScope scope([](const QUrl &) { return false; });
        QVERIFY(HelpPages::open(5));
        QTextBrowser *window = HelpWindow::window();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->source().toLocalFile(), dir.filePath(QStringLiteral("index.html")));
        QVERIFY(window->toPlainText().contains(QStringLiteral("Ohjeet")));
        // Wholly on the screen.
        QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
        // A second page comes into the same window.
        QVERIFY(HelpPages::open(6));
        QCOMPARE(HelpWindow::window(), window);
        window->close();
        QTRY_VERIFY(!HelpWindow::window());
        {
            // Asked from a modal dialog, the window belongs to the dialog.
            QDialog modal;
            modal.setWindowModality(Qt::ApplicationModal);
            modal.show();
            QVERIFY(HelpPages::open(5));
            QCOMPARE(HelpWindow::window()->parentWidget(), &modal);
            QVERIFY(HelpWindow::window()->isWindow());
        }
        QVERIFY(!HelpWindow::window());
        // Without a page there is nothing to show.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("index.html"))));
        QVERIFY(!HelpPages::open(5));
        HelpPages::setFolder(QString());
    }

    void parentPopUpOpensMenuUnderButton()
    {
        QWidget form;
        auto *panel = new QWidget(&form);
        auto *toolbar = new QToolBar(panel);
        QMenu menu;
        menu.addAction(QStringLiteral("Jotain"));
        SetPopupMenu(&form, &menu);
        auto *action = new TKQActionParentPopUp(&form);
        action->setText(QStringLiteral("Toimintovalikko"));
        toolbar->addAction(action);
        form.resize(300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *button = toolbar->widgetForAction(action);
        QVERIFY(button);
        action->trigger();
        QVERIFY(menu.isVisible());
        QCOMPARE(menu.pos(), button->mapToGlobal(QPoint(0, button->height())));
        menu.hide();
    }

    void calculatorEngine_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("result");
        QTest::newRow("chain") << 0.0 << "2+3*4=" << 20.0;
        QTest::newRow("from start value") << 12.5 << "+5=" << 17.5;
        QTest::newRow("decimal comma") << 0.0 << "1,25*2=" << 2.5;
        QTest::newRow("new entry replaces start") << 7.0 << "3=" << 3.0;
        QTest::newRow("division by zero") << 0.0 << "5/0=" << 0.0;
    }
    void calculatorEngine()
    {
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(double, result);
        CalculatorEngine engine(start);
        for (const QChar k : keys)
            engine.press(k);
        QCOMPARE(engine.value(), result);
    }

    void f12OpensCalculatorOnEdit()
    {
        CalculatorDialogForm d;
        d.show();
        QApplication::setActiveWindow(&d);
        d.edit->setText(QStringLiteral("12,5"));
        d.edit->setFocus();
        d.updateActions();
        QVERIFY(d.ActionCalculator->isEnabled());
        onNextModal([](QWidget *w) {
            QTest::keyClicks(w, QStringLiteral("+5"));
            QTest::keyClick(w, Qt::Key_Return);
        });
        d.ActionCalculator->trigger();
        QCOMPARE(d.edit->text(), QStringLiteral("17,5"));
    }

    // A dialog opens large enough for its content without scrolling, and a
    // button with a long caption is wide enough for it.
    void dialogOpensLargeEnoughForItsContent()
    {
        PlainDialog d;
        auto *sisalto = new QWidget;
        sisalto->setMinimumSize(520, 330);
        (new QVBoxLayout(d.mainArea()))->addWidget(sisalto);
        d.ButtonOK->setText(QStringLiteral("Muodosta aineisto"));
        d.resize(300, 200);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.ScrollBoxMain->viewport()->width() >= 520);
        QVERIFY(d.ScrollBoxMain->viewport()->height() >= 330);
        QVERIFY(!d.ScrollBoxMain->verticalScrollBar()->isVisible());
        QVERIFY(!d.ScrollBoxMain->horizontalScrollBar()->isVisible());
        QVERIFY(d.ButtonOK->width() >= d.ButtonOK->sizeHint().width());
        QVERIFY(d.ButtonHelp->isVisible());
        QVERIFY(d.ButtonHelp->geometry().right() < d.PanelButtonsRight->width());
    }

    void finnishTextsOfQtButtons()
    {
        QVERIFY(InstallFinnishQtTexts(*qApp));
        // Qt's own texts, such as those of its file dialog, are Finnish.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Tiedosto&nimi:"));
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Kyllä"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Ei"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Peruuta"));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Close);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Sulje"));
        QCOMPARE(FinnishButtonText(QStringLiteral("&Yes")), QStringLiteral("Kyllä"));
        QVERIFY(FinnishButtonText(QStringLiteral("Jotain")).isEmpty());
    }

    void calculatorOnDataAwareEdit_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<bool>("offered");
        QTest::newRow("money field") << "Palkka" << true;
        QTest::newRow("text field") << "Nimi" << false;
    }
    void calculatorOnDataAwareEdit()
    {
        QFETCH(QString, fieldName);
        QFETCH(bool, offered);
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
        ds.addField(QStringLiteral("Palkka"), FieldType::Money);
        ds.open();
        ds.appendRecord({{"Nimi", "Aalto"}, {"Palkka", 2500.0}});
        CalculatorDialogForm d;
        auto *link = new DataLink(d.edit);
        link->setDataset(&ds);
        link->setFieldName(fieldName);
        d.show();
        QApplication::setActiveWindow(&d);
        d.edit->setFocus();
        d.updateActions();
        QCOMPARE(d.ActionCalculator->isEnabled(), offered);
        if (!offered) {
            QVERIFY(!TKQCalculator::execute(d.edit));
            return;
        }
        QString shown;
        onNextModal([&shown](QWidget *w) {
            shown = w->findChild<QLineEdit *>()->text();
            QTest::keyClicks(w, QStringLiteral("+5"));
            QTest::keyClick(w, Qt::Key_Return);
        });
        d.ActionCalculator->trigger();
        QCOMPARE(shown, QStringLiteral("2500"));
        QCOMPARE(ds.state(), Dataset::State::Edit);
        QCOMPARE(ds.fieldByName(QStringLiteral("Palkka")).asFloat(), 2505.0);
    }

    void calculatorOnGridCell()
    {
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
        ds.addField(QStringLiteral("Tunnit"), FieldType::Number);
        ds.open();
        ds.appendRecord({{"Nimi", "Aalto"}, {"Tunnit", 7.5}});
        TKQDBGrid grid;
        grid.setDataset(&ds);
        grid.setCurrentIndex(grid.model()->index(0, 0));
        QVERIFY(!TKQCalculator::handles(&grid));
        grid.setCurrentIndex(grid.model()->index(0, 1));
        QVERIFY(TKQCalculator::handles(&grid));
        onNextModal([](QWidget *w) {
            QTest::keyClicks(w, QStringLiteral("*2"));
            QTest::keyClick(w, Qt::Key_Return);
        });
        QVERIFY(TKQCalculator::execute(&grid));
        QCOMPARE(ds.state(), Dataset::State::Edit);
        QCOMPARE(ds.fieldByName(QStringLiteral("Tunnit")).asFloat(), 15.0);
    }

    void plainDialogHasNoCalculator()
    {
        PlainDialog d;
        auto *edit = new QLineEdit(d.mainArea());
        d.show();
        QApplication::setActiveWindow(&d);
        edit->setFocus();
        d.updateActions();
        QVERIFY(!d.ActionCalculator->isEnabled());
    }
};

VX_TEST_MAIN(TestForms)
#include "tst_forms.moc"
