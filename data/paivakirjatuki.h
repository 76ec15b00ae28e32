#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Dataset;
class Query;
class TDModVN;

// The data module's support of the work diary and working time: numbering
// and defaults of new rows, required fields, the modifier stamps and the
// identity of diary rows, the price look-up with its fallbacks, the worker by picker number,
// the row total, name look-ups and the calculated fields of the
// working-time query. Failures are reported through TDModVN::Ilmoita.
class TPaivakirjaTuki {
public:
    explicit TPaivakirjaTuki(TDModVN &dm);

    // Binds the handlers below to the data module's diary tables and adds
    // the calculated fields of the working-time query (which must be closed).
    static void kytke(TDModVN &dm);

    // Handlers.
    void Tb_PKAfterInsert(Dataset &ds);
    void Tb_PKBeforePost(Dataset &ds);
    void Tb_PK_TLajitAfterInsert(Dataset &ds);
    void Tb_PK_TLajitBeforePost(Dataset &ds);
    void Tb_PK_HinnastoAfterInsert(Dataset &ds);
    void Tb_PK_HinnastoBeforePost(Dataset &ds);
    void Tb_PK_YksikotAfterInsert(Dataset &ds);
    void Tb_PK_TyokohteetAfterInsert(Dataset &ds);
    void Tb_PK_TyokohteetBeforeDelete(Dataset &ds);
    static void QVN_TyoaikaCalcFields(Dataset &ds);

    // The price of the newest date on or before `pvm`, looked up for the site
    // and worker, then any site, then any worker, then both; 0 when none.
    double PaivakirjaHaeHinta(int tlaji, int tyokohde, const QDate &pvm, int tekijaNro);
    // The same rule as one SQL expression over the given column expressions,
    // with the event type's default price after the list: the unit price of
    // a row priced inside a statement (the merge of exchanged events).
    static QString AHintaLauseke(const QString &tlaji, const QString &tyokohde, const QString &pvm,
                                 const QString &tekijaNro);
    // The unit price of the current diary row by the price list (the event
    // type's default price when the list has none).
    double PaivakirjaHinnastonHinta();
    // Sets the unit price of the current diary row to its list price.
    void PaivakirjaHaeAHinta();
    // Sets the worker of the current diary row from its picker number; a
    // worker who had left by the row's date is not taken.
    bool PaivakirjaHaeTekija();
    // Total = unit price x quantity x (correction / 100 + 1).
    void PaivakirjaLaskeYhteensa();
    static double Yhteensa(double ahinta, double maara, double korjaus);
    void UpdateGrid(Dataset &aineisto);
    QString TekijaNimi(int tekijaNro);
    QString TLajiNimi(int tlaji);
    void PoistaPoimijaNro(int poimijaNro);
    // The worker's picker number; -1 when none, 0 after an error.
    int HaePoimijaNro(int tekijaNro);

    // Replaces the work sites copied from the farm program's field parcels
    // (those with a basic and a growth parcel) by the growth parcels of the
    // current pay year, numbered after the largest site. The farm program's
    // tables Kasvulohko and Peruslohko are in the company database when it
    // shares the company folder; without them nothing changes, the user is
    // told so and the result is false.
    bool PaivakirjaKopioiLomveraLohkot();

    // A duration in seconds as "h:mm", with a minus sign when negative.
    static QString KestoTekstina(qint64 sekunnit);
    // The break of a working-time row as its list and report show it:
    // "hh:mm-hh:mm", "Ei taukoa" when it ends as it starts, empty without
    // break times.
    static QString TaukoTeksti(const QDateTime &alkoi, const QDateTime &loppui);

private:
    int seuraavaTunnus(const QString &taulu, const QString &etuliite);

    TDModVN &m_dm;
};
