#pragma once

#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/selaustoiminnot.h"
#include "payroll/yhteiset/formedit.h"

#include <QList>
#include <QVariant>

class QAction;
class QGroupBox;
class QPushButton;
class Table;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

// The pay-type editor: works in place on the data module's pay-type table
// (the current pay year); what may be changed follows the type's edit level.
class TFPLEdit : public TFormEdit {
    Q_OBJECT
public:
    explicit TFPLEdit(QWidget *owner = nullptr);

    Table *DSPLEdit;
    QPushButton *BtnEd;
    QPushButton *BtnSeur;
    QAction *Act_Edellinen;
    QAction *Act_Seuraava;
    QAction *Act_OK;
    QAction *Act_Peruuta;
    QAction *Act_VapautaKentat;
    QAction *Act_TilinValinta;

    TDBEdit *EditPLNro;
    TDBEdit *EditNimi;
    TDBComboBox *ComboTyyppi;
    TDBComboBox *ComboPlusMiinus;
    TDBComboBox *EditYksKuittaus;
    TDBEdit *EditKerroin;
    TDBComboBox *comboSaakoMuokata;
    TDBMemo *MemoSelite;
    QGroupBox *GroupLaskenta;
    QGroupBox *GroupHinta;
    QGroupBox *GroupKaytto;
    QGroupBox *GroupTiliointi;

    void SallSelaus(bool sallittu);
    // Opens and locks the groups by the edit level.
    void PaivitaOtsikkoJaKentat();
    // What is open now, for the tests and the lock of the table's fields.
    PLEditRyhmat avoimet() const { return m_avoimet; }
    bool numeroAvoin() const;
    void EditYksKuittausChange();
    void comboSaakoMuokataDblClick();
    void Act_VapautaKentatExecute();
    void Selaa(int suunta);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void avaa(const PLEditRyhmat &ryhmat);
    void muistaArvot();
    // Posts the row when it is being edited, logging each changed value.
    void postaa();
    QList<QWidget *> m_nimi, m_tyyppi, m_plusMiinus, m_laskenta, m_hinta, m_kaytto, m_selite, m_tiliointi;
    PLEditRyhmat m_avoimet;
    QVariantList m_arvot;
    Selaustoiminnot m_toiminnot;
};
