/*
 * Edits one pay year's row of the calculation-data table, together with the benefit values and
 * allowances that are held as unit prices in that year's pay types. The rate boxes bind straight
 * to the table row. The benefit boxes bind to a one-row memory dataset with one field per Edut
 * entry. LueMuutTiedot copies the year's pay-type prices into that memory row. TalletaMuutTiedot
 * writes them back, along with the employee percentages in Prosentit, before the table row is
 * posted on save or browse. After each load, muistaAlku snapshots both rows, so muutettu can tell
 * whether cancelling or closing would lose typed changes.
 */
#include "payroll/perus/ltiedotedit.h"

#include "data/dmodvn.h"
#include "data/palkkavuosi.h"
#include "data/verokortitonpidatys.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/controls/luopuminen.h"
#include "framework/forms/helpcontext.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/tilinvalinta.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "platform/format/formatfloat.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// kentta names both the memory-dataset field and its box, and plNro is the pay type whose PLAhinta
// holds the value. Pay types 6000 and above are placed among the allowances; the rest go into the
// benefit grid, where a car benefit's A, B and C entries must follow each other.
struct Etu {
    const char *kentta;
    const char *otsikko;   // the row's label
    int plNro;
    int sarake;            // the car benefit's age group column (1 A, 2 B, 3 C); 0 alone on its row
};

// The benefit and allowance values and the pay types whose unit price holds them.
const Etu Edut[] = {
    {"Asuntoetu", "Asuntoetu", 3300, 0},    {"Autotallietu", "Autotallietu", 3610, 0},
    {"Puhelinetu", "Puhelinetu", 3400, 0},  {"Ravintoetu", "Ravintoetu", 3500, 0},
    {"VautoKKa", "Vapaa autoetu/kk", 3111, 1}, {"VautoKKb", "Vapaa autoetu/kk", 3113, 2},
    {"VautoKKc", "Vapaa autoetu/kk", 3115, 3}, {"KautoKKa", "Auton käyttöetu/kk", 3112, 1},
    {"KautoKKb", "Auton käyttöetu/kk", 3114, 2}, {"KautoKKc", "Auton käyttöetu/kk", 3116, 3},
    {"VautoKMa", "Vapaa autoetu/km", 3121, 1}, {"VautoKMb", "Vapaa autoetu/km", 3123, 2},
    {"VautoKMc", "Vapaa autoetu/km", 3125, 3}, {"KautoKMa", "Auton käyttöetu/km", 3122, 1},
    {"KautoKMb", "Auton käyttöetu/km", 3124, 2}, {"KautoKMc", "Auton käyttöetu/km", 3126, 3},
    {"Kokopv", "Kokopäiväraha", 6110, 0},   {"Osapv", "Osapäiväraha", 6120, 0},
    {"ulkopv", "Ulkomaanpäiväraha", 6130, 0}, {"ateriakorv", "Ateriakorvaus", 6200, 0},
    {"kmkorvaus", "Km-korvaus", 6300, 0},
};

// The employee percentages of the row copied into the percentage of pay types.
const QPair<const char *, int> Prosentit[] = {
    {"TekijaElaVakPros", 8210}, {"TekijaElaVakPros", 8220}, {"TekijaElaVakPros", 8230},
    {"TekijaTVMpros", 8300},    {"TekijaSvMaksuPros", 8121},
};

// Currency values keep four decimals.
double rahana(double arvo)
{
    // Rounds half away from zero to four decimals, so 12.34567 gives 12.3457.
    return std::round(arvo * 10000.0) / 10000.0;
}

// Gives the greatest pay year in VN_LASKENTATIEDOT of the database the query reads; UusinVuosi
// calls it with two different query types and compares the results.
int suurinVuosi(Query &q)
{
    q.setSql(QStringLiteral("SELECT MAX(PalkkaVuosi) v FROM VN_LASKENTATIEDOT"));
    q.open();
    return q.fieldByName(QStringLiteral("v")).asInteger();
}

// The withholding without a tax card comes from the base data, not from the
// year's row: the window tells which year's percentage the calculation takes.
QString VerokortitonPidatyksenHuomautus(int vuosi)
{
    std::optional<VerokortitonPidatysVuodelta> pidatys;
    try {
        pidatys = HaeVerokortitonPidatys(*DModVN->DatabasePeruste, vuosi);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    // A lookup error is reported and then handled like a missing value, so the label still gets a
    // text.
    if (!pidatys)
        return QStringLiteral("Perustiedoissa ei ole ennakonpidätysprosenttia ilman verokorttia: ilman verokorttia "
                              "ei pidätetä.");
    const QString teksti = QStringLiteral("Ennakonpidätys ilman verokorttia: %1 %").arg(FloatToStrF(pidatys->prosentti, 6));
    // The lookup may return an earlier year's percentage; the note then names both that year and
    // the row's year.
    if (pidatys->vuosi == vuosi)
        return teksti + QStringLiteral(" (perustiedot).");
    return teksti + QStringLiteral(" vuoden %1 perustiedoista, koska vuodelle %2 ei ole omaa arvoa.")
                        .arg(pidatys->vuosi)
                        .arg(vuosi);
}

} // namespace

TFormLTiedot::TFormLTiedot(QWidget *owner)
    : TFormEdit(owner)
    , mdMuutTiedot(new MemDataset(this))
    , m_lt(DModVN->Tb_LASKENTATIEDOT)
{
    setObjectName(QStringLiteral("FormLTiedot"));
    SetHelpContext(this, 10060);
    // The memory row holds one number per Edut entry under its kentta name, so the boxes,
    // LueMuutTiedot and TalletaMuutTiedot all find a value by the same name.
    for (const Etu &e : Edut)
        mdMuutTiedot->addField(QString::fromLatin1(e.kentta), FieldType::Number);
    mdMuutTiedot->open();
    for (const Etu &e : Edut) {
        // Every value except Ravintoetu shows two decimals; Ravintoetu keeps the field's default
        // format.
        if (QString::fromLatin1(e.kentta) != QLatin1String("Ravintoetu"))
            mdMuutTiedot->fieldByName(QString::fromLatin1(e.kentta)).setDisplayFormat(QStringLiteral("#,##0.00"));
    }

    auto *asettelu = new QHBoxLayout;
    auto *vasen = new QVBoxLayout;
    auto *tekija = new QGroupBox(QStringLiteral("Työntekijän maksut"));
    auto *t = new QFormLayout(tekija);
    // Creates a box bound to the named column of m_lt, uses the column name as its object name,
    // adds it as a labelled row, and returns it so callers can keep or lock it.
    auto kentta = [this](QFormLayout *l, const QString &otsikko, const QString &nimi) {
        auto *edit = new TDBEdit;
        edit->setObjectName(nimi);
        edit->sido(m_lt, nimi);
        l->addRow(otsikko, edit);
        return edit;
    };
    kentta(t, QStringLiteral("Työntekijän eläkevakuutusmaksu"), QStringLiteral("TekijaElaVakPros"));
    kentta(t, QStringLiteral("Työntekijän työttömyysvakuutusmaksu"), QStringLiteral("TekijaTVMpros"));
    kentta(t, QStringLiteral("Ulkomaalaisen sv-maksu"), QStringLiteral("TekijaSvMaksuPros"));
    kentta(t, QStringLiteral("Osaomistajan työttömyysvak.maksu"), QStringLiteral("OsaOmTVMPros"));
    kentta(t, QStringLiteral("53-62 vuotiaan eläkevakuutusmaksu"), QStringLiteral("TekijaElaVakPros53"));
    kentta(t, QStringLiteral("Päivärahamaksun %"), QStringLiteral("PvRahaMaksu"));
    LabelVerokortiton = new QLabel;
    LabelVerokortiton->setObjectName(QStringLiteral("LabelVerokortiton"));
    LabelVerokortiton->setWordWrap(true);
    t->addRow(LabelVerokortiton);
    vasen->addWidget(tekija);
    auto *antaja = new QGroupBox(QStringLiteral("Työnantajan maksut"));
    auto *a = new QFormLayout(antaja);
    EditSotuPros = kentta(a, QStringLiteral("Työnantajan sairausvakuutusmaksu"), QStringLiteral("TantajaSotuPros"));
    chEiSotumaksua = new QCheckBox(QStringLiteral("Vapautus työnantajan sotu -maksusta"));
    // Only a click by the person passes true, which shows the reminder when the exemption is
    // cleared; the calls made by the code pass false.
    connect(chEiSotumaksua, &QCheckBox::clicked, this, [this] { chEiSotumaksuaClick(true); });
    a->addRow(chEiSotumaksua);
    kentta(a, QStringLiteral("Tyel  työnantajan osuus"), QStringLiteral("TantajaTEL"));
    kentta(a, QStringLiteral("LEL-vakuutus; työnantajan osuus"), QStringLiteral("TantajaLEL"));
    kentta(a, QStringLiteral("TaEL-vakuutus; työnantajan osuus"), QStringLiteral("TantajaTaEL"));
    kentta(a, QStringLiteral("Työnantajan työttömyysvakuutusmaksu"), QStringLiteral("TantajaTVMpros"));
    // Below the limit a month's pay is not insured and is charged no TyEL.
    kentta(a, QStringLiteral("TyEL-vakuutuksen alaraja €/kk"), QStringLiteral("TyELAlaraja"));
    EditSotuTili = new TDBEdit;
    EditSotuTili->setObjectName(QStringLiteral("EditSotuTili"));
    EditSotuTili->sido(m_lt, QStringLiteral("TantajaSotuTili"));
    connect(EditSotuTili, &QLineEdit::editingFinished, this, &TFormLTiedot::EditSotuTiliExit);
    // A whole account number of the field's ten characters shows.
    EditSotuTili->setMinimumWidth(EditSotuTili->fontMetrics().horizontalAdvance(QString(10, u'0'))
                                  + EditSotuTili->fontMetrics().averageCharWidth() * 2);
    Act_TilinValinta = new QAction(QStringLiteral("..."), this);
    Act_TilinValinta->setObjectName(QStringLiteral("Act_TilinValinta"));
    a->addRow(QStringLiteral("Tili"), TilinValintaRivi(EditSotuTili, Act_TilinValinta));
    vasen->addWidget(antaja);
    auto *muokattu = new QFormLayout;
    kentta(muokattu, QStringLiteral("Muokattu"), QStringLiteral("Muokattu"))->setLukittu(true);
    kentta(muokattu, QStringLiteral("Muokkaaja"), QStringLiteral("Muokkaaja"))->setLukittu(true);
    vasen->addLayout(muokattu);
    asettelu->addLayout(vasen);

    auto *oikea = new QVBoxLayout;
    // The car benefits of the three age groups side by side, a row each.
    auto *edut = new QGroupBox(QStringLiteral("Luontoisetujen verotusarvot"));
    auto *e = new QGridLayout(edut);
    auto *korvaukset = new QGroupBox(QStringLiteral("Päivärahat ja muut korvaukset"));
    auto *k = new QFormLayout(korvaukset);
    // rivi is the last grid row used, so the first label lands on row 0.
    int rivi = -1;
    for (const Etu &etu : Edut) {
        auto *edit = new TDBEdit;
        edit->setObjectName(QString::fromLatin1(etu.kentta));
        edit->sido(mdMuutTiedot, QString::fromLatin1(etu.kentta));
        if (etu.plNro >= 6000) {
            k->addRow(QString::fromUtf8(etu.otsikko), edit);
            continue;
        }
        if (etu.sarake <= 1) {
            // The cell in column 3 of the current row is empty until a car row has filled it, so
            // the A/B/C heading is added once, just before the first car row. For example, the
            // four single benefits take rows 0 to 3, the heading takes row 4 and VautoKKa's label
            // takes row 5. KautoKKa then finds VautoKKc in column 3 and adds no heading.
            if (etu.sarake == 1 && e->itemAtPosition(rivi, 3) == nullptr) {
                // The age groups' heading above the first car row.
                ++rivi;
                e->addWidget(new QLabel(QStringLiteral("A")), rivi, 1, Qt::AlignCenter);
                e->addWidget(new QLabel(QStringLiteral("B")), rivi, 2, Qt::AlignCenter);
                e->addWidget(new QLabel(QStringLiteral("C")), rivi, 3, Qt::AlignCenter);
            }
            auto *otsikko = new QLabel(QString::fromUtf8(etu.otsikko));
            // Only rows with a single value get a buddy. A car row's label stands for three boxes,
            // so those boxes get accessible names instead.
            if (etu.sarake == 0)
                otsikko->setBuddy(edit);
            e->addWidget(otsikko, ++rivi, 0);
        }
        // A car benefit's box is named by its row and its age group.
        if (etu.sarake > 0)
            edit->setAccessibleName(QString::fromUtf8(etu.otsikko) + u' ' + QChar(u'A' + etu.sarake - 1));
        // Single values and age group A go into column 1, and B and C into columns 2 and 3.
        // Entries with sarake 2 or 3 never open a row, so they reuse the row their A entry opened.
        e->addWidget(edit, rivi, qMax(1, etu.sarake));
    }
    oikea->addWidget(edut);
    oikea->addWidget(korvaukset);
    asettelu->addLayout(oikea);
    formLayout()->addLayout(asettelu);

    auto *napit = new QHBoxLayout;
    auto *tallenna = new QPushButton(QStringLiteral("T&allenna"));
    auto *peruuta = new QPushButton(QStringLiteral("&Peruuta"));
    auto *ohje = new QPushButton(QStringLiteral("O&hje"));
    BtnTulosta = new QPushButton(QStringLiteral("&Tulosta"));
    // Printing is offered only when the services object provides a print function.
    BtnTulosta->setEnabled(bool(Perustietopalvelut().TulostaLaskentatiedot));
    connect(BtnTulosta, &QPushButton::clicked, this, &TFormLTiedot::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Nouda uusimmat arvot"));
    connect(tallenna, &QPushButton::clicked, this, &TFormLTiedot::Act_OkExecute);
    // Typed changes are dropped only as the person answers so.
    connect(peruuta, &QPushButton::clicked, this, [this] {
        if (SaaLuopua(muutettu()))
            Act_PeruutaExecute();
    });
    connect(ohje, &QPushButton::clicked, this, [] { HelpPages::open(10060); });
    connect(Button2, &QPushButton::clicked, this, &TFormLTiedot::Button2Click);
    // Auto-default is off, so Enter does not press a button in the window.
    for (QPushButton *b : {tallenna, peruuta, ohje, BtnTulosta, Button2}) {
        b->setAutoDefault(false);
        napit->addWidget(b);
    }
    formLayout()->addLayout(napit);
}

TFormLTiedot::~TFormLTiedot() = default;

void TFormLTiedot::sido(Table *taulu)
{
    m_lt = taulu;
}

int TFormLTiedot::vuosi() const
{
    return m_lt->fieldByName(QStringLiteral("PalkkaVuosi")).asInteger();
}

void TFormLTiedot::formCreate()
{
    TFormEdit::formCreate();
    // The pay-type table's year filter is lifted so TalletaMuutTiedot can locate a pay type by
    // year and number; done sets the year filters again.
    DModVN->Tb_PL->setFiltered(false);
    LueMuutTiedot();
}

void TFormLTiedot::done(int result)
{
    DModVN->AsetaPalkkavuosiFiltterit();
    TFormEdit::done(result);
}

void TFormLTiedot::showEvent(QShowEvent *event)
{
    TFormEdit::showEvent(event);
    PaivitaOtsikko();
    // Fetching the newest values is offered only when UusinVuosi accepts the row's year; no
    // message is shown here.
    Button2->setEnabled(UusinVuosi(false));
    // From pay year 2012 on, the exemption box is hidden and cleared. The call with false also
    // writes SotuVapautus 0 into the row.
    if (NykyinenPalkkavuosi >= 2012) {
        chEiSotumaksua->setVisible(false);
        chEiSotumaksua->setChecked(false);
        chEiSotumaksuaClick(false);
    }
    // The snapshot is taken last, so the automatic edits above count as the starting state and are
    // not reported as unsaved changes.
    muistaAlku();
}

void TFormLTiedot::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        // PageUp moves to the previous year's row and PageDown to the next, after the same save
        // that browsing always does.
        Selaa(event->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    }
    if (EnterToTab(event))
        return;
    TFormEdit::keyPressEvent(event);
}

// Closed by Esc or its X, the window never drops a change without a word:
// it asks, as the other editors do; without changes it closes as "Peruuta".
void TFormLTiedot::closeEvent(QCloseEvent *event)
{
    // When the window is not visible, the base close runs without any question.
    if (!isVisible()) {
        TFormEdit::closeEvent(event);
        return;
    }
    // A yes saves; a no, or having nothing changed, cancels the row edit and rejects the window.
    if (muutettu() && Viestit().kysy(QStringLiteral("Talletetaanko muutokset ?")))
        Act_OkExecute();
    else
        Act_PeruutaExecute();
    // "Tallenna" stays open when its checks refuse.
    event->setAccepted(!isVisible());
}

bool TFormLTiedot::muutettu() const
{
    // The window counts as changed when either the table row or the memory row differs from its
    // muistaAlku snapshot.
    return m_ltAlku.muutettu(*m_lt) || m_muutAlku.muutettu(*mdMuutTiedot);
}

void TFormLTiedot::muistaAlku()
{
    m_ltAlku.muista(*m_lt);
    m_muutAlku.muista(*mdMuutTiedot);
}

void TFormLTiedot::PaivitaOtsikko()
{
    // Every rate the calculation reads has its box, the LEL and TaEL shares
    // too when empty: an empty share is charged as 0 until typed.
    setWindowTitle(QStringLiteral("Laskentatiedot vuodelle ") + QString::number(vuosi()));
    LabelVerokortiton->setText(VerokortitonPidatyksenHuomautus(vuosi()));
}

void TFormLTiedot::LueMuutTiedot()
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLNro, PLAhinta FROM VN_Palkkalajit WHERE PLPalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi());
        q.open();
        // The memory row is rebuilt from scratch, so a value whose pay type the year lacks stays
        // empty instead of keeping the previous year's number.
        mdMuutTiedot->emptyTable();
        mdMuutTiedot->append();
        for (const Etu &e : Edut) {
            if (q.locate(QStringLiteral("PLNro"), e.plNro))
                mdMuutTiedot->fieldByName(QString::fromLatin1(e.kentta))
                    .setValue(rahana(q.fieldByName(QStringLiteral("PLAhinta")).asFloat()));
        }
        mdMuutTiedot->post();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
}

void TFormLTiedot::TalletaMuutTiedot()
{
    // A box may have left the memory row in edit; posting first makes the typed values the ones
    // that are read below.
    if (mdMuutTiedot->state() != Dataset::State::Browse)
        mdMuutTiedot->post();
    Table &pl = *DModVN->Tb_PL;
    const int v = vuosi();
    bool puuttuu = false;
    // aseta finds the pay type by year and number, writes the rounded value into the given field
    // and posts. It returns false when the year lacks that pay type.
    auto aseta = [&](int plNro, const QString &kentta, double arvo) {
        if (!pl.locate(QStringLiteral("PLPalkkaVuosi;PLNro"), QVariantList {v, plNro}))
            return false;
        pl.edit();
        pl.fieldByName(kentta).setValue(rahana(arvo));
        pl.post();
        return true;
    };
    try {
        for (const Etu &e : Edut) {
            if (!aseta(e.plNro, QStringLiteral("PLAhinta"), mdMuutTiedot->fieldByName(QString::fromLatin1(e.kentta)).asFloat()))
                puuttuu = true;
        }
        // Percentage pay types that are missing are skipped without a note. TekijaElaVakPros feeds
        // three pay types, so 8210, 8220 and 8230 all get the same factor.
        for (const auto &[kentta, plNro] : Prosentit)
            aseta(plNro, QStringLiteral("PLKerroin"), m_lt->fieldByName(QString::fromLatin1(kentta)).asFloat());
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    if (puuttuu)
        TDModVN::IlmoitaVirhe(QStringLiteral("Palkkalajit vuodelle %1 puuttuvat. Verotusarvoja ja työntekijämaksuja ei voida tallentaa.")
                                  .arg(v));
}

void TFormLTiedot::Act_OkExecute()
{
    // A value a box refused is corrected before anything is stored.
    if (!KentatKelpaavat(this))
        return;
    try {
        EditSotuPros->kirjoita();
        if (m_lt->state() == Dataset::State::Browse)
            m_lt->edit();
        TalletaMuutTiedot();
        // The state is checked again after TalletaMuutTiedot, so the row is in edit before the
        // employer rate is written.
        if (m_lt->state() == Dataset::State::Browse)
            m_lt->edit();
        Field &sotu = m_lt->fieldByName(QStringLiteral("TantajaSotuPros"));
        // An empty employer rate is stored as 0.
        if (sotu.isNull())
            sotu.setValue(0);
        m_lt->post();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return;
    }
    accept();
}

void TFormLTiedot::Act_PeruutaExecute()
{
    if (m_lt->state() != Dataset::State::Browse)
        m_lt->cancel();
    reject();
}

void TFormLTiedot::Selaa(int suunta)
{
    // Browsing saves as Tallenna does but keeps the window open. A refused box or a failed save
    // leaves the current row in place.
    if (!KentatKelpaavat(this))
        return;
    try {
        TalletaMuutTiedot();
        if (m_lt->state() != Dataset::State::Browse)
            m_lt->post();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return;
    }
    if (suunta < 0)
        m_lt->prior();
    else
        m_lt->next();
    // After the move, the year's prices, the title, the fetch button and the snapshot are all
    // brought into step with the new row.
    LueMuutTiedot();
    PaivitaOtsikko();
    Button2->setEnabled(UusinVuosi(false));
    muistaAlku();
}

void TFormLTiedot::chEiSotumaksuaClick(bool kayttaja)
{
    if (kayttaja && !chEiSotumaksua->isChecked())
        Viestit().tieto(QStringLiteral("Työnantajan sosiaaliturvaprosentti päivitetään laskentatiedoista, tarkista että arvo on oikein!"));
    if (m_lt->state() == Dataset::State::Browse)
        m_lt->edit();
    // With the exemption on, the flag is set, the rate is zeroed, and the box shows 0,00 straight
    // away.
    if (chEiSotumaksua->isChecked()) {
        m_lt->fieldByName(QStringLiteral("SotuVapautus")).setValue(1);
        m_lt->fieldByName(QStringLiteral("TantajaSotuPros")).setValue(0);
        EditSotuPros->setText(QStringLiteral("0,00"));
        return;
    }
    m_lt->fieldByName(QStringLiteral("SotuVapautus")).setValue(0);
    // Clearing the exemption restores the base rate only for years before 2012; later years keep
    // the rate the row already holds.
    if (vuosi() < 2012)
        m_lt->fieldByName(QStringLiteral("TantajaSotuPros")).setValue(TPalkkavuosi(*DModVN, &DatanViestit()).HaePerusSotuPros(vuosi()));
}

void TFormLTiedot::Button1Click()
{
    if (!KentatKelpaavat(this))
        return;
    // The checks run before printing, so a refused box is corrected first; printing is skipped
    // when no print function exists.
    if (const auto &tulosta = Perustietopalvelut().TulostaLaskentatiedot)
        tulosta(this, vuosi());
}

void TFormLTiedot::EditSotuTiliExit()
{
    // An account the chart does not hold is refused by the box itself, once
    // the focus has settled: not at all when the window is being hidden or
    // the refusal was shown already.
    if (const QString virhe = EditSotuTili->otaKirjoitettu(); !virhe.isEmpty()) {
        NaytaHylkaysMyohemmin(EditSotuTili, virhe);
        return;
    }
    // An account that passes may still carry a text, which is shown as an error or as information
    // according to its virhe flag.
    const SotuTiliViesti v = TarkastaSotuTili(EditSotuTili->text());
    if (v.teksti.isEmpty())
        return;
    if (v.virhe)
        Viestit().virhe(v.teksti);
    else
        Viestit().tieto(v.teksti);
}

bool TFormLTiedot::UusinVuosi(bool viestit)
{
    // Both maxima are read on each call; a read error is reported and disables the fetch.
    int yrityksen = 0;
    int perus = 0;
    try {
        TVNQuery y;
        yrityksen = suurinVuosi(y);
        TVNQueryPer32 p;
        perus = suurinVuosi(p);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        return false;
    }
    // The result is true only when the row's year is not older than the company's newest year and
    // the base data's newest year equals it. For example, company 2024, base 2024 and row 2024
    // give true. Base 2023 gives false with a message when viestit is set. Base 2025 gives false
    // with no message.
    if (vuosi() < yrityksen) {
        if (viestit)
            Viestit().virhe(QStringLiteral("Valitse uusin palkkavuosi, vanhalle vuodelle ei voi hakea uusinta arvoa!"));
        return false;
    }
    if (perus < yrityksen) {
        if (viestit)
            Viestit().virhe(QStringLiteral("Ohjelman perustiedoista ei löydy vielä arvo nykyiselle palkkavuodelle. Toiminto keskeytetään"));
        return false;
    }
    return perus == yrityksen;
}

void TFormLTiedot::Button2Click()
{
    if (!UusinVuosi(true))
        return;
    if (!Viestit().kysy(QStringLiteral("Kulukorvausten ja luontoisetujen arvot päivitetään vuodelle %1. Arvojen ajantasaisuus "
                                       "edellyttää uusinta versiota ohjelmasta. \nTarvittaessa voit syöttää uudet arvot myös "
                                       "manuaalisesti.")
                            .arg(NykyinenPalkkavuosi)))
        return;
    // The employer's account is read from the row before the copy and passed to it.
    const QString tili = m_lt->fieldByName(QStringLiteral("TantajaSotuTili")).asString();
    // The checkbox state is applied to the row and the row is posted, so the copy starts from a
    // saved row.
    chEiSotumaksuaClick(false);
    if (m_lt->state() != Dataset::State::Browse)
        m_lt->post();
    TPalkkavuosi(*DModVN, &DatanViestit()).KopioiLaskentatiedotPerustekannasta(NykyinenPalkkavuosi, tili);
    // The table is refreshed and the current year found again. The memory row is then reread, and
    // the checkbox state is applied once more to the copied row.
    m_lt->refresh();
    m_lt->locate(QStringLiteral("PalkkaVuosi"), NykyinenPalkkavuosi);
    LueMuutTiedot();
    chEiSotumaksuaClick(false);
    Viestit().tieto(QStringLiteral("Laskentatiedot päivitetty vuodelle %1").arg(NykyinenPalkkavuosi));
}
