#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "data/vnquery.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QScopedValueRollback>

// The deduction rows every pay needs before a calculation: withholding (or
// source tax), the employee's pension and unemployment insurance.
void TPalkanKirjaus::LisaaKiinteatVahRivit()
{
    try {
        if (!m_dm.HaeSuoritusLajiRecord(suorituslaji()))
            return;
        MemDataset &kulut = *RxMD_kulut;
        if (!onRivi(kulut, PalkkalajiENN) && !onRivi(kulut, PalkkalajiLAH)) {
            const bool lahdevero =
                m_dm.Tb_Suorituslajit->fieldByName(QStringLiteral("Lahdeverollinen")).asInteger() == 1;
            lisaaKulurivi(TDModVN::PalkkalajiKoodilla(lahdevero ? QStringLiteral("LAH") : QStringLiteral("ENN")));
        }
        const int elakeVakuutus = m_dm.HaeElakeVakuutus(tekijaNro);
        if (!onRivi(kulut, ElakePalkkalajit[0]) && !onRivi(kulut, ElakePalkkalajit[1])
            && !onRivi(kulut, ElakePalkkalajit[2]) && (elakeVakuutus < 4 || elakeVakuutus > 6))
            lisaaKulurivi(TDModVN::ElakeVakuutusPalkkalaji(elakeVakuutus));
        if (!onRivi(kulut, PalkkalajiTVM)) {
            const auto henkilo = m_dm.HenkilonRivi(tekijaNro);
            if (henkilo && henkilo->fieldByName(QStringLiteral("HloLaskeTVM")).asInteger() > 0)
                lisaaKulurivi(PalkkalajiTVM);
        }
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe LisaaKiinteatVahRivit : "), e);
    }
}

void TPalkanKirjaus::LisaaLomakorvausRivi()
{
    try {
        const auto henkilo = m_dm.HenkilonRivi(tekijaNro);
        if (!henkilo)
            return;
        const int laji = henkilo->fieldByName(QStringLiteral("LomakorvausLaji")).asInteger();
        if (onRivi(*RxMemD_Tulot, laji))
            return;
        QScopedValueRollback<bool> paivitys(paivitetaan, true);
        RxMemD_Tulot->append();
        RxMemD_Tulot->fieldByName(QStringLiteral("PrPLNro")).setValue(laji);
        RxMemD_Tulot->post();
        HaeTiedotPalkkaRiviin(*RxMemD_Tulot);
        RxMemD_Tulot->post();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe LisaaLomakorvausRivi : "), e);
    }
}

int TPalkanKirjaus::HaeSVPL()
{
    try {
        TVNQuery q;
        q.addSql(QStringLiteral("SELECT DISTINCT PLNro"));
        q.addSql(QStringLiteral("FROM \"VN_PALKKALAJIT\""));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral("((PLPalkkaVuosi= :Vuosi)"));
        q.addSql(QStringLiteral("and (PLVuosiIlmKoodi = 2401))"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.open();
        if (q.recordCount() > 1)
            TDModVN::Ilmoita(QStringLiteral("SV-maksupalkkalajeja ennän kuin yksi !"), 0);
        if (q.isEmpty()) {
            TDModVN::Ilmoita(QStringLiteral("SV-maksupalkkalajeja ei löydy!. Lisää 8130-palkkalaji"), 0);
            return 0;
        }
        q.first();
        return q.fieldByName(QStringLiteral("PLNro")).asInteger();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("HaeSvPL: "), e);
        return 0;
    }
}

void TPalkanKirjaus::LisaaSvMaksuRivi()
{
    if (suorituslaji() != SvMaksuSuorituslaji || vaihe() != 0)
        return;
    try {
        SvMaksuPalkkalaji = HaeSVPL();
        if (SvMaksuPalkkalaji == 0 || onRivi(*RxMD_kulut, SvMaksuPalkkalaji))
            return;
        const std::optional<Laskentatiedot> tiedot = m_lahteet->laskentatiedot(NykyinenPalkkavuosi);
        lisaaKulurivi(SvMaksuPalkkalaji, tiedot ? QVariant(tiedot->tekijaSvMaksuPros) : QVariant());
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe LisaaSvMaksuRivi : "), e);
    }
}
