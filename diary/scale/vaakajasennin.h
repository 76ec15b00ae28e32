#pragma once

#include <QList>
#include <QStringView>
#include <QString>
#include <QStringList>

#include <optional>

// The scale's line protocol: text lines ended by CR LF, each carrying the
// gross weight as a decimal number with a point, usually right-aligned
// behind blanks and followed by "kg". Characters arrive in arbitrary pieces.
//
// Every complete line is read, in the order received, so the same bytes give
// the same readings however the port splits them. A line is read by the
// station's rules: what comes before its first blank is dropped, a "kg" ends
// it, and the rest is the number. What follows the last CR LF is the start of
// the next line and waits for its end. A blank line is passed over; any other
// line that does not read as a number (noise, a scale's "OL" or "------")
// gives no reading: it is refused and named, as it cannot be a zero that
// drifted.
//
// At most a line's worth waits, counted without a CR that may be the start
// of the line's CR LF, so a line reads the same however its end is split
// between pieces: characters beyond it without a CR LF are
// dropped up to the next CR LF and the reading tells why: lines ended by CR
// or LF alone, or a line longer than a scale writes (a wrong baud rate,
// noise). Each piece is searched only where it is new, so any amount of
// such data costs time in proportion to its length. A number in another
// form than plain decimals (an exponent, "inf", "nan"), beyond what a scale
// weighs, further below zero than a scale's zero drifts or in another unit
// than kilograms gives no reading: it is refused and named with its reason.
// A reading a little below zero is kept as it is: the station takes it as a
// zero reading and advises zeroing the scale.
class TVaakaJasennin {
public:
    // The longest line waited for, in characters.
    static constexpr int MaxRivi = 80;
    // The heaviest reading taken, in kg.
    static constexpr double MaxPaino = 30000;
    // The furthest below zero a reading is taken, in kg. An unloaded scale's
    // zero wanders by a few of its divisions (grams to some tens of grams on
    // the 5-20 g divisions of scales that weigh picking boxes) with
    // temperature, a wet or dirty platform or a leaf left on it, and an empty
    // box lifted off a scale zeroed with it on reads a few hundred grams
    // below zero. Half a kilogram covers these; a reading further down means
    // the scale was zeroed under a load (a full box), so every weight it
    // shows is short by that load: it is refused until the scale is zeroed.
    static constexpr double MaxAlleNollan = 0.5;

    // A line refused as a weight: its text and why, as the station says it.
    struct Hylatty {
        QString rivi;
        QString syy;
    };

    // One complete line: its weight, or, when refused, its text and why.
    struct Rivi {
        std::optional<double> paino;
        Hylatty hylatty;
    };

    struct Tulos {
        // The lines completed, in the order received.
        QList<Rivi> rivit;
        // Lines came ended by CR or LF alone, not by CR LF.
        bool ilmanRivinloppua = false;
        // A line ran over a line's worth of characters.
        bool pitkaRivi = false;
    };

    // Appends a received piece and reads every line it completes.
    Tulos lisaa(const QString &pala);
    // The characters not yet parsed.
    const QString &puskuri() const { return m_puskuri; }
    void tyhjenna();

    // The gross weight of one line as the scale writes it (point as the
    // decimal mark, read in the Finnish form): the text up to its first
    // blank; nothing, with the reason in syy, when it is no number or a
    // number in a form, size or unit no weighing gives. A weight down to
    // MaxAlleNollan below zero is given as it is.
    static std::optional<double> lueLuku(const QString &rivi, QString *syy = nullptr);

private:
    void lisaaOsa(QStringView osa, Tulos &tulos);
    // One complete line, without its CR LF; nothing for a blank line.
    static std::optional<Rivi> lueRivi(QStringView rivi);
    // The waiting characters are more than a line's worth.
    bool liianPitka() const;
    // The waiting characters ran over a line's worth: they are dropped, and
    // the rest of the line with them up to its CR LF.
    void ylitys(Tulos &tulos);

    QString m_puskuri;
    // The line being received has run over a line's worth: the rest of it,
    // up to the next CR LF, is dropped.
    bool m_yli = false;
    // The dropped characters held a CR or LF alone.
    bool m_yliIlmanLoppua = false;
    // The last character dropped was a CR: a LF starting the next piece ends the line.
    bool m_cr = false;
};
