#include "payroll/calculation/elakemaksut.h"

#include "data/pyorista.h"
#include "data/oletukset.h"

#include <cmath>

namespace {

double r2(double arvo)
{
    return PyoristaFloat(2, arvo);
}

double prosenttia(double perusta, double prosentti)
{
    return r2(perusta * prosentti / 100);
}

const QString Tyontekijan = QStringLiteral("Työntekijän");

} // namespace

Maksut LaskeMaksut(const MaksuLahtotiedot &t)
{
    const Laskentatiedot &p = t.prosentit;
    Maksut m;
    m.epaElakePalkka = t.epaElakePalkka;

    double tekijaTVM = p.tekijaTVMpros;
    double tantajaTVM = p.tantajaTVMpros;
    if (t.ika.ika < t.tvmAlaikaraja || t.ika.ika > 65) {
        tekijaTVM = 0;
        tantajaTVM = 0;
    }

    double tantajaTEL = p.tantajaTEL;
    double tantajaLEL = p.tantajaLEL;
    double tantajaTaEL = p.tantajaTaEL;
    double e = 0;
    if (t.ika.ryhma == 0) {
        tantajaTEL = tantajaLEL = tantajaTaEL = 0;
    } else if (t.ika.ryhma == 18) {
        e = p.tekijaElaVakPros;
    } else if (t.ika.ryhma == 53) {
        e = p.tekijaElaVakPros53;
        const double ero = p.tekijaElaVakPros53 - p.tekijaElaVakPros;
        if (ero > 0) {
            tantajaTEL -= ero;
            tantajaLEL -= ero;
            tantajaTaEL -= ero;
        }
    }

    double u = tekijaTVM;
    if (t.hloLaskeTVM == 0)
        u = 0;
    else if (t.hloLaskeTVM == 2)
        u = p.osaOmTVMPros;

    if (t.elakeVakuutus >= 1 && t.elakeVakuutus <= 7) {
        if (t.hloLaskeTVM > 0) {
            m.TVMTt = prosenttia(t.epaTVM, u);
            m.tvmRivi = MaksuRivi{PalkkalajiTVM, Tyontekijan, m.TVMTt, u, t.epaTVM};
            m.TVMTa = prosenttia(t.epaTVM, tantajaTVM);
            if (t.elakeVakuutus >= 4)
                m.Tja16 = r2(m.TVMTt);
        } else {
            m.poistaTvmRivi = true;
        }
    }

    m.Sotu = prosenttia(t.epaSotu, p.tantajaSotuPros);

    switch (t.suorituslaji) {
    case 1310: case 1320: case 3130: case 3131: case 3141:
        m.PvRahaMaksu = 0;
        break;
    case 3500: case 3550:
        m.PvRahaMaksu = prosenttia(t.epaSotuton, p.pvRahaMaksu);
        break;
    default:
        m.PvRahaMaksu = prosenttia(t.epaSotu, p.pvRahaMaksu);
        break;
    }
    // A pay of so little that under 0,10 is withheld pays no contribution;
    // a correcting pay that gives withholding back gives it back too.
    if (std::abs(t.vero) < 0.10)
        m.PvRahaMaksu = 0;

    // Pension rows exist for kinds 1 to 3 only; the pay type comes with the kind.
    const auto elakeRivinLaji = [&] { return ElakePalkkalajit[size_t(t.elakeVakuutus - 1)]; };
    switch (t.elakeVakuutus) {
    case 1: {
        QString selite = Tyontekijan;
        if (t.eiTyel >= 1) {
            selite = QStringLiteral("Työntekijän (ei peritty)");
            m.epaElakePalkka = 0;
        } else {
            m.TELTt = prosenttia(m.epaElakePalkka, e);
            m.TELTa = prosenttia(m.epaElakePalkka, tantajaTEL);
        }
        m.Tja16 = r2(m.TVMTt + m.TELTt);
        m.elakeRivi = MaksuRivi{elakeRivinLaji(), selite, m.TELTt, e, m.epaElakePalkka};
        break;
    }
    case 2:
        m.LELTt = prosenttia(m.epaElakePalkka, e);
        m.LELTa = prosenttia(m.epaElakePalkka, tantajaLEL);
        m.Tja16 = r2(m.TVMTt + m.LELTt);
        m.elakeRivi = MaksuRivi{elakeRivinLaji(), Tyontekijan, m.LELTt, e, m.epaElakePalkka};
        break;
    case 3:
        m.TaELtt = prosenttia(m.epaElakePalkka, e);
        m.TaELTa = prosenttia(m.epaElakePalkka, tantajaTaEL);
        m.Tja16 = r2(m.TVMTt + m.TaELtt);
        m.elakeRivi = MaksuRivi{elakeRivinLaji(), Tyontekijan, m.TaELtt, e, m.epaElakePalkka};
        break;
    default:
        break;
    }
    return m;
}
