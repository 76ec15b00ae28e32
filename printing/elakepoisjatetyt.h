#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>
#include <utility>

// Why a pension file leaves out an employee's records. The records of the
// TyEL notices and of the LEL/TaEL accounting are each employee's own (the
// accounting's sum record counts and sums the records written), so a value
// one employee's record cannot carry leaves out that employee only: the file
// carries every other employee.
enum class ElakePuute {
    Tunnus,        // no identity the insurer takes (ElakeTunniste)
    Alkamispaiva,  // an annual notice's employee with neither a start of insurance nor of employment
    EnnenTyelia,   // a start notice's insurance starting before TyEL came into force
    Tulorekisteri, // a start notice's insurance starting when the incomes register took the employments
    Negatiivinen,  // the period's figure below zero: a correction no pay of the period nets
    Pituus,        // a figure too large for its field
    Merkki,        // a character of the name ISO 8859-1 cannot carry
};

// The employees a pension file leaves out, each with the figure of the
// period and why, and the messages that name them.
class TElakePoisjatetyt {
public:
    // The faults of one employee's records: `tunnus` whether the employee
    // has an identity the insurer takes, `alkaa` whether the start the
    // record needs is there, `summat` the figures in cents with the width of
    // their fields (0 for a figure that only adds to a sum: its sign is
    // checked), `kirjoitettavaNimi` the name as the record carries it. Each
    // fault with its detail (the character and what to type instead); empty
    // when the records can be written.
    struct Puute {
        ElakePuute laji;
        QString lisa;
    };
    static QList<Puute> Puutteet(bool tunnus, bool alkaa, std::initializer_list<std::pair<qint64, int>> summat,
                                 const QString &kirjoitettavaNimi);
    // Names the employee left out for `puutteet`: `nimi` as shown, `luku`
    // the employee's figure of the period ("TyEL-ansiot huhtikuu 2016 -24,00")
    // or the date the file would carry ("vakuutus alkaa 2.1.2019"), none
    // when empty.
    void Lisaa(const QString &nimi, const QString &luku, const QList<Puute> &puutteet);

    bool isEmpty() const { return m_rivit.isEmpty(); }
    // One line per fault: the name, the figure and the fault in a few words.
    QStringList Rivit() const;
    // What the user is told: `otsikko` (what was saved without them, or that
    // nothing was), then the employees by fault, each group with what to do
    // for them; `tallennettu` when the file was saved without them.
    QString Viesti(const QString &otsikko, bool tallennettu) const;

private:
    struct Rivi {
        ElakePuute puute;
        QString teksti;  // "Koski Kalle: TyEL-ansiot huhtikuu 2016 -24,00"
        QString lisa;    // the fault's detail, as the character and what to type
    };
    QList<Rivi> m_rivit;
};
