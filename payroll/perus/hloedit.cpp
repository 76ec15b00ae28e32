/*
 * Provides the employee editor: two tab pages of boxes bound to `DSHloEdit` (`Tb_HENKILOT`), with
 * choice lists read from the payroll database (`TVNQuery`) or the basic database
 * (`TVNQueryPer32`). Each time the window is shown or browsed to another row, it rebuilds state
 * the stored fields imply: the payment-kind radio buttons, which tax-card boxes are usable, the
 * pension choices, a suggested country and its label, and whether the BIC is editable. OK and
 * browsing both run the field checks and the identity-code check before storing. Browsing also
 * checks the picker number and posts, then moves `DSHloSelaus` and puts `DSHloEdit` on the same
 * `TekijaNro`.
 */
#include "payroll/perus/hloedit.h"

#include "banking/bic.h"
#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/hylkays.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/helpcontext.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/yhteiset/hlopiiri.h"
#include "platform/db/table.h"

#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// True while the row is in Edit or Insert, that is, while it holds changes not yet posted.
bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

// Index `i` is the id of radio button `i` in `Suorituslajit`. Button 4 ("Muu") has no code and
// takes its kind from the combo, whose query leaves out these four codes.
const int Suorituslajikoodit[] = {1100, 1200, 1310, 1320};

// Unlike the company page's helper, the object name is the field name itself, and the dataset is
// passed in.
TDBEdit *kentta(QFormLayout *asettelu, Dataset *ds, const QString &otsikko, const QString &nimi)
{
    auto *edit = new TDBEdit;
    edit->setObjectName(nimi);
    edit->sido(ds, nimi);
    asettelu->addRow(otsikko, edit);
    return edit;
}

// Items are added before the combo is bound to field `nimi`; each pair is shown text and stored
// value.
TDBComboBox *valinta(QFormLayout *asettelu, Dataset *ds, const QString &otsikko, const QString &nimi,
                     const QList<QPair<QString, QString>> &kohdat)
{
    auto *combo = new TDBComboBox;
    combo->setObjectName(nimi);
    for (const auto &[teksti, arvo] : kohdat)
        combo->lisaa(teksti, arvo);
    combo->sido(ds, nimi);
    asettelu->addRow(otsikko, combo);
    return combo;
}

// With `perusKanta` the query runs on the basic database with no parameters. Otherwise it runs on
// the payroll database, and `:Palkkav` is bound to `NykyinenPalkkavuosi` only when the SQL text
// contains it. The pairs are built by `KyselynKohdat` from the columns named `teksti` and `arvo`.
QList<QPair<QString, QString>> kohdatSql(const QString &lause, const QString &teksti, const QString &arvo,
                                         bool perusKanta = false)
{
    if (perusKanta) {
        TVNQueryPer32 q;
        q.setSql(lause);
        return KyselynKohdat(q, teksti, arvo);
    }
    TVNQuery q;
    q.setSql(lause);
    if (lause.contains(QLatin1String(":Palkkav")))
        q.setParam(QStringLiteral("Palkkav"), NykyinenPalkkavuosi);
    return KyselynKohdat(q, teksti, arvo);
}

// The refusal of an identity code as the employee's box reads it; empty
// when it is taken.
QString hetunVirhe(const QString &teksti)
{
    const HetuTarkastus t = TarkastaTyontekijanHetu(teksti);
    return t.hyvaksytty ? QString() : t.viesti;
}

// Stored values are "0" for Ei and "1" for Kyllä, so index 1 of a combo filled from this list
// means Kyllä.
const QList<QPair<QString, QString>> EiKylla = {{QStringLiteral("Ei"), QStringLiteral("0")},
                                                 {QStringLiteral("Kyllä"), QStringLiteral("1")}};

} // namespace

// Both pages are built and added to the form layout before the browse actions are made for
// `DSHloEdit`.
TFHloEdit::TFHloEdit(QWidget *owner)
    : TSelausEdit(owner)
    , DSHloEdit(DModVN->Tb_HENKILOT)
{
    setObjectName(QStringLiteral("FHloEdit"));
    SetHelpContext(this, 10070);
    Sivut = new QTabWidget;
    Sivut->addTab(luoHenkilosivu(), QStringLiteral("&Henkilö- ja yhteystiedot"));
    Sivut->addTab(luoLaskentasivu(), QStringLiteral("&Laskentatiedot"));
    formLayout()->addWidget(Sivut);
    // As tall as the pages need (a 768-pixel screen holds it), wide enough for the long fields.
    resize(sizeHint().expandedTo(QSize(900, 0)));

    luoSelaustoiminnot(DSHloEdit);
}

QWidget *TFHloEdit::luoHenkilosivu()
{
    Dataset *ds = DSHloEdit;
    auto *sivu = new QWidget;
    auto *asettelu = new QHBoxLayout(sivu);
    auto *vasen = new QVBoxLayout;
    auto *perus = new QGroupBox(QStringLiteral("Perustiedot, työntekijä nro "));
    auto *p = new QFormLayout(perus);
    // The employee number is shown but cannot be edited.
    kentta(p, ds, QStringLiteral("Työntekijä nro"), QStringLiteral("TekijaNro"))->setLukittu(true);
    DBEditPoimijaNro = kentta(p, ds, QStringLiteral("Poimijanumero"), QStringLiteral("PoimijaNro"));
    // The check's result is dropped here; `BtnSelausClick` uses it when browsing.
    connect(DBEditPoimijaNro, &QLineEdit::editingFinished, this, [this] { TarkastaPoimijaNro(); });
    kentta(p, ds, QStringLiteral("Sukunimi"), QStringLiteral("Sukunimi"));
    kentta(p, ds, QStringLiteral("Etunimet"), QStringLiteral("Etunimet"));
    DBEditHloTunnus = kentta(p, ds, QStringLiteral("Henkilötunnus"), QStringLiteral("Hetu"));
    // The box's own rule: a refused code stays in the box, the field keeps
    // the code it had, and every command of the window stops at it.
    DBEditHloTunnus->setLukutapa([](const QString &teksti) { return TarkastaTyontekijanHetu(teksti).hetu; });
    DBEditHloTunnus->setTarkistus(hetunVirhe);
    // A code taken tells the sex.
    connect(ds, &Dataset::fieldChanged, this, [this](Field *f) {
        if (f && f->name().compare(QLatin1String("Hetu"), Qt::CaseInsensitive) == 0)
            asetaSukupuoli();
    });
    kentta(p, ds, QStringLiteral("Ammattinimike"), QStringLiteral("Ammattinimike"));
    // Date boxes are bound with `setDataset`/`setDataField` rather than `sido`.
    for (const auto &[otsikko, nimi] : {QPair<QString, QString>{QStringLiteral("Aloittanut"), QStringLiteral("Tullut_pvm")},
                                        QPair<QString, QString>{QStringLiteral("Lopettanut"), QStringLiteral("Lopetus_pvm")}}) {
        auto *pvm = new TDBPvmEdit;
        pvm->setObjectName(nimi);
        pvm->setDataset(ds);
        pvm->setDataField(nimi);
        p->addRow(otsikko, pvm);
    }
    valinta(p, ds, QStringLiteral("Sukupuoli"), QStringLiteral("Sukupuoli"),
            {{QStringLiteral("Mies"), QStringLiteral("M")}, {QStringLiteral("Nainen"), QStringLiteral("N")}});
    // Countries come from the basic database, sorted by Finnish name, and store the country code.
    // Each change updates the country label through `paivitaValtio`.
    TDBComboBox *maa = valinta(p, ds, QStringLiteral("Valtio / Maatunnus *"), QStringLiteral("Maatunnus"),
                               kohdatSql(QStringLiteral("SELECT tunnus, NimiSuomi FROM Maat ORDER BY NimiSuomi"),
                                         QStringLiteral("NimiSuomi"), QStringLiteral("tunnus"), true));
    connect(maa, &TDBComboBox::muuttui, this, &TFHloEdit::paivitaValtio);
    // A disabled box bound to the same field shows the raw code of the chosen country.
    auto *maaKoodi = new TDBEdit;
    maaKoodi->sido(ds, QStringLiteral("Maatunnus"));
    maaKoodi->setEnabled(false);
    p->addRow(QString(), maaKoodi);
    vasen->addWidget(perus);

    auto *pankki = new QGroupBox(QStringLiteral("Pankkiyhteys"));
    auto *pk = new QFormLayout(pankki);
    DBEdit_IBANTilinumero = kentta(pk, ds, QStringLiteral("IBAN-Tilinumero"), QStringLiteral("IBANTilinumero"));
    // The rule of the salary payment file is the box's own.
    DBEdit_IBANTilinumero->setLukutapa(NormalisoituIBAN);
    DBEdit_IBANTilinumero->setTarkistus(SaajanIBANVirhe);
    // When editing ends, the BIC is looked up from the IBAN, or cleared, and the BIC box is locked
    // or unlocked.
    connect(DBEdit_IBANTilinumero, &QLineEdit::editingFinished, this, &TFHloEdit::DBEdit_IBANTilinumeroExit);
    DBEditBIC = kentta(pk, ds, QStringLiteral("BIC-koodi"), QStringLiteral("BICKoodi"));
    vasen->addWidget(pankki);
    asettelu->addLayout(vasen);

    auto *oikea = new QVBoxLayout;
    auto *yhteys = new QGroupBox(QStringLiteral("Yhteystiedot"));
    auto *y = new QFormLayout(yhteys);
    DBEditLahiOs = kentta(y, ds, QStringLiteral("Lähiosoite"), QStringLiteral("LahiOs"));
    kentta(y, ds, QStringLiteral("Postinro"), QStringLiteral("PostiNro"));
    kentta(y, ds, QStringLiteral("Postitoimipaikka"), QStringLiteral("PostiPaikka"));
    kentta(y, ds, QStringLiteral("Puhelin 1"), QStringLiteral("Puh1"));
    kentta(y, ds, QStringLiteral("Puhelin 2"), QStringLiteral("Puh2"));
    kentta(y, ds, QStringLiteral("Sähköposti"), QStringLiteral("SPosti"));
    kentta(y, ds, QStringLiteral("Omainen"), QStringLiteral("Omainen"));
    auto *lisatiedot = new TDBMemo;
    lisatiedot->sido(ds, QStringLiteral("Lisatietoja"));
    y->addRow(QStringLiteral("Lisätietoja"), lisatiedot);
    oikea->addWidget(yhteys);

    auto *ulkom = new QGroupBox(QStringLiteral("Ulkomaalaisen työntekijän tiedot"));
    auto *u = new QFormLayout(ulkom);
    for (const auto &[otsikko, nimi] :
         {QPair<QString, QString>{QStringLiteral("Henkilötunnus kotimaassa"), QStringLiteral("UlkomHetu")},
          QPair<QString, QString>{QStringLiteral("Lähiosoite *"), QStringLiteral("UlkomLahiOs")},
          QPair<QString, QString>{QStringLiteral("Postinro "), QStringLiteral("UlkomPostiNro")},
          QPair<QString, QString>{QStringLiteral("Kaupunki *"), QStringLiteral("UlkomKaupunki")}}) {
        // The country label is shown only when one of these four fields has text, so each of them
        // reruns `paivitaValtio` when editing ends.
        connect(kentta(u, ds, otsikko, nimi), &QLineEdit::editingFinished, this, &TFHloEdit::paivitaValtio);
    }
    auto *osoite = new TDBCheckBox(QStringLiteral("Ulkomaalaisen työntekijän osoitetiedot palkkakuitille"));
    // The check box stores the strings "True" and "False".
    osoite->sido(ds, QStringLiteral("UlkomaalaisenOsoite"), QStringLiteral("True"), QStringLiteral("False"));
    u->addRow(osoite);
    u->addRow(new QLabel(QStringLiteral("( * = Tiedot ovat pakollisia ulkomaalaisesta työntekijästä! )")));
    lblValtio = new QLabel;
    lblValtio->setObjectName(QStringLiteral("lblValtio"));
    u->addRow(lblValtio);
    oikea->addWidget(ulkom);
    asettelu->addLayout(oikea);
    SetHelpContext(sivu, 10080);
    return sivu;
}

QWidget *TFHloEdit::luoLaskentasivu()
{
    Dataset *ds = DSHloEdit;
    auto *vieritys = new QScrollArea;
    vieritys->setWidgetResizable(true);
    auto *sivu = new QWidget;
    auto *asettelu = new QHBoxLayout(sivu);
    auto *vasen = new QVBoxLayout;
    auto *muut = new QGroupBox(QStringLiteral("Muut laskentatiedot ja oletukset"));
    auto *m = new QFormLayout(muut);
    // The combo starts empty; `asetaElakeVakuutukset` fills it on every show because the choices
    // depend on the payroll year.
    ComboElakeVakuutus = valinta(m, ds, QStringLiteral("Eläkevakuutus"), QStringLiteral("ElakeVakuutus"), {});
    // Lists salary kinds 1200–1299 of the current payroll year with `PLTyyppi` other than 1, plus
    // a "no default" row with value 0. Ordering by column 2 puts that row first, since 0 is less
    // than 1200.
    auto lomakorvaukset = kohdatSql(
        QStringLiteral("SELECT PLNimi, PLNro FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = :Palkkav AND PLNro BETWEEN 1200 AND 1299 "
                       "AND PLTyyppi <> 1 UNION SELECT '(ei oletuslomakorvausta)          ', 0 ORDER BY 2"),
        QStringLiteral("PLNimi"), QStringLiteral("PLNro"));
    valinta(m, ds, QStringLiteral("Oletuslomakorvaus"), QStringLiteral("LomakorvausLaji"), lomakorvaukset);
    kentta(m, ds, QStringLiteral("Oletustuntipalkka"), QStringLiteral("TuntiPalkka"));
    valinta(m, ds, QStringLiteral("Lasketaanko TVM"), QStringLiteral("HloLaskeTVM"),
            {{QStringLiteral("Ei"), QStringLiteral("0")},
             {QStringLiteral("Palkansaaja"), QStringLiteral("1")},
             {QStringLiteral("Osaomistaja"), QStringLiteral("2")}});
    valinta(m, ds, QStringLiteral("Palkkamalli"), QStringLiteral("PalkkaMalli"),
            kohdatSql(QStringLiteral("SELECT MalliNro, MalliNimi FROM VN_PM_Mallit"), QStringLiteral("MalliNimi"),
                      QStringLiteral("MalliNro")));
    ComboHenkilopiiri = new TDBComboBox;
    ComboHenkilopiiri->setObjectName(QStringLiteral("Henkilopiiri"));
    Act_EditPiiri = new QAction(QStringLiteral("..."), this);
    Act_EditPiiri->setObjectName(QStringLiteral("Act_EditPiiri"));
    Act_EditPiiri->setIconText(Act_EditPiiri->text());   // the button shows the dots themselves
    connect(Act_EditPiiri, &QAction::triggered, this, &TFHloEdit::Act_EditPiiriExecute);
    auto *piiri = new QWidget;
    auto *piiriAsettelu = new QHBoxLayout(piiri);
    piiriAsettelu->setContentsMargins(0, 0, 0, 0);
    piiriAsettelu->addWidget(ComboHenkilopiiri, 1);
    auto *piiriNappi = new QToolButton;
    piiriNappi->setDefaultAction(Act_EditPiiri);
    piiriAsettelu->addWidget(piiriNappi);
    m->addRow(QStringLiteral("Henkilöpiiri"), piiri);
    // Fills the circle combo and binds it; `Act_EditPiiriExecute` calls the same function again
    // after the circles are edited.
    taytaHenkilopiirit();
    auto *vakAlkaa = new TDBPvmEdit;
    vakAlkaa->setDataset(ds);
    vakAlkaa->setDataField(QStringLiteral("TyELVakAlkaa"));
    m->addRow(QStringLiteral("Vakuutuksen alkamispäivä"), vakAlkaa);
    kentta(m, ds, QStringLiteral("Muokattu"), QStringLiteral("Muokattu"))->setLukittu(true);
    kentta(m, ds, QStringLiteral("Muokkaaja"), QStringLiteral("Muokkaaja"))->setLukittu(true);
    vasen->addWidget(muut);

    auto *vero = new QGroupBox(QStringLiteral("Verotustiedot"));
    SetHelpContext(vero, 10150);
    auto *v = new QFormLayout(vero);
    // The tax municipality stores `KUNTAKOODI`, while the company page's home municipality stores
    // the name.
    ComboVerotuskunta = valinta(v, ds, QStringLiteral("Verotuskunta"), QStringLiteral("Verotuskunta"),
                                kohdatSql(QStringLiteral("SELECT KUNTAKOODI, KUNTANIMI FROM Kunta ORDER BY KUNTANIMI"),
                                          QStringLiteral("KUNTANIMI"), QStringLiteral("KUNTAKOODI"), true));
    kentta(v, ds, QStringLiteral("Perusprosentti"), QStringLiteral("EnnakonPpros"));
    EnnakonPLisaPros = kentta(v, ds, QStringLiteral("Lisäprosentti"), QStringLiteral("EnnakonPLisaPros"));
    EnnakonPLisaPros2 = kentta(v, ds, QStringLiteral("Kolmas prosentti"), QStringLiteral("EnnakonPLisaPros2"));
    // `LabelRaja` is the caption of `Pvraja_e`. It switches between "raja/pv" and "raja/kk" with
    // the KKpalkka combo, where index 1 is Kyllä; `showEvent` sets it again for the shown row.
    LabelRaja = new QLabel(QStringLiteral("raja/pv"));
    Pvraja_e = new TDBEdit;
    Pvraja_e->setObjectName(QStringLiteral("Pvraja_e"));
    Pvraja_e->sido(ds, QStringLiteral("Pvraja_e"));
    v->addRow(LabelRaja, Pvraja_e);
    VuosiRaja_e = kentta(v, ds, QStringLiteral("raja/vuosi"), QStringLiteral("VuosiRaja_e"));
    VuosiRaja2_e = kentta(v, ds, QStringLiteral("raja/vuosi 2"), QStringLiteral("VuosiRaja2_e"));
    kentta(v, ds, QStringLiteral("Enn.pid alainen palkka ennen tätä työsuhdetta"), QStringLiteral("KumPidPalkka"));
    kentta(v, ds, QStringLiteral("Tänä vuonna maksettu EPA"), QStringLiteral("JoMaksettu"));
    RxDBComboBox1 = valinta(v, ds, QStringLiteral("Kuukauden tai 2 viikon palkkakausi/ansioraja"),
                            QStringLiteral("KKpalkka"), EiKylla);
    connect(RxDBComboBox1, &TDBComboBox::currentIndexChanged, this,
            [this](int i) { LabelRaja->setText(i == 1 ? QStringLiteral("raja/kk") : QStringLiteral("raja/pv")); });
    auto *voimassa = new TDBPvmEdit;
    voimassa->setDataset(ds);
    voimassa->setDataField(QStringLiteral("voimassa"));
    v->addRow(QStringLiteral("Verokortin ennakonpidätys -prosentit alkaen"), voimassa);
    auto *lajit = new QGroupBox(QStringLiteral("Suorituslaji"));
    auto *l = new QVBoxLayout(lajit);
    // Button ids equal positions in `tekstit`: ids 0–3 match `Suorituslajikoodit`, and id 4 is
    // Muu.
    Suorituslajit = new QButtonGroup(this);
    const QStringList tekstit = {QStringLiteral("P Palkka päätoimesta"), QStringLiteral("1 Palkka sivutoimesta"),
                                 QStringLiteral("A1 Lähdeveron alainen palkka"),
                                 QStringLiteral("A1 Lähdeveron alainen palkka (ei sotua)"), QStringLiteral("Muu")};
    QList<QRadioButton *> napit;
    for (int i = 0; i < tekstit.size(); ++i) {
        auto *nappi = new QRadioButton(tekstit.at(i));
        Suorituslajit->addButton(nappi, i);
        l->addWidget(nappi);
        napit << nappi;
    }
    rbPaatoimi = napit.at(0);
    rbSivutoimi = napit.at(1);
    rbLahdevero = napit.at(2);
    rbLahdeveroEiSotua = napit.at(3);
    rbMuu = napit.at(4);
    comboSuorituslaji = new TDBComboBox;
    // The combo holds only the kinds not covered by the radio buttons, shown as code plus name and
    // storing `Tunnus`.
    for (const auto &[teksti, arvo] :
         kohdatSql(QStringLiteral("SELECT SLTunnus || ' ' || SLNimi AS SLNimiJaTunnus, Tunnus FROM VN_Suorituslajit "
                                  "WHERE SLTunnus <> '' AND Tunnus NOT IN (1100, 1200, 1310, 1320)"),
                   QStringLiteral("SLNimiJaTunnus"), QStringLiteral("Tunnus"), true))
        comboSuorituslaji->lisaa(teksti, arvo);
    comboSuorituslaji->sido(ds, QStringLiteral("Suorituslaji"));
    l->addWidget(comboSuorituslaji);
    // The slot takes no argument and reads the checked id itself.
    connect(Suorituslajit, &QButtonGroup::idClicked, this, &TFHloEdit::SuorituslajiExit);
    v->addRow(lajit);
    asettelu->addLayout(vasen);
    vasen->addWidget(vero);

    auto *oikea = new QVBoxLayout;
    auto *maksettu = new QGroupBox(QStringLiteral("Maksettu vuoden alusta"));
    SetHelpContext(maksettu, 10180);
    auto *mk = new QFormLayout(maksettu);
    const QList<QPair<QString, QString>> maksetut = {
         {QStringLiteral("Viimeisin maksupvm"), QStringLiteral("ViimMaksuPvm")},
          {QStringLiteral("EPA"), QStringLiteral("MaksettuEPA")},
          {QStringLiteral("Ennakonpidätys"), QStringLiteral("MaksettuEnnPid")},
          {QStringLiteral("Tyött. vak. maksu"), QStringLiteral("MaksettuTVM")},
          {QStringLiteral("Väh. ennen epid."), QStringLiteral("MaksettuVahEEnnP")},
          {QStringLiteral("Ay-maksut"), QStringLiteral("MaksettuAy")},
          {QStringLiteral("Verottomat korvaukset"), QStringLiteral("MaksettuVerottomat")},
          {QStringLiteral("Käteen"), QStringLiteral("MaksettuKateen")}};
    // Paid-to-date boxes are locked, take no focus and are disabled; `Act_VapautaKentatExecute`
    // undoes all three.
    for (const auto &[otsikko, nimi] : maksetut) {
        TDBEdit *edit = kentta(mk, ds, otsikko, nimi);
        edit->setLukittu(true);
        edit->setFocusPolicy(Qt::NoFocus);
        Maksetut << edit;
    }
    AsetaKentatKaytettaviksi(false, QList<QWidget *>(Maksetut.begin(), Maksetut.end()));
    oikea->addWidget(maksettu);

    auto *edut = new QGroupBox(QStringLiteral("Luontoisetujen tiedot palkansaajakohtaiselle vuosi-ilmoitukselle"));
    SetHelpContext(edut, 10170);
    auto *e = new QFormLayout(edut);
    const QList<QPair<QString, QString>> edutKentat = {
         {QStringLiteral("Vapaa autoetu"), QStringLiteral("VuosiIlm24")},
          {QStringLiteral("Auton käyttöetu"), QStringLiteral("VuosiIlm25")},
          {QStringLiteral("Asuntoetu"), QStringLiteral("VuosiIlm42")},
          {QStringLiteral("Puhelinetu"), QStringLiteral("VuosiIlm43")},
          {QStringLiteral("Ravintoetu"), QStringLiteral("VuosiIlm44")},
          {QStringLiteral("Muu etu"), QStringLiteral("VuosiIlm45")},
          {QStringLiteral("Ravintoedusta peritty korvaus vastaa verotusarvoa"), QStringLiteral("VuosiIlm46")}};
    for (const auto &[otsikko, nimi] : edutKentat) {
        auto *ruutu = new TDBCheckBox(otsikko);
        ruutu->sido(ds, nimi);
        e->addRow(ruutu);
    }
    kentta(e, ds, QStringLiteral("Ikäryhmä"), QStringLiteral("VuosiIlm23"));
    oikea->addWidget(edut);
    asettelu->addLayout(oikea);
    vieritys->setWidget(sivu);
    SetHelpContext(vieritys, 10520);
    return vieritys;
}

// Opens on the first tab. For a stored row (not being inserted, table not empty), the cumulative
// paid totals of that `TekijaNro` are recomputed over all pays, so the paid-to-date boxes are
// current when shown.
void TFHloEdit::formCreate()
{
    TFormEdit::formCreate();
    Sivut->setCurrentIndex(0);
    if (DSHloEdit->state() != Dataset::State::Insert && !DSHloEdit->isEmpty())
        TPalkkaToiminnot(*DModVN, &DatanViestit()).PaivitaKumuloituvatTiedot(
            DSHloEdit->fieldByName(QStringLiteral("TekijaNro")).asInteger(), TPalkkaToiminnot::KaikkiPalkat());
    paivitaOtsikko();
}

// Setting the radio buttons from the field comes before `SuorituslajiExit`, so that call finds the
// checked button already matching the field and does not open the row for editing. It only locks
// the combo and sets the tax boxes. `ehdotaMaata` may write a country, and `paivitaValtio` runs
// after it so the label names that country.
void TFHloEdit::showEvent(QShowEvent *event)
{
    TSelausEdit::showEvent(event);
    paivitaOtsikko();
    asetaSuorituslajinNapit();
    SuorituslajiExit();
    LabelRaja->setText(RxDBComboBox1->currentIndex() == 1 ? QStringLiteral("raja/kk") : QStringLiteral("raja/pv"));
    asetaElakeVakuutukset();
    ehdotaMaata();
    paivitaValtio();
    asetaBICMuokattavuus();
}

void TFHloEdit::keyPressEvent(QKeyEvent *event)
{
    // Escape runs the cancel action instead of closing the dialog directly.
    if (event->key() == Qt::Key_Escape) {
        Act_Peruuta->trigger();
        return;
    }
    // `rbMuu->group()` is `Suorituslajit`. Return or Enter on its checked button jumps to the tax
    // municipality instead of moving to the next box.
    if (focusWidget() && focusWidget() == rbMuu->group()->checkedButton()
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        ComboVerotuskunta->setFocus();
        return;
    }
    if (EnterToTab(event))
        return;
    TFormEdit::keyPressEvent(event);
}

QString TFHloEdit::otsikko() const
{
    return windowTitle();
}

// Changes the title only for an open table that has a row or is editing one; otherwise the
// previous title stays.
void TFHloEdit::paivitaOtsikko()
{
    if (DSHloEdit->isActive() && (!DSHloEdit->isEmpty() || muokataan(*DSHloEdit)))
        setWindowTitle(QStringLiteral("Työntekijän muokkaus: ") + DSHloEdit->fieldByName(QStringLiteral("Etunimet")).asString()
                       + u' ' + DSHloEdit->fieldByName(QStringLiteral("Sukunimi")).asString());
}

// Clears and refills the combo from the payroll database, then binds it again so the current field
// value is selected among the new items.
void TFHloEdit::taytaHenkilopiirit()
{
    ComboHenkilopiiri->clear();
    for (const auto &[teksti, arvo] :
         kohdatSql(QStringLiteral("SELECT Nro, Nimi FROM VN_HenkiloPiiri"), QStringLiteral("Nimi"), QStringLiteral("Nro")))
        ComboHenkilopiiri->lisaa(teksti, arvo);
    ComboHenkilopiiri->sido(DSHloEdit, QStringLiteral("Henkilopiiri"));
}

// The circle table is refreshed and the combo refilled even when the dialog fails, so circles
// added or renamed before the failure are listed.
void TFHloEdit::Act_EditPiiriExecute()
{
    try {
        TCustomKQForm::execute<TF_HloPiiri>(this);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    try {
        DModVN->tb_HenkiloPiiri->refresh();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    taytaHenkilopiirit();
}

// A kind not among the four codes selects button 4 (Muu). For example, 1310 matches index 2 and
// checks "A1 Lähdeveron alainen palkka".
void TFHloEdit::asetaSuorituslajinNapit()
{
    const int laji = DSHloEdit->fieldByName(QStringLiteral("Suorituslaji")).asInteger();
    int nappi = 4;
    for (int i = 0; i < 4; ++i) {
        if (Suorituslajikoodit[i] == laji)
            nappi = i;
    }
    Suorituslajit->button(nappi)->setChecked(true);
}

void TFHloEdit::SuorituslajiExit()
{
    try {
        // Only a changed payment kind puts the row into editing, so that an
        // editor closed without changes leaves the row's change stamp alone.
        const int nappi = Suorituslajit->checkedId();
        Field &laji = DSHloEdit->fieldByName(QStringLiteral("Suorituslaji"));
        if (nappi >= 0 && nappi < 4 && laji.asInteger() != Suorituslajikoodit[nappi]) {
            if (DSHloEdit->state() == Dataset::State::Browse)
                DSHloEdit->edit();
            laji.setValue(Suorituslajikoodit[nappi]);
        }
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    // The combo can be used and focused only while Muu is checked.
    comboSuorituslaji->setLukittu(!rbMuu->isChecked());
    comboSuorituslaji->setFocusPolicy(rbMuu->isChecked() ? Qt::StrongFocus : Qt::NoFocus);
    AsetaVerokortinKentat();
}

// Returns true only when the kind has a row in the basic database's table with `Lahdeverollinen` =
// 1. A missing row gives false, and so does a query error after it is reported.
bool TFHloEdit::onLahdeverollinen()
{
    try {
        TVNQuery q;
        // The payment kind being edited, saved or not.
        q.setSql(QStringLiteral("SELECT Lahdeverollinen FROM PerusDB.VN_Suorituslajit WHERE Tunnus = :Laji"));
        q.setParam(QStringLiteral("Laji"), DSHloEdit->fieldByName(QStringLiteral("Suorituslaji")).value());
        q.open();
        return !q.isEmpty() && q.fieldByName(QStringLiteral("Lahdeverollinen")).asInteger() == 1;
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return false;
    }
}

// The three steps run in order, and later ones override earlier ones. Example: Sivutoimi (code
// 1200) first enables or disables the five boxes by the source-tax flag. Step two then disables
// all five because the code is 1200 and Muu is not checked. Step three re-enables `VuosiRaja_e`
// and `EnnakonPLisaPros`, so only those two stay usable.
void TFHloEdit::AsetaVerokortinKentat()
{
    const QList<QWidget *> viisi = {VuosiRaja_e, Pvraja_e, EnnakonPLisaPros, VuosiRaja2_e, EnnakonPLisaPros2};
    AsetaKentatKaytettaviksi(!onLahdeverollinen(), viisi);
    if (!rbMuu->isChecked() && DSHloEdit->fieldByName(QStringLiteral("Suorituslaji")).asInteger() == 1200)
        AsetaKentatKaytettaviksi(false, viisi);
    if (rbSivutoimi->isChecked())
        AsetaKentatKaytettaviksi(true, {VuosiRaja_e, EnnakonPLisaPros});
}

void TFHloEdit::asetaElakeVakuutukset()
{
    QList<QPair<QString, QString>> kohdat = {{QStringLiteral("Tyel"), QStringLiteral("1")}};
    // LEL and TaEL are offered only before 2007. The other items keep their values, so for 2010
    // the list stores 1, 4, 5 and 6.
    if (NykyinenPalkkavuosi < 2007)
        kohdat += {{QStringLiteral("LEL"), QStringLiteral("2")}, {QStringLiteral("TaEL"), QStringLiteral("3")}};
    kohdat += {{QStringLiteral("YEL"), QStringLiteral("4")},
               {QStringLiteral("MYEL"), QStringLiteral("5")},
               {QStringLiteral("Ei mitään"), QStringLiteral("6")}};
    ComboElakeVakuutus->clear();
    for (const auto &[teksti, arvo] : kohdat)
        ComboElakeVakuutus->lisaa(teksti, arvo);
    // After refilling, the stored pension type is selected again.
    ComboElakeVakuutus->setValue(DSHloEdit->fieldByName(QStringLiteral("ElakeVakuutus")).asString());
}

// Runs only while the country is null. It suggests FI, or the country of the employee stored last
// other than this one. Writing the suggestion opens the row for editing, even when the window is
// only being shown.
void TFHloEdit::ehdotaMaata()
{
    Field &maa = DSHloEdit->fieldByName(QStringLiteral("Maatunnus"));
    if (!maa.isNull())
        return;
    QString ehdotus = QStringLiteral("FI");
    try {
        TVNQuery q;
        // The employee stored last before this one: once the numbers reached
        // the top of their range, new employees take free numbers below it,
        // so the largest number no longer tells which came last.
        q.setSql(QStringLiteral("SELECT Maatunnus FROM VN_Henkilot WHERE (Maatunnus <> '' OR Maatunnus IS NOT NULL)\n"
                                "AND rowid = (SELECT rowid FROM VN_Henkilot WHERE TekijaNro <> :Oma ORDER BY rowid DESC LIMIT 1)"));
        // This row is excluded so an employee being edited is not its own neighbour.
        q.setParam(QStringLiteral("Oma"), DSHloEdit->fieldByName(QStringLiteral("TekijaNro")).value());
        q.open();
        if (!q.isEmpty() && !q.fieldByName(QStringLiteral("Maatunnus")).asString().isEmpty())
            ehdotus = q.fieldByName(QStringLiteral("Maatunnus")).asString();
    } catch (const std::exception &) {
        // Without a neighbour's country the default stands.
    }
    if (DSHloEdit->state() == Dataset::State::Browse)
        DSHloEdit->edit();
    maa.setValue(ehdotus);
}

// The label shows the Finnish name of the current country code from the basic database, or nothing
// when the code is not found. It is visible only when a foreign address or identity field has
// text.
void TFHloEdit::paivitaValtio()
{
    const QString maa = DSHloEdit->fieldByName(QStringLiteral("Maatunnus")).asString();
    QString nimi;
    try {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT NimiSuomi FROM Maat WHERE tunnus = :Maa"));
        q.setParam(QStringLiteral("Maa"), maa);
        q.open();
        nimi = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NimiSuomi")).asString();
    } catch (const std::exception &) {
        // The country list may be missing; the label stays empty.
    }
    lblValtio->setText(nimi);
    bool ulkomaa = false;
    for (const char *kentta : {"UlkomHetu", "UlkomLahiOs", "UlkomPostiNro", "UlkomKaupunki"})
        ulkomaa = ulkomaa || !DSHloEdit->fieldByName(QString::fromLatin1(kentta)).asString().isEmpty();
    lblValtio->setVisible(ulkomaa);
}

// A BIC known from the bank list is locked; only an unknown one can be typed.
void TFHloEdit::asetaBICMuokattavuus()
{
    DBEditBIC->setEnabled(!OnTunnettuBIC(DSHloEdit->fieldByName(QStringLiteral("BICKoodi")).asString()));
}

bool TFHloEdit::DBEditHloTunnusExit()
{
    // A code typed is judged by its box as a command takes it; a code stored
    // earlier that the box would refuse is refused here by the same rule.
    const QString virhe = hetunVirhe(DSHloEdit->fieldByName(QStringLiteral("Hetu")).asString());
    if (virhe.isEmpty())
        return true;
    // On refusal the first tab, which holds the identity box, is opened before the box is returned
    // for correction. Returning false stops the calling command.
    Sivut->setCurrentIndex(0);
    PalautaKorjattavaksi(DBEditHloTunnus, virhe);
    return false;
}

// Writes the sex only when the code is accepted, yields a sex and differs from the stored value. A
// matching value therefore never opens the row for editing.
void TFHloEdit::asetaSukupuoli()
{
    const HetuTarkastus t = TarkastaTyontekijanHetu(DSHloEdit->fieldByName(QStringLiteral("Hetu")).asString());
    Field &sukupuoli = DSHloEdit->fieldByName(QStringLiteral("Sukupuoli"));
    if (!t.hyvaksytty || t.sukupuoli.isEmpty() || sukupuoli.asString() == t.sukupuoli)
        return;
    if (DSHloEdit->state() == Dataset::State::Browse)
        DSHloEdit->edit();
    sukupuoli.setValue(t.sukupuoli);
}

void TFHloEdit::Act_OKExecute()
{
    if (!KentatKelpaavat(this) || !DBEditHloTunnusExit())
        return;
    // Neither an empty identity code nor a missing foreign address stops OK; both only show a
    // message before `accept()`.
    if (DSHloEdit->fieldByName(QStringLiteral("Hetu")).asString().isEmpty())
        Viestit().tieto(QStringLiteral("Henkilötunnus -kenttä on tyhjä!\n"
                                       "Muista täyttää työntekijän Henkilötunnus -kenttä myöhemmin. Sitä tarvitaan ilmoitusten teossa. "));
    if ((rbLahdevero->isChecked() || rbLahdeveroEiSotua->isChecked())
        && (DSHloEdit->fieldByName(QStringLiteral("UlkomLahiOs")).asString().isEmpty()
            || DSHloEdit->fieldByName(QStringLiteral("UlkomKaupunki")).asString().isEmpty()))
        Viestit().varoitus(QStringLiteral("Pakollisia tietoja puuttuu! Ulkomaalaisesta työntekijästä on annettava "
                                          "työntekijän osoitetiedot kotimaassa ja kotivaltion tunnus."));
    accept();
}

void TFHloEdit::DBEdit_IBANTilinumeroExit()
{
    // A refused number stays in its box; the account and its BIC stay.
    if (!DBEdit_IBANTilinumero->otaKirjoitettu().isEmpty())
        return;
    // From here the box's value is in the field.
    if (DSHloEdit->state() == Dataset::State::Browse)
        DSHloEdit->edit();
    Field &bic = DSHloEdit->fieldByName(QStringLiteral("BICKoodi"));
    const QString iban = DSHloEdit->fieldByName(QStringLiteral("IBANTilinumero")).asString();
    DBEditBIC->setEnabled(true);
    // Clearing the IBAN also clears the BIC and leaves its box editable.
    if (iban.isEmpty()) {
        bic.clear();
        return;
    }
    // A valid IBAN gets its BIC looked up and the BIC box locked, and focus moves on to the
    // address. A lookup error is reported but still locks the box.
    if (OnkoIBANOikein(iban)) {
        try {
            bic.setValue(HaeBICTaiPankki(iban, true, YritysHakemisto));
        } catch (const std::exception &e) {
            TDModVN::IlmoitaVirhe(virheTeksti(e));
        }
        DBEditBIC->setEnabled(false);
        DBEditLahiOs->setFocus();
        return;
    }
    Viestit().varoitus(QStringLiteral("Onko IBAN-tilinumero oikein?\nMuita kuin suomalaisia tilejä ei voida tarkistaa. "
                                      "Suomalainen tili on FI -alkuinen ja merkkimäärä 18."));
    // For an IBAN that fails the check, a BIC found in the bank list is cleared, while one the
    // user typed stays. Focus goes to the BIC box.
    if (OnTunnettuBIC(bic.asString()))
        bic.clear();
    DBEditBIC->setFocus();
}

// Writes the box into place and trims the text; for example, " 17 " becomes 17. Empty or
// non-integer text returns true without touching the field. Otherwise the row is opened and the
// number stored, and true is returned when no other employee holds it.
bool TFHloEdit::TarkastaPoimijaNro()
{
    DBEditPoimijaNro->kirjoita();
    const QString teksti = DBEditPoimijaNro->text().trimmed();
    if (teksti.isEmpty())
        return true;
    const auto numero = Kokonaisluku(teksti);
    if (!numero)
        return true;
    const int oma = DSHloEdit->fieldByName(QStringLiteral("TekijaNro")).asInteger();
    int haltija = 0;
    QString nimi;
    {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT TekijaNro, Sukunimi, Etunimet FROM VN_HENKILOT WHERE PoimijaNro = :Nro AND TekijaNro <> :Oma"));
        q.setParam(QStringLiteral("Nro"), *numero);
        q.setParam(QStringLiteral("Oma"), oma);
        q.open();
        if (!q.isEmpty()) {
            haltija = q.fieldByName(QStringLiteral("TekijaNro")).asInteger();
            nimi = q.fieldByName(QStringLiteral("Sukunimi")).asString() + u' ' + q.fieldByName(QStringLiteral("Etunimet")).asString();
        }
    }
    if (DSHloEdit->state() == Dataset::State::Browse)
        DSHloEdit->edit();
    Field &poimija = DSHloEdit->fieldByName(QStringLiteral("PoimijaNro"));
    poimija.setValue(*numero);
    if (haltija == 0)
        return true;
    // On Kyllä, this row is posted and the number is removed with `PoistaPoimijaNro`. This
    // employee's row is then found again and given the number once more before a second post.
    const bool siirra = Viestit().kysy(QStringLiteral("Poimijanumero %1 on jo käytössä työntekijällä %2. "
                                                      "Jos haluat siirtää tämän numeron, niin napsauta Kyllä")
                                           .arg(*numero)
                                           .arg(nimi));
    if (siirra) {
        DSHloEdit->post();
        TPaivakirjaTuki(*DModVN).PoistaPoimijaNro(*numero);
        DSHloEdit->locate(QStringLiteral("TekijaNro"), oma);
        DSHloEdit->edit();
        DSHloEdit->fieldByName(QStringLiteral("PoimijaNro")).setValue(*numero);
        DSHloEdit->post();
        return true;
    }
    // On Ei, the number is cleared and the row posted. False tells `BtnSelausClick` not to move.
    poimija.clear();
    DSHloEdit->post();
    return false;
}

void TFHloEdit::BtnSelausClick(int suunta)
{
    // Browsing stores the row: what OK refuses stops it too.
    if (!KentatKelpaavat(this) || !DBEditHloTunnusExit())
        return;
    // The picker check runs before the post, and its result decides whether the browse cursor
    // moves.
    const bool poimijaOk = TarkastaPoimijaNro();
    try {
        if (muokataan(*DSHloEdit))
            DSHloEdit->post();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return;
    }
    if (poimijaOk && DSHloSelaus) {
        if (suunta < 0)
            DSHloSelaus->prior();
        else
            DSHloSelaus->next();
    }
    // The edited dataset follows the browse dataset by `TekijaNro`. When the picker check refused
    // the move, this finds the same employee again.
    if (DSHloSelaus && !DSHloSelaus->isEmpty())
        DSHloEdit->locate(QStringLiteral("TekijaNro"), DSHloSelaus->fieldByName(QStringLiteral("TekijaNro")).value());
    paivitaOtsikko();
    // Radio buttons are set from the new row before `SuorituslajiExit`, as in `showEvent`, so
    // browsing alone does not open the row for editing.
    asetaSuorituslajinNapit();
    SuorituslajiExit();
    asetaBICMuokattavuus();
}

// Makes the paid-to-date boxes enabled, editable and focusable.
void TFHloEdit::Act_VapautaKentatExecute()
{
    AsetaKentatKaytettaviksi(true, QList<QWidget *>(Maksetut.begin(), Maksetut.end()));
    for (TDBEdit *edit : Maksetut) {
        edit->setLukittu(false);
        edit->setFocusPolicy(Qt::StrongFocus);
    }
}
