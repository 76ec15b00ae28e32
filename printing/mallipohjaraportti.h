#pragma once

#include <QDate>
#include <QString>

class QObject;
class Query;

// The datasets the employee template reports and forms read, on the
// company database; the templates name them "Tyontekija", "Tyonantaja" and
// "NykyisetTyontekijat".
class TyontekijaraporttiAineistot {
public:
    explicit TyontekijaraporttiAineistot(QObject *omistaja);

    // One employee with the home country's Finnish name (Kotivaltio) and
    // English name (NimiEnglanti); an employee whose country the base data
    // lacks has them empty.
    Query *Tyontekija;
    // The employer: Tunnus, Nimi, KatuOs, PostiNro, PosOs, Puhelin1, LyTunnus.
    Query *Tyonantaja;
    // The current employees of a pay year by surname: Sukunimi, Etunimet,
    // TekijaNro, PoimijaNro.
    Query *NykyisetTyontekijat;

    // Opens Tyontekija on the employee `tekijaNro`; false when there is none.
    bool AvaaTyontekija(int tekijaNro);
    void AvaaTyonantaja();
    // The employees who have not left by `tanaan` (ended after it or not
    // at all) of the pay year `palkkavuosi` or of no year.
    void AvaaNykyisetTyontekijat(const QDate &tanaan, int palkkavuosi);
    void Sulje();
};

// Fills the template file `mallipohja` into the folder `kansio` and returns
// the report's path: an employee list from the current employees of the
// pay year, any other template from the employee `tekijaNro`. The report
// is written whole only when the run succeeded. Throws TReporterException
// with the engine's text, or a Finnish text when the employee or the name
// does not do; the datasets are closed again in every case.
QString LuoMallipohjaraportti(TyontekijaraporttiAineistot &aineistot, const QString &mallipohja,
                              const QString &kansio, int tekijaNro, const QDate &tanaan, int palkkavuosi);
