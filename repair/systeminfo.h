#pragma once

#include "repair/asennuspolut.h"

#include <QDialog>

class QPlainTextEdit;

// "Järjestelmän tiedot": a plain-text report on the computer and the
// installation that support asks for when a repair does not help.
class TSystemInfoFRM : public QDialog {
    Q_OBJECT
public:
    explicit TSystemInfoFRM(const AsennusPolut &polut, QWidget *parent = nullptr);

    QPlainTextEdit *MemoInfo;

    // The report's lines.
    static QStringList raportti(const AsennusPolut &polut);
    // The installation's program files the report looks for in its program folder.
    static const QStringList &ohjelmat();
};
