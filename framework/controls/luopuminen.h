#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>

// The question a window asks before Esc, "Peruuta" or an X that cancels
// drops typed changes it would otherwise store: "Kyllä" drops them and the
// window closes, "Peruuta" keeps the window open with the typing in place.
inline const QString LuopumisKysymys = QStringLiteral("Hylätäänkö tehdyt muutokset?");

// True when the window may give its typing up: nothing differs from what is
// stored (`muutettu` false: no question), or the person answered "Kyllä".
bool SaaLuopua(bool muutettu);

class Dataset;

// The row of a dataset as its window showed it, so that the window can tell
// whether something typed since differs from it: the stored row, or a new
// row's defaults.
class KirjoituksenAlku {
public:
    // The row as `rivi` holds it now is where typing begins: when the window
    // shows it, steps to another row or begins a new one.
    void muista(const Dataset &rivi);
    // Whether `rivi`, being edited or inserted, holds a data field's value
    // other than when remembered; false while it is browsed.
    bool muutettu(const Dataset &rivi) const;

private:
    QVariantList m_arvot;
};

// What the boxes of a window that keeps its values in boxes, not in a
// dataset's row, showed where typing began (the window shown with its
// defaults, or the row it was given), so that it can tell whether something
// typed since differs from it. A box's value is what it holds as a person
// reads it: a date box's date and a time box's time (not how they are
// written), a line's text, a tick, a drop-down's choice, a list's rows.
class LaatikoidenAlku {
public:
    // The values `laatikot` show now are where typing begins.
    void muista(const QList<QWidget *> &laatikot);
    // Whether a box remembered holds another value than when remembered;
    // false before anything was remembered.
    bool muutettu() const;

private:
    QList<QPair<QPointer<QWidget>, QVariant>> m_arvot;
};

// Who answers the question in place of the message box (tests): true for
// "Kyllä". An empty one puts the message box back.
using LuopumisVastaaja = std::function<bool(const QString &kysymys)>;
void AsetaLuopumisVastaaja(LuopumisVastaaja vastaaja);
