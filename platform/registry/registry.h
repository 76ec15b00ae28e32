#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QFileDevice;
class QSettings;

// The programs' registry of settings: the local machine and the current user
// are two settings files (Vexaro/registry.ini) under the first folder of
// XDG_CONFIG_DIRS (default /etc/xdg) and under XDG_CONFIG_HOME (default
// ~/.config).
//
// Key paths are written as the registry writes them ("Software\Quenvik Oy",
// a leading "\" makes the path absolute, otherwise it is relative to the open
// key) and key and value names are found without regard to case. Values are
// text: integers are also read from decimal text, and Booleans read as
// "TRUE", "YES", "Y" / "FALSE", "NO", "N" (any case) or as an integer, where
// any other than 0 is true. Every write reaches the file at once; a write
// that fails returns false and sets errorString().
class Registry {
public:
    enum class Root { LocalMachine, CurrentUser };

    explicit Registry(Root root = Root::CurrentUser);
    ~Registry();
    Registry(Registry &&) noexcept;
    Registry &operator=(Registry &&) noexcept;

    Root root() const { return m_root; }
    // The settings file that holds this root.
    static QString fileOf(Root root);

    // Makes `key` the open key; with canCreate a missing key is made (it
    // appears in the file with its first value). False leaves the open key
    // as it was.
    bool openKey(const QString &key, bool canCreate);
    // As openKey without creating; writes are refused until the next open.
    bool openKeyReadOnly(const QString &key);
    void closeKey();
    bool isOpen() const { return m_open; }
    // The open key's path, "Software\Quenvik Oy\Vexarion"; empty at the root.
    QString currentPath() const;

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &name) const;
    QStringList getKeyNames() const;
    QStringList getValueNames() const;

    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &name, bool defaultValue = false) const;

    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, int value);
    // Written as the integer 1 or 0.
    bool writeBool(const QString &name, bool value);
    // Written as the text "TRUE" or "FALSE", as the form storage does.
    bool writeBoolText(const QString &name, bool value);

    bool deleteValue(const QString &name);
    // Deletes the key with every value and key below it.
    bool deleteKey(const QString &key);

    const QString &errorString() const { return m_error; }

private:
    QString resolvedKey(const QString &key, bool mustExist, bool *exists = nullptr) const;
    QString resolvedValue(const QString &name) const;
    QStringList children(const QString &group, bool groups) const;
    QVariant rawValue(const QString &name) const;
    bool write(const QString &name, const QVariant &value);
    // Makes a change on the settings file under its lock (`apply` changes a
    // copy of the file, which then replaces the file whole); false with
    // errorString() when it cannot be written.
    bool change(const std::function<void(QSettings &)> &apply);
    bool openResolved(const QString &key, bool canCreate, bool readOnly);

    Root m_root;
    std::unique_ptr<QSettings> m_settings;
    QString m_group; // the open key as a settings group, "Software/Quenvik Oy"
    bool m_open = false;
    bool m_readOnly = false;
    QString m_error;
};

// Opens `key` read-only under the local machine when the key there holds the
// value `valueName`, otherwise under the current user on the same terms. The
// result is not open when neither root has it.
Registry openMachineOrUserKey(const QString &key, const QString &valueName);

// Readers of settings files, this program's own included, keep what they
// read while the file's size and modification time (to the millisecond) stay
// the same, so a write within one tick of the file system's clock that keeps
// the size would go unseen. `file`, written and open, is to replace
// `replaced`: it is dated after it. False when its date cannot be set.
bool DateAfter(QFileDevice &file, const QString &replaced);
