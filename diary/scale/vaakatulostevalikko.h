#pragma once

#include "diary/scale/viivakoodirivit.h"
#include "framework/forms/kqform.h"

#include <memory>

class MemDataset;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFormTulosta;
class TKQDBGrid;
class TVNQuery;

// The barcode print menu ("Valitse tulostettavat viivakoodit"): worker and
// picker-number cards and labels of the current employees, and the event
// type, work site and scale cards the station reads. Prints through the
// report hub's project and print system.
class TKQVaakaTulosteValikko : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TKQVaakaTulosteValikko(QWidget *owner = nullptr);
    ~TKQVaakaTulosteValikko() override;

    // The menu shown modally for the cards and labels of the employees.
    static int Execute(QWidget *owner = nullptr);
    // A card kind printed without the menu: 1 event types, 2 work sites, 3 the scale card.
    static void Tulosta(int kortti, QWidget *owner = nullptr);

    TVNQuery *Query2;
    MemDataset *RxMemoryDataValittavat;
    MemDataset *RxMemoryDataValitut;
    TVNQuery *queryTlajit;
    TVNQuery *QueryTpaikka;
    QCheckBox *CheckBoxKasiValinta;
    QCheckBox *CheckBox2;
    QRadioButton *Viivakoodikortit;
    QRadioButton *Poimijakortit;
    QRadioButton *Viivakooditarrat;
    QRadioButton *RadioButtonPoimijatarrat;
    QCheckBox *ChNimitarralle;
    QSpinBox *RxSpinEditKopioita;
    TKQDBGrid *Grid;
    QPushButton *Button1;
    QPushButton *Button2;
    // The hub whose project and print system print here.
    std::unique_ptr<TFormTulosta> Tulostus;

    // Fills the print rows from the selectable list and the choices.
    void tee_kysely();
    void Button1Click();
    void tulostaLomake(int kortti);

protected:
    void formCreate() override;

private:
    void Query2AfterOpen();
    viivakoodirivit::Valinnat valinnat() const;
};
