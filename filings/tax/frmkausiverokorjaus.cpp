#include "filings/tax/frmkausiverokorjaus.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "filings/tax/kausiveroarkisto.h"
#include "filings/tax/kausiverootsikot.h"
#include "filings/tax/tilisiirtotiedot.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmKAusiverokorjaus::TfrmKAusiverokorjaus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKAusiverokorjaus"));
    setWindowTitle(QStringLiteral("Lähetettyjen työnantajasuoritusten selailu "));

    AlignEdit1 = new TKokonaislukuRivi(0, 9999, this);
    AlignEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AlignEdit1->setMaximumWidth(80);
    sgFields = new QTableWidget(0, 5, this);
    sgFields->setHorizontalHeaderLabels({QStringLiteral("Vuosi"), QStringLiteral("Kohdekausi"), QStringLiteral("Tyyppi"),
                                         QStringLiteral("Luotu"), QStringLiteral("Muokkaaja")});
    const int leveydet[] = {50, 70, 150, 150, 150};
    for (int i = 0; i < 5; ++i)
        sgFields->setColumnWidth(i, leveydet[i]);
    sgFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFields->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFields->verticalHeader()->hide();

    const auto arvo = [this] {
        auto *l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
        return l;
    };
    l042 = arvo(), l601 = arvo(), l602 = arvo(), l603 = arvo(), l604 = arvo(), l605 = arvo(), l606 = arvo();
    l607 = arvo(), l608 = arvo(), l609 = arvo(), l610_1 = arvo(), l610_2 = arvo(), l610 = arvo();
    const auto otsikko = [this](const char *tunnus) {
        return new QLabel(KausiveronOtsikko(QString::fromLatin1(tunnus)), this);
    };
    lbl603 = otsikko("603");
    lbl604 = otsikko("604");
    lbl607 = otsikko("607");
    lbl608 = otsikko("608");
    const QList<QPair<QWidget *, QLabel *>> rivit{
        {otsikko("042"), l042}, {otsikko("601"), l601},     {otsikko("602"), l602},     {lbl603, l603},
        {lbl604, l604},         {otsikko("605"), l605},     {otsikko("606"), l606},     {lbl607, l607},
        {lbl608, l608},         {otsikko("609"), l609},     {otsikko("610_1"), l610_1}, {otsikko("610_2"), l610_2},
        {otsikko("610"), l610},
    };
    auto *tiedot = new QGridLayout;
    for (int i = 0; i < rivit.size(); ++i) {
        tiedot->addWidget(rivit[i].first, i, 0);
        tiedot->addWidget(rivit[i].second, i, 1);
    }

    Button2 = new QPushButton(QStringLiteral("Sulje"), this);
    auto *asettelu = new QVBoxLayout(this);
    auto *vuosi = new QHBoxLayout;
    vuosi->addWidget(new QLabel(QStringLiteral("Valitse vuosi"), this));
    vuosi->addWidget(AlignEdit1);
    vuosi->addStretch();
    asettelu->addLayout(vuosi);
    asettelu->addWidget(new QLabel(QStringLiteral("Valitse ilmoitus jota haluat katsoa"), this));
    asettelu->addWidget(sgFields);
    asettelu->addLayout(tiedot);
    asettelu->addWidget(Button2, 0, Qt::AlignRight);

    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(sgFields, &QTableWidget::itemSelectionChanged, this, &TfrmKAusiverokorjaus::NaytaValittu);

    // FormCreate: the current year's returns.
    AlignEdit1->setText(QString::number(Clock::today().year()));
    LueIlmoitukset();
    connect(AlignEdit1, &QLineEdit::textChanged, this, &TfrmKAusiverokorjaus::LueIlmoitukset);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TfrmKAusiverokorjaus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfrmKAusiverokorjaus::FormActivate()
{
    const bool vuosi2010 = AlignEdit1->text() == u"2010";
    for (QWidget *w : std::initializer_list<QWidget *>{lbl603, lbl604, lbl607, lbl608, l603, l604, l607, l608})
        w->setEnabled(vuosi2010);
    NaytaValittu();
}

void TfrmKAusiverokorjaus::LueIlmoitukset()
{
    bool ok = false;
    const int vuosi = AlignEdit1->text().trimmed().toInt(&ok);
    // A year being typed, or one refused, lists nothing new; the grid keeps
    // what it shows.
    if (!ok || !AlignEdit1->hylkays().isEmpty())
        return;
    QList<ArkistoRivi> rivit;
    try {
        rivit = ArkistoidutIlmoitukset(*DModVN->DatabaseVN, vuosi);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE LueIlmoitukset: ") + QString::fromUtf8(e.what()), 0);
        return;
    }
    qDeleteAll(m_ilmoitukset);
    m_ilmoitukset.clear();
    sgFields->clearSelection();
    sgFields->setRowCount(int(rivit.size()));
    for (int i = 0; i < rivit.size(); ++i) {
        const ArkistoRivi &r = rivit[i];
        const QStringList solut{QString::number(r.vuosi), QString::number(r.kk), ArkistoTyypinNimi(r.tyyppi),
                                DateToStr(r.luotu.date()) + u' ' + TimeToStr(r.luotu.time()), r.muokkaaja};
        for (int s = 0; s < solut.size(); ++s)
            sgFields->setItem(i, s, new QTableWidgetItem(solut[s]));
        auto *ilmoitus = new TKausiveroilmoitus(this);
        LueKausiveroilmoitus(r.aineisto, *ilmoitus);
        m_ilmoitukset << ilmoitus;
    }
    NaytaValittu();
}

void TfrmKAusiverokorjaus::TyhjennaKentat()
{
    for (QLabel *l : {l042, l601, l602, l603, l604, l605, l606, l607, l608, l609, l610_1, l610_2, l610})
        l->clear();
}

void TfrmKAusiverokorjaus::NaytaValittu()
{
    TyhjennaKentat();
    const QList<QTableWidgetItem *> valitut = sgFields->selectedItems();
    if (valitut.isEmpty())
        return;
    const int rivi = valitut.first()->row();
    if (rivi < 0 || rivi >= m_ilmoitukset.size())
        return;
    const TKausiveroilmoitus &i = *m_ilmoitukset[rivi];
    l042->setText(i._042);
    // The file's amounts read as the return window shows them.
    const QList<QPair<QLabel *, QString>> summat{
        {l601, i._601}, {l602, i._602}, {l603, i._603}, {l604, i._604},     {l605, i._605},     {l606, i._606},
        {l607, i._607}, {l608, i._608}, {l609, i._609}, {l610_1, i._610_1}, {l610_2, i._610_2}, {l610, i._610}};
    for (const auto &[label, summa] : summat)
        label->setText(SlipinRahana(summa));
}
