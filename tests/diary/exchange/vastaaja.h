#pragma once

// Answers the message boxes and folder dialogs of a window test as they come,
// as the user would: every box's text is recorded and a button clicked (OK
// unless `vastaus` says otherwise); a folder dialog gets `kansio`.

#include "framework/dialogfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

class Vastaaja {
public:
    Vastaaja()
    {
        m_ajastin.setInterval(10);
        QObject::connect(&m_ajastin, &QTimer::timeout, [this] { katso(); });
        m_ajastin.start();
    }

    QStringList tekstit;
    // OK (true) or Peruuta (false) for a box of this text.
    std::function<bool(const QString &)> vastaus = [](const QString &) { return true; };
    QString kansio;

private:
    void katso()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_edellinen)
            return;
        if (auto *d = qobject_cast<QFileDialog *>(w)) {
            m_edellinen = w;
            valitsePolku(*d, kansio);
            return;
        }
        auto *m = qobject_cast<QMessageBox *>(w);
        if (!m)
            return;
        m_edellinen = w;
        tekstit << m->text();
        const bool ok = vastaus(m->text());
        for (QAbstractButton *b : m->buttons()) {
            const auto rooli = m->buttonRole(b);
            const bool hyvaksy = rooli == QMessageBox::AcceptRole || rooli == QMessageBox::YesRole;
            if (hyvaksy == ok) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        QTest::mouseClick(m->buttons().first(), Qt::LeftButton);
    }

    QTimer m_ajastin;
    QPointer<QWidget> m_edellinen;
};
