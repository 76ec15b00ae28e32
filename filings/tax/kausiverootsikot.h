#pragma once

#include <QString>

// The caption of a datum of the periodic return ("601", "610_1", "042", ...)
// as the return window and the browser of sent returns show it; empty for
// an identifier without one.
QString KausiveronOtsikko(const QString &tunnus);
