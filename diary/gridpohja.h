#pragma once

#include "framework/forms/kqformbase.h"

#include <QString>

#include <functional>
#include <memory>

class Dataset;
class QLabel;
class QStatusBar;
class QToolButton;
class TFormPaivakirjaEditPohja;
class TKQDBGrid;

// Shows a window of class W without an owner modally and frees it; an error
// escaping the window is logged and gives 0.
int NaytaModaalisti(const std::function<std::unique_ptr<QDialog>()> &luo, const char *luokka);

// The maintenance window of the diary's lists: the rows of a browse dataset
// in a grid, edited one at a time in the record-edit dialog attached to the
// window (MuokkausLomake), over an editable dataset positioned on the grid
// row's key. Lisää (also "+" in the grid), Muokkaa (also Enter and a double
// click), Poista and Poistu; a title click sorts through Jarjesta.
class TFormGridEditPohja : public TKQFormBase {
    Q_OBJECT
public:
    explicit TFormGridEditPohja(QWidget *owner = nullptr);
    ~TFormGridEditPohja() override;

    QWidget *PanelData;
    QToolBar *ToolBar1;
    QToolButton *ToolButton_ohje;
    TKQDBGrid *DataGrid;
    QStatusBar *StatusBar1;
    QAction *Act_Lisaa;
    QAction *Act_Poista;
    QAction *Act_Muokkaa;
    QAction *Act_Poistu;

    // The browse dataset shown in the grid and the editable dataset.
    Dataset *dsGrid = nullptr;
    Dataset *dsEdit = nullptr;

    // The record-edit dialog (owned); none when the window has no editor.
    std::unique_ptr<TFormPaivakirjaEditPohja> MuokkausLomake;
    // The key field the grid dataset and the edit dataset share.
    QString AvainKentta;
    bool VahvistaPoisto = true;
    QString PoistoKysymys;

    void AsetaPoistonVahvistus();

    virtual void Act_LisaaExecute();
    virtual void Act_MuokkaaExecute();
    virtual void Act_PoistaExecute();
    void Act_PoistuExecute();

    // Positions the edit dataset on the key of the grid's current row.
    virtual void PaikannaMuokattava();
    // Sorts the grid by a field; nothing here.
    virtual void Jarjesta(const QString &kentta, bool nouseva);
    // Reads the grid's rows again keeping its position.
    void PaivitaRuudukko();

    // Shows a window of the class without an owner modally and frees it in
    // every case; an error escaping it is logged and the result is 0.
    template <class W>
    static int CreateAndShowModal()
    {
        return NaytaModaalisti([] { return std::unique_ptr<QDialog>(TCustomKQForm::createForm<W>(nullptr)); },
                               W::staticMetaObject.className());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every column shows its title and the values of its field whole.
    void showEvent(QShowEvent *event) override;
    // Shows the dialog modally, then writes what is pending to disk.
    void naytaMuokkaus(QDialog &lomake);
};

// Reads a browse dataset's rows again keeping its position.
void PaivitaSelausAineisto(Dataset &aineisto);

// A grid column of an open dataset: its title (the field's name when empty),
// display format and whether it shows. A missing field is passed over.
void AsetaSarake(Dataset &aineisto, const QString &kentta, const QString &otsikko, const QString &muoto = {},
                 bool nakyy = true);
