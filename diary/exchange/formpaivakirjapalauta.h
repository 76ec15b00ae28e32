#pragma once

#include "framework/forms/kqdialog.h"

class QLabel;
class QListWidget;

// "Varmuuskopion Palautus": one of the scale station's automatic backups of
// the diary put back in place of the company's events, after two questions;
// the events replaced are saved as a backup file first.
class TFmPaivakirjaPalauta : public TKQDialog {
    Q_OBJECT
public:
    explicit TFmPaivakirjaPalauta(QWidget *owner = nullptr);

    QLabel *Varmuuskopiontihakemisto;
    QListWidget *ListBoxVarmuuskopiot;
    QLabel *Luotupvm;
    QLabel *Muokattupvm;
    QLabel *Tietuemaara;

    // The backup folder, [Vaaka] Varmuuskopiointi_hakemisto.
    QString Kansio;

    void ListBoxVarmuuskopiotClick();
    void ActionOKExecute();

protected:
    void showEvent(QShowEvent *event) override;
};
