/*
 * Small dialog that asks for the picker list's sort order and two options, then prints the list
 * through the TFormTulosta hub. OK's triggered signal is taken away from the base dialog's handler
 * and sent to btnTulostaClick, which prints and then closes the dialog with accept.
 */
#include "diary/tulostapoimijaluettelo.h"
#include "framework/forms/formutils.h"

#include "printing/tulosta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TFormTulostaPoimijaluettelo::TFormTulostaPoimijaluettelo(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FormTulostaPoimijaluettelo"));
    setWindowTitle(QStringLiteral("Poimijaluettelon tulostus"));
    ActionOK->setText(QStringLiteral("Tulosta"));
    ButtonOK->setText(QStringLiteral("Tulosta"));
    ButtonCancel->setText(QStringLiteral("Peruuta"));
    ButtonHelp->hide();

    auto *ryhma = new QGroupBox(QStringLiteral("Rajaukset"), mainArea());
    auto *lomake = new QFormLayout(ryhma);
    ComboLajittelu = new QComboBox(ryhma);
    ComboLajittelu->setObjectName(QStringLiteral("ComboLajittelu"));
    // Each order with the name the hub knows it by.
    ComboLajittelu->addItem(QStringLiteral("Poimijanumero"), QStringLiteral("PoimijaNro"));
    ComboLajittelu->addItem(QStringLiteral("Työntekijänumero"), QStringLiteral("TekijaNro"));
    ComboLajittelu->addItem(QStringLiteral("Työntekijän nimi"), QStringLiteral("Nimet"));
    lomake->addRow(QStringLiteral("Lajittelu"), ComboLajittelu);
    CheckBoxVainPoimijat = new QCheckBox(QStringLiteral("Tulosta vain työntekijät, joilla on poimijanumero"), ryhma);
    CheckBoxVainPoimijat->setObjectName(QStringLiteral("CheckBoxVainPoimijat"));
    // By default only workers who have a picker number are printed.
    CheckBoxVainPoimijat->setChecked(true);
    CheckBoxTekijaNro = new QCheckBox(QStringLiteral("Tulostetaan myös työntekijänumero"), ryhma);
    CheckBoxTekijaNro->setObjectName(QStringLiteral("CheckBoxTekijaNro"));
    lomake->addRow(CheckBoxVainPoimijat);
    lomake->addRow(CheckBoxTekijaNro);
    auto *asettelu = new QVBoxLayout(mainArea());
    asettelu->addWidget(ryhma);
    asettelu->addStretch(1);

    // Every connection from ActionOK's triggered signal to this dialog is removed before the print
    // handler is connected; in the other order, the new connection would be removed as well.
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TFormTulostaPoimijaluettelo::btnTulostaClick);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

// The hub reports its own failures.
void TFormTulostaPoimijaluettelo::btnTulostaClick()
{
    {
        // The block ends the hub's lifetime before accept closes the dialog.
        TFormTulosta hub;
        hub.TulostaPoimijaLuettelo(ComboLajittelu->currentData().toString(), CheckBoxVainPoimijat->isChecked(),
                                   CheckBoxTekijaNro->isChecked());
    }
    // The dialog closes after printing, whether or not the hub reported a failure.
    accept();
}
