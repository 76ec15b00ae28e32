#include "platform/report/document.h"

namespace report {

QStringList PageOut::texts() const
{
    QStringList result;
    for (const Primitive &p : primitives)
        if (const auto *run = std::get_if<TextRun>(&p))
            result << run->text;
    return result;
}

} // namespace report
