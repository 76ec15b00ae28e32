#pragma once

#include <QString>

// An amount box's text while it is edited and while it is shown. Edited,
// its thousands run together ("3640,00"), so that deleting or typing a
// digit never leaves a broken group for the reader (TryStrToFloat) to
// refuse or misread; shown, they stand apart with the no-break space
// ("3 640,00"), as the grouped formats write them. The decimals stay as
// they are. A text that is no number is left as it is, for its box to
// refuse.
QString EditedNumberText(const QString &text);
QString ShownNumberText(const QString &text);
