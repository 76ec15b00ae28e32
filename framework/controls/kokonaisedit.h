#pragma once

#include "framework/controls/hylkays.h"

#include <QLineEdit>

// A line edit whose value is typed whole (a month, a time of day). Coming
// in, by the keyboard or a click, selects the whole text, so that a value
// typed replaces the one shown. The box takes the typed text when it is
// left, with Enter or by a command of its window (otaKirjoitettu); a text it
// refuses (hylkays) stays as typed and waits for correction: Tab and Enter
// do not take it, leaving the box marks it and says why, and the window's
// commands ask the box first (KentatKelpaavat). A typed text loses its mark.
class TKokonaisEdit : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    explicit TKokonaisEdit(QWidget *parent = nullptr);

    // What is wrong with the typed text; empty when the box takes it.
    virtual QString hylkays() const = 0;
    // Takes the typed value; the message of its refusal, or an empty text.
    QString otaKirjoitettu() override;

protected:
    // Takes the value of the text the box takes (hylkays is empty), shown
    // in the box's own form.
    virtual void otaKelpaava() = 0;
    // Shows `teksti` unless the box shows it already (a text set anew loses
    // its selection and undo).
    void naytaMuodossa(const QString &teksti);
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_klikattu = false;
};
