/*
 * Opens a company and runs the payroll program's main window over its pay list. The constructor
 * builds the list, actions, menus and speed bar and restores the placement, then FormCreate runs
 * the opening checks in order: base data, parameters and company folder, lock state, the pay
 * table, errors found before the upgrade, the screen, the password, the settings template, the
 * data upgrade and the structure. Any failed check reports and calls lopeta, which clears
 * KaynnistysOk. The first showEvent then runs FormShow only while KaynnistysOk holds. Closing
 * saves the placement and deletes the control data object, and the static handlers turn exceptions
 * into reported messages.
 */
#include "payroll/paa/formpaa.h"
#include "framework/forms/helpwindow.h"

#include "data/basedata/basedatabuilder.h"
#include "data/dmodvn.h"
#include "data/dmodvn_yritys.h"
#include "data/kayttajaviestit.h"
#include "data/ohjaustiedot.h"
#include "data/paivitys/bickonversiot.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/rakennetarkistus.h"
#include "data/palkkatoiminnot.h"
#include "data/schema/tablecatalogue.h"
#include "data/tietokantavirhe.h"
#include "data/uusiyritys.h"
#include "data/virheteksti.h"
#include "data/yrityksenavaus.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/payments/muistio.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/appexecutils.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/forms/framefit.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "framework/progress/prosinfo.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/paa/salasanadialogit.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <utility>
#include <QStatusBar>
#include <QToolBar>

#include <sqlite3.h>

namespace {

// The pay list opens on the pay year's pays, so that the pay table is never
// read whole; the window's own filter takes over when it is shown.
void rajaaPalkkavuoteen(TDModVN &dm)
{
    try {
        // With no open company database there is no year to read, and the pay table keeps its
        // filter.
        if (!dm.DatabaseVN->isOpen())
            return;
        const QVariant vuosi = dm.DatabaseVN->scalar(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT LIMIT 1"));
        // Null when the control table has no row or a null year; the filter is then left as it
        // was.
        if (vuosi.isNull())
            return;
        PalkkaSuodatin suodatin;
        suodatin.nykyinenVuosi = true;
        suodatin.vuosi = vuosi.toInt();
        dm.Tb_VN_PALKAT->setFilter(SuodatinTeksti(suodatin));
        dm.Tb_VN_PALKAT->setFiltered(true);
    } catch (const DatabaseError &) {
        // A damaged control table is reported when the tables are opened.
    }
}

// SQLite's counterparts of the two engine errors the handler translates.
QString kaannettyViesti(const std::exception &e)
{
    // Only these two DatabaseError kinds get their own wording; every other error, database or
    // not, falls through to virheTeksti.
    if (const auto *db = dynamic_cast<const DatabaseError *>(&e)) {
        if (db->kind() == DatabaseError::Kind::KeyViolation)
            return QStringLiteral("Tunnus on jo olemassa");
        if (db->kind() == DatabaseError::Kind::Busy) {
            const QString syy = sqliteProblem(SQLITE_BUSY);
            // The text is capitalised and ends with a full stop, so "abc" becomes "Abc.".
            return syy.left(1).toUpper() + syy.mid(1) + u'.';
        }
    }
    return virheTeksti(e);
}

// The folder is joined to the file name without adding a delimiter, so it must already end with
// one, as TarkistaParametrit makes it; opening may throw a DatabaseError, which FormCreate
// reports.
bool palkkataulu(const QString &hakemisto)
{
    if (!QFileInfo::exists(hakemisto + Database::FileName))
        return false;
    Database db;
    db.open(hakemisto);
    return Schema::tableExists(db, QStringLiteral("VN_PALKAT"));
}

// Unlike palkkataulu, this adds the trailing delimiter itself, and opens the database read-only
// because the check only reads it.
bool asetuspohjaOn(const QString &hakemisto)
{
    if (!QFileInfo::exists(IncludeTrailingPathDelimiter(hakemisto) + Database::FileName))
        return false;
    Database asetus;
    asetus.openReadOnly(hakemisto);
    return Schema::tableExists(asetus, QStringLiteral("OR_Pohj"));
}

// The main window at the place and size of the last run; the first run opens
// it centred, wide enough for the whole speed bar. Either way it is fitted on
// its screen when shown. False when no placement was kept.
bool asetaPaikka(QMainWindow &ikkuna, const QToolBar &pikapainikkeet)
{
    const bool palautettu = FormStorage(ikkuna.objectName()).restorePlacement(ikkuna);
    if (!palautettu) {
        // The width only grows: with a width of 903 and a speed bar wanting 1040, the window
        // becomes 1040 wide.
        ikkuna.resize(qMax(ikkuna.width(), pikapainikkeet.sizeHint().width()), ikkuna.height());
        // The window's centre is moved onto the centre of the screen's free area; with no screen
        // it stays where it is.
        if (const QScreen *naytto = ikkuna.screen())
            ikkuna.move(naytto->availableGeometry().center() - ikkuna.rect().center());
    }
    return palautettu;
}

} // namespace

void NaytaLokiVirhe(QString &name, QString &text, quint8 &level)
{
    // A memo error has shown its own box.
    if (level > llCritical || name == MuistionLokinimi)
        return;
    // An empty name shows the text alone; name "DB" with text "x" shows "DB:x".
    kqViestit().virhe(QApplication::activeWindow(), name.isEmpty() ? text : name + QLatin1Char(':') + text);
}

QString PaaikkunanOtsikko(const QString &yrityksenNimi)
{
    const QString ohjelma = QStringLiteral("Vexarion");
    // An empty company name gives the program name alone; otherwise the name follows a dash.
    return yrityksenNimi.isEmpty() ? ohjelma : ohjelma + QStringLiteral(" - ") + yrityksenNimi;
}

QString PuuttuvatProsentitTeksti(const QStringList &puuttuvat)
{
    QString teksti = QStringLiteral("Laskentatiedoissa puuttuu palkanmaksua ohjaavia prosentteja kentissä: ");
    // Each missing field ends its own line, and the advice follows after the last one.
    for (const QString &rivi : puuttuvat)
        teksti += rivi + QStringLiteral("\r\n");
    return teksti + QStringLiteral(" \n\rKäy asettamassa nykyistä palkkavuotta koskevat arvot valinnasta "
                                   "Perustiedot > Laskentatiedot!");
}

void KopioiORPohj(const QString &asetusHakemisto)
{
    // The settings catalogue entry gives both the table's name and the columns created below.
    const QString taulu = schema::settingsTable(QStringLiteral("OR_Pohj"))->name;
    Database asetus;
    asetus.open(asetusHakemisto);
    asetus.attachReadOnly(schema::BaseDataDatabase, PerusteHakemisto);
    Transaction kopio(asetus);
    Schema::createTable(asetus, *schema::settingsTable(taulu));
    // SELECT * copies by position, so the base data table's columns must be in the order of the
    // created table.
    asetus.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2.%1").arg(quoteIdentifier(taulu), schema::BaseDataDatabase));
    basedata::placeInHome(asetus);
    kopio.commit();
    // Read-only connections need no write access in the rollback journal mode.
    asetus.scalar(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
    TDModVN::Ilmoita(QStringLiteral("OR_Pohj.db kopiointi: ") + PerusteHakemisto + taulu + QStringLiteral(" --> ")
                         + IncludeTrailingPathDelimiter(asetusHakemisto) + taulu,
                     2);
}

TFormPaa::TFormPaa(const QStringList &parametrit, SalasanaDialogit *salasanat, KayttajaViestit *viestit,
                   QWidget *parent)
    : QMainWindow(parent)
    , m_viestit(viestit ? *viestit : OletusViestit())
    , m_kehyksenSovitus(new FrameFit(*this, [this] { KeepOnScreen(*this); }))
{
    // The object name keys the stored placement, so it is set before asetaPaikka reads it and
    // closeEvent writes it.
    setObjectName(QStringLiteral("FormPaa"));
    setWindowTitle(QStringLiteral("Vexarion"));
    setMinimumSize(393, 235);
    resize(903, 817);
    NaytaModaalisti = [](QDialog &dialogi) { return dialogi.exec(); };
    luoLista();
    luoToiminnot();
    luoValikot();
    luoPikapainikkeet();
    luoPikavalikko();
    // asetaPaikka answers false when nothing was stored, and the first showing then fits the
    // window to its screen.
    m_ensimmainenKoko = !asetaPaikka(*this, *SpeedBar1);
    // An exception while opening the company is reported through the application handler and ends
    // the program.
    try {
        FormCreate(parametrit, salasanat);
    } catch (const std::exception &e) {
        SovellusVirhe(e);
        lopeta();
    }
}

TFormPaa::~TFormPaa()
{
    // closeEvent may already have deleted it and set it to null, and deleting null does nothing.
    delete OhjaustiedotOlio;
    OhjaustiedotOlio = nullptr;
}

// Leaving the event loop takes effect only when control returns to it, so callers return at once.
// KaynnistysOk is false from here, so showEvent skips FormShow. The answer is always false.
bool TFormPaa::lopeta()
{
    KaynnistysOk = false;
    QCoreApplication::exit(0);
    return false;
}

void TFormPaa::FormCreate(const QStringList &parametrit, SalasanaDialogit *salasanat)
{
    // The log hook and the handler are set before any check, so failures logged from here on can
    // reach the user.
    SetLogEvent(NaytaLokiVirhe);
    KaynnistysOk = true;
    AsetaKomentoVirheKasittelija(&TFormPaa::SovellusVirhe);

    // Without usable base data no company can be opened.
    if (const QString virhe = DModVN->PerustietojenVirhe(); !virhe.isEmpty()) {
        TDModVN::Ilmoita(virhe, 0);
        lopeta();
        return;
    }
    // Each check reports its own message and ends the opening; none goes on past a failure.
    if (!TarkistaParametrit(parametrit)) {
        TDModVN::Ilmoita(QStringLiteral("TarkistaParametrit = False"), 3);
        lopeta();
        return;
    }
    // -2 marks a locked company; any other value is kept as the model number.
    YrityksenMalliNro = HaeVexaroTila(YritysHakemisto);
    if (YrityksenMalliNro == -2) {
        TDModVN::Ilmoita(QStringLiteral("Yritys on lukittu"), 0);
        lopeta();
        return;
    }
    bool palkatOn = false;
    try {
        palkatOn = palkkataulu(YritysHakemisto);
    } catch (const DatabaseError &e) {
        // Damaged, not a database, or not writable.
        TDModVN::Ilmoita(TietokantaVirhe(Tietokantalaji::Yritys, e), 0);
        lopeta();
        return;
    }
    if (!palkatOn) {
        TDModVN::Ilmoita(QStringLiteral("Yrityksestä puuttuu VX:n tietokanta !\rKäynnistä vexarion suoraan ja perusta "
                                        "tietokanta yritysvalikosta:\rTiedosto/lisää yritys/lisää tietokanta"),
                         0);
        lopeta();
        return;
    }
    bool sivutTarkistettu = false;
    // sivutTarkistettu is filled by this check and handed to ValvoEheytta once the company has
    // started.
    if (const QString virhe = AvausVirheEnnenPaivitysta(YritysHakemisto, sivutTarkistettu); !virhe.isEmpty()) {
        TDModVN::Ilmoita(virhe, 0);
        lopeta();
        return;
    }
    TPalkkaToiminnot(*DModVN, &m_viestit)
        .TarkistaNaytto(TPalkkaToiminnot::NykyinenNaytto(), this,
                        PaaikkunanOtsikko(HaeYrityksenNimi(YritysHakemisto)));
    // Without a dialog set, the overload with no dialogs asks for the password.
    const bool salasanaOk = salasanat ? TarkistaSalasana(YritysHakemisto, *salasanat) : TarkistaSalasana(YritysHakemisto);
    if (!salasanaOk) {
        lopeta();
        return;
    }
    // The template is copied from the base data only when the settings folder lacks it.
    if (!asetuspohjaOn(AsetusHakemisto))
        KopioiORPohj(AsetusHakemisto);
    SetLogEvent(NaytaLokiVirhe);

    // The upgrade writes its lines into the progress window, which it shows
    // only for the oldest data. Data newer than the program or without a
    // version is not opened.
    {
        TF_ProsInfo paivitys;
        ProsInfoStart(&paivitys, QStringLiteral("TIETOKANNAN PÄIVITYS KÄYNNISSÄ..."));
        paivitys.hide();
        // A failed upgrade stops the opening only when the database also cannot be opened at the
        // program's data version; otherwise the opening continues.
        if (!PaivitaKanta(YritysHakemisto, OhjelmanDataVersio(), PerusteHakemisto)
            && KantaEiAvattavissa(YritysHakemisto, OhjelmanDataVersio())) {
            lopeta();
            return;
        }
        if (const QString virhe = TarkistaRakenne(YritysHakemisto, PerusteHakemisto); !virhe.isEmpty()) {
            TDModVN::Ilmoita(virhe, 0);
            lopeta();
            return;
        }
    }

    DModVN->KaynnistaYritys(YritysHakemisto);
    DModVN->ValvoEheytta(sivutTarkistettu);
    // A payment file whose run was cut short is finished or undone first.
    if (DModVN->DatabaseVN->isOpen()) {
        if (const QString viesti = ViimeisteleKeskeytynytAineisto(*DModVN->DatabaseVN); !viesti.isEmpty())
            MuistioIlmoitus(viesti);
    }
    // The year filter is set before AvaaTaulut opens the tables, the year is read after them, and
    // the grid is bound to the pay table last.
    rajaaPalkkavuoteen(*DModVN);
    DModVN->AvaaTaulut();
    DModVN->LuePalkkavuosi();
    // The window owns this object; closeEvent and the destructor delete it.
    OhjaustiedotOlio = new TVXOhjaustiedot(YritysHakemisto, &TDModVN::Ilmoita);
    if (Clock::today() >= QDate(2015, 2, 7))
        PopKonversio(*DModVN->DatabaseVN, YritysHakemisto);
    DBGridEH_palkat->setDataset(DModVN->Tb_VN_PALKAT);
    PaivitaTilarivi();
}

bool TFormPaa::TarkistaParametrit(const QStringList &parametrit)
{
    TKQYritysRbq *yritys = DModVN->KQYritysRbq1;
    YritysHakemisto = GetPathSwitch(parametrit);
    try {
        // The folders below come from these settings, so they are read first; an exception fails
        // the check with its text.
        yritys->LueAsetukset();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheTeksti(e), 0);
        return false;
    }
    OhjelmaHakemisto = yritys->PathOhjelma;
    PerusteHakemisto = yritys->PathPeruste;
    AsetusHakemisto = yritys->PathAsetus;
    YrityksetHakemisto = yritys->PathYritys;
    // A company folder given in the parameters skips the selection dialog. Without one, the
    // dialog's choice is used, and a cancel or an empty choice fails the check.
    if (!YritysHakemisto.isEmpty()) {
        YritysHakemisto = IncludeTrailingPathDelimiter(YritysHakemisto);
        yritys->SetPathValittuYritys(YritysHakemisto);
        return true;
    }
    yritys->OhjelmaTyyppi = 1;
    yritys->HelpContext = 10020;
    const bool valittu = yritys->Execute();
    YritysHakemisto = yritys->PathValittuYritys();
    return valittu && !YritysHakemisto.isEmpty();
}

void TFormPaa::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // showEvent comes with every showing; m_naytetty makes the first-show work run once, and never
    // after a failed opening. The frame fit below still runs on each showing.
    if (!m_naytetty && KaynnistysOk) {
        m_naytetty = true;
        FormShow();
        // exchange clears the flag, so the first-run sizing happens at most once.
        if (std::exchange(m_ensimmainenKoko, false))
            sovitaEnsimmainenKoko();
    }
    m_kehyksenSovitus->fit();
}

void TFormPaa::sovitaEnsimmainenKoko()
{
    const QScreen *naytto = screen();
    if (!naytto)
        return;
    const QRect alue = naytto->availableGeometry();
    const QMargins kehys = WindowFrameMargins(*this);
    const int leveinMahtuva = alue.width() - kehys.left() - kehys.right();
    // With a free width of 1920 and side frames of 8 each, the widest fit is 1904. At a width of
    // 903, columns overflowing by 300 give 1203. An overflow of 1100 is capped at 1904, and the
    // name column is narrowed by 1100 − 1001 = 99; when everything fits, it is narrowed by 0.
    const int leveys = qMin(width() + DBGridEH_palkat->sarakkeetYli(), leveinMahtuva);
    // The height is capped to the free height less the top and bottom frame, and the window is
    // placed centred inside the frame.
    const int korkeus = qMin(height(), alue.height() - kehys.top() - kehys.bottom());
    // What the wider window still cannot show, the employee's column gives up.
    DBGridEH_palkat->kavennaNimisaraketta(DBGridEH_palkat->sarakkeetYli() - (leveys - width()));
    // The frame is centred; the window inside it is placed, as the frame
    // may not be there yet.
    setGeometry(alue.left() + kehys.left() + (leveinMahtuva - leveys) / 2,
                alue.top() + kehys.top() + (alue.height() - kehys.top() - kehys.bottom() - korkeus) / 2, leveys,
                korkeus);
}

void TFormPaa::FormShow()
{
    // Resets and rebuilds the list's filter for the current year, replacing the pay-year filter
    // set at opening.
    NollaaSuodatus();
    SuodatinNykyinenVuosi = true;
    PaivitaSuodatus();
    // Marks are cleared at each start.
    Act_PoistaMerkinnatExecute();
    PaivitaTilarivi();
    // The list starts on its last pay when the table is open.
    if (DModVN->Tb_VN_PALKAT->isActive())
        DModVN->Tb_VN_PALKAT->last();
    DBGridEH_palkat->setFocus();
    QStringList puuttuvat;
    // Complete calculation data runs the update check. Incomplete data warns with the missing
    // fields, and a failure with no fields listed shows nothing.
    if (TPalkkaToiminnot(*DModVN, &m_viestit).TarkistaLaskentatiedot(NykyinenPalkkavuosi, puuttuvat)) {
        Act_Valvontailmoitus->setVisible(NykyinenPalkkavuosi < 2010);
        if (Paivitystarkistus)
            Paivitystarkistus();
    } else if (!puuttuvat.isEmpty())
        m_viestit.varoitus(PuuttuvatProsentitTeksti(puuttuvat));
}

void TFormPaa::Act_LopetaExecute()
{
    // Tables are closed first; closeEvent then saves the placement and releases the control data.
    DModVN->SuljeTaulut();
    close();
}

void TFormPaa::closeEvent(QCloseEvent *event)
{
    // Saved only when the window was shown, so a failed opening does not store the default size.
    if (m_naytetty)
        FormStorage(objectName()).savePlacement(*this);
    HelpWindow::close();
    try {
        // Any exception from the deletion is swallowed, so the close still completes.
        delete OhjaustiedotOlio;
    } catch (...) {
    }
    OhjaustiedotOlio = nullptr;
    event->accept();
}

QString TFormPaa::SovellusVirheTeksti(const std::exception &e)
{
    // A text too long for its field is the user's to shorten: the message says so without the error's prefix.
    if (const auto *db = dynamic_cast<const DatabaseError *>(&e); db && db->kind() == DatabaseError::Kind::ValueTooLong)
        return db->message() + QStringLiteral(" Lyhennä tekstiä ja tallenna uudelleen.");
    // Every other message gets the "OletusVirhe: " prefix, with key violations and busy errors in
    // their own wording.
    return QStringLiteral("OletusVirhe: ") + kaannettyViesti(e);
}

void TFormPaa::SovellusVirhe(const std::exception &e)
{
    TDModVN::Ilmoita(SovellusVirheTeksti(e), 0);
    // Override cursors stack, so all are popped to leave the normal cursor after an error raised
    // under a busy cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
