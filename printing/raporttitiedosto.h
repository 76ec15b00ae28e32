#pragma once

#include <QString>

// The report a template makes: the file name in the output folder, and
// whether it is the list of the current employees (made without an employee).
struct RaporttiTiedosto {
    QString nimi;
    bool tyontekijalista = false;
};

// The report file name of template `mallipohja` ("*.malli.rtf" or
// "*.malli.htm"): an employee's report takes the employee's names in place
// of ".malli." (in any case), the employee list "_työtekijälista.". Names
// are cleaned of path separators, "..", and control characters.
RaporttiTiedosto raportinNimi(const QString &mallipohja, const QString &sukunimi, const QString &etunimet);

// The file name of a filled PDF form: the form's number, the employee's
// surname and first names, each trimmed and cleaned as above:
// "5057_Virtanen_Matti.pdf".
QString lomakkeenNimi(const QString &lomake, const QString &sukunimi, const QString &etunimet);

// The file `nimi` in the folder `kansio`; empty when it would lie elsewhere.
QString raporttiPolku(const QString &kansio, const QString &nimi);
