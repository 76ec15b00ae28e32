#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// Fixed-width text fields of payment records and barcodes, and grouping of
// long numbers for people to read.

// True with the value in `arvo` when `teksti` is a non-empty run of decimal
// digits that fits a 32-bit integer.
bool LueLuku(QStringView teksti, int *arvo);
// The `pituus` digits of `teksti` from `alku` (0-based) as a number; nothing
// when the part is missing or holds anything but digits.
std::optional<int> LuvunOsa(const QString &teksti, int alku, int pituus);

// The text with a separator after every `n` characters counted from the start
// (`vasemmalta` true) or before every group of `n` counted from the end; never
// a separator at either end.
QString LisaaValimerkit(const QString &teksti, QChar erotin, quint8 n, bool vasemmalta);

// A blank after every four characters from the left ("FI21 1234 5600 0007 85").
QString RyhmitteleNeljittain(const QString &teksti);

// A name, address or message for the SEPA file as the banks will read it:
// every run of C0 control characters and line breaks becomes one blank, and
// every other character outside the banks' Latin set is converted by the
// European Payments Council's conversion table (EPC217-08, "SEPA
// Conversion Table" with "SEPA Requirements for an Extended Character Set
// (UNICODE Subset) - Best Practices",
// https://www.europeanpaymentscouncil.eu/document-library/guidance-documents/sepa-requirements-extended-character-set-unicode-subset-best):
// letters with diacritics to their base letters (Š S, ß s, Æ A), Greek and
// Cyrillic letters to Latin ones (Θ TH, Ж ZH, Щ SHT), "; [ ] { } \ | _ ~ `"
// to ", ( ) ( ) / / - - '", "¿" to "?", "€" to "E", and what the table
// lists without a conversion to a full stop. The table leaves "&" and '"'
// as they are, which the banks' set has not: they become "+" and "'".
// Beyond the table, typographic quotation marks and dashes become "'" and
// "-", a letter with diacritics its base letter, and anything else one full
// stop. The Latin set is a-z, A-Z, 0-9, the blank and / - ? : ( ) . , ' +;
// the Finnish banks also take å ä ö Å Ä Ö in names and messages (Nordea,
// Corporate Payments Service: https://wiki.xmldation.com/Support/Nordea/Special_characters),
// and they are kept.
QString SepaTeksti(const QString &teksti);

// True when the converted text `pankille` holds a letter or a digit the
// bank can read (a-z, A-Z, 0-9, å ä ö Å Ä Ö).
bool SepaTekstissaKirjaimia(const QString &pankille);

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
