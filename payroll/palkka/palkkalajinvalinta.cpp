/*
 * Shows the pay types of the pay year NykyinenPalkkavuosi in a grid and lets the user pick one by
 * clicking or typing, with OK setting PLNro and accepting the dialog. When the dialog is shown,
 * asetaValinnoista copies the caller's Tyyppi, NaytaOtsikot and Suorituslaji into the buttons, and
 * PaivitaKysely then rebuilds the query m_kysely from them. Every move of that query passes
 * through the currentChanged handler, which steps over heading rows (PLTyyppi 1) through
 * OhitaOtsikko and shows the row's description. Typed keys go to m_haku, whose search callback is
 * hae. m_siirretaan hides the dialog's own moves from the handler, and m_haetaan keeps the typed
 * search while the list is rebuilt.
 */
#include "payroll/palkka/palkkalajinvalinta.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/forms/helpcontext.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "platform/db/table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Columns left visible after PaivitaKysely hides every field of the query. Other fields, such as
// PLTyyppi and PLSelite, can still be read but are not shown.
const char *const Sarakkeet[] = {"PLNro", "PLNimi", "PLPlusMiinus", "PLMaara", "PLYks", "PLAhinta",
                                 "PLSuosikki", "PLYksKuittaus"};

// Grid text for a flag field: a positive value shows "Kyllä", a negative one "Ei" and zero
// nothing. For a null field the text is left untouched. Example: PLSuosikki 1 shows "Kyllä".
void kyllaEi(Field &kentta, QString &teksti, bool)
{
    if (kentta.isNull())
        return;
    const int arvo = kentta.asInteger();
    teksti = arvo > 0 ? QStringLiteral("Kyllä") : arvo < 0 ? QStringLiteral("Ei") : QString();
}

} // namespace

// m_viestit starts as the program's default messages, and m_kysely is the query the list shows,
// owned by this window.
TFormPalkkalajinValinta::TFormPalkkalajinValinta(TDModVN &dm, QWidget *owner)
    : TCustomKQForm(owner), m_dm(dm), m_viestit(&OletusViestit()), m_kysely(std::make_unique<TVNQuery>())
{
    setObjectName(QStringLiteral("FormPalkkalajinValinta"));
    setWindowTitle(QStringLiteral("Palkkalajin valinta"));
    SetHelpContext(this, 10300);
    luoToiminnot();

    auto *asettelu = new QVBoxLayout(this);
    auto *valinnat = new QHBoxLayout;
    auto *suosikit = new QGroupBox(this);
    auto *suosikitAsettelu = new QHBoxLayout(suosikit);
    rbSuosikit = new QRadioButton(QStringLiteral("Suosikit"), suosikit);
    rbKaikki = new QRadioButton(QStringLiteral("Kaikki"), suosikit);
    rbSuosikit->setChecked(true);
    suosikitAsettelu->addWidget(rbSuosikit);
    suosikitAsettelu->addWidget(rbKaikki);
    valinnat->addWidget(suosikit);

    auto *tyypit = new QGroupBox(this);
    auto *tyypitAsettelu = new QHBoxLayout(tyypit);
    rbTulot = new QRadioButton(QStringLiteral("Tulot"), tyypit);
    rbVahennykset = new QRadioButton(QStringLiteral("Väh./Lisäykset"), tyypit);
    rbTekstit = new QRadioButton(QStringLiteral("Tekstit"), tyypit);
    rbKaikkiTyypit = new QRadioButton(QStringLiteral("Kaikki"), tyypit);
    for (QRadioButton *nappi : {rbTulot, rbVahennykset, rbTekstit, rbKaikkiTyypit})
        tyypitAsettelu->addWidget(nappi);
    valinnat->addWidget(tyypit);
    cbOtsikot = new QCheckBox(QStringLiteral("Otsikot"), this);
    cbOtsikot->hide();
    asettelu->addLayout(valinnat);

    auto *suorituslaji = new QHBoxLayout;
    cbVainYksiSuorituslaji = new QCheckBox(QStringLiteral("Vain yksi suorituslaji"), this);
    cbSuorituslaji = new QComboBox(this);
    suorituslaji->addWidget(cbVainYksiSuorituslaji);
    suorituslaji->addWidget(cbSuorituslaji, 1);
    asettelu->addLayout(suorituslaji);
    // The choices are read once here. Each item's data is Tunnus, which asetaValinnoista looks up
    // and PaivitaKysely passes on. An error is reported and leaves the box with whatever was read
    // before it.
    try {
        TVNQuery lajit;
        lajit.setSql(QStringLiteral("SELECT Tunnus, SLTunnus || ' ' || SLNimi AS TunnusJaNimi "
                                    "FROM PerusDB.VN_Suorituslajit WHERE SLTunnus <> '' ORDER BY Tunnus"));
        lajit.open();
        for (lajit.first(); !lajit.eof(); lajit.next())
            cbSuorituslaji->addItem(lajit.fieldByName(QStringLiteral("TunnusJaNimi")).asString(),
                                    lajit.fieldByName(QStringLiteral("Tunnus")).asInteger());
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe TFormPalkkalajinValinta: ") + virheTeksti(e));
    }

    PLGrid = new TKQDBGrid(this);
    PLGrid->setObjectName(QStringLiteral("PLGrid"));
    // The grid never edits. A double click chooses as OK does, and the context menu carries the F7
    // and F8 actions.
    PLGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PLGrid->installEventFilter(this);
    PLGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    PLGrid->addActions({Act_Suosikki, Act_Oletus});
    connect(PLGrid, &QAbstractItemView::doubleClicked, this, &TFormPalkkalajinValinta::Act_OKExecute);
    asettelu->addWidget(PLGrid, 1);
    HakuTeksti = new QLabel(this);
    HakuTeksti->setObjectName(QStringLiteral("HakuTeksti"));
    asettelu->addWidget(HakuTeksti);
    // The search shows its text in HakuTeksti and finds rows through hae.
    m_haku.setNaytot({HakuTeksti});
    m_haku.setHakija([this](const QString &teksti) { return hae(teksti); });
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setMaximumHeight(60);
    asettelu->addWidget(Memo);

    auto *alaosa = new QHBoxLayout;
    alaosa->addWidget(new QLabel(QStringLiteral("Lisää toimintoja\nhiiren kakkospainikkeella."), this));
    alaosa->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *peruuta = new QPushButton(QStringLiteral("Peruuta"), this);
    connect(ok, &QPushButton::clicked, this, &TFormPalkkalajinValinta::Act_OKExecute);
    connect(peruuta, &QPushButton::clicked, this, &TFormPalkkalajinValinta::Act_PeruutaExecute);
    alaosa->addWidget(ok);
    alaosa->addWidget(peruuta);
    asettelu->addLayout(alaosa);

    // Each click on a choice rebuilds the list at once.
    for (QAbstractButton *nappi : std::initializer_list<QAbstractButton *> {
             rbSuosikit, rbKaikki, rbTulot, rbVahennykset, rbTekstit, rbKaikkiTyypit, cbVainYksiSuorituslaji})
        connect(nappi, &QAbstractButton::clicked, this, &TFormPalkkalajinValinta::PaivitaKysely);
    // Typing anywhere in the picker searches its list.
    for (QWidget *ohjain : findChildren<QWidget *>()) {
        // Only focusable widgets of this window get the filter. The grid already has it, and the
        // grid's own children are left out. Widgets made after this loop get none.
        if (ohjain->window() == this && ohjain != PLGrid && !PLGrid->isAncestorOf(ohjain)
            && ohjain->focusPolicy() != Qt::NoFocus)
            ohjain->installEventFilter(this);
    }
    // activated fires only on a user's pick, so setCurrentIndex in asetaValinnoista does not
    // rebuild the list.
    connect(cbSuorituslaji, &QComboBox::activated, this, &TFormPalkkalajinValinta::PaivitaKysely);
    connect(m_kysely.get(), &Dataset::currentChanged, this, [this] {
        // Runs on every move of the query, but not during the dialog's own moves or on a closed
        // query.
        if (m_siirretaan || !m_kysely->isActive())
            return;
        // A row chosen by a click ends the typed search.
        if (!m_haetaan && !m_haku.hakee())
            m_haku.tyhjenna();
        // The direction comes from the previous position. Example: a click moving from row 4 onto
        // a heading at row 7 steps on to row 8, while a move from row 9 up to it steps back to row
        // 6.
        OhitaOtsikko(m_kysely->recNo() >= m_edellinenRivi);
    });
}

// The grid reads the list's query and the query tells this window of every
// move: both let go before the query goes, so that the dialog's own closing
// (hiding the grid) never reaches a query that is gone.
TFormPalkkalajinValinta::~TFormPalkkalajinValinta()
{
    m_kysely->disconnect(this);
    delete PLGrid;
    PLGrid = nullptr;
}

void TFormPalkkalajinValinta::setViestit(KayttajaViestit *viestit)
{
    // A null pointer restores the default messages.
    m_viestit = viestit ? viestit : &OletusViestit();
}

void TFormPalkkalajinValinta::luoToiminnot()
{
    // Each action is added to the window, so its shortcut works anywhere in the dialog. OK has no
    // shortcut because Enter is handled in eventFilter.
    const auto toiminto = [this](const char *otsikko, const QKeySequence &nappain, auto kasittelija) {
        auto *a = new QAction(QString::fromUtf8(otsikko), this);
        a->setShortcut(nappain);
        connect(a, &QAction::triggered, this, kasittelija);
        addAction(a);
        return a;
    };
    Act_OK = toiminto("OK", QKeySequence(), &TFormPalkkalajinValinta::Act_OKExecute);
    Act_Peruuta = toiminto("Peruuta", QKeySequence(Qt::Key_Escape), &TFormPalkkalajinValinta::Act_PeruutaExecute);
    Act_Suosikki = toiminto("Lisää/poista suosikki", QKeySequence(Qt::Key_F7),
                            &TFormPalkkalajinValinta::Act_SuosikkiExecute);
    Act_Oletus = toiminto("Lisää/poista oletus", QKeySequence(Qt::Key_F8), &TFormPalkkalajinValinta::Act_OletusExecute);
}

// The caller sets Tyyppi, NaytaOtsikot and Suorituslaji before showing the dialog. A Tyyppi that
// none of the four buttons matches leaves them all unchecked, and PaivitaKysely then keeps Tyyppi
// as it is.
void TFormPalkkalajinValinta::asetaValinnoista()
{
    rbTulot->setChecked(Tyyppi == 3);
    rbVahennykset->setChecked(Tyyppi == 4);
    rbTekstit->setChecked(Tyyppi == 2);
    rbKaikkiTyypit->setChecked(Tyyppi == 0);
    // The other kind of row cannot be chosen.
    rbVahennykset->setEnabled(Tyyppi != 3);
    rbTulot->setEnabled(Tyyppi != 4);
    cbOtsikot->setChecked(NaytaOtsikot);
    const int laji = cbSuorituslaji->findData(Suorituslaji);
    // A Suorituslaji found in the box locks that filter on by disabling both the box and its
    // checkbox. Zero, or a value not in the box, leaves them as they were.
    if (Suorituslaji != 0 && laji >= 0) {
        cbSuorituslaji->setCurrentIndex(laji);
        cbVainYksiSuorituslaji->setChecked(true);
        cbSuorituslaji->setEnabled(false);
        cbVainYksiSuorituslaji->setEnabled(false);
    }
}

// The buttons are set before the query is built, so the first list follows the caller's settings.
// Both steps run on every show.
void TFormPalkkalajinValinta::showEvent(QShowEvent *event)
{
    asetaValinnoista();
    PaivitaKysely();
    TCustomKQForm::showEvent(event);
    // Typing searches the list from the start.
    PLGrid->setFocus(Qt::OtherFocusReason);
}

void TFormPalkkalajinValinta::PaivitaKysely()
{
    // The buttons are read back into the public fields, so they hold the last filters used.
    VainSuosikit = rbSuosikit->isChecked();
    if (rbTulot->isChecked())
        Tyyppi = 3;
    else if (rbVahennykset->isChecked())
        Tyyppi = 4;
    else if (rbTekstit->isChecked())
        Tyyppi = 2;
    else if (rbKaikkiTyypit->isChecked())
        Tyyppi = 0;
    NaytaOtsikot = cbOtsikot->isChecked();

    TVNQuery &q = *m_kysely;
    // The list's own moves keep the typed search.
    m_haetaan = true;
    const auto valmis = qScopeGuard([this] { m_haetaan = false; });
    // Keeps the closing and reopening of the query away from the currentChanged handler.
    m_siirretaan = true;
    try {
        q.close();
        q.clearSql();
        q.clearParams();
        q.addSql(QStringLiteral("SELECT *"));
        q.addSql(QStringLiteral("FROM VN_Palkkalajit"));
        q.addSql(QStringLiteral("WHERE "));
        q.addSql(QStringLiteral("PLPalkkaVuosi= :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        if (VainSuosikit)
            q.addSql(QStringLiteral("AND PLSuosikki=1"));
        // Looks up the chosen entry's SLTunnus and keeps the pay types whose suorituslaji lists it
        // in SLTunnukset. Example: SLTunnus "A1" gives the pattern "%-A1-%".
        if (cbVainYksiSuorituslaji->isChecked() && cbSuorituslaji->currentIndex() >= 0) {
            TVNQuery tunnus;
            tunnus.setSql(QStringLiteral("SELECT SLTunnus FROM PerusDB.VN_Suorituslajit WHERE Tunnus = :Tunnus"));
            tunnus.setParam(QStringLiteral("Tunnus"), cbSuorituslaji->currentData());
            tunnus.open();
            q.addSql(QStringLiteral("AND PLSuorituslaji IN (SELECT Tunnus FROM PerusDB.VN_Suorituslajit "
                                    "WHERE SLTunnukset LIKE :Tunnukset)"));
            q.setParam(QStringLiteral("Tunnukset"), QStringLiteral("%-") + tunnus.fieldByName(QStringLiteral("SLTunnus")).asString()
                                                         + QStringLiteral("-%"));
        }
        // Four cases. All types without headings excludes PLTyyppi 1. One type without headings
        // keeps only that type. One type with headings keeps that type plus PLTyyppi 1. All types
        // with headings adds no condition. cbOtsikot is hidden, so NaytaOtsikot is decided by the
        // caller.
        if (Tyyppi == 0 && !NaytaOtsikot)
            q.addSql(QStringLiteral("AND PLTyyppi <> 1"));
        else if (Tyyppi != 0 && !NaytaOtsikot)
            q.addSql(QStringLiteral("AND PLTyyppi = :Tyyppi"));
        else if (Tyyppi != 0)
            q.addSql(QStringLiteral("AND (PLTyyppi = :Tyyppi OR PLTyyppi = 1)"));
        // The parameter is set only in the cases whose condition names :Tyyppi.
        if (Tyyppi != 0)
            q.setParam(QStringLiteral("Tyyppi"), Tyyppi);
        q.addSql(QStringLiteral("ORDER BY PLPalkkaVuosi, PLNro"));
        q.open();
        for (const auto &kentta : q.fields())
            kentta->setVisible(false);
        for (const char *nimi : Sarakkeet)
            q.fieldByName(QLatin1String(nimi)).setVisible(true);
        // PLPlusMiinus shows "+" for a positive value, "-" for a negative one and nothing for
        // zero.
        q.fieldByName(QStringLiteral("PLPlusMiinus")).onGetText = [](Field &kentta, QString &teksti, bool) {
            const int arvo = kentta.asInteger();
            teksti = arvo > 0 ? QStringLiteral("+") : arvo < 0 ? QStringLiteral("-") : QString();
        };
        q.fieldByName(QStringLiteral("PLSuosikki")).onGetText = kyllaEi;
        q.fieldByName(QStringLiteral("PLYksKuittaus")).onGetText = kyllaEi;
        PLGrid->setDataset(&q);
        FitColumnsToFields(*PLGrid);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe PaivitaKysely: ") + virheTeksti(e));
    }
    // Cleared here rather than inside the try block, so that an error does not leave the handler
    // blocked.
    m_siirretaan = false;
    if (q.isActive() && !q.isEmpty()) {
        q.first();
        // With the position reset to 0, OhitaOtsikko steps down past a heading that opens the
        // list.
        m_edellinenRivi = 0;
        OhitaOtsikko(true);
    }
    // A search typed before the list changed is looked for in the new list.
    m_haku.haeUudelleen();
}

void TFormPalkkalajinValinta::OhitaOtsikko(bool alas)
{
    TVNQuery &q = *m_kysely;
    m_siirretaan = true;
    // Only a heading row moves the cursor, and it moves one step in the given direction.
    if (!q.isEmpty() && q.fieldByName(QStringLiteral("PLTyyppi")).asInteger() == 1) {
        const int ennen = q.recNo();
        q.moveBy(alas ? 1 : -1);
        // At either end the cursor turns back.
        if (q.recNo() == ennen)
            q.moveBy(alas ? -1 : 1);
    }
    // Remembers the position so that the next move's direction can be told.
    m_edellinenRivi = q.recNo();
    m_siirretaan = false;
    naytaSelite();
}

void TFormPalkkalajinValinta::naytaSelite()
{
    // The text is empty when the query is closed, has no PLSelite field or has no rows.
    const Field *selite = m_kysely->isActive() ? m_kysely->findField(QStringLiteral("PLSelite")) : nullptr;
    Memo->setPlainText(selite && !m_kysely->isEmpty() ? selite->asString() : QString());
}

// Checks run in order: the list must have rows, the typed search must accept the current row, the
// caller's Torjunta may refuse with a warning, and a counter pay type is refused with an error.
void TFormPalkkalajinValinta::Act_OKExecute()
{
    TVNQuery &q = *m_kysely;
    if (!q.isActive() || q.isEmpty())
        return;
    // The row under the cursor is not what was typed.
    if (!m_haku.hyvaksyy()) {
        m_viestit->virhe(eiListalla());
        return;
    }
    const int valittu = q.fieldByName(QStringLiteral("PLNro")).asInteger();
    if (Torjunta) {
        if (const QString syy = Torjunta(valittu); !syy.isEmpty()) {
            m_viestit->varoitus(syy);
            return;
        }
    }
    // PLNro and OnVastapalkkalaji are set before the counter check. After that refusal they hold
    // the refused pay type until the next OK or cancel.
    PLNro = valittu;
    OnVastapalkkalaji = OnVastapalkkalajiVuodella(PLNro);
    if (OnVastapalkkalaji) {
        m_viestit->virhe(VastapalkkalajiViesti());
        return;
    }
    accept();
}

void TFormPalkkalajinValinta::Act_PeruutaExecute()
{
    // PLNro is 0 after a cancel.
    PLNro = 0;
    reject();
}

// Toggles a 0/1 flag of the pay type: 1 becomes 0 and 0 becomes 1. It is written to the data
// module's pay-type table, not the list's query. Nothing happens when the record is not found or
// the table cannot be modified.
void TFormPalkkalajinValinta::vaihdaLipputieto(const QString &kentta)
{
    TVNQuery &q = *m_kysely;
    if (!q.isActive() || q.isEmpty())
        return;
    const int nro = q.fieldByName(QStringLiteral("PLNro")).asInteger();
    try {
        Table &pl = *m_dm.Tb_PL;
        if (!m_dm.HaePLRecord(nro) || !pl.canModify())
            return;
        pl.edit();
        pl.fieldByName(kentta).setValue(1 - pl.fieldByName(kentta).asInteger());
        pl.post();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe TFormPalkkalajinValinta: ") + virheTeksti(e));
        return;
    }
    // The list is rebuilt so it shows the new flag, and the cursor goes back to the same pay type.
    // If that row no longer passes the filters (a favourite removed while only favourites show),
    // locate finds nothing and the cursor stays where the rebuild left it.
    PaivitaKysely();
    q.locate(QStringLiteral("PLNro"), nro);
}

void TFormPalkkalajinValinta::Act_SuosikkiExecute()
{
    vaihdaLipputieto(QStringLiteral("PLSuosikki"));
}

void TFormPalkkalajinValinta::Act_OletusExecute()
{
    vaihdaLipputieto(QStringLiteral("PLYksKuittaus"));
}

void TFormPalkkalajinValinta::PLGridKeyPress(QChar merkki)
{
    m_haku.lisaa(merkki);
}

void TFormPalkkalajinValinta::PoistaHakumerkki()
{
    m_haku.poista();
}

// Why the typed search cannot be chosen: a pay type of the year the list's
// choices leave out, or nothing of that number or name.
QString TFormPalkkalajinValinta::eiListalla() const
{
    const QString teksti = m_haku.teksti();
    bool numero = false;
    const int plNro = teksti.toInt(&numero);
    // Text that is a number is looked up as a pay type. A heading gets its own message. A pay type
    // whose este is not EiVuodella gets the reason with its number and name. Anything else falls
    // through to the general reason.
    if (numero) {
        const RivinPalkkalaji laji = PalkkarivinPalkkalaji(plNro, -1);
        const QString nimi = QStringLiteral("Palkkalaji %1 %2").arg(plNro).arg(laji.nimi);
        if (laji.tyyppi == 1)
            return nimi + QStringLiteral(" on otsikko, jota ei voi valita. Korjaa haku askelpalauttimella.");
        if (laji.este != RivinEste::EiVuodella)
            return m_haku.syy(QStringLiteral("palkkalaji"), nimi);
    }
    return m_haku.syy(QStringLiteral("palkkalaji"));
}

// The typed text is looked for first as the start of a pay-type number, then
// as the start of a name.
bool TFormPalkkalajinValinta::hae(const QString &teksti)
{
    TVNQuery &lista = *m_kysely;
    if (!lista.isActive())
        return false;
    try {
        // The numbers are searched over all years, not just the list. Each match is located in the
        // list and kept only if the row the cursor ended on still begins with the text, since the
        // handler may have stepped past a heading. Example: "12" tries 12, 120, 1205 in that
        // order.
        TVNQuery numerot;
        numerot.addSql(QStringLiteral("SELECT PLNro"));
        numerot.addSql(QStringLiteral("FROM VN_Palkkalajit"));
        numerot.addSql(QStringLiteral("WHERE CAST(PLNro AS TEXT) LIKE :Alku ORDER BY PLPalkkaVuosi, PLNro"));
        numerot.setParam(QStringLiteral("Alku"), teksti + u'%');
        numerot.open();
        for (numerot.first(); !numerot.eof(); numerot.next()) {
            if (lista.locate(QStringLiteral("PLNro"), numerot.fieldByName(QStringLiteral("PLNro")).value())
                && osuu(QStringLiteral("PLNro"), teksti))
                return true;
        }
    } catch (const std::exception &) {
        // Not found.
    }
    // Names are tried only when no number matched, including after a failed number query. Each
    // next search starts after the row just tried. setRecNo counts one higher than the row
    // HakuRivi gives.
    for (int rivi = HakuRivi(lista, QStringLiteral("PLNimi"), teksti); rivi >= 0;
         rivi = HakuRivi(lista, QStringLiteral("PLNimi"), teksti, rivi + 1)) {
        lista.setRecNo(rivi + 1);
        if (osuu(QStringLiteral("PLNimi"), teksti))
            return true;
    }
    return false;
}

// Whether the row the list stands on begins with the text: a heading found
// is stepped over, and the row after it is not what was typed.
bool TFormPalkkalajinValinta::osuu(const QString &kentta, const QString &teksti) const
{
    return HakuAlkaa(m_kysely->fieldByName(kentta).asString(), teksti);
}

// Keys typed on the picker's buttons and boxes, where a click on a choice
// left the focus, search the list as in the list itself: a search key and
// Backspace go to the search and the focus to the list; Enter chooses as OK
// does. Space keeps ticking a box until a search has begun, and a button
// takes Enter itself.
bool TFormPalkkalajinValinta::ohjaaHakuun(QWidget *kohde, QKeyEvent *nappain)
{
    // Keys with Ctrl or Alt are left to shortcuts and the widget itself.
    if (nappain->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (nappain->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QPushButton *>(kohde))
            return false;
        Act_OKExecute();
        return true;
    case Qt::Key_Backspace:
        if (m_haku.isEmpty())
            return false;
        PLGrid->setFocus(Qt::OtherFocusReason);
        PoistaHakumerkki();
        return true;
    default:
        break;
    }
    // When lisaa does not take the character, the key goes on to the widget.
    if (nappain->text().isEmpty() || !m_haku.lisaa(nappain->text().at(0)))
        return false;
    PLGrid->setFocus(Qt::OtherFocusReason);
    return true;
}

// Only key presses are handled here. Keys on other widgets go through ohjaaHakuun. On the grid,
// Enter chooses, Escape cancels and Backspace shortens the search.
bool TFormPalkkalajinValinta::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() != QEvent::KeyPress)
        return TCustomKQForm::eventFilter(kohde, tapahtuma);
    auto *nappain = static_cast<QKeyEvent *>(tapahtuma);
    if (kohde != PLGrid) {
        auto *ohjain = qobject_cast<QWidget *>(kohde);
        return (ohjain && ohjaaHakuun(ohjain, nappain)) || TCustomKQForm::eventFilter(kohde, tapahtuma);
    }
    switch (nappain->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Act_OKExecute();
        return true;
    case Qt::Key_Escape:
        Act_PeruutaExecute();
        return true;
    case Qt::Key_Backspace:
        PoistaHakumerkki();
        return true;
    default:
        break;
    }
    // Keys for which Kirjoitushaku::paattaa holds clear the search and still reach the grid, so it
    // moves as usual.
    if (Kirjoitushaku::paattaa(nappain->key())) {
        m_haku.tyhjenna();
        return TCustomKQForm::eventFilter(kohde, tapahtuma);
    }
    // Printable text without Ctrl or Alt extends the search and is not passed on to the grid.
    if (!nappain->text().isEmpty() && !(nappain->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        PLGridKeyPress(nappain->text().at(0));
        return true;
    }
    return TCustomKQForm::eventFilter(kohde, tapahtuma);
}
