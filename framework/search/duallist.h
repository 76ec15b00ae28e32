#pragma once

#include "framework/forms/kqform.h"
#include "framework/search/filterstringlist.h"
#include "framework/search/listboxmask.h"

#include <QList>
#include <memory>
#include <QPair>

class QComboBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QAbstractItemView;
class QDropEvent;
class QToolBar;
class QToolButton;

// The bare base of the dual-list chooser: the filtering of the candidates
// and the copy event for choosers that copy instead of move.
class TQZDCustomDualListFRM : public TCustomKQForm {
    Q_OBJECT
public:
    using CopyItemEvent = std::function<void(const QString &src, QObject *srcObject, QString &dst, QObject *&dstObject)>;

    explicit TQZDCustomDualListFRM(QWidget *owner = nullptr);

    virtual bool GetFiltered() const = 0;
    virtual void SetFiltered(bool filtered) = 0;

    TFilterStringList::FilterItemsEvent OnFilterItems;
    CopyItemEvent OnCopyItem;
};

// The dual-list chooser: the candidates on the left (any number, searched
// or filtered with the search masks), the chosen items on the right, and
// the buttons between them to move items across and to order the chosen
// ones. Descendants add the candidates to GetSrcItems() and read
// GetDstItems() after OK.
class TQZDDualListFRM : public TQZDCustomDualListFRM {
    Q_OBJECT
public:
    enum SearchKind { Filter = 0, Find = 1 };

    explicit TQZDDualListFRM(QWidget *owner = nullptr);
    ~TQZDDualListFRM() override;

    QLabel *LabelSrc;
    QListView *ListBoxSrc;
    QComboBox *ComboBoxSearch;
    QRadioButton *RadioButtonFind;
    QRadioButton *RadioButtonFilter;
    QToolButton *ButtonClearSearch;
    QToolButton *ButtonSearchSettings;
    QPushButton *ButtonInclude;
    QPushButton *ButtonIncludeAll;
    QPushButton *ButtonExclude;
    QPushButton *ButtonExcludeAll;
    QPushButton *ButtonUp;
    QPushButton *ButtonDown;
    QLabel *LabelDst;
    QListWidget *ListBoxDst;
    QPushButton *ButtonOK;
    QPushButton *ButtonCancel;
    QPushButton *ButtonHelp;
    QToolBar *ToolBarSrc;
    QAction *ActionHelp;
    QAction *ActionActions;
    // The search box's pop-up menu.
    QAction *ActionSearchFind;
    QAction *ActionSearchFilter;
    // The menu "&Muokkaa".
    QAction *ActionEditFind;
    QAction *ActionEditFilter;
    QAction *ActionFilterClear;
    QAction *ActionSearchSettings;
    QAction *ActionSort;
    QAction *ActionCalculator;

    TFilterStringList &GetSrcItems() { return m_srcItems; }
    // The chosen items with their objects, in order.
    QList<QPair<QString, QObject *>> GetDstItems() const;
    // The items taken back out of the chosen list.
    const QList<QPair<QString, QObject *>> &removedItems() const { return m_removed; }

    bool GetFiltered() const override { return m_srcItems.Filtered(); }
    void SetFiltered(bool filtered) override;
    int searchKind() const { return m_searchKind; }
    void setSearchKind(int kind);
    virtual void Search(const QString &text);
    virtual void FilterItem(const QString &text, QObject *object, bool &accept);
    virtual void LoadSearchSettings();
    virtual QString GetSearchFields() const { return QString(); }
    virtual void AddItems(const QStringList &texts);
    virtual int CompareItems(const QString &a, const QString &b) const;
    virtual void UpdateButtons();
    QString settingsName() const;

    // Moves the selected candidates right; `walk` (Insert key, button) wraps
    // the left selection to the first item after the last one.
    void include(bool walk);
    void includeAll();
    void exclude();
    void excludeAll();
    void moveUp();
    void moveDown();
    void clearSearch();
    void executeSearchSettings();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<int> selectedSrcRows() const;
    void selectSrcRow(int row);
    // Moves the selected chosen items `step` places, not past the ends.
    void moveChosen(int step);
    void moveCandidate(int from, int to);
    // A drop from one of the lists: across includes or excludes, within orders.
    bool dropItems(QAbstractItemView *target, QDropEvent *event);

    TFilterStringList m_srcItems;
    FilterStringListModel *m_srcModel;
    std::unique_ptr<TKQListBoxMaskFind> m_findMask;
    std::unique_ptr<TKQListBoxMaskFilter> m_filterMask;
    QList<QPair<QString, QObject *>> m_removed;
    int m_searchKind = Filter;
};
