#pragma once

#include "framework/forms/kqformbase.h"

class QMenu;
class QPushButton;
class QScrollArea;

// A library dialog: the OK / Peruuta / Ohje button bar at the bottom, the
// main panel with its small help and function-menu toolbar, the function
// menu (copy, cut, paste, calculator) and the calculator on F12 for the
// fields that have one.
class TKQDialog : public TKQFormBase {
    Q_OBJECT
public:
    explicit TKQDialog(QWidget *owner = nullptr);

    QWidget *PanelButtons;
    QWidget *PanelButtonsRight;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;
    QPushButton *ButtonHelp;
    QWidget *PanelMain;
    QToolBar *ToolBarPanelMain;
    QWidget *PanelMainArea;
    QScrollArea *ScrollBoxMain;
    QAction *ActionCalculator;
    QMenu *PopupMenu1;

    // Descendants put their controls on this widget (inside ScrollBoxMain).
    QWidget *mainArea() const { return m_mainArea; }

    // Focuses `control`, or without one the next control after `current` in
    // the tab order; returns the control found.
    QWidget *selectNextControl(QWidget *current, bool forward, bool checkTabStop, QWidget *control = nullptr);

    // Runs the calculator on `control` when it has one; true when a value was taken.
    bool executeCalculator(QWidget *control);
    // Whether `control` has a calculator: none here; dataset dialogs offer it on numeric fields.
    virtual bool hasCalculator(QWidget *control) const;
    void updateActions() override;

private:
    QWidget *m_mainArea;
};
