#include "framework/search/kqmaskdialog.h"

#include "framework/controls/radiogrp.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/search/searchbox.h"
#include "framework/search/searchhistory.h"
#include "platform/db/controlsdisabled.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int FieldNameRole = Qt::UserRole;
constexpr int FindItem = 0;
constexpr int FilterItem = 1;
constexpr int UpItem = 0;

QToolButton *glyphButton(QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QAction *editAction(QWidget *form, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, form);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
    return action;
}

bool noModifier(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TKQMaskDialog::TKQMaskDialog(QWidget *owner)
    : TKQDialog(owner)
{
    setWindowTitle(QStringLiteral("Etsi toiminnon asetukset"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    resize(924, 620);
    setMinimumSize(365, 300);
    ToolBarMain->hide();

    auto *searchPanel = new QWidget(PanelButtons);
    searchPanel->setObjectName(QStringLiteral("PanelSearch"));
    auto *grid = new QGridLayout(searchPanel);
    grid->setContentsMargins(5, 5, 5, 5);
    LabelSearch = new QLabel(QStringLiteral("&Hakusanat"), searchPanel);
    ComboBoxSearch = new QComboBox(searchPanel);
    ComboBoxSearch->setObjectName(QStringLiteral("ComboBoxSearch"));
    ComboBoxSearch->setEditable(true);
    ComboBoxSearch->setCompleter(nullptr);
    ComboBoxSearch->setInsertPolicy(QComboBox::NoInsert);
    LabelSearch->setBuddy(ComboBoxSearch);
    BitBtnSearchFilterClear = glyphButton(QStyle::SP_DialogResetButton, searchPanel);
    BitBtnSearchFilterClear->setObjectName(QStringLiteral("BitBtnSearchFilterClear"));
    RadioGroupSearchType = new TRadioGRP(searchPanel);
    RadioGroupSearchType->setObjectName(QStringLiteral("RadioGroupSearchType"));
    RadioGroupSearchType->setTitle(QStringLiteral("Tapa"));
    RadioGroupSearchType->setItems({QStringLiteral("Etsi"), QStringLiteral("Suodata")});
    RadioGroupSearchType->setItemIndex(FilterItem);
    RadioGroupDirection = new TRadioGRP(searchPanel);
    RadioGroupDirection->setObjectName(QStringLiteral("RadioGroupDirection"));
    RadioGroupDirection->setTitle(QStringLiteral("Suunta"));
    RadioGroupDirection->setItems({QStringLiteral("Ylös"), QStringLiteral("Alas")});
    RadioGroupDirection->setItemIndex(1);
    BitBtnUp = glyphButton(QStyle::SP_ArrowUp, searchPanel);
    BitBtnUp->setObjectName(QStringLiteral("BitBtnUp"));
    BitBtnDown = glyphButton(QStyle::SP_ArrowDown, searchPanel);
    BitBtnDown->setObjectName(QStringLiteral("BitBtnDown"));
    grid->addWidget(LabelSearch, 0, 0, 1, 4);
    grid->addWidget(ComboBoxSearch, 1, 0, 1, 3);
    grid->addWidget(BitBtnSearchFilterClear, 1, 3);
    grid->addWidget(RadioGroupSearchType, 2, 0);
    grid->addWidget(RadioGroupDirection, 2, 1);
    auto *arrows = new QVBoxLayout;
    arrows->addWidget(BitBtnUp);
    arrows->addWidget(BitBtnDown);
    grid->addLayout(arrows, 2, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    static_cast<QHBoxLayout *>(PanelButtons->layout())->insertWidget(0, searchPanel, 3);
    PanelButtons->setFixedHeight(147);

    ButtonFindNext = new QPushButton(QStringLiteral("E&tsi seuraava"), PanelButtonsRight);
    ButtonFindNext->setObjectName(QStringLiteral("ButtonFindNext"));
    auto *right = static_cast<QHBoxLayout *>(PanelButtonsRight->layout());
    auto *column = new QVBoxLayout;
    column->addWidget(ButtonFindNext, 0, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    while (right->count() > 0)
        buttons->addItem(right->takeAt(0));
    column->addStretch(1);
    column->addLayout(buttons);
    right->addLayout(column);

    CheckListBoxFields = new QListWidget(mainArea());
    CheckListBoxFields->setObjectName(QStringLiteral("CheckListBoxFields"));
    auto *areaLayout = new QVBoxLayout(mainArea());
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(CheckListBoxFields);

    ActionSelectAll = editAction(this, "ActionSelectAll", QStringLiteral("Valitse kaikki"), QKeySequence(Qt::CTRL | Qt::Key_A));
    ActionSelectAll->setToolTip(QStringLiteral("Valitse kaikki"));
    ActionDeSelectAll = editAction(this, "ActionDeSelectAll", QStringLiteral("Peruuta valinta"));
    ActionInverseSelect = editAction(this, "ActionInverseSelect", QStringLiteral("Käänteinen valinta"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionSelectAll);
    PopupMenu1->addAction(ActionDeSelectAll);
    PopupMenu1->addAction(ActionInverseSelect);

    m_delay = new SearchDelay(this, [this](const QString &text) { Search(text, true, false); });
    TimerSearch = m_delay->timer();

    connect(ComboBoxSearch, &QComboBox::editTextChanged, this, &TKQMaskDialog::ComboBoxSearchChange);
    connect(RadioGroupSearchType, &TRadioGRP::clicked, this, &TKQMaskDialog::RadioGroupSearchTypeClick);
    connect(CheckListBoxFields, &QListWidget::itemChanged, this, [this] { CheckListBoxFieldsClickCheck(); });
    connect(ButtonFindNext, &QPushButton::clicked, this, &TKQMaskDialog::ButtonFindNextClick);
    connect(BitBtnUp, &QToolButton::clicked, this, [this] { BitBtnUpClick(); });
    connect(BitBtnDown, &QToolButton::clicked, this, [this] { BitBtnDownClick(); });
    connect(BitBtnSearchFilterClear, &QToolButton::clicked, this, &TKQMaskDialog::BitBtnSearchFilterClearClick);
    connect(ActionSelectAll, &QAction::triggered, this, [this] { setAllChecks(1); });
    connect(ActionDeSelectAll, &QAction::triggered, this, [this] { setAllChecks(0); });
    connect(ActionInverseSelect, &QAction::triggered, this, [this] { setAllChecks(-1); });

    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    ComboBoxSearch->setFocus();
    SetSearchType(TKQSearchType::Filter);
}

void TKQMaskDialog::setMasks(TKQCustomMaskFind *findMask, TKQCustomMask *filterMask)
{
    m_findMask = findMask;
    m_filterMask = filterMask;
}

void TKQMaskDialog::SetSearchType(TKQSearchType kind)
{
    if (kind != m_searchType) {
        m_searchType = kind;
        RadioGroupSearchType->setItemIndex(kind == TKQSearchType::Filter ? FilterItem : FindItem);
        if (kind == TKQSearchType::Filter)
            FilterText(ComboBoxSearch->currentText());
    }
    const bool find = m_searchType == TKQSearchType::Find;
    RadioGroupDirection->setEnabled(find);
    ButtonFindNext->setEnabled(find);
}

void TKQMaskDialog::tickItems(const QStringList &fields, int keyRole)
{
    const QSignalBlocker block(CheckListBoxFields);
    for (int i = 0; i < CheckListBoxFields->count(); ++i) {
        QListWidgetItem *item = CheckListBoxFields->item(i);
        const bool tick = fields.contains(item->data(keyRole).toString(), Qt::CaseInsensitive);
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    }
}

QString TKQMaskDialog::checkedItems(int keyRole) const
{
    TMaskStringList names;
    for (int i = 0; i < CheckListBoxFields->count(); ++i) {
        const QListWidgetItem *item = CheckListBoxFields->item(i);
        if (item->checkState() == Qt::Checked)
            names << item->data(keyRole).toString();
    }
    return names.delimitedText();
}

void TKQMaskDialog::SetSearchFields(const QString &fields)
{
    if (!m_fieldsStored || fields != m_searchFields) {
        m_searchFields = fields;
        m_fieldsStored = true;
        tickItems(TMaskStringList::split(fields), Qt::DisplayRole);
    }
    if (m_findMask)
        m_findMask->SetFieldNames(fields);
    if (m_filterMask)
        m_filterMask->SetFieldNames(fields);
}

void TKQMaskDialog::SetFieldList(const QString &list)
{
    if (m_listStored && list == m_fieldList)
        return;
    m_fieldList = list;
    m_listStored = true;
    FillFieldList(list);
}

void TKQMaskDialog::FillFieldList(const QString &list)
{
    const QSignalBlocker block(CheckListBoxFields);
    for (const QString &entry : TMaskStringList::split(list)) {
        const int equals = int(entry.indexOf(u'='));
        auto *item = new QListWidgetItem(equals >= 0 ? entry.mid(equals + 1) : entry, CheckListBoxFields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString TKQMaskDialog::GetCheckedFields() const
{
    return checkedItems(Qt::DisplayRole);
}

void TKQMaskDialog::LoadSearchSettings()
{
    const FormStorage storage(settingsName());
    SetSearchType(TKQSearchType(storage.readInteger(QStringLiteral("SearchType"), int(m_searchType))));
    if (m_findMask)
        m_findMask->SetFieldNames(storage.readString(QStringLiteral("SearchFields"), m_findMask->FieldNames()));
    if (m_filterMask)
        m_filterMask->SetFieldNames(storage.readString(QStringLiteral("FilterFields"), m_filterMask->FieldNames()));
    setSearchHistory(storage.readString(QStringLiteral("SearchHistory")));
}

bool TKQMaskDialog::FindText(const QString &text, bool first, bool backward)
{
    bool found = false;
    SearchFromBox(ComboBoxSearch, [&] { found = m_findMask && m_findMask->Find(text, first, backward); });
    return found;
}

void TKQMaskDialog::FilterText(const QString &text)
{
    if (m_filterMask)
        SearchFromBox(ComboBoxSearch, [&] { m_filterMask->SetMask(text); });
}

void TKQMaskDialog::Search(const QString &text, bool first, bool backward)
{
    if (m_searchType == TKQSearchType::Find)
        FindText(text, first, backward);
    else
        FilterText(text);
}

void TKQMaskDialog::SetSearchTypes(int kinds)
{
    m_searchTypes = kinds;
    int enabled = 0;
    if (kinds & SearchKindBit(TKQSearchType::Find))
        enabled |= 1 << FindItem;
    if (kinds & SearchKindBit(TKQSearchType::Filter))
        enabled |= 1 << FilterItem;
    RadioGroupSearchType->setEnabledItems(enabled);
}

void TKQMaskDialog::setSearchHistory(const QString &commaText)
{
    SetSearchBoxItems(ComboBoxSearch, FromCommaText(commaText));
}

QString TKQMaskDialog::searchHistory() const
{
    return ToCommaText(SearchBoxItems(ComboBoxSearch));
}

int TKQMaskDialog::Execute(QWidget *owner, TKQCustomMaskFind *findMask, const QString &fieldList,
                           TKQSearchType &searchType, QString &searchHistory, QString &searchFields,
                           const QString &searchText, TKQCustomMask *filterMask)
{
    const std::unique_ptr<TKQMaskDialog> dialog(createForm<TKQMaskDialog>(owner));
    dialog->setMasks(findMask, filterMask);
    dialog->setSearchHistory(searchHistory);
    dialog->SetFieldList(fieldList);
    dialog->SetSearchFields(searchFields);
    SetSearchBoxText(dialog->ComboBoxSearch, searchText);
    dialog->SetSearchType(searchType);
    const int result = dialog->exec();
    if (result == QDialog::Accepted) {
        searchFields = dialog->GetSearchFields();
        searchHistory = dialog->searchHistory();
        searchType = dialog->searchType();
    }
    return result;
}

void TKQMaskDialog::ComboBoxSearchChange()
{
    m_delay->changed(ComboBoxSearch->currentText());
}

void TKQMaskDialog::TimerSearchTimer()
{
    m_delay->elapsed();
}

void TKQMaskDialog::RadioGroupSearchTypeClick()
{
    SetSearchType(RadioGroupSearchType->itemIndex() == FindItem ? TKQSearchType::Find : TKQSearchType::Filter);
}

void TKQMaskDialog::CheckListBoxFieldsClickCheck()
{
    SetSearchFields(GetCheckedFields());
}

void TKQMaskDialog::setAllChecks(int how)
{
    {
        const QSignalBlocker block(CheckListBoxFields);
        for (int i = 0; i < CheckListBoxFields->count(); ++i) {
            QListWidgetItem *item = CheckListBoxFields->item(i);
            const bool tick = how < 0 ? item->checkState() != Qt::Checked : how > 0;
            item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
        }
    }
    SetSearchFields(GetCheckedFields());
}

void TKQMaskDialog::ButtonFindNextClick()
{
    FindText(ComboBoxSearch->currentText(), false, RadioGroupDirection->itemIndex() == UpItem);
}

void TKQMaskDialog::BitBtnUpClick()
{
    TKQCustomMask *mask = m_searchType == TKQSearchType::Find ? m_findMask : m_filterMask;
    if (mask)
        mask->Prior();
}

void TKQMaskDialog::BitBtnDownClick()
{
    TKQCustomMask *mask = m_searchType == TKQSearchType::Find ? m_findMask : m_filterMask;
    if (mask)
        mask->Next();
}

void TKQMaskDialog::BitBtnSearchFilterClearClick()
{
    if (m_searchType == TKQSearchType::Filter)
        SetSearchBoxText(ComboBoxSearch, QString());
    FilterText(QString());
}

bool TKQMaskDialog::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && m_searchType == TKQSearchType::Find) {
        FindText(ComboBoxSearch->currentText(), false, event->modifiers() == Qt::ShiftModifier);
        return true;
    }
    return false;
}

bool TKQMaskDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    return TKQDialog::eventFilter(watched, event);
}

void TKQMaskDialog::doneForm()
{
    FormStorage storage(settingsName());
    storage.writeInteger(QStringLiteral("SearchType"), int(m_searchType));
    storage.writeString(QStringLiteral("SearchFields"), m_findMask ? m_findMask->FieldNames() : QString());
    storage.writeString(QStringLiteral("FilterFields"), m_filterMask ? m_filterMask->FieldNames() : QString());
    QStringList history = FromCommaText(searchHistory());
    storage.writeString(QStringLiteral("SearchHistory"), AddToSearchHistory(history, ComboBoxSearch->currentText()));
}

TKQDBMaskDialog::TKQDBMaskDialog(QWidget *owner)
    : TKQMaskDialog(owner)
{
    resize(368, height());
    setMasks(&m_ownFind, &m_ownFilter);
}

TKQDBMaskDialog::~TKQDBMaskDialog()
{
    if (m_dataset && m_installed)
        m_dataset->setOnFilterRecord(m_saved);
}

void TKQDBMaskDialog::setDataSet(Dataset *dataset)
{
    m_dataset = dataset;
    m_saved = dataset ? dataset->onFilterRecord() : nullptr;
    m_installed = false;
}

void TKQDBMaskDialog::SetSearchFields(const QString &fields)
{
    TKQMaskDialog::SetSearchFields(fields);
    tickItems(TMaskStringList::split(fields), FieldNameRole);
}

void TKQDBMaskDialog::FillFieldList(const QString &list)
{
    if (!m_dataset)
        return;
    const TMaskStringList names = TMaskStringList::split(list);
    const QSignalBlocker block(CheckListBoxFields);
    for (const auto &field : m_dataset->fields()) {
        if (!names.isEmpty() && !names.contains(field->name(), Qt::CaseInsensitive))
            continue;
        auto *item = new QListWidgetItem(field->displayLabel(), CheckListBoxFields);
        item->setData(FieldNameRole, field->name());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QString TKQDBMaskDialog::GetCheckedFields() const
{
    return checkedItems(FieldNameRole);
}

bool TKQDBMaskDialog::FindText(const QString &text, bool first, bool backward)
{
    if (!m_dataset || !m_dataset->isActive() || m_dataset->fieldCount() == 0)
        return false;
    m_ownFind.UseFirstFieldUnlessListed(*m_dataset);
    bool found = false;
    SearchFromBox(ComboBoxSearch, [&] { found = m_ownFind.FindInDataSet(*m_dataset, text, first, backward); });
    return found;
}

void TKQDBMaskDialog::refilter()
{
    const ControlsDisabled held(*m_dataset);
    m_dataset->setFiltered(false);
    m_dataset->setFiltered(true);
}

void TKQDBMaskDialog::FilterText(const QString &text)
{
    if (!m_dataset || !m_dataset->isActive())
        return;
    if (!SearchFromBox(ComboBoxSearch, [&] { m_ownFilter.SetMask(text); }))
        return;
    {
        const ControlsDisabled held(*m_dataset);
        m_dataset->setFiltered(false);
        m_dataset->setOnFilterRecord([this](Dataset &ds, bool &accept) { DataSetFilterRecord(ds, accept); });
        m_installed = true;
    }
    refilter();
}

void TKQDBMaskDialog::DataSetFilterRecord(Dataset &dataset, bool &accept)
{
    if (m_saved)
        m_saved(dataset, accept);
    accept = accept && (m_ownFilter.Mask().isEmpty() || m_ownFilter.MatchRecord(dataset));
}

void TKQDBMaskDialog::CheckListBoxFieldsClickCheck()
{
    TKQMaskDialog::CheckListBoxFieldsClickCheck();
    if (searchType() == TKQSearchType::Filter && m_dataset && m_dataset->isActive())
        refilter();
}

void TKQDBMaskDialog::BitBtnUpClick()
{
    if (m_dataset && m_dataset->isActive() && !m_dataset->bof())
        m_dataset->prior();
}

void TKQDBMaskDialog::BitBtnDownClick()
{
    if (m_dataset && m_dataset->isActive() && !m_dataset->eof())
        m_dataset->next();
}

bool TKQDBMaskDialog::FormKeyDown(QKeyEvent *event)
{
    if (TKQMaskDialog::FormKeyDown(event))
        return true;
    if (ComboBoxSearch->view()->isVisible() || !noModifier(event))
        return false;
    if (event->key() == Qt::Key_Up) {
        BitBtnUpClick();
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        BitBtnDownClick();
        return true;
    }
    return false;
}

int TKQDBMaskDialog::runOn(Dataset *dataset, const QString &settingsName, const Setup &setup, const Done &accepted)
{
    const Dataset::FilterRecordEvent ownHandler = dataset->onFilterRecord();
    const bool ownFiltered = dataset->filtered();
    const std::unique_ptr<TKQDBMaskDialog> dialog(createForm<TKQDBMaskDialog>(nullptr));
    if (!settingsName.isEmpty())
        dialog->setSettingsName(dialog->storageName() + u'\\' + settingsName);
    dialog->setDataSet(dataset);
    QString names;
    QVariant values;
    GetFieldValues(*dataset, names, values);
    const auto restore = [&] {
        dialog->setDataSet(nullptr);
        dataset->disableControls();
        dataset->setFiltered(false);
        dataset->setOnFilterRecord(ownHandler);
        // Filtering stays as the dataset had it.
        if (ownFiltered)
            RefilterAndLocate(*dataset, names, values);
        else
            LocateRecord(*dataset, names, values);
        dataset->enableControls();
    };
    int result = QDialog::Rejected;
    try {
        setup(*dialog);
        result = dialog->exec();
        if (result == QDialog::Accepted) {
            names.clear();
            GetFieldValues(*dataset, names, values);
            accepted(*dialog);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

int TKQDBMaskDialog::ExecuteDataSet(Dataset *dataset, int searchKinds, const QString &searchFields,
                                    const QString &fieldList)
{
    const QString owner = dataset->parent() ? QString::fromLatin1(dataset->parent()->metaObject()->className()) : QString();
    return runOn(
        dataset, owner + u'\\' + dataset->objectName(),
        [&](TKQDBMaskDialog &d) {
            d.SetSearchTypes(searchKinds);
            const QString list = fieldList.isEmpty() ? GetVisibleFieldNames(*dataset) : fieldList;
            d.SetFieldList(list);
            d.SetSearchFields(searchFields.isEmpty() ? list : searchFields);
            d.LoadSearchSettings();
            d.SetSearchFields(d.findMask()->FieldNames());
            d.SetSearchFields(d.filterMask()->FieldNames());
        },
        [](TKQDBMaskDialog &) {});
}

int TKQDBMaskDialog::ExecuteSettings(Dataset *dataset, int searchKinds, const QString &fieldList,
                                     TKQSearchType &searchType, QString &searchHistory, QString &searchFields,
                                     const QString &searchText)
{
    return runOn(
        dataset, QString(),
        [&](TKQDBMaskDialog &d) {
            d.setSearchHistory(searchHistory);
            d.SetSearchTypes(searchKinds);
            d.SetFieldList(fieldList);
            d.SetSearchFields(searchFields);
            SetSearchBoxText(d.ComboBoxSearch, searchText);
            d.SetSearchType(searchType);
        },
        [&](TKQDBMaskDialog &d) {
            searchFields = d.GetSearchFields();
            searchHistory = d.searchHistory();
            searchType = d.searchType();
        });
}
