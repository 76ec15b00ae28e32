#pragma once

// The tax filings' message boxes recorded instead of shown.

#include "filings/payments/muistio.h"

#include <QMessageBox>
#include <QStringList>

// Records each box's text and answers it with OK; the memo window is not shown.
class Viestit : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji, const QString &viesti) override
    {
        viestit << viesti;
        return QMessageBox::Ok;
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
    QStringList viestit;
};
