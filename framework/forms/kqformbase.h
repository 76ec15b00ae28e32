#pragma once

#include "framework/forms/kqform.h"

class FrameFit;
class KQAction;
class QToolBar;
class QVBoxLayout;
class TKQActionEditCopy;
class TKQActionEditCut;
class TKQActionEditPaste;
class TKQActionHelpContext;
class TKQActionParentHelpContext;
class TKQActionParentPopUp;

// A library form with the standard actions, a toolbar with the help button,
// its size and position kept per form class in the registry storage, and
// kept on the screen, frame included, whenever it is shown and again once the
// window manager has framed it. The file and search actions have
// no handler here and start disabled: a descendant connects and enables the
// ones it uses.
class TKQFormBase : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TKQFormBase(QWidget *owner = nullptr);
    ~TKQFormBase() override;

    QToolBar *ToolBarMain;
    QAction *FileNew1;
    QAction *FileOpen1;
    QAction *FileSave1;
    QAction *FileSaveAs1;
    QAction *FileSend1;
    QAction *FileExit1;
    TKQActionEditCut *ActionEditCut;
    TKQActionEditCopy *ActionEditCopy;
    TKQActionEditPaste *ActionEditPaste;
    QAction *ActionHelpAbout;
    TKQActionHelpContext *ActionHelpContext;
    QAction *ActionOK;
    QAction *ActionCancel;
    QAction *ActionHelpContents;
    QAction *ActionHelpTopicSearch;
    QAction *ActionHelpOnHelp;
    QAction *SearchFind1;
    QAction *SearchFindNext1;
    QAction *SearchReplace1;
    QAction *SearchFindFirst1;
    QAction *ActionClose;
    TKQActionParentHelpContext *ActionParentHelpContext;
    TKQActionParentPopUp *ActionParentPopUp;

    // The name of the registry key that keeps this form's placement.
    QString storageName() const;

    // Focuses `control` when this form is visible and enabled and the control
    // can take the focus.
    virtual bool focusControl(QWidget *control);
    // Moves (and for a resizable form shrinks) the form into the work area
    // of its screen, 3 pixels inside.
    virtual void keepOnScreen();
    // Sets the enabled state of every library action from its target.
    virtual void updateActions();

    void fileExit1Execute();
    void actionOKExecute();
    void actionCancelExecute();
    void actionCloseExecute();
    void actionHelpAboutExecute();
    void actionHelpContentsExecute();

protected:
    // Descendants put their controls below the toolbar into this layout.
    QVBoxLayout *formLayout() const { return m_layout; }
    void formCreate() override;
    // Hooks for descendants: after creation, and when the form closes.
    virtual void initForm() {}
    virtual void doneForm() {}
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QAction *addStandardAction(QAction *action, const char *name, const QString &caption,
                               const QString &hint, const QKeySequence &shortcut = {}, int image = -1);

    QVBoxLayout *m_layout;
    QMetaObject::Connection m_focusConnection;
    FrameFit *m_frameFit;
};
