#include "framework/storage/formstorage.h"

#include "framework/storage/kqdmstorages.h"
#include "framework/storage/registrystorage.h"

#include <QEvent>
#include <QWidget>

namespace {
const QString leftName = QStringLiteral("Left");
const QString topName = QStringLiteral("Top");
const QString widthName = QStringLiteral("Width");
const QString heightName = QStringLiteral("Height");
} // namespace

FormStorage::FormStorage(QWidget *form, RegistryStorage *storage, const QString &storagePath)
    : QObject(form)
    , m_form(form)
    , m_storage(storage ? storage : &KQDMAppStorage().storageQuenvik)
    , m_storagePath(storagePath)
{
    if (form)
        form->installEventFilter(this);
}

QString FormStorage::expandedPath() const
{
    QString formName;
    if (m_form)
        formName = m_form->objectName().isEmpty() ? QString::fromLatin1(m_form->metaObject()->className()) : m_form->objectName();
    QString path = m_storagePath;
    return path.replace(QStringLiteral("%FORM_NAME%"), formName, Qt::CaseInsensitive);
}

QString FormStorage::valuePath(const QString &name) const
{
    return joinRegistryPath(expandedPath(), name);
}

QString FormStorage::readString(const QString &name, const QString &defaultValue) const
{
    return m_storage->readString(valuePath(name), defaultValue);
}

int FormStorage::readInteger(const QString &name, int defaultValue) const
{
    return m_storage->readInteger(valuePath(name), defaultValue);
}

bool FormStorage::readBool(const QString &name, bool defaultValue) const
{
    return m_storage->readBool(valuePath(name), defaultValue);
}

bool FormStorage::writeString(const QString &name, const QString &value)
{
    return m_storage->writeString(valuePath(name), value);
}

bool FormStorage::writeInteger(const QString &name, int value)
{
    return m_storage->writeInteger(valuePath(name), value);
}

bool FormStorage::writeBool(const QString &name, bool value)
{
    return m_storage->writeBool(valuePath(name), value);
}

const QString &FormStorage::errorString() const
{
    return m_storage->errorString();
}

void FormStorage::restorePlacement()
{
    if (!m_form)
        return;
    const auto stored = [this](const QString &first, const QString &second) {
        return m_storage->valueExists(valuePath(first)) && m_storage->valueExists(valuePath(second));
    };
    if (m_options.testFlag(Size) && stored(widthName, heightName))
        m_form->resize(readInteger(widthName, m_form->width()), readInteger(heightName, m_form->height()));
    if (m_options.testFlag(Location) && stored(leftName, topName))
        m_form->move(readInteger(leftName, m_form->x()), readInteger(topName, m_form->y()));
}

bool FormStorage::savePlacement()
{
    if (!m_form)
        return true;
    bool ok = true;
    if (m_options.testFlag(Size))
        ok = writeInteger(widthName, m_form->width()) && writeInteger(heightName, m_form->height());
    if (ok && m_options.testFlag(Location))
        ok = writeInteger(leftName, m_form->x()) && writeInteger(topName, m_form->y());
    return ok;
}

bool FormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_active && watched == m_form) {
        if (event->type() == QEvent::Show && !m_restored) {
            m_restored = true;
            restorePlacement();
        } else if (event->type() == QEvent::Hide && m_restored) {
            savePlacement();
        }
    }
    return QObject::eventFilter(watched, event);
}
