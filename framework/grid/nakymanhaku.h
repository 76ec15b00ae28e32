#pragma once

#include "framework/search/kirjoitushaku.h"

class QAbstractItemView;
class QKeyEvent;
class QLabel;

// The typed search of a list view: keys typed into the view look for the
// first row whose current column begins with the text typed so far
// (`HakuAlkaa`); a text no row begins with is refused (the view marked, the
// text kept for Backspace) until a move or a click ends it. The text typed
// shows at the view's lower left corner while it is looked for.
class NakymanHaku {
public:
    explicit NakymanHaku(QAbstractItemView *nakyma);

    // The keys the view would search for.
    void kirjoita(const QString &teksti);
    // Backspace takes a character off the text and Space within a search
    // adds a blank to it (true: the key is used); the moving keys end the
    // search and go on to the view.
    bool nappain(const QKeyEvent &nappain);
    // A row chosen by a click.
    void lopeta();
    // The current row moved: a move not made by the search ends it.
    void siirtyi();
    const Kirjoitushaku &haku() const { return m_haku; }

private:
    bool hae(const QString &teksti);
    void nayta();

    QAbstractItemView *m_nakyma;
    Kirjoitushaku m_haku;
    QLabel *m_kirjoitettu;
};
