#pragma once

// The walks of the windows' commands: a small farm company of two employees,
// three pays and three diary events, its main window opened and wired as the program wires it,
// every question answered No (a walk deletes nothing), and what each command
// showed read back in kinds.

#include "tilakehys.h"

#include <QSet>
#include <QString>
#include <functional>

class QWidget;

class KierrosKehys {
public:
    static constexpr int Vuosi = 2026;

    KierrosKehys();

    // What was shown since the last call, one line each, and all of it
    // cleared: the main window's own dialogs ("dialogi <class>"), the windows
    // of other parts ("ikkuna <class>: <caption>"), printouts ("tuloste"),
    // messages ("viesti"), questions ("kysymys"), error boxes ("virhe"),
    // files opened ("avattu <name>"), windows left open ("auki <class>",
    // closed here) and, when `tila` is given, its text when it changed
    // ("tila <text>").
    QString havainnot();
    // Forgets what was shown so far.
    void tyhjenna();

    TilaKehys t;
    std::function<QString()> tila;

private:
    QSet<QWidget *> m_ikkunat;
    QString m_tila;
};
