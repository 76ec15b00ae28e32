#pragma once

#include "framework/forms/kqform.h"

class Dataset;
class QComboBox;
class QLabel;
class QPushButton;

// Asks for one row of a list (event types, work sites) in a drop-down: OK
// gives the chosen row's key in Valinta (0 when none was chosen), Peruuta -1.
// The list opens on the list dataset's current row; after OK the dataset
// stands on the chosen row.
class TFormLookupComboDialog : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormLookupComboDialog(QWidget *owner = nullptr);

    QLabel *LabelSelite;
    QComboBox *LookupComboBox;
    QPushButton *btnOK;
    QPushButton *btnPeruuta;

    // Set by the caller before showing.
    Dataset *ListSource = nullptr;
    QString ListField;
    QString KeyField;

    int Valinta = -1;

    void btnOKClick();
    void btnPeruutaClick();

protected:
    void showEvent(QShowEvent *event) override;
};
