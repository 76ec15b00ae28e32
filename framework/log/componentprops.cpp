#include "framework/log/componentprops.h"

#include "framework/log/logformat.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QObject>

#include <algorithm>

namespace {

QString objectListText(const QList<QObject *> &objects, bool xml)
{
    QString out;
    for (const QObject *o : objects) {
        const QString dump = ComponentPropsToText(o, xml, 15);
        out += xml ? QStringLiteral("<element>") + dump + QStringLiteral("</element>") : dump + QLatin1Char(';');
    }
    return out;
}

// The value of one property; `leaf` is set when the text is plain text that
// XML must escape.
QString valueText(const QMetaProperty &property, const QVariant &value, bool xml, int depth, bool *leaf)
{
    *leaf = false;
    const QMetaType type = value.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        if (depth <= 0)
            return QStringLiteral("...");
        return ComponentPropsToText(value.value<QObject *>(), xml, depth - 1);
    }
    if (type == QMetaType::fromType<QList<QObject *>>())
        return objectListText(value.value<QList<QObject *>>(), xml);
    *leaf = true;
    if (property.isEnumType() || type.id() == QMetaType::Bool)
        return QString::number(value.toInt());
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.isValid() ? DateTimeToStr(moment) : QStringLiteral("{Empty}");
    }
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    default:
        if (value.canConvert<QString>())
            return value.toString();
        return QStringLiteral("{Unknown datatype}");
    }
}

} // namespace

QString XmlElementName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        const bool ok = (c.unicode() < 0x80 && c.isLetterOrNumber()) || c == QLatin1Char('_') || c == QLatin1Char('-')
                        || c == QLatin1Char('.');
        out += ok ? c : QLatin1Char('_');
    }
    if (out.isEmpty() || !(out.at(0).isLetter() || out.at(0) == QLatin1Char('_')))
        out.prepend(QLatin1Char('_'));
    return out;
}

QString ComponentPropsToText(const QObject *component, bool xml, int depth)
{
    if (!component)
        return QStringLiteral("Nil Object");
    const QMetaObject *meta = component->metaObject();
    QList<QMetaProperty> properties;
    for (int i = 0; i < meta->propertyCount(); ++i)
        properties << meta->property(i);
    if (properties.isEmpty())
        return QStringLiteral("No properties");
    std::sort(properties.begin(), properties.end(), [](const QMetaProperty &a, const QMetaProperty &b) {
        return qstrcmp(a.name(), b.name()) < 0;
    });

    QString out;
    for (const QMetaProperty &property : properties) {
        const QString name = QString::fromLatin1(property.name());
        bool leaf = false;
        const QString value = valueText(property, property.read(component), xml, depth, &leaf);
        if (xml) {
            out += QLatin1Char('<') + name + QStringLiteral(" type=\"")
                   + LogXmlEscape(QString::fromLatin1(property.typeName())) + QStringLiteral("\">")
                   + (leaf ? LogXmlEscape(value) : value) + QStringLiteral("</") + name + QLatin1Char('>');
        } else {
            out += name + QLatin1Char('=') + value + QLatin1Char(',');
        }
    }
    if (!xml)
        out.chop(1);
    return out;
}
