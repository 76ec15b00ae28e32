#pragma once

#include "framework/forms/datasetactions.h"
#include "framework/forms/kqdialog.h"
#include "framework/search/kirjoitushaku.h"
#include "framework/search/kqmask.h"

#include <QPointer>

class QComboBox;
class QKeyEvent;
class QMenu;
class QRadioButton;
class QTimer;
class QToolBar;
class Query;
class SearchDelay;

// A query parameter a lookup can fill.
struct TParamRef {
    Query *query = nullptr;
    QString name;
};

// The library's dialog over one dataset: insert, copy, edit and delete, a
// search box that finds or filters as the user types, record navigation
// and OK / Peruuta. It posts (after OK) or cancels pending edits when it
// closes and keeps its search settings per form. The class-level Lookup
// family lets a caller pick a record and take its key values.
class TKQDBDialog : public TKQDialog {
    Q_OBJECT
public:
    explicit TKQDBDialog(QWidget *owner = nullptr);
    ~TKQDBDialog() override;

    QComboBox *ComboBoxSearch;
    QRadioButton *RadioButtonSearch;
    QRadioButton *RadioButtonFilter;
    QTimer *TimerSearch;
    QMenu *PopupMenuSearch;
    QAction *MenuItemSearchFind;
    QAction *MenuItemSearchFilter;
    QAction *MenuItemSearchFilterClear;
    QAction *DataSetFirst1;
    QAction *DataSetPrior1;
    QAction *DataSetNext1;
    QAction *DataSetLast1;
    TKQDataSetDelete *DataSetDelete1;
    TKQDataSetInsert *DataSetInsert1;
    TKQDataSetCopy *DataSetCopy1;
    TKQDataSetEdit *DataSetEdit1;
    QAction *DataSetPost1;
    QAction *DataSetCancel1;
    // "&Virkistä" (F5): the records read again, the current one kept.
    QAction *DataSetRefresh1;
    TKQDataSetSearch *DataSetSearch1;
    // The previous and next drop-down buttons again, at the foot beside OK.
    QToolBar *ToolBarButtons;
    QAction *ActionSearchFilterClear;

    Dataset *dataSet() const { return m_dataset; }
    TKQSearchType searchKind() const { return m_searchKind; }

    virtual void SetDataSet(Dataset *dataset);
    virtual bool OpenDataSet();
    // Posts pending edits after OK (cancels them otherwise); a failing post throws.
    virtual bool CheckDataSet();
    TKQDataSetMaskFilter &GetFilterMask() { return m_filterMask; }
    TKQDataSetMaskFind &GetFindMask() { return m_findMask; }
    virtual void LoadSearchSettings();
    virtual void SaveSearchSettings();
    // The fields searched by default; `all` asks for the longer list of the settings dialog.
    virtual QString GetSearchFields(Dataset *dataset, bool all);

    // Copies the current record's key values (KeyFields ";"-separated) into
    // the target; an empty dataset clears it. An unknown name throws before
    // anything changes.
    void AssignResult(Dataset &dataset, const QString &keyFields, Field &target);
    void AssignResult(Dataset &dataset, const QString &keyFields, const QList<Field *> &targets);
    void AssignResult(Dataset &dataset, const QString &keyFields, const TParamRef &target);
    void AssignResult(Dataset &dataset, const QString &keyFields, const QList<TParamRef> &targets);
    void AssignResult(Dataset &dataset, const QString &keyFields, QVariant &target);

    virtual void Search(const QString &text, bool first, bool backward);
    virtual void SearchMultiSelect(const QString &text);
    virtual bool FindText(const QString &text, bool first, bool backward);
    virtual void FilterText(const QString &text);
    virtual void ClearFilter();
    void SetSearchKind(TKQSearchType kind);
    // Passes a typing key from another control on to the search box; true
    // when the key went there or ran a find.
    bool TypeToSearch(QWidget *sender, QKeyEvent *event);

    void DataSetRefresh1Execute();
    void ComboBoxSearchChange();
    void TimerSearchTimer();
    void PopupMenuSearchPopup();
    void ActionSearchFilterClearExecute();
    void DataSetSearch1ExecuteEditor(Dataset &dataset);
    QStringList searchHistory() const;

    // The class-level family. D is the dialog class; a null dataset means
    // the dialog's own. The dialog is always freed; the result is the modal result.
    template <class D>
    static int Execute(QWidget *owner, Dataset *dataset = nullptr)
    {
        const std::unique_ptr<D> dialog(prepared<D>(owner, dataset));
        return dialog->exec();
    }
    template <class D, class Target>
    static int Lookup(QWidget *owner, Dataset *dataset, const QString &keyFields, Target &&target,
                      const QString &searchText = QString())
    {
        const std::unique_ptr<D> dialog(prepared<D>(owner, dataset));
        return dialog->lookup(keyFields, target, searchText);
    }
    template <class D>
    static D *ShowForm(QWidget *owner, Dataset *dataset = nullptr)
    {
        D *dialog = prepared<D>(owner, dataset);
        dialog->show();
        return dialog;
    }

    int lookup(const QString &keyFields, Field &target, const QString &searchText);
    int lookup(const QString &keyFields, const QList<Field *> &targets, const QString &searchText);
    int lookup(const QString &keyFields, const TParamRef &target, const QString &searchText);
    int lookup(const QString &keyFields, const QList<TParamRef> &targets, const QString &searchText);
    int lookup(const QString &keyFields, QVariant &target, const QString &searchText);

    // OK refuses a text typed into the search box that the list does not
    // show; false, the refusal shown on the box, then.
    bool HakuKelpaa();
    // A row chosen in the list: the typed search no longer stands in its way.
    void lopetaHaku();

    void done(int result) override;
    // The calculator serves a data-aware edit or combo box on a numeric field that can be changed.
    bool hasCalculator(QWidget *control) const override;

protected:
    void formCreate() override;
    void doneForm() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Keys of the search box; true when the key was used.
    virtual bool ComboBoxSearchKeyDown(QKeyEvent *event);
    // Positions the dataset on `start`, else on the first match of the search text.
    int locateAndShow(const QString &keyFields, const QVariant &start, const QString &searchText,
                      const std::function<void(Dataset &)> &assign);

private:
    template <class D>
    static D *prepared(QWidget *owner, Dataset *dataset)
    {
        D *dialog = createForm<D>(owner);
        if (dataset)
            dialog->SetDataSet(dataset);
        dialog->OpenDataSet();
        return dialog;
    }
    void addToHistory();
    // The values of the key fields, one per name; throws for an unknown name.
    QVariantList keyValues(Dataset &dataset, const QString &keyFields) const;
    // The typed text looked for as the search kind looks: whether the list shows a row of it.
    bool haeKirjoitettu(const QString &text);

    QPointer<Dataset> m_dataset;
    TKQDataSetMaskFind m_findMask;
    TKQDataSetMaskFilter m_filterMask;
    TKQSearchType m_searchKind = TKQSearchType::Find;
    SearchDelay *m_delay;
    Kirjoitushaku m_haku;
};
