#pragma once

#include <QComboBox>

// A combo box that remembers the texts entered in it: the current text and
// the history below it are stored in the registry (under the current user,
// key IniFileName + "\" + IniSection) or in an INI file (section IniSection),
// values "0", "1", ...
class TKQIniCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TKQIniCombo(QWidget *parent = nullptr);

    QString IniFileName;  // empty: "Software\<program>" or "<program>.ini"
    QString IniSection;   // empty: the form's class name + the combo's name
    bool UseRegistry = false;
    int CountOfItemsToBeSaved = 10; // history entries the registry receives besides the text

    void Save();
    void Restore();

signals:
    void OnSaveItems();
    void OnRestoreItems();

private:
    QString tiedosto() const;
    QString osio() const;
};
