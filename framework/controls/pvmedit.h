#pragma once

#include "framework/controls/hylkays.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>

class QToolButton;

// Date (or time) entry box: takes only date characters, puts separators in
// while the user types, completes a partial date from today (or
// DefaultValue) when the focus leaves, steps the value with Up and Down and
// opens the shared month calendar from its button or with Alt+Down. Coming
// in, by the keyboard or by a click, selects the whole text, so that a date
// typed then replaces the old one. A text that is no date is refused where
// the person sees it: Tab does not leave the box, and a window's command
// asks the box first (KentatKelpaavat). A box for a value that must be
// given (pakollinen) refuses an empty text the same way; any other takes it
// as no date.
class TPvmEdit : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    enum class EdStyle { edDate, edTime };

    explicit TPvmEdit(QWidget *parent = nullptr);

    EdStyle editStyle() const { return m_style; }
    // A new style also sets the value to now.
    void setEditStyle(EdStyle style);

    // Null for an empty text; throws ConvertError for a text that is no date
    // (no time in time style).
    QDateTime value() const;
    // A null value clears the text; otherwise the short date (long time).
    void setValue(const QDateTime &value);
    QDate date() const { return value().date(); }
    void setDate(const QDate &date) { setValue(date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime()); }

    QDateTime defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QDateTime &value) { m_defaultValue = value; }
    bool defaultValueUsed() const { return m_defaultValueUsed; }
    void setDefaultValueUsed(bool used) { m_defaultValueUsed = used; }

    bool showPopupCal() const { return m_showPopupCal; }
    // Only a date edit can show the calendar button.
    void setShowPopupCal(bool show);
    bool pakollinen() const { return m_pakollinen; }
    void setPakollinen(bool pakollinen) { m_pakollinen = pakollinen; }
    bool errorBeep() const { return m_errorBeep; }
    void setErrorBeep(bool beep) { m_errorBeep = beep; }
    QToolButton *calendarButton() const { return m_button; }

    // Repairs and completes the text from the default date (today).
    void completeText();
    // True for an empty text or one that completes to a date (a time).
    bool isValidText() const;
    bool isValidText(const QString &text) const;
    // Completes the text; the message when it is no date (no time).
    QString otaKirjoitettu() override;

    // Opens the shared calendar below the edit when the edit can be changed.
    void showCalendar();
    // Whether the user may change the value now.
    virtual bool canModify() const;
    // The calendar's choice.
    virtual void acceptCalendarDate(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void rejectKey();
    static bool isDateCharacter(QChar c);
    // Runs for every change of the text.
    virtual void textChangedHook() {}

private:
    void repairText();
    void placeButton();
    void step(int direction);

    EdStyle m_style = EdStyle::edDate;
    QDateTime m_defaultValue;
    bool m_defaultValueUsed = false;
    bool m_showPopupCal = false;
    bool m_errorBeep = false;
    bool m_pakollinen = false;
    bool m_repairing = false;
    bool m_clickedIn = false;
    QToolButton *m_button;
};
