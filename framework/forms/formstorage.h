#pragma once

#include <QString>

class QWidget;

// The key in which one form keeps its placement and settings: the form's
// name below the program's storage (storageQuenvik), so
// "Software\<maker>\<program>\<form name>" under the current user;
// Booleans are written as "TRUE" / "FALSE".
class FormStorage {
public:
    explicit FormStorage(const QString &formName);

    // The registry paths of the storage and of this form's key.
    static QString rootPath();
    QString path() const;

    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &name, bool defaultValue = false) const;
    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, int value);
    bool writeBool(const QString &name, bool value);

    // Size and position ("Left", "Top", "Width", "Height"). A form closes
    // without touching the settings file: the placements are kept in memory
    // and written together when the program ends (writePlacements).
    // Restoring takes the newest placement; one that does not lie on a
    // screen's work area is fitted onto the screen the form opens on (no
    // larger than its work area, the frame on it). Nothing is done when
    // nothing has been stored.
    void savePlacement(const QWidget &form);
    bool restorePlacement(QWidget &form) const;
    // Writes the placements kept since the last writing; false when one could not be written.
    static bool writePlacements();

private:
    QString valuePath(const QString &name) const;

    QString m_formName;
};
