#pragma once

#include "diary/gridpohja.h"
#include "framework/controls/luopuminen.h"
#include "payroll/yhteiset/formedit.h"

class QPushButton;
class QShowEvent;
class QToolButton;

// The record-edit dialog of a grid window: it posts or cancels the record of
// the edit dataset, steps the grid window's browse dataset with PgUp and
// PgDn, and keeps the two on the same record as the diary's refresh mode
// says (in the manual mode the browse dataset is re-read only when asked).
class TFormPaivakirjaEditPohja : public TFormEdit {
    Q_OBJECT
public:
    explicit TFormPaivakirjaEditPohja(QWidget *owner = nullptr);

    QWidget *PanelData;
    QWidget *PanelButton;
    QToolButton *BtnEd;
    QToolButton *BtnSeur;
    QPushButton *BtnOk;
    QPushButton *BtnPeruuta;
    QAction *Act_OK;
    QAction *Act_Peruuta;
    QAction *Act_Edellinen;
    QAction *Act_Seuraava;

    // The edited dataset and the grid window's browse dataset.
    Dataset *dsEdit = nullptr;
    Dataset *dsSelaus = nullptr;
    QString AvainKentta;

    void Act_OKExecute();
    void Act_PeruutaExecute();
    void Act_EdellinenExecute();
    void Act_SeuraavaExecute();

    virtual void PaikannaSelaus();
    virtual void PaivitaSelaus();
    virtual void PaikannaMuokattava();

    // The grid window's class-level operation, for the dialogs' speed buttons.
    template <class W>
    static int CreateAndShowModal()
    {
        return TFormGridEditPohja::CreateAndShowModal<W>();
    }

    // The refresh mode of the diary ([Vaaka] PaivitusTila); 0 without a company open.
    static int PaivitysTila();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Esc, "Peruuta" and X: asks before typed changes are dropped; on
    // "Peruuta" the dialog stays open with the typing in place.
    void reject() override;
    // Whatever is not posted is cancelled however the dialog closes.
    void done(int tulos) override;
    void showEvent(QShowEvent *event) override;
    // Whether something typed differs from the record as the dialog showed
    // it: the stored one, or a new one's defaults (muistaAlku).
    bool muutettu() const;
    // The record as the dialog shows it now is where typing begins: when
    // shown, stepped to another record or a new one begun.
    void muistaAlku();
    // The browse dataset on the key of the edit dataset's record.
    void paikannaSelausAvaimelle();
    void siirra(int suunta);
    // Every value typed into a field and not yet written is taken; false,
    // with the refusal shown, while a field holds a value it refuses.
    bool otaKirjoitetut();
    // Why the record being edited is not stored as it stands: the dialog's
    // own rule, told to the user with what to change; empty when it is.
    virtual QString tallennusEste() const { return {}; }
    // Whether the record being edited may be stored as it stands; tells the
    // user why not (tallennusEste).
    virtual bool tallennusSallittu();
    // Stores the record being edited; false, with the reason shown, when it
    // was not stored.
    bool tallenna();
    // Tells the user why the record was not stored: a duplicate key, or the
    // rule or database error's own text.
    static void IlmoitaTallennusvirhe(const std::exception &e);

private:
    KirjoituksenAlku m_alku;
};
