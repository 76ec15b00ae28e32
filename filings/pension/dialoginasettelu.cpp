/*
 * Arranges a pension dialog's settings beside a column of buttons, and wires up closing and help.
 */
#include "filings/pension/dialoginasettelu.h"

#include "data/dmodvn.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

void AsetteleElakeDialogi(QDialog &dialogi, QWidget *asetukset, const QList<QPushButton *> &toiminnot,
                          QPushButton *ohje, QPushButton *poistu)
{
    auto *painikkeet = new QVBoxLayout;
    for (QPushButton *b : toiminnot)
        painikkeet->addWidget(b);
    painikkeet->addStretch();
    painikkeet->addWidget(ohje);
    painikkeet->addWidget(poistu);
    // The layout is installed on the dialog, which then owns the layouts and widgets placed in it.
    auto *paa = new QHBoxLayout(&dialogi);
    paa->addWidget(asetukset);
    paa->addLayout(painikkeet);
    // The dialog takes the layout's size and cannot be resized.
    paa->setSizeConstraint(QLayout::SetFixedSize);

    QDialog *d = &dialogi;
    // Poistu accepts, so the dialog ends with Accepted.
    QObject::connect(poistu, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(ohje, &QPushButton::clicked, d, [d] { DModVN->NaytaOhje(d); });
    QObject::connect(new QShortcut(QKeySequence::HelpContents, d), &QShortcut::activated, d,
                     [d] { DModVN->NaytaOhje(d); });
}
