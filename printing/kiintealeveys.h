#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The fields of the pension insurers' fixed-width files (80-character
// records): texts padded with blanks, amounts in whole cents filled with
// zeros on the left. A value longer than its field is not written: the field
// is left empty and the length message is kept, and a file with any such
// message is refused whole (Tallenna), so that no record of a wrong length
// ever reaches the insurer.
class KiinteatKentat {
public:
    // The width of every record of the files.
    static constexpr int Tietueen = 80;

    // Each text field takes its value composed (composedText): a letter
    // typed with a combining mark is one character of the field.
    // `arvo` followed by blanks up to `leveys`; a longer value gives an
    // empty text and the length message.
    QString TaytaKentta(const QString &arvo, int leveys);
    // `arvo` followed by `maara` blanks.
    static QString LisaaValilyonnit(const QString &arvo, int maara);
    // `arvo` cut to `leveys` and padded with blanks.
    static QString Leikkaa(const QString &arvo, int leveys);
    // The amount in whole cents (rounded, halves to even) filled with zeros
    // on the left to 9 characters; a longer number is a length error, a
    // negative one an error as NollaTaytto.
    QString NollaTaytto9(double summa);
    // Whole cents filled with zeros on the left to `leveys` characters; a
    // longer number is a length error. The amounts of the insurers' records
    // are unsigned: a negative amount is not written but kept as an error,
    // which refuses the file (the callers refuse it first, naming the
    // employee).
    QString NollaTaytto(qint64 sentit, int leveys);
    // Whole cents of an amount, halves to even.
    static qint64 Sentit(double summa);
    // Whether whole cents can be written in a field of `leveys` digits: not
    // below zero and not longer.
    static bool Mahtuu(qint64 sentit, int leveys);
    // The first character of `arvo`, composed as the fields take it, that
    // ISO 8859-1 cannot carry, named with what to type instead ("merkki "Ł"
    // (U+0141), jota ei voi ..."); empty when every character can be written.
    static QString Merkkivirhe(const QString &arvo);

    // The length messages so far, each value once, in order.
    const QStringList &Virheet() const { return m_virheet; }
    bool Virheeton() const { return m_virheet.isEmpty(); }
    // The message shown when a file is refused for its length errors.
    QString Hylkaysviesti() const;

    // Writes the records (CR LF after each, ISO 8859-1) to `tiedosto` under a
    // temporary name renamed over it, readable by the owner only. Nothing is
    // written when a length error was met, a record is not exactly 80
    // characters long or holds a character ISO 8859-1 cannot (the bytes
    // 0x80-0x9F are control codes there); false with the Finnish reason,
    // naming the record, the character and what to type instead, in `virhe`.
    bool Tallenna(const QStringList &tietueet, const QString &tiedosto, QString *virhe) const;

private:
    void pituusvirhe(const QString &arvo);
    void lisaaVirhe(const QString &viesti);

    QStringList m_virheet;
};

// A part of a file name made of the user's texts: without blanks, path
// separators, ".." or control characters, so that the file always lands in
// its folder.
QString TiedostonimenOsa(const QString &teksti);
