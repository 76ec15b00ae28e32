/*
 * Builds and runs the settings dialog of daily events: entry mode, scale use and its port, zeroing
 * and change limits, box-picking defaults, automatic backup and quality corrections. showEvent
 * loads every control from OhjaustiedotOlio each time the dialog appears, the click handlers keep
 * the dependent panels and labels in step, and btnOKClick writes everything back once every typed
 * number is accepted. done runs on every way out, OK or cancel, and refuses to close while the
 * Vaaka role lacks a scale ID or backup is on without a folder.
 */
#include "diary/asetukset.h"

#include "data/ohjaustiedot.h"
#include "data/vnquery.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "platform/db/field.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

// Integer box named nimi and limited to the inclusive range alin to ylin; the parent widget owns
// it.
QSpinBox *kokonaisluku(QWidget *parent, const char *nimi, int alin, int ylin)
{
    auto *s = new TKokonaislukuKentta(parent);
    s->setObjectName(QString::fromLatin1(nimi));
    s->setRange(alin, ylin);
    return s;
}

// Decimal box with three decimals and the range -100 to 100, used for both the zeroing limit in
// kilograms and the change limit.
QDoubleSpinBox *desimaaliluku(QWidget *parent, const char *nimi)
{
    auto *s = new TDesimaalilukuKentta(parent);
    s->setObjectName(QString::fromLatin1(nimi));
    s->setDecimals(3);
    s->setRange(-100, 100);
    return s;
}

QRadioButton *valinta(QWidget *parent, const char *nimi, const QString &teksti)
{
    auto *r = new QRadioButton(teksti, parent);
    r->setObjectName(QString::fromLatin1(nimi));
    return r;
}

// Every switch of this dialog reads "Käytössä"; only the object name tells them apart.
QCheckBox *kaytossa(QWidget *parent, const char *nimi)
{
    auto *c = new QCheckBox(QStringLiteral("Käytössä"), parent);
    c->setObjectName(QString::fromLatin1(nimi));
    return c;
}

} // namespace

// Lays out the dialog from top to bottom: entry mode, the "Muut" grid and the buttons. In the grid
// the left column holds the general fields and the scale role, the right column the two scale
// panels, and the backup and quality rows span both columns. The values are loaded in showEvent,
// not here.
TFormPaivakirjaAsetukset::TFormPaivakirjaAsetukset(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaAsetukset"));
    setWindowTitle(QStringLiteral("Päivätapahtumien asetukset"));
    setProperty("helpContext", 10550);
    auto *runko = new QVBoxLayout(this);

    auto *syotto = new QGroupBox(QStringLiteral("Syöttötapa"), this);
    auto *syottoRivi = new QHBoxLayout(syotto);
    rbPoimijaNro = valinta(syotto, "rbPoimijaNro", QStringLiteral("Poimijanumero"));
    rbTekijaNro = valinta(syotto, "rbTekijaNro", QStringLiteral("Työntekijänumero"));
    syottoRivi->addWidget(rbPoimijaNro);
    syottoRivi->addWidget(rbTekijaNro);
    syottoRivi->addStretch(1);
    runko->addWidget(syotto);

    auto *muut = new QGroupBox(QStringLiteral("Muut"), this);
    // Grid rows: row 0 holds the two columns, row 1 the backup group, row 2 the quality group.
    auto *muutRunko = new QGridLayout(muut);
    runko->addWidget(muut);
    auto *vasen = new QVBoxLayout;
    auto *oikea = new QVBoxLayout;
    muutRunko->addLayout(vasen, 0, 0);
    muutRunko->addLayout(oikea, 0, 1);

    auto *yleiset = new QFormLayout;
    EditSelite = new QLineEdit(muut);
    EditSelite->setObjectName(QStringLiteral("EditSelite"));
    yleiset->addRow(QStringLiteral("Päiväansioiden selite palkankuittauksessa"), EditSelite);
    // Scale ID 0 counts as unset: done refuses to close while the Vaaka role is chosen with 0.
    VaakaId = kokonaisluku(muut, "VaakaId", 0, 100);
    yleiset->addRow(QStringLiteral("Vaa'an tunnus"), VaakaId);
    vasen->addLayout(yleiset);

    auto *valtasuhde = new QGroupBox(QStringLiteral("Valtasuhde"), muut);
    valtasuhde->setObjectName(QStringLiteral("RadioGroupValtasuhde"));
    auto *valtaRivi = new QHBoxLayout(valtasuhde);
    rbValtasuhdeVexarion = valinta(valtasuhde, "rbValtasuhdeVexarion", QStringLiteral("Vexarion"));
    rbValtasuhdeVaaka = valinta(valtasuhde, "rbValtasuhdeVaaka", QStringLiteral("Vaaka"));
    valtaRivi->addWidget(rbValtasuhdeVexarion);
    valtaRivi->addWidget(rbValtasuhdeVaaka);
    valtaRivi->addStretch(1);
    vasen->addWidget(valtasuhde);

    auto *vaakaKaytossa = new QGroupBox(QStringLiteral("Vaaka kaytössä"), muut);
    vaakaKaytossa->setObjectName(QStringLiteral("RadioGroupVaakaKaytossa"));
    auto *kaytossaSarake = new QVBoxLayout(vaakaKaytossa);
    rbVaakaKaytossaKylla = valinta(vaakaKaytossa, "rbVaakaKaytossaKylla", QStringLiteral("Kyllä"));
    rbVaakaKaytossaEi = valinta(vaakaKaytossa, "rbVaakaKaytossaEi",
                                QStringLiteral("Ei (syötetään vain koppamääriä, ei kiloja)"));
    kaytossaSarake->addWidget(rbVaakaKaytossaKylla);
    kaytossaSarake->addWidget(rbVaakaKaytossaEi);
    vasen->addWidget(vaakaKaytossa);
    // Both buttons run the same handler, which reads which one is checked, so either click gives
    // the same result.
    connect(rbVaakaKaytossaKylla, &QRadioButton::clicked, this, [this] { RadioButtonVaakaKaytossa1Click(); });
    connect(rbVaakaKaytossaEi, &QRadioButton::clicked, this, [this] { RadioButtonVaakaKaytossa1Click(); });

    // The scale's own settings.
    PanelVaakaAsetukset = new QWidget(muut);
    // Shown only while the scale is in use; RadioButtonVaakaKaytossa1Click swaps it with
    // PanelVaakaEiKaytossa.
    PanelVaakaAsetukset->setObjectName(QStringLiteral("PanelVaakaAsetukset"));
    auto *vaakaSarake = new QVBoxLayout(PanelVaakaAsetukset);
    vaakaSarake->setContentsMargins(0, 0, 0, 0);
    auto *porttiRivi = new QFormLayout;
    vaaka_portti = new QComboBox(PanelVaakaAsetukset);
    vaaka_portti->setObjectName(QStringLiteral("vaaka_portti"));
    // Editable so that a port not listed at show time can still be typed; the text, not the index,
    // is saved.
    vaaka_portti->setEditable(true);
    vaaka_portti->setMinimumContentsLength(16);
    porttiRivi->addRow(QStringLiteral("Tietoliikenneportti"), vaaka_portti);
    vaakaSarake->addLayout(porttiRivi);
    auto *nollaus = new QGroupBox(QStringLiteral("Vaa'an nollaus"), PanelVaakaAsetukset);
    auto *nollausRivi = new QHBoxLayout(nollaus);
    vaaka_nolla_ok = kaytossa(nollaus, "vaaka_nolla_ok");
    nollausraja = desimaaliluku(nollaus, "nollausraja");
    nollausRivi->addWidget(vaaka_nolla_ok);
    nollausRivi->addWidget(new QLabel(QStringLiteral("Nollausarvo:"), nollaus));
    nollausRivi->addWidget(nollausraja);
    nollausRivi->addWidget(new QLabel(QStringLiteral("Kg"), nollaus));
    vaakaSarake->addWidget(nollaus);
    auto *erotus = new QGroupBox(QStringLiteral("Erotus +/- edellinen vaakaus"), PanelVaakaAsetukset);
    auto *erotusRivi = new QGridLayout(erotus);
    Muutos_kaytossa = kaytossa(erotus, "Muutos_kaytossa");
    muutospros = desimaaliluku(erotus, "muutospros");
    // It stands beside its switch, not a caption: its refusal is named by its group.
    muutospros->setAccessibleName(erotus->title());
    // Minutes the change limit stays in force, 0 to 59.
    aikaraja = kokonaisluku(erotus, "aikaraja", 0, 59);
    erotusRivi->addWidget(Muutos_kaytossa, 0, 0);
    erotusRivi->addWidget(muutospros, 0, 1);
    erotusRivi->addWidget(new QLabel(QStringLiteral("Kg"), erotus), 0, 2);
    erotusRivi->addWidget(new QLabel(QStringLiteral("Voimassa"), erotus), 1, 0);
    erotusRivi->addWidget(aikaraja, 1, 1);
    erotusRivi->addWidget(new QLabel(QStringLiteral("Minuuttia"), erotus), 1, 2);
    vaakaSarake->addWidget(erotus);
    oikea->addWidget(PanelVaakaAsetukset);

    // Box picking without a scale.
    PanelVaakaEiKaytossa = new QGroupBox(QStringLiteral("Koppapoiminnan asetukset"), muut);
    PanelVaakaEiKaytossa->setObjectName(QStringLiteral("PanelVaakaEiKaytossa"));
    auto *koppa = new QFormLayout(PanelVaakaEiKaytossa);
    // Each item's data is a two-element list, the event type's Tunnus and its unit abbreviation;
    // taytaTapahtumalajit fills it, DBLookupComboBox1Click reads position 1 and btnOKClick
    // position 0.
    DBLookupComboBox1 = new QComboBox(PanelVaakaEiKaytossa);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumContentsLength(20);
    koppa->addRow(QStringLiteral("Tapahtumalaji"), DBLookupComboBox1);
    auto *maaraRivi = new QHBoxLayout;
    // Default amount per entry, set to 1 whenever this panel is newly revealed.
    RxCalcEditOletusMaara = kokonaisluku(PanelVaakaEiKaytossa, "RxCalcEditOletusMaara", 0, 100);
    LabelYksikko = new QLabel(PanelVaakaEiKaytossa);
    LabelYksikko->setObjectName(QStringLiteral("LabelYksikko"));
    maaraRivi->addWidget(RxCalcEditOletusMaara);
    maaraRivi->addWidget(LabelYksikko, 1);
    koppa->addRow(QStringLiteral("Oletusmäärä"), maaraRivi);
    oikea->addWidget(PanelVaakaEiKaytossa);
    // activated fires only on the user's choice, so showEvent calls DBLookupComboBox1Click itself
    // after setting the index.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1Click(); });

    auto *varmuus = new QGroupBox(QStringLiteral("Päivätapahtumien automaattinen  varmuuskopiointi"), muut);
    auto *varmuusRivi = new QGridLayout(varmuus);
    Varmuuskopio_kaytossa = kaytossa(varmuus, "Varmuuskopio_kaytossa");
    // The folder is a label, not an edit: it changes only through Button1's folder dialog or in
    // showEvent.
    Varmuuskopio_hakemisto = new QLabel(varmuus);
    Varmuuskopio_hakemisto->setObjectName(QStringLiteral("Varmuuskopio_hakemisto"));
    Button1 = new QPushButton(QStringLiteral("Valitse"), varmuus);
    Button1->setObjectName(QStringLiteral("Button1"));
    varmuusRivi->addWidget(Varmuuskopio_kaytossa, 0, 0);
    varmuusRivi->addWidget(new QLabel(QStringLiteral("Varmuuskopiohakemisto"), varmuus), 1, 0);
    varmuusRivi->addWidget(Varmuuskopio_hakemisto, 1, 1);
    varmuusRivi->addWidget(Button1, 1, 2);
    varmuusRivi->setColumnStretch(1, 1);
    muutRunko->addWidget(varmuus, 1, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto *laatu = new QGroupBox(QStringLiteral("Laatukorjaukset"), muut);
    auto *laatuRivi = new QHBoxLayout(laatu);
    // Four quality classes, laatukorj[0] to laatukorj[3], shown as "Luokka 1" to "Luokka 4"; the
    // empty name given to kokonaisluku is replaced right away.
    for (int i = 0; i < 4; ++i) {
        laatukorj[i] = kokonaisluku(laatu, "", 0, 100);
        laatukorj[i]->setObjectName(QStringLiteral("laatukorj%1").arg(i + 1));
        laatuRivi->addWidget(new QLabel(QStringLiteral("Luokka %1").arg(i + 1), laatu));
        laatuRivi->addWidget(laatukorj[i]);
        laatuRivi->addWidget(new QLabel(QStringLiteral("%"), laatu));
    }
    laatuRivi->addStretch(1);
    muutRunko->addWidget(laatu, 2, 0, 1, 2);

    // A box whose rule is switched off goes back to the number it holds: a
    // number typed there and refused is never kept.
    const auto saannonMukaan = [](QAbstractSpinBox *luku, bool paalla) {
        // Only switching off touches the text; switching on keeps whatever the box holds. The
        // reference cast throws std::bad_cast for a box that is not a HylkaavaKentta, so only such
        // boxes may be passed.
        if (!paalla && !dynamic_cast<HylkaavaKentta &>(*luku).otaKirjoitettu().isEmpty())
            luku->interpretText();
        luku->setEnabled(paalla);
    };
    connect(vaaka_nolla_ok, &QCheckBox::toggled, this, [this, saannonMukaan](bool paalla) {
        saannonMukaan(nollausraja, paalla);
    });
    // One switch governs both the change limit and its time limit.
    connect(Muutos_kaytossa, &QCheckBox::toggled, this, [this, saannonMukaan](bool paalla) {
        saannonMukaan(muutospros, paalla);
        saannonMukaan(aikaraja, paalla);
    });
    // Only the folder label dims; Button1 stays usable while backup is off.
    connect(Varmuuskopio_kaytossa, &QCheckBox::toggled, Varmuuskopio_hakemisto, &QWidget::setEnabled);
    // editingFinished fires on Enter or loss of focus, so the description is stored at once rather
    // than at OK, and cancelling does not undo it.
    connect(EditSelite, &QLineEdit::editingFinished, this, [this] { EditSeliteExit(); });

    auto *napit = new QHBoxLayout;
    napit->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnPeruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    btnPeruuta->setObjectName(QStringLiteral("btnPeruuta"));
    napit->addWidget(btnOK);
    napit->addWidget(btnPeruuta);
    runko->addLayout(napit);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // reject goes through done, so done's checks apply to cancelling as well.
    connect(btnPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

// Refills the event-type list from the company database, sorted by name with Finnish collation;
// the LEFT JOIN keeps a type whose unit has no row.
void TFormPaivakirjaAsetukset::taytaTapahtumalajit()
{
    DBLookupComboBox1->clear();
    TVNQuery q;
    q.setSql(QStringLiteral("SELECT t.Tunnus, t.Nimi, y.Lyhenne FROM VN_PK_TLajit t "
                            "LEFT JOIN VN_PK_Yksikot y ON y.Tunnus = t.Yksikko ORDER BY t.Nimi COLLATE FINNISH"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        DBLookupComboBox1->addItem(q.fieldByName(QStringLiteral("Nimi")).asString(),
                                   QVariantList{q.fieldByName(QStringLiteral("Tunnus")).asInteger(),
                                                q.fieldByName(QStringLiteral("Lyhenne")).asString()});
    }
}

// Loads the controls anew at every showing, so a reused dialog shows the stored settings, not the
// last edits. Each radio pair is set by choosing which of its two buttons to check.
void TFormPaivakirjaAsetukset::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    TVXOhjaustiedot &o = *OhjaustiedotOlio;
    (o.GetPoimijaSyotto() ? rbPoimijaNro : rbTekijaNro)->setChecked(true);
    (o.hae(Ohjausavain::VaakaIsanta) ? rbValtasuhdeVexarion : rbValtasuhdeVaaka)->setChecked(true);
    vaaka_nolla_ok->setChecked(o.hae(Ohjausavain::NollausKaytossa));
    // toggled fires only when the state changes, so the enabled state is set here directly after
    // setChecked.
    nollausraja->setEnabled(vaaka_nolla_ok->isChecked());
    Muutos_kaytossa->setChecked(o.hae(Ohjausavain::MuutosprosKaytossa));
    muutospros->setEnabled(Muutos_kaytossa->isChecked());
    aikaraja->setEnabled(Muutos_kaytossa->isChecked());
    (o.hae(Ohjausavain::VaakaKaytossa) ? rbVaakaKaytossaKylla : rbVaakaKaytossaEi)->setChecked(true);
    // setChecked does not emit clicked, so the panel swap is run by hand.
    RadioButtonVaakaKaytossa1Click();
    taytaTapahtumalajit();
    const int oletusLaji = o.hae(Ohjausavain::OletusTlaji);
    // Index -1 first so that a stored type missing from the list leaves nothing chosen instead of
    // the first item that addItem made current.
    DBLookupComboBox1->setCurrentIndex(-1);
    // Example: a stored 7 and items with Tunnus 3, 7 and 9 select index 1; the loop runs to the
    // end, so the last match wins.
    for (int i = 0; i < DBLookupComboBox1->count(); ++i) {
        if (DBLookupComboBox1->itemData(i).toList().value(0).toInt() == oletusLaji)
            DBLookupComboBox1->setCurrentIndex(i);
    }
    // Updates the unit label; with nothing chosen currentData is invalid and the label empties.
    DBLookupComboBox1Click();
    // The stored percentage is text read with either a decimal comma or a point, with 0 passed to
    // StrToFloatDef as its fallback.
    muutospros->setValue(StrToFloatDef(o.hae(Ohjausavain::MuutosPros), 0, DecimalPoint::CommaOrPoint));
    VaakaId->setValue(o.hae(Ohjausavain::VaakaId).toInt());
    EditSelite->setText(o.GetKuittausSelite());
    const QString luokat[4] = {o.hae(Ohjausavain::LaatuKorj1), o.hae(Ohjausavain::LaatuKorj2), o.hae(Ohjausavain::LaatuKorj3), o.hae(Ohjausavain::LaatuKorj4)};
    for (int i = 0; i < 4; ++i)
        laatukorj[i]->setValue(luokat[i].toInt());
    RxCalcEditOletusMaara->setValue(o.hae(Ohjausavain::OletusMaara));
    nollausraja->setValue(o.GetNollausraja());
    aikaraja->setValue(o.hae(Ohjausavain::PoimintaAika));
    // The port list is rebuilt from the ports present now; setEditText then restores the stored
    // port even when it is not among them.
    vaaka_portti->clear();
    for (const QSerialPortInfo &portti : QSerialPortInfo::availablePorts())
        vaaka_portti->addItem(portti.systemLocation());
    vaaka_portti->setEditText(o.hae(Ohjausavain::Vaakaportti));
    Varmuuskopio_kaytossa->setChecked(o.hae(Ohjausavain::VarmuuskopiointiKaytossa));
    Varmuuskopio_hakemisto->setEnabled(Varmuuskopio_kaytossa->isChecked());
    Varmuuskopio_hakemisto->setText(o.hae(Ohjausavain::VarmuuskopiointiHakemisto));
}

void TFormPaivakirjaAsetukset::RadioButtonVaakaKaytossa1Click()
{
    const bool vaaka = rbVaakaKaytossaKylla->isChecked();
    PanelVaakaAsetukset->setVisible(vaaka);
    // isHidden is read before setVisible, so only a change from hidden to shown resets the amount.
    // In showEvent the stored amount is set later, so this reset matters only for the user's
    // clicks.
    const bool naytetaan = !vaaka && PanelVaakaEiKaytossa->isHidden();
    PanelVaakaEiKaytossa->setVisible(!vaaka);
    if (naytetaan)
        RxCalcEditOletusMaara->setValue(1);
}

void TFormPaivakirjaAsetukset::DBLookupComboBox1Click()
{
    LabelYksikko->setText(DBLookupComboBox1->currentData().toList().value(1).toString());
}

void TFormPaivakirjaAsetukset::EditSeliteExit()
{
    TVXOhjaustiedot &o = *OhjaustiedotOlio;
    // Stored cut to 20 characters, then the box shows back what the control data holds; 25
    // characters typed leave the first 20.
    if (EditSelite->text() != o.GetKuittausSelite())
        o.SetKuittausSelite(EditSelite->text().left(20));
    EditSelite->setText(o.GetKuittausSelite());
}

void TFormPaivakirjaAsetukset::Button1Click()
{
    const QString kansio = QFileDialog::getExistingDirectory(this, QStringLiteral("Valitse Hakemisto"),
                                                             Varmuuskopio_hakemisto->text());
    // An empty result means the folder dialog was cancelled; the previous folder stays.
    if (!kansio.isEmpty())
        Varmuuskopio_hakemisto->setText(kansio);
}

// Writes every setting to the control data, then calls accept, which runs done's checks.
void TFormPaivakirjaAsetukset::btnOKClick()
{
    // Nothing is kept while a number typed is refused.
    if (!KentatKelpaavat(this))
        return;
    TVXOhjaustiedot &o = *OhjaustiedotOlio;
    o.SetPoimijaSyotto(rbPoimijaNro->isChecked());
    o.aseta(Ohjausavain::VaakaIsanta, rbValtasuhdeVexarion->isChecked());
    o.aseta(Ohjausavain::NollausKaytossa, vaaka_nolla_ok->isChecked());
    o.aseta(Ohjausavain::MuutosprosKaytossa, Muutos_kaytossa->isChecked());
    o.aseta(Ohjausavain::VaakaId, QString::number(VaakaId->value()));
    // One setter per quality class, so the loop can pair laatukorj[i] with its key.
    const std::function<void(const QString &)> luokat[4] = {
        [&o](const QString &t) { o.aseta(Ohjausavain::LaatuKorj1, t); }, [&o](const QString &t) { o.aseta(Ohjausavain::LaatuKorj2, t); },
        [&o](const QString &t) { o.aseta(Ohjausavain::LaatuKorj3, t); }, [&o](const QString &t) { o.aseta(Ohjausavain::LaatuKorj4, t); }};
    for (int i = 0; i < 4; ++i)
        luokat[i](QString::number(laatukorj[i]->value()));
    // The number taken, written as the box shows it, with the decimal comma.
    o.aseta(Ohjausavain::MuutosPros, FormatFloat(QStringLiteral("0.###"), muutospros->value()));
    o.aseta(Ohjausavain::VaakaKaytossa, rbVaakaKaytossaKylla->isChecked());
    // With nothing chosen, currentData is empty and 0 is stored as the default type.
    o.aseta(Ohjausavain::OletusTlaji, DBLookupComboBox1->currentData().toList().value(0).toInt());
    o.aseta(Ohjausavain::OletusMaara, RxCalcEditOletusMaara->value());
    o.SetNollausraja(nollausraja->value());
    o.aseta(Ohjausavain::PoimintaAika, aikaraja->value());
    // The typed port is trimmed; an empty text is stored as it is.
    o.aseta(Ohjausavain::Vaakaportti, vaaka_portti->currentText().trimmed());
    o.aseta(Ohjausavain::VarmuuskopiointiKaytossa, Varmuuskopio_kaytossa->isChecked());
    o.aseta(Ohjausavain::VarmuuskopiointiHakemisto, Varmuuskopio_hakemisto->text());
    accept();
}

// Runs on every close, OK or cancel, and keeps the dialog open with an error when the Vaaka role
// lacks a scale ID or backup is on without a folder.
void TFormPaivakirjaAsetukset::done(int tulos)
{
    if (rbValtasuhdeVaaka->isChecked() && VaakaId->value() == 0) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Vaaka ID:tä ei ole asetettu!"));
        return;
    }
    if (Varmuuskopio_kaytossa->isChecked() && Varmuuskopio_hakemisto->text().isEmpty()) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("Varmuuskopiohakemistoa ei asetettu!"));
        return;
    }
    TCustomKQForm::done(tulos);
}
