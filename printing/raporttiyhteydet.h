#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TDModVN;
namespace report {
class ReportProject;
}

// The report connections of the data module by name, each with the name of
// the dataset it presents.
const QList<QPair<QString, QString>> &Raporttiyhteydet();

// Binds every report connection of the project to its dataset of the data
// module; a dataset the module lacks leaves its connection unbound.
void KytkeRaporttiyhteydet(report::ReportProject &projekti, TDModVN &dm);
