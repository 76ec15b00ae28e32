#pragma once

#include "framework/controls/tarkistettuedit.h"

#include <QVariant>

class DataLink;
class QComboBox;
class QToolButton;
class Dataset;
class Field;

// A line edit bound to a text field: it shows the field of the current row,
// and a changed text is written to the field when the edit is left (the
// dataset goes into edit state for it). A text its rule refuses
// (setTarkistus) is not written: it stays, marked, for correction.
class TKenttaEdit : public TTarkistettuEdit {
    Q_OBJECT
public:
    explicit TKenttaEdit(QWidget *parent = nullptr);

    void sido(Dataset *dataset, const QString &kentta);
    Field *field() const;
    // Writes the text to the field when it differs from the field's value
    // and the rule takes it.
    void kirjoita();
    // Writes a text the rule takes; the refusal's message.
    QString otaKirjoitettu() override;
    // Shows the field's value again.
    void luovu() override { nayta(); }

private:
    void nayta();

    DataLink *m_link;
};

// A combo box of (text, number) items bound to an integer field.
class TKenttaValinta : public QObject {
    Q_OBJECT
public:
    TKenttaValinta(QComboBox *combo, QObject *parent = nullptr);
    void sido(Dataset *dataset, const QString &kentta);

private:
    void nayta();
    QComboBox *m_combo;
    DataLink *m_link;
};

// Writes `arvo` into the field of the current row, putting the dataset into
// edit state first when it is browsing.
void AsetaKentta(Dataset &dataset, const QString &kentta, const QVariant &arvo);

// An edit with its button on the right, as one row of a form.
QWidget *KenttaJaNappi(QWidget *edit, QToolButton *nappi);

// The folder dialog "Valitse hakemisto", starting at `polku` when that folder
// exists; the folder chosen, empty when cancelled.
QString ValitseKansio(QWidget *parent, const QString &polku);
