#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/pyorista.h"
#include "data/vnquery.h"
#include "data/virheteksti.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "platform/db/memdataset.h"

#include <QScopedValueRollback>

// The work diary's earnings of the pay period become pay rows (PrPK 1).

void TPalkanKirjaus::PoistaPvmRivit()
{
    const auto paivakirjasta = [](Dataset &r) { return Kokonaisluku(r, "PrPK") == 1; };
    try {
        KayRivit(*RxMemD_Tulot, paivakirjasta);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PoistaPvmRivit (tulot): "), e);
    }
    try {
        KayRivit(*RxMD_kulut, paivakirjasta);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PoistaPvmRivit (Kulut): "), e);
    }
}

bool TPalkanKirjaus::Act_HaePAExecute()
{
    if (vaihe() != 0)
        return true;
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
        rivit->checkBrowseMode();
        rivit->disableControls();
    }
    bool haettu = true;
    try {
        TVNQuery q;
        q.addSql(QStringLiteral("SELECT  L.Nimi, L.PalkkaLaji, P.Tlaji, sum(P.Yhteensa)  AS summa, "
                                "SUM(P.MAARA) AS maara , avg(P.Ahinta) AS aHinta"));
        q.addSql(QStringLiteral("FROM VN_PK_TLajit L"));
        q.addSql(QStringLiteral("LEFT OUTER JOIN VN_PK P ON ((P.TLAJI IS NOT NULL) AND (P.TLAJI = L.TUNNUS))"));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral(" (P.TekijaNro =  :tja)"));
        q.addSql(QStringLiteral("and (P.pvm between :pvm1 and  :pvm2)"));
        q.addSql(QStringLiteral("group by P.Tlaji, L.Nimi, L.PalkkaLaji"));
        q.addSql(QStringLiteral("ORDER BY   L.PalkkaLaji"));
        q.setParam(QStringLiteral("tja"), tekijaNro);
        q.setParam(QStringLiteral("pvm1"), DS_PK().fieldByName(QStringLiteral("AlkaaPvm")).asDate());
        q.setParam(QStringLiteral("pvm2"), DS_PK().fieldByName(QStringLiteral("LoppuuPvm")).asDate());
        q.open();

        // A work kind paid through a pay type no pay row may carry stops the
        // fetch whole: the pay takes the diary's earnings all or none.
        QStringList torjutut;
        for (q.first(); !q.eof(); q.next()) {
            if (const QString syy = PaivakirjanPalkkalajiTorjutaan(q.fieldByName(QStringLiteral("PalkkaLaji")).asInteger());
                !syy.isEmpty())
                torjutut << QStringLiteral("Tapahtumalaji %1 %2: %3")
                                .arg(q.fieldByName(QStringLiteral("Tlaji")).asString(),
                                     q.fieldByName(QStringLiteral("Nimi")).asString(), syy);
        }
        haettu = torjutut.isEmpty();
        paivakirjaTorjuttu = !haettu;
        if (!haettu)
            m_viestit->virhe(torjutut.join(u'\n')
                             + QStringLiteral("\nVaihda tapahtumalajille palkkalaji, jolla sen tapahtumat maksetaan, "
                                              "päiväkirjan Perustiedot-valikon Tapahtumalajit-ikkunassa ja avaa palkka "
                                              "sitten uudelleen. Päiväkirjan tapahtumia ei haettu palkalle."));
        else
            lisaaPaivakirjanRivit(q);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe Q_HaePalkat: ") + virheTeksti(e), 0);
    }
    for (RxMemD_Tulot->first(); !RxMemD_Tulot->eof(); RxMemD_Tulot->next())
        RiviVastalaji();
    TaytaVastalajit();
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
        rivit->enableControls();
    Laske();
    return haettu;
}

// Each group a row that pays the diary's sum to the cent at the group's
// average price, shown to three decimals: quantity times price gives the
// sum again whenever the row is recomputed. The sum holds the diary's own
// corrections, so the pay type's default multiplier is not put on it again.
void TPalkanKirjaus::lisaaPaivakirjanRivit(Query &q)
{
    PoistaPvmRivit();
    RxMemD_Tulot->first();
    for (q.first(); !q.eof(); q.next()) {
        const int palkkalaji = q.fieldByName(QStringLiteral("PalkkaLaji")).asInteger();
        const QString nimi = q.fieldByName(QStringLiteral("Nimi")).asString();
        const double summa = PyoristaFloat(2, q.fieldByName(QStringLiteral("summa")).asFloat());
        double maara = q.fieldByName(QStringLiteral("maara")).asFloat();
        const int tyyppi = m_dm.PalkkaLajiTyyppi(palkkalaji);
        if (tyyppi != 3 && tyyppi != 4)
            continue;
        // A group without quantities is one unit at its sum.
        if (maara == 0)
            maara = 1;
        MemDataset &rivit = tyyppi == 3 ? *RxMemD_Tulot : *RxMD_kulut;
        try {
            QScopedValueRollback<bool> paivitys(paivitetaan, true);
            if (tyyppi == 4)
                rivit.first();
            rivit.insert();
            taytaUusiRivi(rivit, 0, palkkalaji, nimi);
            rivit.fieldByName(QStringLiteral("PrMaara")).setValue(maara);
            rivit.fieldByName(QStringLiteral("PrAhinta")).setValue(summa / maara);
            rivit.fieldByName(QStringLiteral("PrKerroin")).clear();
            rivit.fieldByName(QStringLiteral("PrYhteensa")).setValue(summa);
            rivit.fieldByName(QStringLiteral("PrPK")).setValue(1);
            rivit.fieldByName(QStringLiteral("PrSelite")).setValue(nimi + QStringLiteral(" (Päivätapahtuma)"));
            rivit.post();
            if (tyyppi == 3)
                rivit.next();
        } catch (const std::exception &e) {
            PalkkaVirhe(tyyppi == 3 ? QStringLiteral("Virhe lisaaRivit [pv-ansiot] (1): ")
                                    : QStringLiteral("Virhe lisaaRivit [pv-kulut] (1): "),
                        e);
        }
    }
}

void TPalkanKirjaus::TeeHyvaksynta()
{
    const bool hyvaksytty = vaihe() > 0;
    TVNQuery q;
    q.addSql(QStringLiteral("UPDATE \"VN_PK\""));
    q.addSql(QStringLiteral("SET Kuitattu = :Kuitattu, PalkkaNro = :PalkkaNro"));
    q.addSql(QStringLiteral("WHERE"));
    q.addSql(QStringLiteral("(TekijaNro = :TekijaNro)"));
    q.addSql(QStringLiteral("and (pvm between :Alkaa and :Loppuu)"));
    q.setParam(QStringLiteral("Kuitattu"), hyvaksytty ? 1 : 0);
    q.setParam(QStringLiteral("PalkkaNro"), hyvaksytty ? palkkaNro : 0);
    q.setParam(QStringLiteral("TekijaNro"), tekijaNro);
    q.setParam(QStringLiteral("Alkaa"), DS_PK().fieldByName(QStringLiteral("AlkaaPvm")).asDate());
    q.setParam(QStringLiteral("Loppuu"), DS_PK().fieldByName(QStringLiteral("LoppuuPvm")).asDate());
    q.execute();
}

void TPalkanKirjaus::Act_hyvPAExecute()
{
    try {
        TeeHyvaksynta();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("TeeHyvaksynta /") + virheTeksti(e), 0);
    }
}
