#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class TPvmEdit;

// The small month calendar of the date edits: Monday first, ISO week
// numbers on the left, one instance for the whole program, hidden (and kept)
// when it loses activation.
//
// Keys: Enter takes the selected day, Esc closes, Left/Right one day,
// Up/Down a week, PgUp back by the days of the previous month, PgDn forward
// by the days of the selected month, Home a year forward, End a year back.
class TPopUpCal : public QWidget {
    Q_OBJECT
public:
    static TPopUpCal *instance();
    // True while the calendar is shown for `edit`.
    static bool isShownFor(const TPvmEdit *edit);

    // Shows the calendar below `edit` (above it when there is no room) on
    // the edit's date, or today when the edit holds no date.
    void showFor(TPvmEdit *edit);

    QDate selectedDate() const { return m_date; }
    void setSelectedDate(const QDate &date);
    TPvmEdit *edit() const { return m_edit; }

    // The cell (1..42, six rows of seven from Monday) of a day of the shown month.
    int cellOf(const QDate &date) const;
    // The date at a cell, invalid for a cell outside the shown month.
    QDate dateAt(int cell) const;
    // The week number shown before row 0..5.
    int weekNumberOfRow(int row) const;

    QRect previousButtonRect() const;
    QRect nextButtonRect() const;
    QRect cellRect(int cell) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit TPopUpCal(QWidget *parent = nullptr);
    void accept();
    void previousMonth();
    void nextMonth();
    int cellAt(const QPoint &pos) const;
    int firstCellOffset() const;

    QPointer<TPvmEdit> m_edit;
    QDate m_date;
    bool m_dragging = false;
    int m_cellWidth = 0;
    int m_rowHeight = 0;
};
