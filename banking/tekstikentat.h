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

// A name, address or message for the SEPA file as the banks will read it:
// every run of control characters and line breaks becomes one blank, and
// every character outside the banks' Latin set is converted as the European
// Payments Council's conversion table does (EPC217-08, "SEPA Requirements
// for an Extended Character Set (UNICODE Subset) - Best Practices",
// https://www.europeanpaymentscouncil.eu/document-library/guidance-documents/sepa-requirements-extended-character-set-unicode-subset-best):
// a letter with a diacritic becomes its base letter (Š S, ž z, é e), a
// ligature or special letter its Latin spelling (ß ss, Æ AE, Ø O, Ł L), "&"
// a "+", apostrophes and quotation marks "'", and any other character a full
// stop. The Latin set is a-z, A-Z, 0-9, the blank and / - ? : ( ) . , ' +;
// the Finnish banks also take å ä ö Å Ä Ö in names and messages (Nordea,
// Corporate Payments Service: https://wiki.xmldation.com/Support/Nordea/Special_characters),
// and they are kept.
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
