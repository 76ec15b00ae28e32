#pragma once

#include "framework/forms/kqdialog.h"

class QLabel;
class QLineEdit;
class TRadioGRP;

// The update client's dialog: a message and an information text (HTML the
// client has made safe), and below them, when asked for, the update mode and
// the user's update credentials. "Tarkista päivitykset" closes it with
// Retry, "&Avaa kansio" with Ignore.
class TKQUpdateDialogFRM : public TKQDialog {
    Q_OBJECT
public:
    enum Result { Cancel = QDialog::Rejected, OK = QDialog::Accepted, Retry = 4, Ignore = 5 };

    explicit TKQUpdateDialogFRM(QWidget *owner = nullptr);

    QLabel *LabelMessage;
    QLabel *LabelInfo;
    QWidget *PanelBottom;
    TRadioGRP *RadioGroupPaivitystapa;
    QWidget *PanelTunnukset;
    QLineEdit *EditAsiakasID;
    QLineEdit *EditNettiSalasana;
    QAction *ActionCheck;
    QPushButton *ButtonCheck;
    QAction *ActionOpenFolder;
    QPushButton *ButtonOpenFolder;

    void setTexts(const QString &messageHtml, const QString &infoHtml);
    // Shows the mode and the credentials, with "Tarkista päivitykset".
    void showSettings(int mode, int asiakasId, int nettiSalasana);
    // Shows the credentials only.
    void showCredentials(int asiakasId, int nettiSalasana);
    void showOpenFolder();

    // The mode chosen (the item index plus 1) and the credentials typed.
    int mode() const;
    int asiakasId() const;
    int nettiSalasana() const;
};
