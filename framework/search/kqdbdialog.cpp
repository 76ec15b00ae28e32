#include "framework/search/kqdbdialog.h"

#include "framework/controls/hylkays.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/forms/waitcursor.h"
#include "framework/search/kqmaskdialog.h"
#include "framework/search/searchbox.h"
#include "framework/search/searchhistory.h"

#include "framework/forms/calculator.h"

#include "platform/db/datalink.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction *datasetAction(QAction *action, QWidget *form, const char *name, const QString &caption, const QString &hint,
                       const QKeySequence &shortcut = {})
{
    action->setObjectName(QLatin1String(name));
    action->setText(caption);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
    return action;
}

// Keys that type into the search box when pressed elsewhere.
bool typesIntoSearch(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QChar c = VirtualKeyToChar(*event);
    return !c.isNull() && HakuMerkinLaji(c) != HakuMerkki::Ei;
}

} // namespace

TKQDBDialog::TKQDBDialog(QWidget *owner)
    : TKQDialog(owner)
{
    DataSetFirst1 = datasetAction(new QAction(this), this, "DataSetFirst1", QStringLiteral("Ensimmäinen"),
                                  QStringLiteral("Ensimmäinen tietue"));
    DataSetPrior1 = datasetAction(new QAction(this), this, "DataSetPrior1", QStringLiteral("Edellinen"),
                                  QStringLiteral("Edellinen tietue"), QKeySequence(Qt::Key_PageUp));
    DataSetNext1 = datasetAction(new QAction(this), this, "DataSetNext1", QStringLiteral("Seuraava"),
                                 QStringLiteral("Seuraava tietue"), QKeySequence(Qt::Key_PageDown));
    DataSetLast1 = datasetAction(new QAction(this), this, "DataSetLast1", QStringLiteral("Viimeinen"),
                                 QStringLiteral("Viimeinen tietue"));
    DataSetDelete1 = new TKQDataSetDelete(this);
    DataSetDelete1->confirmDelete = false;
    datasetAction(DataSetDelete1, this, "DataSetDelete1", QStringLiteral("&Poista "), QStringLiteral("Poista (Ctrl + Del)"));
    DataSetInsert1 = new TKQDataSetInsert(this);
    datasetAction(DataSetInsert1, this, "DataSetInsert1", QStringLiteral("&Lisää"), QString(), QKeySequence(Qt::Key_Insert));
    DataSetCopy1 = new TKQDataSetCopy(this);
    datasetAction(DataSetCopy1, this, "DataSetCopy1", QStringLiteral("&Kopioi"), QStringLiteral("Kopioi valittu tietue"),
                  QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DataSetEdit1 = new TKQDataSetEdit(this);
    datasetAction(DataSetEdit1, this, "DataSetEdit1", QStringLiteral("&Muokkaa"), QString(), QKeySequence(Qt::Key_F2));
    DataSetPost1 = datasetAction(new QAction(this), this, "DataSetPost1", QStringLiteral("Tallenna"), QString());
    DataSetCancel1 = datasetAction(new QAction(this), this, "DataSetCancel1", QStringLiteral("Peruuta muokkaus"), QString());
    DataSetRefresh1 = datasetAction(new QAction(this), this, "DataSetRefresh1", QStringLiteral("&Virkistä"),
                                    QStringLiteral("Uudelleen lataa"), QKeySequence(Qt::Key_F5));
    DataSetSearch1 = new TKQDataSetSearch(this);
    datasetAction(DataSetSearch1, this, "DataSetSearch1", QStringLiteral("&Etsi"),
                  QStringLiteral("Tarkennettu haku ja asetukset"), QKeySequence(Qt::CTRL | Qt::Key_F));
    DataSetSearch1->onExecuteEditor = [this](Dataset &dataset) { DataSetSearch1ExecuteEditor(dataset); };
    ActionSearchFilterClear = datasetAction(new QAction(this), this, "ActionSearchFilterClear",
                                            QStringLiteral("&Peruuta suodatus"), QStringLiteral("Peruuta suodatus"));

    const auto onDataset = [this](void (Dataset::*move)()) {
        return [this, move] {
            if (m_dataset && m_dataset->isActive())
                (m_dataset->*move)();
        };
    };
    connect(DataSetFirst1, &QAction::triggered, this, onDataset(&Dataset::first));
    connect(DataSetPrior1, &QAction::triggered, this, onDataset(&Dataset::prior));
    connect(DataSetNext1, &QAction::triggered, this, onDataset(&Dataset::next));
    connect(DataSetLast1, &QAction::triggered, this, onDataset(&Dataset::last));
    connect(DataSetPost1, &QAction::triggered, this, onDataset(&Dataset::post));
    connect(DataSetCancel1, &QAction::triggered, this, onDataset(&Dataset::cancel));
    connect(ActionSearchFilterClear, &QAction::triggered, this, &TKQDBDialog::ActionSearchFilterClearExecute);
    connect(DataSetRefresh1, &QAction::triggered, this, &TKQDBDialog::DataSetRefresh1Execute);
    disconnect(FileExit1, nullptr, this, nullptr);
    disconnect(ActionHelpAbout, nullptr, this, nullptr);

    auto *panelSearch = new QWidget(ToolBarMain);
    panelSearch->setObjectName(QStringLiteral("PanelSearch"));
    panelSearch->setFixedWidth(191);
    auto *searchLayout = new QHBoxLayout(panelSearch);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    ComboBoxSearch = new QComboBox(panelSearch);
    ComboBoxSearch->setObjectName(QStringLiteral("ComboBoxSearch"));
    ComboBoxSearch->setEditable(true);
    ComboBoxSearch->setCompleter(nullptr);
    ComboBoxSearch->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxSearch->setMaxVisibleItems(20);
    ComboBoxSearch->setToolTip(QStringLiteral("Etsi"));
    auto *radios = new QVBoxLayout;
    RadioButtonSearch = new QRadioButton(QStringLiteral("Etsi"), panelSearch);
    RadioButtonSearch->setObjectName(QStringLiteral("RadioButtonSearch"));
    RadioButtonFilter = new QRadioButton(QStringLiteral("Suodata"), panelSearch);
    RadioButtonFilter->setObjectName(QStringLiteral("RadioButtonFilter"));
    radios->addWidget(RadioButtonSearch);
    radios->addWidget(RadioButtonFilter);
    searchLayout->addWidget(ComboBoxSearch, 1);
    searchLayout->addLayout(radios);

    const QList<QAction *> existing = ToolBarMain->actions();
    QAction *before = existing.isEmpty() ? nullptr : existing.first();
    for (QAction *a : {static_cast<QAction *>(DataSetInsert1), static_cast<QAction *>(DataSetCopy1),
                       static_cast<QAction *>(DataSetEdit1), static_cast<QAction *>(DataSetDelete1)})
        ToolBarMain->insertAction(before, a);
    ToolBarMain->insertSeparator(before);
    ToolBarMain->insertAction(before, DataSetSearch1);
    ToolBarMain->insertWidget(before, panelSearch);
    ToolBarMain->insertAction(before, ActionSearchFilterClear);
    ToolBarMain->insertSeparator(before);
    auto *priorMenu = new QMenu(this);
    priorMenu->addActions({DataSetPrior1, DataSetFirst1});
    auto *nextMenu = new QMenu(this);
    nextMenu->addActions({DataSetNext1, DataSetLast1});
    ToolBarButtons = new QToolBar(PanelButtons);
    ToolBarButtons->setObjectName(QStringLiteral("ToolBarButtons"));
    ToolBarButtons->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QToolBar *bar : {ToolBarMain, ToolBarButtons}) {
        for (auto [action, menu] : {std::pair{DataSetPrior1, priorMenu}, std::pair{DataSetNext1, nextMenu}}) {
            auto *button = new QToolButton(bar);
            button->setDefaultAction(action);
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            QAction *place = bar == ToolBarMain ? bar->insertWidget(before, button) : bar->addWidget(button);
            // A hidden move (the grid dialog's) hides its buttons.
            connect(action, &QAction::visibleChanged, place, [action, place] { place->setVisible(action->isVisible()); });
        }
    }
    PanelButtons->setFixedHeight(47);
    static_cast<QBoxLayout *>(PanelButtons->layout())->insertWidget(0, ToolBarButtons);

    PopupMenu1->addSeparator();
    PopupMenu1->addActions({DataSetInsert1, DataSetCopy1, DataSetEdit1, DataSetDelete1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({DataSetPrior1, DataSetNext1});

    PopupMenuSearch = new QMenu(this);
    MenuItemSearchFind = PopupMenuSearch->addAction(QStringLiteral("&Etsi"));
    MenuItemSearchFind->setCheckable(true);
    MenuItemSearchFilter = PopupMenuSearch->addAction(QStringLiteral("&Suodata"));
    MenuItemSearchFilter->setCheckable(true);
    PopupMenuSearch->addSeparator();
    MenuItemSearchFilterClear = ActionSearchFilterClear;
    PopupMenuSearch->addAction(MenuItemSearchFilterClear);
    ComboBoxSearch->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ComboBoxSearch, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenuSearch->popup(ComboBoxSearch->mapToGlobal(pos)); });
    connect(PopupMenuSearch, &QMenu::aboutToShow, this, &TKQDBDialog::PopupMenuSearchPopup);
    connect(MenuItemSearchFind, &QAction::triggered, this, [this] { SetSearchKind(TKQSearchType::Find); });
    connect(MenuItemSearchFilter, &QAction::triggered, this, [this] {
        SetSearchKind(TKQSearchType::Filter);
        FilterText(ComboBoxSearch->currentText());
    });

    // A typed search the list does not show is refused, so that OK takes no
    // other row in its place.
    m_haku.setNaytot({ComboBoxSearch});
    m_haku.setHakija([this](const QString &text) { return haeKirjoitettu(text); });
    m_delay = new SearchDelay(this, [this](const QString &text) {
        if (text.isEmpty()) {
            m_haku.tyhjenna();
            Search(text, true, false);
        } else {
            m_haku.aseta(text);
        }
    });
    TimerSearch = m_delay->timer();
    connect(ComboBoxSearch, &QComboBox::editTextChanged, this, &TKQDBDialog::ComboBoxSearchChange);
    connect(RadioButtonSearch, &QRadioButton::clicked, this, [this] {
        SetSearchKind(TKQSearchType::Find);
        focusControl(ComboBoxSearch);
    });
    connect(RadioButtonFilter, &QRadioButton::clicked, this, [this] {
        SetSearchKind(TKQSearchType::Filter);
        focusControl(ComboBoxSearch);
    });
    ComboBoxSearch->installEventFilter(this);
    ComboBoxSearch->lineEdit()->installEventFilter(this);
}

// The dataset may go with the dialog's children, after the typed search it
// tells of its moves: it lets go of the dialog first.
TKQDBDialog::~TKQDBDialog()
{
    if (m_dataset)
        disconnect(m_dataset, &Dataset::currentChanged, this, &TKQDBDialog::lopetaHaku);
}

void TKQDBDialog::formCreate()
{
    TKQDialog::formCreate();
    SetSearchKind(TKQSearchType::Filter);
    LoadSearchSettings();
}

void TKQDBDialog::SetDataSet(Dataset *dataset)
{
    if (!dataset)
        return;
    if (m_dataset)
        disconnect(m_dataset, &Dataset::currentChanged, this, nullptr);
    m_dataset = dataset;
    // A row chosen in the list ends the typed search.
    connect(dataset, &Dataset::currentChanged, this, &TKQDBDialog::lopetaHaku);
    // A dialog made without its own dataset searches the given one's fields.
    const QString fields = GetSearchFields(dataset, false);
    for (TKQCustomMask *mask : {static_cast<TKQCustomMask *>(&m_findMask), static_cast<TKQCustomMask *>(&m_filterMask)}) {
        if (mask->FieldNames().isEmpty())
            mask->SetFieldNames(fields);
    }
    for (TKQDataSetAction *action : {static_cast<TKQDataSetAction *>(DataSetDelete1), static_cast<TKQDataSetAction *>(DataSetInsert1),
                                     static_cast<TKQDataSetAction *>(DataSetCopy1), static_cast<TKQDataSetAction *>(DataSetEdit1),
                                     static_cast<TKQDataSetAction *>(DataSetSearch1)})
        action->setDataset(dataset);
}

void TKQDBDialog::DataSetRefresh1Execute()
{
    if (!m_dataset || !m_dataset->isActive())
        return;
    const WaitCursor wait;
    QString names;
    QVariant values;
    GetRecordKey(*m_dataset, names, values);
    m_dataset->checkBrowseMode();
    if (auto *table = dynamic_cast<Table *>(m_dataset.data()))
        table->refresh();
    else if (auto *query = dynamic_cast<Query *>(m_dataset.data()))
        query->reopen();
    LocateRecord(*m_dataset, names, values);
}

bool TKQDBDialog::OpenDataSet()
{
    if (!m_dataset)
        return false;
    m_dataset->open();
    return m_dataset->isActive();
}

bool TKQDBDialog::CheckDataSet()
{
    if (!m_dataset || !IsEditing(*m_dataset))
        return true;
    const WaitCursor wait;
    if (result() == QDialog::Accepted)
        m_dataset->post();
    else
        m_dataset->cancel();
    return true;
}

void TKQDBDialog::LoadSearchSettings()
{
    const QString defaults = GetSearchFields(m_dataset, false);
    const FormStorage storage(storageName());
    m_findMask.SetFieldNames(storage.readString(QStringLiteral("SearchFields"), defaults));
    m_filterMask.SetFieldNames(storage.readString(QStringLiteral("FilterFields"), defaults));
    SetSearchKind(TKQSearchType(storage.readInteger(QStringLiteral("SearchType"), int(TKQSearchType::Filter))));
    SetSearchBoxItems(ComboBoxSearch, FromCommaText(storage.readString(QStringLiteral("SearchHistory"))));
}

void TKQDBDialog::SaveSearchSettings()
{
    FormStorage storage(storageName());
    storage.writeInteger(QStringLiteral("SearchType"), int(m_searchKind));
    storage.writeString(QStringLiteral("SearchFields"), m_findMask.FieldNames());
    storage.writeString(QStringLiteral("FilterFields"), m_filterMask.FieldNames());
    QStringList history = searchHistory();
    storage.writeString(QStringLiteral("SearchHistory"), AddToSearchHistory(history, ComboBoxSearch->currentText()));
}

QString TKQDBDialog::GetSearchFields(Dataset *dataset, bool)
{
    return dataset ? GetVisibleFieldNames(*dataset) : QString();
}

QStringList TKQDBDialog::searchHistory() const
{
    return SearchBoxItems(ComboBoxSearch);
}

QVariantList TKQDBDialog::keyValues(Dataset &dataset, const QString &keyFields) const
{
    QVariantList values;
    for (const QString &name : keyFields.split(u';')) {
        const Field &field = dataset.fieldByName(name);
        values << (dataset.isEmpty() ? QVariant() : field.value());
    }
    return values;
}

void TKQDBDialog::AssignResult(Dataset &dataset, const QString &keyFields, Field &target)
{
    AssignResult(dataset, keyFields, QList<Field *>{&target});
}

void TKQDBDialog::AssignResult(Dataset &dataset, const QString &keyFields, const QList<Field *> &targets)
{
    const QVariantList values = keyValues(dataset, keyFields);
    for (int i = 0; i < values.size() && i < targets.size(); ++i) {
        Field &target = *targets[i];
        if (!IsEditing(target.dataset()))
            target.dataset().edit();
        if (values[i].isNull())
            target.clear();
        else
            target.setValue(values[i]);
    }
}

void TKQDBDialog::AssignResult(Dataset &dataset, const QString &keyFields, const TParamRef &target)
{
    AssignResult(dataset, keyFields, QList<TParamRef>{target});
}

void TKQDBDialog::AssignResult(Dataset &dataset, const QString &keyFields, const QList<TParamRef> &targets)
{
    const QVariantList values = keyValues(dataset, keyFields);
    for (int i = 0; i < values.size() && i < targets.size(); ++i)
        targets[i].query->setParam(targets[i].name, values[i]);
}

void TKQDBDialog::AssignResult(Dataset &dataset, const QString &keyFields, QVariant &target)
{
    const QVariantList values = keyValues(dataset, keyFields);
    target = QVariant();
    if (dataset.isEmpty())
        return;
    target = values.size() == 1 ? values.first() : QVariant(values);
}

int TKQDBDialog::locateAndShow(const QString &keyFields, const QVariant &start, const QString &searchText,
                               const std::function<void(Dataset &)> &assign)
{
    if (m_dataset && m_dataset->isActive()) {
        bool found = false;
        try {
            found = m_dataset->locate(keyFields, start);
        } catch (const DatabaseError &) {
            found = false;
        }
        if (!found)
            FindText(searchText, true, false);
    }
    const int result = exec();
    if (result == QDialog::Accepted && m_dataset)
        assign(*m_dataset);
    return result;
}

int TKQDBDialog::lookup(const QString &keyFields, Field &target, const QString &searchText)
{
    return locateAndShow(keyFields, target.value(), searchText,
                         [&](Dataset &ds) { AssignResult(ds, keyFields, target); });
}

int TKQDBDialog::lookup(const QString &keyFields, const QList<Field *> &targets, const QString &searchText)
{
    QVariantList start;
    for (Field *field : targets)
        start << field->value();
    return locateAndShow(keyFields, start, searchText, [&](Dataset &ds) { AssignResult(ds, keyFields, targets); });
}

int TKQDBDialog::lookup(const QString &keyFields, const TParamRef &target, const QString &searchText)
{
    return locateAndShow(keyFields, target.query->param(target.name), searchText,
                         [&](Dataset &ds) { AssignResult(ds, keyFields, target); });
}

int TKQDBDialog::lookup(const QString &keyFields, const QList<TParamRef> &targets, const QString &searchText)
{
    QVariantList start;
    for (const TParamRef &param : targets)
        start << param.query->param(param.name);
    return locateAndShow(keyFields, start, searchText, [&](Dataset &ds) { AssignResult(ds, keyFields, targets); });
}

int TKQDBDialog::lookup(const QString &keyFields, QVariant &target, const QString &searchText)
{
    return locateAndShow(keyFields, target, searchText, [&](Dataset &ds) { AssignResult(ds, keyFields, target); });
}

void TKQDBDialog::Search(const QString &text, bool first, bool backward)
{
    switch (m_searchKind) {
    case TKQSearchType::MultiSelect: SearchMultiSelect(text); break;
    case TKQSearchType::Find: FindText(text, first, backward); break;
    case TKQSearchType::Filter: FilterText(text); break;
    }
}

bool TKQDBDialog::haeKirjoitettu(const QString &text)
{
    if (m_searchKind != TKQSearchType::Filter)
        return FindText(text, true, false);
    FilterText(text);
    // A pattern that cannot be read keeps its own mark and reason.
    if (OnHylatty(ComboBoxSearch))
        return false;
    const Dataset *dataset = DataSetSearch1->dataset();
    return dataset && dataset->isActive() && !dataset->isEmpty();
}

void TKQDBDialog::lopetaHaku()
{
    if (!m_haku.hakee())
        m_haku.tyhjenna();
}

bool TKQDBDialog::HakuKelpaa()
{
    // A search still waiting for its delay runs first.
    if (TimerSearch->isActive())
        m_delay->elapsed();
    if (m_haku.hyvaksyy())
        return true;
    NaytaHylkays(ComboBoxSearch, m_haku.syy(QStringLiteral("rivi")));
    focusControl(ComboBoxSearch);
    return false;
}

void TKQDBDialog::SearchMultiSelect(const QString &text)
{
    FindText(text, true, false);
}

bool TKQDBDialog::FindText(const QString &text, bool first, bool backward)
{
    Dataset *dataset = DataSetSearch1->dataset();
    if (!dataset || !dataset->isActive())
        return false;
    m_findMask.UseFirstFieldUnlessListed(*dataset);
    bool found = false;
    SearchFromBox(ComboBoxSearch, [&] { found = m_findMask.FindInDataSet(*dataset, text, first, backward); });
    return found;
}

void TKQDBDialog::FilterText(const QString &text)
{
    SearchFromBox(ComboBoxSearch, [&] { m_filterMask.FilterDataSet(DataSetSearch1->dataset(), text); });
}

void TKQDBDialog::addToHistory()
{
    QStringList history = searchHistory();
    AddToSearchHistory(history, ComboBoxSearch->currentText());
    SetSearchBoxItems(ComboBoxSearch, history);
}

void TKQDBDialog::ClearFilter()
{
    if (m_searchKind == TKQSearchType::Filter)
        SetSearchBoxText(ComboBoxSearch, QString());
    m_filterMask.Detach();
}

void TKQDBDialog::SetSearchKind(TKQSearchType kind)
{
    if (kind != m_searchKind) {
        m_searchKind = kind;
        m_haku.tyhjenna();
        addToHistory();
        SetSearchBoxText(ComboBoxSearch, kind == TKQSearchType::Filter ? m_filterMask.Mask() : QString());
    }
    RadioButtonSearch->setChecked(kind == TKQSearchType::Find);
    RadioButtonFilter->setChecked(kind == TKQSearchType::Filter);
}

bool TKQDBDialog::TypeToSearch(QWidget *sender, QKeyEvent *event)
{
    if (sender == ComboBoxSearch || sender == ComboBoxSearch->lineEdit())
        return false;
    if (typesIntoSearch(event)) {
        QCoreApplication::postEvent(ComboBoxSearch->lineEdit(),
                                    new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
        return true;
    }
    if (event->key() == Qt::Key_F3 && m_searchKind == TKQSearchType::Find) {
        FindText(ComboBoxSearch->currentText(), false, event->modifiers() == Qt::ShiftModifier);
        return true;
    }
    return false;
}

void TKQDBDialog::ComboBoxSearchChange()
{
    m_delay->changed(ComboBoxSearch->currentText());
}

void TKQDBDialog::TimerSearchTimer()
{
    m_delay->elapsed();
}

void TKQDBDialog::PopupMenuSearchPopup()
{
    MenuItemSearchFind->setChecked(m_searchKind == TKQSearchType::Find);
    MenuItemSearchFilter->setChecked(m_searchKind == TKQSearchType::Filter);
    Dataset *dataset = DataSetSearch1->dataset();
    ActionSearchFilterClear->setEnabled(dataset && dataset->filtered());
}

void TKQDBDialog::ActionSearchFilterClearExecute()
{
    addToHistory();
    ClearFilter();
}

void TKQDBDialog::DataSetSearch1ExecuteEditor(Dataset &dataset)
{
    TKQSearchType kind = m_searchKind;
    QString history = ToCommaText(searchHistory());
    QString fields = m_searchKind == TKQSearchType::Filter ? m_filterMask.FieldNames() : m_findMask.FieldNames();
    const int result = TKQDBMaskDialog::ExecuteSettings(
        &dataset, SearchKindBit(TKQSearchType::Filter) | SearchKindBit(TKQSearchType::Find), GetSearchFields(&dataset, true),
        kind, history, fields, QString());
    if (result == QDialog::Accepted) {
        m_findMask.SetFieldNames(fields);
        m_filterMask.SetFieldNames(fields);
        SetSearchKind(kind);
    }
    SetSearchBoxItems(ComboBoxSearch, FromCommaText(history));
}

bool TKQDBDialog::ComboBoxSearchKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && m_searchKind == TKQSearchType::Find) {
        FindText(ComboBoxSearch->currentText(), false, event->modifiers() == Qt::ShiftModifier);
        return true;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || ComboBoxSearch->view()->isVisible() || !m_dataset || !m_dataset->isActive())
        return false;
    if (event->key() == Qt::Key_Up) {
        if (m_dataset->recNo() > 1)
            m_dataset->prior();
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        if (m_dataset->recNo() < m_dataset->recordCount())
            m_dataset->next();
        return true;
    }
    return false;
}

bool TKQDBDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == ComboBoxSearch || watched == ComboBoxSearch->lineEdit())
        && ComboBoxSearchKeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    return TKQDialog::eventFilter(watched, event);
}

void TKQDBDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !ComboBoxSearch->currentText().isEmpty()) {
        if (m_searchKind == TKQSearchType::Find)
            ComboBoxSearch->setEditText(QString());
        else
            ClearFilter();
        event->accept();
        return;
    }
    TKQDialog::keyPressEvent(event);
}

void TKQDBDialog::closeEvent(QCloseEvent *event)
{
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    if (m_dataset && (m_dataset->modified() || m_dataset->state() == Dataset::State::Insert)) {
        const auto answer = QMessageBox::question(this, windowTitle(), QStringLiteral("Tallennetaanko muutokset?"),
                                                  QMessageBox::Yes | QMessageBox::No);
        event->ignore();
        done(answer == QMessageBox::Yes ? QDialog::Accepted : QDialog::Rejected);
        return;
    }
    TKQDialog::closeEvent(event);
}

bool TKQDBDialog::hasCalculator(QWidget *control) const
{
    if (!control || !(qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)))
        return false;
    const auto *link = control->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly);
    const Field *field = link ? link->field() : nullptr;
    return field && IsNumericField(*field) && link->canModify();
}

void TKQDBDialog::done(int result)
{
    if (result == QDialog::Accepted && !HakuKelpaa())
        return;
    setResult(result);
    CheckDataSet();
    TKQDialog::done(result);
}

void TKQDBDialog::doneForm()
{
    SaveSearchSettings();
    TKQDialog::doneForm();
}
