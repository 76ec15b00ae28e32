#pragma once

#include "framework/forms/kqdialog.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <functional>

class Dataset;
class KayttajaViestit;
class QComboBox;
class QLabel;
class QPushButton;
class TDBPvmEdit;
class TRadioGRP;
class TVNQuery;
class TVNQueryPer32;

// The add-pay dialog "Palkanmaksu tapahtuman lisäys": the employee, the pay
// period, the payment day and the payment kind of a new pay, edited straight
// in the pay header row the caller has appended to the data module's pay
// table. "Jatka" closes with OK only when the checks pass; the caller posts
// or cancels the row.
class TF_LisaaPalkka : public TKQDialog {
    Q_OBJECT
public:
    explicit TF_LisaaPalkka(QWidget *owner = nullptr);

    QComboBox *RxDBLookupCombo1;
    QPushButton *Button1;
    TRadioGRP *rdttComboFiltter;
    TDBPvmEdit *DbDateEdit971;
    TDBPvmEdit *DbDateEdit972;
    TDBPvmEdit *DbDateEdit973;
    QComboBox *RxDBLookupCombo2;
    QPushButton *B_vaihda;
    QComboBox *RxDBLookupCombo3;
    QLabel *lblVerokortti;
    QLabel *lblVaroitus;
    QPushButton *Btn_jatka;
    QPushButton *Btn_cansel;
    TVNQuery *QueryTyontekijat;
    TVNQueryPer32 *Q_SuorLajiOk;

    // The message boxes (the program's own when not set) and the modal
    // showing of the employee search.
    KayttajaViestit *Viestit = nullptr;
    std::function<int(QDialog &)> NaytaModaalisti;

    void TeeTyontekijaSql();
    void NaytaVerokortti();
    void Btn_jatkaClick();
    void Button1Click();
    void B_vaihdaClick();
    // The employee chosen in the employee list: dates, payment kind, person group.
    void RxDBLookupCombo1Change();

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    Dataset &palkka() const;
    KayttajaViestit &viestit() const;
    // Takes the employee into the pay: dates, payment kind, person group, tax card.
    void tekijaValittu(int tekijaNro);
    void naytaTekija();
    void naytaKoodi(QComboBox *lista, const QString &kentta);

    // The date boxes the person typed into, and the dates this dialog put
    // in the others: a box whose date differs from the one put in was
    // changed by the person (the calendar, the arrows).
    QSet<TDBPvmEdit *> m_kirjoitetut;
    QHash<TDBPvmEdit *, QVariant> m_ehdotetut;
};

// Whether a tax card valid from `voimassa` is more than 11 whole months old on `tanaan`.
bool VerokorttiVanha(const QDate &voimassa, const QDate &tanaan);
