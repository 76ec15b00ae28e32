#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The print rows of the barcode cards and labels, and the scale card's
// quality classes, apart from the menu that prints them.
namespace viivakoodirivit {

// One employee of the selectable list (picker number 0: none).
struct Valittava {
    int tekijaNro = 0;
    QString sukunimi;
    QString etunimet;
    int poimijaNro = 0;
    bool valittu = false;
};

enum class Tuloste { Tyontekijakortit, Poimijanumerokortit, Tyontekijatarrat, Poimijatarrat };

struct Valinnat {
    Tuloste tuloste = Tuloste::Tyontekijakortit;
    bool kasivalinta = false;  // only the ticked rows
    bool nimiTarralle = false; // the name on the label
    int kopiot = 1;            // copies per person
};

// One printed card or label; a null number prints empty.
struct Rivi {
    QVariant tekijaNro;
    QString sukunimi;
    QString etunimet;
    QVariant poimijaNro;
    qint64 viivakoodi = 0;
};

// The rows in list order, each person's copies together; employees without
// a picker number get no picker card or label.
QList<Rivi> teeRivit(const QList<Valittava> &lista, const Valinnat &valinnat);

// The scale card's barcodes 30000000 + class of the four quality classes
// ([Vaaka] LaatuKorj1 to LaatuKorj4). Empty with *puuttuu set when a class
// is not given; with a Finnish message naming it in *virhe when one is not
// a whole number.
QStringList laatukoodit(const QStringList &luokat, bool *puuttuu, QString *virhe);

} // namespace viivakoodirivit
