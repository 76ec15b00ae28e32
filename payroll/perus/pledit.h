#pragma once

#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/selausedit.h"

#include <QList>
#include <QVariant>

class QAction;
class QGroupBox;
class Table;
class TDBComboBox;
class TDBEdit;
class TDBMemo;

// The pay-type editor: works in place on the data module's pay-type table
// (the current pay year); what may be changed follows the type's edit level.
class TFPLEdit : public TSelausEdit {
    Q_OBJECT
public:
    explicit TFPLEdit(QWidget *owner = nullptr);

    Table *DSPLEdit;
    QAction *Act_TilinValinta;

    TDBEdit *EditPLNro;
    TDBEdit *EditNimi;
    TDBComboBox *ComboTyyppi;
    TDBComboBox *ComboPlusMiinus;
    TDBComboBox *EditYksKuittaus;
    TDBEdit *EditKerroin;
    TDBEdit *EditTili;
    TDBComboBox *comboSaakoMuokata;
    TDBComboBox *ComboVastalaji;
    TDBMemo *MemoSelite;
    QGroupBox *GroupLaskenta;
    QGroupBox *GroupHinta;
    QGroupBox *GroupKaytto;
    QGroupBox *GroupTiliointi;

    // Opens and locks the groups by the edit level.
    void PaivitaOtsikkoJaKentat();
    // What is open now, for the tests and the lock of the table's fields.
    PLEditRyhmat avoimet() const { return m_avoimet; }
    bool numeroAvoin() const;
    void EditYksKuittausChange();
    void comboSaakoMuokataDblClick();
    void Act_VapautaKentatExecute() override;
    // Posts the row and moves one pay type back or forward.
    void BtnSelausClick(int suunta) override;
    // Posts the row and closes with OK.
    void Act_OKExecute() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void avaa(const PLEditRyhmat &ryhmat);
    // The counter pay types offered for the pay type shown.
    void taytaVastalajit();
    void muistaArvot();
    // Posts the row when it is being edited, logging each changed value.
    void postaa();
    QList<QWidget *> m_nimi, m_tyyppi, m_plusMiinus, m_laskenta, m_hinta, m_kaytto, m_selite, m_tiliointi;
    PLEditRyhmat m_avoimet;
    QVariantList m_arvot;
};
