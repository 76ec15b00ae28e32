#pragma once

#include <QList>
#include <QString>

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
class TVaakaJasennin {
public:
    // Appends a received piece and gives the readings it completes, in order.
    QList<double> lisaa(const QString &pala);
    // The characters not yet parsed.
    const QString &puskuri() const { return m_puskuri; }
    void tyhjenna() { m_puskuri.clear(); }

    // The gross weight of one line as the scale writes it (point as the
    // decimal mark, read in the Finnish form): the text up to its first
    // blank; 0 when it is not a number.
    static double lueLuku(const QString &rivi);

private:
    QString m_puskuri;
};
