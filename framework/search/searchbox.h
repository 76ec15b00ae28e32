#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;
class QTimer;
class QWidget;

// The history items of a search box.
QStringList SearchBoxItems(const QComboBox *box);
// Replaces the history, keeping the text being typed (no change is signalled).
void SetSearchBoxItems(QComboBox *box, const QStringList &items);
// Sets the text without starting a search.
void SetSearchBoxText(QComboBox *box, const QString &text);

// Runs a search typed into `box`. A pattern that cannot be read ("[a-*")
// changes nothing: the list stays as it was and the box is marked with the
// reason until a search runs. False when refused.
bool SearchFromBox(QWidget *box, const std::function<void()> &search);

// The search boxes' typing delay: a search runs 500 ms after the typing
// starts, with the text current then, unless it changed meanwhile.
class SearchDelay : public QObject {
    Q_OBJECT
public:
    SearchDelay(QObject *parent, std::function<void(const QString &text)> search);
    QTimer *timer() const { return m_timer; }
    // A change of the text; an already running delay is not started again.
    void changed(const QString &text);
    // The delay is over.
    void elapsed();

private:
    QTimer *m_timer;
    QString m_pending;
    std::function<void(const QString &)> m_search;
};
