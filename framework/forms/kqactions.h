#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

class QMenu;

// The pop-up menu a widget offers (its "function menu"); nullptr when none.
void SetPopupMenu(QWidget *widget, QMenu *menu);
QMenu *PopupMenuOf(const QWidget *widget);

// An action that finds its target and sets its enabled state from it.
// Forms call updateTarget() on focus changes; dataset actions also follow
// their dataset.
class KQAction : public QAction {
    Q_OBJECT
public:
    explicit KQAction(QObject *parent = nullptr);
    virtual void updateTarget() {}
    // The (tool) button that shows this action, for actions that work on the
    // widget that invoked them; nullptr when no button shows it.
    QWidget *invoker() const;

protected:
    virtual void execute() = 0;
};

// Help for the screen's active control: the first non-zero help context of
// the control and its parents up to its window.
class TKQActionHelpContext : public KQAction {
    Q_OBJECT
public:
    explicit TKQActionHelpContext(QObject *parent = nullptr);
    void updateTarget() override;
    static int activeContext();

protected:
    void execute() override;
};

// Help for the widget that invoked the action (FindHelpContext).
class TKQActionParentHelpContext : public KQAction {
    Q_OBJECT
public:
    explicit TKQActionParentHelpContext(QObject *parent = nullptr);

protected:
    void execute() override;
};

// Pops up the function menu of the invoking widget or of its nearest parent
// that has one, right under the invoker.
class TKQActionParentPopUp : public KQAction {
    Q_OBJECT
public:
    explicit TKQActionParentPopUp(QObject *parent = nullptr);
    void updateTarget() override { setEnabled(true); }

protected:
    void execute() override;
};

// Clipboard actions on the focused edit or combo box (or on `control` only,
// when set).
class TKQActionEdit : public KQAction {
    Q_OBJECT
public:
    explicit TKQActionEdit(QObject *parent = nullptr);
    QWidget *control() const { return m_control; }
    void setControl(QWidget *control) { m_control = control; }
    // The focused widget this action works on, nullptr when none.
    QWidget *target() const;

protected:
    // Whether an edit or combo box can be changed by the user.
    static bool isWritable(const QWidget *widget);
    static bool hasSelection(const QWidget *widget);
    static bool isEdit(const QWidget *widget);
    static bool isCombo(const QWidget *widget);
    void invoke(const char *method);

private:
    QPointer<QWidget> m_control;
};

class TKQActionEditCut : public TKQActionEdit {
    Q_OBJECT
public:
    using TKQActionEdit::TKQActionEdit;
    void updateTarget() override;

protected:
    void execute() override { invoke("cut"); }
};

class TKQActionEditCopy : public TKQActionEdit {
    Q_OBJECT
public:
    using TKQActionEdit::TKQActionEdit;
    void updateTarget() override;

protected:
    void execute() override { invoke("copy"); }
};

class TKQActionEditPaste : public TKQActionEdit {
    Q_OBJECT
public:
    using TKQActionEdit::TKQActionEdit;
    void updateTarget() override;

protected:
    void execute() override { invoke("paste"); }
};
