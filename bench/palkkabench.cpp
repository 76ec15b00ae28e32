// Calculates and stores every pay of a company as the pay entry form does:
// a company with 10 000 pays of 15 rows each (or the count given as the
// first argument) is written through the data module's own tables (the
// employees, pay headers and pay rows appended and posted) in one
// transaction; the data module's open on it is timed; then each pay's rows
// are loaded into the two memory row tables with their pay types'
// attributes, the pay is calculated through the data module, and its rows
// and header are written back as the form writes them, in one transaction
// per pay. Prints the process's resident and peak memory on the way, and
// the medians per pay: the wall time of each step with its processor time
// beside it, each target with PASS or FAIL. Wall times move with the load
// of the machine; for a figure that does not, run the program under
// callgrind (valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='PalkanLaskenta::LaskeHloPalkka*') and divide the
// instructions by the pays calculated.
// Employee 1 has one pay more, the hand-checked pay of the payroll tests:
// its stored figures are compared with their known values after it is
// entered and again after every pay was recalculated (PASS or FAIL; a FAIL
// ends the program with an error).
// The commit of each pay waits for one disk sync (WAL with synchronous=FULL).
// Beside every tenth pay one bare sync of a page in the company folder is
// timed, so that the work the program does per pay can be told from the
// wait for this machine's disk.
#include "koko.h"
#include "comparison.h"
#include "benchasennus.h"
#include "payroll/kokopalkka.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "data/vnquery.h"
#include "framework/files/kqfileutils.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/palkkarivit.h"
#include "payroll/palkka/palkankirjaus.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int Vuosi = schema::testdata::SecondYear;
constexpr int Tyontekijoita = 50;

// One pay's stored rows: income rows, the EPA row, deduction and expense rows.
struct Rivi {
    int nro;
    int plNro;
    double maara;
    double ahinta;
};
const Rivi PalkanRivit[] = {
    {1, 1111, 120, 14.85}, {2, 1111, 8, 22.28}, {3, 1120, 900, 0.137}, {4, 1120, 350, 0.21},
    {5, 1410, 1, 150}, {6, 1420, 1, 210.5}, {7, 2110, 10, 6.9}, {2000, 999999, 1, 0},
    {2001, 5100, 2, 41}, {2002, 5600, 235, 0.41}, {2003, 5600, 40, 0.41}, {2004, 8410, 1, 30.75},
    {2005, 8110, 0, 0}, {2006, 8210, 0, 0}, {2007, 8300, 0, 0},
};

// Resident and peak memory of the process in kilobytes (Linux).
void tulostaMuisti(const char *kohta)
{
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0, huippu = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &rivi : status.readAll().split('\n')) {
            if (rivi.startsWith("VmRSS:"))
                rss = rivi.mid(6).trimmed().split(' ').first().toLong();
            else if (rivi.startsWith("VmHWM:"))
                huippu = rivi.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    std::printf("%-34s resident %7ld kB, peak %7ld kB\n", kohta, rss, huippu);
}

// The test base data and settings beside the installation's folders.
void perusJaAsetukset(const QDir &juuri)
{
    Database perus;
    perus.open(juuri.filePath(QStringLiteral("perus")));
    schema::testdata::buildBaseData(perus);
    Database asetus;
    asetus.open(juuri.filePath(QStringLiteral("asetus")));
    schema::testdata::buildSettings(asetus);
}

// Opens the data module on the company, as the program does; the time it took in milliseconds.
qint64 avaa(TDModVN &dm)
{
    QElapsedTimer kello;
    kello.start();
    dm.KaynnistaYritys(YritysHakemisto);
    if (!dm.AvaaTaulut())
        throw std::runtime_error("the data module did not open every table");
    dm.LuePalkkavuosi();
    return kello.elapsed();
}

// The employees, then every pay with its rows through the data module's
// tables in one transaction. Employee 1 is the employee of the hand-checked pay.
void luoPalkat(TDModVN &dm, int palkkoja)
{
    Transaction kaikki(*dm.DatabaseVN);
    Table &henkilot = *dm.Tb_HENKILOT;
    const LaskennanTyontekija kasin = kokopalkka::tyontekija();
    for (int t = 1; t <= Tyontekijoita; ++t) {
        henkilot.append();
        henkilot[QStringLiteral("Etunimet")].setValue(QStringLiteral("Testi"));
        henkilot[QStringLiteral("HloLaskeTVM")].setValue(1);
        henkilot[QStringLiteral("KKpalkka")].setValue(0);
        if (t == 1) {
            henkilot[QStringLiteral("Sukunimi")].setValue(QStringLiteral("Mäkinen"));
            henkilot[QStringLiteral("Etunimet")].setValue(QStringLiteral("Maija"));
            henkilot[QStringLiteral("Hetu")].setValue(QStringLiteral("150680-1234"));
            henkilot[QStringLiteral("ElakeVakuutus")].setValue(kasin.elakeVakuutus);
            henkilot[QStringLiteral("Pvraja_e")].setValue(kasin.pvRaja);
            henkilot[QStringLiteral("VuosiRaja_e")].setValue(kasin.vuosiRaja);
            henkilot[QStringLiteral("EnnakonPpros")].setValue(kasin.perusPros);
            henkilot[QStringLiteral("EnnakonPLisaPros")].setValue(kasin.lisaPros);
            henkilot[QStringLiteral("KumPidPalkka")].setValue(kasin.kumPidPalkka);
        } else {
            // Ages from 17 to 66, every fifth on LEL, every seventh paid at source.
            const QDate syntynyt(1951 + t, 1 + t % 12, 1 + t % 28);
            henkilot[QStringLiteral("Sukunimi")].setValue(QStringLiteral("Työntekijä %1").arg(t));
            henkilot[QStringLiteral("Hetu")].setValue(syntynyt.toString(QStringLiteral("ddMMyy"))
                                                       + (syntynyt.year() < 2000 ? u'-' : u'A')
                                                       + QStringLiteral("123X"));
            henkilot[QStringLiteral("ElakeVakuutus")].setValue(t % 5 == 0 ? 2 : 1);
            henkilot[QStringLiteral("Pvraja_e")].setValue(60);
            henkilot[QStringLiteral("VuosiRaja_e")].setValue(30000);
            henkilot[QStringLiteral("EnnakonPpros")].setValue(18.5);
            henkilot[QStringLiteral("EnnakonPLisaPros")].setValue(38);
            henkilot[QStringLiteral("KumPidPalkka")].setValue(1000.0 * t);
            henkilot[QStringLiteral("Suorituslaji")].setValue(t % 7 == 0 ? 1320 : 1100);
        }
        henkilot.post();
    }
    Table &palkat = *dm.Tb_VN_PALKAT;
    Table &rivit = *dm.tb_VN_PalkkaRivit;
    for (int p = 1; p <= palkkoja; ++p) {
        const int tekija = 1 + p % Tyontekijoita;
        const QDate alkaa(Vuosi, 1 + p % 12, 1);
        // The new pay takes the next pay number and the pay year.
        palkat.append();
        const int palkkaNro = palkat[QStringLiteral("PalkkaNro")].asInteger();
        palkat[QStringLiteral("TekijaNro")].setValue(tekija);
        palkat[QStringLiteral("PKSuorituslaji")].setValue(tekija % 7 == 0 ? 1320 : 1100);
        palkat[QStringLiteral("AlkaaPvm")].setValue(alkaa);
        palkat[QStringLiteral("LoppuuPvm")].setValue(alkaa.addDays(alkaa.daysInMonth() - 1));
        palkat[QStringLiteral("KuittausPvm")].setValue(alkaa.addDays(alkaa.daysInMonth() + 4));
        palkat[QStringLiteral("Pvaihe")].setValue(0);
        palkat.post();
        for (const Rivi &r : PalkanRivit) {
            rivit.append();
            rivit[QStringLiteral("PrPalkkaNro")].setValue(palkkaNro);
            rivit[QStringLiteral("PrTekijaNro")].setValue(tekija);
            rivit[QStringLiteral("PrNro")].setValue(r.nro);
            rivit[QStringLiteral("PrPLNro")].setValue(r.plNro);
            rivit[QStringLiteral("PrMaara")].setValue(r.maara);
            rivit[QStringLiteral("PrAhinta")].setValue(r.ahinta);
            rivit[QStringLiteral("PrYhteensa")].setValue(r.maara * r.ahinta);
            rivit[QStringLiteral("PrPK")].setValue(0);
            rivit.post();
        }
    }
    kaikki.commit();
}

const char *const Rivikentat[] = {"PrTekijaNro", "PrPalkkaNro", "PrNro", "PrPLNro", "PrMaara", "PrYksikko",
                                  "PrAhinta", "PrKerroin", "PrYhteensa", "PrSelite", "PrKustP", "PrPK"};
const char *const Palkkalajista[] = {"PLTyyppi", "PLPlusMiinus", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake",
                                     "PLLaskeTVM", "PLVuosiIlmKoodi", "PLRiviEdit", "PLSuorituslaji", "PLVastaPL"};

// One pay being entered: the stored rows in the two memory tables, and saving them back.
class Palkanmaksu {
public:
    explicit Palkanmaksu(TDModVN &dm) : m_dm(dm)
    {
        for (MemDataset *taulu : {&m_tulot, &m_kulut}) {
            MaaritaPalkkarivienKentat(*taulu);
            taulu->open();
        }
        m_haku.setSql(QStringLiteral("SELECT * FROM VN_PalkkaRivit WHERE PrPalkkaNro = :PalkkaNro "
                                     "AND PrPLNro < 999999 ORDER BY PrNro"));
    }

    MemDataset &tulot() { return m_tulot; }
    MemDataset &kulut() { return m_kulut; }

    void tyhjenna()
    {
        m_tulot.emptyTable();
        m_kulut.emptyTable();
    }

    // The pay's stored rows (without the EPA row) into the memory tables,
    // each with its pay type's attributes.
    void lataa(int palkkaNro)
    {
        tyhjenna();
        m_haku.close();
        m_haku.setParam(QStringLiteral("PalkkaNro"), palkkaNro);
        m_haku.open();
        for (; !m_haku.eof(); m_haku.next()) {
            const int nro = m_haku[QStringLiteral("PrNro")].asInteger();
            const int plNro = m_haku[QStringLiteral("PrPLNro")].asInteger();
            MemDataset &kohde = nro < 2000 ? m_tulot : m_kulut;
            kohde.append();
            for (const char *kentta : Rivikentat)
                kohde[QLatin1String(kentta)].setValue(m_haku[QLatin1String(kentta)].value());
            if (m_dm.HaePLRecord(plNro)) {
                kohde[QStringLiteral("Palkkalajinimi")].setValue(m_dm.Tb_PL->fieldByName(QStringLiteral("PLNimi")).value());
                for (const char *kentta : Palkkalajista)
                    kohde[QLatin1String(kentta)].setValue(m_dm.Tb_PL->fieldByName(QLatin1String(kentta)).value());
            }
            kohde[QStringLiteral("KLTunnus")].setValue(m_dm.HaeKLT(plNro));
            kohde.post();
        }
    }

    // Replaces the pay's stored rows with the memory rows as the pay entry form does.
    void talleta(int palkkaNro, int tekijaNro, double epa)
    {
        TalletaPalkanRivit(*m_dm.DatabaseVN, m_tulot, m_kulut, tekijaNro, palkkaNro, epa);
    }

private:
    TDModVN &m_dm;
    MemDataset m_tulot;
    MemDataset m_kulut;
    TVNQuery m_haku;
};

// Enters the hand-checked pay of employee 1 as the pay entry form does: the
// header appended, the rows added with their pay types, the pay calculated
// and stored in one transaction. Its pay number.
int syotaKasinLaskettu(TDModVN &dm, PalkanLaskenta &laskenta, Palkanmaksu &maksu)
{
    Table &palkat = *dm.Tb_VN_PALKAT;
    Transaction tallennus(*dm.DatabaseVN);
    palkat.append();
    kokopalkka::taytaOtsake(palkat);
    palkat.post();
    const int palkkaNro = palkat[QStringLiteral("PalkkaNro")].asInteger();
    maksu.tyhjenna();
    for (const kokopalkka::Rivi &rivi : kokopalkka::rivit()) {
        if (!dm.HaePLRecord(rivi.plNro))
            throw std::runtime_error(qPrintable(QStringLiteral("pay type %1 is missing").arg(rivi.plNro)));
        kokopalkka::lisaaRivi(laskenta, rivi.tulo ? maksu.tulot() : maksu.kulut(), *dm.Tb_PL, dm.HaeKLT(rivi.plNro),
                              rivi);
    }
    laskenta.LaskeHloPalkka(maksu.tulot(), maksu.kulut(), palkat);
    maksu.talleta(palkkaNro, palkat[QStringLiteral("TekijaNro")].asInteger(), palkat[QStringLiteral("EPA")].asFloat());
    palkat.post();
    tallennus.commit();
    return palkkaNro;
}

// Compares the stored figures of the hand-checked pay with their known
// values; prints PASS, or FAIL with every figure that differs.
bool tarkistaKasinLaskettu(Database &db, int palkkaNro, const char *milloin)
{
    QStringList erot;
    const auto vertaa = [&](const QString &nimi, const QVariant &arvo, double odotettu) {
        if (arvo.isNull() || !kokopalkka::tasmaa(arvo.toDouble(), odotettu))
            erot << QStringLiteral("%1 %2 (known %3)").arg(nimi, arvo.toString()).arg(odotettu);
    };
    Query otsake;
    otsake.setDatabase(&db);
    otsake.setSql(QStringLiteral("SELECT * FROM VN_PALKAT WHERE PalkkaNro = :PalkkaNro"));
    otsake.setParam(QStringLiteral("PalkkaNro"), palkkaNro);
    otsake.open();
    for (const kokopalkka::Luku &luku : kokopalkka::otsakkeenLuvut())
        vertaa(QLatin1String(luku.kentta), otsake.isEmpty() ? QVariant() : otsake[QLatin1String(luku.kentta)].value(),
               luku.arvo);
    for (const kokopalkka::Rivisumma &summa : kokopalkka::rivienSummat()) {
        vertaa(QStringLiteral("row %1").arg(summa.plNro),
               db.scalar(QStringLiteral("SELECT PrYhteensa FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro = ?"),
                         {palkkaNro, summa.plNro}),
               summa.yhteensa);
    }
    std::printf("hand-checked pay %d %s: %s\n", palkkaNro, milloin,
                erot.isEmpty() ? "PASS" : qPrintable(QStringLiteral("FAIL: ") + erot.join(QStringLiteral(", "))));
    return erot.isEmpty();
}

// The processor time of the process in nanoseconds.
qint64 suoritinNs()
{
    timespec nyt {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &nyt);
    return qint64(nyt.tv_sec) * 1000000000 + nyt.tv_nsec;
}

// One bare disk sync as a commit makes it: a page written into a file of
// the company folder and synced to the disk.
class Levynsynkronointi {
public:
    explicit Levynsynkronointi(const QString &hakemisto)
        : m_tiedosto(QDir(hakemisto).filePath(QStringLiteral("levysynkronointi.tmp")))
    {
        if (!m_tiedosto.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw std::runtime_error("the disk sync's file could not be made");
    }
    ~Levynsynkronointi() { m_tiedosto.remove(); }

    // One write and sync: its wall and processor time in nanoseconds.
    struct Kesto {
        double seina;
        double suoritin;
    };
    Kesto kesto()
    {
        const QByteArray sivu(4096, char(++m_kierros));
        QElapsedTimer kello;
        kello.start();
        const qint64 suoritin = suoritinNs();
        if (pwrite(m_tiedosto.handle(), sivu.constData(), size_t(sivu.size()), 0) != sivu.size()
            || fdatasync(m_tiedosto.handle()) != 0)
            throw std::runtime_error("the disk sync failed");
        return {double(kello.nsecsElapsed()), double(suoritinNs() - suoritin)};
    }

private:
    QFile m_tiedosto;
    int m_kierros = 0;
};

// The company made, opened, every pay calculated and stored; 0 when every pay was.
int aja(int palkkoja)
{
    QTemporaryDir kansio;
    if (!kansio.isValid())
        return 1;
    const QDir juuri(kansio.path());
    asennaBenchmarkille(juuri);
    perusJaAsetukset(juuri);
    tulostaMuisti("start");

    QElapsedTimer kello;
    kello.start();
    if (!PerustaYrityksenAineisto(YritysHakemisto, Vuosi, schema::testdata::FarmModel))
        return 1;
    {
        TDModVN dm;
        const qint64 tyhjanAvaus = avaa(dm);
        std::printf("data module open on the new company: %lld ms\n", tyhjanAvaus);
        luoPalkat(dm, palkkoja);
    }
    std::printf("company with %d pays of %d rows made through the data module in %lld ms\n", palkkoja,
                int(std::size(PalkanRivit)), kello.elapsed());
    tulostaMuisti("company made");

    TDModVN dm;
    const qint64 avaus = avaa(dm);
    std::printf("data module open (KaynnistaYritys, AvaaTaulut) with %d pays: %lld ms\n", palkkoja, avaus);
    tulostaMuisti("data module open");

    DModVNLahteet lahteet(dm);
    PalkanLaskenta laskenta(lahteet);
    // As in the pay entry form, the header is written with the rows, not by the calculation.
    laskenta.setOtsakkeenKirjoitus(false);
    Palkanmaksu maksu(dm);
    const int kasinLaskettu = syotaKasinLaskettu(dm, laskenta, maksu);
    bool oikein = tarkistaKasinLaskettu(*dm.DatabaseVN, kasinLaskettu, "as entered");
    Levynsynkronointi synkronointi(YritysHakemisto);
    Table &palkat = *dm.Tb_VN_PALKAT;
    QList<double> lataus, latausSuoritin, laskentaAika, laskentaSuoritin, talletus, talletusSuoritin, sitoutus,
        sitoutusSuoritin, palkka, palkkaSuoritin, levy, levySuoritin;
    QElapsedTimer vaihe;
    QElapsedTimer koko;
    for (palkat.first(); !palkat.eof(); palkat.next()) {
        const int palkkaNro = palkat[QStringLiteral("PalkkaNro")].asInteger();
        koko.start();
        const qint64 palkanSuoritin = suoritinNs();
        vaihe.start();
        qint64 suoritin = suoritinNs();
        maksu.lataa(palkkaNro);
        latausSuoritin << double(suoritinNs() - suoritin);
        lataus << double(vaihe.nsecsElapsed());
        Transaction tallennus(*dm.DatabaseVN);
        vaihe.restart();
        suoritin = suoritinNs();
        laskenta.LaskeHloPalkka(maksu.tulot(), maksu.kulut(), palkat);
        laskentaSuoritin << double(suoritinNs() - suoritin);
        laskentaAika << double(vaihe.nsecsElapsed());
        vaihe.restart();
        suoritin = suoritinNs();
        maksu.talleta(palkkaNro, palkat[QStringLiteral("TekijaNro")].asInteger(),
                      palkat[QStringLiteral("EPA")].asFloat());
        palkat.post();
        talletusSuoritin << double(suoritinNs() - suoritin);
        talletus << double(vaihe.nsecsElapsed());
        vaihe.restart();
        suoritin = suoritinNs();
        tallennus.commit();
        sitoutusSuoritin << double(suoritinNs() - suoritin);
        sitoutus << double(vaihe.nsecsElapsed());
        palkkaSuoritin << double(suoritinNs() - palkanSuoritin);
        palkka << double(koko.nsecsElapsed());
        // The bare disk sync beside every tenth pay, under the same load of the disk.
        if (palkka.size() % 10 == 1) {
            const Levynsynkronointi::Kesto kesto = synkronointi.kesto();
            levy << kesto.seina;
            levySuoritin << kesto.suoritin;
        }
        if (palkka.size() == (palkkoja + 1) / 10 || palkka.size() == (palkkoja + 1) / 2)
            tulostaMuisti(qPrintable(QStringLiteral("after %1 pays").arg(palkka.size())));
    }
    tulostaMuisti(qPrintable(QStringLiteral("after %1 pays").arg(palkka.size())));
    const auto ms = [](const QList<double> &ns) { return comparison::median(ns) / 1e6; };
    std::printf("%lld pays calculated and stored, medians per pay:\n", qlonglong(palkka.size()));
    std::printf("  wall      %.3f ms: load %.3f, calculate %.3f, store %.3f, commit %.3f (the machine's load moves these)\n",
                ms(palkka), ms(lataus), ms(laskentaAika), ms(talletus), ms(sitoutus));
    std::printf("  processor %.3f ms: load %.3f, calculate %.3f, store %.3f, commit %.3f\n", ms(palkkaSuoritin),
                ms(latausSuoritin), ms(laskentaSuoritin), ms(talletusSuoritin), ms(sitoutusSuoritin));
    std::printf("  one bare disk sync (4 kB written and synced beside the company): %.3f ms wall, %.3f ms processor\n",
                ms(levy), ms(levySuoritin));
    const auto tavoite = [](const char *nimi, double arvo, double raja, const char *lisa) {
        std::printf("%-44s %7.3f ms  target <= %5.3f ms  %s%s\n", nimi, arvo, raja, arvo <= raja ? "PASS" : "FAIL",
                    lisa);
    };
    tavoite("calculation, processor time per pay", ms(laskentaSuoritin), 0.09, "");
    const QByteArray levynOsuus =
        QStringLiteral("  (of it the commit's disk sync; one bare sync here %1 ms)").arg(ms(levy), 0, 'f', 3).toUtf8();
    tavoite("pay calculated and stored with its commit, wall", ms(palkka), 1.0, levynOsuus.constData());
    oikein = tarkistaKasinLaskettu(*dm.DatabaseVN, kasinLaskettu, "after every pay was recalculated") && oikein;
    return palkka.size() == palkkoja + 1 && oikein ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int palkkoja = argc > 1 ? QByteArray(argv[1]).toInt() : benchKoko(10000, 20);
    if (palkkoja < 1) {
        std::fprintf(stderr, "usage: palkkabench [number of pays]\n");
        return 2;
    }
    try {
        return aja(palkkoja);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
