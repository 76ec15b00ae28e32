#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QRadioButton;

// The find dialog of the lists: a text and the direction, searching
// downwards at start; "Etsi seuraava" runs onEtsi and the dialog stays open.
class TEtsiDialogi : public QDialog {
    Q_OBJECT
public:
    explicit TEtsiDialogi(QWidget *parent = nullptr);
    QString teksti() const;
    void setTeksti(const QString &teksti);
    bool alas() const;
    // Runs the search as the button does.
    void etsi();
    std::function<void(const QString &teksti, bool alas)> onEtsi;

    QLineEdit *Teksti;
    QRadioButton *Alas;
    QRadioButton *Ylos;
};
