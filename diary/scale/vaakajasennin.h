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
// The complete part of the buffer (up to its last CR LF) is read by the
// station's rules: before the first blank and the last line end is dropped,
// a "kg" ends the line, and the first line is taken, so of several lines
// carrying "kg" only the first counts. What follows the last CR LF is the
// start of the next line and waits for its end. A line that does not read
// as a number gives the weight 0.
//
// At most a line's worth waits: characters beyond it without a CR LF are
// dropped up to the next CR LF and the reading tells why: lines ended by CR
// or LF alone, or a line longer than a scale writes (a wrong baud rate,
// noise). Each piece is searched only where it is new, so any amount of
// such data costs time in proportion to its length. A number in another
// form than plain decimals (an exponent, "inf", "nan"), beyond what a scale
// weighs, below zero or in another unit than kilograms gives no reading: it
// is refused and named with its reason.
class TVaakaJasennin {
public:
    // The longest line waited for, in characters.
    static constexpr int MaxRivi = 80;
    // The heaviest reading taken, in kg.
    static constexpr double MaxPaino = 30000;

    // A line refused as a weight: its text and why, as the station says it.
    struct Hylatty {
        QString rivi;
        QString syy;
    };

    struct Tulos {
        // The readings completed, in order.
        QList<double> lukemat;
        // The lines refused as weights.
        QList<Hylatty> hylatyt;
        // Lines came ended by CR or LF alone, not by CR LF.
        bool ilmanRivinloppua = false;
        // A line ran over a line's worth of characters.
        bool pitkaRivi = false;
    };

    // Appends a received piece and reads what it completes.
    Tulos lisaa(const QString &pala);
    // The characters not yet parsed.
    const QString &puskuri() const { return m_puskuri; }
    void tyhjenna();

    // The gross weight of one line as the scale writes it (point as the
    // decimal mark, read in the Finnish form): the text up to its first
    // blank; 0 when it is not a number; nothing, with the reason in syy,
    // when it is a number in a form, size or unit no weighing gives.
    static std::optional<double> lueLuku(const QString &rivi, QString *syy = nullptr);

private:
    void lisaaOsa(QStringView osa, Tulos &tulos);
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
