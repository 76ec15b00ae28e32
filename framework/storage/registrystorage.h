#pragma once

#include <QString>

// Settings kept in the current user's registry below one root key. The root
// may hold the markers "%COMPANY_NAME%" (the program's maker, or the default
// company name when the program names none) and "%APPL_NAME%" (the
// program's name); they are filled in at each use, so the program may name
// itself after the storage was made.
//
// A value is addressed by a path below the root, "FormPaa\Left": the part
// before the last "\" is the key, the rest the value's name. Booleans are
// written as "TRUE" or "FALSE" and read from "TRUE", "YES", "Y" / "FALSE",
// "NO", "N" in any case; a value that is missing or unreadable gives the
// default. A write that fails returns false and sets errorString().
class RegistryStorage {
public:
    explicit RegistryStorage(const QString &root = QString());

    QString root() const { return m_root; }
    void setRoot(const QString &root) { m_root = root; }
    // The root with its markers filled in: "Software\Quenvik Oy\Vexaro".
    QString expandedRoot() const;

    // The company name used when the program names no maker.
    static QString defaultCompanyName();
    static void setDefaultCompanyName(const QString &name);

    bool valueExists(const QString &path) const;
    QString readString(const QString &path, const QString &defaultValue = QString()) const;
    int readInteger(const QString &path, int defaultValue = 0) const;
    bool readBool(const QString &path, bool defaultValue = false) const;

    bool writeString(const QString &path, const QString &value);
    bool writeInteger(const QString &path, int value);
    bool writeBool(const QString &path, bool value);
    bool deleteValue(const QString &path);

    const QString &errorString() const { return m_error; }

private:
    struct Location {
        QString key;
        QString name;
    };
    Location locate(const QString &path) const;
    template <typename Write>
    bool write(const QString &path, Write write);

    QString m_root;
    QString m_error;
};
