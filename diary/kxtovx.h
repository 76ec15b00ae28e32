#pragma once

#include "framework/forms/kqform.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTableWidget;
class QToolBar;

// The export file ("tti") of the outside work-time program: three header
// lines ("label<TAB>value": the report, its maker, the biller) and the work
// units, each a line with "TYPE_WORKUNIT" whose first five tab-separated
// fields are the customer, the type of work, start, end and the minutes.
// Dates are in the short date format, times with "." (or ":") between hours
// and minutes.
namespace kellox {

struct Tyo {
    QString asiakas;
    QString tyyppi;
    QDateTime alku;
    QDateTime loppu;
    double tunnit = 0;
};

struct Aineisto {
    QString raportti;
    QString tekija;
    QString laskuttaja;
    QList<Tyo> tyot;
    // The work units as the memo shows them, the five fields joined by ", ".
    QStringList rivit;
    // Why the reading stopped, naming the line; empty when it read to the end.
    QString virhe;
    // The work units refused, each naming its line and why.
    QStringList hylatyt;
};

// Reads the file; a field that cannot be read stops the reading at its line
// (the units before it stay). The times are Finland's clock in any zone the
// machine is set to. A unit with a time the clock skipped, negative minutes,
// an end before its start, a span or minutes over a day, or minutes that
// differ from the time between its start and end by more than a minute is
// refused and the reading goes on.
Aineisto lue(const QString &polku);

} // namespace kellox

// "Kellox aineiston lukeminen VX:n": shows a work-time export file as it is
// or as a table of work units, whose rows can be removed. Taking the units
// into the diary is not offered.
class TF_KXtoVX : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TF_KXtoVX(QWidget *owner = nullptr);

    QToolBar *ToolBar1;
    QAction *Act_LueAll;
    QAction *Act_dataIns;
    QAction *Act_import;
    QAction *Act_RiviDel;
    QAction *Act_End;
    QPlainTextEdit *MemoKX;
    QTableWidget *DBG_tyo;

    void Act_LueAllExecute();
    void Act_dataInsExecute();
    void Act_RiviDelExecute();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString valitse();
};
