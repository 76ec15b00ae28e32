#pragma once

// A company for the pay entry form's tests: the test base data's farm chart
// of pay types and calculation data for 2017 (every pay type fits the wages'
// payment kinds), employee 1 (Maija Mäkinen, TyEL, a 20 % tax card, hourly
// wage 12.50) and pays added by SQL. The form is opened through the main
// window's add and edit paths and driven offscreen; its message boxes are
// recorded; rows are typed into its grids as a person types them.

#include "data/palkkayritys.h"
#include "payroll/palkka/palkkakform.h"

#include <QVariantList>
#include <functional>
#include <memory>

class PalkkalomakeKehys {
public:
    PalkkalomakeKehys();
    ~PalkkalomakeKehys();

    TDModVN &dm() { return *yritys->dm; }
    void sql(const QString &lause, const QVariantList &arvot = {}) const { yritys->sql(lause, arvot); }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return yritys->arvo(lause, arvot); }

    // A pay header of employee `tekija` for March 2017, paid 5.4.2017.
    void lisaaPalkka(int palkkaNro, int suorituslaji = 1100, int vaihe = 0, int tekija = 1);
    // A stored pay row.
    void lisaaRivi(int palkkaNro, int nro, int plNro, double maara, double ahinta, double yhteensa, int pk = 0,
                   int tekija = 1);
    // Sets a pay-type field of the year 2017.
    void palkkalajille(int plNro, const QString &kentta, const QVariant &arvo) const;

    // Opens pay `palkkaNro` as the main window's edit command does and runs
    // `toimi` on the shown form; a form left open is closed with its close action.
    bool muokkaa(int palkkaNro, const std::function<void(TPalkkaKForm &)> &toimi);
    // The same for a new pay whose header has been added.
    bool uusi(int palkkaNro, int tekija, const std::function<void(TPalkkaKForm &)> &toimi);

    // The stored rows of a pay as "PrNro PrPLNro PrYhteensa" texts in number order.
    QStringList rivit(int palkkaNro, const QString &taulu = QStringLiteral("VN_PalkkaRivit")) const;
    // The rows of a memory table as "PrPLNro PrYhteensa" texts (empty rows left out).
    static QStringList muistirivit(Dataset &rivit);
    // Moves a memory table to the first row of the pay type; false when none.
    static bool riville(Dataset &rivit, int plNro);
    // Types an income or deduction row into the page's grid with keys and
    // clicks (palkkaruudukko::kirjoitaRivi).
    static void kirjoitaRivi(TPalkkaKForm &lomake, int sivu, int plNro, double maara, double ahinta);

    std::unique_ptr<PalkkaYritys> yritys;
    TallentavatViestit viestit;
    QList<QStringList> jaljitykset;   // the trace windows the calculations would have shown

private:
    bool nayta(int palkkaNro, const std::function<bool()> &avaa, const std::function<void(TPalkkaKForm &)> &toimi);
};
