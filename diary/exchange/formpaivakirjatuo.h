#pragma once

#include "diary/exchange/paivakirjasiirto.h"
#include "diary/exchange/siirtoikkuna.h"
#include "diary/exchange/siirtoloki.h"

class QGroupBox;
class QRadioButton;

// "Tietojen tuonti": the master merges the diary events each scale computer
// has exported into its diary, priced by its own price list or as the scale
// priced them; a scale computer takes the master's employees, price list,
// event types, work sites and units in place of its own. The files to take
// come from the exchange folder's siirto.txt; each import is logged in the
// company's tuonti.txt.
class TFmPaivakirjaTuo : public TFmPaivakirjaSiirto {
    Q_OBJECT
public:
    explicit TFmPaivakirjaTuo(QWidget *owner = nullptr);

    QGroupBox *Hinnoittelu;
    QRadioButton *Hinnoittelu_vexarion;
    QRadioButton *hinnoittelu_vaaka;

    // The files of the last reading of siirto.txt.
    QList<siirtoloki::Tiedostot> SiirtoJono;

    void BtnOkClick() override;
    void lueTiedosto();
    void varmistus();
    void kopioinnin_ohjaus(bool vastaus, int indeksi);
    // The merge of one scale file; false after a database error.
    bool vertaa(const QString &tiedosto, paivakirjasiirto::Yhdistetty &tulos, bool &hinnoiteltu);

protected:
    void roolinOtsikot(bool isanta) override;
    void showEvent(QShowEvent *event) override;

private:
    void tuoPerustiedot();
    // Appends `rivit` to the company's import log; a log that cannot be
    // written is reported and the import stays.
    void kirjoitaLogi(const QStringList &rivit);
};
