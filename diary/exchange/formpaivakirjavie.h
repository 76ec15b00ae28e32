#pragma once

#include "diary/exchange/siirtoikkuna.h"

// "Tietojen Vienti": the master writes its employees, price list, event
// types, work sites and units into the exchange folder for the scale
// computers; a scale computer writes its diary events for the master.
class TFmPaivakirjaVie : public TFmPaivakirjaSiirto {
    Q_OBJECT
public:
    explicit TFmPaivakirjaVie(QWidget *owner = nullptr);

    void BtnOkClick() override;

protected:
    void roolinOtsikot(bool isanta) override;
};
