#pragma once

#include <QDialog>
#include <QString>

class Field;
class QLineEdit;
class QWidget;

// A pocket calculator's arithmetic: entries are typed key by key and each
// operator works on the result so far ("2+3*4=" gives 20).
class CalculatorEngine {
public:
    explicit CalculatorEngine(double start = 0);
    // Digits, ',' (also '.'), '+', '-', '*', '/', '=', 'C' (clear) and
    // '\b' (remove the last digit). Other keys do nothing.
    void press(QChar key);
    double value() const;
    QString display() const { return m_display; }
    bool hasError() const { return m_error; }

private:
    void apply();

    QString m_display;
    double m_accumulator = 0;
    QChar m_pending;
    bool m_newEntry = true;
    bool m_error = false;
};

// The calculator window: a display, keys and OK / Peruuta.
class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(double start, QWidget *parent = nullptr);
    double value() const { return m_engine.value(); }
    void press(QChar key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CalculatorEngine m_engine;
    QLineEdit *m_display;
};

// Runs the calculator on a control: a data-aware edit or combo box on a
// numeric field, any other edit, or the data grid's numeric column. True
// when the user took a value; false without showing anything for a control
// that has no numeric value.
class TKQCalculator {
public:
    static bool execute(QWidget *control);
    // Whether execute() would show the calculator for `control`.
    static bool handles(QWidget *control);

    static bool calculateEdit(QLineEdit *edit);
    static bool calculateDBEdit(QWidget *control, Field &field);
    static bool calculateDBGrid(Field &field);

    // Shows the calculator from `value`; true and the result when accepted.
    static bool run(QWidget *parent, double &value);
};

bool IsNumericField(const Field &field);
