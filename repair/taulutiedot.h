#pragma once

#include "repair/korjausistunto.h"

#include <QDialog>

class QLabel;

// "Tietoja...": the properties of one table.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm(const CURProps &ominaisuudet, QWidget *parent = nullptr);

    // The value beside a label ("Fields:"), for the tests.
    QString arvo(const QString &otsikko) const;

private:
    QList<QPair<QString, QLabel *>> m_arvot;
};
