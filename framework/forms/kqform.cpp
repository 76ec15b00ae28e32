#include "framework/forms/kqform.h"

#include "framework/controls/komentoportti.h"

namespace {

QPointer<QWidget> &mainFormRef()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

TCustomKQForm::TCustomKQForm(QWidget *owner)
    : QDialog(owner)
{
    setSizeGripEnabled(false);
    AsennaKomentoportti();
}

void TCustomKQForm::setMainForm(QWidget *form)
{
    mainFormRef() = form;
}

QWidget *TCustomKQForm::mainForm()
{
    return mainFormRef();
}

QWidget *TCustomKQForm::ownerWindow(QWidget *owner)
{
    return owner ? owner->window() : mainForm();
}

void TCustomKQForm::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    formCreate();
}

void TCustomKQForm::showEvent(QShowEvent *event)
{
    ensureCreated();
    QDialog::showEvent(event);
}
