#pragma once

#include "framework/forms/kqform.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class TKQDBGrid;

// "Henkilöpiirin ylläpito": the names and TyEL contract numbers of the person
// groups are edited in a grid; groups are neither added nor deleted. Leaving
// after an edit gives the company's TyEL contract number (that of the first
// group) to the basic-data window's edit.
class TF_HloPiiri : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TF_HloPiiri(QWidget *owner = nullptr);

    TKQDBGrid *DBGrid1;
    QPushButton *Button_poistu;
    // The basic-data window's TyEL contract number; set by the caller.
    QPointer<QLineEdit> E_TyelSopNro;

    void Button_poistuClick();
};
