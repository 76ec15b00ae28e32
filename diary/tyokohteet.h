#pragma once

#include "diary/editpohja.h"
#include "diary/gridpohja.h"

class QGroupBox;
class TDBEdit;
class TVNQuery;

// The edit dialog of one work site.
class TFormPaivakirjaTyokohteetEdit : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaTyokohteetEdit(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    TDBEdit *DBEditTunnus;
    TDBEdit *DBEditNimi;
    // The identifier a new site takes, asked by the window before adding.
    int UusiTunnus = 0;

protected:
    void showEvent(QShowEvent *event) override;
};

// The diary's work sites ("Työkohteet"); the site 0 "(Kohdistamaton)" stays.
class TFormPaivakirjaTyokohteet : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaTyokohteet(QWidget *owner = nullptr);

    TVNQuery *QueryGridTyokohteet;
    QAction *Act_KopioiLomveraLohkot;

    void Act_LisaaExecute() override;
    void Act_KopioiLomveraLohkotExecute();

protected:
    void formCreate() override;
};
