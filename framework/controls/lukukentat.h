#pragma once

#include "framework/controls/hylkays.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

// Number boxes that read and show numbers the Finnish way whatever the
// desktop's locale: the digits and a leading minus, no group separators,
// and the decimal comma (a point typed, as the keypad's decimal key gives
// on a desktop not set to Finnish, becomes a comma). A text that is no
// number cannot be typed in (a letter, a space, a second comma). A number
// out of the box's range, or with more decimals than the box keeps, stays
// as typed and waits for correction: Tab and Enter do not take it, leaving
// the box marks it and says what the box takes, and a window's command asks
// the box first (KentatKelpaavat). The box takes a typed number when it is
// left, with Enter or by a command; until then value() is the last number
// taken, never a part of the one being typed.

// What the two number boxes share: the typed text kept while refused, and
// taken when the box is left, with Enter or by a command.
template <class Laatikko>
class LukuKenttaPohja : public Laatikko, public HylkaavaKentta {
public:
    explicit LukuKenttaPohja(QWidget *parent);
    // Takes the typed number; the message of its refusal, or an empty text.
    QString otaKirjoitettu() override;
    // Shows the number taken last again.
    void luovu() override;
    // What is wrong with the typed text; empty when the box takes it.
    virtual QString hylkays() const = 0;
    // From a refused text the arrows go back to the number taken last.
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void hideEvent(QHideEvent *event) override;
};

// A whole number with its up and down arrows.
class TKokonaislukuKentta : public LukuKenttaPohja<QSpinBox> {
    Q_OBJECT
public:
    explicit TKokonaislukuKentta(QWidget *parent = nullptr);
    QString hylkays() const override;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
};

// A decimal number shown with at most decimals() decimals ("0,5", "-1,25").
class TDesimaalilukuKentta : public LukuKenttaPohja<QDoubleSpinBox> {
    Q_OBJECT
public:
    explicit TDesimaalilukuKentta(QWidget *parent = nullptr);
    QString hylkays() const override;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString &input) const override;
};

// A whole number from `alin` to `ylin` in a line edit, as a spin box takes
// it but without the arrows; empty when no number is given. Only digits go
// in (a minus in front when `alin` is negative); a number out of the range
// stays as typed and is refused as in the boxes above.
class TKokonaislukuRivi : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    TKokonaislukuRivi(qint64 alin, qint64 ylin, QWidget *parent = nullptr);
    QString otaKirjoitettu() override;
    // What is wrong with the typed text; empty when the text is empty or in range.
    QString hylkays() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    qint64 m_alin;
    qint64 m_ylin;
};

// Whether `text` is a whole number (optional leading minus, then digits).
bool OnKokonaisluku(const QString &text, qint64 &arvo);

