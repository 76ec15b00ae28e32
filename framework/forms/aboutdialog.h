#pragma once

#include "framework/forms/kqform.h"

class QLabel;
class QPushButton;

// "Tietoja...": the program's name, version, release date and copyright,
// with a link to the system's information.
class TKQAboutDialog : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TKQAboutDialog(QWidget *owner = nullptr);

    QLabel *LabelProductNameValue;
    QLabel *LabelFileVersionValue;
    QLabel *LabelFileLastWriteTimeValue;
    QLabel *LabelLegalCopyrightValue;
    QLabel *ImageIco;
    QLabel *JvLinkLabel1;
    QPushButton *ButtonClose;

    // The lines of the system information the link shows.
    static QString systemInformation();

protected:
    void formCreate() override;

private:
    void showSystemInformation();

    QString m_copyright;
};
