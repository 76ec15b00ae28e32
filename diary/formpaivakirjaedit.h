#pragma once

#include "diary/editpohja.h"
#include "diary/syottotuki.h"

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
    virtual bool Act_LisaaExecute();
    void HaeAHinta();
    void SiirryNumeroon();
    bool PoimijaTila() const { return m_poimijaTila; }

protected:
    // For a form that lays the same fields out itself: the fields are made
    // and wired, not laid out.
    struct OmaAsettelu {};
    TFormPaivakirjaEdit(QWidget *owner, OmaAsettelu);

    void showEvent(QShowEvent *event) override;
    // In the manual refresh mode the list is brought up to date as the form closes.
    void done(int tulos) override;
    // The rules of leaving the number field.
    virtual void numerostaPoistuttu();
    void laskeYhteensa();
    bool muokattavana() const;
    // The number refused in its field and not corrected since, or a new
    // event's worker not current on the event's date.
    QString tallennusEste() const override;
    // A refusal puts the focus back into the number field.
    bool tallennusSallittu() override;
    // Posts the event, brings the list to it and inserts the next one; false
    // when the post or the insert was refused (the user was told why).
    bool tallennaJaAloitaUusi();
    syottotuki::Kentat kentat() const;
    // The rules of leaving the fields, run once each has written its value.
    syottotuki::Poistumiset *Poistumiset;

private:
    void luoKentat();
    void asettele();
    // The unit of the event's type beside "Määrä", read again when the type
    // or the event changes while the form is shown.
    void naytaYksikko();

    bool m_poimijaTila = false;
    QVariant m_yksikonLaji;
};
