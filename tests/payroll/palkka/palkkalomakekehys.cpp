/*
 * Builds the pay entry form's test company and opens the form through the same open paths the main
 * window uses. The constructor seeds pay types, calculation data and one employee into a new
 * company, then opens it; pays and rows are later inserted by SQL, and the data module's table is
 * reread so it sees them. nayta puts a one-shot display hook into the global
 * PalkkalomakkeenNayttotapa, runs the opener and clears the hook again, while muokkaa and uusi
 * only pick the opener. rivit reads stored rows back from the database, and muistirivit and
 * riville work on the form's in-memory tables.
 */
#include "palkkalomakekehys.h"

#include "data/uusiyritys.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

PalkkalomakeKehys::PalkkalomakeKehys() : yritys(std::make_unique<PalkkaYritys>())
{
    {
        // The Database lives only in this inner block, so it is gone before yritys->avaa() opens
        // the company below.
        Database db;
        db.open(yritys->yritysHakemisto());
        // The base data is attached to the same connection, so the statements below can write into
        // its tables alongside the company's.
        db.attach(schema::BaseDataDatabase, yritys->perusHakemisto());
        // All three seed the SecondYear data of the farm chart; any failure ends the whole test
        // run, since no test can work without pay types.
        if (!PerustaLASKENTATIEDOT(db, schema::testdata::SecondYear)
            || !PerustaPalkkalajit(db, schema::testdata::SecondYear, schema::testdata::FarmModel)
            || !KopioiKerailyPalkkaLajit(db, schema::testdata::FarmModel, false))
            qFatal("company data");
        // Every pay type fits the wages' payment kinds, as the shipped chart's
        // wage types do: the picker lists them for a pay of those kinds.
        db.execute(QStringLiteral("INSERT INTO PerusDB.VN_Suorituslajit (Tunnus, SLTunnus, SLNimi, SLTunnukset) "
                                  "VALUES (9000, '', 'Palkat', '-P-H-G-')"));
        // Every pay type now points at the 9000 row inserted just above.
        db.execute(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLSuorituslaji = 9000"));
    }
    // Employee 1 has a Hetu and EnnakonPpros 20, so a 2000,00 pay withholds 400,00; tests that
    // need a missing Hetu clear it themselves.
    sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, HloLaskeTVM, "
                       "EnnakonPpros, TuntiPalkka) VALUES (1, 'Mäkinen', 'Maija', '150680-123K', 1, 1, 20, 12.5)"));
    yritys->avaa();
    // Only the message sink is set here; the display function stays empty until nayta installs
    // one.
    PalkkalomakkeenNayttotapa.viestit = &viestit;
}

PalkkalomakeKehys::~PalkkalomakeKehys()
{
    // Clears the global hook, so no later fixture is left holding a pointer to this one's viestit.
    PalkkalomakkeenNayttotapa = {};
}

void PalkkalomakeKehys::lisaaPalkka(int palkkaNro, int suorituslaji, int vaihe, int tekija)
{
    sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KPVaihe, "
                       "Tulostettu, EiTyel, AlkaaPvm, LoppuuPvm, KuittausPvm) VALUES (?, 2017, ?, ?, ?, 0, 0, 0, ?, ?, ?)"),
        {palkkaNro, tekija, suorituslaji, vaihe, QDate(2017, 3, 1), QDate(2017, 3, 31), QDate(2017, 4, 5)});
    // The SQL insert bypasses the data module, so the table is reread; locate then makes the new
    // pay the current row.
    dm().Tb_VN_PALKAT->refresh();
    dm().Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), palkkaNro);
}

void PalkkalomakeKehys::lisaaRivi(int palkkaNro, int nro, int plNro, double maara, double ahinta, double yhteensa,
                                  int pk, int tekija)
{
    sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrAhinta, "
                       "PrYhteensa, PrPK, PrSelite) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'rivi')"),
        {palkkaNro, tekija, nro, plNro, maara, ahinta, yhteensa, pk});
}

void PalkkalomakeKehys::palkkalajille(int plNro, const QString &kentta, const QVariant &arvo) const
{
    // Only the tests' own field names come here.
    sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET %1 = ? WHERE PLNro = ? AND PLPalkkaVuosi = 2017").arg(kentta),
        {arvo, plNro});
    // The pay-type table is cached in the data module and is reread so the form sees the new
    // value.
    yritys->dm->Tb_PL->refresh();
}

bool PalkkalomakeKehys::nayta(int palkkaNro, const std::function<bool()> &avaa,
                              const std::function<void(TPalkkaKForm &)> &toimi)
{
    bool naytetty = false;
    // The hook captures naytetty and toimi by reference, which is why it is cleared again before
    // this method returns.
    PalkkalomakkeenNayttotapa.nayta = [&](TPalkkaKForm &lomake) {
        naytetty = true;
        // The trace window is replaced by recording its rows into jaljitykset.
        lomake.laskenta().setJaljityksenNaytto([this](const QStringList &rivit) { jaljitykset << rivit; });
        lomake.show();
        toimi(lomake);
        if (lomake.isVisible())
            lomake.Ac_closeExecute();
    };
    // The open paths work on the current row of Tb_VN_PALKAT, so the pay is located first; muokkaa
    // passes no pay number at all.
    dm().Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), palkkaNro);
    const bool ok = avaa();
    PalkkalomakkeenNayttotapa.nayta = {};
    // True only when the opener succeeded and the form actually reached the hook.
    return ok && naytetty;
}

bool PalkkalomakeKehys::muokkaa(int palkkaNro, const std::function<void(TPalkkaKForm &)> &toimi)
{
    return nayta(palkkaNro, [this] { return muokkaaPalkkaa(nullptr, dm()); }, toimi);
}

bool PalkkalomakeKehys::uusi(int palkkaNro, int tekija, const std::function<void(TPalkkaKForm &)> &toimi)
{
    return nayta(palkkaNro, [&] { return avaaUusiPalkka(nullptr, dm(), palkkaNro, tekija); }, toimi);
}

QStringList PalkkalomakeKehys::rivit(int palkkaNro, const QString &taulu) const
{
    Database db;
    db.open(yritys->yritysHakemisto());
    // The table name is pasted into the SQL text; a row of PrNro 1, type 1110 and 2000 comes out
    // as "1 1110 2000.00".
    Statement s = db.prepare(QStringLiteral("SELECT PrNro, PrPLNro, PrYhteensa FROM %1 WHERE PrPalkkaNro = ? "
                                            "ORDER BY PrNro").arg(taulu));
    s.bind(1, palkkaNro);
    QStringList tulos;
    while (s.step())
        tulos << QStringLiteral("%1 %2 %3").arg(s.integer(0)).arg(s.integer(1)).arg(s.real(2), 0, 'f', 2);
    return tulos;
}

QStringList PalkkalomakeKehys::muistirivit(Dataset &rivit)
{
    QStringList tulos;
    for (int i = 0; i < rivit.recordCount(); ++i) {
        rivit.withRow(i, [&] {
            const Field &pl = rivit.fieldByName(QStringLiteral("PrPLNro"));
            // Rows whose pay type is null or 0 are skipped, so a blank row added by the grid does
            // not show.
            if (!pl.isNull() && pl.asInteger() != 0)
                tulos << QStringLiteral("%1 %2").arg(pl.asInteger()).arg(
                    rivit.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 0, 'f', 2);
        });
    }
    return tulos;
}

bool PalkkalomakeKehys::riville(Dataset &rivit, int plNro)
{
    return rivit.locate(QStringLiteral("PrPLNro"), plNro);
}

void PalkkalomakeKehys::kirjoitaRivi(TPalkkaKForm &lomake, int sivu, int plNro, double maara, double ahinta)
{
    palkkaruudukko::kirjoitaRivi(lomake, sivu, plNro, maara, ahinta);
}
