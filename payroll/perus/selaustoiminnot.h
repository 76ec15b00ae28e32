#pragma once

class QAction;
class QBoxLayout;
class QPushButton;
class QWidget;

// The actions every record editor of the basic data has: previous and next
// (Page Up, Page Down), OK, cancel and the release of protected fields
// (Ctrl+Alt+V), with the row of buttons that shows them. The editor
// connects the actions to its own handlers.
struct Selaustoiminnot {
    QAction *edellinen;
    QAction *seuraava;
    QAction *ok;
    QAction *peruuta;
    QAction *vapauta;
    QPushButton *ed;
    QPushButton *seur;
};

// Makes the actions on `lomake` and adds the button row to `asettelu`.
Selaustoiminnot LuoSelaustoiminnot(QWidget *lomake, QBoxLayout *asettelu);
// Enables or disables browsing: the two buttons and their actions.
void SallSelaus(const Selaustoiminnot &toiminnot, bool sallittu);
