#pragma once

#include <QString>

class TFormTulosta;

// The document `html` printed through the hub as the content of the memo
// "DataMemo1" of "TyontekijaTuloste", flowing over as many pages as it
// needs. Failures reach the caller.
void TulostaAsiakirja(TFormTulosta &tulostus, const QString &html);

// A template report file as HTML for printing: an RTF file read by the
// program's RTF reader, an HTML file by QTextDocument in the character set
// it declares (UTF-8) or else Windows-1252. Throws std::runtime_error with
// a Finnish text when the file cannot be read.
QString RaporttiHtmlksi(const QString &tiedosto);
