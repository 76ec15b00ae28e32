#include "platform/report/fonts.h"

namespace report {

QFont qtFont(const FontStyle &style)
{
    QFont font(style.family);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

} // namespace report
