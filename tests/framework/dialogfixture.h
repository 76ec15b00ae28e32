#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// Runs `action` on the modal dialog of class D once it is shown.
template <class D>
void onNextModal(const std::function<void(D &)> &action)
{
    QTimer::singleShot(0, [action] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget()))
            action(*d);
    });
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

// Runs `action` on the modal window of class D as soon as it is the active,
// visible modal window (the window before it may still be closing).
template <class D>
void kunAuki(const std::function<void(D &)> &action, int yrityksia = 1000)
{
    kunNakyvissa([] { return qobject_cast<D *>(QApplication::activeModalWidget()); },
                 [action](QWidget &w) { action(static_cast<D &>(w)); }, yrityksia);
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
            QWidget *ikkuna = laatikko->parentWidget() ? laatikko->parentWidget()->window() : nullptr;
            nappi->click();
            // The window manager gives the window under the box the focus back.
            if (ikkuna && ikkuna->isVisible())
                ikkuna->activateWindow();
        });
        m_ajastin.start();
    }
    QStringList nahdyt;

private:
    QTimer m_ajastin;
};
