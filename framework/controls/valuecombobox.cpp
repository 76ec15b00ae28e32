#include "framework/controls/valuecombobox.h"

TValueComboBox::TValueComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void TValueComboBox::addItem(const QString &item, const QString &itemValue, const QVariant &object)
{
    QComboBox::addItem(item, object);
    m_values.append(itemValue);
}

void TValueComboBox::clear()
{
    QComboBox::clear();
    m_values.clear();
}

QString TValueComboBox::value() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_values.size() ? m_values[index] : QString();
}

void TValueComboBox::setValue(const QString &value)
{
    int index = -1;
    for (int i = 0; i < m_values.size() && index < 0; ++i) {
        if (m_values[i].compare(value, Qt::CaseInsensitive) == 0)
            index = i;
    }
    setCurrentIndex(index < count() ? index : -1);
}
