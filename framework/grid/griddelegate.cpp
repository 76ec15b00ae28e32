#include "framework/grid/griddelegate.h"

#include "framework/grid/kqdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace {

const char *const LookupProperty = "lookupList";

// The lookup records of a lookup field: their keys and shown values.
void fillLookupList(QComboBox *combo, const Field &field)
{
    const LookupDef &def = field.lookup();
    Dataset *source = def.dataset;
    if (!source || !source->isActive())
        return;
    const Field *key = source->findField(def.lookupKeyFields.section(u';', 0, 0));
    const Field *result = source->findField(def.resultField);
    if (!key || !result)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(key ? def.resultField : def.lookupKeyFields),
                            DatabaseError::Kind::NotFound);
    for (int row = 0; row < source->recordCount(); ++row)
        combo->addItem(source->valueAt(row, result->index()).toString(), source->valueAt(row, key->index()));
}

} // namespace

TKQGridDelegate::TKQGridDelegate(TKQDBGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void TKQGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem solu = option;
    initStyleOption(&solu, index);
    const QWidget *nakyma = solu.widget;
    QStyle *tyyli = nakyma ? nakyma->style() : QApplication::style();
    // The cell without its text: its background and selection.
    QStyleOptionViewItem pohja = solu;
    pohja.text.clear();
    pohja.features &= ~QStyleOptionViewItem::HasDisplay;
    const QRect tekstille = tyyli->subElementRect(QStyle::SE_ItemViewItemText, &pohja, nakyma);
    const SolunTekstit::Asettelu *teksti = m_tekstit.asettelu(solu, tekstille);
    if (!teksti) {
        tyyli->drawControl(QStyle::CE_ItemViewItem, &solu, painter, nakyma);
        return;
    }
    tyyli->drawControl(QStyle::CE_ItemViewItem, &pohja, painter, nakyma);
    // The text in the style's colours, within the cell.
    QPalette::ColorGroup ryhma = solu.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (ryhma == QPalette::Normal && !(solu.state & QStyle::State_Active))
        ryhma = QPalette::Inactive;
    painter->save();
    painter->setClipRect(solu.rect);
    painter->setPen(solu.palette.color(ryhma, solu.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    SolunTekstit::piirra(*painter, *teksti, tekstille);
    painter->restore();
}

QWidget *TKQGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    const TEditStyle style = m_grid->editStyleOf(index.column());
    if (style == TEditStyle::PickList) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(m_grid->column(index.column())->pickList);
        editor = combo;
    } else if (style == TEditStyle::DataList) {
        auto *combo = new QComboBox(parent);
        combo->setProperty(LookupProperty, true);
        fillLookupList(combo, *m_grid->fieldOf(index.column()));
        editor = combo;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    m_grid->m_editor = editor;
    m_grid->m_editorRow = index.row();
    m_grid->m_editorColumn = index.column();
    m_grid->m_refused = false;
    return editor;
}

QLineEdit *TKQGridDelegate::lineOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->lineEdit();
    return nullptr;
}

void TKQGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
    } else if (combo->property(LookupProperty).toBool()) {
        const Field *field = m_grid->fieldOf(index.column());
        const Field *key = field->dataset().findField(field->lookup().keyFields.section(u';', 0, 0));
        combo->setCurrentIndex(key ? combo->findData(key->value()) : -1);
    } else {
        combo->setCurrentText(index.data(Qt::EditRole).toString());
    }
    // Typing replaces the cell's text.
    if (QLineEdit *line = lineOf(editor))
        line->selectAll();
}

void TKQGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || !combo->property(LookupProperty).toBool()) {
        Field *field = m_grid->fieldOf(index.column());
        const QLineEdit *line = lineOf(editor);
        if (field && line && line->text() == index.data(Qt::EditRole).toString())
            return;   // left as it was
        if (field && line) {
            if (const QString refusal = m_grid->checkCell(*field, line->text()); !refusal.isEmpty()) {
                m_grid->refuse(refusal);
                return;
            }
        }
        try {
            if (combo)
                model->setData(index, combo->currentText());
            else
                QStyledItemDelegate::setModelData(editor, model, index);
        } catch (const std::exception &e) {
            m_grid->refuse(QString::fromUtf8(e.what()));
        }
        return;
    }
    Field *field = m_grid->fieldOf(index.column());
    Dataset &ds = field->dataset();
    Field *key = ds.findField(field->lookup().keyFields.section(u';', 0, 0));
    if (!key || key->isReadOnly() || !ds.canModify() || combo->currentIndex() < 0)
        return;
    const bool started = ds.state() == Dataset::State::Browse;
    try {
        ds.edit();
        key->setValue(combo->currentData());
        if (started)
            ds.post();
    } catch (const DatabaseError &) {
        if (started)
            ds.cancel();
        throw;
    }
}
