#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/tyontekijarajaus.h"
#include "data/vnquery.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "payroll/yhteiset/tyontekijalista.h"
#include "platform/clock/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


TFormTyontekijanValinta::TFormTyontekijanValinta(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FormTyontekijanValinta"));
    setWindowTitle(QStringLiteral("Työntekijän valinta"));
    ButtonHelp->hide();
    ButtonCancel->setText(QStringLiteral("Peruuta"));

    QueryTyontekijat = new TVNQuery(this);
    comboTyontekija = new QComboBox(mainArea());
    comboTyontekija->setObjectName(QStringLiteral("comboTyontekija"));
    // Wide enough for a long name with its number.
    comboTyontekija->setMinimumContentsLength(32);
    comboTyontekija->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    B_AsHaku = new QPushButton(QStringLiteral("..."), mainArea());
    B_AsHaku->setObjectName(QStringLiteral("B_AsHaku"));
    EditNimi = new QLineEdit(mainArea());
    EditNimi->hide();
    rdttComboFiltter = new TRadioGRP(mainArea());
    rdttComboFiltter->setTitle(QStringLiteral("Työntekijän valinta"));
    rdttComboFiltter->setItems({QStringLiteral("&Nykyiset"), QStringLiteral("&Lopettaneet"), QStringLiteral("&Kaikki")});
    rdttComboFiltter->setColumns(3);
    rdttComboFiltter->setItemIndex(0);
    CheckBox_All = new QCheckBox(QStringLiteral("Tulosta kaikki työntekijät"), mainArea());
    cbLisatietokentta = new QCheckBox(QStringLiteral("Tulosta lisätietokenttä"), mainArea());

    pnViimeisinPVM = new QWidget(mainArea());
    chVIIMEISINVALITTU = new QCheckBox(pnViimeisinPVM);
    dtviimeisinValittuPvm = new TPvmEdit(pnViimeisinPVM);
    auto *viimeisin = new QHBoxLayout(pnViimeisinPVM);
    viimeisin->addWidget(new QLabel(QStringLiteral("Valitse viimeisin huomoitava palkanmaksu päivämäärä"), pnViimeisinPVM));
    viimeisin->addWidget(chVIIMEISINVALITTU);
    viimeisin->addWidget(dtviimeisinValittuPvm);

    pnKertymaJakso = new QWidget(mainArea());
    cbKerymaKK = new QComboBox(pnKertymaJakso);
    for (int kk = 1; kk <= 12; ++kk)
        cbKerymaKK->addItem(QString::number(kk));
    cbKerymaKK->setCurrentText(QStringLiteral("6"));
    auto *kertyma = new QHBoxLayout(pnKertymaJakso);
    kertyma->addWidget(new QLabel(QStringLiteral("Valitse kertymäajan pituus viimeisestä\n palkanmaksusta taaksepäin :"),
                                  pnKertymaJakso));
    kertyma->addWidget(cbKerymaKK);
    kertyma->addWidget(new QLabel(QStringLiteral("kk"), pnKertymaJakso));

    RG_pvm = new TRadioGRP(mainArea());
    RG_pvm->setTitle(QStringLiteral("Valitse kertymäperuste"));
    RG_pvm->setItems({QStringLiteral("Palkansaanti aika   "), QStringLiteral("Maksupäivä")});
    RG_pvm->setItemIndex(1);
    RG_pvm->hide();

    auto *rivi = new QHBoxLayout;
    rivi->addWidget(comboTyontekija, 1);
    rivi->addWidget(B_AsHaku);
    auto *asettelu = new QVBoxLayout(mainArea());
    asettelu->addLayout(rivi);
    asettelu->addWidget(rdttComboFiltter);
    asettelu->addWidget(CheckBox_All);
    asettelu->addWidget(cbLisatietokentta);
    asettelu->addWidget(pnViimeisinPVM);
    asettelu->addWidget(pnKertymaJakso);
    asettelu->addWidget(RG_pvm);
    for (QWidget *piilo : {static_cast<QWidget *>(cbLisatietokentta), pnViimeisinPVM, pnKertymaJakso})
        piilo->hide();

    comboTyontekija->installEventFilter(this);
    connect(comboTyontekija, &QComboBox::currentIndexChanged, this, [this] { TekijaNro = naytettyTekija(); });
    connect(rdttComboFiltter, &TRadioGRP::clicked, this, &TFormTyontekijanValinta::rdttComboFiltterClick);
    connect(B_AsHaku, &QPushButton::clicked, this, &TFormTyontekijanValinta::B_AsHakuClick);
    connect(CheckBox_All, &QCheckBox::clicked, this, &TFormTyontekijanValinta::CheckBox_AllClick);
    connect(cbLisatietokentta, &QCheckBox::clicked, this, &TFormTyontekijanValinta::CheckBox_AllClick);
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TFormTyontekijanValinta::Button1Click);
    // The caption the caller gives shows whole in the title bar.
    FitTitle(*this);
}

void TFormTyontekijanValinta::formCreate()
{
    TKQDialog::formCreate();
    SalliKaikki = false;
    CheckBox_All->hide();
}

void TFormTyontekijanValinta::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        cbLisatietokentta->setVisible(NaytaLisatietokentta);
        pnViimeisinPVM->setVisible(NaytaViimeisinPvm);
        pnKertymaJakso->setVisible(NaytaKertymaJakso);
        CheckBox_All->setVisible(SalliKaikki);
    }
    TKQDialog::showEvent(event);
    if (event->spontaneous())
        return;
    dtviimeisinValittuPvm->setValue(Clock::now());
    TeeTyontekijaAlasVetoSql();
}

void TFormTyontekijanValinta::TeeTyontekijaAlasVetoSql()
{
    const int naytettava = TekijaNro;
    AvaaTyontekijaLista(*QueryTyontekijat, RajausKohdasta(rdttComboFiltter->itemIndex()), *comboTyontekija);
    naytaTekija(naytettava);
}

int TFormTyontekijanValinta::naytettyTekija() const
{
    return comboTyontekija->currentIndex() < 0 ? -1 : comboTyontekija->currentData().toInt();
}

void TFormTyontekijanValinta::naytaTekija(int tekijaNro)
{
    comboTyontekija->setCurrentIndex(comboTyontekija->findData(tekijaNro));
    TekijaNro = naytettyTekija();
}

void TFormTyontekijanValinta::rdttComboFiltterClick()
{
    TekijaNro = naytettyTekija();
    TeeTyontekijaAlasVetoSql();
    comboTyontekija->setFocus();
}

void TFormTyontekijanValinta::B_AsHakuClick()
{
    const std::unique_ptr<TfrmTyontekijahaku> haku(createForm<TfrmTyontekijahaku>(nullptr));
    haku->AsetaRajaus(RajausKohdasta(rdttComboFiltter->itemIndex()));
    haku->exec();
    rdttComboFiltter->setItemIndex(KohtaRajauksesta(haku->LopettaneetTyontekijat ? TyontekijaRajaus::Lopettaneet
                                                    : haku->KaikkiTyontekijat   ? TyontekijaRajaus::Kaikki
                                                                                : TyontekijaRajaus::Nykyiset));
    TekijaNro = haku->TekijaNro;
    TeeTyontekijaAlasVetoSql();
    EditNimi->setText(haku->TyontekijanNimi);
    if (comboTyontekija->isEnabled())
        comboTyontekija->setFocus();
}

void TFormTyontekijanValinta::CheckBox_AllClick()
{
    const bool kaikki = CheckBox_All->isChecked();
    EditNimi->setText(kaikki ? QStringLiteral("Kaikki työntekijät") : QString());
    if (kaikki)
        TekijaNro = -1;
    B_AsHaku->setVisible(!kaikki);
    comboTyontekija->setEnabled(!kaikki);
    rdttComboFiltter->setEnabled(!kaikki);
}

void TFormTyontekijanValinta::Button1Click()
{
    // A date typed that is no date stops the command.
    if (!KentatKelpaavat(this))
        return;
    ViimeisinPvmKaytossa = chVIIMEISINVALITTU->isChecked();
    if (ViimeisinPvmKaytossa)
        ViimeisinPvm = dtviimeisinValittuPvm->date();
    if (CheckBox_All->isChecked())
        TekijaNro = -1;
    if (SalliKaikki) {
        accept();
        return;
    }
    if (TekijaNro == -1) {
        reject();
        return;
    }
    KertymaPeruste = RG_pvm->itemIndex();
    accept();
}

bool TFormTyontekijanValinta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == comboTyontekija && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text() == QStringLiteral("+")) {
            B_AsHakuClick();
            ButtonOK->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TekijaNro = naytettyTekija();
            Button1Click();
            return true;
        }
    }
    if (watched == comboTyontekija && event->type() == QEvent::FocusOut)
        TekijaNro = naytettyTekija();
    return TKQDialog::eventFilter(watched, event);
}

void TFormTyontekijanValinta::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::AltModifier && !CheckBox_All->isChecked()) {
        comboTyontekija->setFocus();
        return;
    }
    TKQDialog::keyReleaseEvent(event);
}
