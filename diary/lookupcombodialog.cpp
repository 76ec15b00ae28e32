#include "diary/lookupcombodialog.h"
#include "framework/forms/formutils.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormLookupComboDialog::TFormLookupComboDialog(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("FormLookupComboDialog"));
    auto *runko = new QVBoxLayout(this);
    LabelSelite = new QLabel(this);
    LabelSelite->setObjectName(QStringLiteral("LabelSelite"));
    LookupComboBox = new QComboBox(this);
    LookupComboBox->setObjectName(QStringLiteral("LookupComboBox"));
    LookupComboBox->setMinimumContentsLength(30);
    LabelSelite->setBuddy(LookupComboBox);
    runko->addWidget(LabelSelite);
    runko->addWidget(LookupComboBox);
    auto *napit = new QHBoxLayout;
    napit->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    btnPeruuta->setObjectName(QStringLiteral("btnPeruuta"));
    napit->addWidget(btnOK);
    napit->addWidget(btnPeruuta);
    runko->addLayout(napit);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnPeruuta, &QPushButton::clicked, this, [this] { btnPeruutaClick(); });
    // The caption the caller gives shows whole in the title bar.
    FitTitle(*this);
}

void TFormLookupComboDialog::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    LookupComboBox->clear();
    if (!ListSource || !ListSource->isActive() || KeyField.isEmpty())
        return;
    const QVariant nykyinen = ListSource->isEmpty() ? QVariant() : ListSource->fieldByName(KeyField).value();
    const int lkm = ListSource->recordCount();
    const int sarakeAvain = ListSource->fieldByName(KeyField).index();
    const int sarakeNimi = ListSource->fieldByName(ListField).index();
    int valittu = -1;
    for (int rivi = 0; rivi < lkm; ++rivi) {
        const QVariant avain = ListSource->valueAt(rivi, sarakeAvain);
        LookupComboBox->addItem(ListSource->valueAt(rivi, sarakeNimi).toString(), avain);
        if (!nykyinen.isNull() && avain == nykyinen)
            valittu = rivi;
    }
    LookupComboBox->setCurrentIndex(valittu);
    LookupComboBox->setFocus();
}

void TFormLookupComboDialog::btnOKClick()
{
    const QVariant avain = LookupComboBox->currentData();
    Valinta = avain.isValid() ? avain.toInt() : 0;
    if (ListSource && avain.isValid())
        ListSource->locate(KeyField, avain);
    accept();
}

void TFormLookupComboDialog::btnPeruutaClick()
{
    Valinta = -1;
    reject();
}
