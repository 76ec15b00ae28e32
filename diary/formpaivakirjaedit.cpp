/*
 * Builds the diary's entry form over the event record in dsEdit. The protected constructor makes
 * and wires the bound fields, and the public one also lays them out. Leaving a field runs its rule
 * through Poistumiset: the number field checks the worker, the date, type and site fetch the
 * price, and the amount and correction recompute the total. Save-and-new posts the record, moves
 * the list behind the form onto it and inserts the next one, while showEvent sets the form up for
 * insert or edit each time it opens. The field rules act only while dsEdit is active and not
 * browsing.
 */
#include "diary/formpaivakirjaedit.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "diary/syottotuki.h"
#include "framework/controls/dbpvmedit.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/datalink.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks a field up by a Latin-1 name, so the calls below can pass plain string literals.
Field &kentta(Dataset &ds, const char *nimi)
{
    return ds.fieldByName(QString::fromLatin1(nimi));
}

} // namespace

// The full form: the tag constructor makes and wires the fields, and only this constructor lays
// them out, so a subclass that calls the tag constructor itself gets no layout from this class.
TFormPaivakirjaEdit::TFormPaivakirjaEdit(QWidget *owner)
    : TFormPaivakirjaEdit(owner, OmaAsettelu {})
{
    asettele();
    resize(620, 560);
}

TFormPaivakirjaEdit::TFormPaivakirjaEdit(QWidget *owner, OmaAsettelu)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaEdit"));
    setWindowTitle(QStringLiteral("Tapahtuman syöttö"));
    setProperty("helpContext", 10250);
    // Tunnus names the key field of the edited event for the base form.
    AvainKentta = QStringLiteral("Tunnus");
    BtnPeruuta->setText(QStringLiteral("&Poistu"));
    // The fields are made in the shared constructor, so every form built on this one has the same
    // bound widgets and wiring.
    luoKentat();
}

// Both the number field and the worker list are bound to TekijaNro, so either one edits the same
// value; the unit box is a plain read-only edit filled by naytaYksikko, not bound to any field.
void TFormPaivakirjaEdit::luoKentat()
{
    const auto edit = [this](const char *nimi, const QString &kentanNimi) {
        auto *e = new TDBEdit(PanelData);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, kentanNimi);
        return e;
    };
    const auto lista = [this](const char *nimi, const QString &kentanNimi) {
        auto *c = new TDBComboBox(PanelData);
        c->setObjectName(QString::fromLatin1(nimi));
        c->sido(dsEdit, kentanNimi);
        c->setMinimumContentsLength(20);
        return c;
    };
    EditPvm = new TDBPvmEdit(PanelData);
    EditPvm->setObjectName(QStringLiteral("EditPvm"));
    EditPvm->setDataset(dsEdit);
    EditPvm->setDataField(QStringLiteral("Pvm"));
    ComboTLaji = lista("ComboTLaji", QStringLiteral("TLaji"));
    DBEditAHinta = edit("DBEditAHinta", QStringLiteral("Ahinta"));
    cbLukitseHinta = new QCheckBox(QStringLiteral("Lukitse"), PanelData);
    cbLukitseHinta->setObjectName(QStringLiteral("cbLukitseHinta"));
    cbLukitseHinta->setFocusPolicy(Qt::ClickFocus);
    ComboTyokohde = lista("ComboTyokohde", QStringLiteral("Tyokohde"));
    DBEditKorjaus = edit("DBEditKorjaus", QStringLiteral("Korjaus"));
    LabelKuitattu = new QLabel(QStringLiteral("Tapahtuma siirretty\r\npalkanmaksulle."), PanelData);
    LabelKuitattu->setObjectName(QStringLiteral("LabelKuitattu"));
    // Stays hidden until the hidden Kuitattu field reads 1.
    LabelKuitattu->hide();
    LabelPoimijanumero = new QLabel(QStringLiteral("Työntekijänumero"), PanelData);
    LabelPoimijanumero->setObjectName(QStringLiteral("LabelPoimijanumero"));
    DBEditPoimijaNro = edit("DBEditPoimijaNro", QStringLiteral("TekijaNro"));
    LabelPoimijanumero->setBuddy(DBEditPoimijaNro);
    RxComboTyontekija = lista("RxComboTyontekija", QStringLiteral("TekijaNro"));
    RxComboTyontekija->setFocusPolicy(Qt::ClickFocus);
    DBEditMaara = edit("DBEditMaara", QStringLiteral("Maara"));
    ComboYksikko = new QLineEdit(PanelData);
    ComboYksikko->setObjectName(QStringLiteral("ComboYksikko"));
    ComboYksikko->setReadOnly(true);
    ComboYksikko->setFocusPolicy(Qt::NoFocus);
    ComboYksikko->setMaximumWidth(60);
    DBEditYhteensa = edit("DBEditYhteensa", QStringLiteral("Yhteensa"));
    DBEditYhteensa->setReadOnly(true);
    DBEditYhteensa->setFocusPolicy(Qt::NoFocus);
    BtnLisaa = new QPushButton(QStringLiteral("Lisää"), PanelData);
    BtnLisaa->setObjectName(QStringLiteral("BtnLisaa"));
    BtnLisaa->setAutoDefault(false);
    QGroupBox *lisatiedot = syottotuki::LuoLisatiedot(PanelData, dsEdit, MemoLisatietoja);
    // The extra-info group is found again by this object name when the layout is built.
    lisatiedot->setObjectName(QStringLiteral("GroupLisatietoja"));

    // The hidden "Päivitä" and the field that tells whether the event is in a pay.
    BitBtn1 = new QPushButton(QStringLiteral("Päivitä"), PanelButton);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->hide();
    // The cast takes PanelButton's layout to be a vertical box; the button goes to position 3 in
    // it.
    static_cast<QVBoxLayout *>(PanelButton->layout())->insertWidget(3, BitBtn1);
    DBEdit3 = new TDBEdit(PanelButton);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->sido(dsEdit, QStringLiteral("Kuitattu"));
    DBEdit3->hide();

    connect(BtnLisaa, &QPushButton::clicked, this, [this] { Act_LisaaExecute(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { PaivitaSelaus(); });
    // Follows the TLaji field so that a type changed by any means updates the unit; a hidden form
    // skips this, and showEvent reads the unit afresh.
    auto *laji = new DataLink(this);
    laji->setFieldName(QStringLiteral("TLaji"));
    laji->setDataset(dsEdit);
    connect(laji, &DataLink::recordChanged, this, [this] {
        if (isVisible())
            naytaYksikko();
    });
    // Kuitattu text "1" marks an event taken into a pay; any other text hides the note.
    connect(DBEdit3, &QLineEdit::textChanged, this,
            [this](const QString &teksti) { LabelKuitattu->setVisible(teksti == QLatin1String("1")); });
    // A type or work site chosen from its list is taken and its price fetched at once.
    for (TDBComboBox *lista : {ComboTLaji, ComboTyokohde})
        connect(lista, &TDBComboBox::muuttui, this, [this] { HaeAHinta(); });
    syottotuki::KytkeKentat(this, kentat(), [this] { HaeAHinta(); });
    Poistumiset = new syottotuki::Poistumiset(this);
    // Leaving the number field checks it and may then fetch the price.
    Poistumiset->lisaa(DBEditPoimijaNro, [this] { numerostaPoistuttu(); });
    // The list price is the one of the event's date, type, site and worker.
    for (QWidget *w : std::initializer_list<QWidget *> {EditPvm, ComboTLaji, ComboTyokohde})
        Poistumiset->lisaa(w, [this] { HaeAHinta(); });
    // The amount and the quality correction feed the total, so leaving either one recomputes it.
    for (QWidget *w : std::initializer_list<QWidget *> {DBEditMaara, DBEditKorjaus})
        Poistumiset->lisaa(w, [this] { laskeYhteensa(); });
}

// Each row has three columns: label, field, and an optional extra such as the lock box or the
// unit; each label becomes its field's buddy.
void TFormPaivakirjaEdit::asettele()
{
    const auto rivi = [](QGridLayout *r, int n, QWidget *otsikko, QWidget *w, QWidget *lisa = nullptr) {
        if (auto *l = qobject_cast<QLabel *>(otsikko))
            l->setBuddy(w);
        r->addWidget(otsikko, n, 0);
        r->addWidget(w, n, 1);
        if (lisa)
            r->addWidget(lisa, n, 2);
    };
    const auto otsikko = [this](const QString &teksti) { return new QLabel(teksti, PanelData); };
    auto *sarake = new QVBoxLayout(PanelData);

    auto *toistuvat = new QGroupBox(QStringLiteral("Toistuvat tiedot"), PanelData);
    auto *r1 = new QGridLayout(toistuvat);
    rivi(r1, 0, otsikko(QStringLiteral("Päivämäärä")), EditPvm);
    rivi(r1, 1, otsikko(QStringLiteral("Tapahtumalaji")), ComboTLaji);
    rivi(r1, 2, otsikko(QStringLiteral("á-hinta")), DBEditAHinta, cbLukitseHinta);
    rivi(r1, 3, otsikko(QStringLiteral("Työkohde")), ComboTyokohde);
    rivi(r1, 4, otsikko(QStringLiteral("Laatukorjaus")), DBEditKorjaus, otsikko(QStringLiteral("%")));
    // The paid note spans all three columns under the repeating data.
    r1->addWidget(LabelKuitattu, 5, 0, 1, 3);
    sarake->addWidget(toistuvat);

    auto *tiedot = new QGroupBox(QStringLiteral("Tapahtuman tiedot"), PanelData);
    auto *r2 = new QGridLayout(tiedot);
    rivi(r2, 0, LabelPoimijanumero, DBEditPoimijaNro, RxComboTyontekija);
    rivi(r2, 1, otsikko(QStringLiteral("Määrä")), DBEditMaara, ComboYksikko);
    rivi(r2, 2, otsikko(QStringLiteral("Yhteensä")), DBEditYhteensa);
    r2->addWidget(BtnLisaa, 3, 1);
    sarake->addWidget(tiedot);
    // This is the group made by syottotuki in luoKentat, found by the name set there.
    sarake->addWidget(findChild<QGroupBox *>(QStringLiteral("GroupLisatietoja")));
    sarake->addStretch(1);
    // The Tab order follows the layout.
    QWidget *edellinen = EditPvm;
    // The lock box and the worker list take click focus only, and the read-only fields take no
    // focus, so they stay out of this chain.
    for (QWidget *w : std::initializer_list<QWidget *> {ComboTLaji, DBEditAHinta, ComboTyokohde, DBEditKorjaus,
                                                        DBEditPoimijaNro, DBEditMaara, BtnLisaa, MemoLisatietoja}) {
        setTabOrder(edellinen, w);
        edellinen = w;
    }
}

// True only while the event is being inserted or edited; with no dataset, an inactive one or a
// browsing one, the field rules do nothing.
bool TFormPaivakirjaEdit::muokattavana() const
{
    return dsEdit && dsEdit->isActive() && dsEdit->state() != Dataset::State::Browse;
}

syottotuki::Kentat TFormPaivakirjaEdit::kentat() const
{
    return {DBEditAHinta, cbLukitseHinta, ComboTLaji, ComboTyokohde, LabelPoimijanumero, DBEditPoimijaNro,
            RxComboTyontekija};
}

// Runs only while editing; the lock box's state goes with the call, and showEvent ticks the box
// for an existing event so that its price stays.
void TFormPaivakirjaEdit::HaeAHinta()
{
    if (!muokattavana())
        return;
    syottotuki::HaeAHinta(cbLukitseHinta->isChecked());
}

// The last type shown is cached, so repeated record changes with the same type skip the lookup:
// with TLaji 5 shown, 5 again does nothing, and null then empties the box.
void TFormPaivakirjaEdit::naytaYksikko()
{
    const QVariant laji = dsEdit && dsEdit->isActive() ? kentta(*dsEdit, "TLaji").value() : QVariant();
    if (laji == m_yksikonLaji)
        return;
    m_yksikonLaji = laji;
    ComboYksikko->setText(laji.isNull() ? QString() : syottotuki::YksikonLyhenne());
}

// The shared helper computes the total on the event record through DModVN; nothing is computed
// while browsing.
void TFormPaivakirjaEdit::laskeYhteensa()
{
    if (muokattavana())
        TPaivakirjaTuki(*DModVN).PaivakirjaLaskeYhteensa();
}

// Selecting the text lets the next number typed replace the old one.
void TFormPaivakirjaEdit::SiirryNumeroon()
{
    DBEditPoimijaNro->setFocus();
    DBEditPoimijaNro->selectAll();
}

// Runs when the focus leaves the number field, and only while the event is being edited or
// inserted.
void TFormPaivakirjaEdit::numerostaPoistuttu()
{
    if (!muokattavana())
        return;
    QString viesti;
    const syottotuki::Numero numero = syottotuki::TarkistaNumero(m_poimijaTila, viesti);
    syottotuki::NumeronTarkistus(DBEditPoimijaNro, viesti, true);
    // A picker number fetches the price only when it gave a worker.
    if (!m_poimijaTila || numero == syottotuki::Numero::Kelpaa)
        HaeAHinta();
}

// Empty when not editing, so browsing never blocks; otherwise the number field tells whether its
// value was refused.
QString TFormPaivakirjaEdit::tallennusEste() const
{
    if (!muokattavana())
        return {};
    return syottotuki::NumeronEste(DBEditPoimijaNro);
}

// An obstacle both makes this return false and sends the user back to the number field with its
// message.
bool TFormPaivakirjaEdit::tallennusSallittu()
{
    const QString este = tallennusEste();
    if (!este.isEmpty())
        syottotuki::PysaytaNumeroon(DBEditPoimijaNro, este);
    return este.isEmpty();
}

bool TFormPaivakirjaEdit::tallennaJaAloitaUusi()
{
    if (!tallennusSallittu())
        return false;
    Dataset &pk = *dsEdit;
    // A SilentAbort stops the post without a message, so false is returned quietly; any other
    // error is reported first.
    try {
        pk.post();
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        IlmoitaTallennusvirhe(e);
        return false;
    }
    // The list behind the form stands on the stored event (the next one has no place in it yet).
    PaikannaSelaus();
    // When the insert fails, the event is already stored, and false is returned with no new record
    // started.
    try {
        pk.insert();
    } catch (const std::exception &e) {
        IlmoitaTallennusvirhe(e);
        return false;
    }
    return true;
}

// Typed values are taken first so that a field still being edited is written before the post;
// after the insert, the type and site lists are set from the new record's fields and muistaAlku is
// called for it.
bool TFormPaivakirjaEdit::Act_LisaaExecute()
{
    if (!otaKirjoitetut() || !tallennaJaAloitaUusi())
        return false;
    ComboTLaji->setValue(kentta(*dsEdit, "TLaji").asString());
    ComboTyokohde->setValue(kentta(*dsEdit, "Tyokohde").asString());
    SiirryNumeroon();
    muistaAlku();
    return true;
}

// PaivitaSelaus runs after the base has closed the form, on accept and on cancel alike.
void TFormPaivakirjaEdit::done(int tulos)
{
    TFormPaivakirjaEditPohja::done(tulos);
    PaivitaSelaus();
}

// Runs each time the form opens, and the mode is read from the dataset's state, so a form reused
// for insert and edit changes its title and buttons every time.
void TFormPaivakirjaEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    const bool lisays = dsEdit->state() == Dataset::State::Insert;
    setWindowTitle(lisays ? QStringLiteral("Tapahtumien syöttö") : QStringLiteral("Tapahtuman muokkaus"));
    BtnLisaa->setVisible(lisays);
    // Picker mode comes from the control data and is false when there is none; it is set before
    // the number field and the lists are prepared with it.
    m_poimijaTila = OhjaustiedotOlio && OhjaustiedotOlio->GetPoimijaSyotto();
    syottotuki::AsetaNumerokentta(kentat(), dsEdit, m_poimijaTila);
    syottotuki::TaytaListat(kentat(), *dsEdit);
    // The hidden "Päivitä" shows only in refresh mode 2, the manual one.
    BitBtn1->setVisible(PaivitysTila() == 2);
    LabelKuitattu->setVisible(DBEdit3->text() == QLatin1String("1"));
    // An edited event keeps its price.
    cbLukitseHinta->setChecked(!lisays);
    // The price is fetched after the lock is set, so an edited event's price is passed as locked.
    HaeAHinta();
    // Clearing the cache forces naytaYksikko to read the type even when it equals the last one
    // shown.
    m_yksikonLaji = QVariant();
    ComboYksikko->clear();
    naytaYksikko();
    if (lisays)
        SiirryNumeroon();
    else
        EditPvm->setFocus();
}
