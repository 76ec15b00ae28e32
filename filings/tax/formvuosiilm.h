#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QLabel;
class QSpinBox;
class TFormTulosta;
class TVuosiIlmoitus;

// "Vuosi-ilmoituksen muodostaminen": the pay year and the parts of the
// annual notification are chosen, the year is collected, then printed,
// corrected and written into the files of the electronic filing. The window
// is either in its settings (year and parts editable) or collected (the
// actions enabled, the settings locked); "Muodosta aineisto" and
// "Asetukset" switch between them.
class TFormVuosiIlm : public QDialog {
    Q_OBJECT
public:
    explicit TFormVuosiIlm(QWidget *parent = nullptr);
    ~TFormVuosiIlm() override;

    QSpinBox *EditPalkkavuosi;
    // Why the proposed year is the last one the tax administration takes;
    // hidden when the year before today is proposed.
    QLabel *lblVuosiPerustelu;
    QGroupBox *gbMuodostetaan;
    QCheckBox *cbErittely, *cbLahdeverot, *cbYhteenveto;
    QCheckBox *EiMAksettujaPalkkoja;
    QPushButton *btnMuodosta, *btnTulosta, *btnKorjaa, *btnKonekielinen, *btnOhje, *btnPoistu;

    // The parts wanted: as checked, and cleared for a part that the last
    // collecting found empty.
    bool Erittely = true;
    bool Lahdeverot = true;
    bool Yhteenveto = true;

    TVuosiIlmoitus &Ilmoitus() const { return *m_ilmoitus; }
    TFormTulosta &Tulostus() const { return *m_tulosta; }

    void btnMuodostaClick();
    void btnTulostaClick();
    void btnKorjaaClick();
    void btnKonekielinenClick();
    void btnOhjeClick();

private:
    void cbMitaTulostetaanExit();
    void asetaKeratty(bool keratty);

    TFormTulosta *m_tulosta;
    TVuosiIlmoitus *m_ilmoitus;
    bool m_keratty = false;
};
