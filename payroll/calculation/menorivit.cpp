#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "data/oletukset.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"

#include <algorithm>

namespace {

// Moves to the first row of the pay type; false when there is none.
bool etsiPalkkalaji(Dataset &rivit, int palkkalaji)
{
    const Field &nro = rivit.fieldByName(QStringLiteral("PrPLNro"));
    for (rivit.first(); !rivit.eof(); rivit.next()) {
        if (!nro.isNull() && nro.asInteger() == palkkalaji)
            return true;
    }
    return false;
}

} // namespace

bool LaskennanRivi(int palkkalaji)
{
    if (palkkalaji <= 0)
        return false;
    return palkkalaji == PalkkalajiENN || palkkalaji == PalkkalajiLAH || palkkalaji == PalkkalajiTVM
           || palkkalaji == SvMaksuPalkkalaji
           || std::find(ElakePalkkalajit.begin(), ElakePalkkalajit.end(), palkkalaji) != ElakePalkkalajit.end();
}

bool LaskennanKentta(const QString &kentta)
{
    static const QStringList kentat = {QStringLiteral("PrMaara"),    QStringLiteral("PrAhinta"),
                                       QStringLiteral("PrKerroin"),  QStringLiteral("PrYhteensa"),
                                       QStringLiteral("PrYksikko"),  QStringLiteral("PrSelite")};
    return kentat.contains(kentta, Qt::CaseInsensitive);
}

bool PalkanLaskenta::SijoitaMenoRiviin(Dataset &rivit, int palkkalaji, const QString &yksikko,
                                       const QString &selite, double yhteensa, double kerroin,
                                       double ahinta, double maara)
{
    try {
        if (!etsiPalkkalaji(rivit, palkkalaji))
            return false;
        const double g = Kokonaisluku(rivit, "PLPlusMiinus") == -1 ? -1 : 1;
        rivit.edit();
        rivit[QStringLiteral("PrMaara")].setValue(PyoristaFloat(2, maara));
        rivit[QStringLiteral("PrAhinta")].setValue(PyoristaFloat(2, ahinta * g));
        rivit[QStringLiteral("PrKerroin")].setValue(kerroin != 0 ? QVariant(PyoristaFloat(2, kerroin))
                                                                 : QVariant());
        rivit[QStringLiteral("PrYhteensa")].setValue(PyoristaFloat(2, yhteensa * g));
        rivit[QStringLiteral("PrYksikko")].setValue(yksikko);
        rivit[QStringLiteral("PrSelite")].setValue(selite);
        rivit.post();
        rivit.edit();
        return true;
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SijoitaMenoRiviin: "), e.message());
        return false;
    }
}

void PalkanLaskenta::PoistaMenoRivista(Dataset &kulut, int palkkalaji)
{
    try {
        if (etsiPalkkalaji(kulut, palkkalaji))
            kulut.deleteRecord();
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe PoistaMenoRivista: "), e.message());
    }
}

void PalkanLaskenta::LaskeRivi(Dataset &rivit)
{
    try {
        if (Kokonaisluku(rivit, "PLRiviEdit") != 1)
            return;
        rivit.edit();
        Field &ahinta = rivit[QStringLiteral("PrAhinta")];
        if (Kokonaisluku(rivit, "PLPlusMiinus") == -1)
            ahinta.setValue(-std::abs(ahinta.asFloat()));
        Field &yhteensa = rivit[QStringLiteral("PrYhteensa")];
        yhteensa.setValue(PyoristaFloat(2, Luku(rivit, "PrMaara") * ahinta.asFloat()));
        Field &kerroin = rivit[QStringLiteral("PrKerroin")];
        if (kerroin.asFloat() != 0)
            yhteensa.setValue(PyoristaFloat(2, kerroin.asFloat() * yhteensa.asFloat() / 100));
        else
            kerroin.clear();
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe LaskeRivi: "), e.message());
    }
}

void PalkanLaskenta::SummaaSvMaksu()
{
    const int svPalkkalaji = SvMaksuPalkkalaji;
    if (svPalkkalaji == 0)
        return;
    try {
        const double ahinta = 0.0 - arvo(Otsakekentta::EPASotu);
        const bool poistetaan = suorituslaji() != SvMaksuSuorituslaji;
        const Field &nro = m_kulut->fieldByName(QStringLiteral("PrPLNro"));
        KayRivit(*m_kulut, [&](Dataset &r) {
            if (nro.isNull() || nro.asInteger() != svPalkkalaji)
                return false;
            r.edit();
            r[QStringLiteral("PrMaara")].setValue(1);
            r[QStringLiteral("PrAhinta")].setValue(ahinta);
            r[QStringLiteral("PrYhteensa")].setValue(
                PyoristaFloat(2, Luku(r, "PrKerroin") * ahinta / 100));
            r.post();
            return poistetaan;
        });
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe SummaaSvMaksu: "), e.message());
    }
}
