#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace report {
class ReportSystem;
}

// The progress of a print job: the page being formed or printed, and a
// button that cancels the job ("Peruuta") or, at the end of a job that waits
// for it, closes the window ("Ok").
class TKQStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit TKQStatusForm(report::ReportSystem *system, QWidget *owner = nullptr);

    report::ReportSystem *ReportSystem;
    QLabel *StatusLabel;
    QPushButton *CancelButton;
    bool Closed = false;
    // True: the button gives OK (closes); false: it cancels the job.
    bool OkResult = false;
};
