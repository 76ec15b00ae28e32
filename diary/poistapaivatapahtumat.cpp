/*
 * A six-page wizard that deletes diary events in bulk. The first five pages each hold one filter:
 * event date, entry date and time, event type, source, and person. Each filter has a checkbox that
 * switches its fields on. The last page is a summary. "Seuraava" checks the current page and
 * stores its values in a static Muisti, then shows the next page. Leaving the person page counts
 * and lists the matching events through tapahtumapoisto. On the summary the same button reads
 * "Poista"; after one confirmation it deletes every matching event, or only the rows ticked by
 * hand. rajaus() combines the checkboxes with the stored values, so only ticked filters reach the
 * count, the list and the delete.
 */
#include "diary/poistapaivatapahtumat.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/pvmedit.h"
#include "framework/forms/waitcursor.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QDir>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The filters of the last use in this run.
struct Muisti {
    // Stored as the start of their days; rajaus passes on only the date part.
    QDateTime pvmAlku, pvmLoppu;
    QDate syottoAlku, syottoLoppu;
    // The entry times are kept apart from their days and joined with them again in rajaus.
    QTime syottoAlkuAika, syottoLoppuAika;
    // Zero until a value is taken on its page; for the person, rajaus skips a zero even when its
    // box is ticked.
    int tlaji = 0;
    int tietolahde = 0;
    int tekija = 0;
};

// A function-local static is created on the first call and lives until the program ends, so every
// instance of the form in this run shares the stored filters.
Muisti &muisti()
{
    static Muisti m;
    return m;
}

// Shown at the top of every filter page and of the summary.
const QString Selite = QStringLiteral("Tämä toiminto on tarkoitettu päivätapahtumien massapoistoon");

// The indexes match the order in which the constructor adds pages to Sivut (five calls to sivu,
// then the summary); naytaSivu, Button1Click and Button14Click rely on this.
enum Sivu { Pvm, Syotto, TLaji, Lahde, Henkilo, Yhteenveto };

// Fills a combo from a two-column query: column 0 becomes the item's data and column 1 its text.
// On an error the error is reported and the items added so far stay in the combo.
void taytaLista(QComboBox *c, const QString &lause)
{
    c->clear();
    try {
        Statement s = DModVN->DatabaseVN->prepare(lause);
        while (s.step())
            c->addItem(s.text(1), s.value(0).toInt());
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("PaivakirjaDelete/with TVNQuery.Create do try: ") + virheTeksti(e), 0);
    }
    // Nothing is chosen until the user picks an item; Button1Click and MuodostaYhteenveto read a
    // value only when the index is at least 0.
    c->setCurrentIndex(-1);
}

} // namespace

TfmPoistaPaivatapahtumat::TfmPoistaPaivatapahtumat(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("fmPoistaPaivatapahtumat"));
    setWindowTitle(QStringLiteral("Päivätapahtumien poisto"));
    auto *runko = new QVBoxLayout(this);
    Sivut = new QStackedWidget(this);
    runko->addWidget(Sivut);

    // The dates and the entry times are typed whole; a box of a chosen
    // filter must hold a value (a box of one not chosen is off).
    const auto pvm = [this](const char *nimi) {
        auto *d = new TPvmEdit(this);
        d->setObjectName(QString::fromLatin1(nimi));
        d->setShowPopupCal(true);
        d->setPakollinen(true);
        return d;
    };
    DateTimePicker1 = pvm("DateTimePicker1");
    DateTimePicker2 = pvm("DateTimePicker2");
    DateTimePicker3 = pvm("DateTimePicker3");
    DateTimePicker4 = pvm("DateTimePicker4");
    const auto aika = [this](const char *nimi) {
        auto *t = new TPvmEdit(this);
        t->setObjectName(QString::fromLatin1(nimi));
        t->setEditStyle(TPvmEdit::EdStyle::edTime);
        t->setPakollinen(true);
        t->setToolTip(QStringLiteral("Muoto ( XX:XX , esim 12:15)"));
        return t;
    };
    Edit1 = aika("Edit1");
    Edit2 = aika("Edit2");
    ComboTLaji = new QComboBox(this);
    ComboTLaji->setObjectName(QStringLiteral("ComboTLaji"));
    // The source accepts only whole numbers from 0 to 32767.
    Edit3 = new TKokonaislukuRivi(0, 32767, this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    ComboHenkilo = new QComboBox(this);
    ComboHenkilo->setObjectName(QStringLiteral("ComboHenkilo"));

    auto *aikaAlku = new QWidget(this);
    auto *a1 = new QHBoxLayout(aikaAlku);
    a1->setContentsMargins(0, 0, 0, 0);
    a1->addWidget(DateTimePicker3);
    a1->addWidget(new QLabel(QStringLiteral("Kellonaika"), aikaAlku));
    a1->addWidget(Edit1);
    auto *aikaLoppu = new QWidget(this);
    auto *a2 = new QHBoxLayout(aikaLoppu);
    a2->setContentsMargins(0, 0, 0, 0);
    a2->addWidget(DateTimePicker4);
    a2->addWidget(new QLabel(QStringLiteral("Kellonaika"), aikaLoppu));
    a2->addWidget(Edit2);

    // The first page is kept so the backup warning can be placed on it.
    QWidget *s1 = sivu(QStringLiteral("Poisto päivämäärän mukaan"), chPvm,
                       {{QStringLiteral("Päivämäärä alkaen"), DateTimePicker1}, {QStringLiteral("Päivämäärä loppuen"), DateTimePicker2}});
    auto *varoitus = new QLabel(QStringLiteral("OTA VARMUUSKOPIO \r\nENNEN TOIMINNON SUORITTAMISTA "), s1);
    varoitus->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Index 1 puts the warning after the explanation label and before the checkbox; the cast holds
    // because sivu gives each page a QVBoxLayout.
    static_cast<QVBoxLayout *>(s1->layout())->insertWidget(1, varoitus);
    // sivu creates each checkbox and writes it back through the reference, so the object names can
    // be set only after these calls.
    sivu(QStringLiteral("Poisto syöttöpäivämäärän ja kellonajan mukaan"), chSyottoPVM,
         {{QStringLiteral("Syöttöpäivämäärä alkaen"), aikaAlku}, {QStringLiteral("Syöttöpäivämäärä loppuen"), aikaLoppu}});
    sivu(QStringLiteral("Poisto tapahtumalajin mukaan"), CheckBox1, {{QStringLiteral("Tapahtumalaji"), ComboTLaji}});
    sivu(QStringLiteral("Poisto tietolähteen mukaan"), CheckBox2, {{QStringLiteral("Tietolähde \n(Vaaka Tunnus)"), Edit3}});
    sivu(QStringLiteral("Poisto henkilön mukaan"), cbHenkilo, {{QStringLiteral("Henkilö"), ComboHenkilo}});
    chPvm->setObjectName(QStringLiteral("chPvm"));
    chSyottoPVM->setObjectName(QStringLiteral("chSyottoPVM"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    cbHenkilo->setObjectName(QStringLiteral("cbHenkilo"));

    // The summary.
    auto *yhteenveto = new QWidget(this);
    auto *y = new QVBoxLayout(yhteenveto);
    y->addWidget(new QLabel(Selite, yhteenveto));
    auto *otsikko = new QLabel(QStringLiteral("Yhteenveto poistettavista tapahtumista"), yhteenveto);
    otsikko->setStyleSheet(QStringLiteral("font-weight: bold"));
    y->addWidget(otsikko);
    auto *tiedot = new QFormLayout;
    const auto tieto = [&](const char *nimi, const QString &selite) {
        auto *l = new QLabel(yhteenveto);
        l->setObjectName(QString::fromLatin1(nimi));
        tiedot->addRow(selite, l);
        return l;
    };
    lblPoistoRivimaara = tieto("lblPoistoRivimaara", QStringLiteral("Valittujen rivien määrä suodattimien jälkeen :"));
    lblPoistoPvm = tieto("lblPoistoPvm", QStringLiteral("Tiedot poistetaan päivämääräväliltä :"));
    Label26 = tieto("Label26", QStringLiteral("Tiedot poistetaan syöttöajalta :"));
    Label23 = tieto("Label23", QStringLiteral("Tiedot poistetaan tapahtumalajilta: :"));
    Label24 = tieto("Label24", QStringLiteral("Tiedot poistetaan tietolähteeltä :"));
    lblHenkilo = tieto("lblHenkilo", QStringLiteral("Tiedot poistetaan henkilöltä :"));
    y->addLayout(tiedot);
    auto *valinnat = new QHBoxLayout;
    CheckBox3 = new QCheckBox(QStringLiteral("Rivien käsivalinta"), yhteenveto);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox4 = new QCheckBox(QStringLiteral("Valitse Kaikki"), yhteenveto);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    valinnat->addWidget(CheckBox3);
    valinnat->addWidget(CheckBox4);
    valinnat->addStretch(1);
    y->addLayout(valinnat);
    // Column 0 holds each row's check item; table row r is candidate r of m_ehdokkaat.
    memPoisto = new QTableWidget(0, 9, yhteenveto);
    memPoisto->setObjectName(QStringLiteral("memPoisto"));
    memPoisto->setHorizontalHeaderLabels({QStringLiteral("Poista"), QStringLiteral("Päivämäärä"), QStringLiteral("Nimi"),
                                          QStringLiteral("Tapahtumalaji"), QStringLiteral("Työkohde"), QStringLiteral("Määrä"),
                                          QStringLiteral("Korjaus"), QStringLiteral("Ahinta"), QStringLiteral("Yhteensä")});
    // Cells cannot be edited; the ticks change only through the check items, the click handler
    // below and "Valitse Kaikki".
    memPoisto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memPoisto->verticalHeader()->hide();
    memPoisto->setMinimumSize(640, 200);
    y->addWidget(memPoisto, 1);
    Sivut->addWidget(yhteenveto);

    auto *napit = new QHBoxLayout;
    Button14 = new QPushButton(QStringLiteral("<-- Edellinen"), this);
    Button14->setObjectName(QStringLiteral("Button14"));
    Button1 = new QPushButton(QStringLiteral("Seuraava  -->"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Peruuta"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    napit->addStretch(1);
    napit->addWidget(Button14);
    napit->addWidget(Button1);
    napit->addWidget(Button2);
    runko->addLayout(napit);

    // Makes a box switch its fields on and off. The fields start disabled because every box starts
    // unticked.
    const auto kytke = [this](QCheckBox *laatikko, const QList<QWidget *> &kentat) {
        connect(laatikko, &QCheckBox::toggled, this, [kentat](bool paalla) {
            for (QWidget *k : kentat)
                k->setEnabled(paalla);
        });
        for (QWidget *k : kentat)
            k->setEnabled(false);
    };
    kytke(chPvm, {DateTimePicker1, DateTimePicker2});
    kytke(chSyottoPVM, {DateTimePicker3, DateTimePicker4, Edit1, Edit2});
    kytke(CheckBox1, {ComboTLaji});
    kytke(CheckBox2, {Edit3});
    kytke(cbHenkilo, {ComboHenkilo});
    // Hand selection enables the table and "select all"; the first cell gets focus so the keyboard
    // can start there.
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool paalla) {
        memPoisto->setEnabled(paalla);
        CheckBox4->setEnabled(paalla);
        if (paalla && memPoisto->rowCount() > 0)
            memPoisto->setCurrentCell(0, 0);
    });
    // item(r, 0) exists for every row because MuodostaYhteenveto creates one for each row it adds.
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool kaikki) {
        for (int r = 0; r < memPoisto->rowCount(); ++r)
            memPoisto->item(r, 0)->setCheckState(kaikki ? Qt::Checked : Qt::Unchecked);
    });
    // A click on any other column of a row toggles its tick, but only while hand selection has the
    // table enabled.
    connect(memPoisto, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c != 0 && memPoisto->isEnabled())
            memPoisto->item(r, 0)->setCheckState(memPoisto->item(r, 0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

// Builds one filter page (explanation, new checkbox, labelled fields) and appends it to Sivut. The
// order of the calls therefore gives each page's index.
QWidget *TfmPoistaPaivatapahtumat::sivu(const QString &valinta, QCheckBox *&laatikko,
                                       const QList<QPair<QString, QWidget *>> &kentat)
{
    auto *s = new QWidget(this);
    auto *l = new QVBoxLayout(s);
    l->addWidget(new QLabel(Selite, s));
    laatikko = new QCheckBox(valinta, s);
    l->addWidget(laatikko);
    auto *lomake = new QFormLayout;
    for (const auto &[selite, kentta] : kentat)
        lomake->addRow(selite, kentta);
    l->addLayout(lomake);
    l->addStretch(1);
    Sivut->addWidget(s);
    return s;
}

// Each showing sets the event dates to today, reloads both lists with nothing chosen, and returns
// to the first page; Muisti keeps its values.
void TfmPoistaPaivatapahtumat::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    const QDate tanaan = Clock::today();
    DateTimePicker1->setDate(tanaan);
    DateTimePicker2->setDate(tanaan);
    taytaLista(ComboTLaji, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Nimi COLLATE FINNISH"));
    // A person's name is the surname and first names joined by a space.
    taytaLista(ComboHenkilo, QStringLiteral("SELECT TekijaNro, Sukunimi || ' ' || Etunimet AS Nimi FROM VN_HENKILOT "
                                            "ORDER BY Nimi COLLATE FINNISH"));
    naytaSivu(Pvm);
}

// "Edellinen" is off on the first page; on the summary the forward button becomes "Poista".
void TfmPoistaPaivatapahtumat::naytaSivu(int sivu)
{
    Sivut->setCurrentIndex(sivu);
    Button14->setEnabled(sivu != Pvm);
    Button1->setText(sivu == Yhteenveto ? QStringLiteral("Poista") : QStringLiteral("Seuraava  -->"));
}

// Each step stores the current page's values in Muisti and moves on. The person's value is stored
// later, in MuodostaYhteenveto.
void TfmPoistaPaivatapahtumat::Button1Click()
{
    // A number typed out of range is corrected before going on.
    if (!KentatKelpaavat(this))
        return;
    Muisti &m = muisti();
    switch (Sivut->currentIndex()) {
    case Pvm: {
        if (chPvm->isChecked()) {
            // If the interval check fails, the wizard stays on this page and nothing is stored.
            if (!AikavaliKelpaa(DateTimePicker1, DateTimePicker1->date(), DateTimePicker2->date()))
                return;
            m.pvmAlku = DateTimePicker1->date().startOfDay();
            m.pvmLoppu = DateTimePicker2->date().startOfDay();
        }
        // Leaving the first page presets the entry page to now, truncated to the minute: at
        // 14:37:52 both times become 14:37 today. This happens on every pass, so earlier entries
        // on that page are replaced.
        const QDateTime nyt = Clock::now();
        for (TPvmEdit *d : {DateTimePicker3, DateTimePicker4})
            d->setDate(nyt.date());
        for (TPvmEdit *t : {Edit1, Edit2})
            t->setValue(QDateTime(nyt.date(), QTime(nyt.time().hour(), nyt.time().minute())));
        naytaSivu(Syotto);
        break;
    }
    case Syotto:
        if (chSyottoPVM->isChecked()) {
            const QTime alkuAika = Edit1->value().time();
            const QTime loppuAika = Edit2->value().time();
            // Each day is joined with its time, so an interval on one day, such as 10:00 to 12:15,
            // is checked moment to moment.
            if (!AikavaliKelpaa(DateTimePicker3, QDateTime(DateTimePicker3->date(), alkuAika),
                                QDateTime(DateTimePicker4->date(), loppuAika)))
                return;
            m.syottoAlku = DateTimePicker3->date();
            m.syottoLoppu = DateTimePicker4->date();
            m.syottoAlkuAika = alkuAika;
            m.syottoLoppuAika = loppuAika;
        }
        naytaSivu(TLaji);
        break;
    case TLaji:
        naytaSivu(Lahde);
        if (CheckBox1->isChecked() && ComboTLaji->currentIndex() >= 0)
            m.tlaji = ComboTLaji->currentData().toInt();
        break;
    case Lahde:
        naytaSivu(Henkilo);
        if (CheckBox2->isChecked())
            m.tietolahde = Edit3->text().toInt();
        break;
    case Henkilo:
        MuodostaYhteenveto();
        break;
    default:
        // Only the summary page is left: its button is "Poista".
        PoistaTapahtumat();
    }
}

void TfmPoistaPaivatapahtumat::Button14Click()
{
    const int sivu = Sivut->currentIndex();
    // Going back from the summary clears the count and date labels; the other labels are rewritten
    // by the next summary.
    if (sivu == Yhteenveto) {
        lblPoistoPvm->clear();
        lblPoistoRivimaara->clear();
    }
    if (sivu > Pvm)
        naytaSivu(sivu - 1);
}

namespace {

// A filter is set only when its box is ticked. Its value comes from Muisti rather than from the
// widgets, so the summary and the delete use what was stored when its page was left.
tapahtumapoisto::Rajaus rajaus(const TfmPoistaPaivatapahtumat &w)
{
    const Muisti &m = muisti();
    tapahtumapoisto::Rajaus r;
    if (w.chPvm->isChecked()) {
        r.pvmAlku = m.pvmAlku.date();
        r.pvmLoppu = m.pvmLoppu.date();
    }
    if (w.chSyottoPVM->isChecked()) {
        r.syottoAlku = QDateTime(m.syottoAlku, m.syottoAlkuAika);
        r.syottoLoppu = QDateTime(m.syottoLoppu, m.syottoLoppuAika);
    }
    if (w.CheckBox1->isChecked())
        r.tlaji = m.tlaji;
    if (w.CheckBox2->isChecked())
        r.tietolahde = m.tietolahde;
    if (w.cbHenkilo->isChecked() && m.tekija > 0)
        r.tekijaNro = m.tekija;
    return r;
}

// A cell with the given horizontal alignment, centred vertically.
QTableWidgetItem *solu(const QString &teksti, Qt::Alignment tasaus = Qt::AlignLeft)
{
    auto *s = new QTableWidgetItem(teksti);
    s->setTextAlignment(tasaus | Qt::AlignVCenter);
    return s;
}

} // namespace

// Stores the person, builds the filter and fills the labels. It hides the labels of unused
// filters, counts and lists the candidates, and starts with hand selection off.
void TfmPoistaPaivatapahtumat::MuodostaYhteenveto()
{
    Muisti &m = muisti();
    if (cbHenkilo->isChecked() && ComboHenkilo->currentIndex() >= 0)
        m.tekija = ComboHenkilo->currentData().toInt();
    const tapahtumapoisto::Rajaus r = rajaus(*this);
    // rajaus always sets the end date together with the start, so dereferencing it here is covered
    // by the check on the start.
    lblPoistoPvm->setText(r.pvmAlku ? DateToStr(*r.pvmAlku) + u'-' + DateToStr(*r.pvmLoppu) : QString());
    Label26->setText(r.syottoAlku ? DateTimeToStr(*r.syottoAlku) + u'-' + DateTimeToStr(*r.syottoLoppu) : QString());
    QString tlajiNimi;
    if (r.tlaji) {
        tlajiNimi = DModVN->DatabaseVN->scalar(QStringLiteral("SELECT Nimi FROM VN_PK_TLajit WHERE Tunnus = ?"), {*r.tlaji})
                        .toString();
    }
    Label23->setText(tlajiNimi);
    Label24->setText(r.tietolahde ? QString::number(*r.tietolahde) : QString());
    // The person's name is found in the combo by its data rather than read from the database.
    lblHenkilo->setText(r.tekijaNro ? ComboHenkilo->itemText(ComboHenkilo->findData(*r.tekijaNro)) : QString());
    const QList<QPair<QWidget *, bool>> naky = {{lblPoistoPvm, bool(r.pvmAlku)}, {Label26, bool(r.syottoAlku)},
                                                {Label23, bool(r.tlaji)}, {Label24, bool(r.tietolahde)},
                                                {lblHenkilo, bool(r.tekijaNro)}};
    // The summary's QFormLayout is the only form layout under the summary widget; its row labels
    // are hidden with their fields.
    auto *lomake = lblPoistoPvm->parentWidget()->findChild<QFormLayout *>();
    for (const auto &[kentta, nakyy] : naky) {
        kentta->setVisible(nakyy);
        if (QWidget *selite = lomake ? lomake->labelForField(kentta) : nullptr)
            selite->setVisible(nakyy);
    }
    // If the count or the list fails, the summary shows 0 with an empty table.
    int maara = 0;
    try {
        WaitCursor odota;
        maara = tapahtumapoisto::laske(*DModVN->DatabaseVN, r);
        m_ehdokkaat = tapahtumapoisto::ehdokkaat(*DModVN->DatabaseVN, r);
    } catch (const std::exception &e) {
        m_ehdokkaat.clear();
        TDModVN::Ilmoita(QStringLiteral("PaivakirjaDelete/with TVNQuery.Create 3 do try: ") + virheTeksti(e), 0);
    }
    lblPoistoRivimaara->setText(QString::number(maara));
    // Unticking emits toggled only when the state changes, so the table and "select all" are also
    // disabled explicitly.
    CheckBox3->setChecked(false);
    CheckBox4->setChecked(false);
    CheckBox4->setEnabled(false);
    memPoisto->setEnabled(false);
    // The rows are filled in the order of m_ehdokkaat, and each row gets the check item that the
    // ticking code relies on.
    memPoisto->setRowCount(int(m_ehdokkaat.size()));
    for (int i = 0; i < int(m_ehdokkaat.size()); ++i) {
        const tapahtumapoisto::Ehdokas &e = m_ehdokkaat.at(i);
        auto *poista = new QTableWidgetItem;
        poista->setCheckState(Qt::Unchecked);
        memPoisto->setItem(i, 0, poista);
        memPoisto->setItem(i, 1, solu(DateToStr(e.pvm)));
        memPoisto->setItem(i, 2, solu(e.tekija));
        memPoisto->setItem(i, 3, solu(e.tlaji));
        memPoisto->setItem(i, 4, solu(e.tyokohde));
        // Quantity with up to three decimals, correction up to one, unit price with three and
        // total with two, the last two with digit grouping.
        memPoisto->setItem(i, 5, solu(FormatFloat(QStringLiteral("0.###"), e.maara), Qt::AlignRight));
        memPoisto->setItem(i, 6, solu(FormatFloat(QStringLiteral("0.#"), e.korjaus), Qt::AlignRight));
        memPoisto->setItem(i, 7, solu(FormatFloat(QStringLiteral("#,##0.000"), e.ahinta), Qt::AlignRight));
        memPoisto->setItem(i, 8, solu(FormatFloat(QStringLiteral("#,##0.00"), e.yhteensa), Qt::AlignRight));
    }
    memPoisto->resizeColumnsToContents();
    naytaSivu(Yhteenveto);
}

// Counts the rows whose check item is ticked.
int TfmPoistaPaivatapahtumat::laskePoistettavat() const
{
    int n = 0;
    for (int r = 0; r < memPoisto->rowCount(); ++r)
        n += memPoisto->item(r, 0)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

// The number in the question is the ticked count in hand mode, otherwise the count shown on the
// summary. "No" is the default, and any other answer leaves everything as it was.
void TfmPoistaPaivatapahtumat::PoistaTapahtumat()
{
    const bool kasin = CheckBox3->isChecked();
    const int maara = kasin ? laskePoistettavat() : lblPoistoRivimaara->text().toInt();
    if (QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Poistetaan %1 kpl päivätapahtumia. Oletko varma? ").arg(maara),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Empty means every matching event. In hand mode it holds the ids of the ticked rows, in table
    // order.
    std::optional<QList<int>> valitut;
    if (kasin) {
        valitut = QList<int>();
        for (int r = 0; r < memPoisto->rowCount(); ++r) {
            if (memPoisto->item(r, 0)->checkState() == Qt::Checked)
                valitut->append(m_ehdokkaat.at(r).tunnus);
        }
    }
    // The backup folder from the settings, or the database's own folder when none is set or it
    // does not exist.
    QString kansio = OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VarmuuskopiointiHakemisto) : QString();
    if (kansio.isEmpty() || !QDir(kansio).exists())
        kansio = DModVN->DatabaseVN->folder();
    try {
        WaitCursor odota;
        QString talteen;
        const int poistettu =
            tapahtumapoisto::poista(*DModVN->DatabaseVN, rajaus(*this), valitut, kansio, Clock::now(), talteen);
        TDModVN::KirjoitaLoki(QStringLiteral("Päivätapahtumia poistettiin %1 kpl; päiväkirja tallennettiin ennen poistoa "
                                             "tiedostoon %2")
                                  .arg(poistettu)
                                  .arg(talteen));
    } catch (const std::exception &e) {
        // An error leaves the wizard open on the summary, and the message adds that nothing was
        // deleted.
        TDModVN::Ilmoita(QStringLiteral("PaivakirjaDelete/with TVNQuery.Create 2 do try: ") + virheTeksti(e)
                             + QStringLiteral("\nMitään ei poistettu."),
                         0);
        return;
    }
    kqViestit().varoitus(this, windowTitle(), QStringLiteral("Päivätapahtumat poistettu "));
    // The dialog closes only after a successful delete.
    accept();
}
