#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Dataset;
class QWidget;

// Keys of the typed searches: digits 0-9 are numbers; letters of every
// alphabet with their accents, other digits and blanks of every kind are
// letters; punctuation and symbols (the . , : - ' / € the lists show in
// dates, times, amounts, codes and names) are marks; control characters
// are not searched.
enum class HakuMerkki { Ei, Kirjain, Numero, Valimerkki };
HakuMerkki HakuMerkinLaji(QChar merkki);

// Whether the text a list shows (its blanks around it aside) begins with the
// typed text, case ignored: a blank of any kind matches any other, and the
// blanks grouping a number's digits may be typed or left out ("1234" and
// "1 234" both begin "1 234,50"); a blank typed where the shown text has
// none matches nothing ("12 34" does not begin "1 234,50" nor "12345").
bool HakuAlkaa(const QString &naytetty, const QString &haettu);
// Whether the blank at `i` of `teksti` groups a number's digits: before it
// a first group of one to three digits (or a group of three after another
// such blank), after it three digits, then no more ("1 234 567", not
// "2026 150" nor "1.6.2017 100").
bool RyhmaVali(QStringView teksti, qsizetype i);
// The first row (0-based) from `alku` on whose field `kentta` begins with the
// typed text (`HakuAlkaa`); -1 when none does.
int HakuRivi(const Dataset &lista, const QString &kentta, const QString &haettu, int alku = 0);

// A list's typed search: the keys typed into the list collect a text the
// window looks for, shown in the window's labels; a key that moves in the
// list ends it.
//
// The window's search (`Hakija`) moves the list to the row the text names
// and tells whether it found one. A text the list does not show is refused:
// the labels and boxes showing it are marked, the text stays for correction
// and `hyvaksyy()` is false, so that Enter takes no other row in its place.
class Kirjoitushaku {
public:
    using Hakija = std::function<bool(const QString &teksti)>;

    explicit Kirjoitushaku(const QList<QWidget *> &naytot = {}, Hakija hakija = {});
    // Labels show the text; every widget given is marked refused (as any
    // refused entry is) while the text is.
    void setNaytot(const QList<QWidget *> &naytot);
    void setHakija(Hakija hakija);
    // Called after every change of the text or of its finding.
    void setMuuttui(std::function<void()> muuttui);

    const QString &teksti() const { return m_teksti; }
    bool isEmpty() const { return m_teksti.isEmpty(); }

    // Adds a search key to the text and looks for it; false, the text as it
    // was, for any other character and for a blank of any kind that would
    // begin it.
    bool lisaa(QChar merkki);
    // Takes the last character off and looks for the rest; false when nothing
    // is left to look for.
    bool poista();
    void tyhjenna();
    // The whole text at once (a search box's), looked for.
    void aseta(const QString &teksti);
    // Looks for the text again in a list that changed under it.
    void haeUudelleen();

    // Whether the list stands on the row the text names (true with no text).
    bool osui() const { return m_osui || m_teksti.isEmpty(); }
    // Whether the list's current row may be taken: false while a typed text
    // is refused.
    bool hyvaksyy() const { return osui(); }
    // While the search runs, the list's moves are its own and do not end it.
    bool hakee() const { return m_hakee; }

    // Why the refused text cannot be taken: `rivi` names what the list holds
    // ("tili", "palkkalaji"), `piilossa`, when not empty, the row of that
    // code which the list's limits leave out ("Tili 1910 Pankkitili").
    QString syy(const QString &rivi, const QString &piilossa = {}) const;

    // Page Up, Page Down, Home, End, Up, Down and Delete move in the list and
    // end the search.
    static bool paattaa(int nappain);

private:
    void hae();
    void nayta();

    QString m_teksti;
    QList<QPointer<QWidget>> m_naytot;
    Hakija m_hakija;
    std::function<void()> m_muuttui;
    bool m_osui = true;
    bool m_hakee = false;
};
