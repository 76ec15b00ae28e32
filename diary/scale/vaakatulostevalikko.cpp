/*
 * A modal menu that prints barcode cards and labels for current employees; event type, work site
 * and scale cards are printed separately without showing it. The constructor builds the queries,
 * two in-memory tables and the widgets, and ties the tables and queries to the report project's
 * named connections. formCreate opens the employee query, and Query2AfterOpen copies its rows into
 * the selectable table shown in the grid. On Tulosta, tee_kysely passes every selectable row and
 * the dialog's choices to viivakoodirivit::teeRivit, which fills the print rows the card and label
 * reports read. The static Tulosta creates the form only to run tulostaLomake for one card kind.
 */
#include "diary/scale/vaakatulostevalikko.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/field.h"
#include "platform/db/memdataset.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The fields of the print rows.
void tulostusKentat(MemDataset &m)
{
    // The print rows carry no tick field; tee_kysely fills them from the rows teeRivit returns.
    m.addField(QStringLiteral("TekijaNro"), FieldType::LongInteger);
    m.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 255);
    m.addField(QStringLiteral("Etunimet"), FieldType::Alpha, 255);
    m.addField(QStringLiteral("PoimijaNro"), FieldType::LongInteger);
    // The digits of the code: event types and work sites exceed 32 bits.
    m.addField(QStringLiteral("ViivaKoodi"), FieldType::Alpha, 20);
}

} // namespace

TKQVaakaTulosteValikko::TKQVaakaTulosteValikko(QWidget *owner)
    : TCustomKQForm(owner)
{
    setObjectName(QStringLiteral("KQVaakaTulosteValikko"));
    setWindowTitle(QStringLiteral("Valitse tulostettavat viivakoodit"));
    Query2 = new TVNQuery(this);
    // Only employees without an end date are listed, ordered by worker number; Query2AfterOpen
    // copies these rows.
    Query2->setSql(QStringLiteral("SELECT TekijaNro, Sukunimi, Etunimet, PoimijaNro FROM VN_HENKILOT "
                                  "WHERE Lopetus_Pvm IS NULL ORDER BY TekijaNro"));
    // The grid shows the tick, the picker number and the name.
    RxMemoryDataValittavat = new MemDataset(this);
    // The selectable table has the print-row fields plus the Valittu tick; Query2AfterOpen hides
    // TekijaNro and ViivaKoodi in the grid.
    RxMemoryDataValittavat->addField(QStringLiteral("Valittu"), FieldType::Logical);
    RxMemoryDataValittavat->addField(QStringLiteral("PoimijaNro"), FieldType::LongInteger);
    RxMemoryDataValittavat->addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 255);
    RxMemoryDataValittavat->addField(QStringLiteral("Etunimet"), FieldType::Alpha, 255);
    RxMemoryDataValittavat->addField(QStringLiteral("TekijaNro"), FieldType::LongInteger);
    RxMemoryDataValittavat->addField(QStringLiteral("ViivaKoodi"), FieldType::Alpha, 20);
    RxMemoryDataValitut = new MemDataset(this);
    tulostusKentat(*RxMemoryDataValitut);
    queryTlajit = new TVNQuery(this);
    // The barcode is Tunnus added to a fixed base and cast to text: Tunnus 7 gives "4000000007", a
    // value beyond 32 bits. Only types with a Taara are listed.
    queryTlajit->setSql(QStringLiteral("SELECT Tunnus, Nimi, CAST(4000000000 + Tunnus AS TEXT) AS ViivaKoodi "
                                       "FROM VN_PK_TLajit WHERE Taara IS NOT NULL ORDER BY Tunnus"));
    QueryTpaikka = new TVNQuery(this);
    // Work sites use a different base, so Tunnus 7 gives "5000000007"; every work site is listed.
    QueryTpaikka->setSql(QStringLiteral("SELECT Tunnus, Nimi, CAST(5000000000 + Tunnus AS TEXT) AS ViivaKoodi "
                                        "FROM VN_PK_Tyokohteet ORDER BY Tunnus"));

    auto *runko = new QVBoxLayout(this);
    auto *ylarivi = new QHBoxLayout;
    CheckBoxKasiValinta = new QCheckBox(QStringLiteral("Rivien käsivalinta"), this);
    CheckBoxKasiValinta->setObjectName(QStringLiteral("CheckBoxKasiValinta"));
    CheckBox2 = new QCheckBox(QStringLiteral("Valitse Kaikki"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Valitse Kaikki stays disabled, like the grid, until manual row choice is ticked.
    CheckBox2->setEnabled(false);
    ylarivi->addWidget(CheckBoxKasiValinta);
    ylarivi->addWidget(CheckBox2);
    ylarivi->addStretch(1);
    runko->addLayout(ylarivi);

    auto *valinnat = new QHBoxLayout;
    auto *kortti = new QGroupBox(QStringLiteral("Tulosta kortti"), this);
    auto *korttiRivi = new QVBoxLayout(kortti);
    const auto radio = [](QWidget *vanhempi, QVBoxLayout *rivi, const char *nimi, const QString &teksti) {
        auto *r = new QRadioButton(teksti, vanhempi);
        r->setObjectName(QString::fromLatin1(nimi));
        // Automatic exclusivity is off because the buttons sit in two group boxes; the click
        // handler below keeps exactly one checked across both.
        r->setAutoExclusive(false);
        rivi->addWidget(r);
        return r;
    };
    Viivakoodikortit = radio(kortti, korttiRivi, "Viivakoodikortit", QStringLiteral("Työntekijäkortit"));
    Poimijakortit = radio(kortti, korttiRivi, "Poimijakortit", QStringLiteral("Poimijanumerokortit"));
    // Worker cards are the default, and valinnat also falls back to them.
    Viivakoodikortit->setChecked(true);
    auto *tarra = new QGroupBox(QStringLiteral("Tulosta tarra"), this);
    auto *tarraRivi = new QVBoxLayout(tarra);
    Viivakooditarrat = radio(tarra, tarraRivi, "Viivakooditarrat", QStringLiteral("Työntekijätarrat"));
    RadioButtonPoimijatarrat = radio(tarra, tarraRivi, "RadioButtonPoimijatarrat", QStringLiteral("Poimijatarrat"));
    ChNimitarralle = new QCheckBox(QStringLiteral("Tulosta nimi tarralle"), tarra);
    ChNimitarralle->setObjectName(QStringLiteral("ChNimitarralle"));
    tarraRivi->addWidget(ChNimitarralle);
    valinnat->addWidget(kortti);
    valinnat->addWidget(tarra);
    auto *kopiot = new QVBoxLayout;
    kopiot->addWidget(new QLabel(QStringLiteral("Tulostettava  määrä"), this));
    RxSpinEditKopioita = new TKokonaislukuKentta(this);
    RxSpinEditKopioita->setObjectName(QStringLiteral("RxSpinEditKopioita"));
    // The copy count is kept from 1 to 100; Button1Click checks a typed value before printing.
    RxSpinEditKopioita->setRange(1, 100);
    RxSpinEditKopioita->setValue(1);
    kopiot->addWidget(RxSpinEditKopioita);
    kopiot->addStretch(1);
    valinnat->addLayout(kopiot);
    runko->addLayout(valinnat);

    Grid = new TKQDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEnabled(false);
    runko->addWidget(Grid, 1);

    auto *napit = new QHBoxLayout;
    napit->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Tulosta"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Peruuta"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    napit->addWidget(Button1);
    napit->addWidget(Button2);
    runko->addLayout(napit);

    // One of the four choices at a time.
    const QList<QRadioButton *> kortit {Viivakoodikortit, Poimijakortit};
    const QList<QRadioButton *> tarrat {Viivakooditarrat, RadioButtonPoimijatarrat};
    // The clicked button is always set back to checked, so clicking the button that is already
    // checked does not leave all four unchecked.
    for (QRadioButton *r : kortit + tarrat) {
        connect(r, &QRadioButton::clicked, this, [r, kortit, tarrat] {
            for (QRadioButton *muu : kortit + tarrat)
                muu->setChecked(muu == r);
        });
    }
    connect(CheckBoxKasiValinta, &QCheckBox::toggled, this, [this](bool paalla) {
        Grid->setEnabled(paalla);
        CheckBox2->setEnabled(paalla);
        // Moves to the first row only when the table is open; the table is filled only after
        // Query2 opens in formCreate.
        if (paalla && RxMemoryDataValittavat->isActive())
            RxMemoryDataValittavat->first();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool paalla) {
        MemDataset &m = *RxMemoryDataValittavat;
        // Sets or clears the tick on every row and leaves the cursor at the end of the table. The
        // edits go straight to the dataset, so the grid's viewport is repainted.
        for (m.first(); !m.eof(); m.next()) {
            m.edit();
            m.fieldByName(QStringLiteral("Valittu")).setValue(paalla);
            m.post();
        }
        Grid->viewport()->update();
    });
    // A click on a row ticks it or takes the tick away.
    connect(Grid, &QAbstractItemView::clicked, this, [this] {
        MemDataset &m = *RxMemoryDataValittavat;
        // Clicks on a disabled grid or an empty table change nothing. Otherwise the tick on the
        // dataset's current record is flipped.
        if (!Grid->isEnabled() || m.isEmpty())
            return;
        m.edit();
        Field &valittu = m.fieldByName(QStringLiteral("Valittu"));
        valittu.setValue(!valittu.asBoolean());
        m.post();
    });
    connect(Button1, &QPushButton::clicked, this, &TKQVaakaTulosteValikko::Button1Click);
    // Peruuta closes the dialog with reject and prints nothing.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // The print hub is owned here; its print system gets Finnish titles for the setup, status and
    // preview windows.
    Tulostus = std::make_unique<TFormTulosta>();
    report::ReportSystem &s = *Tulostus->RvSystem;
    s.title = QStringLiteral("Vexarionin tulosteet");
    s.setupTitle = QStringLiteral("Tulostusasetukset");
    s.statusTitle = QStringLiteral("Raporttia tulostetaan...");
    s.previewTitle = QStringLiteral("Esikatselu");
    s.statusFormat = QStringLiteral("Muodostetaan sivua %p");
    s.printStatusFormat = QStringLiteral("Tulostetaan sivua %p");
    s.previewMaximized = true;
    s.previewZoom = 100;
    report::ReportProject &p = *Tulostus->RvProject;
    // The card and picker-number connections both read the same print rows, so whichever report
    // runs sees the rows tee_kysely filled.
    p.setConnection(QStringLiteral("RvDataSetConnectionTnro"), RxMemoryDataValitut);
    p.setConnection(QStringLiteral("RvDataSetConnectionPoimijaNrot"), RxMemoryDataValitut);
    // The label connection reads the open employee query directly rather than the print rows.
    p.setConnection(QStringLiteral("RvQueryTarra"), Query2);
    p.setConnection(QStringLiteral("RvQueryTLajituloste"), queryTlajit);
    p.setConnection(QStringLiteral("RvQueryTpaikka"), QueryTpaikka);
    resize(560, 480);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

TKQVaakaTulosteValikko::~TKQVaakaTulosteValikko() = default;

void TKQVaakaTulosteValikko::formCreate()
{
    TCustomKQForm::formCreate();
    try {
        // If opening fails, the error is reported and the dialog still shows, with no dataset
        // bound to its grid.
        Query2->open();
        Query2AfterOpen();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TKQVaakaTulosteValikko.FormCreate: ") + virheTeksti(e), 0);
    }
}

void TKQVaakaTulosteValikko::Query2AfterOpen()
{
    MemDataset &m = *RxMemoryDataValittavat;
    // The table is opened on first use and emptied every time, so a second open of the query does
    // not duplicate rows.
    if (!m.isActive())
        m.open();
    m.emptyTable();
    Dataset &q = *Query2;
    for (q.first(); !q.eof(); q.next()) {
        QVariantMap rivi {{QStringLiteral("TekijaNro"), q.fieldByName(QStringLiteral("TekijaNro")).value()},
                          {QStringLiteral("Sukunimi"), q.fieldByName(QStringLiteral("Sukunimi")).asString()},
                          {QStringLiteral("Etunimet"), q.fieldByName(QStringLiteral("Etunimet")).asString()},
                          {QStringLiteral("Valittu"), false}};
        const Field &poimija = q.fieldByName(QStringLiteral("PoimijaNro"));
        // A missing picker number, or one of zero or less, leaves PoimijaNro unset in the row
        // rather than storing it.
        if (!poimija.isNull() && poimija.asInteger() > 0)
            rivi.insert(QStringLiteral("PoimijaNro"), poimija.asInteger());
        m.appendRecord(rivi);
    }
    m.first();
    // The tick column shows "X" for ticked rows and nothing for the others, instead of the
    // boolean's own text.
    m.fieldByName(QStringLiteral("Valittu")).onGetText = [](Field &f, QString &teksti, bool) {
        teksti = f.asBoolean() ? QStringLiteral("X") : QString();
    };
    for (const char *piilo : {"TekijaNro", "ViivaKoodi"})
        m.fieldByName(QString::fromLatin1(piilo)).setVisible(false);
    // The grid is bound last, after the display text and the hidden fields are set.
    Grid->setDataset(&m);
}

viivakoodirivit::Valinnat TKQVaakaTulosteValikko::valinnat() const
{
    using viivakoodirivit::Tuloste;
    viivakoodirivit::Valinnat v;
    // The first checked button in this order wins; worker cards are chosen when none of the other
    // three is checked.
    v.tuloste = Poimijakortit->isChecked()          ? Tuloste::Poimijanumerokortit
              : Viivakooditarrat->isChecked()       ? Tuloste::Tyontekijatarrat
              : RadioButtonPoimijatarrat->isChecked() ? Tuloste::Poimijatarrat
                                                      : Tuloste::Tyontekijakortit;
    v.kasivalinta = CheckBoxKasiValinta->isChecked();
    v.nimiTarralle = ChNimitarralle->isChecked();
    v.kopiot = RxSpinEditKopioita->value();
    return v;
}

void TKQVaakaTulosteValikko::tee_kysely()
{
    QList<viivakoodirivit::Valittava> lista;
    MemDataset &m = *RxMemoryDataValittavat;
    // Every row is passed on with its tick, ticked or not, together with the choices from
    // valinnat; teeRivit decides which rows are printed.
    for (m.first(); !m.eof(); m.next())
        lista << viivakoodirivit::Valittava {m.fieldByName(QStringLiteral("TekijaNro")).asInteger(),
                                             m.fieldByName(QStringLiteral("Sukunimi")).asString(),
                                             m.fieldByName(QStringLiteral("Etunimet")).asString(),
                                             m.fieldByName(QStringLiteral("PoimijaNro")).asInteger(),
                                             m.fieldByName(QStringLiteral("Valittu")).asBoolean()};
    MemDataset &v = *RxMemoryDataValitut;
    if (!v.isActive())
        v.open();
    // Emptied before each print, so repeated prints do not pile up rows.
    v.emptyTable();
    for (const viivakoodirivit::Rivi &r : viivakoodirivit::teeRivit(lista, valinnat()))
        v.appendRecord({{QStringLiteral("TekijaNro"), r.tekijaNro},
                        {QStringLiteral("Sukunimi"), r.sukunimi},
                        {QStringLiteral("Etunimet"), r.etunimet},
                        {QStringLiteral("PoimijaNro"), r.poimijaNro},
                        {QStringLiteral("ViivaKoodi"), QString::number(r.viivakoodi)}});
    v.first();
}

void TKQVaakaTulosteValikko::Button1Click()
{
    // A count of copies typed out of range is corrected first.
    if (!KentatKelpaavat(this))
        return;
    // The guard runs on every way out after the field check, including after a reported exception,
    // so the employee query is closed and the dialog accepted whether or not printing worked.
    const auto sulje = qScopeGuard([this] {
        Query2->close();
        accept();
    });
    try {
        tee_kysely();
        Tulostus->GlobalMuuttujat();
        // Worker cards run the Poimijakortit report and picker-number cards run
        // PoimijaKortti_Poimijanro. Both label choices run PoimijaTarra, and the report tells them
        // apart only through the print rows and choices.
        if (Viivakoodikortit->isChecked())
            Tulostus->AjaRaportti(QStringLiteral("Poimijakortit"));
        else if (Poimijakortit->isChecked())
            Tulostus->AjaRaportti(QStringLiteral("PoimijaKortti_Poimijanro"));
        else if (Viivakooditarrat->isChecked() || RadioButtonPoimijatarrat->isChecked())
            Tulostus->AjaRaportti(QStringLiteral("PoimijaTarra"));
        Tulostus->SuljeProjekti();
    } catch (const std::exception &e) {
        KomentoVirhe(this, e);
    }
}

void TKQVaakaTulosteValikko::tulostaLomake(int kortti)
{
    // On every exit, including the early return and an exception that Tulosta reports, the guard
    // closes the project and both queries.
    const auto sulje = qScopeGuard([this] {
        Tulostus->SuljeProjekti();
        queryTlajit->close();
        QueryTpaikka->close();
    });
    Tulostus->GlobalMuuttujat();
    // A kortti value other than 1, 2 or 3 prints nothing, but the global variables are still set
    // and the guard still runs.
    if (kortti == 1) {
        queryTlajit->open();
        Tulostus->AjaRaportti(QStringLiteral("Tapahtumalajit"));
    } else if (kortti == 2) {
        QueryTpaikka->open();
        Tulostus->AjaRaportti(QStringLiteral("Tapahtumapaikat"));
    } else if (kortti == 3) {
        QStringList luokat;
        // Each of the four quality classes comes from the control data when OhjaustiedotOlio
        // exists, and from its key's default when it does not.
        for (const auto *avain : {&Ohjausavain::LaatuKorj1, &Ohjausavain::LaatuKorj2, &Ohjausavain::LaatuKorj3,
                                  &Ohjausavain::LaatuKorj4})
            luokat << (OhjaustiedotOlio ? OhjaustiedotOlio->hae(*avain) : avain->oletus);
        bool puuttuu = false;
        QString virhe;
        const QStringList koodit = viivakoodirivit::laatukoodit(luokat, &puuttuu, &virhe);
        // An empty code list stops the print. puuttuu chooses between the message that the classes
        // are missing and the reason laatukoodit gave.
        if (koodit.isEmpty()) {
            kqViestit().tieto(this, puuttuu ? QStringLiteral("Laatuluokkia ei määritelty!") : virhe);
            return;
        }
        // Sets the parameters Laatu1 to Laatu4 and BCLaatu1 to BCLaatu4. luokat always holds four
        // entries, and koodit must hold four whenever it is not empty.
        for (int i = 0; i < 4; ++i) {
            Tulostus->RvProject->setParameter(QStringLiteral("Laatu%1").arg(i + 1), luokat.at(i));
            Tulostus->RvProject->setParameter(QStringLiteral("BCLaatu%1").arg(i + 1), koodit.at(i));
        }
        Tulostus->AjaRaportti(QStringLiteral("VaakaKortti"));
    }
}

int TKQVaakaTulosteValikko::Execute(QWidget *owner)
{
    // The form is shown modally, and its dialog result is returned.
    return TCustomKQForm::execute<TKQVaakaTulosteValikko>(owner);
}

void TKQVaakaTulosteValikko::Tulosta(int kortti, QWidget *owner)
{
    // The form is created but never shown; it is deleted on return, and any error is reported
    // against owner.
    const std::unique_ptr<TKQVaakaTulosteValikko> valikko(TCustomKQForm::createForm<TKQVaakaTulosteValikko>(owner));
    try {
        valikko->tulostaLomake(kortti);
    } catch (const std::exception &e) {
        KomentoVirhe(owner, e);
    }
}
