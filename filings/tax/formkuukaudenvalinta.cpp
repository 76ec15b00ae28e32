#include "filings/tax/formkuukaudenvalinta.h"

#include "platform/clock/clock.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormKuukaudenValinta::TFormKuukaudenValinta(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormKuukaudenValinta"));
    setWindowTitle(QStringLiteral("Kuukauden valinta"));

    auto *ryhma = new QGroupBox(QStringLiteral("Valitse kuukausi ja vuosi"), this);
    const QDate tanaan = Clock::today();
    EditKuukausi = new QSpinBox(ryhma);
    EditKuukausi->setObjectName(QStringLiteral("EditKuukausi"));
    EditKuukausi->setRange(1, 12);
    EditKuukausi->setValue(tanaan.month());
    EditVuosi = new QSpinBox(ryhma);
    EditVuosi->setObjectName(QStringLiteral("EditVuosi"));
    EditVuosi->setRange(2000, 3000);
    EditVuosi->setGroupSeparatorShown(false);
    EditVuosi->setValue(tanaan.year());
    auto *kentat = new QFormLayout(ryhma);
    kentat->addRow(QStringLiteral("Kuukausi"), EditKuukausi);
    kentat->addRow(QStringLiteral("Vuosi"), EditVuosi);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    auto *painikkeet = new QHBoxLayout;
    painikkeet->addStretch();
    painikkeet->addWidget(btnOK);
    painikkeet->addWidget(btnPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(ryhma);
    asettelu->addLayout(painikkeet);

    connect(btnOK, &QPushButton::clicked, this, &TFormKuukaudenValinta::btnOKClick);
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    EditKuukausi->setFocus();
}

void TFormKuukaudenValinta::btnOKClick()
{
    // A value being typed counts as it stands.
    EditKuukausi->interpretText();
    EditVuosi->interpretText();
    Vuosi = EditVuosi->value();
    Kuukausi = EditKuukausi->value();
    Paivamaara = QDate(Vuosi, Kuukausi, 1);
    accept();
}
