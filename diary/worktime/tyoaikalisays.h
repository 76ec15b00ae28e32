#pragma once

#include "diary/worktime/tyoaikarivi.h"
#include "framework/controls/luopuminen.h"
#include "framework/forms/kqform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAikaEdit;
class TPvmEdit;
class TRadioGRP;
class TVNQuery;

// The window of one working-time row: the employee, the start and end of
// work and of the break (each a date and a time), "Ei taukoa", the total
// (computed) and a comment. In add mode it stores a new row; in edit mode
// (Muokkaa) it replaces the row it was given; with PalautaVain it stores
// nothing and its caller reads Rivi() after OK. "Peruuta", Esc and the X
// drop what was typed after asking "Hylätäänkö tehdyt muutokset?".
class TfmTyoaikaLisays : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TfmTyoaikaLisays(QWidget *owner = nullptr);

    TRadioGRP *rdttComboFiltter;
    QComboBox *comboTyontekija;
    QPushButton *B_AsHaku;
    QWidget *pnMuokkaa;
    QLabel *lblTekijaNro;
    QLabel *lblNimi;
    TPvmEdit *DateEdit971;
    TPvmEdit *DateEdit972;
    TPvmEdit *DateEdit973;
    TPvmEdit *DateEdit974;
    TAikaEdit *cxTimeEdit1;
    TAikaEdit *cxTimeEdit2;
    TAikaEdit *cxTimeEdit3;
    TAikaEdit *cxTimeEdit4;
    QCheckBox *CheckBox1;
    QLineEdit *cxTimeEdit5;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QPushButton *Button2;
    TVNQuery *QueryTyontekijat;

    // Tallenna only closes the window with OK.
    bool PalautaVain = false;
    // In edit mode: the stored start of the row being changed.
    QDateTime AlkuperainenAloitusaika;
    // The employee the drop-down selects when it is next built; -1 after.
    int ValittuTekijaNro = 0;

    // Edit mode on `rivi`: its employee shown instead of the choice, its
    // moments, "Ei taukoa" when its break ends as it starts, its comment.
    void Muokkaa(const TTYoaikaRecord &rivi);
    bool MuokkausTila() const { return m_muokkaus; }
    // The row the fields hold: each moment its date field's day and its time
    // field's time; without a break both break moments are the end.
    TTYoaikaRecord Rivi() const;

    void TeeTyontekijaAlasVetoSql();
    void LaskeKokonaisaika();
    void CheckBox1Click();
    void B_AsHakuClick();
    void Button1Click();
    // "Peruuta", Esc and X: asks before typed changes are dropped; on
    // "Peruuta" the window stays open with the typing in place.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void viesti(const QString &teksti);

    QWidget *m_valinta = nullptr;
    bool m_muokkaus = false;
    bool m_naytetty = false;
    int m_tekijaNro = 0;
    // The boxes as the window showed them: its defaults or the row given.
    LaatikoidenAlku m_alku;
};
