/*
 * Lists a laid-out page's text in order, taking each rich-text slice line by line for its visible
 * height.
 */
#include "platform/report/document.h"
#include "platform/report/richtext.h"

namespace report {

QStringList PageOut::texts() const
{
    QStringList result;
    for (const Primitive &p : primitives) {
        if (const auto *run = std::get_if<TextRun>(&p))
            result << run->text;
        else if (const auto *slice = std::get_if<RichTextSlice>(&p))
            for (const auto &line : richTextLines(*slice->document, slice->top, slice->rect.height()))
                result << line.second;
    }
    return result;
}

} // namespace report
