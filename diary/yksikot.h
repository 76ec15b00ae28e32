/*
 * Declares the units list form and its one-unit edit dialog. The list form builds its query in the
 * constructor and its edit dialog in formCreate, and both work on the Tb_PK_Yksikot table.
 */
#pragma once

#include "diary/editpohja.h"
#include "diary/gridpohja.h"

class QGroupBox;
class TDBEdit;
class TVNQuery;

// The edit dialog of one unit.
class TFormPaivakirjaYksikotEdit : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaYksikotEdit(QWidget *owner = nullptr);

    QGroupBox *GroupBox1;
    TDBEdit *DBEditLyhenne;
    TDBEdit *DBEditNimi;
    TDBEdit *DBEditPaino;
    TDBEdit *DBEditTilavuus;

protected:
    void showEvent(QShowEvent *event) override;
};

// The diary's units ("Yksiköt").
class TFormPaivakirjaYksikot : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaYksikot(QWidget *owner = nullptr);

    TVNQuery *QueryGridYksikot;

protected:
    void formCreate() override;
};
