/*
 * Builds the print setup dialog and turns its choices into settings of the report system. The
 * constructor lays out two stacked groups (destination and page range) plus the printer, copies
 * and buttons, fills the format list, reads the system's copies, collate, duplex and allow flags,
 * then picks the shown group and the checked radio button. paivitaKohde and paivitaAlue keep
 * enabled and visible states in step with the radio buttons and the file name. ActionOKExecute
 * writes destination, file and copy settings into the system or, from the preview, stores a range
 * that ChosenPages later expands into page numbers.
 */
#include "framework/print/kqsetupform.h"

#include "framework/files/filedialogs.h"
#include "platform/report/reportsystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>


TKQSetupForm::TKQSetupForm(QWidget *owner, report::ReportSystem *system, bool fromPreview, int pageCount)
    : QDialog(owner), ReportSystem(system), FromPreview(fromPreview)
{
    setWindowTitle(QStringLiteral("Tulostusasetukset"));
    auto *root = new QVBoxLayout(this);
    // The stacked widget shows only one of the destination and page range groups; FromPreview
    // decides which one below.
    PageControl = new QStackedWidget(this);
    root->addWidget(PageControl);

    auto *kohde = new QGroupBox(QStringLiteral("Kohde"));
    auto *k = new QGridLayout(kohde);
    rbPrinter = new QRadioButton(QStringLiteral("Tu&lostin"));
    rbPreview = new QRadioButton(QStringLiteral("&Esikatselu"));
    rbFile = new QRadioButton(QStringLiteral("&Tiedosto"));
    editFileName = new QLineEdit;
    buttonBrowse = new QPushButton(QStringLiteral("..."));
    labelFormat = new QLabel(QStringLiteral("Muoto:"));
    comboFormat = new QComboBox;
    k->addWidget(rbPrinter, 0, 0);
    k->addWidget(rbPreview, 1, 0);
    k->addWidget(rbFile, 2, 0);
    k->addWidget(editFileName, 2, 1);
    k->addWidget(buttonBrowse, 2, 2);
    k->addWidget(labelFormat, 3, 0);
    k->addWidget(comboFormat, 3, 1, 1, 2);
    PageControl->addWidget(kohde);

    auto *alue = new QGroupBox(QStringLiteral("Sivualue"));
    auto *a = new QGridLayout(alue);
    rbAll = new QRadioButton(QStringLiteral("&Kaikki"));
    rbSelection = new QRadioButton(QStringLiteral("&Valinta"));
    rbPages = new QRadioButton(QStringLiteral("&Sivut:"));
    editSelection = new QLineEdit;
    // Selections accept only digits, commas and dashes, the syntax ChosenPages parses; an empty
    // text passes too.
    editSelection->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,-]*")), this));
    editFrom = new QLineEdit;
    editTo = new QLineEdit;
    // From and to pages, like the copy count below, take digits only, so toInt can fail only on an
    // empty field, giving 0.
    for (QLineEdit *e : {editFrom, editTo})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    a->addWidget(rbAll, 0, 0);
    a->addWidget(rbSelection, 1, 0);
    a->addWidget(editSelection, 1, 1, 1, 2);
    a->addWidget(rbPages, 2, 0);
    a->addWidget(editFrom, 2, 1);
    a->addWidget(editTo, 2, 2);
    PageControl->addWidget(alue);

    auto *tulostin = new QGroupBox(QStringLiteral("Valittu tulostin"));
    auto *t = new QHBoxLayout(tulostin);
    labelPrinter = new QLabel(QStringLiteral("(ei tulostinta)"));
    buttonPrinterSetup = new QPushButton(QStringLiteral("&Asetukset"));
    t->addWidget(labelPrinter, 1);
    t->addWidget(buttonPrinterSetup);
    root->addWidget(tulostin);

    auto *kopiot = new QGroupBox(QStringLiteral("Kopiot"));
    auto *c = new QHBoxLayout(kopiot);
    labelCopies = new QLabel(QStringLiteral("Kopioiden m&äärä"));
    editCopies = new QLineEdit;
    editCopies->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    labelCopies->setBuddy(editCopies);
    cbCollate = new QCheckBox(QStringLiteral("La&jittele"));
    cbDuplex = new QCheckBox(QStringLiteral("&2-puoleinen"));
    c->addWidget(labelCopies);
    c->addWidget(editCopies);
    c->addWidget(cbCollate);
    c->addWidget(cbDuplex);
    root->addWidget(kopiot);

    auto *napit = new QHBoxLayout;
    buttonOK = new QPushButton(QStringLiteral("   OK   "));
    buttonOK->setDefault(true);
    buttonCancel = new QPushButton(QStringLiteral("Peruuta"));
    napit->addStretch();
    napit->addWidget(buttonOK);
    napit->addWidget(buttonCancel);
    root->addLayout(napit);

    // Signals are connected before any radio button is checked below, so those setChecked calls
    // already run paivitaKohde; every widget it touches exists by then.
    connect(buttonOK, &QPushButton::clicked, this, &TKQSetupForm::ActionOKExecute);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton *r : {rbPrinter, rbPreview, rbFile})
        connect(r, &QRadioButton::toggled, this, &TKQSetupForm::paivitaKohde);
    for (QRadioButton *r : {rbAll, rbSelection, rbPages})
        connect(r, &QRadioButton::toggled, this, &TKQSetupForm::paivitaAlue);
    connect(editFileName, &QLineEdit::textChanged, this, &TKQSetupForm::paivitaKohde);
    // Browse opens the save dialog with the current name and the chosen format's filter;
    // cancelling gives an empty result and keeps the old name.
    connect(buttonBrowse, &QPushButton::clicked, this, [this] {
        const QString nimi = ChooseSaveFile(this, QString(), editFileName->text(), comboFormat->currentText());
        if (!nimi.isEmpty())
            editFileName->setText(nimi);
    });
    // The printer dialog edits the system's printer object; the label is refreshed whatever the
    // dialog's result.
    connect(buttonPrinterSetup, &QPushButton::clicked, this, [this] {
        QPrintDialog dialog(&ReportSystem->printer(), this);
        dialog.exec();
        paivitaTulostin();
    });

    // Formats, printer and the choices of the print system.
    for (const report::RenderFormat &f : report::renderFormats())
        comboFormat->addItem(f.filter, int(f.format));
    // Items follow the order of renderFormats(), which ActionOKExecute relies on when it indexes
    // renderFormats() with the combo's index.
    comboFormat->setCurrentIndex(0);
    paivitaTulostin();
    const bool tulostin_ok = tulostinKaytettavissa();
    editCopies->setText(QString::number(ReportSystem->copies));
    cbCollate->setChecked(ReportSystem->collate);
    cbDuplex->setChecked(ReportSystem->duplex);
    // From the preview only the range group is shown, prefilled with 1..pageCount and set to all
    // pages: pageCount 12 gives from 1, to 12 and selection "1-12".
    if (FromPreview) {
        PageControl->setCurrentIndex(1);
        editFrom->setText(QStringLiteral("1"));
        editTo->setText(QString::number(pageCount));
        editSelection->setText(QStringLiteral("1-%1").arg(pageCount));
        rbAll->setChecked(true);
    } else {
        PageControl->setCurrentIndex(0);
        // Without a printer the printer choice is disabled; preview is preselected only if it is
        // allowed, otherwise no destination is checked here.
        if (!tulostin_ok) {
            rbPrinter->setEnabled(false);
            rbFile->setEnabled(ReportSystem->allowFile);
            rbPreview->setEnabled(ReportSystem->allowPreview);
            if (ReportSystem->allowPreview)
                rbPreview->setChecked(true);
        } else {
            rbPrinter->setEnabled(ReportSystem->allowPrinter);
            rbPreview->setEnabled(ReportSystem->allowPreview);
            rbFile->setEnabled(ReportSystem->allowFile);
            // With a printer the default destination decides the checked button; any value other
            // than Printer or File selects preview.
            switch (ReportSystem->defaultDestination) {
            case report::ReportSystem::Destination::Printer:
                rbPrinter->setChecked(true);
                break;
            case report::ReportSystem::Destination::File:
                rbFile->setChecked(true);
                break;
            default:
                rbPreview->setChecked(true);
            }
        }
    }
    // Called explicitly because no toggled signal fires when nothing was checked, and to set the
    // range group's fields.
    paivitaKohde();
    paivitaAlue();
}

bool TKQSetupForm::tulostinKaytettavissa() const
{
    return ReportSystem->hasPrinter();
}

// Shows the selected printer's name, or a notice when the system has no printer.
void TKQSetupForm::paivitaTulostin()
{
    if (!tulostinKaytettavissa()) {
        labelPrinter->setText(QStringLiteral("Tulostimia ei ole asennettu!"));
        return;
    }
    labelPrinter->setText(ReportSystem->printer().printerName());
}

// File fields are live only for a file destination outside the preview, and then OK needs a
// non-blank name. Copies, collate and duplex need a printer, either the preview or the printer
// destination, and their own allow flag; printer setup needs a printer, a non-file destination and
// its flag.
void TKQSetupForm::paivitaKohde()
{
    const bool tulostin = tulostinKaytettavissa();
    const bool tiedosto = rbFile->isChecked() && !FromPreview;
    for (QWidget *w : {static_cast<QWidget *>(editFileName), static_cast<QWidget *>(buttonBrowse),
                       static_cast<QWidget *>(labelFormat), static_cast<QWidget *>(comboFormat)})
        w->setEnabled(tiedosto);
    buttonOK->setEnabled(!tiedosto || !editFileName->text().trimmed().isEmpty());
    const bool kopiot = tulostin && (FromPreview || rbPrinter->isChecked());
    editCopies->setEnabled(kopiot && ReportSystem->allowCopies);
    labelCopies->setEnabled(kopiot && ReportSystem->allowCopies);
    cbCollate->setEnabled(kopiot && ReportSystem->allowCollate);
    cbDuplex->setEnabled(kopiot && ReportSystem->allowDuplex);
    buttonPrinterSetup->setEnabled(tulostin && !tiedosto && ReportSystem->allowPrinterSetup);
}

// The selection field shares its place with the from and to fields: it is shown unless Sivut is
// chosen but editable only with Valinta, so under Kaikki it shows the full range greyed.
void TKQSetupForm::paivitaAlue()
{
    editSelection->setVisible(!rbPages->isChecked());
    editFrom->setVisible(rbPages->isChecked());
    editTo->setVisible(rbPages->isChecked());
    editSelection->setEnabled(rbSelection->isChecked());
    editFrom->setEnabled(rbPages->isChecked());
    editTo->setEnabled(rbPages->isChecked());
}

// From the preview only the range is stored and the system's destination stays as it was;
// otherwise the checked radio button sets the destination, and a file destination also the name
// and format. Copy settings are written back in both cases, each only when its allow flag is set.
void TKQSetupForm::ActionOKExecute()
{
    if (FromPreview) {
        FirstPage = 1;
        LastPage = 9999;
        Selection.clear();
        if (rbSelection->isChecked())
            Selection = editSelection->text();
        else if (rbPages->isChecked()) {
            // An empty or zero from becomes 1, and a to below from becomes from: from "3", to "2"
            // gives 3..3.
            FirstPage = qMax(1, editFrom->text().toInt());
            LastPage = qMax(FirstPage, editTo->text().toInt());
        }
    } else if (rbPrinter->isChecked()) {
        ReportSystem->destination = report::ReportSystem::Destination::Printer;
        ReportSystem->outputFile.clear();
    } else if (rbPreview->isChecked()) {
        ReportSystem->destination = report::ReportSystem::Destination::Preview;
        ReportSystem->outputFile.clear();
    } else {
        // The combo index selects from renderFormats() in the order the combo was filled; -1,
        // meaning no current item, is clamped to 0.
        const report::RenderFormat &f = report::renderFormats().at(qMax(0, comboFormat->currentIndex()));
        QString nimi = editFileName->text().trimmed();
        // Only the last path component is checked for a dot, so "dir.old/raportti" still gets '.'
        // and the format's extension.
        if (!QFileInfo(nimi).fileName().contains(u'.'))
            nimi += u'.' + f.extension;
        ReportSystem->destination = report::ReportSystem::Destination::File;
        ReportSystem->outputFile = nimi;
        ReportSystem->fileFormat = f.format;
    }
    bool ok = false;
    // A copy count is taken only when it parses as a positive number; an empty field or 0 keeps
    // the old count.
    const int kopiot = editCopies->text().toInt(&ok);
    if (ReportSystem->allowCopies && ok && kopiot > 0)
        ReportSystem->copies = kopiot;
    if (ReportSystem->allowCollate)
        ReportSystem->collate = cbCollate->isChecked();
    if (ReportSystem->allowDuplex)
        ReportSystem->duplex = cbDuplex->isChecked();
    accept();
}

// Expands the stored range into sorted, distinct pages within 1..pageCount. Without a selection it
// walks FirstPage..LastPage, so the default 1..9999 yields every page. Otherwise each comma part
// is one page or a from-to pair whose missing start means 1 and missing end means pageCount:
// "1-3,5,8-" with 10 pages gives 1, 2, 3, 5, 8, 9, 10.
QList<int> TKQSetupForm::ChosenPages(int pageCount) const
{
    QList<int> pages;
    // add clamps to 1..pageCount and skips pages already listed, so overlapping parts such as
    // "1-4,3-6" give each page once.
    auto add = [&](int from, int to) {
        for (int n = qMax(1, from); n <= qMin(to, pageCount); ++n)
            if (!pages.contains(n))
                pages << n;
    };
    if (Selection.isEmpty()) {
        add(FirstPage, LastPage);
        return pages;
    }
    for (const QString &part : Selection.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        const int from = ends.first().isEmpty() ? 1 : ends.first().toInt();
        const int to = ends.size() > 1 ? (ends.last().isEmpty() ? pageCount : ends.last().toInt()) : from;
        add(from, to);
    }
    // Parts may come in any order, e.g. "5,1-2" adds 5, 1, 2, so the list is sorted at the end.
    std::sort(pages.begin(), pages.end());
    return pages;
}
