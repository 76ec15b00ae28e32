#pragma once

#include <QCursor>
#include <QGuiApplication>

// The hourglass cursor for the lifetime of the guard, where a window system runs.
class OdotusKursori {
public:
    OdotusKursori()
        : m_paalla(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_paalla)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~OdotusKursori()
    {
        if (m_paalla)
            QGuiApplication::restoreOverrideCursor();
    }
    OdotusKursori(const OdotusKursori &) = delete;
    OdotusKursori &operator=(const OdotusKursori &) = delete;

private:
    bool m_paalla;
};
