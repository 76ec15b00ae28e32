/*
 * Returns the Unicode canonical composition (NFC) of the text.
 */
#include "platform/format/composedtext.h"

QString composedText(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}
