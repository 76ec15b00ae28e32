#pragma once

#include "filings/tax/lomakkeensummaedit.h"

#include <QDialog>
#include <QString>

class TPvmEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TAlignEdit;
class TValueComboBox;

// The credit transfer slip of the employer's self-assessed taxes: the
// payroll's payments handed by the return or the monthly report, the
// bookkeeping's VAT and other taxes typed here, the receiving account, the
// reference and the due date. Printing fills the data module's slip table
// with the bank barcode and hands it to the report hub.
class TfrmTilisiirtoYhteinen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTilisiirtoYhteinen(QWidget *parent = nullptr);

    // Set by the creating window before the slip is shown.
    void AsetaKutsuja(const QString &kutsuja);
    void AsetaEnnakonpidatys(const QString &summa);
    void AsetaLahdevero(const QString &summa);
    void AsetaSairausvakuutusmaksu(const QString &summa);
    void AsetaKohdekausi(const QString &kausi); // "1".."12" or "Q1".."Q4"
    void AsetaVuosi(const QString &vuosi);

    void TaytaIBANValinta();
    void AsetaErapaiva();
    void LaskeYhteensa();
    void ActTulostaExecute();
    // "...": the bank-account editor; the chosen account becomes the payer's.
    void Button1Click();

    // The chosen receiving account.
    QString SaajanIBAN() const { return m_iban; }
    QString SaajanBIC() const { return m_bic; }
    QString SaajanPankki() const { return m_pankki; }

    TValueComboBox *cbIBAN;
    QLineEdit *EditTililta;
    QPushButton *Button1;
    QLineEdit *EditViitenro;
    QLabel *lblRfalku;
    QLabel *lblViitehuomautus;
    QLineEdit *Editverotiliviitevanha;
    TPvmEdit *dtErapaiva;
    QLineEdit *edKohdekausi, *edVuosi;
    QLabel *lbl604, *lbl608;
    TLomakkeenSummaEdit *_604, *_608, *_610;
    QLabel *lblPalkatYhteensa;
    QLineEdit *edKpKausi, *edKpVuosi;
    TLomakkeenSummaEdit *_308, *_309, *_310;
    QLabel *lblKirjanpitoYhteensa;
    QLabel *lblKaikkiYhteensa;
    QPushButton *btnTulosta, *btnPeruuta, *btnOhje;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;

private:
    void FormActivate();
    void EditViitenroExit();
    void EditverotiliviitevanhaExit();
    void plVuosiChange();
    // An amount that reads as a number is shown as money, thousands apart.
    void muotoileSumma(TAlignEdit *edit);
    void summaExit(TAlignEdit *edit);
    void TallennaTiedot();
    void valitseIBAN();

    QString m_kutsuja;
    QString m_ennakonpidatys, m_lahdevero, m_sairausvakuutusmaksu, m_kausi, m_vuosi;
    QString m_iban, m_bic, m_pankki;
    double m_yhteensa = 0;
    int m_pankkitili = 0;
    bool m_aktivoitu = false;
};
