#include "framework/forms/kqactions.h"

#include "framework/forms/helpcontext.h"
#include "platform/db/datalink.h"
#include "platform/shell/clipboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char *const MenuProperty = "popupMenu";

} // namespace

void SetPopupMenu(QWidget *widget, QMenu *menu)
{
    widget->setProperty(MenuProperty, QVariant::fromValue<QObject *>(menu));
}

QMenu *PopupMenuOf(const QWidget *widget)
{
    return qobject_cast<QMenu *>(widget->property(MenuProperty).value<QObject *>());
}

KQAction::KQAction(QObject *parent)
    : QAction(parent)
{
    connect(this, &QAction::triggered, this, [this] {
        updateTarget();
        if (isEnabled())
            execute();
    });
}

QWidget *KQAction::invoker() const
{
    for (QObject *object : associatedObjects()) {
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            return button;
    }
    return nullptr;
}

TKQActionHelpContext::TKQActionHelpContext(QObject *parent)
    : KQAction(parent)
{
}

int TKQActionHelpContext::activeContext()
{
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w->isWindow())
            return HelpContextOf(w);
        if (const int context = HelpContextOf(w))
            return context;
    }
    return 0;
}

void TKQActionHelpContext::updateTarget()
{
    setEnabled(QApplication::focusWidget() && activeContext() != 0);
}

void TKQActionHelpContext::execute()
{
    HelpPages::open(activeContext());
}

TKQActionParentHelpContext::TKQActionParentHelpContext(QObject *parent)
    : KQAction(parent)
{
}

void TKQActionParentHelpContext::execute()
{
    HelpPages::open(FindHelpContext(invoker()));
}

TKQActionParentPopUp::TKQActionParentPopUp(QObject *parent)
    : KQAction(parent)
{
}

void TKQActionParentPopUp::execute()
{
    QWidget *from = invoker();
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (QMenu *menu = PopupMenuOf(w)) {
            menu->popup(from->mapToGlobal(QPoint(0, from->height())));
            return;
        }
    }
}

TKQActionEdit::TKQActionEdit(QObject *parent)
    : KQAction(parent)
{
}

bool TKQActionEdit::isEdit(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget);
}

bool TKQActionEdit::isCombo(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget);
}

QWidget *TKQActionEdit::target() const
{
    QWidget *focus = QApplication::focusWidget();
    // The line edit inside an editable combo box stands for the combo box.
    if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
        focus = focus->parentWidget();
    if (!focus || (m_control && focus != m_control))
        return nullptr;
    return (isEdit(focus) || isCombo(focus)) ? focus : nullptr;
}

bool TKQActionEdit::isWritable(const QWidget *widget)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(widget))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(widget))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(widget))
        return !e->isReadOnly();
    if (isCombo(widget)) {
        const auto *link = widget->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly);
        return !link || link->canModify();
    }
    return false;
}

bool TKQActionEdit::hasSelection(const QWidget *widget)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(widget))
        return e->hasSelectedText();
    if (const auto *e = qobject_cast<const QTextEdit *>(widget))
        return e->textCursor().hasSelection();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(widget))
        return e->textCursor().hasSelection();
    if (const auto *c = qobject_cast<const QComboBox *>(widget))
        return c->lineEdit() && c->lineEdit()->hasSelectedText();
    return false;
}

void TKQActionEdit::invoke(const char *method)
{
    QWidget *w = target();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        w = combo->lineEdit();
    if (w)
        QMetaObject::invokeMethod(w, method);
}

void TKQActionEditCut::updateTarget()
{
    const QWidget *t = target();
    setEnabled(t && hasSelection(t) && isWritable(t));
}

void TKQActionEditCopy::updateTarget()
{
    const QWidget *t = target();
    setEnabled(t && hasSelection(t));
}

void TKQActionEditPaste::updateTarget()
{
    const QWidget *t = target();
    setEnabled(t && !Shell::clipboardText().isEmpty() && isWritable(t));
}
