#pragma once

#include "platform/db/catalogue.h"

#include <QString>
#include <QVariant>

namespace basedata {

// Turns a text of a source file into the value of `field`: empty text is
// null; numbers take a decimal comma or point; integers must be whole and
// within the field's range; dates are written "yyyy-MM-dd", times "hh:mm:ss"
// and timestamps "yyyy-MM-dd hh:mm:ss"; logical values are 0 or 1; an Alpha
// text must fit its size. `place` names the file and line for the error.
QVariant sourceValue(const FieldDef &field, const QString &text, const QString &place);

} // namespace basedata
