#pragma once

#include "payroll/yhteiset/naytapaivamaaralla.h"

class QCheckBox;
class QStatusBar;
class TKQDBGrid;
class TVNQuery;

// The diary summary's dialog "Päivätapahtumien yhteenveto": the period, the
// event types and work sites to print (every row chosen at first; none
// chosen in a list means no limit) and whether to itemise by work site.
// "Tulosta" prints through the report hub.
class TFormPaivakirjaTulostaYhteenveto : public TFormNaytaPaivamaaralla {
    Q_OBJECT
public:
    explicit TFormPaivakirjaTulostaYhteenveto(QWidget *owner = nullptr);

    TVNQuery *QueryTLajit;
    TVNQuery *QueryTyokohteet;
    TKQDBGrid *GridTLajit;
    TKQDBGrid *GridTyokohteet;
    QCheckBox *CheckBoxErittele;
    QStatusBar *StatusBar1;

    void btnOKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
