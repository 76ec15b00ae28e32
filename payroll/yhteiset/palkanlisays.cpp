#include "payroll/yhteiset/palkanlisays.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/palkkatoiminnot.h"
#include "data/tyontekijarajaus.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/piilotus.h"
#include "framework/controls/radiogrp.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "payroll/yhteiset/tyontekijalista.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <memory>

namespace {

const QString eiVerokorttia = QStringLiteral("EI ARVOA (Aseta arvo työntekijät -> laskentatiedot -> verotustiedot)");

// A list as wide as `merkkeja` characters whatever its items, so that a long
// name does not widen the dialog; the open list shows the items whole.
void listanLeveys(QComboBox *lista, int merkkeja)
{
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(merkkeja);
}

// The first day a day number of the date system counts as a set date.
bool paivaAsetettu(const QDate &pvm)
{
    return pvm.isValid() && QDate(1899, 12, 30).daysTo(pvm) > 100;
}

} // namespace

bool VerokorttiVanha(const QDate &voimassa, const QDate &tanaan)
{
    int kuukaudet = (tanaan.year() - voimassa.year()) * 12 + tanaan.month() - voimassa.month();
    if (tanaan.day() < voimassa.day())
        --kuukaudet;
    return kuukaudet > 11;
}

TF_LisaaPalkka::TF_LisaaPalkka(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("F_LisaaPalkka"));
    setWindowTitle(QStringLiteral("Palkanmaksu tapahtuman lisäys"));
    setProperty("helpContext", 10270);
    ButtonHelp->hide();
    Btn_jatka = ButtonOK;
    Btn_jatka->setText(QStringLiteral("Jatka"));
    Btn_jatka->setDefault(true);
    Btn_cansel = ButtonCancel;
    Btn_cansel->setText(QStringLiteral("Peruuta"));
    NaytaModaalisti = [](QDialog &d) { return d.exec(); };

    QueryTyontekijat = new TVNQuery(this);
    Q_SuorLajiOk = new TVNQueryPer32(this);
    QWidget *alue = mainArea();
    RxDBLookupCombo1 = new QComboBox(alue);
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    Button1 = new QPushButton(QStringLiteral("..."), alue);
    rdttComboFiltter = new TRadioGRP(alue);
    rdttComboFiltter->setTitle(QStringLiteral("Työntekijä valinta"));
    rdttComboFiltter->setItems({QStringLiteral("&Nykyiset"), QStringLiteral("&Lopettaneet"), QStringLiteral("&Kaikki")});
    rdttComboFiltter->setColumns(3);
    rdttComboFiltter->setItemIndex(0);
    DbDateEdit971 = new TDBPvmEdit(alue);
    DbDateEdit972 = new TDBPvmEdit(alue);
    DbDateEdit973 = new TDBPvmEdit(alue);
    RxDBLookupCombo2 = new QComboBox(alue);
    RxDBLookupCombo2->setEnabled(false);
    B_vaihda = new QPushButton(QStringLiteral("Muuta"), alue);
    B_vaihda->setToolTip(QStringLiteral("Tätä painamalla voit muuttaa palkalle suorituslajia"));
    RxDBLookupCombo3 = new QComboBox(alue);
    RxDBLookupCombo3->setEnabled(false);
    lblVerokortti = new QLabel(alue);
    lblVaroitus = new QLabel(QStringLiteral("Verokortti yli 12 kk vanha"), alue);
    lblVaroitus->setStyleSheet(QStringLiteral("color: red"));
    // The warning's row is kept, so that the warning shows without scrolling.
    PiilotaTilaPitaen(lblVaroitus);
    listanLeveys(RxDBLookupCombo1, 30);
    listanLeveys(RxDBLookupCombo2, 30);
    listanLeveys(RxDBLookupCombo3, 30);
    // Room for the longest tax-card text, so that choosing an employee does not widen the dialog.
    lblVerokortti->setMinimumWidth(lblVerokortti->fontMetrics().horizontalAdvance(eiVerokorttia));

    auto *ruudukko = new QGridLayout(alue);
    ruudukko->addWidget(new QLabel(QStringLiteral("Työntekijä:"), alue), 0, 0);
    ruudukko->addWidget(RxDBLookupCombo1, 0, 1, 1, 3);
    ruudukko->addWidget(Button1, 0, 4);
    ruudukko->addWidget(rdttComboFiltter, 1, 1, 1, 4);
    ruudukko->addWidget(new QLabel(QStringLiteral("Ajalta:"), alue), 2, 0);
    ruudukko->addWidget(DbDateEdit971, 2, 1);
    auto *viiva = new QLabel(QStringLiteral("<b>--</b>"), alue);
    ruudukko->addWidget(viiva, 2, 2);
    ruudukko->addWidget(DbDateEdit972, 2, 3);
    ruudukko->addWidget(new QLabel(QStringLiteral("Palkkapäivä:"), alue), 3, 0);
    ruudukko->addWidget(DbDateEdit973, 3, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("Suorituslaji:"), alue), 4, 0);
    ruudukko->addWidget(RxDBLookupCombo2, 4, 1, 1, 3);
    ruudukko->addWidget(B_vaihda, 4, 4);
    ruudukko->addWidget(new QLabel(QStringLiteral("Henkilöpiiri:"), alue), 5, 0);
    ruudukko->addWidget(RxDBLookupCombo3, 5, 1, 1, 3);
    ruudukko->addWidget(new QLabel(QStringLiteral("Verokortti voimassa alkaen:"), alue), 6, 0);
    ruudukko->addWidget(lblVerokortti, 6, 1, 1, 3);
    ruudukko->addWidget(lblVaroitus, 7, 1, 1, 3);

    RxDBLookupCombo1->installEventFilter(this);
    DbDateEdit973->installEventFilter(this);
    // A date the person typed is theirs: choosing the employee after it does not replace it.
    for (TDBPvmEdit *pvm : {DbDateEdit971, DbDateEdit972, DbDateEdit973})
        connect(pvm, &QLineEdit::textEdited, this, [this, pvm] { m_kirjoitetut.insert(pvm); });
    connect(RxDBLookupCombo1, &QComboBox::activated, this, &TF_LisaaPalkka::RxDBLookupCombo1Change);
    connect(Button1, &QPushButton::clicked, this, &TF_LisaaPalkka::Button1Click);
    connect(B_vaihda, &QPushButton::clicked, this, &TF_LisaaPalkka::B_vaihdaClick);
    connect(rdttComboFiltter, &TRadioGRP::clicked, this, [this] {
        TeeTyontekijaSql();
        RxDBLookupCombo1->setFocus();
    });
    connect(RxDBLookupCombo2, &QComboBox::activated, this, [this] {
        palkka().fieldByName(QStringLiteral("PKSuorituslaji")).setValue(RxDBLookupCombo2->currentData());
    });
    disconnect(ActionOK, &QAction::triggered, this, nullptr);
    connect(ActionOK, &QAction::triggered, this, &TF_LisaaPalkka::Btn_jatkaClick);
}

Dataset &TF_LisaaPalkka::palkka() const
{
    return *DModVN->Tb_VN_PALKAT;
}

KayttajaViestit &TF_LisaaPalkka::viestit() const
{
    return Viestit ? *Viestit : OletusViestit();
}

void TF_LisaaPalkka::formCreate()
{
    TKQDialog::formCreate();
    for (auto [muokkain, kentta] : {std::pair{DbDateEdit971, "AlkaaPvm"}, std::pair{DbDateEdit972, "LoppuuPvm"},
                                    std::pair{DbDateEdit973, "KuittausPvm"}}) {
        muokkain->setDataset(&palkka());
        muokkain->setDataField(QString::fromLatin1(kentta));
    }
    Q_SuorLajiOk->setSql(QStringLiteral("SELECT Tunnus, SLTunnus || '   ' || SLNimi AS nayta FROM VN_Suorituslajit "
                                        "WHERE SLTunnus <> '' ORDER BY SLTunnus"));
    Q_SuorLajiOk->open();
    for (Q_SuorLajiOk->first(); !Q_SuorLajiOk->eof(); Q_SuorLajiOk->next())
        RxDBLookupCombo2->addItem(Q_SuorLajiOk->fieldByName(QStringLiteral("nayta")).asString(),
                                  Q_SuorLajiOk->fieldByName(QStringLiteral("Tunnus")).asInteger());
    Table &piirit = *DModVN->tb_HenkiloPiiri;
    for (int rivi = 0; piirit.isActive() && rivi < piirit.recordCount(); ++rivi)
        RxDBLookupCombo3->addItem(piirit.valueAt(rivi, piirit.fieldByName(QStringLiteral("Nimi")).index()).toString(),
                                  piirit.valueAt(rivi, piirit.fieldByName(QStringLiteral("Nro")).index()).toString());
}

void TF_LisaaPalkka::showEvent(QShowEvent *event)
{
    // The dialog opens large enough to show every control whole, without scrolling.
    ScrollBoxMain->setMinimumSize(mainArea()->sizeHint().grownBy(ScrollBoxMain->contentsMargins()));
    layout()->activate();
    TKQDialog::showEvent(event);
    if (event->spontaneous())
        return;
    TeeTyontekijaSql();
    naytaKoodi(RxDBLookupCombo2, QStringLiteral("PKSuorituslaji"));
    naytaKoodi(RxDBLookupCombo3, QStringLiteral("HenkiloPiiri"));
    NaytaVerokortti();
}

void TF_LisaaPalkka::TeeTyontekijaSql()
{
    AvaaTyontekijaLista(*QueryTyontekijat, RajausKohdasta(rdttComboFiltter->itemIndex()), *RxDBLookupCombo1);
    naytaTekija();
}

void TF_LisaaPalkka::naytaTekija()
{
    const Field &tekija = palkka().fieldByName(QStringLiteral("TekijaNro"));
    const QSignalBlocker esto(RxDBLookupCombo1);
    RxDBLookupCombo1->setCurrentIndex(tekija.isNull() ? -1 : RxDBLookupCombo1->findData(tekija.asInteger()));
}

void TF_LisaaPalkka::naytaKoodi(QComboBox *lista, const QString &kentta)
{
    const Field &f = palkka().fieldByName(kentta);
    lista->setCurrentIndex(f.isNull() ? -1 : lista->findData(lista == RxDBLookupCombo2 ? QVariant(f.asInteger()) : QVariant(f.asString())));
}

void TF_LisaaPalkka::RxDBLookupCombo1Change()
{
    const QVariant valittu = RxDBLookupCombo1->currentData();
    if (!valittu.isValid())
        return;
    palkka().fieldByName(QStringLiteral("TekijaNro")).setValue(valittu);
    tekijaValittu(valittu.toInt());
}

void TF_LisaaPalkka::tekijaValittu(int tekijaNro)
{
    Dataset &p = palkka();
    // The dates are proposed from the employee; one the person typed or
    // picked stays as it is.
    const auto ehdota = [&](TDBPvmEdit *pvm, const QDate &ehdotus) {
        Field &kentta = p.fieldByName(pvm->dataField());
        if (m_kirjoitetut.contains(pvm) || (m_ehdotetut.contains(pvm) && kentta.value() != m_ehdotetut.value(pvm)))
            return;
        kentta.setValue(ehdotus);
        m_ehdotetut.insert(pvm, kentta.value());
    };
    ehdota(DbDateEdit971, DModVN->HaeHloViimAnsioPvm(tekijaNro).addDays(1));
    ehdota(DbDateEdit972, Clock::today());
    ehdota(DbDateEdit973, Clock::today());
    try {
        if (const auto henkilo = DModVN->HenkilonRivi(tekijaNro)) {
            p.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(henkilo->fieldByName(QStringLiteral("Suorituslaji")).value());
            p.fieldByName(QStringLiteral("HenkiloPiiri")).setValue(henkilo->fieldByName(QStringLiteral("HenkiloPiiri")).value());
        }
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe HaeSuorituslaji/Palkanlisäys: ") + virheTeksti(e));
    }
    naytaKoodi(RxDBLookupCombo2, QStringLiteral("PKSuorituslaji"));
    naytaKoodi(RxDBLookupCombo3, QStringLiteral("HenkiloPiiri"));
    NaytaVerokortti();
}

void TF_LisaaPalkka::NaytaVerokortti()
{
    lblVaroitus->hide();
    const Field &tekija = palkka().fieldByName(QStringLiteral("TekijaNro"));
    if (tekija.isNull()) {
        lblVerokortti->clear();
        return;
    }
    const auto henkilo = DModVN->HenkilonRivi(tekija.asInteger());
    const QDate voimassa = henkilo ? henkilo->fieldByName(QStringLiteral("voimassa")).asDate() : QDate();
    if (!voimassa.isValid()) {
        lblVerokortti->setText(eiVerokorttia);
        return;
    }
    lblVerokortti->setText(DateToStr(voimassa));
    lblVaroitus->setVisible(VerokorttiVanha(voimassa, Clock::today()));
}

void TF_LisaaPalkka::Button1Click()
{
    const std::unique_ptr<TfrmTyontekijahaku> haku(createForm<TfrmTyontekijahaku>(nullptr));
    haku->AsetaRajaus(RajausKohdasta(rdttComboFiltter->itemIndex()));
    NaytaModaalisti(*haku);
    // A cancelled search leaves the dialog as it was.
    if (haku->TekijaNro <= 0)
        return;
    rdttComboFiltter->setItemIndex(KohtaRajauksesta(haku->Rajaus()));
    palkka().fieldByName(QStringLiteral("TekijaNro")).setValue(haku->TekijaNro);
    TeeTyontekijaSql();
    tekijaValittu(haku->TekijaNro);
}

void TF_LisaaPalkka::B_vaihdaClick()
{
    RxDBLookupCombo2->setEnabled(true);
    RxDBLookupCombo2->setFocus();
}

void TF_LisaaPalkka::Btn_jatkaClick()
{
    // Every date typed is written before the checks; one that is no date
    // stops the command.
    if (!KentatKelpaavat(this))
        return;
    Dataset &p = palkka();
    const Field &tekija = p.fieldByName(QStringLiteral("TekijaNro"));
    const QDate alku = p.fieldByName(QStringLiteral("AlkaaPvm")).asDate();
    const QDate loppu = p.fieldByName(QStringLiteral("LoppuuPvm")).asDate();
    const QDate maksupaiva = p.fieldByName(QStringLiteral("KuittausPvm")).asDate();
    bool ok = true;
    const auto virhe = [&](const QString &teksti) {
        viestit().virhe(teksti);
        ok = false;
    };
    if (tekija.isNull() || !alku.isValid() || !loppu.isValid() || !maksupaiva.isValid()) {
        virhe(QStringLiteral("Syötä työntekijä, työssäoloaika ja maksupäivä!"));
    } else {
        if (TPalkkaToiminnot(*DModVN, &viestit()).PalkkajaksotPallekkain(tekija.asInteger(), alku, loppu))
            virhe(QStringLiteral("Saman työntekijän palkanmaksukaudet eivät voi olla päällekkäin!"));
        if (loppu < alku)
            virhe(QStringLiteral("Alkupäivä ei voi olla suurempi kuin loppupäivä"));
        if (maksupaiva < QDate(NykyinenPalkkavuosi, 1, 1) || maksupaiva > QDate(NykyinenPalkkavuosi, 12, 31))
            virhe(QStringLiteral("Maksupäivä ei ole kirjausvuodella %1").arg(NykyinenPalkkavuosi));
    }
    if (const auto henkilo = DModVN->HenkilonRivi(tekija.asInteger())) {
        const QDate tullut = henkilo->fieldByName(QStringLiteral("Tullut_pvm")).asDate();
        if (tullut.isValid() && alku.isValid() && alku < tullut)
            virhe(QStringLiteral("Palkkakausi ei voi alkaa aiemmin kuin työsuhteen alkaminen "));
        const QDate lopetus = henkilo->fieldByName(QStringLiteral("Lopetus_pvm")).asDate();
        if (paivaAsetettu(lopetus) && loppu.isValid() && lopetus < loppu)
            virhe(QStringLiteral("Palkkakausi ei voi olla yli työsuhteen loppumisen "));
    }
    if (ok)
        accept();
}

bool TF_LisaaPalkka::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RxDBLookupCombo1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QStringLiteral("+")) {
        Button1Click();
        focusNextChild();
        return true;
    }
    if (watched == DbDateEdit973 && event->type() == QEvent::FocusOut)
        NaytaVerokortti();
    return TKQDialog::eventFilter(watched, event);
}

void TF_LisaaPalkka::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_T && event->modifiers() == Qt::AltModifier) {
        RxDBLookupCombo1->setFocus();
        return;
    }
    TKQDialog::keyReleaseEvent(event);
}
