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
// At most a line's worth waits: characters beyond it without a CR LF (a
// scale ending its lines with CR or LF alone, a wrong baud rate, noise) are
// dropped up to the next CR LF and the reading tells so, and each piece is
// searched only where it is new, so any amount of such data costs time in
// proportion to its length. A number in another form than plain decimals
// (an exponent, "inf", "nan") or beyond what a scale weighs gives no
// reading: it is refused and named.
class TVaakaJasennin {
public:
    // The longest line waited for, in characters.
    static constexpr int MaxRivi = 80;
    // The heaviest reading taken, in kg.
    static constexpr double MaxPaino = 30000;

    struct Tulos {
        // The readings completed, in order.
        QList<double> lukemat;
        // The texts of lines refused as weights.
        QStringList hylatyt;
        // Characters came beyond a line's worth without a CR LF.
        bool ilmanRivinloppua = false;
    };

    // Appends a received piece and reads what it completes.
    Tulos lisaa(const QString &pala);
    // The characters not yet parsed.
    const QString &puskuri() const { return m_puskuri; }
    void tyhjenna();

    // The gross weight of one line as the scale writes it (point as the
    // decimal mark, read in the Finnish form): the text up to its first
    // blank; 0 when it is not a number; nothing when it is a number in a
    // form or size no scale sends.
    static std::optional<double> lueLuku(const QString &rivi);

private:
    void lisaaOsa(QStringView osa, Tulos &tulos);

    QString m_puskuri;
    // The line being received has run over a line's worth: the rest of it,
    // up to the next CR LF, is dropped.
    bool m_yli = false;
    // The last character dropped was a CR: a LF starting the next piece ends the line.
    bool m_cr = false;
};
