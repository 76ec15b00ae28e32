#pragma once

#include <QList>
#include <QString>

class QLabel;

// Keys of the typed searches: letters A-Z and a-z, Ä, Ö, ä, ö and the blank
// search names, digits numbers; others are not searched.
enum class HakuMerkki { Ei, Kirjain, Numero };
HakuMerkki HakuMerkinLaji(QChar merkki);

// A list's typed search: the keys typed into the list collect a text the
// window looks for, shown in the window's labels; a key that moves in the
// list ends it.
class Kirjoitushaku {
public:
    explicit Kirjoitushaku(const QList<QLabel *> &naytot = {});
    void setNaytot(const QList<QLabel *> &naytot);

    const QString &teksti() const { return m_teksti; }
    bool isEmpty() const { return m_teksti.isEmpty(); }

    // Adds a search key to the text; false, the text as it was, for any other
    // character.
    bool lisaa(QChar merkki);
    // Takes the last character off; false when nothing is left to look for.
    bool poista();
    void tyhjenna();

    // Page Up, Page Down, Home, End, Up, Down and Delete move in the list and
    // end the search.
    static bool paattaa(int nappain);

private:
    void nayta();

    QString m_teksti;
    QList<QLabel *> m_naytot;
};
