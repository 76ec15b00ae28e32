#pragma once

#include "data/tyontekijarajaus.h"
#include "framework/search/kqdbgriddialog.h"

class Table;
class TRadioGRP;

// A searchable grid of the company's employees, limited to current, ended or
// all employees. OK (or a double click) answers with the chosen employee's
// number, picker number and name; Peruuta clears them.
class TfrmTyontekijahaku : public TKQDBGridDialog {
    Q_OBJECT
public:
    explicit TfrmTyontekijahaku(QWidget *owner = nullptr);

    Table *tblHenkilot;
    TRadioGRP *RadioGroup1;

    // Set by the caller (at most one true); written back when the user changes the list.
    bool NykyisetTyontekijat = false;
    bool KaikkiTyontekijat = false;
    bool LopettaneetTyontekijat = false;
    int MiKaFiltteriValittuna() const { return m_filtteri; }

    int TekijaNro = 0;
    int PoimijaNro = 0;
    QString TyontekijanNimi;

    // The list of the caller's own filter, and the filter the properties choose.
    void AsetaRajaus(TyontekijaRajaus rajaus);
    TyontekijaRajaus Rajaus() const;

    // Whether the employee of grid row `rivi` has left (drawn grey).
    bool Lopettanut(int rivi) const;

    void RadioGroup1Click();
    // Edit (F2, Enter, double click without OK): the employee editor on the
    // chosen employee; afterwards the list moves to the employee edited.
    void DataSetEdit1Execute();
    void AsetaSuodatin();
    QString GetSearchFields(Dataset *dataset, bool all) override;
    void done(int result) override;

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DBGrid1TitleSortClick(QString &sortFieldNames);
    void setFiltteri(int item);

    int m_filtteri = 0;
};
