#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class TKQDBGrid;

// "Vuosi-ilmoitustietojen korjaus": the collected annual notification in
// three grids, one page a part, for correction before it is written. What
// is typed changes the data module's memory tables at once; neither button
// takes it back, and the next writing and printing use it. A cell takes
// only a value of its column's kind (an amount in the Finnish form), and
// only in a column whose correction the files and printouts carry
// (VuosiIlmoituksenKorjauseste says why another is not corrected).
class TFormVuosiIlmKorjaus : public QDialog {
    Q_OBJECT
public:
    explicit TFormVuosiIlmKorjaus(QWidget *parent = nullptr);
    ~TFormVuosiIlmKorjaus() override;

    QTabWidget *PageControl1;
    TKQDBGrid *gridSaajakohtainen;
    TKQDBGrid *gridLahdevero;
    TKQDBGrid *gridYhteenveto;
    QWidget *tabYhteenveto;
    QPushButton *btnOK;
    QPushButton *btnPeruuta;

    // The message a text typed into a cell of `kentta` gets; empty when it
    // is taken.
    static QString SolunTarkistus(const class Field &kentta, const QString &teksti);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PageControl1Change(int sivu);
};
