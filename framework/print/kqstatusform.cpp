/*
 * Builds the job progress dialog: a status label at least 240 pixels wide over a centered button.
 * When OkResult is set the button marks the window Closed and hides it; otherwise it asks the
 * report system to abort the job.
 */
#include "framework/print/kqstatusform.h"

#include "platform/report/reportsystem.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TKQStatusForm::TKQStatusForm(report::ReportSystem *system, QWidget *owner) : QDialog(owner), ReportSystem(system)
{
    setWindowTitle(QStringLiteral("Raporttia muodostetaan"));
    auto *layout = new QVBoxLayout(this);
    StatusLabel = new QLabel;
    StatusLabel->setMinimumWidth(240);
    CancelButton = new QPushButton(QStringLiteral("Peruuta"));
    layout->addWidget(StatusLabel);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (OkResult) {
            Closed = true;
            hide();
        } else {
            ReportSystem->abort();
        }
    });
}
