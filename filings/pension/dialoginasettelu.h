#pragma once

#include <QList>

class QDialog;
class QPushButton;
class QWidget;

// Lays a pension dialog out: its settings on the left, its action buttons in
// a column on the right with "Ohje" and "Poistu" at the foot, the size fixed
// to the content. "Poistu" closes the dialog; "Ohje" and F1 open its help.
void AsetteleElakeDialogi(QDialog &dialogi, QWidget *asetukset, const QList<QPushButton *> &toiminnot,
                          QPushButton *ohje, QPushButton *poistu);
