#pragma once

#include "framework/forms/kqform.h"

class Query;
class TietoLista;

// Where a new pay type is added: the user picks the existing pay type of the
// current year at whose place the new one comes.
class TFPLeditLisaaPL : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFPLeditLisaaPL(QWidget *owner = nullptr);

    // Receives the chosen PLNro on OK, -1 otherwise (may be null).
    int *tulos = nullptr;
    Query *Query1;
    TietoLista *DBGrid1;

    void accept() override;
    void reject() override;
};
