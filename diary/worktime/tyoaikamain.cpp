/*
 * The working-time window: it shows TTyoaikaLista in the grid, sets filters by employee and by
 * period, and opens the report printouts. Filter state lives in the form's fields,
 * TyontekijaRajaus/RajausTekijaNro and PvmRajaus/RajausAlku/RajausLoppu. PaivitaLista turns that
 * state into a TyoaikaRajaus and hands it to the list. Adding and editing go through the modal
 * TfmTyoaikaLisays record window, and deleting goes through PoistaTyoaika. After each of these the
 * list is read again. The list is opened only in formCreate, after the company database is set on
 * it.
 */
#include "diary/worktime/tyoaikamain.h"

#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/virheteksti.h"
#include "diary/worktime/tyoaikalisays.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/field.h"
#include "platform/format/datetimeformat.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

TfmTyoaikamain::TfmTyoaikamain(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("fmTyoaikamain"));
    setWindowTitle(QStringLiteral("Työaikatiedot"));
    // The list is created here with the form as parent, but it is given its database and opened
    // only in formCreate.
    QueryVnTyoaika = new TTyoaikaLista(this);
    QueryVnTyoaika->setObjectName(QStringLiteral("QueryVnTyoaika"));
    Act_Lisaa->setToolTip(QStringLiteral("Lisää työaika"));
    Act_Poista->setToolTip(QStringLiteral("Poista työaika"));
    Act_Muokkaa->setToolTip(QStringLiteral("Muokkaa työaikaa"));
    luoValikot();
    resize(980, 520);
}

void TfmTyoaikamain::luoValikot()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu bar goes into the form layout's menu-bar slot, above the grid.
    formLayout()->setMenuBar(MainMenu1);
    QMenu *tulosteet = MainMenu1->addMenu(QStringLiteral("Tulosteet"));
    yaikaraporttiajalta1 = tulosteet->addAction(QStringLiteral("Työaika raportti ajalta"));
    yaikaraporttiajalta1->setObjectName(QStringLiteral("yaikaraporttiajalta1"));
    ulostankym1 = tulosteet->addAction(QStringLiteral("Tulosta näkymä"));
    ulostankym1->setObjectName(QStringLiteral("ulostankym1"));
    QMenu *nayta = MainMenu1->addMenu(QStringLiteral("Näytä"));
    N1 = nayta->addAction(QStringLiteral("Kaikki"));
    N1->setObjectName(QStringLiteral("N1"));
    nayta->addSeparator();
    Act_NaytaTyontekija = nayta->addAction(QStringLiteral("Työntekijä..."));
    Act_NaytaTyontekija->setObjectName(QStringLiteral("Act_NaytaTyontekija"));
    // The two filter actions are checkable, and their checked state shows whether the filter is
    // on. Their handlers read that state after the click has already toggled it.
    Act_NaytaTyontekija->setCheckable(true);
    Act_NaytaPVM = nayta->addAction(QStringLiteral("Näytä ajalta..."));
    Act_NaytaPVM->setObjectName(QStringLiteral("Act_NaytaPVM"));
    Act_NaytaPVM->setCheckable(true);
    connect(yaikaraporttiajalta1, &QAction::triggered, this, [this] { yaikaraporttiajalta1Click(); });
    connect(ulostankym1, &QAction::triggered, this, [this] { ulostankym1Click(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(Act_NaytaTyontekija, &QAction::triggered, this, [this] { Act_NaytaTyontekijaExecute(); });
    connect(Act_NaytaPVM, &QAction::triggered, this, [this] { Act_NaytaPVMExecute(); });
}

void TfmTyoaikamain::formCreate()
{
    // The base form is set up first; then the list becomes dsGrid, the dataset the base form's
    // grid actions work on.
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    dsGrid = QueryVnTyoaika;
    // The database must be set before open(), because openData throws when there is none or it is
    // closed.
    QueryVnTyoaika->setDatabase(DModVN->DatabaseVN);
    QueryVnTyoaika->open();
    Dataset &q = *QueryVnTyoaika;
    const QString hetki = QStringLiteral("dd.mm.yyyy hh:nn");
    // Columns are set only after open(), because the list's fields are added in openData.
    AsetaSarake(q, QStringLiteral("TekijaNro"), QStringLiteral("Nro"));
    AsetaSarake(q, QStringLiteral("TekijaNimi"), QStringLiteral("Työntekijä"));
    AsetaSarake(q, QStringLiteral("aloitusaika"), QStringLiteral("Aloitusaika"), hetki);
    AsetaSarake(q, QStringLiteral("lopetusaika"), QStringLiteral("Lopetusaika"), hetki);
    AsetaSarake(q, QStringLiteral("taukoinfoReport"), QStringLiteral("Tauko"));
    AsetaSarake(q, QStringLiteral("taukoalkoi"), QStringLiteral("Tauko alkoi"), hetki, false);
    AsetaSarake(q, QStringLiteral("taukoloppui"), QStringLiteral("Tauko loppui"), hetki, false);
    AsetaSarake(q, QStringLiteral("kokonaistyoaika"), QStringLiteral("Työaika"), QStringLiteral("h:nn"));
    AsetaSarake(q, QStringLiteral("kommentti"), QStringLiteral("Kommentti"));
    DataGrid->setDataset(QueryVnTyoaika);
}

// Widens four columns on every show to the width of a sample text in the grid's font, plus 16
// pixels. Columns are matched to fields by name, ignoring case.
void TfmTyoaikamain::showEvent(QShowEvent *event)
{
    TFormGridEditPohja::showEvent(event);
    const QFontMetrics mitat(DataGrid->font());
    const QList<QPair<QString, QString>> leveydet = {
        {QStringLiteral("TekijaNimi"), QStringLiteral("Virtanen-Mäkinen Matti Juhani")},
        {QStringLiteral("aloitusaika"), QStringLiteral("00.00.0000 00:00")},
        {QStringLiteral("lopetusaika"), QStringLiteral("00.00.0000 00:00")},
        {QStringLiteral("kommentti"), QStringLiteral("Kommentti, joka kertoo työstä")},
    };
    for (int c = 0; c < DataGrid->columnCount(); ++c)
        for (const auto &[kentta, malli] : leveydet)
            if (DataGrid->column(c)->fieldName.compare(kentta, Qt::CaseInsensitive) == 0)
                DataGrid->horizontalHeader()->resizeSection(c, mitat.horizontalAdvance(malli) + 16);
}

// An unset filter leaves its optional empty, so the list adds no condition for it. The period
// filter passes on only the dates of RajausAlku and RajausLoppu. The list moves to its first row
// after rereading.
void TfmTyoaikamain::PaivitaLista()
{
    TyoaikaRajaus rajaus;
    if (TyontekijaRajaus)
        rajaus.TekijaNro = RajausTekijaNro;
    if (PvmRajaus) {
        rajaus.Alku = RajausAlku.date();
        rajaus.Loppu = RajausLoppu.date();
    }
    QueryVnTyoaika->asetaRajaus(rajaus);
    QueryVnTyoaika->first();
}

void TfmTyoaikamain::nayta(TfmTyoaikaLisays &ikkuna)
{
    naytaMuokkaus(ikkuna);
}

// The base action runs first, and the record window is freed when it leaves scope. The list is
// refreshed after the window closes, whether or not an exception occurred, and paivita rereads
// only when the list is open.
void TfmTyoaikamain::Act_LisaaExecute()
{
    try {
        TFormGridEditPohja::Act_LisaaExecute();
        const std::unique_ptr<TfmTyoaikaLisays> ikkuna(createForm<TfmTyoaikaLisays>(nullptr));
        ikkuna->setWindowTitle(QStringLiteral("Lisää uusi tieto"));
        nayta(*ikkuna);
    } catch (const std::exception &) {
        // The record window has told what went wrong.
    }
    QueryVnTyoaika->paivita();
}

// Copies the current row into a TTYoaikaRecord for the record window. The row position is
// remembered before the base action and set again after it, so the fields are read from the row
// that was chosen.
void TfmTyoaikamain::Act_MuokkaaExecute()
{
    Dataset &q = *QueryVnTyoaika;
    if (q.isEmpty())
        return;
    const int kohta = q.recNo();
    try {
        TFormGridEditPohja::Act_MuokkaaExecute();
        q.setRecNo(kohta);
        TTYoaikaRecord rivi;
        rivi.TekijaNro = q.fieldByName(QStringLiteral("TekijaNro")).asInteger();
        rivi.Nimi = q.fieldByName(QStringLiteral("TekijaNimi")).asString();
        rivi.Aloitusaika = q.fieldByName(QStringLiteral("aloitusaika")).asDateTime();
        rivi.LopetusAika = q.fieldByName(QStringLiteral("lopetusaika")).asDateTime();
        rivi.TaukoAlkoi = q.fieldByName(QStringLiteral("taukoalkoi")).asDateTime();
        rivi.TaukoLoppui = q.fieldByName(QStringLiteral("taukoloppui")).asDateTime();
        rivi.Kommentti = q.fieldByName(QStringLiteral("kommentti")).asString();
        const std::unique_ptr<TfmTyoaikaLisays> ikkuna(createForm<TfmTyoaikaLisays>(nullptr));
        ikkuna->Muokkaa(rivi);
        nayta(*ikkuna);
    } catch (const std::exception &) {
        // The record window has told what went wrong.
    }
    // Reopening reads the rowids again. The old position is then restored, clamped to the new row
    // count; for example, position 12 with 10 rows left goes to 10.
    q.close();
    q.open();
    if (!q.isEmpty())
        q.setRecNo(qMin(kohta, q.recordCount()));
}

// Deletes by employee number and start moment, the pair the delete statement keys on. A failure is
// reported, and the list is reopened in either case.
void TfmTyoaikamain::Act_PoistaExecute()
{
    Dataset &q = *QueryVnTyoaika;
    if (q.isEmpty())
        return;
    try {
        PoistaTyoaika(*DModVN->DatabaseVN, q.fieldByName(QStringLiteral("TekijaNro")).asInteger(),
                      q.fieldByName(QStringLiteral("aloitusaika")).asDateTime());
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheTeksti(e), 0);
    }
    q.close();
    q.open();
}

void TfmTyoaikamain::Act_NaytaTyontekijaExecute()
{
    bool ok = false;
    int tekija = 0;
    // A checked action means the filter was just switched on, so the picker opens with the current
    // row's employee preselected, or 0 on an empty list. Cancelling or a number of 0 or less leads
    // to the else branch.
    if (Act_NaytaTyontekija->isChecked()) {
        TFormTyontekijanValinta valinta(this);
        valinta.ensureCreated();
        valinta.TekijaNro = QueryVnTyoaika->isEmpty()
                                ? 0
                                : QueryVnTyoaika->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        ok = valinta.exec() == QDialog::Accepted && valinta.TekijaNro > 0;
        tekija = valinta.TekijaNro;
    }
    if (ok) {
        TyontekijaRajaus = true;
        RajausTekijaNro = tekija;
        PaivitaLista();
        // The caption names the employee the picker returned.
        Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä: ") + TPaivakirjaTuki(*DModVN).TekijaNimi(tekija));
    } else {
        TyontekijaRajaus = false;
        PaivitaLista();
        Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä..."));
        Act_NaytaTyontekija->setChecked(false);
    }
}

void TfmTyoaikamain::Act_NaytaPVMExecute()
{
    bool ok = false;
    if (Act_NaytaPVM->isChecked()) {
        TFormNaytaPaivamaaralla jakso(this);
        jakso.ensureCreated();
        // Both dates must be valid. The dates are stored even on cancel, but PvmRajaus stays
        // false, so PaivitaLista ignores them.
        ok = jakso.exec() == QDialog::Accepted && jakso.AlkuPvm.isValid() && jakso.LoppuPvm.isValid();
        RajausAlku = jakso.AlkuPvm;
        RajausLoppu = jakso.LoppuPvm;
    }
    if (ok) {
        PvmRajaus = true;
        PaivitaLista();
        Act_NaytaPVM->setText(QStringLiteral("Ajalta ") + DateToStr(RajausAlku.date()) + QStringLiteral(" - ")
                              + DateToStr(RajausLoppu.date()));
    } else {
        PvmRajaus = false;
        PaivitaLista();
        Act_NaytaPVM->setText(QStringLiteral("Päivämäärän perusteella..."));
        Act_NaytaPVM->setChecked(false);
    }
}

// Clears both filters and their captions, then rereads the list.
void TfmTyoaikamain::N1Click()
{
    TyontekijaRajaus = false;
    PvmRajaus = false;
    Act_NaytaTyontekija->setChecked(false);
    Act_NaytaTyontekija->setText(QStringLiteral("Työntekijä..."));
    Act_NaytaPVM->setChecked(false);
    Act_NaytaPVM->setText(QStringLiteral("Päivämäärän perusteella..."));
    PaivitaLista();
}

// Prints what the window shows: the filtered employee's number, or an empty list with no employee
// filter. The default period runs from 1 January 00:00 to 31 December 23:59:59.999 of
// NykyinenPalkkavuosi. With a period filter, RajausAlku and RajausLoppu are passed as full
// moments, while the list itself uses only their dates.
void TfmTyoaikamain::ulostankym1Click()
{
    QList<int> tekijat;
    if (TyontekijaRajaus)
        tekijat << RajausTekijaNro;
    QDateTime alku(QDate(NykyinenPalkkavuosi, 1, 1), QTime(0, 0));
    QDateTime loppu(QDate(NykyinenPalkkavuosi, 12, 31), QTime(23, 59, 59, 999));
    if (PvmRajaus) {
        alku = RajausAlku;
        loppu = RajausLoppu;
    }
    TFormTulosta hub(this);
    hub.TulostaTyoaikaRaportti(tekijat, alku, loppu);
}

// The employee picker is set so that "all" cannot be chosen. Cancelling either dialog, or
// returning a number of 0 or less, prints nothing.
void TfmTyoaikamain::yaikaraporttiajalta1Click()
{
    TFormTyontekijanValinta valinta(this);
    valinta.ensureCreated();
    valinta.setWindowTitle(QStringLiteral("Työntekijä raportti"));
    valinta.SalliKaikki = false;
    valinta.CheckBox_All->setChecked(false);
    if (valinta.exec() != QDialog::Accepted || valinta.TekijaNro <= 0)
        return;
    TFormNaytaPaivamaaralla jakso(this);
    jakso.ensureCreated();
    jakso.setWindowTitle(QStringLiteral("Työntekijä raportti"));
    if (jakso.exec() != QDialog::Accepted)
        return;
    TFormTulosta hub(this);
    hub.TulostaTyoaikaRaportti({valinta.TekijaNro}, jakso.AlkuPvm, jakso.LoppuPvm);
}

// Any std::exception thrown out of the modal window is caught here, so it does not reach the
// caller.
void NaytaTyoajat(QWidget *omistaja)
{
    try {
        TCustomKQForm::execute<TfmTyoaikamain>(omistaja);
    } catch (const std::exception &) {
        // An error of the window ends it; the main window goes on.
    }
}
