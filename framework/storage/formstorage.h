#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class RegistryStorage;

// The saved state of one form in a registry storage: its values lie in the
// key named by the storage path below the storage's root. "%FORM_NAME%" in
// the path stands for the form's object name, or its class name when it has
// none, so each form keeps one key ("%FORM_NAME%\" by default).
//
// While active, the form's size and position (as the options say) are
// restored when it is first shown and saved whenever it is hidden or closed.
class FormStorage : public QObject {
    Q_OBJECT
public:
    enum Option { Size = 0x1, Location = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)

    // `storage` empty means the program's storage (storageQuenvik).
    explicit FormStorage(QWidget *form, RegistryStorage *storage = nullptr,
                         const QString &storagePath = QStringLiteral("%FORM_NAME%\\"));

    QString storagePath() const { return m_storagePath; }
    void setStoragePath(const QString &path) { m_storagePath = path; }
    // The path with "%FORM_NAME%" filled in.
    QString expandedPath() const;

    Options options() const { return m_options; }
    void setOptions(Options options) { m_options = options; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    int readInteger(const QString &name, int defaultValue = 0) const;
    bool readBool(const QString &name, bool defaultValue = false) const;
    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, int value);
    bool writeBool(const QString &name, bool value);
    const QString &errorString() const;

    // Restores the stored size and position; a value never stored leaves
    // the form as it is.
    void restorePlacement();
    // Stores the form's size and position; false when the storage refused.
    bool savePlacement();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString valuePath(const QString &name) const;

    QPointer<QWidget> m_form;
    RegistryStorage *m_storage;
    QString m_storagePath;
    Options m_options = Options(Size | Location);
    bool m_active = true;
    bool m_restored = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FormStorage::Options)
