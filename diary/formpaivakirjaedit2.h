#pragma once

#include "diary/formpaivakirjaedit.h"

#include <array>

// The customised entry form ("Lisää2"): the fields of the entry form on one
// panel, the event type and work site also by number, with a check box
// beside each field. A ticked field keeps its value from one event to the
// next and the cursor passes it by, so that a run of events is typed in
// the fields that change. The boxes are set in the settings mode
// ("Asetukset"), where nothing else can be touched.
class TFormPaivakirjaEdit2 : public TFormPaivakirjaEdit {
    Q_OBJECT
public:
    explicit TFormPaivakirjaEdit2(QWidget *owner = nullptr);

    TDBEdit *DBEdit_TapL;
    TDBEdit *DBEdit_TKn;
    QLabel *LabelOhje;
    QPushButton *BtnAsetukset;
    QCheckBox *cb_pvm;
    QCheckBox *cb_TLn;
    QCheckBox *cb_TLni;
    QCheckBox *cb_TKn;
    QCheckBox *cb_TKni;
    QCheckBox *cb_a;
    QCheckBox *cb_LK;
    QCheckBox *cb_tja;
    QCheckBox *CB_hlo;
    QCheckBox *cb_kpl;

    // The form edits a stored event: its button reads "OK".
    bool MuokkausTila = false;
    // The first entry field on the cursor's path; none before the first showing.
    QWidget *EnsimmainenKentta = nullptr;

    // "Lisää" (or "OK" when editing).
    bool Act_LisaaExecute() override;
    // "Asetukset": into the settings mode or out of it.
    void Act_asetuksetExecute();
    bool AsetusTila() const { return m_asetusTila; }
    // The unticked fields are the cursor's path; the first of them is EnsimmainenKentta.
    void AsetaSarkaimet();
    void SiirryEnsimmaiseen();

protected:
    void showEvent(QShowEvent *event) override;
    void numerostaPoistuttu() override;

private:
    struct Pari {
        QCheckBox *ruutu;
        QWidget *kentta;
    };
    void luoRuudut();
    void asettele();
    void asetaAsetusTila(bool paalla);
    syottotuki::Pidettavat pidettavat() const;

    // The boxes and their fields in the order of the cursor's path.
    std::array<Pari, 10> m_parit;
    // What the settings mode disables besides the entry fields.
    QList<QWidget *> m_muut;
    bool m_asetusTila = false;
};
