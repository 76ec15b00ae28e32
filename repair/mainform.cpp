/*
 * Main window of the database check and repair tool. The folder combo, whose history lives in the
 * registry, drives AcGetTablesExecute, which lists the tables of the folder's database file (and
 * of its sub-folders) as ticked rows. F9 or the button runs AcVerifyAndReBuildExecute: for each
 * ticked scope it switches folder and runs the check (AcVerifyExecute) or, with Ctrl held, the
 * forced repair (AcRebuildExecute). Both walk the ticked rows, rebuild tables through RebuildTable
 * and check each database file afterwards with tarkistaTietokanta. Across one run they share
 * m_util for backups, m_irrotetut for the pages rebuilds detached per database, and m_syy and
 * m_rakennettu for the last rebuild's outcome.
 */
#include "repair/mainform.h"

#include "framework/company/kqviestit.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/filedialogs.h"
#include "framework/forms/waitcursor.h"
#include "platform/db/database.h"
#include "platform/ini/inifile.h"
#include "repair/alkufrm.h"
#include "repair/autoinc.h"
#include "repair/kaynnissaolevat.h"
#include "repair/kqinicombo.h"
#include "repair/lainausrakenne.h"
#include "repair/sivumaara.h"
#include "repair/sivurakenne.h"
#include "repair/systeminfo.h"
#include "repair/tarkistus.h"
#include "repair/taulunkuvaus.h"
#include "repair/taulupolku.h"
#include "repair/taulutiedot.h"
#include "repair/tiedostontarkistus.h"
#include "repair/uudelleenrakennus.h"
#include "repair/yhteys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Section of the folder's tiedot.dat that holds the AineistoRikki flag.
const QString Fenmora = QStringLiteral("FENMORA");

// The log's line of the tables a check could not read; `toimi`: what the
// user does again once the other programs are closed.
QString lukemattomatRivi(int maara, bool varattu, const QString &toimi)
{
    // For example, 3, true and "tarkista" give "...: 3 taulua ei voitu lukea. Toinen ohjelma
    // käyttää tietokantaa. Sulje muut ohjelmat ja tarkista uudelleen."
    return QStringLiteral("Tarkistus ei onnistunut: %1 taulua ei voitu lukea.").arg(maara)
           + (varattu ? QStringLiteral(" Toinen ohjelma käyttää tietokantaa. Sulje muut ohjelmat ja %1 uudelleen.").arg(toimi) : QString());
}
// Key whose value "1" marks a folder whose silent repair has not finished.
const QString AineistoRikki = QStringLiteral("AineistoRikki");

// What the user does with what the check left damaged.
const QString PakotettuKorjausOhje = QStringLiteral(
    "Tarkistus ei korjaa vaurioituneita sivuja. Korjaa ne pakotetulla korjauksella: pidä Ctrl-näppäin pohjassa ja napsauta "
    "\"Pakotettu korjaus\" (tai paina Ctrl+F9). Tietokannasta otetaan ensin varmuuskopio.");

// The tables a database offers the list; our own work tables never appear.
bool tyotaulu(const QString &taulu)
{
    // The KEYVIOL_ and PROBLEM_ prefixes are matched in any case, "sqlite_" only as written.
    return taulu.startsWith(QLatin1String("KEYVIOL_"), Qt::CaseInsensitive) || taulu.startsWith(QLatin1String("PROBLEM_"), Qt::CaseInsensitive)
        || taulu.startsWith(QLatin1String("sqlite_"));
}

QString ilmanViivaa(QString polku)
{
    // Strips every trailing slash but keeps a lone "/": "C:/Yritys//" becomes "C:/Yritys".
    while (polku.size() > 1 && polku.endsWith(u'/'))
        polku.chop(1);
    return polku;
}

} // namespace

TMainForm::TMainForm(const AsennusPolut &polut, bool hiljainen, QWidget *parent)
    : QMainWindow(parent)
    , Silent(hiljainen)
    , m_polut(polut)
{
    setWindowTitle(QStringLiteral("QUENVIK OY - Tietokannan tarkistus ja korjaus [%1]").arg(polut.yritys.toUpper()));
    auto *keskus = new QWidget(this);
    auto *pystyyn = new QVBoxLayout(keskus);

    GBHakemisto = new QGroupBox(QStringLiteral("  Valitse hakemisto  "), keskus);
    auto *hakemistoRivi = new QHBoxLayout(GBHakemisto);
    KQICHakemisto = new TKQIniCombo(GBHakemisto);
    KQICHakemisto->setObjectName(QStringLiteral("KQICHakemisto"));
    // With a fixed IniSection the history is stored under one registry key, whatever the window's
    // class or the combo's name.
    KQICHakemisto->UseRegistry = true;
    KQICHakemisto->IniSection = QStringLiteral("Quenvik Oy\\Korjaushakemisto");
    KQICHakemisto->setToolTip(QStringLiteral("Selaa kansioita ALT -->"));
    // Lets eventFilter catch Alt+Right in the combo to open the folder browser.
    KQICHakemisto->installEventFilter(this);
    SBHakemisto = new QToolButton(GBHakemisto);
    SBHakemisto->setText(QStringLiteral("..."));
    AcVerifyAndReBuild = new QAction(QStringLiteral("Tarkista ja korjaa"), this);
    // Both keys trigger the same action; whether the repair is forced is decided from the
    // modifiers held when it fires.
    AcVerifyAndReBuild->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_F9)});
    addAction(AcVerifyAndReBuild);
    Button1 = new QPushButton(AcVerifyAndReBuild->text(), GBHakemisto);
    hakemistoRivi->addWidget(KQICHakemisto, 1);
    hakemistoRivi->addWidget(SBHakemisto);
    hakemistoRivi->addWidget(Button1);
    pystyyn->addWidget(GBHakemisto);

    auto *laajuus = new QGroupBox(QStringLiteral(" Laajuus "), keskus);
    auto *laajuusRivi = new QHBoxLayout(laajuus);
    CBPeruste = new QCheckBox(QStringLiteral("Peruste"), laajuus);
    CBAsetus = new QCheckBox(QStringLiteral("Asetus"), laajuus);
    CBYritys = new QCheckBox(QStringLiteral("Yritys"), laajuus);
    CBAlihakemistot = new QCheckBox(QStringLiteral("Alihakemistot"), laajuus);
    CBYritys->setChecked(true);
    CBAlihakemistot->setChecked(true);
    for (QCheckBox *ruutu : {CBPeruste, CBAsetus, CBYritys, CBAlihakemistot})
        laajuusRivi->addWidget(ruutu);
    laajuusRivi->addStretch();
    pystyyn->addWidget(laajuus);

    PBRebuild = new QProgressBar(keskus);
    PBRebuild->setTextVisible(false);
    // m_palkki is the bar the run methods update.
    m_palkki = PBRebuild;
    pystyyn->addWidget(PBRebuild);
    LVTaulut = new QTreeWidget(keskus);
    LVTaulut->setHeaderLabels({QStringLiteral("Taulu"), QStringLiteral("Tila")});
    LVTaulut->setRootIsDecorated(false);
    LVTaulut->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVTaulut->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The actions luoValikot adds to the list become its right-click menu.
    LVTaulut->setContextMenuPolicy(Qt::ActionsContextMenu);
    pystyyn->addWidget(LVTaulut, 2);
    Memo1 = new QPlainTextEdit(keskus);
    Memo1->setReadOnly(true);
    pystyyn->addWidget(Memo1, 1);
    setCentralWidget(keskus);
    luoValikot();
    // Application-wide, so a Ctrl press anywhere switches the button's text.
    qApp->installEventFilter(this);

    connect(AcVerifyAndReBuild, &QAction::triggered, this, [this] {
        // Only Ctrl alone counts: Ctrl+Shift+F9 runs the plain check.
        AcVerifyAndReBuildExecute(QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier);
    });
    connect(Button1, &QPushButton::clicked, AcVerifyAndReBuild, &QAction::trigger);
    connect(SBHakemisto, &QToolButton::clicked, this, &TMainForm::SBHakemistoClick);
    // Each change of the folder text lists the tables again.
    connect(KQICHakemisto, &QComboBox::currentTextChanged, this, &TMainForm::AcGetTablesExecute);
    connect(CBAlihakemistot, &QCheckBox::clicked, this, &TMainForm::AcGetTablesExecute);

    // Programs that hold a database would stop its repair.
    const QString viesti = kaynnissaViesti(estavatOhjelmat(hiljainen));
    if (!viesti.isEmpty())
        kqViestit().tieto(this, viesti);
    // The silent repair reads only the folder it is given.
    if (hiljainen)
        return;
    KQICHakemisto->Restore();
    if (!polut.yritys.isEmpty())
        asetaKansio(polut.yritys);
    // For example, with yritys "C:/Data/Firma" and a folder "C:/Data/Firma1", the folder shown
    // ends up as "C:/Data/Firma1".
    if (!polut.yritys.isEmpty() && QFileInfo(polut.yritys + QStringLiteral("1")).isDir())
        asetaKansio(polut.yritys + QStringLiteral("1"));
    // Lists the current folder, also when yritys was empty and no folder was set.
    AcGetTablesExecute();
    // Ticking these does not relist; only the sub-folder box is connected to AcGetTablesExecute.
    CBPeruste->setChecked(true);
    CBAsetus->setChecked(true);
    loki(QStringLiteral("HUOM!"));
    loki(QStringLiteral("Jos kirjaat seuraavaa tilikautta muista "));
    loki(QStringLiteral("tarkistaa myös yrityksen STV-kansio."));
}

TMainForm::~TMainForm()
{
    // The application-wide filter is removed first so no event reaches the form while it is being
    // destroyed.
    qApp->removeEventFilter(this);
    // The folder history is written only by an interactive run.
    if (!Silent)
        KQICHakemisto->Save();
}

void TMainForm::luoValikot()
{
    auto *sulje = new QAction(QStringLiteral("Sulje"), this);
    connect(sulje, &QAction::triggered, this, &QWidget::close);
    auto *windows = new QAction(QStringLiteral("Windows"), this);
    connect(windows, &QAction::triggered, this, [this] {
        TSystemInfoFRM tiedot(m_polut, this);
        tiedot.exec();
    });
    auto *tietoja = new QAction(QStringLiteral("Tietoja..."), this);
    connect(tietoja, &QAction::triggered, this, [this] { TAlkuFrm(this).ShowAbout(); });
    QMenu *tiedosto = menuBar()->addMenu(QStringLiteral("Tiedosto"));
    tiedosto->addAction(sulje);
    QMenu *ohje = menuBar()->addMenu(QStringLiteral("Ohje"));
    ohje->addAction(QStringLiteral("Ohje"));
    ohje->addSeparator();
    ohje->addAction(tietoja);
    QToolBar *tyokalut = addToolBar(QStringLiteral("Työkalut"));
    tyokalut->addAction(windows);
    tyokalut->addAction(sulje);

    // Each action is owned by the widget it is added to and appears in that widget's action-based
    // context menu; the action is returned so a caller can keep or share it.
    const auto lisaa = [this](QWidget *kohde, const QString &teksti, auto toiminto) {
        auto *a = new QAction(teksti, kohde);
        connect(a, &QAction::triggered, this, toiminto);
        kohde->addAction(a);
        return a;
    };
    lisaa(LVTaulut, QStringLiteral("Valitse kaikki"), [this] { valitseKaikki(true); });
    lisaa(LVTaulut, QStringLiteral("Poista valinnat"), [this] {
        for (int i = 0; i < LVTaulut->topLevelItemCount(); ++i)
            LVTaulut->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    });
    lisaa(LVTaulut, QStringLiteral("Näytä taulun tiedot"), [this] { Nyttauluntiedot1Click(); });
    lisaa(LVTaulut, QStringLiteral("Korjaa AutoInc kentät..."), [this] { FixAutoIncClick(); });
    RebuildwithBorrow1 = lisaa(LVTaulut, QStringLiteral("Rebuild with Borrow..."), [this] { RebuildwithBorrow1Click(); });
    // Hidden until the list's context menu is opened with Ctrl held.
    RebuildwithBorrow1->setVisible(false);

    GBHakemisto->setContextMenuPolicy(Qt::ActionsContextMenu);
    Button1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each entry holds a pointer to an AsennusPolut member; the path is read from m_polut when the
    // action fires, and an empty path does nothing.
    const struct {
        QString teksti;
        QString AsennusPolut::*kansio;
    } pikavalinnat[] = {
        {QStringLiteral("Yrityshakemisto"), &AsennusPolut::yritys},
        {QStringLiteral("Asetushakemisto"), &AsennusPolut::asetus},
        {QStringLiteral("Perustehakemisto"), &AsennusPolut::peruste},
    };
    for (const auto &p : pikavalinnat) {
        auto *a = lisaa(GBHakemisto, p.teksti, [this, kansio = p.kansio] {
            if (!(m_polut.*kansio).isEmpty())
                asetaKansio(m_polut.*kansio);
        });
        // The same actions appear in the button's context menu as in the group box's.
        Button1->addAction(a);
    }
}

bool TMainForm::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::KeyPress || tapahtuma->type() == QEvent::KeyRelease) {
        auto *nappain = static_cast<QKeyEvent *>(tapahtuma);
        // The Ctrl key's own press and release do not carry it among the
        // modifiers yet (or any more).
        Qt::KeyboardModifiers napit = nappain->modifiers();
        // For example, pressing Ctrl alone sets the flag and the button reads "Pakotettu korjaus";
        // releasing it clears the flag again.
        if (nappain->key() == Qt::Key_Control)
            napit.setFlag(Qt::ControlModifier, tapahtuma->type() == QEvent::KeyPress);
        paivitaPainike(napit);
        if (kohde == KQICHakemisto && tapahtuma->type() == QEvent::KeyPress && nappain->key() == Qt::Key_Right
            && nappain->modifiers() == Qt::AltModifier) {
            SBHakemistoClick();
            // Returning true consumes Alt+Right so the combo does not handle it.
            return true;
        }
    } else if (tapahtuma->type() == QEvent::ContextMenu && kohde == LVTaulut->viewport()) {
        // Decides when the menu opens, from the modifiers held at that moment.
        RebuildwithBorrow1->setVisible(QGuiApplication::queryKeyboardModifiers() == Qt::ControlModifier);
    }
    return QMainWindow::eventFilter(kohde, tapahtuma);
}

void TMainForm::paivitaPainike(Qt::KeyboardModifiers napit)
{
    // The same exact test as the action uses, so the text always names what F9 will run.
    Button1->setText(napit == Qt::ControlModifier ? QStringLiteral("Pakotettu korjaus") : QStringLiteral("Tarkista ja korjaa"));
}

QString TMainForm::kansio() const
{
    return KQICHakemisto->currentText();
}

void TMainForm::asetaKansio(const QString &kansio)
{
    // setEditText with the same text emits no change signal, so the list is refreshed directly.
    if (KQICHakemisto->currentText() == kansio)
        AcGetTablesExecute();
    else
        KQICHakemisto->setEditText(kansio);
}

void TMainForm::loki(const QString &rivi)
{
    Memo1->appendPlainText(rivi);
}

void TMainForm::lisaaTaulut(const QString &tietokantaKansio, const QString &etuliite)
{
    const QString tiedosto = QDir(tietokantaKansio).filePath(Database::FileName);
    // A folder without the database file adds no row.
    if (!QFileInfo::exists(tiedosto))
        return;
    KorjausYhteys yhteys(tiedosto, KorjausYhteys::Tapa::Luku);
    // rowid order of the schema keeps the tables in the order they were created.
    const QList<QVariantList> taulut = yhteys.rivit(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList nimet;
    for (const QVariantList &taulu : taulut)
        nimet << taulu.at(0).toString();
    // A header whose page count is wrong may hide the schema's own pages:
    // its tables are then read from the file's pages (the repair sets the
    // count right before it writes). A database whose tables cannot be
    // read at all is listed by its file, so that the run tells it cannot
    // be read.
    if (yhteys.viimeisinTulos() != 0)
        nimet = lueSivumaara(tiedosto).vaarin() ? skeemanTaulut(tiedosto) : QStringList();
    // Work tables are removed also from names read from the file's pages.
    nimet.removeIf([](const QString &nimi) { return tyotaulu(nimi); });
    // viimeisinTulos still holds the schema query's result, as nothing else has run on the
    // connection since.
    if (nimet.isEmpty() && yhteys.viimeisinTulos() != 0)
        nimet = QStringList{Database::FileName};
    for (const QString &nimi : nimet)
        new QTreeWidgetItem(LVTaulut, {etuliite + nimi, QString()});
    // The catalogue's tables the file lacks are listed too: a run makes them.
    for (const QString &nimi : puuttuvatLuettelonTaulut(yhteys))
        new QTreeWidgetItem(LVTaulut, {etuliite + nimi, QString()});
}

void TMainForm::AcGetTablesExecute()
{
    LVTaulut->clear();
    const QString hakemisto = kansio();
    const QFileInfo tieto(hakemisto);
    // An empty text or one that is not a folder leaves the list empty, and the button is disabled
    // below.
    if (!hakemisto.isEmpty() && tieto.isDir()) {
        lisaaTaulut(hakemisto, QString());
        const QString juuri = ilmanViivaa(m_polut.yritys);
        const QString tama = ilmanViivaa(hakemisto);
        // The silent repair's folder is a company's: its sub-folders are
        // listed also where no installation tells the companies' folder.
        const bool yrityksenKansio = Silent
            || (!juuri.isEmpty() && tama.compare(juuri, Qt::CaseInsensitive) != 0 && tama.contains(juuri, Qt::CaseInsensitive));
        if (CBAlihakemistot->isChecked() && yrityksenKansio) {
            const QDir dir(hakemisto);
            for (const QString &ali : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                lisaaTaulut(dir.filePath(ali), u'/' + ali + u'/');
        }
    }
    // Each listing ticks every row and clears the status column.
    valitseKaikki(true);
    Button1->setEnabled(LVTaulut->topLevelItemCount() > 0);
}

void TMainForm::valitseKaikki(bool valittu)
{
    for (int i = 0; i < LVTaulut->topLevelItemCount(); ++i) {
        LVTaulut->topLevelItem(i)->setCheckState(0, valittu ? Qt::Checked : Qt::Unchecked);
        // Old status texts vanish whenever the ticks are set or cleared together.
        LVTaulut->topLevelItem(i)->setText(1, QString());
    }
}

QString TMainForm::rivinPolku(const QTreeWidgetItem *rivi) const
{
    return rivinTaulupolku(ilmanViivaa(kansio()), rivi->text(0));
}

int TMainForm::valittujenMaara() const
{
    int maara = 0;
    for (int i = 0; i < LVTaulut->topLevelItemCount(); ++i)
        maara += LVTaulut->topLevelItem(i)->checkState(0) == Qt::Checked;
    return maara;
}

void TMainForm::vieritaRiville(int rivi)
{
    // From the seventh row on the list scrolls with the row being processed; the first six are
    // left in the top-scrolled view.
    if (rivi >= 6)
        LVTaulut->scrollToItem(LVTaulut->topLevelItem(rivi));
}

void TMainForm::naytaEdistyminen(int arvo)
{
    m_palkki->setValue(arvo);
    // The run happens in the GUI thread without returning to the event loop, so each widget is
    // repainted at once.
    m_palkki->repaint();
    LVTaulut->viewport()->repaint();
    Memo1->viewport()->repaint();
}

// Returns false when the file check leaves errors or could not run. A file with only cleanable
// findings is backed up, cleaned and checked again; taulutRakennettu is passed on to decide
// whether cleaning is allowed.
bool TMainForm::tarkistaTietokanta(const QString &tietokanta, bool taulutRakennettu)
{
    // A missing file counts as sound; a table listed from the catalogue may have no file yet.
    if (!QFileInfo::exists(tietokanta))
        return true;
    const TiedostonTarkistus tarkistus = tarkistaTiedosto(tietokanta);
    if (tarkistus.ehja())
        return true;
    if (tarkistus.varattu) {
        loki(tietokanta + QStringLiteral(": tietokantaa ei voitu tarkistaa: toinen ohjelma käyttää tietokantaa"));
        return false;
    }
    if (!tarkistus.siivottavissa(taulutRakennettu)) {
        loki(tietokanta + QStringLiteral(": tietokannan tarkistus löysi virheitä: ") + tarkistus.kuvaus());
        return false;
    }
    // Unused pages are given back only with the file backed up.
    QString virhe;
    if (!varmista(tietokanta, virhe)) {
        loki(tietokanta + QStringLiteral(": tietokannasta ei saatu varmuuskopiota: ") + virhe);
        return false;
    }
    const TiedostonTarkistus siivottu = siivoaTiedosto(tietokanta);
    // Pages recorded as detached for this file are forgotten once it is cleaned.
    m_irrotetut.remove(tietokanta);
    if (!siivottu.ehja()) {
        loki(tietokanta + QStringLiteral(": tietokannan tarkistus löysi virheitä: ") + siivottu.kuvaus());
        return false;
    }
    // The description logged is the first check's, that is, what was cleaned.
    loki(tietokanta + QStringLiteral(": käyttämättömät sivut vapautettu (") + tarkistus.kuvaus() + u')');
    return true;
}

bool TMainForm::valmisteleTietokanta(const QString &tietokanta)
{
    // Only a file whose header page count is wrong is backed up before the check.
    if (!lueSivumaara(tietokanta).vaarin())
        return true;
    QString virhe;
    if (!varmista(tietokanta, virhe)) {
        loki(tietokanta + QStringLiteral(": tietokannasta ei saatu varmuuskopiota: ") + virhe);
        return false;
    }
    return true;
}

bool TMainForm::varmista(const QString &tietokanta, QString &virhe)
{
    const bool varmistettu = m_util.varmuuskopioi(tietokanta, virhe);
    // A header correction that m_util reports is logged whether or not the backup succeeded.
    if (const QString korjaus = m_util.otsakkeenKorjaus(tietokanta); !korjaus.isEmpty())
        loki(tietokanta + QStringLiteral(": ") + korjaus);
    return varmistettu;
}

void TMainForm::eiKorjattu(QTreeWidgetItem *rivi, const QString &syy)
{
    rivi->setText(1, QString::fromLatin1(TilaEiKorjattu));
    // The reason is shown as the status cell's tooltip.
    rivi->setToolTip(1, syy);
}

// Returns true when the rebuild failed. m_syy and m_rakennettu are reset first, so the caller
// reads this call's outcome; an exception becomes a failure with its message logged.
bool TMainForm::RebuildTable(const QString &taulupolku)
{
    m_syy.clear();
    m_rakennettu = false;
    try {
        return rakennaTaulu(taulupolku);
    } catch (const std::exception &e) {
        m_syy = taulupolku + QStringLiteral(" korjaus ei onnistunut: ") + QString::fromUtf8(e.what());
        loki(m_syy);
        return true;
    }
}

// Returns true on failure and false on success. It refuses a read-only file, backs the database
// up, rebuilds the table, logs what the rebuild moved or found, treats missing rows as failure,
// and fixes an autoincrement field only after a complete rebuild.
bool TMainForm::rakennaTaulu(const QString &taulupolku)
{
    const TaulunSijainti sijainti = sijaintiPolusta(taulupolku);
    const QFileInfo tiedosto(sijainti.tietokanta);
    const auto epaonnistui = [this](const QString &syy) {
        m_syy = syy;
        loki(syy);
        return true;
    };
    // The file's own write bits, whoever the user is.
    constexpr QFileDevice::Permissions Kirjoitus = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // An absent file is not tested; the rebuild may create the table. A file counts as read-only
    // when it has no owner, group or other write bit.
    if (tiedosto.exists() && !(tiedosto.permissions() & Kirjoitus))
        return epaonnistui(taulupolku + QStringLiteral(": -Taulu on kirjoitussuojattu!"));
    WaitCursor odota;
    QString virhe;
    if (!varmista(sijainti.tietokanta, virhe))
        return epaonnistui(taulupolku + QStringLiteral(" korjaus ei onnistunut. Tietokannasta ei saatu varmuuskopiota: ") + virhe);
    // Passes in the pages earlier tables of the same database detached in this run (empty when
    // none) and adds this table's ones to them.
    const Uudelleenrakennus rakennus = rakennaTauluUudelleen(taulupolku, m_irrotetut.value(sijainti.tietokanta));
    m_irrotetut[sijainti.tietokanta].unite(rakennus.irrotetut);
    // Set before the completeness test, so a table missing rows still counts as rebuilt for the
    // file check, although the method reports failure.
    m_rakennettu = rakennus.tulos == Uudelleenrakennus::Tulos::Onnistui;
    switch (rakennus.tulos) {
    case Uudelleenrakennus::Tulos::RakenneVirhe:
        return epaonnistui(taulupolku + QStringLiteral(": -Virhe taulun rakenteen käsittelyssä!"));
    case Uudelleenrakennus::Tulos::Epaonnistui:
        return epaonnistui(taulupolku + QStringLiteral(" korjaus ei onnistunut.") + (rakennus.virhe.isEmpty() ? QString() : u' ' + rakennus.virhe));
    case Uudelleenrakennus::Tulos::Onnistui:
        break;
    }
    if (rakennus.luotu)
        loki(taulupolku + QStringLiteral(": taulu puuttui, ja se luotiin tyhjänä."));
    if (rakennus.avaimetAnnettu > 0)
        loki(QStringLiteral("%1: %2 riville ilman avainta annettu avain").arg(taulupolku).arg(rakennus.avaimetAnnettu));
    if (rakennus.avainrikkeet > 0)
        loki(QStringLiteral("%1: %2 avainta rikkovaa riviä siirretty tauluun %3")
                 .arg(taulupolku).arg(rakennus.avainrikkeet).arg(avainrikeTaulu(sijainti.taulu)));
    if (rakennus.loydetytSivut > 0)
        loki(QStringLiteral("%1: taulusta irronneilta sivuilta löytyi %2 sivua rivejä").arg(taulupolku).arg(rakennus.loydetytSivut));
    if (rakennus.epailyttavat > 0)
        loki(QStringLiteral("%1: %2 vaurioituneen sivun riviä siirretty tarkistettavaksi tauluun %3")
                 .arg(taulupolku).arg(rakennus.epailyttavat).arg(epailyttavaTaulu(sijainti.taulu)));
    if (rakennus.hylatyt > 0)
        loki(QStringLiteral("%1: %2 riviä, joiden arvot eivät kelpaa sarakkeilleen, siirretty tarkistettavaksi tauluun %3")
                 .arg(taulupolku).arg(rakennus.hylatyt).arg(epailyttavaTaulu(sijainti.taulu)));
    if (!rakennus.kaikkiTallessa()) {
        loki(ohitettujenKuvaus(taulupolku, rakennus, m_util.varmuuskopio(sijainti.tietokanta)));
        // The table keeps what was found, for the user to look at; the
        // repair is no success.
        return epaonnistui(taulupolku + (rivimaaraVarmistamatta(rakennus)
                                             ? QStringLiteral(": taulun rivimäärää ei voitu varmistaa. Vertaa rivejä varmuuskopioon tai ota yhteys tukeen.")
                                             : QStringLiteral(": taulusta puuttuu rivejä. Palauta ne varmuuskopiosta tai ota yhteys tukeen.")));
    }
    if (IsAutoIncTable(taulupolku)) {
        QString kentta;
        int siirretyt = 0;
        // FixAutoInc returns 1 when it changed the field.
        if (FixAutoInc(taulupolku, kentta, siirretyt) == 1)
            loki(QStringLiteral("Korjattu Autoinc: \"%1\" taulussa %2").arg(kentta, taulupolku)
                 + (siirretyt > 0 ? QStringLiteral(" (%1 riviä siirretty tauluun %2)").arg(siirretyt).arg(avainrikeTaulu(sijainti.taulu)) : QString()));
    }
    return false;
}

void TMainForm::AcVerifyExecute()
{
    // Starts a new run in m_util and forgets the pages detached in the previous run.
    m_util.aloitaAjo();
    m_irrotetut.clear();
    const int rivit = LVTaulut->topLevelItemCount();
    LVTaulut->scrollToTop();
    if (valittujenMaara() == 0) {
        kqViestit().tieto(this, QStringLiteral("Valitse korjattavat taulut"));
        // Also clears every status text.
        valitseKaikki(false);
        return;
    }
    const QString hakemisto = kansio();
    loki(QStringLiteral("Tarkistetaan: ") + hakemisto);
    WaitCursor odota;
    // The maximum counts all rows, ticked or not, since the bar advances once per row.
    m_palkki->setMaximum(rivit);
    m_palkki->setValue(0);
    bool virheita = false;
    // Tables that could not be read, and whether another program held their database.
    int lukemattomat = 0;
    bool varattu = false;
    QSet<QString> lukemattomatKannat;
    QStringList tietokannat;
    // Per database: whether a table was rebuilt, and whether one was left damaged.
    QSet<QString> rakennetut;
    QSet<QString> vialliset;
    // The databases the check leaves damaged for the forced repair, and
    // those where a rebuild failed (the forced repair would do no better).
    QSet<QString> pakotettavat;
    QSet<QString> eiRakennetut;
    for (int i = 0; i < rivit; ++i) {
        naytaEdistyminen(i + 1);
        QTreeWidgetItem *rivi = LVTaulut->topLevelItem(i);
        if (rivi->checkState(0) != Qt::Checked)
            continue;
        rivi->setText(1, QString::fromLatin1(TilaTarkistetaan));
        rivi->setToolTip(1, QString());
        const QString polku = rivinPolku(rivi);
        const QString tietokanta = sijaintiPolusta(polku).tietokanta;
        // Each database is prepared once, at its first ticked row; a failure there counts as an
        // error, but the row is still checked.
        if (!tietokannat.contains(tietokanta)) {
            tietokannat << tietokanta;
            virheita = !valmisteleTietokanta(tietokanta) || virheita;
        }
        const Tarkistus tarkistus = tarkistaTaulu(polku);
        QString tila = QString::fromLatin1(TilaTarkistettu);
        if (tarkistus.tulos != 0) {
            // Not checked, as the log says: the reason goes with the row.
            kqViestit().virhe(this, rivi->text(0) + QStringLiteral(" tarkistus epäonnistui. Taulua ei voi lukea. "));
            tila = QString::fromLatin1(TilaEiTarkistettu);
            rivi->setToolTip(1, tarkistus.havainnot.join(QStringLiteral("; ")));
            vialliset.insert(tietokanta);
            lukemattomatKannat.insert(tietokanta);
            ++lukemattomat;
            varattu = varattu || toisenKayttama(tarkistus.tulos);
        } else if (tarkistus.virhetaso >= 1 && tarkistus.virhetaso <= 4) {
            const bool epaonnistui = RebuildTable(polku);
            tila = QString::fromLatin1(epaonnistui ? TilaViallinen : TilaKorjattu);
            rivi->setToolTip(1, m_syy);
            (m_rakennettu ? rakennetut : eiRakennetut).insert(tietokanta);
            if (!m_rakennettu)
                vialliset.insert(tietokanta);
            virheita = true;
        } else if (tarkistus.virhetaso != 0) {
            loki(polku + QStringLiteral(": ") + tarkistus.havainnot.mid(0, 10).join(QStringLiteral("; ")));
            tila = QString::fromLatin1(TilaViallinen);
            // For example, a table at level 6 with 14 findings shows its first 10 and the forced
            // repair advice.
            rivi->setToolTip(1, tarkistus.havainnot.mid(0, 10).join(QStringLiteral("; ")) + QStringLiteral("\n") + PakotettuKorjausOhje);
            vialliset.insert(tietokanta);
            pakotettavat.insert(tietokanta);
            virheita = true;
        }
        rivi->setText(1, tila);
        vieritaRiville(i);
    }
    // A database whose tables could not be read is not checked as a file
    // either. What the check leaves damaged in a file whose tables could
    // be read (a table's own pages, pages a tree lost) is for the forced
    // repair, which rebuilds every table from its pages.
    for (const QString &tietokanta : std::as_const(tietokannat)) {
        if (lukemattomatKannat.contains(tietokanta))
            continue;
        // Cleaning is allowed only when a table of the database was rebuilt and none was left
        // damaged.
        if (!tarkistaTietokanta(tietokanta, rakennetut.contains(tietokanta) && !vialliset.contains(tietokanta))) {
            virheita = true;
            // A database where a rebuild failed gets no forced repair advice.
            if (!eiRakennetut.contains(tietokanta))
                pakotettavat.insert(tietokanta);
        }
    }
    // The advice is logged once, however many databases need it.
    if (!pakotettavat.isEmpty())
        loki(PakotettuKorjausOhje);
    // A table that could not be read was not checked: the check did not succeed.
    if (lukemattomat > 0) {
        loki(lukemattomatRivi(lukemattomat, varattu, QStringLiteral("tarkista")));
        if (virheita)
            loki(QStringLiteral("Luetuista tauluista löytyi virheitä."));
    } else if (virheita) {
        loki(QStringLiteral("Tarkistus onnistui. Tauluista löytyi virheitä."));
    }
    loki(QStringLiteral("Tarkistettu: ") + hakemisto);
    m_palkki->setValue(0);
}

// Only reads. Returns EiTarkistettu when another program holds a database, Korjattava when any
// table, folder flag or file shows a fault, and EiTarvita otherwise.
TMainForm::Tarve TMainForm::tarvitseeKorjauksen()
{
    const QString hakemisto = kansio();
    loki(QStringLiteral("Tarkistetaan: ") + hakemisto);
    WaitCursor odota;
    bool tarvitsee = false;
    int varatut = 0;
    QSet<QString> varatutKannat;
    QStringList tietokannat;
    QStringList kansiot;
    for (int i = 0; i < LVTaulut->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *rivi = LVTaulut->topLevelItem(i);
        if (rivi->checkState(0) != Qt::Checked)
            continue;
        const QString polku = rivinPolku(rivi);
        if (const QString tietokanta = sijaintiPolusta(polku).tietokanta; !tietokannat.contains(tietokanta))
            tietokannat << tietokanta;
        // Only sub-folder rows add a folder whose unfinished-repair flag is checked.
        if (const QString alikansio = taulupolunKansio(polku); rivi->text(0).startsWith(u'/') && !kansiot.contains(alikansio))
            kansiot << alikansio;
        const Tarkistus tarkistus = tarkistaTaulu(polku);
        // A table held by another program is counted, and its database is left out of the file
        // check.
        if (toisenKayttama(tarkistus.tulos)) {
            loki(polku + QStringLiteral(": ei tarkistettu: ") + tarkistus.havainnot.mid(0, 10).join(QStringLiteral("; ")));
            varatutKannat.insert(sijaintiPolusta(polku).tietokanta);
            ++varatut;
        } else if (tarkistus.tulos != 0 || tarkistus.virhetaso != virhetaso::Ehja) {
            loki(polku + QStringLiteral(": ") + tarkistus.havainnot.mid(0, 10).join(QStringLiteral("; ")));
            tarvitsee = true;
        }
    }
    for (const QString &alikansio : std::as_const(kansiot)) {
        // The flag left at "1" by a silent repair that did not finish.
        if (IsAineistoRikki(alikansio)) {
            loki(alikansio + QStringLiteral(": edellinen korjaus jäi kesken."));
            tarvitsee = true;
        }
    }
    // The check only reads: whatever it finds is mended by the repair,
    // after the backup.
    for (const QString &tietokanta : std::as_const(tietokannat)) {
        if (!QFileInfo::exists(tietokanta) || varatutKannat.contains(tietokanta))
            continue;
        if (const TiedostonTarkistus tarkistus = tarkistaTiedosto(tietokanta); !tarkistus.ehja()) {
            loki(tietokanta + QStringLiteral(": ") + tarkistus.kuvaus());
            tarvitsee = true;
        }
    }
    // Called for every database the walk met.
    for (const QString &tietokanta : std::as_const(tietokannat))
        suljeLukijoidenTiedostot(tietokanta);
    // A database another program holds is left as it is: neither checked
    // nor repaired.
    if (varatut > 0) {
        loki(lukemattomatRivi(varatut, true, QStringLiteral("korjaa")));
        return Tarve::EiTarkistettu;
    }
    if (!tarvitsee)
        loki(QStringLiteral("Tarkistettu: %1. Virheitä ei löytynyt, korjausta ei tarvittu.").arg(hakemisto));
    return tarvitsee ? Tarve::Korjattava : Tarve::EiTarvita;
}

void TMainForm::AcRebuildExecute()
{
    m_util.aloitaAjo();
    m_irrotetut.clear();
    // m_epaonnistui collects failures over the whole run.
    m_epaonnistui = false;
    const int rivit = LVTaulut->topLevelItemCount();
    LVTaulut->scrollToTop();
    if (valittujenMaara() == 0) {
        kqViestit().tieto(this, QStringLiteral("Valitse korjattavat taulut!"));
        valitseKaikki(false);
        return;
    }
    const QString hakemisto = kansio();
    WaitCursor odota;
    m_palkki->setMaximum(rivit);
    m_palkki->setValue(0);
    loki(QStringLiteral("Korjataan: ") + hakemisto);
    QString edellinenKansio;
    QString edellinenTietokanta;
    // Unused pages are given back only when every table of the database
    // was rebuilt: a page a table lost may be among them.
    bool kaikkiRakennettu = true;
    for (int i = 0; i < rivit; ++i) {
        naytaEdistyminen(i + 1);
        QTreeWidgetItem *rivi = LVTaulut->topLevelItem(i);
        if (rivi->checkState(0) != Qt::Checked)
            continue;
        const QString polku = rivinPolku(rivi);
        const QString tietokanta = sijaintiPolusta(polku).tietokanta;
        // lisaaTaulut lists one file's tables together, so a change of database between rows means
        // the previous database is done and gets its file check.
        if (tietokanta != edellinenTietokanta && !edellinenTietokanta.isEmpty()) {
            m_epaonnistui = !tarkistaTietokanta(edellinenTietokanta, kaikkiRakennettu) || m_epaonnistui;
            // The next database starts with no failed rebuild.
            kaikkiRakennettu = true;
        }
        edellinenTietokanta = tietokanta;
        if (Silent) {
            // A folder being repaired is marked broken until all its tables
            // rebuilt; after a failure every later folder keeps its mark.
            if (rivi->text(0).startsWith(u'/')) {
                // For example, rows of /A/ then /B/: A is marked before its first rebuild, cleared
                // at B's first row if nothing has failed, and B is marked in turn. Rows of the
                // main folder come first, leave edellinenKansio empty and mark nothing.
                const QString rivinKansio = taulupolunKansio(polku);
                if (rivinKansio != edellinenKansio && !edellinenKansio.isEmpty() && !m_epaonnistui)
                    SetAineistoRikki(edellinenKansio, false);
                edellinenKansio = rivinKansio;
            }
            if (!edellinenKansio.isEmpty() && !IsAineistoRikki(edellinenKansio))
                SetAineistoRikki(edellinenKansio, true);
        }
        const bool epaonnistui = RebuildTable(polku);
        // Unticked once processed, whatever the result.
        rivi->setCheckState(0, Qt::Unchecked);
        if (epaonnistui)
            eiKorjattu(rivi, m_syy);
        else
            rivi->setText(1, QString::fromLatin1(TilaKorjattu));
        // One table not rebuilt stops its database's cleaning.
        kaikkiRakennettu = kaikkiRakennettu && m_rakennettu;
        m_epaonnistui = m_epaonnistui || epaonnistui;
        vieritaRiville(i);
    }
    if (!edellinenTietokanta.isEmpty())
        m_epaonnistui = !tarkistaTietokanta(edellinenTietokanta, kaikkiRakennettu) || m_epaonnistui;
    // The last folder is cleared only when nothing in the run failed.
    if (Silent && !edellinenKansio.isEmpty() && !m_epaonnistui)
        SetAineistoRikki(edellinenKansio, false);
    loki((m_epaonnistui ? QStringLiteral("Korjaus epäonnistui: ") : QStringLiteral("Korjattu: ")) + hakemisto);
    m_palkki->setValue(0);
}

void TMainForm::AcVerifyAndReBuildExecute(bool pakotettu)
{
    Memo1->clear();
    // Taken before the steps change the folder, so the company step returns to it.
    const QString muistettu = kansio();
    const auto aja = [this, pakotettu] {
        if (pakotettu)
            AcRebuildExecute();
        else
            AcVerifyExecute();
    };
    // With no scope ticked, only the current folder is run.
    if (!CBPeruste->isChecked() && !CBAsetus->isChecked() && !CBYritys->isChecked()) {
        aja();
        return;
    }
    const struct {
        QCheckBox *ruutu;
        QString kansio;
        bool poistaRasti;
    } vaiheet[] = {
        {CBPeruste, m_polut.peruste, true},
        {CBAsetus, m_polut.asetus, true},
        {CBYritys, muistettu, false},
    };
    // Steps run base, settings, then company; asetaKansio relists the tables, all ticked, before
    // each run. Peruste and Asetus are unticked after their run, Yritys stays ticked.
    for (const auto &vaihe : vaiheet) {
        if (!vaihe.ruutu->isChecked())
            continue;
        asetaKansio(vaihe.kansio);
        aja();
        if (vaihe.poistaRasti)
            vaihe.ruutu->setChecked(false);
    }
}

void TMainForm::FixAutoIncClick()
{
    // Acts on the highlighted row, not on the ticks.
    const QTreeWidgetItem *rivi = LVTaulut->currentItem();
    if (!rivi) {
        kqViestit().tieto(this, QStringLiteral("Ei ole valittu taulua!"));
        return;
    }
    const QString polku = rivinPolku(rivi);
    QString kentta;
    int siirretyt = 0;
    // The repair writes: the database is backed up first.
    m_util.aloitaAjo();
    if (QString virhe; !varmista(sijaintiPolusta(polku).tietokanta, virhe)) {
        loki(polku + QStringLiteral(" korjaus ei onnistunut. Tietokannasta ei saatu varmuuskopiota: ") + virhe);
        return;
    }
    // 1 means fixed, 0 means no autoincrement field, any other value means failure.
    switch (FixAutoInc(polku, kentta, siirretyt)) {
    case 1:
        loki(QStringLiteral("Korjattu Autoinc: \"%1\" taulussa %2").arg(kentta, polku));
        break;
    case 0:
        loki(QStringLiteral("Taulussa \"%1\" ei ole AutoInc-kenttää.").arg(polku));
        break;
    default:
        loki(polku + QStringLiteral(" korjaus ei onnistunut."));
        break;
    }
}

void TMainForm::RebuildwithBorrow1Click()
{
    const QTreeWidgetItem *rivi = LVTaulut->currentItem();
    if (!rivi) {
        kqViestit().tieto(this, QStringLiteral("Valitse taulu jonka rakenne korjataan."));
        return;
    }
    // The dialog starts in the current folder and shows only files with the database's name.
    const QString lahde = ChooseOpenFile(this, QStringLiteral("Taulu jonka rakenne kopioidaan nykyiseen -> [%1]").arg(rivi->text(0)),
                                         kansio(), QStringLiteral("Tietokannat (%1)").arg(Database::FileName));
    if (!lahde.isEmpty())
        RebuildWithBorrow(lahde);
}

void TMainForm::RebuildWithBorrow(const QString &lahdeTietokanta)
{
    const QTreeWidgetItem *rivi = LVTaulut->currentItem();
    if (!rivi) {
        kqViestit().tieto(this, QStringLiteral("Valitse taulu jonka rakenne korjataan."));
        return;
    }
    Memo1->clear();
    const QString kohde = rivinPolku(rivi);
    // For example, a target in "C:/Data/Firma1" and a source file in "C:/Data/Firma1/" are the
    // same folder and are refused; the test ignores case.
    if (ilmanViivaa(QFileInfo(lahdeTietokanta).absolutePath()).compare(taulupolunKansio(kohde), Qt::CaseInsensitive) == 0) {
        kqViestit().tieto(this, QStringLiteral("Ei voi kopioida rakennetta samasta taulusta kuin kohde"));
        return;
    }
    // The borrow writes: the database is backed up first.
    m_util.aloitaAjo();
    QString virhe;
    // A failed backup gives the same result as lainaaRakenne failing to copy the table aside; both
    // show the advice below. Other results are only logged through the callback.
    const LainausTulos tulos = varmista(sijaintiPolusta(kohde).tietokanta, virhe)
                                   ? lainaaRakenne(lahdeTietokanta, kohde, [this](const QString &rivi) { loki(rivi); })
                                   : LainausTulos::VarmuuskopioEpaonnistui;
    if (tulos == LainausTulos::VarmuuskopioEpaonnistui) {
        const QString puhelin = neuvontapuhelin();
        const QStringList rivit = {QStringLiteral("Taulusta ei pystytty tekemään varmuuskopiota!"), QStringLiteral("Taulua ei voida korjata paikallisesti!"),
                                   QStringLiteral("Ota yhteys Quenvikin neuvontaan ") + puhelin};
        // virhe is empty when the backup succeeded and lainaaRakenne's own copy failed.
        if (!virhe.isEmpty())
            loki(virhe);
        for (const QString &r : rivit)
            loki(r);
        kqViestit().virhe(this, rivit.join(u'\n'));
    }
}

void TMainForm::Nyttauluntiedot1Click()
{
    const QTreeWidgetItem *rivi = LVTaulut->currentItem();
    // Nothing is shown when the properties cannot be read.
    if (!rivi || !m_util.FillCURProps(rivinPolku(rivi)))
        return;
    auto *tiedot = new TAboutForm(m_util.Props, this);
    // Non-modal dialog that deletes itself when closed.
    tiedot->setAttribute(Qt::WA_DeleteOnClose);
    tiedot->open();
}

void TMainForm::SBHakemistoClick()
{
    const QString valittu = ChooseFolder(this, QStringLiteral("Valitse hakemisto"), m_polut.yritys);
    // A cancelled dialog (empty result) or the folder already shown changes nothing.
    if (!valittu.isEmpty() && valittu != kansio())
        asetaKansio(valittu);
}

bool TMainForm::IsAineistoRikki(const QString &kansio)
{
    // A missing file or key reads as "0"; only "1" counts as broken.
    return IniFile(TiedotDatPath(kansio)).readString(Fenmora, AineistoRikki, QStringLiteral("0")) == QLatin1String("1");
}

void TMainForm::SetAineistoRikki(const QString &kansio, bool rikki)
{
    IniFile(TiedotDatPath(kansio)).writeString(Fenmora, AineistoRikki, rikki ? QStringLiteral("1") : QStringLiteral("0"));
}
