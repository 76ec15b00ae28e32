#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A small PDF form for the tests: one page with text fields and check boxes
// of the given names (the authorities' templates do not come with the tests).
void TeePdfLomake(const QString &tiedosto, const QStringList &tekstikentat, const QStringList &valintaruudut);

// The values of a PDF form's fields by their full names; a check box gives
// its state name ("/Yes" or "/Off"). Empty when the file cannot be read.
QList<QPair<QString, QString>> LuePdfKentat(const QString &tiedosto);
