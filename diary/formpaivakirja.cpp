/*
 * Shows the diary events in a grid that can be filtered, and opens the entry forms, printouts and
 * exchange windows around it. The filter lives in Rajaus: each Näytä action edits one part of it,
 * and PaivitaLista hands the whole of it to QueryPKGrid, adding the entry day only in refresh mode
 * 3. The constructor builds the actions. formCreate binds the grid and the three entry forms. The
 * first showEvent applies the refresh mode and hides what only the master uses; on a scale
 * computer it then opens the scale station at once. Windows that may change events end with a
 * re-read of the list.
 */
#include "diary/formpaivakirja.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "diary/asetukset.h"
#include "diary/editpohja.h"
#include "diary/etsitapahtuma.h"
#include "diary/exchange/formpaivakirjapalauta.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/formpaivakirjaedit.h"
#include "diary/formpaivakirjaedit2.h"
#include "diary/hinnasto.h"
#include "diary/kxtovx.h"
#include "diary/lookupcombodialog.h"
#include "diary/poistapaivatapahtumat.h"
#include "diary/scale/formvaaka.h"
#include "diary/scale/vaakatulostevalikko.h"
#include "diary/tlajit.h"
#include "diary/tulostapoimijaluettelo.h"
#include "diary/tulostetoiminnot.h"
#include "diary/tyokohteet.h"
#include "diary/yksikot.h"
#include "framework/controls/pvmedit.h"
#include "framework/forms/formsimages.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/clock/clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Without control data the computer counts as the master; otherwise the VaakaIsanta setting
// decides.
bool isantakone()
{
    return !OhjaustiedotOlio || OhjaustiedotOlio->hae(Ohjausavain::VaakaIsanta);
}

int paivitysTila()
{
    return TFormPaivakirjaEditPohja::PaivitysTila();
}

} // namespace

TFormPaivakirja::TFormPaivakirja(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirja"));
    setWindowTitle(QStringLiteral("Päivätapahtumat"));
    setProperty("helpContext", 10530);
    QueryPKGrid = new TPaivakirjaLista(this);
    QueryPKGrid->setObjectName(QStringLiteral("QueryPKGrid"));
    luoTyokalut();
    luoValikot();
    resize(1180, 600);
}

TFormPaivakirja::~TFormPaivakirja() = default;

void TFormPaivakirja::luoTyokalut()
{
    // Makes a window-owned action; an empty hint falls back to the text without its '&', so
    // "Työkohteet" gets that text as tooltip and an empty status tip.
    const auto toiminto = [this](const char *nimi, const QString &teksti, const QString &vihje, int kuva = -1) {
        auto *a = new QAction(kuva >= 0 ? FormsImages::big(kuva) : QIcon(), teksti, this);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setToolTip(vihje.isEmpty() ? QString(teksti).remove(u'&') : vihje);
        a->setStatusTip(vihje);
        return a;
    };
    Act_lisaa2 = toiminto("Act_lisaa2", QStringLiteral("Lisää2"), QStringLiteral("Mukautettu tapahtumien syöttö"),
                          FormsImages::Insert);
    Act_lisaa3 = toiminto("Act_lisaa3", QStringLiteral("Vaaka"), QStringLiteral("Vaaka- ja viivakoodi syöttö"),
                          FormsImages::Insert);
    Act_AvaaTLajit = toiminto("Act_AvaaTLajit", QStringLiteral("&Tapahtumalajit"), QStringLiteral("Tapahtumalajien ylläpito"),
                              FormsImages::Open);
    Act_AvaaHinnasto = toiminto("Act_AvaaHinnasto", QStringLiteral("&Hinnasto"), QStringLiteral("Hinnaston ylläpito"),
                                FormsImages::Open);
    Act_Etsi = toiminto("Act_Etsi", QStringLiteral("Etsi"), QStringLiteral("Etsi tapahtuma"), FormsImages::Search);
    Act_Etsi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Act_AvaaTyokohteet = toiminto("Act_AvaaTyokohteet", QStringLiteral("Työkohteet"), {});
    Act_AvaaYksikot = toiminto("Act_AvaaYksikot", QStringLiteral("Yksiköt"), {});
    Act_AvaaAsetukset = toiminto("Act_AvaaAsetukset", QStringLiteral("Asetukset"), {});

    // value(3) is null when the base bar has fewer than four actions, and insertActions then
    // appends at the end.
    QAction *ohje = ToolBar1->actions().value(3);
    ToolBar1->insertActions(ohje, {Act_lisaa2, Act_lisaa3, Act_AvaaTLajit, Act_AvaaHinnasto, Act_Etsi});
    // The date panel stands beside the tool bar.
    auto *ylareuna = new QWidget(this);
    ylareuna->setObjectName(QStringLiteral("PanelYlareuna"));
    auto *ylarivi = new QHBoxLayout(ylareuna);
    ylarivi->setContentsMargins(0, 0, 0, 0);
    // The tool bar leaves the form layout to share one row with the date panel, and that row is
    // inserted at the top.
    formLayout()->removeWidget(ToolBar1);
    ylarivi->addWidget(ToolBar1);
    PanelPvm = new QWidget(ylareuna);
    PanelPvm->setObjectName(QStringLiteral("PanelPvm"));
    auto *pvmRivi = new QHBoxLayout(PanelPvm);
    LabelPvm = new QLabel(QStringLiteral("Näytettävä Päivämäärä"), PanelPvm);
    DateEdit1 = new TPvmEdit(PanelPvm);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDate(Clock::today());
    LabelPvm->setBuddy(DateEdit1);
    pvmRivi->addWidget(LabelPvm);
    pvmRivi->addWidget(DateEdit1);
    ylarivi->addWidget(PanelPvm);
    ylarivi->addStretch(1);
    formLayout()->insertWidget(0, ylareuna);
    // date() may throw on text it cannot read; the list is then left as it is.
    connect(DateEdit1, &QLineEdit::editingFinished, this, [this] {
        QDate paiva;
        try {
            paiva = DateEdit1->date();
        } catch (const std::exception &) {
            return;
        }
        // Only a valid day other than the one filtered on reloads; with no entry day set, value_or
        // gives an invalid date, so any valid day reloads.
        if (!paiva.isValid() || paiva == Rajaus.Syottopaiva.value_or(QDate()))
            return;
        PaivitaLista();
        viimeiselle();
    });

    connect(Act_AvaaTLajit, &QAction::triggered, this, [this] {
        // Checked again when triggered; showEvent also hides these actions on a scale computer.
        if (isantakone())
            CreateAndShowModal<TFormPaivakirjaTLajit>();
    });
    connect(Act_AvaaHinnasto, &QAction::triggered, this, [this] {
        if (isantakone())
            CreateAndShowModal<TFormPaivakirjaHinnasto>();
    });
    connect(Act_lisaa2, &QAction::triggered, this, [this] { Act_lisaa2Execute(); });
    connect(Act_Etsi, &QAction::triggered, this, [this] { Act_EtsiExecute(); });
    connect(Act_lisaa3, &QAction::triggered, this, [this] { Act_lisaa3Execute(); });
    connect(Act_AvaaTyokohteet, &QAction::triggered, this, [] { CreateAndShowModal<TFormPaivakirjaTyokohteet>(); });
    connect(Act_AvaaYksikot, &QAction::triggered, this, [] { CreateAndShowModal<TFormPaivakirjaYksikot>(); });
    connect(Act_AvaaAsetukset, &QAction::triggered, this, [] { CreateAndShowModal<TFormPaivakirjaAsetukset>(); });
}

void TFormPaivakirja::luoValikot()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    formLayout()->setMenuBar(MainMenu1);
    QMenu *perus = MainMenu1->addMenu(QStringLiteral("Perustiedot"));
    perus->addActions({Act_AvaaTLajit, Act_AvaaHinnasto, Act_AvaaTyokohteet, Act_AvaaYksikot, Act_AvaaAsetukset});

    QMenu *nayta = MainMenu1->addMenu(QStringLiteral("Näytä"));
    // The filter actions are checkable: triggering flips the check first, and each handler reads
    // that new state to choose between asking and clearing.
    const auto suodatin = [&](const char *nimi, const QString &teksti) {
        QAction *a = nayta->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setCheckable(true);
        return a;
    };
    Act_NaytaKaikki = nayta->addAction(QStringLiteral("Näytä kaikki"));
    Act_NaytaKaikki->setObjectName(QStringLiteral("Act_NaytaKaikki"));
    Act_NaytaKaikki->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    // Added to the window as well, so its shortcut works with the menu closed; Pivit2 is added the
    // same way for F5.
    addAction(Act_NaytaKaikki);
    Act_NaytaTyontekija = suodatin("Act_NaytaTyontekija", QStringLiteral("Työntekijä..."));
    Act_NaytaPvm = suodatin("Act_NaytaPvm", QStringLiteral("Ajalta..."));
    Act_NaytaTLaji = suodatin("Act_NaytaTLaji", QStringLiteral("Tapahtumalaji..."));
    Act_NaytaTyokohde = suodatin("Act_NaytaTyokohde", QStringLiteral("Työkohde..."));
    Act_NaytaVainKuittaamattomat = suodatin("Act_NaytaVainKuittaamattomat", QStringLiteral("Vain kuittaamattomat"));
    connect(Act_NaytaKaikki, &QAction::triggered, this, [this] { Act_NaytaKaikkiExecute(); });
    connect(Act_NaytaTyontekija, &QAction::triggered, this, [this] { Act_NaytaTyontekijaExecute(); });
    connect(Act_NaytaPvm, &QAction::triggered, this, [this] { Act_NaytaPvmExecute(); });
    connect(Act_NaytaTLaji, &QAction::triggered, this, [this] { Act_NaytaTLajiExecute(); });
    connect(Act_NaytaTyokohde, &QAction::triggered, this, [this] { Act_NaytaTyokohdeExecute(); });
    connect(Act_NaytaVainKuittaamattomat, &QAction::triggered, this, [this] { Act_NaytaVainKuittaamattomatExecute(); });

    // Printouts, exchange and special functions come with their own windows.
    Tulosteet = MainMenu1->addMenu(QStringLiteral("Tulosteet"));
    const auto tuloste = [this](const char *nimi, const QString &teksti, const std::function<void()> &toimi) {
        Tulosteet->addAction(teksti, this, toimi)->setObjectName(QString::fromLatin1(nimi));
    };
    tuloste("Act_TulostaPaivaansioerittely", QStringLiteral("Erittely työntekijälle"), [this] {
        // The breakdown starts at the current row's worker, or 0 when the list is closed or empty.
        TulostaPaivaansioerittely(this, QueryPKGrid->isActive() && !QueryPKGrid->isEmpty()
                                            ? QueryPKGrid->fieldByName(QStringLiteral("TekijaNro")).asInteger()
                                            : 0);
    });
    tuloste("Act_TulostaYhteenveto", QStringLiteral("Yhteenveto"), [] { TulostaPaivakirjanYhteenveto(); });
    tuloste("Act_TulostaPoimijaluettelo", QStringLiteral("Poimijaluettelo"),
            [] { CreateAndShowModal<TFormTulostaPoimijaluettelo>(); });
    tuloste("Act_MaaratTja", QStringLiteral("Määrät työntekijöittäin"), [] { TulostaMaaratTyontekijoittain(); });
    // The barcodes the scale station reads.
    Tulosteet->addAction(QStringLiteral("Viivakoodit"), this, [this] { TKQVaakaTulosteValikko::Execute(this); });
    Tulosteet->addAction(QStringLiteral("Tapahtumalaji"), this, [this] { TKQVaakaTulosteValikko::Tulosta(1, this); });
    Tulosteet->addAction(QStringLiteral("Tapahtumapaikat"), this, [this] { TKQVaakaTulosteValikko::Tulosta(2, this); });
    Tulosteet->addAction(QStringLiteral("Vaakakortti"), this, [this] { TKQVaakaTulosteValikko::Tulosta(3, this); });
    // The exchange between the payroll computer and the scale computers.
    Tiedonsiirto = MainMenu1->addMenu(QStringLiteral("Tiedonsiirto"));
    Tiedonsiirto->addAction(QStringLiteral("Tietojen tuonti"), this, [this] { avaaSiirto<TFmPaivakirjaTuo>(); })
        ->setObjectName(QStringLiteral("ietojentuonti1"));
    Tiedonsiirto->addAction(QStringLiteral("Tietojen Vienti"), this, [this] { avaaSiirto<TFmPaivakirjaVie>(); })
        ->setObjectName(QStringLiteral("ietojenVienti1"));
    Erikoistoiminnot = MainMenu1->addMenu(QStringLiteral("Erikoistoiminnot"));
    Erikoistoiminnot->addAction(QStringLiteral("Poista tapahtumia..."), this, [this] { avaaSiirto<TfmPoistaPaivatapahtumat>(); })
        ->setObjectName(QStringLiteral("Poistatapahtumia1"));
    Palautavarmuuskopio1 = Erikoistoiminnot->addAction(QStringLiteral("Palauta varmuuskopio"), this,
                                                       [this] { avaaSiirto<TFmPaivakirjaPalauta>(); });
    Palautavarmuuskopio1->setObjectName(QStringLiteral("Palautavarmuuskopio1"));
    // The reader of the outside work-time export has a tool button that stays hidden.
    Act_LueKX = ToolBar1->addAction(QStringLiteral("Kellox"));
    Act_LueKX->setObjectName(QStringLiteral("Act_LueKX"));
    Act_LueKX->setToolTip(QStringLiteral("Lukee Kelloxin tapahtumia pv-tapahtumiin"));
    Act_LueKX->setVisible(false);
    connect(Act_LueKX, &QAction::triggered, this, [this] {
        try {
            TCustomKQForm::execute<TF_KXtoVX>(this);
        } catch (const std::exception &e) {
            TDModVN::Ilmoita(QStringLiteral("F_KXtoVX.Create: ") + virheTeksti(e), 0);
        }
    });

    TietojenPaivitys = MainMenu1->addMenu(QStringLiteral("Tietojen Päivitys"));
    // Modes are 1 automatic, 2 manual and 3 entry day only; each choice goes through
    // AsetaPaivitysTila.
    const auto tila = [&](const char *nimi, const QString &teksti, int arvo) {
        QAction *a = TietojenPaivitys->addAction(teksti);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, arvo] { AsetaPaivitysTila(arvo); });
        return a;
    };
    Automaattisesti1 = tila("Automaattisesti1", QStringLiteral("Automaattinen"), 1);
    Ksin1 = tila("Ksin1", QStringLiteral("Käsin"), 2);
    PvTapahtumat = tila("PvTapahtumat", QStringLiteral("Vain syöttöpäivän tapahtumat"), 3);
    N1 = TietojenPaivitys->addSeparator();
    Pivit2 = TietojenPaivitys->addAction(QStringLiteral("Päivitä"));
    Pivit2->setObjectName(QStringLiteral("Pivit2"));
    Pivit2->setShortcut(Qt::Key_F5);
    addAction(Pivit2);
    connect(Pivit2, &QAction::triggered, this, [this] { Pivit2Click(); });
}

void TFormPaivakirja::formCreate()
{
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    // Edits go to Tb_PK while the grid browses QueryPKGrid, with Tunnus as the key between them.
    dsEdit = DModVN->Tb_PK;
    dsGrid = QueryPKGrid;
    AvainKentta = QStringLiteral("Tunnus");
    QueryPKGrid->setDatabase(DModVN->DatabaseVN);
    // The window opens on the events not yet taken into a pay, by date; the
    // list is read once, with the filter on.
    Rajaus = PaivakirjaRajaus();
    // Set before Jarjesta, which reads the list, so the very first read already leaves out events
    // taken into a pay.
    Rajaus.VainKuittaamattomat = true;
    Act_NaytaVainKuittaamattomat->setChecked(true);
    Jarjesta(QStringLiteral("Pvm"), true);
    Dataset &q = *QueryPKGrid;
    AsetaSarake(q, QStringLiteral("TLajiNimi"), QStringLiteral("Työlaji"));
    AsetaSarake(q, QStringLiteral("LookupTyokohde"), QStringLiteral("Työkohde"));
    AsetaSarake(q, QStringLiteral("Poimijanro"), QStringLiteral("Pnro"));
    AsetaSarake(q, QStringLiteral("TekijaNimi"), QStringLiteral("Työntekijä"));
    AsetaSarake(q, QStringLiteral("Maara"), QStringLiteral("Määrä"));
    AsetaSarake(q, QStringLiteral("AHinta"), QStringLiteral("á-hinta"), QStringLiteral("#,###0.000"));
    AsetaSarake(q, QStringLiteral("Korjaus"), {}, QStringLiteral("##.# %;-##.# %;\" \""));
    AsetaSarake(q, QStringLiteral("Yhteensa"), QStringLiteral("Yhteensä"), QStringLiteral("#,##0.00"));
    // These columns stay in the dataset, where the code reads TekijaNro by name, but are not
    // shown.
    for (const char *piilo : {"Tunnus", "TekijaNro", "TLaji", "Tyokohde"})
        AsetaSarake(q, QString::fromLatin1(piilo), {}, {}, false);
    // NULL and 0 both show as "Ei", any other number as "Kyllä".
    q.fieldByName(QStringLiteral("Kuitattu")).onGetText = [](Field &kentta, QString &teksti, bool) {
        teksti = !kentta.isNull() && kentta.asInteger() != 0 ? QStringLiteral("Kyllä") : QStringLiteral("Ei");
    };
    DataGrid->setDataset(QueryPKGrid);
    viimeiselle();
    // The three entry forms all take QueryPKGrid as their browse set.
    MuokkausLomake = std::make_unique<TFormPaivakirjaEdit>(this);
    MuokkausLomake->dsSelaus = QueryPKGrid;
    MuokkausLomake2 = std::make_unique<TFormPaivakirjaEdit2>(this);
    MuokkausLomake2->dsSelaus = QueryPKGrid;
    MuokkausLomake3 = std::make_unique<TFormPaivakirjaEdit3>(this);
    MuokkausLomake3->dsSelaus = QueryPKGrid;
}

void TFormPaivakirja::showEvent(QShowEvent *event)
{
    TFormGridEditPohja::showEvent(event);
    // Runs once; later shows change nothing.
    if (m_naytetty)
        return;
    m_naytetty = true;
    const int tila = paivitysTila();
    naytaPaivitysTila(tila);
    const bool isanta = isantakone();
    for (QAction *a : {Act_AvaaTLajit, Act_AvaaHinnasto, Act_AvaaTyokohteet, Act_AvaaYksikot})
        a->setVisible(isanta);
    Tulosteet->menuAction()->setVisible(isanta);
    // Restoring a backup is offered only on a scale computer, the master's upkeep and printouts
    // only on the master.
    Palautavarmuuskopio1->setVisible(!isanta);
    // After focusing the grid, a scale computer triggers the station through a zero timer, so it
    // opens after the window has finished showing.
    DataGrid->setFocus();
    // A scale computer opens straight into the station.
    if (!isanta)
        QTimer::singleShot(0, this, [this] { Act_lisaa3->trigger(); });
}

void TFormPaivakirja::naytaPaivitysTila(int tila)
{
    // Any mode up to 1, 0 included, shows as automatic.
    Automaattisesti1->setChecked(tila <= 1);
    Ksin1->setChecked(tila == 2);
    PvTapahtumat->setChecked(tila == 3);
    for (QAction *a : {N1, Pivit2}) {
        a->setVisible(tila == 2);
        a->setEnabled(tila == 2);
    }
    // The date panel is needed only in mode 3, the one mode where PaivitaLista reads it.
    PanelPvm->setVisible(tila == 3);
}

void TFormPaivakirja::viimeiselle()
{
    if (QueryPKGrid->isActive())
        QueryPKGrid->last();
    DataGrid->viewport()->update();
}

void TFormPaivakirja::PaivitaLista()
{
    PaivakirjaRajaus r = Rajaus;
    // The entry day is cleared first so that leaving mode 3 drops it; in mode 3 an unreadable date
    // falls back to today.
    r.Syottopaiva.reset();
    if (paivitysTila() == 3) {
        try {
            r.Syottopaiva = DateEdit1->date();
        } catch (const std::exception &) {
            r.Syottopaiva = Clock::today();
        }
    }
    // Rajaus keeps the entry day used, which the date edit's handler compares against.
    Rajaus = r;
    QueryPKGrid->disableControls();
    QueryPKGrid->asetaRajaus(r);
    // Opened only while closed, so the first call, from formCreate through Jarjesta, opens it.
    if (!QueryPKGrid->isActive())
        QueryPKGrid->open();
    QueryPKGrid->enableControls();
}

void TFormPaivakirja::Jarjesta(const QString &kentta, bool nouseva)
{
    Rajaus.Lajittelu = kentta;
    Rajaus.Nouseva = nouseva;
    PaivitaLista();
}

void TFormPaivakirja::Act_NaytaTyontekijaExecute()
{
    bool ok = false;
    int tekija = 0;
    // When the action was just unchecked, ok stays false and the worker filter is removed.
    if (Act_NaytaTyontekija->isChecked()) {
        TFormTyontekijanValinta valinta(this);
        valinta.ensureCreated();
        valinta.TekijaNro = QueryPKGrid->isEmpty() ? 0 : QueryPKGrid->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        // The dialog starts at the current row's worker; only a worker number above 0 is taken,
        // and cancelling or choosing none clears the filter and unchecks the action.
        ok = valinta.exec() == QDialog::Accepted && valinta.TekijaNro > 0;
        tekija = valinta.TekijaNro;
    }
    if (ok) {
        Rajaus.TekijaNro = tekija;
        RajausTekijaNimi = TPaivakirjaTuki(*DModVN).TekijaNimi(tekija);
        PaivitaLista();
        Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä: ") + RajausTekijaNimi);
    } else {
        Rajaus.TekijaNro.reset();
        PaivitaLista();
        Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä..."));
        Act_NaytaTyontekija->setChecked(false);
    }
}

void TFormPaivakirja::Act_NaytaPvmExecute()
{
    bool ok = false;
    QDate alku;
    QDate loppu;
    if (Act_NaytaPvm->isChecked()) {
        TFormNaytaPaivamaaralla jakso(this);
        jakso.ensureCreated();
        ok = jakso.exec() == QDialog::Accepted;
        alku = jakso.AlkuPvm.date();
        loppu = jakso.LoppuPvm.date();
    }
    // Both ends must be valid; otherwise the period filter is removed as if cancelled.
    if (ok && alku.isValid() && loppu.isValid()) {
        Rajaus.Alku = alku;
        Rajaus.Loppu = loppu;
        PaivitaLista();
        Act_NaytaPvm->setText(QStringLiteral("Ajalta ") + DateToStr(alku) + QStringLiteral(" - ") + DateToStr(loppu));
    } else {
        Rajaus.Alku.reset();
        Rajaus.Loppu.reset();
        PaivitaLista();
        Act_NaytaPvm->setText(QStringLiteral("Päivämäärän perusteella..."));
        Act_NaytaPvm->setChecked(false);
    }
}

namespace {

// The lookup dialog over a master table; -1 when cancelled.
int kysyListasta(QWidget *omistaja, Table *lista, const QString &otsikko, const QString &selite, QString &nimi)
{
    TFormLookupComboDialog dialogi(omistaja);
    dialogi.ensureCreated();
    dialogi.setWindowTitle(otsikko);
    dialogi.LabelSelite->setText(selite);
    dialogi.ListSource = lista;
    dialogi.ListField = QStringLiteral("Nimi");
    dialogi.KeyField = QStringLiteral("Tunnus");
    dialogi.exec();
    // The name comes from the table's current row, and only for a choice other than -1 on a
    // non-empty table; otherwise nimi keeps its value.
    if (dialogi.Valinta != -1 && !lista->isEmpty())
        nimi = lista->fieldByName(QStringLiteral("Nimi")).asString();
    return dialogi.Valinta;
}

} // namespace

void TFormPaivakirja::Act_NaytaTLajiExecute()
{
    int valinta = -1;
    QString nimi;
    try {
        if (Act_NaytaTLaji->isChecked())
            valinta = kysyListasta(this, DModVN->Tb_PK_TLajit, QStringLiteral("Tapahtumalajin valinta"),
                                   QStringLiteral("Tapahtumalaji"), nimi);
    } catch (const std::exception &e) {
        // A failure in the dialog is reported and then treated as a cancel, so the filter is
        // cleared.
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirja.Act_NaytaTLajiExecute: ") + virheTeksti(e), 0);
        valinta = -1;
    }
    if (Act_NaytaTLaji->isChecked() && valinta != -1) {
        Act_NaytaTLaji->setText(QStringLiteral("Tapahtumalaji: ") + nimi);
        Rajaus.TLaji = valinta;
        PaivitaLista();
    } else {
        Act_NaytaTLaji->setText(QStringLiteral("Tapahtumalaji..."));
        Rajaus.TLaji.reset();
        PaivitaLista();
        Act_NaytaTLaji->setChecked(false);
    }
}

void TFormPaivakirja::Act_NaytaTyokohdeExecute()
{
    int valinta = -1;
    QString nimi;
    try {
        if (Act_NaytaTyokohde->isChecked())
            valinta = kysyListasta(this, DModVN->Tb_PK_Tyokohteet, QStringLiteral("Työkohteen valinta"),
                                   QStringLiteral("Työkohde"), nimi);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirja.Act_NaytaTyokohdeExecute: ") + virheTeksti(e), 0);
        valinta = -1;
    }
    if (Act_NaytaTyokohde->isChecked() && valinta != -1) {
        Act_NaytaTyokohde->setText(QStringLiteral("Työkohde: ") + nimi);
        Rajaus.Tyokohde = valinta;
        PaivitaLista();
    } else {
        Act_NaytaTyokohde->setText(QStringLiteral("Työkohde..."));
        Rajaus.Tyokohde.reset();
        PaivitaLista();
        Act_NaytaTyokohde->setChecked(false);
    }
}

void TFormPaivakirja::Act_NaytaVainKuittaamattomatExecute()
{
    // Follows the check state the trigger has just set.
    Rajaus.VainKuittaamattomat = Act_NaytaVainKuittaamattomat->isChecked();
    PaivitaLista();
}

void TFormPaivakirja::Act_NaytaKaikkiExecute()
{
    // Clears every filter but VainKuittaamattomat and returns the other Näytä actions to unchecked
    // with their unfiltered texts.
    Rajaus.TekijaNro.reset();
    Rajaus.Alku.reset();
    Rajaus.Loppu.reset();
    Rajaus.TLaji.reset();
    Act_NaytaTyokohde->setChecked(true);
    Act_NaytaTyokohde->setChecked(false);
    Rajaus.Tyokohde.reset();
    Act_NaytaTyontekija->setChecked(false);
    Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä..."));
    Act_NaytaPvm->setChecked(false);
    Act_NaytaPvm->setText(QStringLiteral("Päivämäärän perusteella..."));
    Act_NaytaTLaji->setChecked(false);
    Act_NaytaTLaji->setText(QStringLiteral("Tapahtumalaji..."));
    Act_NaytaTyokohde->setText(QStringLiteral("Työkohde..."));
    PaivitaLista();
}

void TFormPaivakirja::AsetaPaivitysTila(int tila)
{
    // The mode is stored only when control data exists; the menu and list follow the new mode
    // either way, the re-read adding or dropping the entry-day condition.
    if (OhjaustiedotOlio)
        OhjaustiedotOlio->aseta(Ohjausavain::PaivitysTila, tila);
    naytaPaivitysTila(tila);
    PaivitaLista();
    viimeiselle();
}

void TFormPaivakirja::Pivit2Click()
{
    // Re-reads the query, then moves to the newest row.
    QueryPKGrid->paivita();
    viimeiselle();
}

void TFormPaivakirja::Act_lisaa2Execute()
{
    if (!MuokkausLomake2)
        return;
    try {
        // The new row is started in Tb_PK before the form shows it; if that fails the form is not
        // opened.
        DModVN->Tb_PK->insert();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirja.Act_lisaa2Execute: ") + virheTeksti(e), 0);
        return;
    }
    naytaMuokkaus(*MuokkausLomake2);
    // In the manual mode the list waits for "Päivitä".
    if (paivitysTila() == 2)
        return;
    PaivitaRuudukko();
    viimeiselle();
}

void TFormPaivakirja::Act_EtsiExecute()
{
    try {
        TCustomKQForm::execute<TFormPaivakirjaEtsiTapahtuma>(
            this, [this](TFormPaivakirjaEtsiTapahtuma &d) { d.dsEtsi = QueryPKGrid; });
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirja.Act_EtsiExecute: ") + virheTeksti(e), 0);
    }
}

void TFormPaivakirja::Act_lisaa3Execute()
{
    if (!MuokkausLomake3)
        return;
    try {
        DModVN->Tb_PK->insert();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TFormPaivakirja.Act_lisaa3Execute: ") + virheTeksti(e), 0);
        return;
    }
    naytaMuokkaus(*MuokkausLomake3);
    // Unlike Lisää2, the station refreshes the grid even in manual mode.
    PaivitaRuudukko();
    viimeiselle();
}

template <class W>
void TFormPaivakirja::avaaSiirto()
{
    try {
        TCustomKQForm::execute<W>(this);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QString::fromLatin1(W::staticMetaObject.className()) + QStringLiteral(".Create: ") + virheTeksti(e), 0);
    }
    // Reached whether or not the window opened, so the list is re-read after every exchange or
    // special-function window.
    Pivit2Click();
}

void NaytaPaivakirja(QWidget *omistaja)
{
    try {
        // A failure to create the window is reported rather than passed to the caller.
        TCustomKQForm::execute<TFormPaivakirja>(omistaja);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("FormPaivakirja.Create: ") + virheTeksti(e), 0);
    }
}
