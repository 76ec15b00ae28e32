/*
 * Runs the employee reports dialog. On first show it loads the names from VN_HENKILOT into a combo
 * box and lists the templates of the settings folder, after a silent copy from the base-data
 * folder at construction. The radio buttons, their ids and the stacked panels share the order of
 * the Raportti enum, so the checked button picks the panel and decides what the print action does.
 * The template panel produces a file through LuoMallipohjaraportti and then opens or prints it.
 * Each form panel fills a PDF template with the chosen employee's and the employer's data and
 * opens the result, and every report first checks the employee held in m_tekijaNro.
 */
#include "printing/tyontekijaraportit.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/kqform.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "platform/clock/clock.h"
#include "platform/db/query.h"
#include "platform/shell/programs.h"
#include "printing/mallipohjaraportti.h"
#include "printing/mallipohjat.h"
#include "printing/pdflomake.h"
#include "printing/raportintulostus.h"
#include "printing/raporttitiedosto.h"
#include "printing/tulosta.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shown as a list row when the folder has no RTF template; it is added without a Qt::UserRole
// name, so LuoRaportti ignores it if it is the current row.
const QString EiMallipohjia = QStringLiteral("Asetus32 kansiossa ei ole mallipohjia");

// Both the settings root and the base-data root keep their templates in a subfolder named
// "mallipohjat".
QString mallipohjakansio(const QString &juuri)
{
    return QDir(juuri).filePath(QStringLiteral("mallipohjat"));
}

// Runs a modal box owned by `omistaja` and returns the StandardButton pressed, which callers
// compare with Ok or Yes.
int viesti(QWidget *omistaja, QMessageBox::Icon kuvake, const QString &otsikko, const QString &teksti,
         QMessageBox::StandardButtons painikkeet)
{
    QMessageBox laatikko(kuvake, otsikko, teksti, painikkeet, omistaja);
    return laatikko.exec();
}

} // namespace

TfReporterDemoMain::TfReporterDemoMain(QWidget *owner)
    : QDialog(owner)
    , LuoTulosta([this] { return std::make_unique<TFormTulosta>(this); })
    , QueryTyontekijat(new Query(this))
    , m_aineistot(std::make_unique<TyontekijaraporttiAineistot>(this))
{
    setObjectName(QStringLiteral("fReporterDemoMain"));
    setWindowTitle(QString::fromUtf8("Työntekijäraportit"));
    QueryTyontekijat->setDatabase(DModVN->DatabaseVN);
    // COALESCE keeps a missing first or last name from making the joined name NULL; rows are
    // sorted by that joined name with Finnish collation.
    QueryTyontekijat->setSql(QStringLiteral("SELECT COALESCE(Sukunimi, '') || ' ' || COALESCE(Etunimet, '') AS Nimet, TekijaNro\n"
                                            "FROM VN_HENKILOT\n"
                                            "ORDER BY Nimet COLLATE FINNISH"));

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Act_LuoRaportti = ToolBar->addAction(QStringLiteral("Luo raportti"));
    Act_TulostaRaportti = ToolBar->addAction(QStringLiteral("Tulosta raportti"));
    Act_Poistu = ToolBar->addAction(QString::fromUtf8("Poistu tältä ruudulta"));

    auto *valinta = new QGroupBox(QString::fromUtf8("Valitse työntekijä"), this);
    comboTyontekija = new QComboBox(valinta);
    comboTyontekija->setObjectName(QStringLiteral("comboTyontekija"));
    comboTyontekija->setPlaceholderText(QString::fromUtf8("Valitse työntekijä"));
    comboTyontekija->setMinimumWidth(320);
    // Lets a "+" typed in the combo open the employee search, handled in eventFilter.
    comboTyontekija->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("..."), valinta);
    // Not auto-default, so Enter goes to the default "Luo raportti" button of the template panel
    // instead of opening the search.
    Button1->setAutoDefault(false);
    Button1->setToolTip(QString::fromUtf8("Työntekijähaku (+)"));
    lblJoukko = new QLabel(valinta);
    lblJoukko->setVisible(false);
    auto *valintaRivi = new QHBoxLayout(valinta);
    valintaRivi->addWidget(comboTyontekija, 1);
    valintaRivi->addWidget(Button1);
    valintaRivi->addWidget(lblJoukko);
    valintaRivi->addStretch();

    RadioGroup1 = new QGroupBox(QStringLiteral("Raportin valinta"), this);
    auto *raportit = new QVBoxLayout(RadioGroup1);
    auto *raporttiRyhma = new QButtonGroup(this);
    for (const char *teksti :
         {"rtf - mallipohjat",
          "Hakemus rajoitetusti verovelvollisen lähdeverokortista, ennakkoverosta tai verokortista (5057)",
          "Suomessa tilapäisesti työskentelevän ulkomaalaisen rekisteröinti-ilmoitus (6150)",
          "Hakemus progressiiviseen verotukseen (6148)"}) {
        auto *r = new QRadioButton(QString::fromUtf8(teksti), RadioGroup1);
        // Each id is the button's index at insertion, 0 to 3, the same as the Raportti enum value
        // and the index of the matching panel added below.
        raporttiRyhma->addButton(r, int(Raportit.size()));
        raportit->addWidget(r);
        Raportit << r;
    }

    Paneelit = new QStackedWidget(this);
    Paneelit->addWidget(luoMallipohjapaneeli());
    // The form panels must be added in Tyontekijalomake's order: Kielet is indexed by int(lomake),
    // and bPrintReportClick turns panel index i into Tyontekijalomake(i - Lomake5057).
    Paneelit->addWidget(luoLomakepaneeli(
        Tyontekijalomake::L5057,
        QString::fromUtf8("Hakemus rajoitetusti verovelvollisen lähdeverokortista, ennakkoverosta tai verokortista (5057)"),
        QStringLiteral("Tulosta ")));
    Paneelit->addWidget(luoLomakepaneeli(
        Tyontekijalomake::L6150,
        QString::fromUtf8("Suomessa tilapäisesti työskentelevän ulkomaalaisen rekisteröinti-ilmoitus "),
        QString::fromUtf8("Tulosta rekisteröinti-ilmoitus")));
    Paneelit->addWidget(luoLomakepaneeli(Tyontekijalomake::L6148,
                                         QStringLiteral("Hakemus progressiivisen verotukseen (6148))"),
                                         QStringLiteral("Tulosta hakemus")));

    auto *asettelu = new QVBoxLayout(this);
    asettelu->setMenuBar(ToolBar);
    asettelu->addWidget(valinta);
    asettelu->addWidget(RadioGroup1);
    asettelu->addWidget(Paneelit, 1);
    resize(780, 600);

    connect(Act_LuoRaportti, &QAction::triggered, this, &TfReporterDemoMain::bCreateReportClick);
    connect(Act_TulostaRaportti, &QAction::triggered, this, &TfReporterDemoMain::bPrintReportClick);
    connect(Act_Poistu, &QAction::triggered, this, &QDialog::reject);
    // activated fires only on a user's choice, so index changes made by valitseTyontekija do not
    // pass through here.
    connect(comboTyontekija, &QComboBox::activated, this,
            [this](int rivi) { m_tekijaNro = comboTyontekija->itemData(rivi).toInt(); });
    connect(Button1, &QPushButton::clicked, this, &TfReporterDemoMain::Button1Click);
    connect(raporttiRyhma, &QButtonGroup::idClicked, this, &TfReporterDemoMain::RadioGroup1Click);
    // These connections need lbTemplates and the two buttons, which exist only after
    // luoMallipohjapaneeli has run above.
    connect(lbTemplates, &QListWidget::itemDoubleClicked, this, &TfReporterDemoMain::bCreateReportClick);
    connect(bCreateReport, &QPushButton::clicked, this, &TfReporterDemoMain::bCreateReportClick);
    connect(bPrintReport, &QPushButton::clicked, this, &TfReporterDemoMain::bPrintReportClick);

    // The list is not read here; FormShow reads it after the window is shown.
    KopioiMallipohjat(true);
    // setChecked does not emit idClicked, so the panel and the toolbar state are set by calling
    // RadioGroup1Click directly.
    Raportit.first()->setChecked(true);
    RadioGroup1Click();
    FormStorage(objectName()).restorePlacement(*this);
}

TfReporterDemoMain::~TfReporterDemoMain() = default;

QWidget *TfReporterDemoMain::luoMallipohjapaneeli()
{
    // Created without a parent; the QStackedWidget takes ownership when the caller adds it.
    auto *paneeli = new QGroupBox(QStringLiteral("Valitse mallipohja"));
    lbTemplates = new QListWidget(paneeli);
    lbTemplates->setObjectName(QStringLiteral("lbTemplates"));
    bCreateReport = new QPushButton(QStringLiteral("Luo raportti"), paneeli);
    bCreateReport->setDefault(true);
    bPrintReport = new QPushButton(QStringLiteral("Tulosta raportti"), paneeli);
    bPrintReport->setAutoDefault(false);
    auto *painikkeet = new QHBoxLayout;
    painikkeet->addWidget(bCreateReport);
    painikkeet->addWidget(bPrintReport);
    painikkeet->addStretch();
    auto *asettelu = new QVBoxLayout(paneeli);
    asettelu->addWidget(lbTemplates, 1);
    asettelu->addLayout(painikkeet);
    return paneeli;
}

QWidget *TfReporterDemoMain::luoLomakepaneeli(Tyontekijalomake lomake, const QString &otsikko, const QString &painike)
{
    auto *paneeli = new QWidget;
    paneeli->setObjectName(QStringLiteral("Pnl") + lomakkeenNumero(lomake));
    auto *kuvaus = new QLabel(otsikko, paneeli);
    kuvaus->setWordWrap(true);
    QFont lihava = kuvaus->font();
    lihava.setBold(true);
    kuvaus->setFont(lihava);
    auto *kieliRyhma = new QGroupBox(QStringLiteral("Valitse tulosteen kieli"), paneeli);
    auto *kieliAsettelu = new QVBoxLayout(kieliRyhma);
    QList<QRadioButton *> kielet;
    for (const QString &kieli : lomakkeenKielet(lomake)) {
        auto *r = new QRadioButton(kieli, kieliRyhma);
        kieliAsettelu->addWidget(r);
        kielet << r;
    }
    // lomakkeenKielet must yield at least one language for first(); the first one is also the
    // index TulostaLomake uses when none is checked.
    kielet.first()->setChecked(true);
    auto *tulosta = new QPushButton(painike, paneeli);
    tulosta->setAutoDefault(false);
    // The form is captured by value, so each panel's button prints its own form.
    connect(tulosta, &QPushButton::clicked, this, [this, lomake] { TulostaLomake(lomake); });
    auto *painikeRivi = new QHBoxLayout;
    painikeRivi->addWidget(tulosta);
    painikeRivi->addStretch();
    auto *asettelu = new QVBoxLayout(paneeli);
    asettelu->addWidget(kuvaus);
    asettelu->addWidget(kieliRyhma);
    asettelu->addLayout(painikeRivi);
    asettelu->addStretch();
    // A double click on the 5057 or 6150 panel copies the templates again.
    if (lomake != Tyontekijalomake::L6148)
        paneeli->installEventFilter(this);
    // Appended in call order, which keeps these three lists aligned with Tyontekijalomake.
    LomakePaneelit << paneeli;
    Kielet << kielet;
    LomakePainikkeet << tulosta;
    return paneeli;
}

void TfReporterDemoMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // exchange returns the old flag, so the loading below runs on the first show of this dialog
    // only, not each time it is shown again.
    if (std::exchange(m_naytetty, true))
        return;
    // After the window is on the screen, so that a question comes above it.
    QTimer::singleShot(0, this, &TfReporterDemoMain::FormShow);
}

void TfReporterDemoMain::FormShow()
{
    try {
        // Closing first makes the open re-run the query, so the names are current.
        QueryTyontekijat->close();
        QueryTyontekijat->open();
        taytaTyontekijat();
    } catch (const std::exception &e) {
        // A failed load is only reported; the templates are still read below.
        TDModVN::Ilmoita(QStringLiteral("VIRHE TfReporterDemoMain.FormShow: ") + virheTeksti(e), 0);
    }
    if (OhjaustiedotOlio)
        OhjaustiedotOlio->VarmistaHakemisto(tulostusKansio());
    LueMallipohjat();
}

void TfReporterDemoMain::done(int tulos)
{
    FormStorage(objectName()).savePlacement(*this);
    QDialog::done(tulos);
}

bool TfReporterDemoMain::eventFilter(QObject *watched, QEvent *event)
{
    // The search is deferred so its modal window does not start inside the combo's key handling;
    // returning true keeps the "+" from reaching the combo.
    if (watched == comboTyontekija && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == u"+") {
        QTimer::singleShot(0, this, &TfReporterDemoMain::Button1Click);
        return true;
    }
    // Only the 5057 and 6150 panels have this filter installed; the copy asks for confirmation
    // before anything changes.
    if (event->type() == QEvent::MouseButtonDblClick && LomakePaneelit.contains(watched)) {
        KopioiMallipohjat(false);
        LueMallipohjat();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfReporterDemoMain::taytaTyontekijat()
{
    comboTyontekija->clear();
    // The field references stay bound to the query and yield the current row's values as the loop
    // moves the cursor.
    const Field &nimet = QueryTyontekijat->fieldByName(QStringLiteral("Nimet"));
    const Field &nro = QueryTyontekijat->fieldByName(QStringLiteral("TekijaNro"));
    for (QueryTyontekijat->first(); !QueryTyontekijat->eof(); QueryTyontekijat->next())
        comboTyontekija->addItem(nimet.asString().trimmed(), nro.asInteger());
    // Restores the earlier choice after a reload, or clears it when that employee is no longer
    // listed.
    valitseTyontekija(m_tekijaNro);
}

void TfReporterDemoMain::valitseTyontekija(int tekijaNro)
{
    // E.g. number 17 found on row 3 gives index 3 and keeps 17; number 99 not listed, or 0, gives
    // -1, which shows the placeholder text, and m_tekijaNro becomes 0.
    const int rivi = tekijaNro > 0 ? comboTyontekija->findData(tekijaNro) : -1;
    comboTyontekija->setCurrentIndex(rivi);
    m_tekijaNro = rivi >= 0 ? tekijaNro : 0;
}

QString TfReporterDemoMain::tulostusKansio() const
{
    // Empty when there is no control data object, and LuoRaportti and TulostaLomake then pass that
    // empty folder on.
    return OhjaustiedotOlio ? OhjaustiedotOlio->GetKausiveroPolku() : QString();
}

void TfReporterDemoMain::RadioGroup1Click()
{
    // The buttons are exclusive, so at most one matches and its index becomes the panel.
    for (int i = 0; i < Raportit.size(); ++i)
        if (Raportit[i]->isChecked())
            Paneelit->setCurrentIndex(i);
    PaivitaPainikkeet();
}

void TfReporterDemoMain::PaivitaPainikkeet()
{
    // The toolbar's create action applies only to templates; the print action stays enabled
    // because bPrintReportClick handles every panel.
    Act_LuoRaportti->setEnabled(Paneelit->currentIndex() == Mallipohjat);
}

void TfReporterDemoMain::LueMallipohjat(bool kysyKopiointia)
{
    lbTemplates->clear();
    const ::Mallipohjat pohjat = ::LueMallipohjat(mallipohjakansio(AsetusHakemisto));
    for (const QString &nimi : pohjat.nimet) {
        auto *rivi = new QListWidgetItem(nimi, lbTemplates);
        // The name is also stored as item data, which is what LuoRaportti reads, so added message
        // rows never count as templates.
        rivi->setData(Qt::UserRole, nimi);
    }
    if (!pohjat.rtf) {
        lbTemplates->addItem(EiMallipohjia);
        if (kysyKopiointia
            && viesti(this, QMessageBox::Question, QStringLiteral("Kopioidaanko mallipohjat?"),
                    QStringLiteral("Kopioidaanko mallipohjat uudelleen?"), QMessageBox::Ok | QMessageBox::Cancel)
                == QMessageBox::Ok) {
            // The copy asks for its own confirmation; the reread passes false so a folder that is
            // still empty cannot raise the question again.
            KopioiMallipohjat(false);
            LueMallipohjat(false);
            return;
        }
    }
    // Row 0 may be the EiMallipohjia row, which LuoRaportti then ignores.
    if (lbTemplates->count() > 0)
        lbTemplates->setCurrentRow(0);
}

void TfReporterDemoMain::KopioiMallipohjat(bool hiljaa)
{
    // Silent mode skips the warning; otherwise anything but Ok leaves the files and the list
    // untouched.
    if (!hiljaa
        && viesti(this, QMessageBox::Warning, windowTitle(),
                QString::fromUtf8("Kaikki mallipohjat kopioidaan uudelleen.\nVanhoihin mallipohjiin tehdyt muutokset "
                                  "menetetään.\nHaluatko jatkaa?"),
                QMessageBox::Ok | QMessageBox::No)
            != QMessageBox::Ok)
        return;
    // Left empty here; callers refill it with LueMallipohjat after the copy.
    lbTemplates->clear();
    try {
        ::KopioiMallipohjat(mallipohjakansio(PerusteHakemisto), mallipohjakansio(AsetusHakemisto), !hiljaa);
    } catch (const std::exception &e) {
        // Silent copies report errors through Ilmoita so that no box interrupts startup; a copy on
        // demand shows the error in a box.
        if (hiljaa)
            TDModVN::Ilmoita(QStringLiteral("VIRHE KopioiMallipohjat: ") + virheTeksti(e), 0);
        else
            viesti(this, QMessageBox::Critical, windowTitle(), virheTeksti(e), QMessageBox::Ok);
        return;
    }
    if (!hiljaa)
        viesti(this, QMessageBox::Information, windowTitle(), QStringLiteral("Mallitiedostot kopioitu uudelleen."),
             QMessageBox::Ok);
}

void TfReporterDemoMain::Button1Click()
{
    // The unique_ptr frees the search form when this method returns.
    const std::unique_ptr<TfrmTyontekijahaku> haku(TCustomKQForm::createForm<TfrmTyontekijahaku>(this));
    // The search starts from the current employees.
    haku->NykyisetTyontekijat = true;
    haku->exec();
    // A returned number of 0 or one missing from the combo clears the choice.
    valitseTyontekija(haku->TekijaNro);
    // When several flags are set, the last test wins: Lopettaneet over Kaikki over Nykyiset.
    if (haku->NykyisetTyontekijat)
        lblJoukko->setText(QString::fromUtf8("Kuuluu joukkoon : Nykyiset työntekijät"));
    if (haku->KaikkiTyontekijat)
        lblJoukko->setText(QString::fromUtf8("Kuuluu joukkoon : Kaikki työntekijät"));
    if (haku->LopettaneetTyontekijat)
        lblJoukko->setText(QString::fromUtf8("Kuuluu joukkoon : Lopettaneet työntekijät"));
    lblJoukko->setVisible(true);
}

void TfReporterDemoMain::bCreateReportClick()
{
    // A double click in the template list also arrives here, and does nothing unless the template
    // panel is shown.
    if (Paneelit->currentIndex() == Mallipohjat)
        LuoRaportti(Tila::Avaa);
}

void TfReporterDemoMain::bPrintReportClick()
{
    if (Paneelit->currentIndex() == Mallipohjat)
        LuoRaportti(Tila::Tulosta);
    else
        TulostaLomake(Tyontekijalomake(Paneelit->currentIndex() - Lomake5057));
}

void TfReporterDemoMain::LuoRaportti(Tila tila)
{
    const QListWidgetItem *rivi = lbTemplates->currentItem();
    const QString nimi = rivi ? rivi->data(Qt::UserRole).toString() : QString();
    if (nimi.isEmpty())
        return;
    // An employee is needed unless the template's name marks it as an employee list.
    if (m_tekijaNro == 0 && !raportinNimi(nimi, {}, {}).tyontekijalista) {
        viesti(this, QMessageBox::Warning, windowTitle(),
             QString::fromUtf8("Muista valita työntekijä , jonka tiedot haluat raporttiin."), QMessageBox::Ok);
        return;
    }
    QString tiedosto;
    try {
        // The report is dated today and uses the current payroll year; the returned path is the
        // file written to the output folder.
        tiedosto = LuoMallipohjaraportti(*m_aineistot, QDir(mallipohjakansio(AsetusHakemisto)).filePath(nimi),
                                         tulostusKansio(), m_tekijaNro, Clock::today(), NykyinenPalkkavuosi);
    } catch (const std::exception &e) {
        viesti(this, QMessageBox::Critical, windowTitle(), virheTeksti(e), QMessageBox::Ok);
        return;
    }
    const bool tulosta = tila == Tila::Tulosta;
    const QString kysymys = QStringLiteral("Raportti luotu ja tallennettu tiedostoon\n\"") + tiedosto
        + QStringLiteral("\".\n\n") + (tulosta ? QStringLiteral("Tulostetaanko  ?") : QStringLiteral("Haluatko avata tiedoston ?"));
    if (viesti(this, QMessageBox::Question, tulosta ? QStringLiteral("Tiedoston tulostus") : QStringLiteral("Tiedoston avaus"),
             kysymys, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    try {
        if (tulosta) {
            // A new print hub from LuoTulosta for each print, freed when printing ends.
            const std::unique_ptr<TFormTulosta> tulostus = LuoTulosta();
            TulostaAsiakirja(*tulostus, RaporttiHtmlksi(tiedosto));
        } else if (!Shell::openDocument(tiedosto)) {
            viesti(this, QMessageBox::Warning, windowTitle(),
                 QStringLiteral("Tiedostoa %1 ei voitu avata: sille ei ole ohjelmaa.").arg(tiedosto), QMessageBox::Ok);
        }
    } catch (const std::exception &e) {
        viesti(this, QMessageBox::Critical, windowTitle(), virheTeksti(e), QMessageBox::Ok);
    }
}

void TfReporterDemoMain::TulostaLomake(Tyontekijalomake lomake)
{
    if (m_tekijaNro == 0) {
        viesti(this, QMessageBox::Warning, windowTitle(),
             QString::fromUtf8("Muista valita työntekijä listalta, jonka tiedot haluat raporttiin."), QMessageBox::Ok);
        return;
    }
    // If no language is checked, index 0, the first language, is used.
    const QList<QRadioButton *> &kielet = Kielet[int(lomake)];
    int kieli = 0;
    for (int i = 0; i < kielet.size(); ++i)
        if (kielet[i]->isChecked())
            kieli = i;
    // Form templates come from the base-data folder itself, not from the templates folder.
    const QString pohja = QDir(PerusteHakemisto).filePath(lomakepohjanNimi(lomake, kieli));
    QString tiedosto;
    try {
        // Closes the data sets on every exit from this block, including the early returns and any
        // thrown error.
        const auto sulje = qScopeGuard([this] { m_aineistot->Sulje(); });
        // A missing employee becomes an exception and ends in the error box below.
        if (!m_aineistot->AvaaTyontekija(m_tekijaNro))
            throw std::runtime_error(QString::fromUtf8("Valittua työntekijää ei löydy.").toStdString());
        // The employee row is copied before the employer data is opened.
        const LomakkeenTyontekija tyontekija = LomakkeenTyontekija::Rivilta(*m_aineistot->Tyontekija);
        m_aineistot->AvaaTyonantaja();
        const LomakkeenTyonantaja yritys{m_aineistot->Tyonantaja->fieldByName(QStringLiteral("Nimi")).asString(),
                                         m_aineistot->Tyonantaja->fieldByName(QStringLiteral("LyTunnus")).text()};
        // The template is checked only after the data is found, so a missing employee is reported
        // before a missing template.
        if (!QFileInfo(pohja).isFile()) {
            viesti(this, QMessageBox::Warning, windowTitle(),
                 QString::fromUtf8("Lomakepohjaa %1 ei löydy. Tallenna Verohallinnon lomake tällä nimellä "
                                   "perustietojen kansioon ja tulosta sitten uudestaan.")
                     .arg(QDir::toNativeSeparators(pohja)),
                 QMessageBox::Ok);
            return;
        }
        std::unique_ptr<PdfLomake> pdf;
        try {
            // Any failure to load the template is reported as the file not being a PDF form.
            pdf = std::make_unique<PdfLomake>(pohja);
        } catch (const std::exception &) {
            throw std::runtime_error(
                QString::fromUtf8("Lomakepohjaa %1 ei voi lukea: se ei ole PDF-lomake.").arg(pohja).toStdString());
        }
        for (const LomakkeenArvo &kentta : lomakkeenKentat(lomake, kieli, tyontekija, yritys))
            pdf->AsetaKentta(kentta.first, kentta.second);
        tiedosto = raporttiPolku(tulostusKansio(),
                                 lomakkeenNimi(lomakkeenNumero(lomake), tyontekija.Sukunimi, tyontekija.Etunimet));
        try {
            // An empty path is thrown inside this try so that it ends with the same message as a
            // failed save.
            if (tiedosto.isEmpty())
                throw std::runtime_error("ei tiedostonimeä");
            pdf->Tallenna(tiedosto);
        } catch (const std::exception &) {
            viesti(this, QMessageBox::Warning, windowTitle(),
                 QStringLiteral("Tulostettava lomake on jo auki taustalla, sulje se ensin ja tulosta sitten uudestaan."),
                 QMessageBox::Ok);
            return;
        }
    } catch (const std::exception &e) {
        viesti(this, QMessageBox::Critical, windowTitle(), virheTeksti(e), QMessageBox::Ok);
        return;
    }
    // Reached only after a successful save, with the data sets already closed by the guard.
    if (!Shell::openDocument(tiedosto))
        viesti(this, QMessageBox::Warning, windowTitle(),
             QStringLiteral("Tiedostoa %1 ei voitu avata: sille ei ole ohjelmaa.").arg(tiedosto), QMessageBox::Ok);
}
