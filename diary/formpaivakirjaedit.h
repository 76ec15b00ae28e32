#pragma once

#include "diary/editpohja.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TDBPvmEdit;

// The diary's entry form ("Tapahtuman syöttö"): one event typed field by
// field, or, from "Lisää", stored at once with the next one started on the
// same date, event type, price and work site for fast serial entry. The
// price follows the event type, work site and worker until the user locks it.
class TFormPaivakirjaEdit : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaEdit(QWidget *owner = nullptr);

    TDBPvmEdit *EditPvm;
    TDBComboBox *ComboTLaji;
    TDBEdit *DBEditAHinta;
    QCheckBox *cbLukitseHinta;
    TDBComboBox *ComboTyokohde;
    TDBEdit *DBEditKorjaus;
    QLabel *LabelKuitattu;
    QLabel *LabelPoimijanumero;
    TDBEdit *DBEditPoimijaNro;
    TDBComboBox *RxComboTyontekija;
    TDBEdit *DBEditMaara;
    QLineEdit *ComboYksikko;
    TDBEdit *DBEditYhteensa;
    QPushButton *BtnLisaa;
    QPushButton *BitBtn1;
    TDBMemo *MemoLisatietoja;
    TDBEdit *DBEdit3;

    // Stores the event and starts the next one; false when it was refused.
    bool Act_LisaaExecute();
    void HaeAHinta();
    void SiirryNumeroon();
    bool PoimijaTila() const { return m_poimijaTila; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    void luoKentat();
    void taytaListat();
    void asetaNumerokentta(bool poimija);
    void numerostaPoistuttu();
    void laskeYhteensa();
    bool muokattavana() const;

    bool m_poimijaTila = false;
};
