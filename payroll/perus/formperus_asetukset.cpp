// The settings page: the control data, the company's pension numbers and
// bank account, and the TyEL contract number.

#include "banking/iban.h"
#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/tarkistukset.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "data/verotilivalinta.h"
#include "data/vnquery.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/filedialogs.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/yrityksentaulu.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Returns the global control-data object without checking it. Callers therefore need
// `OhjaustiedotOlio` to be set. LueAsetukset, TalletaAsetukset and TallennaVerotili test for it
// before they call this, but the signal handlers below call it directly.
TVXOhjaustiedot &ohjaus()
{
    return *OhjaustiedotOlio;
}

// Adds a labelled line-edit row to the form layout. The "Tag" property is what AineistoPolkuExit
// and EditOmaAloitteisetTilinroExit switch on to tell which setting the edit holds. With the
// default tag 0, AineistoPolkuExit stores nothing.
QLineEdit *rivi(QFormLayout *asettelu, const QString &otsikko, const QString &nimi, int tag = 0)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(nimi);
    edit->setProperty("Tag", tag);
    asettelu->addRow(otsikko, edit);
    return edit;
}

// Each button's id is its position in `tekstit`, starting at 0. Because of this, checkedId()
// equals the index that is stored as text in the control data, for example "1" for the second
// button. The group is owned by `omistaja`, and the buttons go into the given layout.
QButtonGroup *radioryhma(QWidget *omistaja, QLayout *asettelu, const QStringList &tekstit)
{
    auto *ryhma = new QButtonGroup(omistaja);
    for (int i = 0; i < tekstit.size(); ++i) {
        auto *nappi = new QRadioButton(tekstit.at(i));
        ryhma->addButton(nappi, i);
        asettelu->addWidget(nappi);
    }
    return ryhma;
}

// Checks the button whose id is `indeksi`. An id with no button, such as 5 in a two-button group,
// leaves the group's selection as it was.
void valitse(QButtonGroup *ryhma, int indeksi)
{
    if (QAbstractButton *nappi = ryhma->button(indeksi))
        nappi->setChecked(true);
}

// Parses an integer from the text and falls back to 0. An empty or non-numeric stored value
// therefore selects the first radio button.
int tekstistaLuku(const QString &teksti)
{
    return Kokonaisluku(teksti).value_or(0);
}

} // namespace

// Builds the scrollable settings page out of six group boxes. Here the widgets are only created
// and connected; LueAsetukset fills in their values. Combo boxes and check boxes store their value
// as soon as they are used. Line edits store theirs on editingFinished through the Exit handlers.
// TalletaAsetukset writes everything once more.
QWidget *TFormPerus::luoAsetussivu()
{
    auto *vieritys = new QScrollArea;
    vieritys->setWidgetResizable(true);
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);

    auto *muut = new QGroupBox(QStringLiteral("Muut ohjaustiedot"));
    auto *muutAsettelu = new QFormLayout(muut);
    cbKirjaaSotu = new QComboBox;
    cbKirjaaSotu->setObjectName(QStringLiteral("cbKirjaaSotu"));
    cbKirjaaSotu->addItems({QStringLiteral("Ei"), QStringLiteral("Kyllä")});
    muutAsettelu->addRow(QStringLiteral("Kirjaa sosiaaliturvamaksut kirjanpitoon"), cbKirjaaSotu);
    Cb_password = new QCheckBox(QStringLiteral("Käytä salasanaa yrityksessä"));
    muutAsettelu->addRow(Cb_password);
    comboToslaji = new TValueComboBox;
    comboToslaji->setObjectName(QStringLiteral("comboToslaji"));
    muutAsettelu->addRow(QStringLiteral("Tositelajin valinta\n(Siirto kirjanpitoon)"), comboToslaji);
    asettelu->addWidget(muut);

    auto *polut = new QGroupBox(QStringLiteral("Sähköisten aineistojen polut"));
    auto *polkuAsettelu = new QFormLayout(polut);
    // WrapAllRows puts each long label above its field instead of beside it.
    polkuAsettelu->setRowWrapPolicy(QFormLayout::WrapAllRows);
    // Each folder with its browse button beside it.
    auto polku = [this, polkuAsettelu](const QString &otsikko, const QString &nimi, int tag) {
        auto *edit = new QLineEdit;
        edit->setObjectName(nimi);
        edit->setProperty("Tag", tag);
        auto *selaa = new QToolButton;
        selaa->setText(QStringLiteral("..."));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { AineistoPolkuExit(edit); });
        connect(selaa, &QToolButton::clicked, this, [this, edit] {
            const QString valittu = ChooseFolder(this, QStringLiteral("Valitse hakemisto"), edit->text());
            // The path is stored only when the folder dialog returns a non-empty folder that
            // differs from the current text. Otherwise the setting is left untouched.
            if (!valittu.isEmpty() && valittu != edit->text()) {
                edit->setText(valittu);
                AineistoPolkuExit(edit);
            }
        });
        auto *kentta = new QHBoxLayout;
        kentta->addWidget(edit, 1);
        kentta->addWidget(selaa);
        polkuAsettelu->addRow(otsikko, kentta);
        return edit;
    };
    // The tag picks the setting that AineistoPolkuExit writes: 3 for outgoing electronic data, 1
    // for the TyEL notice and 2 for the period tax folder.
    EditSahkoinenIlmoitus = polku(QStringLiteral("Lähtevät sähköiset Tyvi-aineistot"), QStringLiteral("EditSahkoinenIlmoitus"), 3);
    EditTyelIlmoitusPolku = polku(QStringLiteral("Tyel -ilmoitus"), QStringLiteral("EditTyelIlmoitusPolku"), 1);
    EditKausiveroPolku = polku(QStringLiteral("Kausiveroilmoitus tuloste, työntekijäraportit  ja sähköisen aineiston kopiot"),
                               QStringLiteral("EditKausiveroPolku"), 2);
    cbSahkoinenKopio = new QCheckBox(QStringLiteral("Tee lähtevistä sähköisistä  aineistoista  kopiot"));
    polkuAsettelu->addRow(cbSahkoinenKopio);
    asettelu->addWidget(polut);

    auto *pankki = new QGroupBox(QStringLiteral("Pankin ja eläkevakuutusten tiedot"));
    auto *pankkiAsettelu = new QFormLayout(pankki);
    LabelLelNro = new QLabel(QStringLiteral("LEL-asiakasnro"));
    EditLelNro = new TDBEdit;
    EditLelNro->setObjectName(QStringLiteral("EditLelNro"));
    // Both numbers are bound to fields of the OHJAUSTIEDOT table. They are written only through
    // EditLelNroExit, after the number passes TarkistaLELNro.
    EditLelNro->sido(DModVN->tb_OHJAUSTIEDOT, QStringLiteral("LELNro"));
    pankkiAsettelu->addRow(LabelLelNro, EditLelNro);
    LabelTaELNro = new QLabel(QStringLiteral("TaEL-asiakasnro"));
    EditTaELNro = new TDBEdit;
    EditTaELNro->setObjectName(QStringLiteral("EditTaELNro"));
    EditTaELNro->sido(DModVN->tb_OHJAUSTIEDOT, QStringLiteral("TaELNro"));
    pankkiAsettelu->addRow(LabelTaELNro, EditTaELNro);
    for (TDBEdit *edit : {EditLelNro, EditTaELNro})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { EditLelNroExit(edit); });
    RxDBLookupCombo1 = new TDBComboBox;
    RxDBLookupCombo1->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    connect(RxDBLookupCombo1, &TDBComboBox::muuttui, this, &TFormPerus::RxDBLookupCombo1Change);
    btnMuokkaaPankkitileja = new QToolButton;
    btnMuokkaaPankkitileja->setObjectName(QStringLiteral("btnMuokkaaPankkitileja"));
    btnMuokkaaPankkitileja->setText(QStringLiteral("..."));
    btnMuokkaaPankkitileja->setToolTip(QStringLiteral("Muokkaa pankkitilejä"));
    // The button is enabled only when the service supplies an editor function. The click handler
    // checks the function again before calling it.
    btnMuokkaaPankkitileja->setEnabled(bool(Perustietopalvelut().MuokkaaPankkitileja));
    connect(btnMuokkaaPankkitileja, &QToolButton::clicked, this, &TFormPerus::btnMuokkaaPankkitilejaClick);
    auto *pankkitili = new QHBoxLayout;
    pankkitili->addWidget(RxDBLookupCombo1, 1);
    pankkitili->addWidget(btnMuokkaaPankkitileja);
    pankkiAsettelu->addRow(QStringLiteral("Pankkitili"), pankkitili);
    SpeedButton6 = new QPushButton(QStringLiteral("Pankkiohjelmat"));
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setEnabled(bool(Perustietopalvelut().MuokkaaPankkiohjelmia));
    connect(SpeedButton6, &QPushButton::clicked, this, &TFormPerus::SpeedButton6Click);
    pankkiAsettelu->addRow(QString(), SpeedButton6);
    // Tag 4 makes AineistoPolkuExit require a payer id of exactly 9 characters or an empty field.
    EditMaksajanTunnus = rivi(pankkiAsettelu, QStringLiteral("Maksajan tunnus\nTS-palvelussa"),
                              QStringLiteral("EditMaksajanTunnus"), 4);
    EditMaksajanTunnus->setToolTip(QStringLiteral("Pankin antama toistuvaissuoritukset-palvelun maksajan tunnus."));
    connect(EditMaksajanTunnus, &QLineEdit::editingFinished, this, [this] { AineistoPolkuExit(EditMaksajanTunnus); });
    asettelu->addWidget(pankki);

    auto *yhteys = new QGroupBox(QStringLiteral("Verotuksen yhteyshenkilö"));
    auto *yhteysAsettelu = new QFormLayout(yhteys);
    EditVerotusYhteysHlo = rivi(yhteysAsettelu, QStringLiteral("Nimi (Sukunimi, Etunimi)"), QStringLiteral("EditVerotusYhteysHlo"));
    EditVerotusYhteysHloPuh = rivi(yhteysAsettelu, QStringLiteral("Puhelin"), QStringLiteral("EditVerotusYhteysHloPuh"));
    EditVerotusYhteysHloPuh->setMaxLength(13);
    for (QLineEdit *edit : {EditVerotusYhteysHlo, EditVerotusYhteysHloPuh}) {
        edit->setToolTip(QStringLiteral("Käytetään vuosi- ja valvontailmoituksissa."));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { kirjoitaAsetus(edit); });
    }
    asettelu->addWidget(yhteys);

    auto *suoritukset = new QGroupBox(QStringLiteral("Työantajasuoritukset"));
    auto *suoritusAsettelu = new QFormLayout(suoritukset);
    // Tag 1 marks the reference field; EditOmaAloitteisetTilinroExit stores any other tag as the
    // receiver's name.
    EditOmaAloitteisetViitenro = rivi(suoritusAsettelu, QStringLiteral("Omaveroviite"),
                                      QStringLiteral("EditOmaAloitteisetViitenro"), 1);
    EditOmaAloitteisetViitenro->setToolTip(
        QStringLiteral("Tiedot löytyvät Verohallituksen lomakkeesta 7619 (Oma-aloitteiset verot)."));
    Label1rfalku = new QLabel(QStringLiteral("Syötetty omaveroviite on oltava RF alkuinen"));
    lblViitehuomautus = new QLabel(QStringLiteral("Uuden viitenumeron saa Verohallinnon OmaVero-palvelusta"));
    suoritusAsettelu->addRow(QString(), Label1rfalku);
    suoritusAsettelu->addRow(QString(), lblViitehuomautus);
    EditOmaAloitteisetSaajanNimi = rivi(suoritusAsettelu, QStringLiteral("Veroviraston nimi"),
                                        QStringLiteral("EditOmaAloitteisetSaajanNimi"), 2);
    for (QLineEdit *edit : {EditOmaAloitteisetViitenro, EditOmaAloitteisetSaajanNimi})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { EditOmaAloitteisetTilinroExit(edit); });
    cbIBAN = new TValueComboBox;
    cbIBAN->setObjectName(QStringLiteral("cbIBAN"));
    // The tax account is saved by TallennaVerotili both when a list entry is picked and when typed
    // text is finished. A refused IBAN stays in the box.
    AlustaVerotiliValinta(*cbIBAN);
    suoritusAsettelu->addRow(QStringLiteral("Veroviraston IBAN"), cbIBAN);
    asettelu->addWidget(suoritukset);

    GB_Tyel = new QGroupBox(QStringLiteral("Työnantajasuoritukset ja Tyel"));
    GB_Tyel->setObjectName(QStringLiteral("GB_Tyel"));
    auto *tyelAsettelu = new QVBoxLayout(GB_Tyel);
    auto *tsRyhma = new QGroupBox(QStringLiteral("Työnantajan tyel-sopimus"));
    auto *tsAsettelu = new QVBoxLayout(tsRyhma);
    // Id 0 is the contract employer and id 1 the temporary employer. RG_TSExit disables the
    // tax-period choice and the contract number when id 1 is chosen.
    RG_TS = radioryhma(this, tsAsettelu, {QStringLiteral("Sopimustyönantaja Vakuutusnumero* : "),
                                         QStringLiteral("Tilapäinen työnantaja (ei vak.sopimusta)")});
    E_TyelSopNro = new QLineEdit;
    E_TyelSopNro->setObjectName(QStringLiteral("E_TyelSopNro"));
    // The 11-character limit matches the note below about padding shorter insurance numbers with
    // leading zeros.
    E_TyelSopNro->setMaxLength(11);
    tsAsettelu->addWidget(E_TyelSopNro);
    // This handler only normalises the number in place and shows a message. The number itself is
    // saved later by TalletaAsetukset through Save_TyelSopNro.
    connect(E_TyelSopNro, &QLineEdit::editingFinished, this, &TFormPerus::TarkistaTyelSopNro);
    tyelAsettelu->addWidget(tsRyhma);
    auto *ilmRyhma = new QGroupBox(QStringLiteral("Työnantajasuorituksien verokausi"));
    auto *ilmAsettelu = new QHBoxLayout(ilmRyhma);
    RG_IlmoitusTekniikka = radioryhma(this, ilmAsettelu, {QStringLiteral("Kuukausi"), QStringLiteral("Neljännesvuosi")});
    tyelAsettelu->addWidget(ilmRyhma);
    tyelAsettelu->addWidget(new QLabel(QStringLiteral(
        "* Alle 11 merkin vakuutusnumero täytetään etunollilla  väliviivan jälkeen. esim. xx-000xxxxx")));
    connect(RG_TS, &QButtonGroup::idClicked, this, &TFormPerus::RG_TSExit);
    // Stores the button index as text ("0" month, "1" quarter), and only when it differs from the
    // stored value.
    connect(RG_IlmoitusTekniikka, &QButtonGroup::idClicked, this, [](int indeksi) {
        if (ohjaus().hae(Ohjausavain::Ilmoitustekniikka) != QString::number(indeksi))
            ohjaus().aseta(Ohjausavain::Ilmoitustekniikka, QString::number(indeksi));
    });
    asettelu->addWidget(GB_Tyel);

    auto *tulosteet = new QGroupBox(QStringLiteral("Tulosteiden ohjaustiedot"));
    auto *tulosteAsettelu = new QFormLayout(tulosteet);
    EditKopioidenMaara = rivi(tulosteAsettelu, QStringLiteral("Kopiomäärä uudesta palkkalaskelmasta"),
                              QStringLiteral("EditKopioidenMaara"), 1);
    EditKopioidenMaara->setToolTip(
        QStringLiteral("Jos haluat automaattisesti työntekijän ja työnantajan kappaleet, syötä 2."));
    connect(EditKopioidenMaara, &QLineEdit::editingFinished, this, &TFormPerus::EditKopioidenMaaraExit);
    cbPalkkakuittaus = new QCheckBox(QStringLiteral("Käteiskuittaus palkkalaskelmaan "));
    tulosteAsettelu->addRow(cbPalkkakuittaus);
    CB_OhjNimiTul = new QComboBox;
    CB_OhjNimiTul->setObjectName(QStringLiteral("CB_OhjNimiTul"));
    // The third item is empty. LueAsetukset selects only index 0 or 1. Picking the empty item
    // stores false, because only index 1 counts as yes.
    CB_OhjNimiTul->addItems({QStringLiteral("Ei"), QStringLiteral("Kyllä"), QString()});
    tulosteAsettelu->addRow(QStringLiteral("Ohjelman nimi tulosteissa"), CB_OhjNimiTul);
    cbKeskihinta = new QCheckBox(QStringLiteral("Päivätapahtumien työntekijä \n-tulosteelle keskihinta"));
    tulosteAsettelu->addRow(cbKeskihinta);
    asettelu->addWidget(tulosteet);

    // Choices are stored as soon as they are made.
    connect(cbKirjaaSotu, &QComboBox::activated, this, [](int i) {
        // Each handler compares with the stored value first, so an unchanged choice is not written
        // again. The program-name combo below writes unconditionally.
        if (ohjaus().GetKirjaaSotu() != (i == 1))
            ohjaus().SetKirjaaSotu(i == 1);
    });
    connect(Cb_password, &QCheckBox::clicked, this, [](bool paalla) {
        if (ohjaus().hae(Ohjausavain::XXIDUse) != paalla)
            ohjaus().aseta(Ohjausavain::XXIDUse, paalla);
    });
    connect(cbPalkkakuittaus, &QCheckBox::clicked, this, [](bool paalla) {
        if (ohjaus().hae(Ohjausavain::Palkkalaskelmakuittaus) != paalla)
            ohjaus().aseta(Ohjausavain::Palkkalaskelmakuittaus, paalla);
    });
    connect(cbKeskihinta, &QCheckBox::clicked, this, [](bool paalla) {
        if (ohjaus().hae(Ohjausavain::PaivaTapahtumaKeskihinta) != paalla)
            ohjaus().aseta(Ohjausavain::PaivaTapahtumaKeskihinta, paalla);
    });
    connect(cbSahkoinenKopio, &QCheckBox::clicked, this, [](bool paalla) {
        if (ohjaus().hae(Ohjausavain::SahkoinenKopio) != paalla)
            ohjaus().aseta(Ohjausavain::SahkoinenKopio, paalla);
    });
    connect(CB_OhjNimiTul, &QComboBox::activated, this, [](int i) { ohjaus().aseta(Ohjausavain::TulosteOhjelmaNimi, i == 1); });
    connect(cbIBAN, &QComboBox::activated, this, &TFormPerus::TallennaVerotili);
    connect(cbIBAN->lineEdit(), &QLineEdit::editingFinished, this, &TFormPerus::TallennaVerotili);
    // The list position, not the TLaji value held as item data, is stored. The box is then
    // reselected from what was stored, so it shows the saved choice. LueAsetukset restores the
    // choice by the same position.
    connect(comboToslaji, &QComboBox::activated, this, [this](int i) {
        ohjaus().aseta(Ohjausavain::OletusTositeLaji, i);
        comboToslaji->setCurrentIndex(ohjaus().hae(Ohjausavain::OletusTositeLaji));
    });
    // These eight text edits also pass their events through the form's eventFilter.
    for (QLineEdit *edit : {EditSahkoinenIlmoitus, EditTyelIlmoitusPolku, EditKausiveroPolku, EditMaksajanTunnus,
                            EditVerotusYhteysHlo, EditVerotusYhteysHloPuh, EditOmaAloitteisetViitenro,
                            EditOmaAloitteisetSaajanNimi})
        edit->installEventFilter(this);

    asettelu->addStretch();
    vieritys->setWidget(sivu);
    return vieritys;
}

// Fills the settings page from the control data and does nothing when that object is missing. The
// stored copy count becomes `m_kopiotAlussa`, the baseline that EditKopioidenMaaraExit compares
// against. The reference notes are refreshed only after the reference text has been set.
void TFormPerus::LueAsetukset()
{
    if (!OhjaustiedotOlio)
        return;
    TVXOhjaustiedot &o = ohjaus();
    EditSahkoinenIlmoitus->setText(o.GetSahkoinenIlmoitusPolku());
    EditTyelIlmoitusPolku->setText(o.GetTyelIlmoitusPolku());
    EditKausiveroPolku->setText(o.GetKausiveroPolku());
    m_kopiotAlussa = o.GetPalkkalaskelmaKopioidenMaara();
    EditKopioidenMaara->setText(QString::number(m_kopiotAlussa));
    EditMaksajanTunnus->setText(o.GetMaksajanTunnus());
    EditVerotusYhteysHlo->setText(o.hae(Ohjausavain::VerotusYhteyshenkiloNimi));
    EditVerotusYhteysHloPuh->setText(o.hae(Ohjausavain::VerotusYhteyshenkiloPuhelin));
    EditOmaAloitteisetViitenro->setText(o.GetKausiveroOmaveroviite());
    EditOmaAloitteisetSaajanNimi->setText(o.GetKausiveroSaajanNimi());
    paivitaViiteHuomautukset();
    E_TyelSopNro->setText(DModVN->Hae_TyelSopNro());
    cbKirjaaSotu->setCurrentIndex(o.GetKirjaaSotu() ? 1 : 0);
    CB_OhjNimiTul->setCurrentIndex(o.hae(Ohjausavain::TulosteOhjelmaNimi) ? 1 : 0);
    Cb_password->setChecked(o.hae(Ohjausavain::XXIDUse));
    cbPalkkakuittaus->setChecked(o.hae(Ohjausavain::Palkkalaskelmakuittaus));
    cbKeskihinta->setChecked(o.hae(Ohjausavain::PaivaTapahtumaKeskihinta));
    cbSahkoinenKopio->setChecked(o.hae(Ohjausavain::SahkoinenKopio));
    valitse(RG_TS, tekstistaLuku(o.hae(Ohjausavain::Tyelohjaustiedot)));
    valitse(RG_IlmoitusTekniikka, tekstistaLuku(o.hae(Ohjausavain::Ilmoitustekniikka)));
    // Called after the contract radio is selected, so the enabled state of the period buttons and
    // the number follows the stored contract type.
    RG_TSExit();

    NaytaVerotili(*cbIBAN, o);

    comboToslaji->clear();
    // Document types are listed only when the company has the VIEN table. A failing query is
    // reported, and the box keeps whatever rows were added before the failure.
    if (YrityksenTauluOlemassa(QStringLiteral("VIEN"))) {
        try {
            TVNQuery q;
            q.setSql(QStringLiteral("SELECT TLaji, Selite FROM TOSLAJI"));
            q.open();
            for (q.first(); !q.eof(); q.next())
                comboToslaji->addItem(q.fieldByName(QStringLiteral("Selite")).asString(),
                                      q.fieldByName(QStringLiteral("TLaji")).asString());
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("LueAsetukset: ") + virheTeksti(e), 0);
        }
    }
    comboToslaji->setCurrentIndex(o.hae(Ohjausavain::OletusTositeLaji));
}

// Writes every field back to the control data, each one only when it differs from the stored
// value. An unparsable copy count, for example "abc", is reported and the field is reset to "1".
// The value 1 is then compared with the stored count, so a stored 3 becomes 1.
void TFormPerus::TalletaAsetukset()
{
    if (!OhjaustiedotOlio)
        return;
    TVXOhjaustiedot &o = ohjaus();
    const auto kopiot = Kokonaisluku(EditKopioidenMaara->text());
    if (!kopiot) {
        TDModVN::Ilmoita(QStringLiteral("Virheellinen luku kentässä \"Kopiomäärä...\"."), 0);
        EditKopioidenMaara->setText(QStringLiteral("1"));
    }
    if (kopiot.value_or(1) != o.GetPalkkalaskelmaKopioidenMaara())
        o.SetPalkkalaskelmaKopioidenMaara(kopiot.value_or(1));
    if (EditSahkoinenIlmoitus->text() != o.GetSahkoinenIlmoitusPolku())
        o.SetSahkoinenIlmoitusPolku(EditSahkoinenIlmoitus->text());
    if (EditTyelIlmoitusPolku->text() != o.GetTyelIlmoitusPolku())
        o.SetTyelIlmoitusPolku(EditTyelIlmoitusPolku->text());
    if (EditKausiveroPolku->text() != o.GetKausiveroPolku())
        o.SetKausiveroPolku(EditKausiveroPolku->text());
    if (EditVerotusYhteysHlo->text() != o.hae(Ohjausavain::VerotusYhteyshenkiloNimi))
        o.aseta(Ohjausavain::VerotusYhteyshenkiloNimi, EditVerotusYhteysHlo->text());
    if (EditVerotusYhteysHloPuh->text() != o.hae(Ohjausavain::VerotusYhteyshenkiloPuhelin))
        o.aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, EditVerotusYhteysHloPuh->text());
    if (EditOmaAloitteisetViitenro->text() != o.GetKausiveroOmaveroviite())
        o.SetKausiveroOmaveroviite(EditOmaAloitteisetViitenro->text());
    if ((cbKirjaaSotu->currentIndex() == 1) != o.GetKirjaaSotu())
        o.SetKirjaaSotu(cbKirjaaSotu->currentIndex() == 1);
    if (Cb_password->isChecked() != o.hae(Ohjausavain::XXIDUse))
        o.aseta(Ohjausavain::XXIDUse, Cb_password->isChecked());
    if (cbPalkkakuittaus->isChecked() != o.hae(Ohjausavain::Palkkalaskelmakuittaus))
        o.aseta(Ohjausavain::Palkkalaskelmakuittaus, cbPalkkakuittaus->isChecked());
    if (cbSahkoinenKopio->isChecked() != o.hae(Ohjausavain::SahkoinenKopio))
        o.aseta(Ohjausavain::SahkoinenKopio, cbSahkoinenKopio->isChecked());
    if (cbKeskihinta->isChecked() != o.hae(Ohjausavain::PaivaTapahtumaKeskihinta))
        o.aseta(Ohjausavain::PaivaTapahtumaKeskihinta, cbKeskihinta->isChecked());
    // The TyEL number is compared with the TyelSopNro key but written through Save_TyelSopNro of
    // the data module.
    if (E_TyelSopNro->text() != o.hae(Ohjausavain::TyelSopNro))
        DModVN->Save_TyelSopNro(E_TyelSopNro->text());
    // checkedId() is -1 when no button is checked. qMax turns that into "0", so an empty selection
    // stores the first option.
    const QString sopimus = QString::number(qMax(0, RG_TS->checkedId()));
    if (sopimus != o.hae(Ohjausavain::Tyelohjaustiedot))
        o.aseta(Ohjausavain::Tyelohjaustiedot, sopimus);
    const QString kausi = QString::number(qMax(0, RG_IlmoitusTekniikka->checkedId()));
    if (kausi != o.hae(Ohjausavain::Ilmoitustekniikka))
        o.aseta(Ohjausavain::Ilmoitustekniikka, kausi);
}

// Before pay year 2007 the LEL/TaEL rows are shown and enabled and the TyEL group is hidden. From
// 2007 on it is the other way round. The contract number is reloaded from storage, which replaces
// any unsaved text in its field.
void TFormPerus::asetaAsetussivunNakyvyys()
{
    const bool vanha = NykyinenPalkkavuosi < 2007;
    for (QWidget *w : {static_cast<QWidget *>(LabelLelNro), static_cast<QWidget *>(LabelTaELNro),
                       static_cast<QWidget *>(EditLelNro), static_cast<QWidget *>(EditTaELNro)}) {
        w->setVisible(vanha);
        w->setEnabled(vanha);
    }
    GB_Tyel->setVisible(!vanha);
    E_TyelSopNro->setText(DModVN->Hae_TyelSopNro());
}

// Returns true when there is no control data or when the IBAN equals the stored one. Only the IBAN
// is compared before anything is saved.
bool TFormPerus::TallennaVerotili()
{
    if (!OhjaustiedotOlio)
        return true;
    const TVXOhjaustiedot::Verotili tili = ValittuVerotili(*cbIBAN);
    if (tili.iban == ohjaus().GetKausiveroSaajanIBAN())
        return true;
    // A mistyped account stays in the box to be corrected, unstored.
    if (const QString virhe = VerotilinVirhe(tili.iban, QStringLiteral("Veroviraston IBAN")); !virhe.isEmpty()) {
        Viestit().viesti(virhe);
        return false;
    }
    ohjaus().TallennaVerotili(tili);
    return true;
}

// NormalisoiTyelSopNro rewrites `numero` in place and returns a message when there is one. The
// rewritten text goes back into the field even when a message is shown, and the return value tells
// whether the number was accepted.
bool TFormPerus::TarkistaTyelSopNro()
{
    QString numero = E_TyelSopNro->text();
    const QString viesti = NormalisoiTyelSopNro(numero);
    E_TyelSopNro->setText(numero);
    if (viesti.isEmpty())
        return true;
    Viestit().viesti(viesti);
    return false;
}

// Only id 1, the temporary employer, disables the period buttons and the number field. Id 0, and
// -1 when nothing is checked, enable them.
void TFormPerus::RG_TSExit()
{
    const bool tilapainen = RG_TS->checkedId() == 1;
    for (QAbstractButton *nappi : RG_IlmoitusTekniikka->buttons())
        nappi->setEnabled(!tilapainen);
    E_TyelSopNro->setEnabled(!tilapainen);
}

// An empty field is neither checked nor written. TarkistaLELNro may rewrite `numero`. If it
// changed, the new text is set and marked modified before kirjoita. A failed check returns focus
// to the field and writes nothing.
void TFormPerus::EditLelNroExit(TDBEdit *edit)
{
    QString numero = edit->text();
    if (numero.isEmpty())
        return;
    if (!TarkistaLELNro(numero)) {
        Viestit().virhe(QStringLiteral("Virhe LEL/TaEL-numerossa!"));
        edit->setFocus();
        return;
    }
    if (numero != edit->text()) {
        edit->setText(numero);
        edit->setModified(true);
    }
    edit->kirjoita();
}

// Warns only when the selected account's row is found and its IBAN field is missing or invalid.
// With no query or no matching row it stays silent. Rows from the older statement in
// avaaPankkitilit have no IBANTILINUMERO field, so each pick from them gives the warning.
void TFormPerus::RxDBLookupCombo1Change()
{
    if (!m_pankkitilit || !m_pankkitilit->locate(QStringLiteral("Nro"), RxDBLookupCombo1->value().toInt()))
        return;
    const Field *iban = m_pankkitilit->findField(QStringLiteral("IBANTILINUMERO"));
    if (iban && OnkoIBANOikein(iban->asString()))
        return;
    Viestit().virhe(QStringLiteral("Valintalistassa valittuna oleva pankkitili ei ole suomalainen tai on määritelty väärin.\n"
                                   "Tarkista onko  Iban-tilinumero syötetty oikein."));
}

// The editor returns an account number; zero or less means none was chosen. The list is reloaded
// in every case, even after an exception, so the combo shows any edits. A positive number is put
// into the Pankkitili field of OHJAUSTIEDOT in edit state; this method does not post it.
void TFormPerus::btnMuokkaaPankkitilejaClick()
{
    const auto &muokkaa = Perustietopalvelut().MuokkaaPankkitileja;
    if (!muokkaa)
        return;
    int nro = 0;
    try {
        nro = muokkaa(this);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    avaaPankkitilit();
    if (nro <= 0)
        return;
    Table &ohjaus = *DModVN->tb_OHJAUSTIEDOT;
    ohjaus.edit();
    ohjaus.fieldByName(QStringLiteral("Pankkitili")).setValue(nro);
}

// Like btnMuokkaaPankkitilejaClick, this does nothing when the service lacks the function, and it
// reports exceptions instead of passing them on.
void TFormPerus::SpeedButton6Click()
{
    const auto &muokkaa = Perustietopalvelut().MuokkaaPankkiohjelmia;
    if (!muokkaa)
        return;
    try {
        muokkaa(this);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
}

// Creates the query once, owned by the form, and reuses it on later calls. The IBAN statement,
// which skips factoring accounts, is tried first. If it throws, the statement for the older table
// is tried.
void TFormPerus::avaaPankkitilit()
{
    if (!m_pankkitilit) {
        m_pankkitilit = new TVNQuery(this);
    }
    const QStringList lauseet = {
        QStringLiteral("SELECT Nro, IBANTILINUMERO, IFNULL(TilinNimi, '') || ' (' || IFNULL(CAST(IBANTILINUMERO AS VARCHAR(35)), '') || ')' AS Pankkitili\n"
                       "FROM PTilit WHERE Factoring < 1 OR Factoring IS NULL"),
        QStringLiteral("SELECT Nro, TilinNro, IFNULL(TilinNimi, '') || ' (' || IFNULL(CAST(TilinNro AS VARCHAR(14)), '') || ')' AS Pankkitili FROM PTilit")};
    bool auki = false;
    for (const QString &lause : lauseet) {
        try {
            m_pankkitilit->close();
            m_pankkitilit->setSql(lause);
            m_pankkitilit->open();
            auki = true;
            break;
        } catch (const std::exception &) {
            // The older bank-account table lacks the IBAN and factoring columns.
        }
    }
    // The combo is cleared before the check. When neither statement opens, it stays empty and is
    // not bound.
    RxDBLookupCombo1->clear();
    if (!auki) {
        TDModVN::Ilmoita(QStringLiteral("AvaaPankkiTilit EI saa edes ilman factorin-kentää auki"), 0);
        return;
    }
    // Each item shows "name (account)" and holds Nro as its value. Binding comes after filling so
    // the stored Pankkitili value can select its item.
    for (m_pankkitilit->first(); !m_pankkitilit->eof(); m_pankkitilit->next())
        RxDBLookupCombo1->lisaa(m_pankkitilit->fieldByName(QStringLiteral("Pankkitili")).asString(),
                                m_pankkitilit->fieldByName(QStringLiteral("Nro")).asString());
    RxDBLookupCombo1->sido(DModVN->tb_OHJAUSTIEDOT, QStringLiteral("Pankkitili"));
}

// Remembers a line edit's text as the baseline that kirjoitaAsetus and
// EditOmaAloitteisetTilinroExit compare with. Widgets that are not line edits leave the baseline
// unchanged.
void TFormPerus::talletaVanhaTeksti(QWidget *edit)
{
    if (auto *rivi = qobject_cast<QLineEdit *>(edit))
        m_vanhaTeksti = rivi->text();
}

// Only the two contact-person edits are connected here, and any edit other than the name is stored
// as the phone number. The text is read back from storage so the field shows the stored form. The
// baseline is updated so a second editingFinished with no change writes nothing.
void TFormPerus::kirjoitaAsetus(QLineEdit *edit)
{
    if (edit->text() == m_vanhaTeksti)
        return;
    if (edit == EditVerotusYhteysHlo) {
        ohjaus().aseta(Ohjausavain::VerotusYhteyshenkiloNimi, edit->text());
        edit->setText(ohjaus().hae(Ohjausavain::VerotusYhteyshenkiloNimi));
    } else {
        ohjaus().aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, edit->text());
        edit->setText(ohjaus().hae(Ohjausavain::VerotusYhteyshenkiloPuhelin));
    }
    m_vanhaTeksti = edit->text();
}

// Tags 1 to 3 store a folder path and read it back. Tag 4 stores the payer id. Any other tag
// returns before the company file is touched.
void TFormPerus::AineistoPolkuExit(QLineEdit *edit)
{
    TVXOhjaustiedot &o = ohjaus();
    switch (edit->property("Tag").toInt()) {
    case 1:
        o.SetTyelIlmoitusPolku(edit->text());
        edit->setText(o.GetTyelIlmoitusPolku());
        break;
    case 2:
        o.SetKausiveroPolku(edit->text());
        edit->setText(o.GetKausiveroPolku());
        break;
    case 3:
        o.SetSahkoinenIlmoitusPolku(edit->text());
        edit->setText(o.GetSahkoinenIlmoitusPolku());
        break;
    case 4:
        // An empty payer id is accepted. Anything else must be exactly 9 characters: "12345678" is
        // refused, focus returns to the field and nothing is stored.
        if (!edit->text().isEmpty() && edit->text().size() != 9) {
            TDModVN::Ilmoita(QStringLiteral("Maksajatunnuksen tulee olla 9 merkkiä pitkä."), 0);
            edit->setFocus();
            return;
        }
        o.SetMaksajanTunnus(edit->text());
        edit->setText(o.GetMaksajanTunnus());
        break;
    default:
        return;
    }
    // After a store, the company's tiedot.dat is made to list the data folder name under the
    // `osio` section. The entry is written only when it is not already there.
    TXIniFile tiedot(TiedotDatPath(YritysHakemisto));
    const QString osio = QStringLiteral("VEXARO TIEDOSTOT");
    if (!TiedotDatArvoOlemassa(tiedot, osio, AineistoHakemistonNimi)) {
        QString avain;
        tiedot.WriteNumberedValue(osio, QStringLiteral("Hakemisto"), avain, AineistoHakemistonNimi);
    }
}

// The note about getting a new reference shows only when the field is empty. The RF note hides
// once the text contains "RF" anywhere in any case, so "rf1234" and "12RF" both hide it.
void TFormPerus::paivitaViiteHuomautukset()
{
    const QString viite = EditOmaAloitteisetViitenro->text();
    lblViitehuomautus->setVisible(viite.isEmpty());
    Label1rfalku->setVisible(!viite.toUpper().contains(QLatin1String("RF")));
}

// The notes are refreshed before the early return, so they follow the text even when nothing is
// stored. Tag 1 stores the reference and any other tag stores the receiver's name, each read back
// into the field afterwards.
void TFormPerus::EditOmaAloitteisetTilinroExit(QLineEdit *edit)
{
    paivitaViiteHuomautukset();
    if (edit->text() == m_vanhaTeksti)
        return;
    TVXOhjaustiedot &o = ohjaus();
    if (edit->property("Tag").toInt() == 1) {
        o.SetKausiveroOmaveroviite(edit->text());
        edit->setText(o.GetKausiveroOmaveroviite());
    } else {
        o.SetKausiveroSaajanNimi(edit->text());
        edit->setText(o.GetKausiveroSaajanNimi());
    }
    m_vanhaTeksti = edit->text();
}

// An unparsable count is reported, reset to "1" and given focus, and nothing is stored. A valid
// count equal to the baseline is skipped. Otherwise it is stored, read back and becomes the new
// baseline: with 1 stored, typing 2 stores 2 and shows the stored value.
void TFormPerus::EditKopioidenMaaraExit()
{
    const auto kopiot = Kokonaisluku(EditKopioidenMaara->text());
    if (!kopiot) {
        TDModVN::Ilmoita(QStringLiteral("Virheellinen arvo kenttässä kopiomäärä!"), 0);
        EditKopioidenMaara->setText(QStringLiteral("1"));
        EditKopioidenMaara->setFocus();
        return;
    }
    if (*kopiot == m_kopiotAlussa)
        return;
    ohjaus().SetPalkkalaskelmaKopioidenMaara(*kopiot);
    m_kopiotAlussa = ohjaus().GetPalkkalaskelmaKopioidenMaara();
    EditKopioidenMaara->setText(QString::number(m_kopiotAlussa));
}
