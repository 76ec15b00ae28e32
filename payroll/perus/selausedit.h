#pragma once

#include "framework/controls/luopuminen.h"
#include "payroll/yhteiset/formedit.h"

class Dataset;
class QAction;
class QPushButton;
class QShowEvent;

// The base of the basic data's record editors, which work in place on a row
// of the data module and browse along a list: the actions previous and next
// (Page Up, Page Down), OK, cancel and the release of protected fields
// (Ctrl+Alt+V), with the row of buttons that shows them. Closing the window
// with changes typed since it showed the row asks "Talletetaanko muutokset
// ?": Yes is OK, No drops them; a default it filled in itself is no change. Esc and "Peruuta" drop typed changes after asking
// "Hylätäänkö tehdyt muutokset?".
class TSelausEdit : public TFormEdit {
    Q_OBJECT
public:
    QPushButton *BtnEd;
    QPushButton *BtnSeur;
    QAction *Act_Edellinen;
    QAction *Act_Seuraava;
    QAction *Act_OK;
    QAction *Act_Peruuta;
    QAction *Act_VapautaKentat;

    // Enables or disables browsing: the two buttons and their actions.
    void SallSelaus(bool sallittu);
    // One row back (-1) or forward (1).
    virtual void BtnSelausClick(int suunta) = 0;
    virtual void Act_OKExecute() = 0;
    virtual void Act_VapautaKentatExecute() = 0;

protected:
    using TFormEdit::TFormEdit;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Esc and "Peruuta": asks before typed changes are dropped; on "Peruuta"
    // the editor stays open with the typing in place.
    void reject() override;
    // Makes the actions and adds their button row to the foot of the form;
    // "Peruuta" cancels the pending edit of `rivi` and closes with Cancel.
    void luoSelaustoiminnot(Dataset *rivi);

private:
    // Steps one row and remembers the row stepped to (KirjoituksenAlku).
    void selaa(int suunta);
    // Cancels the pending edit and closes with Cancel, unasked.
    void luovu();

    Dataset *m_rivi = nullptr;
    KirjoituksenAlku m_alku;
};
