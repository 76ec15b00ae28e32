#include "framework/search/duallist.h"

#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/search/kqmaskdialog.h"
#include "framework/search/searchbox.h"
#include "framework/search/searchhistory.h"

#include "platform/db/collation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton *middleButton(const QString &caption, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setToolTip(hint);
    button->setFixedWidth(40);
    return button;
}

QAction *formAction(QWidget *form, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, form);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
    return action;
}

void selectAll(QAbstractItemView *list, bool invert)
{
    QItemSelectionModel *selection = list->selectionModel();
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        selection->select(model->index(row, 0), invert ? QItemSelectionModel::Toggle : QItemSelectionModel::Select);
}

QMenu *addSelectionMenu(QAbstractItemView *list, QWidget *form, const QList<QAction *> &more)
{
    auto *menu = new QMenu(list);
    QAction *all = menu->addAction(QStringLiteral("Valitse kaikki"));
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    all->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(all);
    QObject::connect(all, &QAction::triggered, form, [list] { selectAll(list, false); });
    QAction *inverse = menu->addAction(QStringLiteral("Käänteinen valinta"));
    QObject::connect(inverse, &QAction::triggered, form, [list] { selectAll(list, true); });
    menu->addActions(more);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
                     [list, menu](const QPoint &pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
    return menu;
}

// The drag of a chooser's list names its form and the list, so that a drop
// knows where the items come from.
const QString DragFormat = QStringLiteral("application/x-vexaro-duallist");

QByteArray dragSource(const QObject *form, const char *list)
{
    return QByteArray::number(quintptr(form)) + ' ' + list;
}

QMimeData *dragData(const QObject *form, const char *list)
{
    auto *data = new QMimeData;
    data->setData(DragFormat, dragSource(form, list));
    return data;
}

class CandidateModel : public FilterStringListModel {
public:
    CandidateModel(TFilterStringList *list, QWidget *form) : FilterStringListModel(list, form), m_form(form) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return FilterStringListModel::flags(index) | Qt::ItemIsDragEnabled;
    }
    QStringList mimeTypes() const override { return {DragFormat}; }
    QMimeData *mimeData(const QModelIndexList &) const override
    {
        return dragData(m_form, "ListBoxSrc");
    }

private:
    QWidget *m_form;
};

class ChosenList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {DragFormat}; }
    QMimeData *mimeData(const QList<QListWidgetItem *> &) const override { return dragData(window(), "ListBoxDst"); }
};

QMenu *addSelectionMenu(QAbstractItemView *list, QWidget *form, const QList<QAction *> &more);

} // namespace

TQZDCustomDualListFRM::TQZDCustomDualListFRM(QWidget *owner)
    : TCustomKQForm(owner)
{
}

TQZDDualListFRM::TQZDDualListFRM(QWidget *owner)
    : TQZDCustomDualListFRM(owner)
{
    m_srcItems.OnCompare = [this](const QString &a, const QString &b, QObject *, QObject *) { return CompareItems(a, b); };

    auto *formLayout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    LabelSrc = new QLabel(left);
    ListBoxSrc = new QListView(left);
    ListBoxSrc->setObjectName(QStringLiteral("ListBoxSrc"));
    ListBoxSrc->setUniformItemSizes(true);
    ListBoxSrc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxSrc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxSrc->setDragEnabled(true);
    ListBoxSrc->viewport()->setAcceptDrops(true);
    m_srcModel = new CandidateModel(&m_srcItems, this);
    ListBoxSrc->setModel(m_srcModel);
    LabelSrc->setBuddy(ListBoxSrc);
    ComboBoxSearch = new QComboBox(left);
    ComboBoxSearch->setObjectName(QStringLiteral("ComboBoxSearch"));
    ComboBoxSearch->setEditable(true);
    ComboBoxSearch->setCompleter(nullptr);
    ComboBoxSearch->setInsertPolicy(QComboBox::NoInsert);
    RadioButtonFind = new QRadioButton(QStringLiteral("Etsi"), left);
    RadioButtonFilter = new QRadioButton(QStringLiteral("Suodata"), left);
    ButtonClearSearch = new QToolButton(left);
    ButtonClearSearch->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    ButtonSearchSettings = new QToolButton(left);
    ButtonSearchSettings->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(ComboBoxSearch, 1);
    searchRow->addWidget(RadioButtonFind);
    searchRow->addWidget(RadioButtonFilter);
    searchRow->addWidget(ButtonClearSearch);
    searchRow->addWidget(ButtonSearchSettings);
    ToolBarSrc = new QToolBar(left);
    ToolBarSrc->setIconSize(QSize(16, 16));
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(LabelSrc, 1);
    topRow->addWidget(ToolBarSrc);
    leftLayout->addLayout(topRow);
    leftLayout->addWidget(ListBoxSrc, 1);
    leftLayout->addLayout(searchRow);

    auto *middle = new QWidget(splitter);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->addStretch(1);
    ButtonInclude = middleButton(QStringLiteral(">"), QStringLiteral("Lisää valitut"), middle);
    ButtonIncludeAll = middleButton(QStringLiteral(">>"), QStringLiteral("Lisää kaikki"), middle);
    ButtonExclude = middleButton(QStringLiteral("<"), QStringLiteral("Poista valitut"), middle);
    ButtonExcludeAll = middleButton(QStringLiteral("<<"), QStringLiteral("Poista kaikki"), middle);
    ButtonUp = middleButton(QStringLiteral("↑"), QStringLiteral("Siirrä ylös"), middle);
    ButtonDown = middleButton(QStringLiteral("↓"), QStringLiteral("Siirrä alas"), middle);
    for (QPushButton *b : {ButtonInclude, ButtonIncludeAll, ButtonExclude, ButtonExcludeAll, ButtonUp, ButtonDown}) {
        b->setAutoDefault(false);
        middleLayout->addWidget(b);
    }
    middleLayout->addStretch(1);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    LabelDst = new QLabel(right);
    ListBoxDst = new ChosenList(right);
    ListBoxDst->setObjectName(QStringLiteral("ListBoxDst"));
    ListBoxDst->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both lists take drops through eventFilter, which moves the items itself.
    ListBoxDst->setDragEnabled(true);
    ListBoxDst->viewport()->setAcceptDrops(true);
    LabelDst->setBuddy(ListBoxDst);
    rightLayout->addWidget(LabelDst);
    rightLayout->addWidget(ListBoxDst, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(2, 1);
    formLayout->addWidget(splitter, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Peruuta"), this);
    ButtonHelp = new QPushButton(QStringLiteral("Ohje"), this);
    for (QPushButton *b : {ButtonOK, ButtonCancel, ButtonHelp})
        buttons->addWidget(b);
    formLayout->addLayout(buttons);

    auto *searchMenu = new QMenu(ComboBoxSearch);
    // The search pop-up's own entries answer their keys while it is open; the
    // same keys elsewhere in the form belong to the menu "&Muokkaa".
    auto popupAction = [searchMenu](const QString &caption, const QKeySequence &shortcut) {
        QAction *action = searchMenu->addAction(caption);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        return action;
    };
    ActionSearchFind = popupAction(QStringLiteral("&Etsi"), QKeySequence(Qt::ALT | Qt::Key_S));
    ActionSearchFilter = popupAction(QStringLiteral("&Suodata"), QKeySequence(Qt::CTRL | Qt::Key_F));
    ActionFilterClear = searchMenu->addAction(QStringLiteral("&Peruuta suodatus"));
    ActionEditFind = formAction(this, QStringLiteral("&Etsi"), QKeySequence(Qt::ALT | Qt::Key_S));
    ActionEditFilter = formAction(this, QStringLiteral("S&uodata"), QKeySequence(Qt::CTRL | Qt::Key_F));
    auto *menuBar = new QMenuBar(this);
    QMenu *editMenu = menuBar->addMenu(QStringLiteral("&Muokkaa"));
    editMenu->addActions({ActionEditFind, ActionEditFilter});
    formLayout->setMenuBar(menuBar);
    ActionSearchSettings = formAction(this, QStringLiteral("&Etsi"));
    ActionSort = formAction(this, QStringLiteral("ABC"));
    ActionCalculator = formAction(this, QStringLiteral("Laskin"), QKeySequence(Qt::Key_F12));
    ActionCalculator->setEnabled(false);   // the chooser's lists hold no numbers to calculate
    ComboBoxSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ComboBoxSearch, &QWidget::customContextMenuRequested, searchMenu,
            [this, searchMenu](const QPoint &pos) { searchMenu->popup(ComboBoxSearch->mapToGlobal(pos)); });
    connect(searchMenu, &QMenu::aboutToShow, this, [this] { ActionFilterClear->setEnabled(m_srcItems.Filtered()); });
    QMenu *srcMenu = addSelectionMenu(ListBoxSrc, this, {ActionSearchSettings, ActionSort});
    ActionHelp = new QAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Ohje"), this);
    ActionActions = new QAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Toimintovalikko"), this);
    ActionActions->setMenu(srcMenu);
    ToolBarSrc->addActions({ActionHelp, ActionActions});
    if (auto *menuButton = qobject_cast<QToolButton *>(ToolBarSrc->widgetForAction(ActionActions)))
        menuButton->setPopupMode(QToolButton::InstantPopup);
    connect(ActionHelp, &QAction::triggered, ButtonHelp, &QPushButton::click);
    addSelectionMenu(ListBoxDst, this, {ActionCalculator});

    m_findMask = std::make_unique<TKQListBoxMaskFind>(ListBoxSrc);
    m_filterMask = std::make_unique<TKQListBoxMaskFilter>(ListBoxSrc, &m_srcItems);
    // The form's own test decides the candidates' visibility, the filter mask's among its conditions.
    m_srcItems.OnFilterItems = [this](const QString &s, QObject *o, bool &accept) { FilterItem(s, o, accept); };

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonInclude, &QPushButton::clicked, this, [this] { include(true); });
    connect(ButtonIncludeAll, &QPushButton::clicked, this, &TQZDDualListFRM::includeAll);
    connect(ButtonExclude, &QPushButton::clicked, this, &TQZDDualListFRM::exclude);
    connect(ButtonExcludeAll, &QPushButton::clicked, this, &TQZDDualListFRM::excludeAll);
    connect(ButtonUp, &QPushButton::clicked, this, &TQZDDualListFRM::moveUp);
    connect(ButtonDown, &QPushButton::clicked, this, &TQZDDualListFRM::moveDown);
    connect(ListBoxSrc, &QAbstractItemView::doubleClicked, this, [this] { include(false); });
    connect(ListBoxDst, &QListWidget::itemDoubleClicked, this, &TQZDDualListFRM::exclude);
    connect(ListBoxSrc->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TQZDDualListFRM::UpdateButtons);
    connect(m_srcModel, &QAbstractItemModel::modelReset, this, [this] {
        connect(ListBoxSrc->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TQZDDualListFRM::UpdateButtons, Qt::UniqueConnection);
        UpdateButtons();
    });
    connect(ListBoxDst, &QListWidget::itemSelectionChanged, this, &TQZDDualListFRM::UpdateButtons);
    connect(ComboBoxSearch, &QComboBox::editTextChanged, this, &TQZDDualListFRM::Search);
    connect(RadioButtonFind, &QRadioButton::clicked, this, [this] { setSearchKind(Find); });
    connect(RadioButtonFilter, &QRadioButton::clicked, this, [this] { setSearchKind(Filter); });
    for (QAction *find : {ActionSearchFind, ActionEditFind})
        connect(find, &QAction::triggered, this, [this] { setSearchKind(Find); });
    for (QAction *filter : {ActionSearchFilter, ActionEditFilter})
        connect(filter, &QAction::triggered, this, [this] { setSearchKind(Filter); });
    connect(ButtonClearSearch, &QToolButton::clicked, this, &TQZDDualListFRM::clearSearch);
    connect(ActionFilterClear, &QAction::triggered, this, &TQZDDualListFRM::clearSearch);
    connect(ButtonSearchSettings, &QToolButton::clicked, this, &TQZDDualListFRM::executeSearchSettings);
    connect(ActionSearchSettings, &QAction::triggered, this, &TQZDDualListFRM::executeSearchSettings);
    connect(ActionSort, &QAction::triggered, this, [this] { m_srcItems.Sort(); });
    ListBoxSrc->installEventFilter(this);
    ComboBoxSearch->installEventFilter(this);
    ComboBoxSearch->lineEdit()->installEventFilter(this);
    ListBoxDst->installEventFilter(this);
    ListBoxSrc->viewport()->installEventFilter(this);
    ListBoxDst->viewport()->installEventFilter(this);
    setSearchKind(Filter);
    UpdateButtons();
}

TQZDDualListFRM::~TQZDDualListFRM()
{
    ListBoxSrc->setModel(nullptr);
    m_filterMask.reset();
    m_findMask.reset();
}

QString TQZDDualListFRM::settingsName() const
{
    const QObject *owner = parent();
    return owner ? QString::fromLatin1(owner->metaObject()->className()) + u'\\' + owner->objectName() : QString();
}

QList<QPair<QString, QObject *>> TQZDDualListFRM::GetDstItems() const
{
    QList<QPair<QString, QObject *>> items;
    for (int i = 0; i < ListBoxDst->count(); ++i)
        items << qMakePair(ListBoxDst->item(i)->text(), ListBoxDst->item(i)->data(Qt::UserRole).value<QObject *>());
    return items;
}

void TQZDDualListFRM::SetFiltered(bool filtered)
{
    m_filterMask->SetActive(filtered);
    m_srcItems.SetFiltered(filtered);
}

void TQZDDualListFRM::setSearchKind(int kind)
{
    const bool changed = kind != m_searchKind;
    m_searchKind = kind;
    RadioButtonFind->setChecked(kind == Find);
    RadioButtonFilter->setChecked(kind == Filter);
    if (changed && kind == Filter)
        Search(ComboBoxSearch->currentText());
}

void TQZDDualListFRM::Search(const QString &text)
{
    if (m_searchKind == Find) {
        m_findMask->Find(text, true, false);
    } else {
        m_filterMask->SetActive(true);
        m_filterMask->SetMask(text);
    }
    UpdateButtons();
}

void TQZDDualListFRM::FilterItem(const QString &text, QObject *object, bool &accept)
{
    if (!m_srcItems.Filtered())
        return;
    accept = accept && (!m_filterMask || !m_filterMask->Active() || m_filterMask->Matches(text, object));
    if (OnFilterItems)
        OnFilterItems(text, object, accept);
}

void TQZDDualListFRM::LoadSearchSettings()
{
    const FormStorage storage(settingsName());
    m_findMask->SetFieldNames(storage.readString(QStringLiteral("SearchFields"), GetSearchFields()));
    m_filterMask->SetFieldNames(storage.readString(QStringLiteral("FilterFields")));
    setSearchKind(storage.readInteger(QStringLiteral("SearchType"), Filter));
    SetSearchBoxItems(ComboBoxSearch, FromCommaText(storage.readString(QStringLiteral("SearchHistory"))));
}

void TQZDDualListFRM::AddItems(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    m_srcItems.BeginUpdate();
    for (const QString &text : texts)
        m_srcItems.Add(text);
    m_srcItems.EndUpdate();
}

int TQZDDualListFRM::CompareItems(const QString &a, const QString &b) const
{
    const int c = Collation::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void TQZDDualListFRM::UpdateButtons()
{
    const bool srcItems = m_srcItems.Count() > 0;
    const bool srcSelection = ListBoxSrc->selectionModel() && ListBoxSrc->selectionModel()->hasSelection();
    const bool dstItems = ListBoxDst->count() > 0;
    const bool dstSelection = !ListBoxDst->selectedItems().isEmpty();
    ButtonInclude->setEnabled(srcItems && srcSelection);
    ButtonIncludeAll->setEnabled(srcItems);
    ButtonExclude->setEnabled(dstItems && dstSelection);
    ButtonUp->setEnabled(dstItems && dstSelection);
    ButtonDown->setEnabled(dstItems && dstSelection);
    ButtonExcludeAll->setEnabled(dstItems);
}

QList<int> TQZDDualListFRM::selectedSrcRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ListBoxSrc->selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TQZDDualListFRM::selectSrcRow(int row)
{
    ListBoxSrc->clearSelection();
    if (row < 0 || row >= m_srcModel->rowCount())
        return;
    const QModelIndex index = m_srcModel->index(row, 0);
    ListBoxSrc->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void TQZDDualListFRM::include(bool walk)
{
    QList<int> rows = selectedSrcRows();
    if (rows.isEmpty() && m_srcItems.Count() == 1)
        rows << 0;
    if (rows.isEmpty())
        return;
    const int highest = rows.last();
    m_srcItems.BeginUpdate();
    QListWidgetItem *last = nullptr;
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        last = new QListWidgetItem(m_srcItems.Strings(rows[i]), ListBoxDst);
        last->setData(Qt::UserRole, QVariant::fromValue(m_srcItems.Objects(rows[i])));
    }
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        m_srcItems.Delete(rows[i]);
    m_srcItems.EndUpdate();
    ListBoxDst->clearSelection();
    ListBoxDst->setCurrentItem(last, QItemSelectionModel::ClearAndSelect);
    const int count = m_srcModel->rowCount();
    selectSrcRow(highest < count ? highest : (walk ? 0 : count - 1));
    UpdateButtons();
}

void TQZDDualListFRM::includeAll()
{
    m_srcItems.BeginUpdate();
    for (int row = 0; row < m_srcItems.Count(); ++row) {
        auto *item = new QListWidgetItem(m_srcItems.Strings(row), ListBoxDst);
        item->setData(Qt::UserRole, QVariant::fromValue(m_srcItems.Objects(row)));
    }
    while (m_srcItems.Count() > 0)
        m_srcItems.Delete(m_srcItems.Count() - 1);
    m_srcItems.EndUpdate();
    if (ListBoxDst->count() > 0)
        ListBoxDst->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    selectSrcRow(0);
    UpdateButtons();
}

void TQZDDualListFRM::exclude()
{
    QList<int> rows;
    for (QListWidgetItem *item : ListBoxDst->selectedItems())
        rows << ListBoxDst->row(item);
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    m_srcItems.BeginUpdate();
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        QListWidgetItem *item = ListBoxDst->takeItem(rows[i]);
        QObject *object = item->data(Qt::UserRole).value<QObject *>();
        m_srcItems.AddObject(item->text(), object);
        m_removed << qMakePair(item->text(), object);
        delete item;
    }
    m_srcItems.EndUpdate();
    if (ListBoxDst->count() > 0)
        ListBoxDst->setCurrentRow(std::min(rows.first(), ListBoxDst->count() - 1), QItemSelectionModel::ClearAndSelect);
    UpdateButtons();
}

void TQZDDualListFRM::excludeAll()
{
    ListBoxDst->selectAll();
    exclude();
    selectSrcRow(0);
    UpdateButtons();
}

void TQZDDualListFRM::moveChosen(int step)
{
    QList<int> rows;
    for (QListWidgetItem *item : ListBoxDst->selectedItems())
        rows << ListBoxDst->row(item);
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // The selection moves as a block and stops at the ends of the list.
    step = std::clamp(step, -rows.first(), ListBoxDst->count() - 1 - rows.last());
    if (step == 0)
        return;
    QListWidgetItem *current = ListBoxDst->currentItem();
    QList<QListWidgetItem *> order(ListBoxDst->count(), nullptr);
    QList<QListWidgetItem *> others;
    for (int row = 0; row < ListBoxDst->count(); ++row) {
        if (rows.contains(row))
            order[row + step] = ListBoxDst->item(row);
        else
            others << ListBoxDst->item(row);
    }
    for (QListWidgetItem *&slot : order)
        if (!slot)
            slot = others.takeFirst();
    while (ListBoxDst->count() > 0)
        ListBoxDst->takeItem(0);
    for (QListWidgetItem *item : order)
        ListBoxDst->addItem(item);
    if (current)
        ListBoxDst->setCurrentItem(current, QItemSelectionModel::NoUpdate);
    for (int row : rows)
        ListBoxDst->item(row + step)->setSelected(true);
    UpdateButtons();
}

void TQZDDualListFRM::moveUp()
{
    moveChosen(-1);
}

void TQZDDualListFRM::moveDown()
{
    moveChosen(1);
}

void TQZDDualListFRM::clearSearch()
{
    if (m_searchKind == Filter)
        SetSearchBoxText(ComboBoxSearch, QString());
    m_filterMask->SetMask(QString());
    m_filterMask->ApplyFilter(false);
    UpdateButtons();
}

void TQZDDualListFRM::executeSearchSettings()
{
    TKQSearchType type = m_searchKind == Find ? TKQSearchType::Find : TKQSearchType::Filter;
    QString history = ToCommaText(SearchBoxItems(ComboBoxSearch));
    QString fields = m_findMask->FieldNames();
    if (TKQMaskDialog::Execute(this, m_findMask.get(), m_srcItems.GetPropertyNames(), type, history, fields,
                               ComboBoxSearch->currentText(), m_filterMask.get())
        != QDialog::Accepted)
        return;
    m_findMask->SetFieldNames(fields);
    m_filterMask->SetFieldNames(fields);
    setSearchKind(type == TKQSearchType::Find ? Find : Filter);
    SetSearchBoxItems(ComboBoxSearch, FromCommaText(history));
}

void TQZDDualListFRM::showEvent(QShowEvent *event)
{
    TQZDCustomDualListFRM::showEvent(event);
    KeepOnScreen(*this);
    LoadSearchSettings();
    UpdateButtons();
}

void TQZDDualListFRM::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        FormStorage storage(settingsName());
        storage.writeInteger(QStringLiteral("SearchType"), m_searchKind);
        storage.writeString(QStringLiteral("SearchFields"), m_findMask->FieldNames());
        storage.writeString(QStringLiteral("FilterFields"), m_filterMask->FieldNames());
        QStringList history = SearchBoxItems(ComboBoxSearch);
        storage.writeString(QStringLiteral("SearchHistory"), AddToSearchHistory(history, ComboBoxSearch->currentText()));
    }
    TQZDCustomDualListFRM::hideEvent(event);
}

bool TQZDDualListFRM::dropItems(QAbstractItemView *target, QDropEvent *event)
{
    const QByteArray source = event->mimeData()->data(DragFormat);
    const bool fromSrc = source == dragSource(this, "ListBoxSrc");
    if (!fromSrc && source != dragSource(this, "ListBoxDst"))
        return false;
    event->setDropAction(Qt::CopyAction);   // the lists never remove the dragged rows themselves
    event->accept();
    if (event->type() != QEvent::Drop)
        return true;
    const int count = target->model()->rowCount();
    const QModelIndex at = target->indexAt(event->position().toPoint());
    const int row = at.isValid() ? at.row() : count - 1;
    if (target == ListBoxDst && fromSrc)
        include(false);
    else if (target == ListBoxSrc && !fromSrc)
        exclude();
    else if (target == ListBoxDst)
        moveChosen(row - ListBoxDst->currentRow());
    else
        moveCandidate(ListBoxSrc->currentIndex().row(), row);
    return true;
}

void TQZDDualListFRM::moveCandidate(int from, int to)
{
    if (from < 0 || to < 0 || from == to || m_srcItems.Sorted())
        return;
    const QString text = m_srcItems.Strings(from);
    QObject *object = m_srcItems.Objects(from);
    m_srcItems.BeginUpdate();
    m_srcItems.Delete(from);
    m_srcItems.InsertObject(to, text, object);
    m_srcItems.EndUpdate();
    selectSrcRow(to);
    UpdateButtons();
}

bool TQZDDualListFRM::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)
        && (watched == ListBoxSrc->viewport() || watched == ListBoxDst->viewport())) {
        auto *list = watched == ListBoxSrc->viewport() ? static_cast<QAbstractItemView *>(ListBoxSrc) : ListBoxDst;
        if (!dropItems(list, static_cast<QDropEvent *>(event)))
            event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return TQZDCustomDualListFRM::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool inSearch = watched == ComboBoxSearch || watched == ComboBoxSearch->lineEdit();
    if (watched == ListBoxDst) {
        if (key->key() == Qt::Key_Delete) {
            exclude();
            return true;
        }
        return false;
    }
    if (!inSearch && watched != ListBoxSrc)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        include(false);
        return true;
    case Qt::Key_Insert:
        include(true);
        return true;
    case Qt::Key_F3:
        if (m_searchKind != Find)
            return false;
        m_findMask->Find(ComboBoxSearch->currentText(), false, key->modifiers() == Qt::ShiftModifier);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!inSearch || ComboBoxSearch->view()->isVisible())
            return false;
        QCoreApplication::sendEvent(ListBoxSrc, key);
        return true;
    default:
        return false;
    }
}
