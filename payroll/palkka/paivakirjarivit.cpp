#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/paivakirjakyselyt.h"
#include "data/pyorista.h"
#include "data/vnquery.h"
#include "data/virheteksti.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "platform/db/memdataset.h"
#include "platform/format/formatfloat.h"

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

namespace {

// A diary quantity counts to the hundredths a pay row shows it in: a group
// whose quantities net to less has no quantity.
constexpr int MaaranDesimaalit = 2;

const QString PalkkalajinKorjaus = QStringLiteral(
    "Vaihda tapahtumalajille palkkalaji päiväkirjan Perustiedot-valikon Tapahtumalajit-ikkunassa ja avaa palkka "
    "uudelleen.");

QString tapahtumalaji(Query &q)
{
    return QStringLiteral("Tapahtumalaji %1 %2")
        .arg(q.fieldByName(QStringLiteral("Tlaji")).asString(), q.fieldByName(QStringLiteral("Nimi")).asString());
}

// A group's row: its quantity and unit price, and the diary's money `summa`
// (cents of its events) as the row's total. The price is the events' own
// when they have one that gives the total; otherwise the average, which
// gives it whenever the row is recomputed. A group without quantity is one
// unit at its money; one without money either makes no row.
struct Ryhmanrivi {
    double maara = 0, ahinta = 0, summa = 0;
    bool tehdaan = true;
};

Ryhmanrivi ryhmanRivi(Query &q)
{
    Ryhmanrivi r;
    r.summa = PyoristaFloat(2, q.fieldByName(QStringLiteral("summa")).asFloat());
    r.maara = q.fieldByName(QStringLiteral("maara")).asFloat();
    if (PyoristaFloat(MaaranDesimaalit, r.maara) == 0) {
        r.tehdaan = r.summa != 0;
        r.maara = 1;
        r.ahinta = r.summa;
        return r;
    }
    const Field &alin = q.fieldByName(QStringLiteral("alinHinta"));
    const double hinta = alin.asFloat();
    const bool yksiHinta = !alin.isNull() && hinta == q.fieldByName(QStringLiteral("ylinHinta")).asFloat();
    r.ahinta = yksiHinta && PyoristaFloat(2, r.maara * hinta) == r.summa ? hinta : r.summa / r.maara;
    return r;
}

} // namespace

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
        // Each event counts with the money the diary shows for it, its total
        // to the cent; an event's price is its unit price with its correction.
        const QString hinta = QStringLiteral("P.Ahinta * (1 + COALESCE(P.Korjaus, 0) / 100.0)");
        TVNQuery q;
        q.addSql(QStringLiteral("SELECT  L.Nimi, L.PalkkaLaji, P.Tlaji, sum(%1)  AS summa, "
                                "SUM(P.MAARA) AS maara , avg(P.Ahinta) AS aHinta, MIN(%2) AS alinHinta, "
                                "MAX(%2) AS ylinHinta")
                     .arg(paivakirjakyselyt::Euroina(QStringLiteral("P")), hinta));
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
                torjutut << tapahtumalaji(q) + QStringLiteral(": ") + syy;
        }
        if (!torjutut.isEmpty()) {
            paivakirjaTorjunta = PalkkalajinKorjaus;
            m_viestit->virhe(torjutut.join(u'\n')
                             + QStringLiteral("\nVaihda tapahtumalajille palkkalaji, jolla sen tapahtumat maksetaan, "
                                              "päiväkirjan Perustiedot-valikon Tapahtumalajit-ikkunassa ja avaa palkka "
                                              "sitten uudelleen. Päiväkirjan tapahtumia ei haettu palkalle."));
        } else {
            paivakirjaTorjunta = lisaaPaivakirjanRivit(q);
        }
        haettu = paivakirjaTorjunta.isEmpty();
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

// Each group a row that pays the diary's money to the cent. The money holds
// the diary's own corrections, so the pay type's default multiplier is not
// put on it again. A row that cannot be made takes the others with it.
QString TPalkanKirjaus::lisaaPaivakirjanRivit(Query &q)
{
    PoistaPvmRivit();
    RxMemD_Tulot->first();
    for (q.first(); !q.eof(); q.next()) {
        const int palkkalaji = q.fieldByName(QStringLiteral("PalkkaLaji")).asInteger();
        const QString nimi = q.fieldByName(QStringLiteral("Nimi")).asString();
        const int tyyppi = m_dm.PalkkaLajiTyyppi(palkkalaji);
        const Ryhmanrivi r = ryhmanRivi(q);
        if ((tyyppi != 3 && tyyppi != 4) || !r.tehdaan)
            continue;
        MemDataset &rivit = tyyppi == 3 ? *RxMemD_Tulot : *RxMD_kulut;
        try {
            QScopedValueRollback<bool> paivitys(paivitetaan, true);
            if (tyyppi == 4)
                rivit.first();
            rivit.insert();
            taytaUusiRivi(rivit, 0, palkkalaji, nimi);
            rivit.fieldByName(QStringLiteral("PrMaara")).setValue(r.maara);
            rivit.fieldByName(QStringLiteral("PrAhinta")).setValue(r.ahinta);
            rivit.fieldByName(QStringLiteral("PrKerroin")).clear();
            rivit.fieldByName(QStringLiteral("PrYhteensa")).setValue(r.summa);
            rivit.fieldByName(QStringLiteral("PrPK")).setValue(1);
            rivit.fieldByName(QStringLiteral("PrSelite")).setValue(nimi + QStringLiteral(" (Päivätapahtuma)"));
            rivit.post();
            if (tyyppi == 3)
                rivit.next();
        } catch (const std::exception &) {
            if (rivit.state() != Dataset::State::Browse)
                rivit.cancel();
            PoistaPvmRivit();
            const QString korjaus = QStringLiteral("Korjaa tapahtumalajin %1 %2 tapahtumat päiväkirjassa ja avaa palkka "
                                                   "uudelleen.")
                                        .arg(q.fieldByName(QStringLiteral("Tlaji")).asString(), nimi);
            m_viestit->virhe(tapahtumalaji(q)
                             + QStringLiteral(": jakson tapahtumista (määrä %1, yhteensä %2 €) ei voi tehdä palkkariviä, "
                                              "koska luku on liian suuri palkkariville. ")
                                   .arg(FormatFloat(QStringLiteral("#,##0.00"), r.maara),
                                        FormatFloat(QStringLiteral("#,##0.00"), r.summa))
                             + korjaus + QStringLiteral(" Päiväkirjan tapahtumia ei haettu palkalle."));
            return korjaus;
        }
    }
    return {};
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
