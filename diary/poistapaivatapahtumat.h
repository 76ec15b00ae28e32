#pragma once

#include "diary/tapahtumapoisto.h"
#include "framework/forms/kqform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TPvmEdit;

// "Päivätapahtumien poisto": a wizard that deletes many diary events at
// once, chosen by event date, entry time, event type, source station and
// person, and optionally row by row. The summary page counts and lists the
// events; one question before deleting. The filters are kept for the next
// use in the same run.
class TfmPoistaPaivatapahtumat : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TfmPoistaPaivatapahtumat(QWidget *owner = nullptr);

    QStackedWidget *Sivut;
    QCheckBox *chPvm;
    TPvmEdit *DateTimePicker1;
    TPvmEdit *DateTimePicker2;
    QCheckBox *chSyottoPVM;
    TPvmEdit *DateTimePicker3;
    TPvmEdit *Edit1;
    TPvmEdit *DateTimePicker4;
    TPvmEdit *Edit2;
    QCheckBox *CheckBox1;
    QComboBox *ComboTLaji;
    QCheckBox *CheckBox2;
    QLineEdit *Edit3;
    QCheckBox *cbHenkilo;
    QComboBox *ComboHenkilo;
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QLabel *lblPoistoRivimaara;
    QLabel *lblPoistoPvm;
    QLabel *Label26;
    QLabel *Label23;
    QLabel *Label24;
    QLabel *lblHenkilo;
    QTableWidget *memPoisto;
    QPushButton *Button14;
    QPushButton *Button1;
    QPushButton *Button2;

    void Button1Click();
    void Button14Click();
    void MuodostaYhteenveto();
    void PoistaTapahtumat();
    int laskePoistettavat() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *sivu(const QString &valinta, QCheckBox *&laatikko, const QList<QPair<QString, QWidget *>> &kentat);
    void naytaSivu(int sivu);
    QList<tapahtumapoisto::Ehdokas> m_ehdokkaat;
};
