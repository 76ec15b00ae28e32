#include "payroll/yhteiset/hlopiiri.h"

#include "data/dmodvn.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/kqdbgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_HloPiiri::TF_HloPiiri(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("F_HloPiiri"));
    setWindowTitle(QStringLiteral("Henkilöpiirin ylläpito"));
    auto *ohje = new QLabel(QStringLiteral("Voit muokata nimeä ja sopimusnumeroa. Lisäys/poisto estetty."), this);
    DBGrid1 = new TKQDBGrid(this);
    DBGrid1->setDataset(DModVN->tb_HenkiloPiiri);
    FitColumnsToFields(*DBGrid1);
    Button_poistu = new QPushButton(QStringLiteral("Poistu"), this);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(ohje);
    asettelu->addWidget(DBGrid1);
    asettelu->addWidget(Button_poistu, 0, Qt::AlignRight);
    connect(Button_poistu, &QPushButton::clicked, this, &TF_HloPiiri::Button_poistuClick);
}

void TF_HloPiiri::Button_poistuClick()
{
    Table &piirit = *DModVN->tb_HenkiloPiiri;
    const auto tila = piirit.state();
    if (tila == Dataset::State::Edit || tila == Dataset::State::Insert) {
        piirit.post();
        piirit.first();
        if (E_TyelSopNro)
            E_TyelSopNro->setText(piirit.fieldByName(QStringLiteral("Sopimusnro")).asString());
    }
    accept();
}
