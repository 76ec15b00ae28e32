/*
 * Fills a fresh PalkkaYritys with rows through its SQL calls, opens it, and only then builds the
 * global control-data object from the company's folder. The destructor deletes that object again.
 * arvo, sql and plArvo pass statements straight to the company, so a test reads or changes the
 * same data the windows see.
 */
#pragma once

// A company for the tests of the master-data windows: four employees (today
// 15.6.2017: one without an end date, one ending today, one next month, one
// in January with a pay of 2016), pay types of 2016 and 2017, the
// calculation data of both years, collection links, the control data and a
// chart of accounts.

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"

#include <memory>

class PerusYritys {
public:
    PerusYritys()
    {
        // The placeholders take TekijaNro, PoimijaNro, Sukunimi, Etunimet and Lopetus_pvm in turn,
        // and Suorituslaji is fixed at 1100. A null QVariant leaves the end date empty.
        const QString hlo = QStringLiteral(
            "INSERT INTO VN_HENKILOT (TekijaNro, PoimijaNro, Sukunimi, Etunimet, Lopetus_pvm, Suorituslaji) "
            "VALUES (?, ?, ?, ?, ?, 1100)");
        y.sql(hlo, {1, 21, QStringLiteral("Virtanen"), QStringLiteral("Ville"), QVariant()});
        y.sql(hlo, {2, 22, QStringLiteral("Aalto"), QStringLiteral("Viivi"), QDate(2017, 6, 15)});
        y.sql(hlo, {3, 23, QStringLiteral("Mäkinen"), QStringLiteral("Vilho"), QDate(2017, 7, 15)});
        y.sql(hlo, {4, 24, QStringLiteral("Berg"), QStringLiteral("Bo"), QDate(2017, 1, 1)});
        // The eight placeholders take PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLEdit,
        // PLPaivitysKoodi, PLSuosikki and PLRiviEdit in turn, and PLPlusMiinus, PLYksKuittaus and
        // PLAhinta are fixed. For example, the row for 1110 gets type 3, PLEdit 2, update code 1,
        // favourite 0 and row editing 1.
        const QString pl = QStringLiteral(
            "INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLEdit, PLPaivitysKoodi, "
            "PLSuosikki, PLYksKuittaus, PLRiviEdit, PLAhinta) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, ?, 0)");
        for (const int vuosi : {2016, 2017}) {
            y.sql(pl, {vuosi, 1000, QStringLiteral("Palkat"), 1, 0, 1, 0, 0});
            y.sql(pl, {vuosi, 1110, QStringLiteral("Kuukausipalkka"), 3, 2, 1, 0, 1});
            y.sql(pl, {vuosi, 1200, QStringLiteral("Lomapalkka"), 3, 4, 0, 0, 1});
            y.sql(pl, {vuosi, 1234, QStringLiteral("Oma palkka"), 3, 9, 0, 1, 1});
            y.sql(pl, {vuosi, 1240, QStringLiteral("Toinen oma"), 3, 9, 0, 0, 1});
            y.sql(pl, {vuosi, 1300, QStringLiteral("Tekstirivi"), 2, 9, 0, 0, 1});
            y.sql(pl, {vuosi, 1410, QStringLiteral("Lomaraha"), 3, 1, 0, 0, 1});
            y.sql(pl, {vuosi, 1420, QStringLiteral("Ei rivimuokkausta"), 3, 9, 0, 0, 0});
            y.sql(pl, {vuosi, 8110, QStringLiteral("Ennakonpidätys"), 5, 0, 1, 0, 0});
        }
        // A single row of pay type 1240 on pay 1, which is employee 4's pay of 2016 at stage 1.
        y.sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrNro, PrPLNro) VALUES (1, 1, 1240)"));
        y.sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe) VALUES (1, 2016, 4, 1)"));
        y.sql(QStringLiteral("INSERT INTO VN_HenkiloPiiri (Nro, Nimi, Sopimusnro) VALUES ('1', 'Kaikki', '')"));
        y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Tila Oy')"));
        const QString lt = QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TekijaElaVakPros, TekijaTVMpros, "
                                          "TekijaSvMaksuPros, TantajaSotuPros, SotuVapautus, TantajaSotuTili) "
                                          "VALUES (?, 6.0, 1.5, 0.5, 2.0, 0, '6300')");
        y.sql(lt, {2016});
        y.sql(lt, {2017});
        y.sql(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES "
                             "(2016, 1410, 501), (2017, 1410, 501), (2017, 1240, 531)"));
        // The chart of accounts a typed account is checked against, with a heading.
        y.sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1000', 'VASTAAVAA', 1), "
                             "('2930', 'Ennakonpidätysvelka', 0), ('4100', 'Palkat', 0), ('4950', 'Muut henkilöstökulut', 0), "
                             "('5000', 'Palkat', 0), ('6300', 'Sosiaaliturvamaksut', 0), ('6310', 'Sotu', 0)"));
        y.avaa();
        // This sets a global pointer that this object owns until its destructor.
        OhjaustiedotOlio = new TVXOhjaustiedot(y.yritysHakemisto(), &TDModVN::Ilmoita);
    }

    ~PerusYritys()
    {
        delete OhjaustiedotOlio;
        // Cleared so that later code finds no pointer to the deleted object.
        OhjaustiedotOlio = nullptr;
    }

    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return y.arvo(lause, arvot); }
    void sql(const QString &lause, const QVariantList &arvot = {}) const { y.sql(lause, arvot); }

    // kentta is spliced into the SQL as a column name, so it must name a column of VN_PALKKALAJIT.
    // For example, plArvo(1110, "PLEdit") gives 2, and a pay type missing for that year reads as 0
    // through toInt.
    int plArvo(int plNro, const char *kentta, int vuosi = 2017) const
    {
        return y.arvo(QStringLiteral("SELECT %1 FROM VN_PALKKALAJIT WHERE PLNro = ? AND PLPalkkaVuosi = ?")
                          .arg(QLatin1String(kentta)),
                      {plNro, vuosi})
            .toInt();
    }

    PalkkaYritys y;
};
