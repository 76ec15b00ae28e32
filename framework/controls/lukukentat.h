#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QValidator>

// Number boxes that read and show numbers the Finnish way whatever the
// desktop's locale: the digits and a leading minus, no group separators,
// and the decimal comma (a point typed, as the keypad's decimal key gives
// on a desktop not set to Finnish, becomes a comma). A text that is no
// number cannot be typed in; a number out of range waits for correction.

// A whole number with its up and down arrows.
class TKokonaislukuKentta : public QSpinBox {
    Q_OBJECT
public:
    explicit TKokonaislukuKentta(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
};

// A decimal number shown with at most decimals() decimals ("0,5", "-1,25").
class TDesimaalilukuKentta : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TDesimaalilukuKentta(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString &input) const override;
};

// Whole numbers from `alin` to `ylin` in a line edit, digits only (a minus
// in front when `alin` is negative).
class TKokonaislukuValidaattori : public QValidator {
    Q_OBJECT
public:
    TKokonaislukuValidaattori(qint64 alin, qint64 ylin, QObject *parent = nullptr);
    State validate(QString &input, int &pos) const override;

private:
    qint64 m_alin;
    qint64 m_ylin;
};

// Whether `text` is a whole number (optional leading minus, then digits).
bool OnKokonaisluku(const QString &text, qint64 &arvo);
