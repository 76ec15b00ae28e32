#include "payroll/perus/poistatyontekija.h"
#include "framework/forms/formutils.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "platform/clock/clock.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

TFormPoistaTyontekija::TFormPoistaTyontekija(QWidget *owner)
    : TCustomKQForm(owner)
    , DateEdit1(new TPvmEdit(this))
    , m_paiva(Clock::today())
{
    setWindowTitle(QStringLiteral("Poista työntekijä"));
    auto *asettelu = new QFormLayout(this);
    asettelu->addRow(QStringLiteral("Työntekijän lopetuspvm"), DateEdit1);
    auto *napit = new QDialogButtonBox(this);
    napit->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    napit->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    connect(napit, &QDialogButtonBox::accepted, this, &TFormPoistaTyontekija::accept);
    connect(napit, &QDialogButtonBox::rejected, this, &QDialog::reject);
    asettelu->addRow(napit);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TFormPoistaTyontekija::showEvent(QShowEvent *event)
{
    DateEdit1->setDate(m_paiva);
    TCustomKQForm::showEvent(event);
}

void TFormPoistaTyontekija::accept()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    m_paiva = DateEdit1->date();
    if (tulos)
        *tulos = m_paiva;
    TCustomKQForm::accept();
}
