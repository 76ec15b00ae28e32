#pragma once

#include <QComboBox>
#include <QStringList>

// A combo box whose items carry stored values, by position.
class TValueComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TValueComboBox(QWidget *parent = nullptr);

    void addItem(const QString &item, const QString &itemValue, const QVariant &object = QVariant());
    // Clears the items and their values.
    void clear();

    // The value of the current item; empty without one or beyond the values.
    QString value() const;
    // Selects the item whose value is `value` (case ignored), none when no item has it.
    void setValue(const QString &value);

    const QStringList &values() const { return m_values; }
    void setValues(const QStringList &values) { m_values = values; }

private:
    QStringList m_values;
};
