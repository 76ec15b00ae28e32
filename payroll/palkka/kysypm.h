#pragma once

#include "framework/forms/kqform.h"

class Dataset;
class KayttajaViestit;
class QLineEdit;
class QPushButton;

// "Anna palkkamallille tiedot": names the pay model being saved from a pay.
// Works on the model row (in edit or insert state) and checks that the pay
// has income rows of its own (not brought from the work diary).
class TF_KysyPM : public TCustomKQForm {
    Q_OBJECT
public:
    TF_KysyPM(Dataset &malli, Dataset &tulot, KayttajaViestit &viestit, QWidget *owner = nullptr);

    void B_GoClick();
    void B_HaeNimiClick();

    QLineEdit *DBEdit_Nimi;
    QPushButton *B_Go, *B_cancel, *B_HaeNimi;

private:
    Dataset &m_malli;
    Dataset &m_tulot;
    KayttajaViestit &m_viestit;
};
