#pragma once

#include "framework/grid/solutekstit.h"

#include <QStyledItemDelegate>

class QLineEdit;
class TKQDBGrid;

// The data grid's in-place editors: a drop-down of the column's pick list,
// a drop-down of the lookup records for a lookup field (choosing one writes
// the key field), the plain editor otherwise.
class TKQGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TKQGridDelegate(TKQDBGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The line an editor is typed into, nullptr for a list without one.
    static QLineEdit *lineOf(QWidget *editor);

private:
    TKQDBGrid *m_grid;
    mutable SolunTekstit m_tekstit;
};
