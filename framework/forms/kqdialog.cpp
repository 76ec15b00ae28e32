#include "framework/forms/kqdialog.h"

#include "framework/forms/calculator.h"
#include "framework/forms/formsimages.h"
#include "framework/forms/kqactions.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A push button that follows an action's enabled state and triggers it.
QPushButton *actionButton(QAction *action, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    // 75 wide at least, wider for a longer caption.
    button->setMinimumWidth(75);
    button->setFixedHeight(25);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setEnabled(action->isEnabled());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// Grows the dialog when it is first shown until the content of its scrolled
// main area fits without scrolling, and again when the content grows while
// it is shown (a panel the form shows in its own show handler); the form's
// own check then keeps it on its screen.
class FitToContent : public QObject {
public:
    FitToContent(TKQDialog *dialog, QScrollArea *area)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_area(area)
        , m_content(area->widget())
    {
        dialog->installEventFilter(this);
        m_content->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            // The stored placement comes first; the content then widens it where needed.
            m_dialog->ensureCreated();
            fit();
        } else if (watched == m_content && event->type() == QEvent::LayoutRequest && m_shown
                   && m_dialog->isVisible()) {
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        const QSize need = m_content->sizeHint().expandedTo(m_content->minimumSizeHint());
        const QSize missing = (need - m_area->viewport()->size()).expandedTo(QSize(0, 0));
        if (missing.width() > 0 || missing.height() > 0)
            m_dialog->resize(m_dialog->size() + missing);
    }

    TKQDialog *m_dialog;
    QScrollArea *m_area;
    // Compared by address only: events reach the filter while the area is
    // being destroyed, when it may no longer be asked for its content.
    QWidget *m_content;
    bool m_shown = false;
};

} // namespace

TKQDialog::TKQDialog(QWidget *owner)
    : TKQFormBase(owner)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ActionHelpContext->setText(QStringLiteral("O&hje"));
    ActionHelpContents->setText(QStringLiteral("&Sisällys"));
    ActionHelpTopicSearch->setText(QStringLiteral("Ohje &haku "));
    ActionHelpOnHelp->setText(QStringLiteral("Ohjeen käyttö"));
    ActionParentHelpContext->setEnabled(false);

    ActionCalculator = new QAction(FormsImages::big(FormsImages::Calculator), QStringLiteral("Laskin"), this);
    ActionCalculator->setObjectName(QStringLiteral("ActionCalculator"));
    ActionCalculator->setShortcut(QKeySequence(Qt::Key_F12));
    ActionCalculator->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionCalculator);
    connect(ActionCalculator, &QAction::triggered, this, [this] {
        updateActions();
        if (ActionCalculator->isEnabled())
            executeCalculator(QApplication::focusWidget());
    });

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto *mainLayout = new QHBoxLayout(PanelMain);
    mainLayout->setContentsMargins(3, 3, 3, 3);
    ToolBarPanelMain = new QToolBar(PanelMain);
    ToolBarPanelMain->setObjectName(QStringLiteral("ToolBarPanelMain"));
    ToolBarPanelMain->setOrientation(Qt::Vertical);
    ToolBarPanelMain->setIconSize(QSize(16, 16));
    ToolBarPanelMain->addAction(ActionParentHelpContext);
    ToolBarPanelMain->addAction(ActionParentPopUp);
    PanelMainArea = new QWidget(PanelMain);
    PanelMainArea->setObjectName(QStringLiteral("PanelMainArea"));
    auto *areaLayout = new QVBoxLayout(PanelMainArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    ScrollBoxMain = new QScrollArea(PanelMainArea);
    ScrollBoxMain->setObjectName(QStringLiteral("ScrollBoxMain"));
    ScrollBoxMain->setFrameShape(QFrame::NoFrame);
    ScrollBoxMain->setWidgetResizable(true);
    m_mainArea = new QWidget;
    ScrollBoxMain->setWidget(m_mainArea);
    areaLayout->addWidget(ScrollBoxMain);
    mainLayout->addWidget(ToolBarPanelMain);
    mainLayout->addWidget(PanelMainArea, 1);
    formLayout()->addWidget(PanelMain, 1);

    PopupMenu1 = new QMenu(PanelMain);
    for (QAction *a : {static_cast<QAction *>(ActionEditCopy), static_cast<QAction *>(ActionEditCut),
                       static_cast<QAction *>(ActionEditPaste), ActionCalculator})
        PopupMenu1->addAction(a);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TKQDialog::updateActions);
    SetPopupMenu(PanelMain, PopupMenu1);
    PanelMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(PanelMain->mapToGlobal(pos)); });

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setFixedHeight(43);
    auto *buttonsLayout = new QHBoxLayout(PanelButtons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addStretch(1);
    PanelButtonsRight = new QWidget(PanelButtons);
    PanelButtonsRight->setObjectName(QStringLiteral("PanelButtonsRight"));
    // Room for the three standard buttons at least, and for every button a dialog adds.
    PanelButtonsRight->setMinimumWidth(305);
    PanelButtonsRight->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *rightLayout = new QHBoxLayout(PanelButtonsRight);
    rightLayout->setContentsMargins(8, 9, 9, 9);
    rightLayout->setSpacing(96 - 75);
    ButtonOK = actionButton(ActionOK, QStringLiteral("OK"), PanelButtonsRight);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = actionButton(ActionCancel, QStringLiteral("Peruuta"), PanelButtonsRight);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonHelp = actionButton(ActionHelpContext, QStringLiteral("Ohje"), PanelButtonsRight);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    rightLayout->addWidget(ButtonOK);
    rightLayout->addWidget(ButtonCancel);
    rightLayout->addWidget(ButtonHelp);
    buttonsLayout->addWidget(PanelButtonsRight);
    formLayout()->addWidget(PanelButtons);
    new FitToContent(this, ScrollBoxMain);
}

QWidget *TKQDialog::selectNextControl(QWidget *current, bool forward, bool checkTabStop, QWidget *control)
{
    if (!control && current) {
        QWidget *w = current;
        do {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        } while (w && w != current
                 && (!w->isVisible() || !w->isEnabled() || w->window() != window()
                     || (checkTabStop && !(w->focusPolicy() & Qt::TabFocus))));
        control = w == current ? nullptr : w;
    }
    if (control && control->isVisible() && control->isEnabled()
        && (!checkTabStop || (control->focusPolicy() & Qt::TabFocus)))
        control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return control;
}

bool TKQDialog::executeCalculator(QWidget *control)
{
    return hasCalculator(control) && TKQCalculator::execute(control);
}

bool TKQDialog::hasCalculator(QWidget *) const
{
    return false;
}

void TKQDialog::updateActions()
{
    TKQFormBase::updateActions();
    ActionCalculator->setEnabled(hasCalculator(QApplication::focusWidget()));
}
