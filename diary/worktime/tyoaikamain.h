#pragma once

#include "diary/gridpohja.h"
#include "diary/worktime/tyoaikalista.h"

#include <QDateTime>

class QMenuBar;
class TfmTyoaikaLisays;

// The working-time window ("Työaikatiedot"): the company's working-time
// rows with the employee's name, filtered by employee and by period; rows
// are added and changed in the record window, deleted at once, and printed
// as the working-time report.
class TfmTyoaikamain : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TfmTyoaikamain(QWidget *owner = nullptr);

    TTyoaikaLista *QueryVnTyoaika;
    QMenuBar *MainMenu1;
    QAction *yaikaraporttiajalta1;
    QAction *ulostankym1;
    QAction *N1;
    QAction *Act_NaytaTyontekija;
    QAction *Act_NaytaPVM;

    // The filters.
    bool TyontekijaRajaus = false;
    int RajausTekijaNro = 0;
    bool PvmRajaus = false;
    QDateTime RajausAlku;
    QDateTime RajausLoppu;

    // Reads the list again from the filters, from its first row.
    void PaivitaLista();

    void Act_LisaaExecute() override;
    void Act_MuokkaaExecute() override;
    void Act_PoistaExecute() override;
    void Act_NaytaTyontekijaExecute();
    void Act_NaytaPVMExecute();
    void N1Click();
    void ulostankym1Click();
    void yaikaraporttiajalta1Click();

protected:
    void formCreate() override;
    // The moments, names and comments show whole.
    void showEvent(QShowEvent *event) override;

private:
    void luoValikot();
    // Shows the record window modally.
    void nayta(TfmTyoaikaLisays &ikkuna);
};

// The working-time window shown modally for `omistaja` and freed; an error
// escaping it is logged.
void NaytaTyoajat(QWidget *omistaja);
