#include "filings/pension/tyel.h"

#include "data/dmodvn.h"
#include "filings/pension/dialoginasettelu.h"
#include "filings/pension/frmtyelalkamisilmoitus.h"
#include "filings/pension/henkilopiirit.h"
#include "filings/pension/ilmoituskuukausi.h"
#include "filings/payments/muistio.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "framework/forms/formstorage.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_TyEL::TF_TyEL(QWidget *owner)
    : QDialog(owner)
    , LuoTulosta([this] { return std::make_unique<TFormTulosta>(this); })
{
    setObjectName(QStringLiteral("F_TyEL"));
    setWindowTitle(QStringLiteral("TYEL-tilitys"));
    setProperty("helpContext", 10390);

    auto *asetukset = new QGroupBox(QStringLiteral("&Asetukset"), this);
    JvDBComboBox1 = new TValueComboBox(asetukset);
    JvDBComboBox1->setObjectName(QStringLiteral("JvDBComboBox1"));
    JvDBComboBox1->setMinimumWidth(220);
    TaytaHenkilopiirit(*JvDBComboBox1);
    RG_aika = new TRadioGRP(asetukset);
    RG_aika->setObjectName(QStringLiteral("RG_aika"));
    RG_aika->setTitle(QStringLiteral("Ilmoitusaika"));
    RG_aika->setColumns(2);
    RG_aika->setItems({QStringLiteral("Kuukausi"), QStringLiteral("Vuosi")});
    RG_aika->setItemIndex(0);
    EditKK = new TKokonaislukuKentta(asetukset);
    EditKK->setObjectName(QStringLiteral("EditKK"));
    EditKK->setRange(1, 12);
    EditVuosi = new TKokonaislukuKentta(asetukset);
    EditVuosi->setObjectName(QStringLiteral("EditVuosi"));
    EditVuosi->setRange(2000, 3000);
    CB_Nolla = new QCheckBox(QStringLiteral("Myös nolla eläkepalkat"), asetukset);
    CB_Nolla->setChecked(false);
    CB_Nolla->hide();

    auto *kentat = new QFormLayout;
    kentat->addRow(QStringLiteral("Henkilöpiiri:"), JvDBComboBox1);
    kentat->addRow(RG_aika);
    kentat->addRow(QStringLiteral("Kuukausi"), EditKK);
    kentat->addRow(QStringLiteral("Vuosi"), EditVuosi);
    auto *asettelu = new QVBoxLayout(asetukset);
    asettelu->addLayout(kentat);
    asettelu->addWidget(new QLabel(
        QStringLiteral("Huomio : Tyel -ilmoitukseen ei tule  mukaan\r\nkesken -tilassa olevia palkkoja!"), asetukset));
    asettelu->addWidget(CB_Nolla);

    btnTulosta = new QPushButton(QStringLiteral("&Tulosta"), this);
    btnKonekielinenAineisto = new QPushButton(QStringLiteral("&Konekielinen aineisto"), this);
    btnAlkamisilmoitus = new QPushButton(QStringLiteral("&Alkamisilmoitus"), this);
    btnOhje = new QPushButton(QStringLiteral("Ohje"), this);
    btnPoistu = new QPushButton(QStringLiteral("Poistu"), this);
    AsetteleElakeDialogi(*this, asetukset, {btnTulosta, btnKonekielinenAineisto, btnAlkamisilmoitus}, btnOhje,
                         btnPoistu);

    connect(btnTulosta, &QPushButton::clicked, this, &TF_TyEL::Act_TulostaExecute);
    connect(btnKonekielinenAineisto, &QPushButton::clicked, this, &TF_TyEL::Act_KonekielinenAineistoExecute);
    connect(btnAlkamisilmoitus, &QPushButton::clicked, this, &TF_TyEL::ActAlkamisIlmoitusExecute);

    const QDate kuukausi = TyelIlmoituskuukausiRajoissa(EhdotettuIlmoituskuukausi(Clock::today()));
    EditVuosi->setValue(kuukausi.year());
    EditKK->setValue(kuukausi.month());
    FormStorage(objectName()).restorePlacement(*this);
}

void TF_TyEL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_naytetty && JvDBComboBox1->count() > 0)
        JvDBComboBox1->setCurrentIndex(0);
    m_naytetty = true;
}

void TF_TyEL::done(int tulos)
{
    FormStorage(objectName()).savePlacement(*this);
    QDialog::done(tulos);
}

QString TF_TyEL::Otsikko() const
{
    if (RG_aika->itemIndex() == 1)
        return QStringLiteral("Vuosi ") + EditVuosi->text();
    return FormatDateTime(QStringLiteral("mmmm yyyy"), QDate(EditVuosi->value(), EditKK->value(), 1));
}

void TF_TyEL::Act_TulostaExecute()
{
    TeeTyelTilitys(false);
}

void TF_TyEL::Act_KonekielinenAineistoExecute()
{
    TeeTyelTilitys(true);
}

void TF_TyEL::TeeTyelTilitys(bool aineisto)
{
    // A month or year typed out of range is corrected first.
    if (!KentatKelpaavat(this))
        return;
    const QString piiri = JvDBComboBox1->value();
    if (piiri.isEmpty()) {
        MuistioIlmoitus(
            QStringLiteral("Henkilöpiirin valintaa ei ole tehty, tarkista henkilöpiiri valintalistan arvo."));
        return;
    }
    std::unique_ptr<TFormTulosta> tulostus = LuoTulosta();
    tulostus->TulostaTyEL(EditKK->value(), EditVuosi->value(), piiri, Otsikko(), piiri, RG_aika->itemIndex() == 1,
                          CB_Nolla->isChecked(), aineisto);
}

void TF_TyEL::ActAlkamisIlmoitusExecute()
{
    TfrmTyelAloitusIlm ilmoitus(this);
    ilmoitus.exec();
}
