#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Small PDF forms for the tests (the authorities' templates do not come
// with the tests) and their fields read back.

// One page with text fields and check boxes of the given full names; a
// check box's on-state is `paalla` ("Yes", or e.g. "1" as some forms have),
// a text field holds `oletus` until it is filled.
void TeePdfLomake(const QString &tiedosto, const QStringList &tekstikentat, const QStringList &valintaruudut,
                  const QString &paalla = QStringLiteral("Yes"), const QString &oletus = QString());

// The values of a PDF form's fields by their full names; a check box gives
// its state name ("/Yes" or "/Off"). Empty when the file cannot be read.
QList<QPair<QString, QString>> LuePdfKentat(const QString &tiedosto);

// The same read by the qpdf program ("qpdf --json"): a text field's value,
// a check box's state name and, for a check box, "|" + the state its
// widget shows ("/1|/1"). Empty when qpdf cannot read the file.
QList<QPair<QString, QString>> QpdfKentat(const QString &tiedosto);

// What "qpdf --check" says of the file: empty when it found no fault.
QString QpdfTarkistus(const QString &tiedosto);
