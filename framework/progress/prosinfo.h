#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// The upgrade log window: the data version upgrade writes one line per step
// into it while the main window opens a company.
class TF_ProsInfo : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProsInfo(QWidget *parent = nullptr);

    QTextEdit *RxRichEdit_show;
    QPushButton *Button1;
};

// Makes `form` the current update window, clears it, writes the title in
// 14-point bold red and an empty line, then sets 12-point blue for the
// lines to come; the title also becomes the caption. Shows and paints it.
void ProsInfoStart(TF_ProsInfo *form, const QString &title);
// Appends a line and paints.
void ProsInfoAdd(TF_ProsInfo *form, const QString &line);
// Shows the current update window again and paints it.
void ProsInfoRefresh(TF_ProsInfo *form);
// The window ProsInfoStart last used.
TF_ProsInfo *CurrentProsInfo();
