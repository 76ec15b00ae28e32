#pragma once

#include "payroll/yhteiset/naytapaivamaaralla.h"

#include <QList>

class QLabel;
class QPushButton;
class QStatusBar;
class TKQDBGrid;
class TVNQuery;

// "Määrät työntekijöittäin": the quantities of up to eight event types per
// worker over a period. "Etsi tapahtumat" lists the period's event types by
// pay type, all chosen; "Tulosta valitut" prints the first eight chosen (in
// the order chosen) for the period of that search, every time while the
// list shows it: a period changed since is refused until it is searched;
// "Tulosta 8 esimmäistä" prints the period's first eight event types by pay
// type without a search, leaving the list's search as it was. Each run
// fills the work tables of TMaaratTyontekijoittain in one transaction; a
// failure prints nothing.
class TTjaPvm : public TFormNaytaPaivamaaralla {
    Q_OBJECT
public:
    explicit TTjaPvm(QWidget *owner = nullptr);

    QLabel *LabelValitse;
    QPushButton *B_Tutki;
    TKQDBGrid *GridTLajit;
    QPushButton *B_jatka;
    QPushButton *B_TulAll;
    QPushButton *B_pois;
    QStatusBar *StatusBar1;
    TVNQuery *QueryTLajit;

    // A search runs; the next run takes the first eight event types of the
    // period; the list shows a search and "Tulosta valitut" prints its choice.
    bool HakuTila = false;
    bool EnsimmaisetTila = false;
    bool ValitutTila = false;
    // The event types of the columns Laji1..Laji8 (0 an empty column).
    QList<int> ValitutLajit;
    // The period of the last search, whose event types the grid lists.
    QDateTime HaunAlku, HaunLoppu;

    void B_TutkiClick();
    void B_TulAllClick();
    void B_jatkaClick();
    void B_poisClick();

    // The period is read on each run without closing the dialog; only "Poistu" closes it.
    void accept() override {}

private:
    // The run, of the grid's choice or not: true when the period had events
    // and nothing failed.
    bool aja(bool valitut);
    // The period on the screen read for printing the grid's choice: false,
    // with the reason shown, when it is refused or is not the searched one.
    bool haettuJakso();
};
