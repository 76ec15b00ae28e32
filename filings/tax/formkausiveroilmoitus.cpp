/*
 * Builds and runs the employer's periodic-return window. The constructor lays out the company,
 * period, sums and correction groups, proposes the current month and quarter, and connects the
 * month edit, the quarter's year and the quarter buttons so that each change reloads the sums.
 * LoadPeriodSums reads the period's totals through a named query and fills the labels. It then
 * recomputes the payable results from the deduction boxes, rebuilds the return object from what
 * the window shows, and shows the correction group when the period is already archived. Each time
 * the window is shown, the control setting decides whether the month group or the quarter group is
 * visible.
 */
#include "filings/tax/formkausiveroilmoitus.h"

#include "framework/controls/hylkays.h"

#include "data/dmodvn.h"
#include "data/yritystunnus.h"
#include "data/ohjaustiedot.h"
#include "filings/tax/kausiveroarkisto.h"
#include "filings/tax/kausiverosummat.h"
#include "filings/tax/kausiverootsikot.h"
#include "filings/tax/lomakkeensummaedit.h"
#include "filings/tax/tilisiirtotiedot.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/forms/helpcontext.h"
#include "platform/clock/clock.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int OhjeKonteksti = 10380;

// A display-only amount that starts at "0,00" and is right-aligned, so it lines up with the
// deduction boxes in column 1.
QLabel *summaLabel(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("0,00"), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

// The box of a deduction from the amount the label `maksu` shows.
TLomakkeenSummaEdit *summaEdit(QWidget *parent, const char *tunnus, const char *maksunTunnus, const QLabel *maksu)
{
    // The callback reads the payment label's text each time it runs, so the limit follows the
    // latest loaded sum without rebuilding the box. It returns false while that text is not an
    // amount.
    auto *e = new TLomakkeenSummaEdit(KausiveronOtsikko(QString::fromLatin1(tunnus)), parent);
    e->setText(QStringLiteral("0,00"));
    e->setVahennettava(KausiveronOtsikko(QString::fromLatin1(maksunTunnus)),
                       [maksu](double &arvo) { return TryStrToFloat(maksu->text(), arvo); });
    return e;
}

// The amount of a box or a label; an empty box is zero. False when the text
// is no amount.
bool summa(const QString &teksti, double &arvo)
{
    // The value is zeroed first, so a blank text gives 0 with true instead of leaving the caller's
    // old value.
    arvo = 0;
    return teksti.trimmed().isEmpty() || TryStrToFloat(teksti, arvo);
}

// `tulos` := the payment less the deduction as money; empty while either is
// no amount or the deduction is refused, so that no figure stands for a
// deduction the form does not take.
void erotus(QLabel *tulos, const QString &maksu, const TLomakkeenSummaEdit *vahennys)
{
    // Example: a payment of 500 with a deduction of 120 gives SlipinRaha(380). An unparsable
    // payment or a refused deduction empties the label instead.
    double x = 0, y = 0;
    if (summa(maksu, x) && vahennys->summa(y))
        tulos->setText(SlipinRaha(x - y));
    else
        tulos->clear();
}

} // namespace

TFormKausiveroilmoitus::TFormKausiveroilmoitus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormKausiveroilmoitus"));
    setWindowTitle(QStringLiteral("Työnantajasuoritusten tiedot"));
    SetHelpContext(this, OhjeKonteksti);

    // The monthly and quarterly boxes are disabled because LoadPeriodSums sets them from the
    // control setting. The person only sees which one applies.
    auto *gbYritys = new QGroupBox(QStringLiteral("050 Verovelvollisen nimi ja ilmoitusjakso"), this);
    lblYtunnus = new QLabel(gbYritys);
    lblNimi = new QLabel(gbYritys);
    cbKuukausi = new QCheckBox(QStringLiteral("Kuukausi *"), gbYritys);
    cbNeljannesvuosi = new QCheckBox(QStringLiteral("Neljännesvuosi *"), gbYritys);
    cbKuukausi->setEnabled(false);
    cbNeljannesvuosi->setEnabled(false);
    auto *yritys = new QGridLayout(gbYritys);
    yritys->addWidget(lblYtunnus, 0, 0);
    yritys->addWidget(lblNimi, 0, 1);
    yritys->addWidget(cbKuukausi, 1, 0);
    yritys->addWidget(cbNeljannesvuosi, 1, 1);
    yritys->addWidget(new QLabel(QStringLiteral("* Tieto tulee ohjaustiedoista"), gbYritys), 2, 0, 1, 2);

    gbKuukausi = new QGroupBox(QStringLiteral("KOHDEKAUSI"), this);
    // Starts with an empty date. The constructor sets the current month further down, before the
    // dateChanged signal is connected.
    dtp052 = new TKuukausiEdit({}, gbKuukausi);
    dtp052->setObjectName(QStringLiteral("dtp052"));
    auto *kuukausi = new QHBoxLayout(gbKuukausi);
    kuukausi->addWidget(new QLabel(QStringLiteral("Palkanmaksukuukausi"), gbKuukausi));
    kuukausi->addWidget(dtp052);

    gbNeljannes = new QGroupBox(QStringLiteral("Vuosineljänneksen valinta"), this);
    // valittuNeljannes maps these buttons to 1–4 by their order, so this order is the quarter
    // number.
    _1 = new QRadioButton(QStringLiteral("1"), gbNeljannes);
    _2 = new QRadioButton(QStringLiteral("2"), gbNeljannes);
    _3 = new QRadioButton(QStringLiteral("3"), gbNeljannes);
    _4 = new QRadioButton(QStringLiteral("4"), gbNeljannes);
    // A year of four digits: a shorter one is no year of a period.
    _053 = new TKokonaislukuRivi(1000, 9999, gbNeljannes);
    _053->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *neljannes = new QGridLayout(gbNeljannes);
    neljannes->addWidget(new QLabel(QStringLiteral("Neljännesvuosi"), gbNeljannes), 0, 0);
    neljannes->addWidget(_1, 0, 1);
    neljannes->addWidget(_2, 0, 2);
    neljannes->addWidget(_3, 0, 3);
    neljannes->addWidget(_4, 0, 4);
    neljannes->addWidget(new QLabel(QStringLiteral("Vuosi"), gbNeljannes), 1, 0);
    neljannes->addWidget(_053, 1, 1, 1, 2);

    gbEiPalkanmaksua = new QGroupBox(QStringLiteral("Ei palkanmaksua"), this);
    cbEiPalkanmaksua = new QCheckBox(QStringLiteral("Ei palkanmaksua ilmoituksen kohdekaudella"), gbEiPalkanmaksua);
    (new QVBoxLayout(gbEiPalkanmaksua))->addWidget(cbEiPalkanmaksua);

    auto *gbSummat = new QGroupBox(QStringLiteral("Työnantajasuoritusten tiedot"), this);
    l601 = summaLabel(gbSummat);
    l602 = summaLabel(gbSummat);
    l604 = summaLabel(gbSummat);
    l605 = summaLabel(gbSummat);
    l606 = summaLabel(gbSummat);
    l608 = summaLabel(gbSummat);
    l609 = summaLabel(gbSummat);
    l610 = summaLabel(gbSummat);
    l610_1 = summaLabel(gbSummat);
    // Each deduction box is tied to the label it reduces: 603 to 602, 607 to 606 and 610_2 to
    // 610_1. The differences land in 604, 608 and 610.
    _603 = summaEdit(gbSummat, "603", "602", l602);
    _607 = summaEdit(gbSummat, "607", "606", l606);
    _610_2 = summaEdit(gbSummat, "610_2", "610_1", l610_1);
    const auto otsikko = [gbSummat](const char *tunnus) {
        return new QLabel(KausiveronOtsikko(QString::fromLatin1(tunnus)), gbSummat);
    };
    // These four captions are kept as members so that asetaVuoden2010Kentat can enable and disable
    // them together with their boxes.
    lbl603 = otsikko("603");
    lbl604 = otsikko("604");
    lbl607 = otsikko("607");
    lbl608 = otsikko("608");
    // Display order. Each pair becomes one grid row, with the caption in column 0 and the amount
    // in column 1, and the row equal to the list position.
    const QList<QPair<QWidget *, QWidget *>> rivit{
        {otsikko("601"), l601}, {otsikko("602"), l602}, {lbl603, _603},           {lbl604, l604},
        {otsikko("605"), l605}, {otsikko("606"), l606}, {lbl607, _607},           {lbl608, l608},
        {otsikko("609"), l609}, {otsikko("610_1"), l610_1}, {otsikko("610_2"), _610_2}, {otsikko("610"), l610},
    };
    auto *summat = new QGridLayout(gbSummat);
    for (int i = 0; i < rivit.size(); ++i) {
        summat->addWidget(rivit[i].first, i, 0);
        summat->addWidget(rivit[i].second, i, 1);
    }

    // Hidden until LoadPeriodSums finds the period archived. The reasons panel appears only while
    // the correction box is ticked, through the toggled connection at the end of the constructor.
    gbKorjaus = new QGroupBox(QStringLiteral("KORJAUSILMOITUS "), this);
    CheckBoxKorjaus = new QCheckBox(QStringLiteral("Tämä on korjausilmoitus*  ,  valitse syy : "), gbKorjaus);
    pnlSyyt = new QWidget(gbKorjaus);
    cb332 = new QCheckBox(QStringLiteral("Laskuvirhe/Täyttövirhe (332)"), pnlSyyt);
    cb333 = new QCheckBox(QStringLiteral("Verotarkastuksessa saatu ohjaus (333)"), pnlSyyt);
    cb334 = new QCheckBox(QStringLiteral("Oikeuskäytännön muutos (334)"), pnlSyyt);
    cb335 = new QCheckBox(QStringLiteral("Laintulkintavirhe (335)"), pnlSyyt);
    auto *syyt = new QVBoxLayout(pnlSyyt);
    for (QCheckBox *cb : {cb332, cb333, cb334, cb335})
        syyt->addWidget(cb);
    auto *korjaus = new QVBoxLayout(gbKorjaus);
    auto *huomautus = new QLabel(QStringLiteral("* Tälle kaudelle löytyy jo  muodostettu aineisto, jos olette lähettänyt "
                                                "jo aineiston, niin laittakaa rasti ja valitkaa syy"),
                                 gbKorjaus);
    huomautus->setWordWrap(true);
    korjaus->addWidget(huomautus);
    korjaus->addWidget(CheckBoxKorjaus);
    korjaus->addWidget(pnlSyyt);
    pnlSyyt->hide();
    gbKorjaus->hide();

    btnTulosta = new QPushButton(QStringLiteral("Tulosta"), this);
    btnAineisto = new QPushButton(QStringLiteral("&Sähköinen aineisto"), this);
    btnOhje = new QPushButton(QStringLiteral("Ohje"), this);
    btnPoistu = new QPushButton(QStringLiteral("Poistu"), this);
    btnTilisiirto = new QPushButton(QStringLiteral("Tulosta tilisiirto"), this);
    auto *napit = new QVBoxLayout;
    for (QPushButton *b : {btnTulosta, btnAineisto, btnOhje, btnPoistu, btnTilisiirto})
        napit->addWidget(b);
    napit->addStretch();

    auto *vasen = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{gbYritys, gbKuukausi, gbNeljannes, gbEiPalkanmaksua, gbSummat, gbKorjaus})
        vasen->addWidget(w);
    auto *asettelu = new QHBoxLayout(this);
    asettelu->addLayout(vasen);
    asettelu->addLayout(napit);

    connect(btnTulosta, &QPushButton::clicked, this, &TFormKausiveroilmoitus::Act_TulostaExecute);
    connect(btnAineisto, &QPushButton::clicked, this, &TFormKausiveroilmoitus::Act_AineistoExecute);
    connect(btnOhje, &QPushButton::clicked, this, &TFormKausiveroilmoitus::Act_OhjeExecute);
    connect(btnPoistu, &QPushButton::clicked, this, &TFormKausiveroilmoitus::Act_PoistuExecute);
    connect(btnTilisiirto, &QPushButton::clicked, this, &TFormKausiveroilmoitus::Act_TilisiirtoExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            &TFormKausiveroilmoitus::Act_OhjeExecute);

    // FormCreate: the current month and quarter, or the last period the
    // tax administration takes when that is earlier.
    m_ilmoitus = new TKausiveroilmoitus(this);
    // The payments of every month are still paid with the slip: the current
    // month is proposed, also after the returns ended.
    const QDate tanaan = Clock::today();
    // The period is the first day of today's month. It seeds both the month edit and the quarter's
    // year.
    const QDate kausi(tanaan.year(), tanaan.month(), 1);
    _053->setText(QString::number(kausi.year()));
    dtp052->setDate(kausi);
    QRadioButton *neljannekset[] = {_1, _2, _3, _4};
    // The quarter index is (month − 1) / 3. For example, May gives (5 − 1) / 3 = 1, which checks
    // button _2.
    neljannekset[(kausi.month() - 1) / 3]->setChecked(true);
    // Called directly because dateChanged is connected only below, so setDate above ran no
    // handler. Without this call the window would open with zero sums.
    dtp052Change();
    // Sets the 2010 fields from the typed year, which here equals the month's year.
    asetaVuoden2010Kentat(_053->text());

    connect(dtp052, &TKuukausiEdit::dateChanged, this, &TFormKausiveroilmoitus::dtp052Change);
    connect(_053, &QLineEdit::editingFinished, this, &TFormKausiveroilmoitus::_053Exit);
    for (QRadioButton *rb : neljannekset) {
        // toggled fires for the button turned off as well as the one turned on. Only the one
        // turning on reloads, so a quarter change loads the sums once.
        connect(rb, &QRadioButton::toggled, this, [this](bool paalla) {
            if (paalla)
                LoadPeriodSums();
        });
    }
    // textEdited fires for typing but not for setText. The "0,00" resets in LoadPeriodSums
    // therefore do not recompute here, while each keystroke keeps the result labels current.
    connect(_603, &QLineEdit::textEdited, this, &TFormKausiveroilmoitus::LaskeMaksettavat);
    connect(_607, &QLineEdit::textEdited, this, &TFormKausiveroilmoitus::LaskeMaksettavat);
    connect(_610_2, &QLineEdit::textEdited, this, &TFormKausiveroilmoitus::LaskeSairausvakuutusmaksu);
    // On leaving the box the text is first rewritten as money, and the differences are then
    // computed from the rewritten text.
    connect(_603, &QLineEdit::editingFinished, this, [this] {
        muotoileSumma(_603);
        LaskeMaksettavat();
    });
    connect(_607, &QLineEdit::editingFinished, this, [this] {
        muotoileSumma(_607);
        LaskeMaksettavat();
    });
    connect(_610_2, &QLineEdit::editingFinished, this, [this] {
        muotoileSumma(_610_2);
        LaskeSairausvakuutusmaksu();
    });
    connect(CheckBoxKorjaus, &QCheckBox::toggled, pnlSyyt, &QWidget::setVisible);
}

// Runs on every show, so a control setting changed between shows switches the month and quarter
// groups.
void TFormKausiveroilmoitus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormKausiveroilmoitus::FormActivate()
{
    // Quarterly only when the setting is "1". A missing settings object or any other value means
    // monthly.
    const bool kuukausittain = !neljannesvuosi();
    gbKuukausi->setVisible(kuukausittain);
    gbEiPalkanmaksua->setVisible(kuukausittain);
    gbNeljannes->setVisible(!kuukausittain);
}

bool TFormKausiveroilmoitus::neljannesvuosi() const
{
    return OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::Ilmoitustekniikka) == u"1";
}

// Returns 1–4 by button order, or 0 if no button is checked.
int TFormKausiveroilmoitus::valittuNeljannes() const
{
    const QRadioButton *neljannekset[] = {_1, _2, _3, _4};
    for (int i = 0; i < 4; ++i) {
        if (neljannekset[i]->isChecked())
            return i + 1;
    }
    return 0;
}

void TFormKausiveroilmoitus::dtp052Change()
{
    // A month typed and taken by a command shows its sums; the command is
    // given again once the person has seen them.
    PysaytaKomento(dtp052);
    LoadPeriodSums();
    // The 2010 fields follow the year of the month edit, not the typed quarter year.
    asetaVuoden2010Kentat(QString::number(dtp052->date().year()));
}

void TFormKausiveroilmoitus::_053Exit()
{
    // The enabled state is set from the typed year before the reload, which in quarterly mode
    // parses that same text.
    asetaVuoden2010Kentat(_053->text());
    LoadPeriodSums();
}

void TFormKausiveroilmoitus::asetaVuoden2010Kentat(const QString &vuosi)
{
    // Only the text "2010" after trimming enables the 603 and 607 boxes, the 604 and 608 results
    // and their captions. Any other text disables them.
    const bool vuosi2010 = vuosi.trimmed() == u"2010";
    for (QWidget *w : std::initializer_list<QWidget *>{_603, _607, l604, l608, lbl603, lbl604, lbl607, lbl608})
        w->setEnabled(vuosi2010);
}

void TFormKausiveroilmoitus::muotoileSumma(TAlignEdit *edit)
{
    // A blank box becomes "0,00". A text the box rejects, or one that does not parse, stays as
    // typed so the person can see what to correct. Any other text is rewritten with SlipinRaha.
    double arvo = 0;
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0,00"));
    else if (edit->hylkays().isEmpty() && TryStrToFloat(edit->text(), arvo))
        edit->setText(SlipinRaha(arvo));
}

void TFormKausiveroilmoitus::LoadPeriodSums()
{
    // Deductions are cleared before each load, so a new period never keeps the deductions typed
    // for the previous one.
    for (TAlignEdit *e : {_603, _607, _610_2})
        e->setText(QStringLiteral("0,00"));
    // Without a settings object the return is treated as monthly ("0").
    const QString tekniikka = OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::Ilmoitustekniikka) : QStringLiteral("0");
    cbKuukausi->setChecked(tekniikka == u"0");
    cbNeljannesvuosi->setChecked(tekniikka == u"1");

    KausiveronJakso jakso;
    // A setting other than "0" or "1" leaves jakso default-constructed.
    if (tekniikka == u"0") {
        jakso = KuukaudenJakso(dtp052->date());
    } else if (tekniikka == u"1") {
        bool ok = false;
        const int vuosi = _053->text().trimmed().toInt(&ok);
        // Stops before the query, so the labels and the return keep the previous period's values.
        if (!ok) {
            DModVN->Ilmoita(NeljanneksenVuosiPuuttuu, 0);
            return;
        }
        jakso = NeljanneksenJakso(vuosi, valittuNeljannes());
    }

    KausiveronSummat s;
    // On a query error the message is shown and the method returns. The labels, the results and
    // m_ilmoitus keep their earlier state.
    try {
        s = LueKausiveronSummat(*DModVN->kysely(QStringLiteral("QueryKAusiveroilmoitus1")), jakso);
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE LoadPeriodSums: ") + QString::fromUtf8(e.what()), 0);
        return;
    }
    m_nimi = s.nimi;
    lblNimi->setText(s.nimi);
    // With no code, both the label and m_ytunnusEste hold the YtunnusPakollinen text: the label
    // turns red and the name is hidden. A code that YritystunnusTiedostoon rejects is shown in red
    // with the reason as its tooltip. An accepted code leaves m_ytunnusEste empty and the label in
    // the default colour.
    const bool puuttuu = s.ytunnus.isEmpty();
    m_ytunnusEste = puuttuu ? YtunnusPakollinen : YritystunnusTiedostoon(s.ytunnus);
    lblYtunnus->setText(puuttuu ? YtunnusPakollinen : s.ytunnus);
    lblYtunnus->setStyleSheet(m_ytunnusEste.isEmpty() ? QString() : QStringLiteral("color: red"));
    lblYtunnus->setToolTip(puuttuu ? QString() : m_ytunnusEste);
    lblNimi->setVisible(!puuttuu);
    l601->setText(SlipinRahana(s.s601));
    l602->setText(SlipinRahana(s.s602));
    l605->setText(SlipinRahana(s.s605));
    l606->setText(SlipinRahana(s.s606));
    l609->setText(SlipinRahana(s.s609));
    // The 610 sum read from the query fills 610_1, the base that 610_2 is deducted from.
    l610_1->setText(SlipinRahana(s.s610));

    // The results are computed before TaytaIlmoitus because it copies the label texts.
    // TarkistaMuutokset reads the period from the rebuilt return, so it must come last.
    LaskeSairausvakuutusmaksu();
    LaskeMaksettavat();
    TaytaIlmoitus();
    gbKorjaus->setVisible(TarkistaMuutokset());
}

void TFormKausiveroilmoitus::LaskeMaksettavat()
{
    // 604 = 602 − 603 and 608 = 606 − 607.
    erotus(l604, l602->text(), _603);
    erotus(l608, l606->text(), _607);
}

void TFormKausiveroilmoitus::LaskeSairausvakuutusmaksu()
{
    erotus(l610, l610_1->text(), _610_2);
}

void TFormKausiveroilmoitus::TaytaIlmoitus()
{
    // The return is rebuilt from scratch, so fields from an earlier fill, such as 603 or the
    // reasons 332–335, never linger.
    delete m_ilmoitus;
    m_ilmoitus = new TKausiveroilmoitus(this);
    TKausiveroilmoitus &i = *m_ilmoitus;
    // This is the label text, which is the YtunnusPakollinen instruction when the company has no
    // code.
    i._010 = lblYtunnus->text();
    // "K" for monthly and "Q" for quarterly, following the boxes that LoadPeriodSums set. With
    // neither ticked, _050 keeps its default.
    if (cbKuukausi->isChecked())
        i._050 = QStringLiteral("K");
    else if (cbNeljannesvuosi->isChecked())
        i._050 = QStringLiteral("Q");
    if (neljannesvuosi()) {
        i._052 = QString::number(valittuNeljannes());
        // The year as the number typed: "02010" is 2010; blank when no number.
        bool luku = false;
        const int vuosi = _053->text().trimmed().toInt(&luku);
        i._053 = luku ? QString::number(vuosi) : QString();
    } else {
        // For example, March 2011 gives _052 "3" and _053 "2011".
        i._052 = QString::number(dtp052->date().month());
        i._053 = QString::number(dtp052->date().year());
    }
    i._056 = cbEiPalkanmaksua->isChecked() ? QStringLiteral("1") : QString();
    // A year other than 2010 carries the contact phone (042) and leaves 603, 604, 607 and 608
    // unset. The year 2010 carries those four amounts and no phone.
    if (i._053 != u"2010") {
        i._042 = OhjaustiedotOlio ? OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloPuhelin) : QString();
    } else {
        i._603 = TiedostonRahana(_603->text());
        i._607 = TiedostonRahana(_607->text());
        i._604 = TiedostonRahana(l604->text());
        i._608 = TiedostonRahana(l608->text());
    }
    i._601 = TiedostonRahana(l601->text());
    i._602 = TiedostonRahana(l602->text());
    i._605 = TiedostonRahana(l605->text());
    i._606 = TiedostonRahana(l606->text());
    i._609 = TiedostonRahana(l609->text());
    i._610 = TiedostonRahana(l610->text());
    i._610_1 = TiedostonRahana(l610_1->text());
    i._610_2 = TiedostonRahana(_610_2->text());
    // The reasons are written only when the return is marked as a correction. Otherwise all four
    // keep their defaults.
    if (CheckBoxKorjaus->isChecked()) {
        const auto merkki = [](const QCheckBox *cb) { return cb->isChecked() ? QStringLiteral("1") : QString(); };
        i._332 = merkki(cb332);
        i._333 = merkki(cb333);
        i._334 = merkki(cb334);
        i._335 = merkki(cb335);
    }
}

bool TFormKausiveroilmoitus::TarkistaMuutokset()
{
    // True only when the return's year parses and the archive holds this period. In monthly mode
    // _052 is the month and in quarterly mode the quarter. A bad year or a database error gives
    // false, which hides the correction group.
    bool ok = false;
    const int vuosi = m_ilmoitus->_053.toInt(&ok);
    if (!ok)
        return false;
    try {
        return OnArkistoituKausi(*DModVN->DatabaseVN, neljannesvuosi(), vuosi, m_ilmoitus->_052.toInt());
    } catch (const std::exception &e) {
        DModVN->Ilmoita(QStringLiteral("VIRHE TarkistaMuutokset: ") + QString::fromUtf8(e.what()), 0);
        return false;
    }
}

void TFormKausiveroilmoitus::Act_PoistuExecute()
{
    // Leaving closes the dialog with the accepted result.
    accept();
}

void TFormKausiveroilmoitus::Act_OhjeExecute()
{
    DModVN->NaytaOhje(this);
}
