/*
 * Provides the update log dialog and free functions that write into it. ProsInfoStart records the
 * form as current in a self-clearing pointer, resets it with a title and leaves the body format
 * ready; ProsInfoAdd then appends lines, and ProsInfoRefresh shows the current form again.
 */
#include "framework/progress/prosinfo.h"

#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QPointer<TF_ProsInfo> &currentForm()
{
    static QPointer<TF_ProsInfo> form;
    return form;
}

// Builds an Arial character format of the given point size, weight and color, shared by the title
// and the body lines.
QTextCharFormat textFormat(int points, bool bold, const QColor &color)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(color);
    return f;
}

} // namespace

TF_ProsInfo::TF_ProsInfo(QWidget *parent)
    : QDialog(parent)
    , RxRichEdit_show(new QTextEdit(this))
    , Button1(new QPushButton(QStringLiteral("Sulje"), this))
{
    setObjectName(QStringLiteral("F_ProsInfo"));
    RxRichEdit_show->setObjectName(QStringLiteral("RxRichEdit_show"));
    RxRichEdit_show->setReadOnly(true);
    RxRichEdit_show->setPlainText(QStringLiteral("TIETOKANNAN PÄIVITYS KÄYNNISSÄ...\n\n"));
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RxRichEdit_show);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(480, 360);
}

void ProsInfoStart(TF_ProsInfo *form, const QString &title)
{
    currentForm() = form;
    QTextEdit *edit = form->RxRichEdit_show;
    edit->clear();
    QTextCursor cursor(edit->document());
    cursor.insertText(title, textFormat(14, true, Qt::red));
    // Two blocks leave an empty line under the title and an empty last block, where ProsInfoAdd
    // writes its first line.
    cursor.insertBlock();
    cursor.insertBlock();
    // Both the editor's and the cursor's format are set, so text inserted at the cursor also comes
    // out 12-point blue.
    edit->setCurrentCharFormat(textFormat(12, false, Qt::blue));
    cursor.setCharFormat(textFormat(12, false, Qt::blue));
    edit->setTextCursor(cursor);
    form->setWindowTitle(title);
    form->show();
    form->repaint();
}

void ProsInfoAdd(TF_ProsInfo *form, const QString &line)
{
    QTextCursor cursor(form->RxRichEdit_show->document());
    cursor.movePosition(QTextCursor::End);
    // A new block starts only when the last one has text, so the empty block left by ProsInfoStart
    // is filled rather than skipped.
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(line, textFormat(12, false, Qt::blue));
    form->RxRichEdit_show->setTextCursor(cursor);
    // Scrolling to the cursor keeps the newest line in view as the log grows.
    form->RxRichEdit_show->ensureCursorVisible();
    form->repaint();
}

void ProsInfoRefresh(TF_ProsInfo *)
{
    if (TF_ProsInfo *form = currentForm()) {
        form->show();
        form->repaint();
    }
}

TF_ProsInfo *CurrentProsInfo()
{
    return currentForm();
}
