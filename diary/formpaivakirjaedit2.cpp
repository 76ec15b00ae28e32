/*
 * Builds the serial-entry variant of the diary form. It reuses the base form's bound fields
 * through the tag constructor, lays each one out beside a tick box, and adds number fields for the
 * type and work site. A ticked box keeps its field's value into the next event and takes the field
 * off the Tab path; the boxes can be changed only in the settings mode that "Asetukset" toggles,
 * which disables everything else. "Lisää" remembers the repeating values, stores the event, starts
 * the next one and puts the kept values back, while for an existing event it acts as OK.
 */
#include "diary/formpaivakirjaedit2.h"

#include "framework/controls/dbpvmedit.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The tag constructor makes and wires the base fields without laying them out, so this form adds
// its own widgets and layout.
TFormPaivakirjaEdit2::TFormPaivakirjaEdit2(QWidget *owner)
    : TFormPaivakirjaEdit(owner, OmaAsettelu {})
{
    setObjectName(QStringLiteral("FormPaivakirjaEdit2"));
    luoRuudut();
    asettele();
    resize(660, 600);
}

void TFormPaivakirjaEdit2::luoRuudut()
{
    // The type and site can also be typed by number; these narrow fields are bound to the same
    // TLaji and Tyokohde as the lists.
    const auto numero = [this](const char *nimi, const QString &kentanNimi) {
        auto *e = new TDBEdit(PanelData);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, kentanNimi);
        e->setMaximumWidth(70);
        return e;
    };
    DBEdit_TapL = numero("DBEdit_TapL", QStringLiteral("TLaji"));
    DBEdit_TKn = numero("DBEdit_TKn", QStringLiteral("Tyokohde"));
    LabelOhje = new QLabel(QStringLiteral("( Rastittu kenttä \"muistaa\" arvon syötettäessä tapahtumia ja kursori liikkuu "
                                          "vain rastittomissa kentissä )"),
                           PanelData);
    LabelOhje->setObjectName(QStringLiteral("LabelOhje"));
    LabelOhje->setWordWrap(true);
    BtnAsetukset = new QPushButton(QStringLiteral("Asetukset"), PanelData);
    BtnAsetukset->setObjectName(QStringLiteral("BtnAsetukset"));
    BtnAsetukset->setAutoDefault(false);
    // Enter on "Lisää" stores the event, as a click does.
    BtnLisaa->setAutoDefault(true);

    const auto ruutu = [this](const char *nimi) {
        auto *c = new QCheckBox(PanelData);
        c->setObjectName(QString::fromLatin1(nimi));
        c->setToolTip(QStringLiteral("Rastittu kenttä muistaa arvonsa, eikä kursori pysähdy siihen"));
        connect(c, &QCheckBox::toggled, this, [this] { AsetaSarkaimet(); });
        return c;
    };
    cb_pvm = ruutu("cb_pvm");
    cb_TLn = ruutu("cb_TLn");
    cb_TLni = ruutu("cb_TLni");
    cb_TKn = ruutu("cb_TKn");
    cb_TKni = ruutu("cb_TKni");
    cb_a = ruutu("cb_a");
    cb_LK = ruutu("cb_LK");
    cb_tja = ruutu("cb_tja");
    CB_hlo = ruutu("CB_hlo");
    cb_kpl = ruutu("cb_kpl");
    // Each pair joins a box to its field in the order of the form; AsetaSarkaimet, asettele and
    // the settings mode all walk this list.
    m_parit = {Pari {cb_pvm, EditPvm},           Pari {cb_TLn, DBEdit_TapL},       Pari {cb_TLni, ComboTLaji},
               Pari {cb_TKn, DBEdit_TKn},        Pari {cb_TKni, ComboTyokohde},    Pari {cb_a, DBEditAHinta},
               Pari {cb_LK, DBEditKorjaus},      Pari {cb_tja, DBEditPoimijaNro}, Pari {CB_hlo, RxComboTyontekija},
               Pari {cb_kpl, DBEditMaara}};
    // These widgets are disabled in settings mode along with the pairs' fields.
    m_muut = {BtnLisaa, MemoLisatietoja, BtnEd, BtnSeur, BtnOk, BtnPeruuta, BitBtn1};
    // The boxes stay disabled outside settings mode.
    for (const Pari &p : m_parit)
        p.ruutu->setEnabled(false);

    connect(BtnAsetukset, &QPushButton::clicked, this, [this] { Act_asetuksetExecute(); });
    // A type or site typed by its number shows in its list and sets the price.
    Poistumiset->lisaa(DBEdit_TapL, [this] {
        ComboTLaji->setValue(dsEdit->fieldByName(QStringLiteral("TLaji")).asString());
        HaeAHinta();
    });
    Poistumiset->lisaa(DBEdit_TKn, [this] {
        ComboTyokohde->setValue(dsEdit->fieldByName(QStringLiteral("Tyokohde")).asString());
        HaeAHinta();
    });
}

// Each row has five columns: box, label, field, a second box or nothing, and a second field or
// note; the last column takes the spare width.
void TFormPaivakirjaEdit2::asettele()
{
    auto *sarake = new QVBoxLayout(PanelData);
    auto *toistuvat = new QGroupBox(QStringLiteral("Toistuvat tiedot"), PanelData);
    auto *pysty = new QVBoxLayout(toistuvat);
    pysty->addWidget(LabelOhje);
    auto *r = new QGridLayout;
    pysty->addLayout(r);
    const auto rivi = [&](int n, QCheckBox *ruutu, QWidget *otsikko, QWidget *kentta, QCheckBox *ruutu2 = nullptr,
                          QWidget *kentta2 = nullptr) {
        if (ruutu)
            r->addWidget(ruutu, n, 0);
        if (auto *l = qobject_cast<QLabel *>(otsikko))
            l->setBuddy(kentta);
        r->addWidget(otsikko, n, 1);
        r->addWidget(kentta, n, 2);
        if (ruutu2)
            r->addWidget(ruutu2, n, 3);
        if (kentta2)
            r->addWidget(kentta2, n, 4);
    };
    const auto otsikko = [this](const QString &teksti) { return new QLabel(teksti, PanelData); };
    rivi(0, cb_pvm, otsikko(QStringLiteral("Päivämäärä")), EditPvm);
    rivi(1, cb_TLn, otsikko(QStringLiteral("Tapahtumalaji")), DBEdit_TapL, cb_TLni, ComboTLaji);
    rivi(2, cb_TKn, otsikko(QStringLiteral("Työkohde")), DBEdit_TKn, cb_TKni, ComboTyokohde);
    rivi(3, cb_a, otsikko(QStringLiteral("á-hinta")), DBEditAHinta, nullptr, cbLukitseHinta);
    rivi(4, cb_LK, otsikko(QStringLiteral("Laatukorjaus")), DBEditKorjaus, nullptr, otsikko(QStringLiteral("%")));
    rivi(5, cb_tja, LabelPoimijanumero, DBEditPoimijaNro, CB_hlo, RxComboTyontekija);
    rivi(6, cb_kpl, otsikko(QStringLiteral("Määrä")), DBEditMaara, nullptr, ComboYksikko);
    rivi(7, nullptr, otsikko(QStringLiteral("Yhteensä")), DBEditYhteensa);
    r->setColumnStretch(4, 1);
    auto *napit = new QHBoxLayout;
    napit->addWidget(BtnLisaa);
    napit->addWidget(BtnAsetukset);
    napit->addStretch(1);
    napit->addWidget(LabelKuitattu);
    pysty->addLayout(napit);
    sarake->addWidget(toistuvat);
    sarake->addWidget(findChild<QGroupBox *>(QStringLiteral("GroupLisatietoja")));
    sarake->addStretch(1);
    // The cursor's path: each box before its field, in the order of the fields.
    QWidget *edellinen = nullptr;
    for (const Pari &p : m_parit) {
        // Outside settings mode the boxes are disabled and take no focus, so Tab stops only at the
        // fields; in settings mode the fields are disabled, so Tab walks the boxes.
        for (QWidget *w : {static_cast<QWidget *>(p.ruutu), p.kentta}) {
            if (edellinen)
                setTabOrder(edellinen, w);
            edellinen = w;
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *> {BtnLisaa, BtnAsetukset, MemoLisatietoja}) {
        setTabOrder(edellinen, w);
        edellinen = w;
    }
}

// A ticked field keeps click focus only, so Tab passes it, and the first unticked field in pair
// order becomes the start of each new event: with the date and the type number ticked and the type
// list not, the type list comes first.
void TFormPaivakirjaEdit2::AsetaSarkaimet()
{
    bool loytyi = false;
    for (const Pari &p : m_parit) {
        const bool vapaa = !p.ruutu->isChecked();
        p.kentta->setFocusPolicy(vapaa ? Qt::StrongFocus : Qt::ClickFocus);
        if (vapaa && !loytyi) {
            loytyi = true;
            EnsimmainenKentta = p.kentta;
        }
    }
    // With every box ticked the first field chosen before stays.
}

// Nothing happens before any field has been chosen; a line edit's text is selected so that typing
// replaces it.
void TFormPaivakirjaEdit2::SiirryEnsimmaiseen()
{
    if (!EnsimmainenKentta)
        return;
    EnsimmainenKentta->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(EnsimmainenKentta))
        e->selectAll();
}

// Settings mode swaps what can be used: the boxes on, and the fields, the other buttons, the
// previous and next actions and the lock box off. Leaving it recomputes the Tab stops from the new
// ticks and goes to the first free field.
void TFormPaivakirjaEdit2::asetaAsetusTila(bool paalla)
{
    m_asetusTila = paalla;
    for (const Pari &p : m_parit) {
        p.ruutu->setEnabled(paalla);
        p.kentta->setEnabled(!paalla);
    }
    for (QWidget *w : std::as_const(m_muut))
        w->setEnabled(!paalla);
    for (QAction *a : {Act_Edellinen, Act_Seuraava})
        a->setEnabled(!paalla);
    cbLukitseHinta->setEnabled(!paalla);
    setWindowTitle(paalla ? QStringLiteral("Tapahtuman syöttö (Asetus tila)") : QStringLiteral("Tapahtuman syöttö"));
    BtnAsetukset->setText(paalla ? QStringLiteral("Tall. Asetukset") : QStringLiteral("Asetukset"));
    if (paalla) {
        cb_pvm->setFocus();
        return;
    }
    AsetaSarkaimet();
    SiirryEnsimmaiseen();
}

void TFormPaivakirjaEdit2::Act_asetuksetExecute()
{
    // A value being typed is taken before the fields are disabled.
    otaKirjoitetut();
    asetaAsetusTila(!m_asetusTila);
}

// Only seven boxes decide what is kept: the type, site and worker lists edit the same fields as
// their number fields, so their ticks change only the Tab path.
syottotuki::Pidettavat TFormPaivakirjaEdit2::pidettavat() const
{
    syottotuki::Pidettavat p;
    p.pvm = cb_pvm->isChecked();
    p.tlaji = cb_TLn->isChecked();
    p.tyokohde = cb_TKn->isChecked();
    p.ahinta = cb_a->isChecked();
    p.korjaus = cb_LK->isChecked();
    p.tekija = cb_tja->isChecked();
    p.maara = cb_kpl->isChecked();
    return p;
}

// For an existing event the button is OK, and true is returned only when OK closed the form.
bool TFormPaivakirjaEdit2::Act_LisaaExecute()
{
    if (MuokkausTila) {
        Act_OKExecute();
        return !isVisible();
    }
    if (!otaKirjoitetut())
        return false;
    // The total is computed again from the taken values before the post.
    laskeYhteensa();
    Dataset &pk = *dsEdit;
    // The repeating values are read before the post and insert, because the insert starts a fresh
    // record.
    const syottotuki::Toistuvat toistuvat = syottotuki::TallennaToistuvat(pk);
    if (!tallennaJaAloitaUusi())
        return false;
    // Only the values whose boxes are ticked are put into the new record, and the lists are then
    // set to match it.
    syottotuki::PalautaToistuvat(pk, toistuvat, pidettavat());
    ComboTLaji->setValue(pk.fieldByName(QStringLiteral("TLaji")).asString());
    ComboTyokohde->setValue(pk.fieldByName(QStringLiteral("Tyokohde")).asString());
    SiirryEnsimmaiseen();
    muistaAlku();
    return true;
}

void TFormPaivakirjaEdit2::numerostaPoistuttu()
{
    if (!muokattavana())
        return;
    // The user is told of a refused number; the cursor stays where it went.
    QString viesti;
    const syottotuki::Numero numero = syottotuki::TarkistaNumero(PoimijaTila(), viesti);
    syottotuki::NumeronTarkistus(DBEditPoimijaNro, viesti, false);
    // Without picker mode, the shared HaePoimijaTekijasta runs before the price is fetched.
    if (!PoimijaTila())
        syottotuki::HaePoimijaTekijasta();
    if (!PoimijaTila() || numero == syottotuki::Numero::Kelpaa)
        HaeAHinta();
}

void TFormPaivakirjaEdit2::showEvent(QShowEvent *event)
{
    // A form closed in the settings mode opens for entry again.
    if (m_asetusTila)
        asetaAsetusTila(false);
    // The base sets the title, the picker mode, the lock and the price; the lines below then
    // override its choices of buttons and focus.
    TFormPaivakirjaEdit::showEvent(event);
    const bool lisays = dsEdit->state() == Dataset::State::Insert;
    // MuokkausTila makes "Lisää" act as OK for an existing event.
    MuokkausTila = !lisays;
    BtnLisaa->setVisible(true);
    BtnLisaa->setText(lisays ? QStringLiteral("Lisää") : QStringLiteral("OK"));
    // The boxes stay disabled until settings mode is chosen.
    for (const Pari &p : m_parit)
        p.ruutu->setEnabled(false);
    AsetaSarkaimet();
    // Focus goes to the first free field, once one has been chosen, instead of the base's number
    // or date field.
    SiirryEnsimmaiseen();
}
