#include "payroll/yhteiset/tulostusvalinnat.h"

#include "data/dmodvn.h"
#include "framework/controls/valuecombobox.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFormTulostusValinnat::TFormTulostusValinnat(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("FormTulostusValinnat"));
    setWindowTitle(QStringLiteral("Työntekijäluettelo"));
    ButtonHelp->hide();
    ButtonCancel->setText(QStringLiteral("Peruuta"));

    auto *jarjestys = new QGroupBox(QStringLiteral("Järjestys"), mainArea());
    ComboOrder1 = new TValueComboBox(jarjestys);
    ComboOrder2 = new TValueComboBox(jarjestys);
    auto *jarjestysAsettelu = new QFormLayout(jarjestys);
    jarjestysAsettelu->addRow(QStringLiteral("Ensisijainen peruste"), ComboOrder1);
    jarjestysAsettelu->addRow(QStringLiteral("Toissijainen peruste"), ComboOrder2);

    auto *valinnat = new QGroupBox(QStringLiteral("Tulostusvalinnat"), mainArea());
    cbHenkilopiiri = new QComboBox(valinnat);
    cbHenkilopiiri->setMaxVisibleItems(10);
    chUlkomaalaiset = new QCheckBox(QStringLiteral("Vain ulkomaalaiset"), valinnat);
    chTyoaika = new QCheckBox(QStringLiteral("Nimilista (suppeat tiedot)"), valinnat);
    chTyontekijaRajaus = new QComboBox(valinnat);
    chTyontekijaRajaus->addItems({QStringLiteral("Työsuhde voimassa"), QStringLiteral("Palkanmaksu tältä palkkavuodelta"),
                                  QStringLiteral("Lopettaneet"), QStringLiteral("Kaikki")});
    auto *valinnatAsettelu = new QFormLayout(valinnat);
    valinnatAsettelu->addRow(QStringLiteral("Henkilöpiiri "), cbHenkilopiiri);
    valinnatAsettelu->addRow(chUlkomaalaiset);
    valinnatAsettelu->addRow(chTyoaika);
    valinnatAsettelu->addRow(chTyontekijaRajaus);

    auto *asettelu = new QHBoxLayout(mainArea());
    asettelu->addWidget(jarjestys);
    asettelu->addWidget(valinnat);

    Act_OK = ActionOK;
    Act_OK->setText(QStringLiteral("Tulosta"));
    ButtonOK->setText(QStringLiteral("Tulosta"));
    disconnect(Act_OK, &QAction::triggered, this, nullptr);
    connect(Act_OK, &QAction::triggered, this, &TFormTulostusValinnat::Act_OKExecute);
    ActPilkkutiedosto = new QAction(QStringLiteral("Vie tiedostoon *"), this);
    connect(ActPilkkutiedosto, &QAction::triggered, this, &TFormTulostusValinnat::ActPilkkutiedostoExecute);
    ButtonPilkkutiedosto = new QPushButton(ActPilkkutiedosto->text(), PanelButtons);
    connect(ButtonPilkkutiedosto, &QPushButton::clicked, ActPilkkutiedosto, &QAction::trigger);
    auto *huomautus = new QLabel(QStringLiteral("* Excel tai muu\nvastaava taulukkolaskenta ohjelma"), PanelButtons);
    if (auto *painikkeet = qobject_cast<QBoxLayout *>(PanelButtons->layout())) {
        painikkeet->insertWidget(0, ButtonPilkkutiedosto);
        painikkeet->insertWidget(1, huomautus);
    }
}

void TFormTulostusValinnat::showEvent(QShowEvent *event)
{
    TKQDialog::showEvent(event);
    if (event->spontaneous())
        return;
    lueHenkilopiirit();
    ComboOrder1->clear();
    ComboOrder2->clear();
    if (dsTulostus) {
        for (const auto &kentta : dsTulostus->fields()) {
            if (!kentta->isVisible())
                continue;
            ComboOrder1->addItem(kentta->displayLabel(), kentta->name());
            ComboOrder2->addItem(kentta->displayLabel(), kentta->name());
        }
    }
    ComboOrder1->setValue(OletusJarjestys1);
    ComboOrder2->setValue(OletusJarjestys2);
    resize(size().expandedTo(QSize(577, 242)));
}

void TFormTulostusValinnat::lueHenkilopiirit()
{
    cbHenkilopiiri->clear();
    cbHenkilopiiri->addItem(QStringLiteral("Kaikki"));
    Dataset *piirit = DModVN ? DModVN->tb_HenkiloPiiri : nullptr;
    if (!piirit || !piirit->isActive())
        return;
    const int nro = piirit->fieldByName(QStringLiteral("Nro")).index();
    const int nimi = piirit->fieldByName(QStringLiteral("Nimi")).index();
    for (int rivi = 0; rivi < piirit->recordCount(); ++rivi)
        cbHenkilopiiri->addItem(piirit->valueAt(rivi, nimi).toString(), piirit->valueAt(rivi, nro));
}

QString TFormTulostusValinnat::Henkilopiiri() const
{
    return cbHenkilopiiri->currentData().toString();
}

void TFormTulostusValinnat::Act_OKExecute()
{
    Rajausehto.clear();
    Jarjestys.clear();
    // Only fields of the list are taken into the order.
    QStringList kentat;
    for (const TValueComboBox *combo : {ComboOrder1, ComboOrder2}) {
        const QString kentta = combo->value();
        if (kentta.isEmpty() || !dsTulostus || !dsTulostus->findField(kentta))
            break;
        kentat << kentta;
    }
    if (!kentat.isEmpty())
        Jarjestys = QStringLiteral("ORDER BY ") + kentat.join(QStringLiteral(", "));
    accept();
}

void TFormTulostusValinnat::ActPilkkutiedostoExecute()
{
    TeePilkkuTiedosto = true;
    accept();
}
