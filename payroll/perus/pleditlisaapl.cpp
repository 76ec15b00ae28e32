#include "payroll/perus/pleditlisaapl.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/vnquery.h"
#include "payroll/perus/tietolista.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFPLeditLisaaPL::TFPLeditLisaaPL(QWidget *owner)
    : TCustomKQForm(owner)
    , Query1(new TVNQuery(this))
    , DBGrid1(new TietoLista(this))
{
    setWindowTitle(QStringLiteral("Lisää palkkalaji"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(new QLabel(QStringLiteral("Lisää uusi palkkalaji kohtaan:")));
    Query1->setSql(QStringLiteral("SELECT PLNro, PLNimi FROM VN_Palkkalajit WHERE PLPalkkaVuosi = :PLV ORDER BY PLNro"));
    Query1->setParam(QStringLiteral("PLV"), NykyinenPalkkavuosi);
    Query1->open();
    DBGrid1->sido(Query1, {{QStringLiteral("PLNro"), {}}, {QStringLiteral("PLNimi"), {}}});
    connect(DBGrid1, &TietoLista::tuplaklikattu, this, &TFPLeditLisaaPL::accept);
    asettelu->addWidget(DBGrid1);
    auto *napit = new QDialogButtonBox(this);
    napit->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    napit->addButton(QStringLiteral("&Peruuta"), QDialogButtonBox::RejectRole);
    connect(napit, &QDialogButtonBox::accepted, this, &TFPLeditLisaaPL::accept);
    connect(napit, &QDialogButtonBox::rejected, this, &TFPLeditLisaaPL::reject);
    asettelu->addWidget(napit);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TFPLeditLisaaPL::accept()
{
    if (tulos)
        *tulos = Query1->isEmpty() ? -1 : Query1->fieldByName(QStringLiteral("PLNro")).asInteger();
    TCustomKQForm::accept();
}

void TFPLeditLisaaPL::reject()
{
    if (tulos)
        *tulos = -1;
    TCustomKQForm::reject();
}
