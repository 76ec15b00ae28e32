/*
 * A three-step dialog, built around the dual-list chooser, that enters the same working time for
 * many employees at once. Step 1 picks employees from the source list, or fills the chosen list
 * with those whose rows end at the latest recorded moment. Step 2 takes the entry date or date
 * range, the times, the break and the comment, and copies the chosen employees into Tyontekijat.
 * Step 3 expands them into Rivit, one row per day per employee, shown index for index in
 * Vaihe3ListView2, where rows can be edited or removed before TallennaTyoajat stores them all
 * together. vaihe() derives the current step from which panels are hidden. m_alku holds a snapshot
 * of the widgets that decides whether closing must ask first.
 */
#include "diary/worktime/tyoaikaryhma.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "diary/worktime/tyoaikalisays.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/aikaedit.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "payroll/yhteiset/tyontekijalista.h"
#include "platform/clock/clock.h"
#include "platform/db/collation.h"
#include "platform/db/field.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Vaihe1Otsikko = QStringLiteral("Vaihe 1 :Valitse henkilöt joille haluat lisätä työajankirjauksen");
const QString Vaihe2Otsikko = QStringLiteral("Vaihe 2 : Aseta työaika ja tauko");
const QString Vaihe3Otsikko = QStringLiteral("Vaihe3 : Ryhmän työaikajen tarkistus ja tallennus");

// The employee number of a chooser item "number name".
int numeroKohdasta(const QString &kohta)
{
    // Takes the text before the first space; for example, "12 Name" gives 12, and a text that is
    // not a number gives 0.
    return kohta.section(u' ', 0, 0).toInt();
}

QString hetkiTeksti(const QDateTime &hetki)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), hetki);
}

// The limit of the last recorded rows' total: the hours typed, 22 hours
// when the box is unticked or the field empty.
qint64 rajaSekunteina(const QCheckBox &kaytossa, const QLineEdit &tunnit)
{
    // For example, a ticked box with "7" gives 25200 seconds. An unparsable or negative value
    // falls back to 22 hours.
    double h = 0;
    if (kaytossa.isChecked() && !tunnit.text().trimmed().isEmpty() && TryStrToFloat(tunnit.text().trimmed(), h) && h >= 0)
        return qint64(h * 3600);
    return 22 * 3600;
}

} // namespace

TFTyoaikaRyhmatapahtuma::TFTyoaikaRyhmatapahtuma(QWidget *owner)
    : TQZDDualListFRM(owner)
{
    setObjectName(QStringLiteral("FTyoaikaRyhmatapahtuma"));
    setWindowTitle(QStringLiteral("Vaihe1 :Valitse henkilöt joille haluat lisätä työajankirjauksen"));
    QHaeTyontekijat = new TVNQuery(this);
    LabelSrc->setText(QStringLiteral("Työntekijalista"));
    LabelDst->setText(QStringLiteral("Ryhmätapahtumaan liitetyt henkilöt"));
    QFont lihava = LabelDst->font();
    lihava.setBold(true);
    LabelDst->setFont(lihava);
    // The base dialog's own buttons are hidden; Button1 and Button2, added to the same row further
    // down, take their place.
    for (QWidget *w : std::initializer_list<QWidget *> {ButtonOK, ButtonCancel, ButtonHelp, ButtonSearchSettings})
        w->hide();
    // Relies on the base layout: item 0 is the chooser widget and item 1 is the button row. After
    // the inserts below, the order is step 1, chooser, step 2, step 3, buttons.
    auto *asettelu = qobject_cast<QVBoxLayout *>(layout());
    m_valitsin = asettelu->itemAt(0)->widget();
    m_valitsin->setObjectName(QStringLiteral("pnValitsin"));
    auto *painikkeet = qobject_cast<QHBoxLayout *>(asettelu->itemAt(1)->layout());

    // Step 1 above the chooser.
    pnVaihe1 = new QWidget(this);
    pnVaihe1->setObjectName(QStringLiteral("pnVaihe1"));
    auto *v1 = new QHBoxLayout(pnVaihe1);
    v1->setContentsMargins(0, 0, 0, 0);
    rdttComboFiltter = new TRadioGRP(pnVaihe1);
    rdttComboFiltter->setObjectName(QStringLiteral("rdttComboFiltter"));
    rdttComboFiltter->setTitle(QStringLiteral("Työntekijän valinta"));
    rdttComboFiltter->setItems({QStringLiteral("&Nykyiset"), QStringLiteral("&Lopettaneet"), QStringLiteral("&Kaikki")});
    rdttComboFiltter->setColumns(3);
    rdttComboFiltter->setItemIndex(0);
    CheckBox1 = new QCheckBox(QStringLiteral("Hae viimeksi kirjatut henkilöt"), pnVaihe1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Näytä jos tehtyjä tunteja vähemmän kuin"), pnVaihe1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    AlignEdit1 = new QLineEdit(pnVaihe1);
    AlignEdit1->setObjectName(QStringLiteral("AlignEdit1"));
    AlignEdit1->setAlignment(Qt::AlignRight);
    AlignEdit1->setMaximumWidth(60);
    // The limit controls stay disabled until CheckBox1 is ticked; its toggled handler enables
    // them.
    CheckBox2->setEnabled(false);
    AlignEdit1->setEnabled(false);
    // A hidden list holding the numbers of the employees that HaeViimeksiKirjatut put into the
    // chosen list. TaytaTyontekijalista keeps them out of the source list.
    ListBox1_ = new QListWidget(pnVaihe1);
    ListBox1_->hide();
    auto *viimeksi = new QVBoxLayout;
    viimeksi->addWidget(CheckBox1);
    auto *raja = new QHBoxLayout;
    raja->addWidget(CheckBox2);
    raja->addWidget(AlignEdit1);
    raja->addStretch(1);
    viimeksi->addLayout(raja);
    v1->addWidget(rdttComboFiltter);
    v1->addLayout(viimeksi, 1);
    asettelu->insertWidget(0, pnVaihe1);

    // Step 2.
    pnVaihe2 = new QWidget(this);
    pnVaihe2->setObjectName(QStringLiteral("pnVaihe2"));
    auto *v2 = new QGridLayout(pnVaihe2);
    v2->addWidget(new QLabel(QStringLiteral("Vaihe 2 : Aseta ryhmälle työaika ja tauko"), pnVaihe2), 0, 0, 1, 4);
    RadioGroup1 = new TRadioGRP(pnVaihe2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("Kirjaa tapahtumia"));
    RadioGroup1->setItems({QStringLiteral("Yhdelle päivälle"), QStringLiteral("Usealle päivälle")});
    RadioGroup1->setColumns(2);
    RadioGroup1->setItemIndex(0);
    v2->addWidget(RadioGroup1, 1, 0, 1, 4);
    DateEdit971 = new TPvmEdit(pnVaihe2);
    DateEdit971->setObjectName(QStringLiteral("DateEdit971"));
    DateEdit971->setShowPopupCal(true);
    auto *kirjaus = new QLabel(QStringLiteral("Kirjauspäivä "), pnVaihe2);
    kirjaus->setBuddy(DateEdit971);
    v2->addWidget(kirjaus, 2, 0);
    v2->addWidget(DateEdit971, 2, 1);
    pnUseaPaiva = new QWidget(pnVaihe2);
    pnUseaPaiva->setObjectName(QStringLiteral("pnUseaPaiva"));
    auto *usea = new QHBoxLayout(pnUseaPaiva);
    usea->setContentsMargins(0, 0, 0, 0);
    dtUseaDate = new TPvmEdit(pnUseaPaiva);
    dtUseaDate->setObjectName(QStringLiteral("dtUseaDate"));
    dtUseaDate->setShowPopupCal(true);
    usea->addWidget(new QLabel(QStringLiteral("__"), pnUseaPaiva));
    usea->addWidget(dtUseaDate);
    usea->addWidget(new QLabel(QStringLiteral("Päivämääräväli jolle tapahtumat kirjataan"), pnUseaPaiva));
    pnUseaPaiva->hide();
    v2->addWidget(pnUseaPaiva, 2, 2, 1, 2);
    // Each time edit is placed on its own grid row and recomputes the day's total whenever its
    // time changes.
    const auto aika = [&](int rivi, const QString &otsikko, const char *nimi) {
        auto *kentta = new TAikaEdit(pnVaihe2);
        kentta->setObjectName(QString::fromLatin1(nimi));
        auto *otsake = new QLabel(otsikko, pnVaihe2);
        otsake->setBuddy(kentta);
        v2->addWidget(otsake, rivi, 0);
        v2->addWidget(kentta, rivi, 1);
        connect(kentta, &TAikaEdit::timeChanged, this, [this] { LaskePaivanTyoaika(); });
        return kentta;
    };
    vaihe2cxTimeEdit1 = aika(3, QStringLiteral("Aloitusaika"), "vaihe2cxTimeEdit1");
    vaihe2cxTimeEdit2 = aika(4, QStringLiteral("Lopetusaika"), "vaihe2cxTimeEdit2");
    vaihe2cxTimeEdit3 = aika(5, QStringLiteral("Tauko alkoi"), "vaihe2cxTimeEdit3");
    vaihe2cxTimeEdit4 = aika(6, QStringLiteral("Tauko loppui"), "vaihe2cxTimeEdit4");
    Vaihe2CheckBox2 = new QCheckBox(QStringLiteral("Ei taukoa"), pnVaihe2);
    Vaihe2CheckBox2->setObjectName(QStringLiteral("Vaihe2CheckBox2"));
    v2->addWidget(Vaihe2CheckBox2, 6, 2);
    lblVaihe2Kokonaisaika = new QLabel(pnVaihe2);
    lblVaihe2Kokonaisaika->setObjectName(QStringLiteral("lblVaihe2Kokonaisaika"));
    v2->addWidget(new QLabel(QStringLiteral("Päivän kokonaistyöaika"), pnVaihe2), 7, 0);
    v2->addWidget(lblVaihe2Kokonaisaika, 7, 1);
    v2->addWidget(new QLabel(QStringLiteral("(h:min)"), pnVaihe2), 7, 2);
    Vaihe2Edit1 = new QLineEdit(pnVaihe2);
    Vaihe2Edit1->setObjectName(QStringLiteral("Vaihe2Edit1"));
    Vaihe2Edit1->setMaxLength(100);
    auto *kommentti = new QLabel(QStringLiteral("Kommentti"), pnVaihe2);
    kommentti->setBuddy(Vaihe2Edit1);
    v2->addWidget(kommentti, 8, 0);
    v2->addWidget(Vaihe2Edit1, 8, 1, 1, 3);
    Vaihe2CheckBox1 = new QCheckBox(QStringLiteral("Muista tiedot seuraavassa kirjauksessa"), pnVaihe2);
    Vaihe2CheckBox1->setObjectName(QStringLiteral("Vaihe2CheckBox1"));
    v2->addWidget(Vaihe2CheckBox1, 9, 1, 1, 3);
    v2->setRowStretch(10, 1);
    v2->setColumnStretch(3, 1);
    pnVaihe2->hide();
    // Inserted at 2, so step 2 sits under the chooser, which has moved to index 1.
    asettelu->insertWidget(2, pnVaihe2, 1);

    // Step 3.
    pnVaihe3 = new QWidget(this);
    pnVaihe3->setObjectName(QStringLiteral("pnVaihe3"));
    auto *v3 = new QVBoxLayout(pnVaihe3);
    v3->setContentsMargins(0, 0, 0, 0);
    Vaihe3ListView2 = new QTreeWidget(pnVaihe3);
    Vaihe3ListView2->setObjectName(QStringLiteral("Vaihe3ListView2"));
    Vaihe3ListView2->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Tekijä"), QStringLiteral("Työ alkoi"),
                                      QStringLiteral("Työ loppui"), QStringLiteral("Tauko alkoi"),
                                      QStringLiteral("Tauko loppui"), QStringLiteral("Tunnit yhteensä"),
                                      QStringLiteral("Kommentti")});
    Vaihe3ListView2->setRootIsDecorated(false);
    Vaihe3ListView2->setAlternatingRowColors(true);
    Vaihe3ListView2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Vaihe3ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Vaihe3ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter routes F2 on the check list to MuokkaaValittua.
    Vaihe3ListView2->installEventFilter(this);
    Vaihe3OhjeLbl = new QLabel(QStringLiteral("Pääset muokkaamaan haluttua riviä, joko \n"
                                              "tupaklikkaamalla tai painamalla rivin kohdalla F2 näppäintä"),
                               pnVaihe3);
    Vaihe3OhjeLbl->setObjectName(QStringLiteral("Vaihe3OhjeLbl"));
    v3->addWidget(Vaihe3ListView2, 1);
    v3->addWidget(Vaihe3OhjeLbl);
    PopupMenu1 = new QMenu(Vaihe3ListView2);
    Muokkaavalittua1 = PopupMenu1->addAction(QStringLiteral("Muokkaa valittua"));
    Valitsekaikki1 = PopupMenu1->addAction(QStringLiteral("Valitse kaikki"));
    Poistavalinnat1 = PopupMenu1->addAction(QStringLiteral("Poista valinnat"));
    PopupMenu1->addSeparator();
    Poistavalitut1 = PopupMenu1->addAction(QStringLiteral("Poista valitut tietueet"));
    Vaihe3ListView2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Vaihe3ListView2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &kohta) { PopupMenu1->popup(Vaihe3ListView2->viewport()->mapToGlobal(kohta)); });
    pnVaihe3->hide();
    asettelu->insertWidget(3, pnVaihe3, 1);

    Button2 = new QPushButton(QStringLiteral("Sulje"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Seuraava"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    for (QPushButton *b : {Button2, Button1}) {
        b->setAutoDefault(false);
        painikkeet->addWidget(b);
    }

    connect(rdttComboFiltter, &TRadioGRP::clicked, this, [this] { TaytaTyontekijalista(); });
    // Ticking or unticking reloads the chosen list and enables or disables the limit controls with
    // it.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool paalla) {
        HaeViimeksiKirjatut();
        CheckBox2->setEnabled(paalla);
        AlignEdit1->setEnabled(paalla);
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { HaeViimeksiKirjatut(); });
    connect(AlignEdit1, &QLineEdit::textChanged, this, [this] { HaeViimeksiKirjatut(); });
    // Choosing several days shows the end-date field and prefills it with the day after the entry
    // date.
    connect(RadioGroup1, &TRadioGRP::clicked, this, [this] {
        const bool usea = RadioGroup1->itemIndex() == 1;
        pnUseaPaiva->setVisible(usea);
        if (usea && kirjauspaiva().isValid())
            dtUseaDate->setDate(kirjauspaiva().addDays(1));
    });
    connect(DateEdit971, &QLineEdit::textChanged, this, [this] { LaskePaivanTyoaika(); });
    // "No break" zeroes both break times; LaskePaivanTyoaika then skips the break, since the box
    // is checked.
    connect(Vaihe2CheckBox2, &QCheckBox::toggled, this, [this](bool eiTaukoa) {
        if (eiTaukoa) {
            vaihe2cxTimeEdit3->setTime(QTime(0, 0));
            vaihe2cxTimeEdit4->setTime(QTime(0, 0));
        }
        LaskePaivanTyoaika();
    });
    connect(Vaihe3ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { MuokkaaValittua(); });
    connect(Muokkaavalittua1, &QAction::triggered, this, [this] { MuokkaaValittua(); });
    connect(Valitsekaikki1, &QAction::triggered, Vaihe3ListView2, &QTreeWidget::selectAll);
    connect(Poistavalinnat1, &QAction::triggered, Vaihe3ListView2, &QTreeWidget::clearSelection);
    connect(Poistavalitut1, &QAction::triggered, this, [this] { PoistaValitut(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(760, 520);
    // Its title, also as the steps change it, shows whole in the title bar.
    FitTitle(*this);
}

void TFTyoaikaRyhmatapahtuma::showEvent(QShowEvent *event)
{
    TQZDDualListFRM::showEvent(event);
    // m_naytetty makes the rest run only on the first show.
    if (m_naytetty)
        return;
    // The source list and the entry date are set once: a message or the
    // record window coming and going leaves what was chosen and typed.
    m_naytetty = true;
    DateEdit971->setDate(Clock::today());
    TaytaTyontekijalista();
    muistaAlku();
}

// The snapshot is taken after the first fill and again after each successful save; reject asks for
// confirmation only when something differs from it.
void TFTyoaikaRyhmatapahtuma::muistaAlku()
{
    m_alku.muista({ListBoxDst, DateEdit971, dtUseaDate, vaihe2cxTimeEdit1, vaihe2cxTimeEdit2, vaihe2cxTimeEdit3,
                   vaihe2cxTimeEdit4, Vaihe2CheckBox2, Vaihe2Edit1, Vaihe2CheckBox1, Vaihe3ListView2});
}

void TFTyoaikaRyhmatapahtuma::reject()
{
    // The gate took the typed texts first (and gave the refused ones up).
    if (!SaaLuopua(m_alku.muutettu()))
        return;
    TQZDDualListFRM::reject();
}

bool TFTyoaikaRyhmatapahtuma::eventFilter(QObject *watched, QEvent *event)
{
    // Only F2 on the check list is taken and consumed; every other event goes on to the base
    // filter.
    if (watched == Vaihe3ListView2 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        MuokkaaValittua();
        return true;
    }
    return TQZDDualListFRM::eventFilter(watched, event);
}

// pnVaihe3 is checked first, so step 3 wins whenever it is not hidden. With both step-2 and step-3
// panels hidden, the step is 1.
int TFTyoaikaRyhmatapahtuma::vaihe() const
{
    if (!pnVaihe3->isHidden())
        return 3;
    return pnVaihe2->isHidden() ? 1 : 2;
}

// Excludes both the chosen employees and those put in by HaeViimeksiKirjatut. On a query error,
// the message is shown and the source list gets whatever items were collected before the error.
void TFTyoaikaRyhmatapahtuma::TaytaTyontekijalista()
{
    // Whoever is chosen already is not offered again.
    QSet<int> pois;
    for (int i = 0; i < ListBoxDst->count(); ++i)
        pois << numeroKohdasta(ListBoxDst->item(i)->text());
    for (int i = 0; i < ListBox1_->count(); ++i)
        pois << ListBox1_->item(i)->text().toInt();
    QStringList kohdat;
    try {
        AvaaTyontekijaKysely(*QHaeTyontekijat, RajausKohdasta(rdttComboFiltter->itemIndex()));
        for (QHaeTyontekijat->first(); !QHaeTyontekijat->eof(); QHaeTyontekijat->next()) {
            const int nro = QHaeTyontekijat->fieldByName(QStringLiteral("TekijaNro")).asInteger();
            if (!pois.contains(nro))
                kohdat << QString::number(nro) + u' ' + QHaeTyontekijat->fieldByName(QStringLiteral("Nimet")).asString();
        }
        QHaeTyontekijat->close();
    } catch (const std::exception &e) {
        kqViestit().virhe(this, virheTeksti(e));
    }
    GetSrcItems().Clear();
    AddItems(kohdat);
    // Puts the current item on the first source row, then updates the chooser buttons.
    if (ListBoxSrc->model()->rowCount() > 0)
        ListBoxSrc->setCurrentIndex(ListBoxSrc->model()->index(0, 0));
    UpdateButtons();
}

// Always empties the chosen list, unticking included. When ticked, it adds employees whose row
// ends at the table's latest LopetusAika and whose total is under the limit. A row with a null
// total, or a total at or over the limit, is skipped; for example, with the limit box ticked and
// "6", only totals under 6 hours are added.
void TFTyoaikaRyhmatapahtuma::HaeViimeksiKirjatut()
{
    ListBoxDst->clear();
    ListBox1_->clear();
    if (CheckBox1->isChecked()) {
        const qint64 raja = rajaSekunteina(*CheckBox2, *AlignEdit1);
        try {
            TVNQuery q;
            q.setSql(QStringLiteral("SELECT (COALESCE(h.Sukunimi, '') || ' ' || COALESCE(h.Etunimet, '')) AS Nimet, "
                                    "t.TekijaNro, t.Kokonaistyoaika FROM VN_Tyoaika t "
                                    "JOIN VN_HENKILOT h ON h.TekijaNro = t.TekijaNro\n"
                                    "WHERE t.LopetusAika = (SELECT MAX(LopetusAika) FROM VN_Tyoaika)\n"
                                    "ORDER BY Nimet COLLATE ")
                     + QLatin1String(Collation::Name));
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                const Field &kokonais = q.fieldByName(QStringLiteral("Kokonaistyoaika"));
                if (kokonais.isNull() || QTime(0, 0).secsTo(kokonais.asTime()) >= raja)
                    continue;
                const int nro = q.fieldByName(QStringLiteral("TekijaNro")).asInteger();
                ListBoxDst->addItem(QString::number(nro) + u' ' + q.fieldByName(QStringLiteral("Nimet")).asString());
                ListBox1_->addItem(QString::number(nro));
            }
        } catch (const std::exception &e) {
            kqViestit().virhe(this, virheTeksti(e));
        }
    }
    // Refills the source list so the employees now chosen are not offered there.
    TaytaTyontekijalista();
}

QDate TFTyoaikaRyhmatapahtuma::viimeinenPaiva() const
{
    try {
        // An unparsable end date gives an invalid QDate.
        return dtUseaDate->date();
    } catch (const std::exception &) {
        return {};
    }
}

QDate TFTyoaikaRyhmatapahtuma::kirjauspaiva() const
{
    try {
        // An empty field means today; an unparsable one gives an invalid QDate, which step 2
        // rejects.
        return DateEdit971->text().trimmed().isEmpty() ? Clock::today() : DateEdit971->date();
    } catch (const std::exception &) {
        return {};
    }
}

QDateTime TFTyoaikaRyhmatapahtuma::hetki(const QDate &paiva, const TAikaEdit &aika) const
{
    return QDateTime(paiva, aika.time());
}

void TFTyoaikaRyhmatapahtuma::LueOletukset()
{
    // Defaults are read only when the remember flag is stored. All four times must parse;
    // otherwise an error is shown, all four times are set to 00:00 and the comment is cleared.
    if (OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::MuistaValinnatRasti)) {
        const TVXOhjaustiedot &o = *OhjaustiedotOlio;
        const QList<QPair<TAikaEdit *, QString>> ajat = {
            {vaihe2cxTimeEdit1, o.hae(Ohjausavain::OletusAloitusAika)},
            {vaihe2cxTimeEdit2, o.hae(Ohjausavain::OletusLopetusAika)},
            {vaihe2cxTimeEdit3, o.hae(Ohjausavain::OletusTaukoalkoi)},
            {vaihe2cxTimeEdit4, o.hae(Ohjausavain::OletusTaukoLoppui)},
        };
        QList<QTime> luetut;
        for (const auto &[kentta, teksti] : ajat) {
            QTime t;
            if (!TryStrToTime(teksti.trimmed(), t))
                break;
            luetut << t;
        }
        const bool ok = luetut.size() == ajat.size();
        if (!ok)
            kqViestit().virhe(this, QStringLiteral("Virhe luettaessa ini tiedostoa."));
        for (int i = 0; i < ajat.size(); ++i)
            ajat[i].first->setTime(ok ? luetut[i] : QTime(0, 0));
        Vaihe2Edit1->setText(ok ? o.hae(Ohjausavain::OletusKommentti) : QString());
        Vaihe2CheckBox1->setChecked(true);
    }
    // Appends the entry date to the title; vaiheeseen2 has just set the step-2 title, so the date
    // appears once.
    setWindowTitle(windowTitle() + DateToStr(kirjauspaiva()));
}

void TFTyoaikaRyhmatapahtuma::TallennaOletukset()
{
    // Nothing is saved unless the remember box is ticked. The comment is saved only when it is
    // non-empty, so an empty field keeps the comment stored before.
    if (!Vaihe2CheckBox1->isChecked() || !OhjaustiedotOlio)
        return;
    TVXOhjaustiedot &o = *OhjaustiedotOlio;
    o.aseta(Ohjausavain::MuistaValinnatRasti, true);
    o.aseta(Ohjausavain::OletusAloitusAika, TimeToStr(vaihe2cxTimeEdit1->time()));
    o.aseta(Ohjausavain::OletusLopetusAika, TimeToStr(vaihe2cxTimeEdit2->time()));
    o.aseta(Ohjausavain::OletusTaukoalkoi, TimeToStr(vaihe2cxTimeEdit3->time()));
    o.aseta(Ohjausavain::OletusTaukoLoppui, TimeToStr(vaihe2cxTimeEdit4->time()));
    if (!Vaihe2Edit1->text().isEmpty())
        o.aseta(Ohjausavain::OletusKommentti, Vaihe2Edit1->text());
}

void TFTyoaikaRyhmatapahtuma::LaskePaivanTyoaika()
{
    // All moments fall on the same day; for example, 08:00–16:00 with a break of 12:00–12:30 gives
    // 27000 seconds, shown as "07:30". A negative total, such as an end before the start, is shown
    // by KestoTekstina.
    const QDate paiva = kirjauspaiva().isValid() ? kirjauspaiva() : Clock::today();
    qint64 sekunnit = hetki(paiva, *vaihe2cxTimeEdit1).secsTo(hetki(paiva, *vaihe2cxTimeEdit2));
    if (!Vaihe2CheckBox2->isChecked())
        sekunnit -= hetki(paiva, *vaihe2cxTimeEdit3).secsTo(hetki(paiva, *vaihe2cxTimeEdit4));
    lblVaihe2Kokonaisaika->setText(sekunnit >= 0 ? QTime(0, 0).addSecs(int(sekunnit)).toString(QStringLiteral("HH:mm"))
                                                 : TPaivakirjaTuki::KestoTekstina(sekunnit));
}

bool TFTyoaikaRyhmatapahtuma::TaukoOikein() const
{
    // Requires start ≤ break start ≤ break end ≤ end, comparing times of day only.
    return vaihe2cxTimeEdit1->time() <= vaihe2cxTimeEdit3->time()
           && vaihe2cxTimeEdit3->time() <= vaihe2cxTimeEdit4->time()
           && vaihe2cxTimeEdit4->time() <= vaihe2cxTimeEdit2->time();
}

void TFTyoaikaRyhmatapahtuma::Button1Click()
{
    // The shared field check runs before any step's own checks.
    if (!KentatKelpaavat(this))
        return;
    switch (vaihe()) {
    case 1:
        if (ListBoxDst->count() == 0) {
            kqViestit().varoitus(this, windowTitle(), QStringLiteral("Ei valittuna työntekijöitä ryhmätapahtumaan!"));
            return;
        }
        vaiheeseen2();
        break;
    case 2:
        if (!kirjauspaiva().isValid()) {
            kqViestit().virhe(this, QStringLiteral("Anna kirjauspäivä muodossa pp.kk.vvvv."));
            return;
        }
        // With several days, the range from the entry date to the end date must pass
        // AikavaliKelpaa.
        if (RadioGroup1->itemIndex() == 1 && !AikavaliKelpaa(DateEdit971, kirjauspaiva(), viimeinenPaiva()))
            return;
        if (!Vaihe2CheckBox2->isChecked() && !TaukoOikein()) {
            kqViestit().tieto(this, QStringLiteral("Tarkista onko taukoaika oikein laitettu!"));
            return;
        }
        vaiheeseen3();
        break;
    default:
        tallenna();
        break;
    }
}

void TFTyoaikaRyhmatapahtuma::Button2Click()
{
    // "Sulje" closes as Esc does; "Edellinen" takes the step's boxes first.
    if (vaihe() == 1) {
        reject();
        return;
    }
    // Going back from step 2 or 3 also requires the fields to pass the check.
    if (!KentatKelpaavat(this))
        return;
    switch (vaihe()) {
    case 2:
        vaiheeseen1();
        break;
    // Step 3 goes back to step 2 with Rivit untouched; re-entering step 3 rebuilds Rivit,
    // replacing any edits made there.
    default:
        setWindowTitle(Vaihe2Otsikko);
        pnVaihe3->hide();
        pnVaihe2->show();
        Button1->setText(QStringLiteral("Seuraava"));
        break;
    }
}

void TFTyoaikaRyhmatapahtuma::vaiheeseen1()
{
    setWindowTitle(Vaihe1Otsikko);
    Button1->setText(QStringLiteral("Seuraava"));
    pnVaihe2->hide();
    pnVaihe3->hide();
    pnVaihe1->show();
    m_valitsin->show();
    Button2->setText(QStringLiteral("Sulje"));
}

// Each chosen item "number name" becomes a TTYoaikaRecord; the name is the text after the first
// space, cut to 50 characters.
void TFTyoaikaRyhmatapahtuma::vaiheeseen2()
{
    setWindowTitle(Vaihe2Otsikko);
    LueOletukset();
    Tyontekijat.clear();
    for (int i = 0; i < ListBoxDst->count(); ++i) {
        const QString kohta = ListBoxDst->item(i)->text();
        TTYoaikaRecord r;
        r.TekijaNro = numeroKohdasta(kohta);
        r.Nimi = kohta.section(u' ', 1).left(50);
        Tyontekijat << r;
    }
    Kirjauspaiva = kirjauspaiva();
    pnVaihe1->hide();
    m_valitsin->hide();
    pnVaihe2->show();
    Button2->setText(QStringLiteral("Edellinen"));
    LaskePaivanTyoaika();
}

void TFTyoaikaRyhmatapahtuma::vaiheeseen3()
{
    Kirjauspaiva = kirjauspaiva();
    pnVaihe3->show();
    pnVaihe2->hide();
    Button1->setText(QStringLiteral("Tallenna"));
    // The defaults are saved on entering step 3, before the rows exist.
    TallennaOletukset();
    QList<QDate> paivat {Kirjauspaiva};
    if (RadioGroup1->itemIndex() == 1) {
        const QDate loppu = viimeinenPaiva();
        // For example, an entry date with an end date two days later gives three days. An invalid
        // or earlier end date gives n ≤ 0, so only the entry date is used.
        const qint64 n = loppu.isValid() ? Kirjauspaiva.daysTo(loppu) : 0;
        for (qint64 d = 1; d <= n; ++d)
            paivat << Kirjauspaiva.addDays(d);
    }
    Rivit.clear();
    // Rows are ordered by day, then by the chosen employees' order; two employees over three days
    // give six rows.
    for (const QDate &paiva : paivat) {
        for (TTYoaikaRecord r : Tyontekijat) {
            r.Aloitusaika = hetki(paiva, *vaihe2cxTimeEdit1);
            r.LopetusAika = hetki(paiva, *vaihe2cxTimeEdit2);
            // Without a break, both break moments are set to the end of work, as TTYoaikaRecord
            // expects for a row with no break.
            r.TaukoAlkoi = Vaihe2CheckBox2->isChecked() ? r.LopetusAika : hetki(paiva, *vaihe2cxTimeEdit3);
            r.TaukoLoppui = Vaihe2CheckBox2->isChecked() ? r.LopetusAika : hetki(paiva, *vaihe2cxTimeEdit4);
            r.Kommentti = Vaihe2Edit1->text();
            Rivit << r;
        }
    }
    TaytaTarkistuslista();
    LaskeTunnit();
    setWindowTitle(Vaihe3Otsikko);
}

// Creates one item per row and fills it by index, so tree item i always shows Rivit[i]. Column 6,
// the hours, is filled by LaskeTunnit.
void TFTyoaikaRyhmatapahtuma::TaytaTarkistuslista()
{
    Vaihe3ListView2->clear();
    for (int i = 0; i < Rivit.size(); ++i) {
        new QTreeWidgetItem(Vaihe3ListView2);
        naytaRivi(i);
    }
    for (int c = 0; c < Vaihe3ListView2->columnCount(); ++c)
        Vaihe3ListView2->resizeColumnToContents(c);
}

void TFTyoaikaRyhmatapahtuma::naytaRivi(int i)
{
    QTreeWidgetItem *kohta = Vaihe3ListView2->topLevelItem(i);
    const TTYoaikaRecord &r = Rivit[i];
    kohta->setText(0, QString::number(r.TekijaNro));
    kohta->setText(1, r.Nimi);
    kohta->setText(2, hetkiTeksti(r.Aloitusaika));
    kohta->setText(3, hetkiTeksti(r.LopetusAika));
    kohta->setText(4, hetkiTeksti(r.TaukoAlkoi));
    kohta->setText(5, hetkiTeksti(r.TaukoLoppui));
    kohta->setText(7, r.Kommentti);
}

void TFTyoaikaRyhmatapahtuma::LaskeTunnit()
{
    for (int i = 0; i < Rivit.size(); ++i)
        Vaihe3ListView2->topLevelItem(i)->setText(6, TPaivakirjaTuki::KestoTekstina(TyoaikaSekunteina(Rivit[i])));
}

void TFTyoaikaRyhmatapahtuma::MuokkaaValittua()
{
    // Acts only on the current item, and only when it is also selected.
    QTreeWidgetItem *kohta = Vaihe3ListView2->currentItem();
    if (!kohta || !kohta->isSelected())
        return;
    const int i = Vaihe3ListView2->indexOfTopLevelItem(kohta);
    const std::unique_ptr<TfmTyoaikaLisays> ikkuna(createForm<TfmTyoaikaLisays>(nullptr));
    ikkuna->Muokkaa(Rivit[i]);
    ikkuna->PalautaVain = true;
    if (ikkuna->exec() != QDialog::Accepted)
        return;
    // Only the moments and the comment are copied back; the employee number and name stay as they
    // were in step 1.
    const TTYoaikaRecord muutettu = ikkuna->Rivi();
    TTYoaikaRecord &r = Rivit[i];
    r.Aloitusaika = muutettu.Aloitusaika;
    r.LopetusAika = muutettu.LopetusAika;
    r.TaukoAlkoi = muutettu.TaukoAlkoi;
    r.TaukoLoppui = muutettu.TaukoLoppui;
    r.Kommentti = muutettu.Kommentti;
    naytaRivi(i);
    LaskeTunnit();
}

void TFTyoaikaRyhmatapahtuma::PoistaValitut()
{
    // Removes from the end, so the indices not yet visited still match Rivit.
    for (int i = Vaihe3ListView2->topLevelItemCount() - 1; i >= 0; --i)
        if (Vaihe3ListView2->topLevelItem(i)->isSelected())
            Rivit.removeAt(i);
    TaytaTarkistuslista();
    LaskeTunnit();
}

void TFTyoaikaRyhmatapahtuma::tallenna()
{
    try {
        // Either every row is stored or none is, as TallennaTyoajat runs them in one transaction.
        TallennaTyoajat(*DModVN->DatabaseVN, Rivit);
    } catch (const TyoaikaRistiriita &e) {
        kqViestit().virhe(this, RistiriitaViesti);
        // e.rivi indexes Rivit, which matches the tree item index, so the conflicting row becomes
        // current. An index of -1 finds no item.
        if (QTreeWidgetItem *kohta = Vaihe3ListView2->topLevelItem(e.rivi)) {
            Vaihe3ListView2->clearSelection();
            Vaihe3ListView2->setCurrentItem(kohta);
        }
        return;
    } catch (const std::exception &e) {
        kqViestit().virhe(this, virheTeksti(e));
        return;
    }
    kqViestit().tieto(this, QStringLiteral("Rivejä tallennettu kantaan : ") + QString::number(Rivit.size())
                                + QStringLiteral(" kpl"));
    // After a save, the dialog returns to step 1 with the chosen employees kept, and the snapshot
    // is taken again so closing does not ask.
    vaiheeseen1();
    muistaAlku();
}

void NaytaTyoaikaRyhma(QWidget *omistaja)
{
    try {
        // An error thrown out of the dialog is shown to the owner instead of being passed to the
        // caller.
        TCustomKQForm::execute<TFTyoaikaRyhmatapahtuma>(omistaja);
    } catch (const std::exception &e) {
        kqViestit().virhe(omistaja, virheTeksti(e));
    }
}
