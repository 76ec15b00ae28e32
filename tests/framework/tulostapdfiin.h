#pragma once

#include "framework/dialogfixture.h"
#include "framework/print/kqsetupform.h"
#include "platform/report/reportsystem.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>

// Answers the print setup of the next report with the PDF file `pdf`, an
// earlier one of the name removed first; gives `pdf`.
inline QString tulostaPdfiin(const QString &pdf)
{
    QFile::remove(pdf);
    kunAuki<TKQSetupForm>([pdf](TKQSetupForm &d) {
        d.rbFile->setChecked(true);
        d.comboFormat->setCurrentIndex(d.comboFormat->findData(int(report::FileFormat::Pdf)));
        d.editFileName->setText(pdf);
        d.ActionOKExecute();
    });
    return pdf;
}

// The lines of a printout's text, each with its blanks made single.
inline QStringList rivitSanoina(const QString &teksti)
{
    QStringList rivit;
    for (const QString &r : teksti.split(u'\n'))
        rivit << r.simplified();
    return rivit;
}
