#include "payroll/calculation/dmodvnlahteet.h"

#include "data/dmodvn.h"
#include "data/verokortitonpidatys.h"
#include "data/verokortti.h"
#include "data/virheteksti.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <exception>

namespace {

// The base data's group of the payment kinds that are fees, compensations,
// rents and surpluses ("Palkkiot ja korvaukset").
constexpr int PalkkiotJaKorvauksetRyhma = 9200;

double luku(const Dataset &taulu, const char *kentta)
{
    return taulu.fieldByName(QLatin1String(kentta)).asFloat();
}

int kokonaisluku(const Dataset &taulu, const char *kentta)
{
    return taulu.fieldByName(QLatin1String(kentta)).asInteger();
}

// Reads a record's fields; an error is reported with `etuliite` and gives nothing.
template <typename T, typename F>
std::optional<T> lue(const QString &etuliite, F &&luku)
{
    try {
        return luku();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(etuliite + virheTeksti(e));
        return std::nullopt;
    }
}

} // namespace

DModVNLahteet::DModVNLahteet(TDModVN &dm)
    : m_dm(dm)
    , m_tyontekijat{TableWatch(*dm.DatabaseVN, QByteArrayLiteral("VN_HENKILOT")), {}}
    , m_suorituslajit{TableWatch(*dm.DatabasePeruste, QByteArrayLiteral("VN_Suorituslajit")), {}}
    , m_laskentatiedot{TableWatch(*dm.DatabaseVN, QByteArrayLiteral("VN_LASKENTATIEDOT")), {}}
{
}

int DModVNLahteet::nykyinenPalkkavuosi()
{
    return NykyinenPalkkavuosi;
}

std::optional<LaskennanTyontekija> DModVNLahteet::tyontekija(int tekijaNro)
{
    // The employee table is left on the employee whether the values are kept or read.
    if (!m_dm.HaeHloRecord(tekijaNro))
        return std::nullopt;
    return m_tyontekijat.hae(tekijaNro, [&] { return lueTyontekija(tekijaNro); });
}

std::optional<LaskennanSuorituslaji> DModVNLahteet::suorituslaji(int tunnus)
{
    return m_suorituslajit.hae(tunnus, [&] { return lueSuorituslaji(tunnus); });
}

std::optional<Laskentatiedot> DModVNLahteet::laskentatiedot(int vuosi)
{
    return m_laskentatiedot.hae(vuosi, [&] { return lueLaskentatiedot(vuosi); });
}

// The employee table is on the employee.
std::optional<LaskennanTyontekija> DModVNLahteet::lueTyontekija(int tekijaNro)
{
    // A wrong date in the identity code is no reason to stop the calculation:
    // its text becomes the calculation's notice.
    QDate syntymaaika;
    QString syntymaaikaVirhe;
    try {
        syntymaaika = m_dm.HaeHloHETU(tekijaNro);
    } catch (const std::exception &e) {
        syntymaaikaVirhe = virheTeksti(e);
    }
    return lue<LaskennanTyontekija>(QStringLiteral("Virhe HaeSuorituslaji: "), [&] {
        const Table &h = *m_dm.Tb_HENKILOT;
        LaskennanTyontekija t;
        t.nimi = h.fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
            + h.fieldByName(QStringLiteral("Etunimet")).asString();
        t.syntymaaika = syntymaaika;
        t.syntymaaikaVirhe = syntymaaikaVirhe;
        t.elakeVakuutus = kokonaisluku(h, "ElakeVakuutus");
        t.hloLaskeTVM = kokonaisluku(h, "HloLaskeTVM");
        t.kkPalkka = kokonaisluku(h, "KKpalkka");
        t.pvRaja = luku(h, "Pvraja_e");
        t.vuosiRaja = luku(h, "VuosiRaja_e");
        t.vuosiRaja2 = luku(h, "VuosiRaja2_e");
        t.perusPros = luku(h, "EnnakonPpros");
        t.lisaPros = luku(h, "EnnakonPLisaPros");
        t.lisaPros2 = luku(h, "EnnakonPLisaPros2");
        t.joMaksettu = luku(h, "JoMaksettu");
        t.kumPidPalkka = luku(h, "KumPidPalkka");
        t.verokortti = VerokorttiAnnettu(h);
        return t;
    });
}

std::optional<LaskennanSuorituslaji> DModVNLahteet::lueSuorituslaji(int tunnus)
{
    if (!m_dm.HaeSuoritusLajiRecord(tunnus))
        return std::nullopt;
    std::optional<LaskennanSuorituslaji> laji = lue<LaskennanSuorituslaji>(QStringLiteral("Virhe LaskeVerot: "), [&] {
        const Table &t = *m_dm.Tb_Suorituslajit;
        LaskennanSuorituslaji l;
        l.lahdeverollinen = kokonaisluku(t, "LahdeVerollinen") == 1;
        // A kind that does not say follows the general rule: the year's rate.
        const Field *pidatys = t.findField(QStringLiteral("VerokortitonPidatys"));
        l.verokortitonPidatys = !pidatys || pidatys->isNull() || pidatys->asInteger() != 0;
        if (const Field *peruste = t.findField(QStringLiteral("VerokortitonPeruste")))
            l.verokortitonPeruste = peruste->asString().trimmed();
        l.tunnus = t.fieldByName(QStringLiteral("SLTunnus")).asString().trimmed();
        l.nimi = t.fieldByName(QStringLiteral("SLNimi")).asString().trimmed();
        return l;
    });
    if (!laji)
        return std::nullopt;
    // The base data groups the kinds that are no wages: fees, compensations,
    // rents and surpluses.
    if (m_dm.HaeSuoritusLajiRecord(PalkkiotJaKorvauksetRyhma)) {
        const QString ryhma = m_dm.Tb_Suorituslajit->fieldByName(QStringLiteral("SLTunnukset")).asString();
        laji->eiPalkkaa = !laji->tunnus.isEmpty() && ryhma.contains(u'-' + laji->tunnus + u'-');
    }
    laji->sotumaksullinen = m_dm.Hae_SuorlajSotumaksullisuus(tunnus) == 1;
    return laji;
}

std::optional<Laskentatiedot> DModVNLahteet::lueLaskentatiedot(int vuosi)
{
    if (!m_dm.HaeVuodenOhjaustiedot(vuosi))
        return std::nullopt;
    return lue<Laskentatiedot>(QStringLiteral("LaskeElakkeet: "), [&] {
        const Table &t = *m_dm.Tb_LASKENTATIEDOT;
        Laskentatiedot l;
        l.tekijaElaVakPros = luku(t, "TekijaElaVakPros");
        l.tekijaElaVakPros53 = luku(t, "TekijaElaVakPros53");
        l.tantajaTEL = luku(t, "TantajaTEL");
        l.tantajaLEL = luku(t, "TantajaLEL");
        l.tantajaTaEL = luku(t, "TantajaTaEL");
        l.tekijaTVMpros = luku(t, "TekijaTVMpros");
        l.osaOmTVMPros = luku(t, "OsaOmTVMPros");
        l.tantajaTVMpros = luku(t, "TantajaTVMpros");
        l.tantajaSotuPros = luku(t, "TantajaSotuPros");
        l.pvRahaMaksu = luku(t, "PvRahaMaksu");
        l.tekijaSvMaksuPros = luku(t, "TekijaSvMaksuPros");
        if (const Field &raja = t.fieldByName(QStringLiteral("TyELAlaraja")); !raja.isNull())
            l.tyelAlaraja = raja.asFloat();
        return l;
    });
}

double DModVNLahteet::muidenPalkkojenTyelAnsiot(int tekijaNro, int palkkaNro, const QDate &paiva)
{
    // The pays of the month are found by the employee, the year and the pay
    // day (IndexTekijaNroVuosi), a marked pay's rows by its key. A marked
    // pay's earnings are its income rows of the pay types the pension base
    // takes, as the calculation takes them: none on a payment kind that is no
    // wage.
    static const QString Lause = QStringLiteral(
        "SELECT p.EiTyel >= 1, p.PKSuorituslaji, CASE WHEN p.EiTyel >= 1 THEN\n"
        "  (SELECT TOTAL(r.PrYhteensa) FROM VN_PalkkaRivit r\n"
        "   JOIN VN_PALKKALAJIT l ON l.PLPalkkaVuosi = p.PalkkaVuosi AND l.PLNro = r.PrPLNro\n"
        "   WHERE r.PrPalkkaNro = p.PalkkaNro AND r.PrTekijaNro = p.TekijaNro AND r.PrNro < 2000\n"
        "     AND l.PLTyyppi BETWEEN 3 AND 5 AND l.PLLaskeElake = 1)\n"
        "  ELSE COALESCE(p.EPAElakePalkka, 0) END\n"
        "FROM VN_PALKAT p\n"
        "WHERE p.TekijaNro = ? AND p.PalkkaVuosi = ? AND p.KuittausPvm >= ? AND p.KuittausPvm < ?\n"
        "  AND p.PalkkaNro <> ?");
    struct Palkka {
        bool merkitty;
        int suorituslaji;
        double ansiot;
    };
    const QDate alku(paiva.year(), paiva.month(), 1);
    const std::optional<QList<Palkka>> palkat =
        lue<QList<Palkka>>(QStringLiteral("LaskeElakkeet: "), [&] {
            Statement q = m_dm.DatabaseVN->prepare(Lause);
            const QVariantList arvot {tekijaNro, paiva.year(), alku, alku.addMonths(1), palkkaNro};
            for (int i = 0; i < arvot.size(); ++i)
                q.bind(i + 1, arvot.at(i));
            QList<Palkka> luetut;
            while (q.step())
                luetut.append({q.integer(0) == 1, int(q.integer(1)), q.real(2)});
            return luetut;
        });
    double ansiot = 0;
    for (const Palkka &p : palkat.value_or(QList<Palkka>())) {
        if (!p.merkitty || !EiPalkkaa(suorituslaji(p.suorituslaji)))
            ansiot += p.ansiot;
    }
    return ansiot;
}

std::optional<double> DModVNLahteet::verokortitonPidatys(int vuosi)
{
    return lue<double>(QStringLiteral("Virhe LaskeVerot: "), [&]() -> std::optional<double> {
        const std::optional<VerokortitonPidatysVuodelta> pidatys = HaeVerokortitonPidatys(*m_dm.DatabasePeruste, vuosi);
        if (!pidatys)
            return std::nullopt;
        return pidatys->prosentti;
    });
}

void DModVNLahteet::ilmoitaVirhe(const QString &teksti)
{
    TDModVN::IlmoitaVirhe(teksti);
}
