#pragma once

#include "payroll/paa/salasana.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The start-up prompt: OK, cancel, or "Vaihda salasana" (result 10).
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int mrVaihda = 10;
    explicit TPasswordDlg(QWidget *parent = nullptr);

    QLineEdit *Password = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *B_VaihdaPass = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The change dialog: a new password of 5 to 10 characters, typed twice.
class TChangePwdDlg : public QDialog {
    Q_OBJECT
public:
    explicit TChangePwdDlg(QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    void OKBtnClick();
};

// The password dialogs as windows and message boxes.
class SalasanaIkkunat : public SalasanaDialogit {
public:
    Kysely kysy(QString &salasana) override;
    bool yritaUudelleen() override;
    bool vaihda(QString &uusi) override;
    void ilmoita(const QString &teksti) override;
};
