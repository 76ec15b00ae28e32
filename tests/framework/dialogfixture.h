#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Settings kept in a folder of the test's own for the test's lifetime.
class TestSettings {
public:
    bool install()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (m_dir.path() + QStringLiteral("/system")).toLocal8Bit());
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
        return m_dir.isValid();
    }

private:
    QTemporaryDir m_dir;
};

// Answers a file dialog as a person who picked `polku` would: a folder
// dialog with that folder shown, a file dialog with that name. The dialog's
// own accept() waits on its folder listing's thread, and its name field
// takes a selected name only while it has no focus, which it may get at any
// moment on a loaded machine.
inline void valitsePolku(QFileDialog &d, const QString &polku)
{
    if (d.fileMode() == QFileDialog::Directory) {
        d.setDirectory(polku);
    } else {
        if (QWidget *f = d.focusWidget())
            f->clearFocus();
        d.selectFile(polku);
    }
    static_cast<QDialog &>(d).done(QDialog::Accepted);
}

// Runs `action` on the window `find` returns as soon as it returns one that
// is visible (the window may be slow to come on a loaded machine); looks
// every 10 ms, up to `yrityksia` times.
inline void kunNakyvissa(const std::function<QWidget *()> &find, const std::function<void(QWidget &)> &action,
                         int yrityksia = 1000)
{
    QTimer::singleShot(10, [find, action, yrityksia] {
        if (QWidget *w = find(); w && w->isVisible())
            action(*w);
        else if (yrityksia > 0)
            kunNakyvissa(find, action, yrityksia - 1);
    });
}

// Closes a window a failed step left open, as a person giving up would, so
// that the test reports its failure at once instead of waiting for its time
// limit. A dialog is ended without the questions its own reject() may ask.
inline void suljeKesken(QWidget *ikkuna)
{
    if (!ikkuna || !ikkuna->isVisible())
        return;
    // A box left holding a refused text would stop the closing as a command,
    // whether its window is the active one or not. A cell's editor keeps a
    // refused text however it is left: Esc gives it up, as a person does.
    if (QPointer<QWidget> kirjoitettava = ikkuna->focusWidget()) {
        for (QWidget *p = kirjoitettava->parentWidget(); p && p != ikkuna; p = p->parentWidget()) {
            if (qobject_cast<QAbstractItemView *>(p)) {
                QTest::keyClick(kirjoitettava, Qt::Key_Escape);
                break;
            }
        }
        if (kirjoitettava)
            kirjoitettava->clearFocus();
    }
    if (auto *d = qobject_cast<QDialog *>(ikkuna)) {
        d->QDialog::done(QDialog::Rejected);
        return;
    }
    // A box left earlier with a refused text would stop the closing of a
    // shown window too.
    ikkuna->hide();
    ikkuna->close();
}

// Runs `action` on the modal window of class D once it is shown and is the
// window the keyboard types into (on a loaded machine the window system may
// activate it well after it shows). When a step of `action` fails, the window
// is closed so that the test ends with its message. A window that never
// comes fails the test once a minute has passed and the event loop has looked
// a thousand times (a busy test does not run out of time while it works),
// closing whatever modal window stands in its place. With `yrityksia` the wait is for a window that may not come:
// it looks every 10 ms that many times and then gives up without a word.
template <class D>
void kunAuki(const std::function<void(D &)> &action, int yrityksia = -1)
{
    QElapsedTimer alku;
    alku.start();
    // A wait set up by a test function ends with it; one still waiting when
    // the program ends goes with the application, its timer's parent.
    const QByteArray testi = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    auto *ajastin = new QTimer(QCoreApplication::instance());
    ajastin->setSingleShot(true);
    QObject::connect(ajastin, &QTimer::timeout, ajastin, [action, yrityksia, alku, ajastin, testi, katsottu = 0]() mutable {
        if (testi != QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag()) {
            ajastin->deleteLater();
            return;
        }
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        if (d && d->isVisible() && d->isActiveWindow()) {
            const QPointer<QWidget> ikkuna(d);
            action(*d);
            if (QTest::currentTestFailed())
                suljeKesken(ikkuna);
            ajastin->deleteLater();
            return;
        }
        const bool odottaa = yrityksia < 0 ? ++katsottu < 1000 || alku.elapsed() < 60000 : yrityksia-- > 0;
        if (odottaa) {
            // A window manager activates a new modal window; when nothing
            // has for a while, do as a person clicking on it.
            if (d && d->isVisible() && alku.elapsed() > 2000)
                d->activateWindow();
            ajastin->start(10);
            return;
        }
        if (yrityksia < 0) {
            QTest::qFail(qPrintable(QStringLiteral("no active modal %1 opened within a minute")
                                        .arg(QString::fromLatin1(D::staticMetaObject.className()))),
                         __FILE__, __LINE__);
            suljeKesken(QApplication::activeModalWidget());
        }
        ajastin->deleteLater();
    });
    ajastin->start(10);
}

// Runs `action` on the modal dialog of class D once it is shown and active
// (see kunAuki).
template <class D>
void onNextModal(const std::function<void(D &)> &action)
{
    kunAuki<D>(action);
}

// While it lives, reads every message box that opens and answers it with
// its OK button (the first button when it has none), as a person who read
// it would, and the window under the box becomes active again as a window
// manager makes it; `nahdyt` holds the texts in the order shown.
class Viestivahti : public QObject {
public:
    Viestivahti()
    {
        m_ajastin.setInterval(10);
        QObject::connect(&m_ajastin, &QTimer::timeout, this, [this] {
            auto *laatikko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!laatikko || !laatikko->isVisible())
                return;
            QAbstractButton *nappi = laatikko->button(QMessageBox::Ok);
            if (!nappi && !laatikko->buttons().isEmpty())
                nappi = laatikko->buttons().first();
            if (!nappi)
                return;
            nahdyt << laatikko->text();
            lisatiedot << laatikko->informativeText();
            QWidget *ikkuna = laatikko->parentWidget() ? laatikko->parentWidget()->window() : nullptr;
            nappi->click();
            // The window manager gives the window under the box the focus back.
            if (ikkuna && ikkuna->isVisible())
                ikkuna->activateWindow();
        });
        m_ajastin.start();
    }
    QStringList nahdyt;
    // The informative text under each (how to give a refused text up).
    QStringList lisatiedot;

private:
    QTimer m_ajastin;
};
