#include "framework/forms/formstorage.h"

#include "framework/forms/formutils.h"
#include "framework/storage/kqdmstorages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>

FormStorage::FormStorage(const QString &formName)
    : m_formName(formName)
{
}

QString FormStorage::rootPath()
{
    return u'\\' + KQDMAppStorage().storageQuenvik.expandedRoot();
}

QString FormStorage::path() const
{
    return rootPath() + u'\\' + m_formName;
}

QString FormStorage::valuePath(const QString &name) const
{
    return m_formName + u'\\' + name;
}

QString FormStorage::readString(const QString &name, const QString &defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readString(valuePath(name), defaultValue);
}

int FormStorage::readInteger(const QString &name, int defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readInteger(valuePath(name), defaultValue);
}

bool FormStorage::readBool(const QString &name, bool defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readBool(valuePath(name), defaultValue);
}

bool FormStorage::writeString(const QString &name, const QString &value)
{
    return KQDMAppStorage().storageQuenvik.writeString(valuePath(name), value);
}

bool FormStorage::writeInteger(const QString &name, int value)
{
    return KQDMAppStorage().storageQuenvik.writeInteger(valuePath(name), value);
}

bool FormStorage::writeBool(const QString &name, bool value)
{
    return KQDMAppStorage().storageQuenvik.writeBool(valuePath(name), value);
}

namespace {

// Placements of closed forms not yet written, by form name.
QHash<QString, QRect> &keptPlacements()
{
    static QHash<QString, QRect> kept;
    return kept;
}

} // namespace

void FormStorage::savePlacement(const QWidget &form)
{
    // The program's end writes them; connected once to each application object.
    static QPointer<QCoreApplication> connected;
    if (QCoreApplication *app = QCoreApplication::instance(); app && connected != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, &FormStorage::writePlacements);
        connected = app;
    }
    keptPlacements().insert(m_formName, form.geometry());
}

bool FormStorage::writePlacements()
{
    QHash<QString, QRect> kept;
    kept.swap(keptPlacements());
    bool ok = true;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        FormStorage storage(it.key());
        const QRect &r = it.value();
        ok = storage.writeInteger(QStringLiteral("Left"), r.x()) && ok;
        ok = storage.writeInteger(QStringLiteral("Top"), r.y()) && ok;
        ok = storage.writeInteger(QStringLiteral("Width"), r.width()) && ok;
        ok = storage.writeInteger(QStringLiteral("Height"), r.height()) && ok;
    }
    return ok;
}

bool FormStorage::restorePlacement(QWidget &form) const
{
    QRect placement;
    if (const auto kept = keptPlacements().constFind(m_formName); kept != keptPlacements().cend()) {
        placement = *kept;
    } else {
        const int width = readInteger(QStringLiteral("Width"));
        const int height = readInteger(QStringLiteral("Height"));
        if (width <= 0 || height <= 0)
            return false;
        placement = QRect(readInteger(QStringLiteral("Left")), readInteger(QStringLiteral("Top")), width, height);
    }
    form.setGeometry(placement);
    // A placement kept on a larger screen, or one since moved away, opens
    // on the screen the form opens on, no larger than it, with its frame.
    // One that lies on a screen is kept as it is: its frame, not known
    // before the form is shown, may have fitted exactly.
    const QScreen *screen = QGuiApplication::screenAt(placement.center());
    if (!screen || !screen->availableGeometry().contains(placement))
        KeepOnScreen(form);
    return true;
}
