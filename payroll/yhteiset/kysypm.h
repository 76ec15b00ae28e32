#pragma once

#include "framework/forms/kqdialog.h"

class Dataset;
class KayttajaViestit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Anna palkkamallille tiedot": the name of a pay model that the pay entry
// form saves from its rows, on the model row the form has appended to the
// data module's pay-model table. "Jatka" closes with OK when the model has a
// name and at least one income row that is not from the work diary.
class TF_KysyPM : public TKQDialog {
    Q_OBJECT
public:
    explicit TF_KysyPM(QWidget *owner = nullptr);

    QLineEdit *DBEdit_Nimi;
    QLabel *lblLuotu;
    QLabel *lblLuoja;
    QLabel *lblMuokattu;
    QLabel *lblMuokkaaja;
    QLabel *lblMalliNro;
    QComboBox *cbTyyppi;
    QPushButton *B_Go;
    QPushButton *B_cancel;
    QPushButton *B_HaeNimi;

    // The income rows of the open pay entry form; set by the caller.
    Dataset *Tulorivit = nullptr;
    // The message boxes (the program's own when not set).
    KayttajaViestit *Viestit = nullptr;

    void B_GoClick();
    void B_HaeNimiClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dataset &malli() const;
    void naytaMalli();
};
