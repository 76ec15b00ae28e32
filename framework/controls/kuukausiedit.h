#pragma once

#include "framework/controls/kokonaisedit.h"

#include <QDate>

// A month typed whole, the Finnish way whatever the desktop's locale: "kk/vvvv"
// ("01/2027"), a month of one digit, a point or a dash as the separator, or
// the six digits run together ("012027"). Coming in, by the keyboard or a
// click, selects the whole text, so that a month typed replaces the one
// shown; Up and Down step the month taken. The box takes a typed month
// when it is left, with Enter or by a command of its window; a text that is
// no month, or one outside the box's range, stays as typed and waits for
// correction: Tab and Enter do not take it, leaving the box marks it and
// says what the box takes, and the window's commands ask the box first
// (KentatKelpaavat). date() is the first day of the month taken last.
class TKuukausiEdit : public TKokonaisEdit {
    Q_OBJECT
public:
    explicit TKuukausiEdit(const QDate &kuukausi = {}, QWidget *parent = nullptr);

    // The first day of the month taken; invalid before any.
    QDate date() const { return m_kuukausi; }
    // Shows the month of `pvm` and takes it.
    void setDate(const QDate &pvm);
    // The months the box takes (their first days); by default 1900-9999.
    void setDateRange(const QDate &alin, const QDate &ylin);

    // What is wrong with the typed text; empty when it is a month the box takes.
    QString hylkays() const override;

    // A month as the box shows it: "01/2027".
    static QString teksti(const QDate &kuukausi);
    // The first day of the month `teksti` names; invalid when it names none.
    static QDate lue(const QString &teksti);

signals:
    // A month other than the one before was taken.
    void dateChanged(const QDate &kuukausi);

protected:
    void otaKelpaava() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ota(const QDate &kuukausi);

    QDate m_kuukausi;
    QDate m_alin;
    QDate m_ylin;
};
