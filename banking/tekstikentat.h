#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Fixed-width text fields of payment records and barcodes, and grouping of
// long numbers for people to read.

// True with the value in `arvo` when `teksti` is a non-empty run of decimal
// digits that fits a 32-bit integer.
bool LueLuku(QStringView teksti, int *arvo);

// The text with a separator after every `n` characters counted from the start
// (`vasemmalta` true) or before every group of `n` counted from the end; never
// a separator at either end.
QString LisaaValimerkit(const QString &teksti, QChar erotin, quint8 n, bool vasemmalta);

// A blank after every four characters from the left ("FI21 1234 5600 0007 85").
QString RyhmitteleNeljittain(const QString &teksti);

// A name or message for the SEPA file: every run of control characters and
// line breaks becomes one blank.
QString SepaTeksti(const QString &teksti);

// The text without any occurrence of `merkki`.
QString PoistaMerkki(QChar merkki, const QString &teksti);

// The text padded with `tayte` on the left (or on the right) to `leveys`
// characters, at most 512 fill characters; a longer text is cut to its first
// `leveys` characters.
QString TaytaVasemmalta(QChar tayte, const QString &teksti, int leveys);
QString TaytaOikealta(QChar tayte, const QString &teksti, int leveys);

// The amount in whole cents as digits, zeros in front up to `leveys`
// (at most 255) or cut to its first `leveys` characters. Zero cents give no
// digits; a minus sign stays behind the padding zeros.
QString SummaSentteina(int leveys, double summa);

// Piece `osa` (1-based) of width `leveys`: characters leveys*(osa-1)+1 ..
// leveys*osa, padded with blanks to the width; piece 0 is an empty text.
QString TekstinOsa(const QString &teksti, qint16 osa, qint16 leveys);
