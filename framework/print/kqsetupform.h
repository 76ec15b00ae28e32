#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
namespace report {
class ReportSystem;
}

// The print setup "Tulostusasetukset": the destination (printer, preview or
// a file in a format) or, from the preview, the page range; the printer and
// the copies. OK applies the choices to the print system.
class TKQSetupForm : public QDialog {
    Q_OBJECT
public:
    TKQSetupForm(QWidget *owner, report::ReportSystem *system, bool fromPreview = false, int pageCount = 0);

    report::ReportSystem *ReportSystem;
    bool FromPreview;

    QStackedWidget *PageControl;
    QRadioButton *rbPrinter, *rbPreview, *rbFile;
    QLineEdit *editFileName;
    QPushButton *buttonBrowse;
    QLabel *labelFormat;
    QComboBox *comboFormat;
    QRadioButton *rbAll, *rbSelection, *rbPages;
    QLineEdit *editSelection, *editFrom, *editTo;
    QLabel *labelPrinter;
    QPushButton *buttonPrinterSetup;
    QLineEdit *editCopies;
    QLabel *labelCopies;
    QCheckBox *cbCollate, *cbDuplex;
    QPushButton *buttonOK, *buttonCancel;

    // The page range chosen from the preview (first, last; 1..9999 for all).
    int FirstPage = 1, LastPage = 9999;
    QString Selection;
    // The pages of the range among 1..pageCount: a selection "1-3,5", or
    // FirstPage..LastPage.
    QList<int> ChosenPages(int pageCount) const;

    void ActionOKExecute();

private:
    void paivitaKohde();
    void paivitaAlue();
    void paivitaTulostin();
    bool tulostinKaytettavissa() const;
};
