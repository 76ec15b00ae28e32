#pragma once

#include "framework/forms/kqform.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// The common frame of the diary's export and import windows: the chosen
// exchange folder (remembered between uses), the progress bar and the
// buttons "Valitse", the action and "Peruuta". The captions follow the
// computer's role once a folder has been chosen.
class TFmPaivakirjaSiirto : public TCustomKQForm {
    Q_OBJECT
public:
    QLabel *polkuLabel;
    QProgressBar *edistyminen;
    QPushButton *Button1;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;

    // The chosen folder.
    QString Hakemisto;

    void Button1Click();
    virtual void BtnOkClick() = 0;

    // [Vaaka] Isanta of the company: the payroll computer.
    static bool isanta();
    // [Vaaka] Vaaka_id of the company, as written.
    static QString vaakaId();

protected:
    TFmPaivakirjaSiirto(QWidget *owner, const QString &nimi, const QString &otsikko, const QString &edistymisSelite,
                        const QString &toiminto);
    void showEvent(QShowEvent *event) override;
    // Window and button captions of the master and of a scale computer.
    virtual void roolinOtsikot(bool isanta) = 0;
    // A place above the progress bar for the descendant's controls.
    QVBoxLayout *lisaAlue;
    // An information box with OK and Peruuta; true on OK.
    bool naytaIlmo(const QString &teksti);
    // An error box with OK and Peruuta.
    void naytaVirhe(const QString &teksti);

private:
    void asetaHakemisto(const QString &kansio);
};
