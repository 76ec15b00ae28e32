/*
 * Looks a pay type up in the current pay year and gives the first reason it cannot be a row's;
 * PaivakirjanPalkkalajiTorjutaan turns that reason into the message for the diary. A failing query
 * is reported and then answered as a pay type the year lacks, or as no counter pay type.
 */
#include "payroll/palkka/rivinpalkkalaji.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "payroll/calculation/palkanlaskenta.h"

RivinPalkkalaji PalkkarivinPalkkalaji(int palkkalaji, int sivu)
{
    // Starts as EiVuodella, so a number of zero or below, a pay type the year lacks and a failed
    // query all come back with that reason and with no kind or name.
    RivinPalkkalaji laji;
    if (palkkalaji <= 0)
        return laji;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLTyyppi, PLNimi FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = :Vuosi AND PLNro = :Nro"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.setParam(QStringLiteral("Nro"), palkkalaji);
        q.open();
        if (q.isEmpty())
            return laji;
        laji.tyyppi = q.fieldByName(QStringLiteral("PLTyyppi")).asInteger();
        laji.nimi = q.fieldByName(QStringLiteral("PLNimi")).asString();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe PalkkarivinPalkkalaji: ") + virheTeksti(e));
        return laji;
    }
    // The checks run in this order and the first that holds wins: a pay type the calculation
    // writes is Laskettava even if it is also a heading, and the counter-pay-type query runs only
    // for a pay type that passed every other check. With sivu -1 only kinds 3 and 4 pass, so
    // VaaraSivu never arises there.
    if (LaskennanRivi(palkkalaji))
        laji.este = RivinEste::Laskettava;
    else if (laji.tyyppi == 1)
        laji.este = RivinEste::Otsikko;
    else if (sivu >= 0 && SivulleKuulumaton(sivu, laji.tyyppi))
        laji.este = RivinEste::VaaraSivu;
    else if (sivu < 0 && laji.tyyppi != 3 && laji.tyyppi != 4)
        laji.este = RivinEste::EiRivinLaji;
    else if (OnVastapalkkalajiVuodella(palkkalaji))
        laji.este = RivinEste::Vastapalkkalaji;
    else
        laji.este = RivinEste::Ei;
    return laji;
}

bool SivulleKuulumaton(int sivu, int tyyppi)
{
    // Only kind 4 on page 0 and kind 3 on page 1 are refused; any other kind, or any other page
    // number, gives false.
    return (sivu == 0 && tyyppi == 4) || (sivu == 1 && tyyppi == 3);
}

bool OnVastapalkkalajiVuodella(int plNro)
{
    try {
        TVNQuery vasta;
        vasta.addSql(QStringLiteral("SELECT DISTINCT PLVASTAPL FROM VN_PALKKALAJIT "));
        vasta.addSql(QStringLiteral("WHERE PLPALKKAVUOSI = :PALKKAVUOSI"));
        vasta.addSql(QStringLiteral("AND PLVASTAPL = :VASTAPL"));
        vasta.setParam(QStringLiteral("PALKKAVUOSI"), NykyinenPalkkavuosi);
        vasta.setParam(QStringLiteral("VASTAPL"), plNro);
        vasta.open();
        // Any row of the year whose PLVASTAPL is the number makes it a counter pay type; a failed
        // query gives false, which lets the pay type through this check.
        return !vasta.isEmpty();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe Act_OKExecute: ") + virheTeksti(e));
        return false;
    }
}

QString VastapalkkalajiViesti()
{
    return QStringLiteral("Et voi lisätä vastapalkkalajia suoraan riville. \n"
                          "Se tulee automaattisesti riville kun lisäät kyseisen palkkalajin pääpalkkalajin.");
}

QString PaivakirjanPalkkalajiTorjutaan(int palkkalaji)
{
    if (palkkalaji == 0)
        return {};
    const RivinPalkkalaji laji = PalkkarivinPalkkalaji(palkkalaji, -1);
    // trimmed drops the trailing space when the pay type has no name, so the message shows the
    // number alone.
    const QString nimi = QStringLiteral("%1 %2").arg(palkkalaji).arg(laji.nimi).trimmed();
    QString syy;
    switch (laji.este) {
    case RivinEste::Ei:
        return {};
    case RivinEste::EiVuodella:
        return QStringLiteral("Palkkalajia %1 ei ole palkkavuoden %2 palkkalajeissa, joten päiväkirjan tapahtumia ei "
                              "voi maksaa sillä.")
            .arg(palkkalaji)
            .arg(NykyinenPalkkavuosi);
    case RivinEste::Laskettava:
        syy = QStringLiteral("sen rivin laskee ohjelma, kun palkka lasketaan");
        break;
    case RivinEste::Otsikko:
        syy = QStringLiteral("se on otsikko");
        break;
    case RivinEste::VaaraSivu:
    case RivinEste::EiRivinLaji:
        syy = QStringLiteral("se ei ole tulo-, vähennys- eikä kulukorvauslaji");
        break;
    case RivinEste::Vastapalkkalaji:
        syy = QStringLiteral("se on vastapalkkalaji, jonka rivi tulee palkalle vain pääpalkkalajinsa rivin mukana");
        break;
    }
    return QStringLiteral("Palkkalajilla %1 ei voi maksaa päiväkirjan tapahtumia, koska %2.").arg(nimi, syy);
}
