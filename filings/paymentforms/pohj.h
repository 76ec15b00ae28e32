#pragma once

#include "framework/forms/kqdialog.h"

class QComboBox;
class QPushButton;
class QToolButton;
class TKenttaEdit;
class TKenttaValinta;

// "Pankkiohjelmat": the editor of the bank programs (the data module's
// `Tb_POhj`): name, start file or web address, payment-file folder and name,
// and the program type that decides how payment files are named. It cannot
// be left while a name, start file, folder or file name is missing.
class TFrmPOhj : public TKQDialog {
    Q_OBJECT
public:
    explicit TFrmPOhj(QWidget *owner = nullptr);

    TKenttaEdit *DBENimi;
    TKenttaEdit *DBEKpolku;
    TKenttaEdit *DBEMPolku;
    TKenttaEdit *DBEMNimi;
    QComboBox *RxDBCLMPTyyppi;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QPushButton *BtnEd;
    QPushButton *BtnSeur;
    QPushButton *Button1;
    QAction *AcKaynnista;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBEKpolkuExit();
    void DBEMPolkuExit();
    void AcKaynnistaExecute();

    void done(int tulos) override;

protected:
    void formCreate() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    QString kentta(const char *nimi) const;
    void asetaKentta(const char *nimi, const QString &arvo);
    void siirry(bool seuraava);

    TKenttaValinta *m_tyyppi;
    bool m_ohjelmaTarkistettu = false;
    bool m_kansioTarkistettu = false;
};

// True for a start file given as a web address ("http:" or "https:").
bool OnVerkkoosoite(const QString &ohjelma);
