#include "framework/search/searchbox.h"

#include "framework/controls/hylkays.h"
#include "framework/search/maskobject.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

QStringList SearchBoxItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

void SetSearchBoxItems(QComboBox *box, const QStringList &items)
{
    const QString text = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void SetSearchBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker block(box);
    box->setEditText(text);
}

bool SearchFromBox(QWidget *box, const std::function<void()> &search)
{
    try {
        search();
    } catch (const EMaskException &e) {
        MerkitseHylatyksi(box, QString::fromStdString(e.what()));
        return false;
    }
    PoistaHylkays(box);
    return true;
}

SearchDelay::SearchDelay(QObject *parent, std::function<void(const QString &)> search)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_search(std::move(search))
{
    m_timer->setObjectName(QStringLiteral("TimerSearch"));
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &SearchDelay::elapsed);
}

void SearchDelay::changed(const QString &text)
{
    m_pending = text;
    if (!m_timer->isActive())
        m_timer->start();
}

void SearchDelay::elapsed()
{
    m_timer->stop();
    const QString text = m_pending;
    QApplication::processEvents();
    if (text == m_pending)
        m_search(text);
}
