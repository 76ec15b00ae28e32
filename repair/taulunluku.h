#pragma once

#include "platform/db/catalogue.h"
#include "repair/rivimaara.h"
#include "repair/sivurakenne.h"

#include <QString>
#include <QStringList>

#include <optional>

class KorjausYhteys;

// How the pages of `taulu` are to be read (sivurakenne.h): its root page,
// the other trees' roots, its columns as the records hold them (into
// `sarakkeet`) with their defaults, the checks of its columns by the
// catalogue's description `luettelo`, and the rows its indexes count (into
// `indeksit`). False with the reason in `virhe` when the table's
// description cannot be read.
bool taulunLuku(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu, const std::optional<TableDef> &luettelo,
                TaulunLuku &luku, QStringList &sarakkeet, IndeksienMaarat &indeksit, QString &virhe);
