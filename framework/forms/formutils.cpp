#include "framework/forms/formutils.h"

#include "platform/db/dataset.h"

#include <QFileInfo>
#include <QKeyEvent>

QString UniqueFileName(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString dir = info.path();
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const auto variant = [&](const QString &tag) {
        const QString name = base + tag + (suffix.isEmpty() ? QString() : u'.' + suffix);
        return dir == u"." && !fileName.startsWith(u"./") ? name : dir + u'/' + name;
    };
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QString candidate = variant(QString(QChar(c)));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    for (int n = 2;; ++n) {
        const QString candidate = variant(QStringLiteral("A") + QString::number(n));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QChar VirtualKeyToChar(const QKeyEvent &event)
{
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

namespace {

bool isReadable(const Field &field)
{
    return field.kind() == FieldKind::Data && field.type() != FieldType::Memo
           && field.type() != FieldType::Binary && field.type() != FieldType::Graphic;
}

} // namespace

void GetFieldValues(Dataset &dataset, QString &fieldNames, QVariant &values)
{
    values = QVariant();
    if (dataset.isEmpty())
        return;
    QVariantList list;
    if (fieldNames.isEmpty()) {
        QStringList names;
        for (const auto &field : dataset.fields()) {
            if (isReadable(*field)) {
                names << field->name();
                list << field->value();
            }
        }
        fieldNames = names.join(u';');
    } else {
        for (const QString &name : fieldNames.split(u';')) {
            const Field &field = dataset.fieldByName(name);
            list << (isReadable(field) ? field.value() : QVariant());
        }
    }
    values = list;
}
