/*
 * A dialog that asks whether a database is added as a new company or into an existing one, plus a
 * payroll variant that adds a start year and a pay-type model choice. The base builds the radio
 * group and an empty layout, m_sisalto, for subclasses to fill. Every change of the choice,
 * whether by the user or through setLisaysTapa, calls the virtual tapaMuuttui. The variant uses it
 * to lock the model when the data already has one.
 */
#include "framework/company/yrityslisays.h"

#include "framework/controls/lukukentat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

TKQYritysLisaysFRM::TKQYritysLisaysFRM(QWidget *parent)
    : TKQDialog(parent)
{
    setWindowTitle(QStringLiteral("Lisää tietokanta"));
    ToolBarMain->hide();
    ButtonCancel->setText(QStringLiteral("&Peruuta"));
    ButtonHelp->setText(QStringLiteral("&Ohje"));
    auto *ryhma = new QGroupBox(QStringLiteral("Lisäämistapa"), mainArea());
    uusiYritys = new QRadioButton(QStringLiteral("Perusta uusi yritys"), ryhma);
    olemassaOlevaan = new QRadioButton(QStringLiteral("Lisää tietokanta olemassa olevaan yritykseen"), ryhma);
    auto *ryhmanAsettelu = new QVBoxLayout(ryhma);
    ryhmanAsettelu->addWidget(uusiYritys);
    ryhmanAsettelu->addWidget(olemassaOlevaan);
    uusiYritys->setChecked(true);
    // Only uusiYritys is connected. The two buttons are exclusive within one group, so a switch in
    // either direction toggles it.
    connect(uusiYritys, &QRadioButton::toggled, this, [this] { tapaMuuttui(); });

    auto *asettelu = new QVBoxLayout(mainArea());
    asettelu->addWidget(ryhma);
    m_sisalto = new QVBoxLayout;
    asettelu->addLayout(m_sisalto);
    asettelu->addStretch(1);
    resize(420, 260);
}

int TKQYritysLisaysFRM::lisaysTapa() const
{
    return olemassaOlevaan->isChecked() ? 1 : 0;
}

void TKQYritysLisaysFRM::setLisaysTapa(int tapa)
{
    (tapa == 1 ? olemassaOlevaan : uusiYritys)->setChecked(true);
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal.
    tapaMuuttui();
}

TKQYritysLisaysVexaroFRM::TKQYritysLisaysVexaroFRM(QWidget *parent)
    : TKQYritysLisaysFRM(parent)
{
    auto *lomake = new QFormLayout;
    RxSpinEditVuosi = new TKokonaislukuKentta(this);
    RxSpinEditVuosi->setRange(1900, 9999);
    RxSpinEditVuosi->setValue(2000);
    ComboBoxTilikartta = new QComboBox(this);
    m_malliOtsikko = new QLabel(QStringLiteral("&Palkkalajimalli"), this);
    m_malliOtsikko->setBuddy(ComboBoxTilikartta);
    lomake->addRow(QStringLiteral("Vuosi"), RxSpinEditVuosi);
    lomake->addRow(m_malliOtsikko, ComboBoxTilikartta);
    m_sisalto->addLayout(lomake);
}

void TKQYritysLisaysVexaroFRM::lisaaMalli(const QString &teksti, int malliNro)
{
    ComboBoxTilikartta->addItem(teksti, malliNro);
}

void TKQYritysLisaysVexaroFRM::SetMalli(int malli)
{
    m_malli = malli;
    // For a number no item carries, findData gives -1, which clears the selection so that GetMalli
    // returns 0. m_malli is stored first because tapaMuuttui reads it.
    ComboBoxTilikartta->setCurrentIndex(ComboBoxTilikartta->findData(malli));
    tapaMuuttui();
}

int TKQYritysLisaysVexaroFRM::GetMalli() const
{
    return ComboBoxTilikartta->currentIndex() < 0 ? 0 : ComboBoxTilikartta->currentData().toInt();
}

void TKQYritysLisaysVexaroFRM::tapaMuuttui()
{
    // The model is fixed only when adding into an existing company whose model is known. For
    // example, method 1 with m_malli 5 disables the combo and reselects model 5, while m_malli 0
    // leaves it free.
    const bool kaytossa = !(lisaysTapa() == 1 && m_malli != 0);
    ComboBoxTilikartta->setEnabled(kaytossa);
    m_malliOtsikko->setEnabled(kaytossa);
    // A negative stored model disables the combo without changing its selection.
    if (!kaytossa && m_malli > 0)
        ComboBoxTilikartta->setCurrentIndex(ComboBoxTilikartta->findData(m_malli));
}
