#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// Shows the working of one calculation in plain fixed-pitch text.
class JaljitysIkkuna : public QDialog {
    Q_OBJECT
public:
    explicit JaljitysIkkuna(QWidget *parent = nullptr);

    // Clears the text and adds the trace as one piece, line breaks kept.
    void naytaJaljitys(const QStringList &rivit);

    QPlainTextEdit *Memo1;
    QPushButton *Button1;
};

// Creates the window, shows the trace modally and frees the window.
void NaytaJaljitysIkkuna(const QStringList &rivit);
