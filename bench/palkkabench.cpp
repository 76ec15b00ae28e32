// Calculates and stores every pay of a company as the pay entry form does:
// a company with 10 000 pays of 15 rows each (or the count given as the
// first argument) is built through the dataset layer in one transaction;
// then each pay's rows are loaded into the two memory row tables with their
// pay types' attributes, the pay is calculated through the data module, and
// the header and rows are written back in one transaction per pay. Prints
// the time per pay and the process's resident and peak memory on the way.
// The commit of each pay waits for one disk sync (WAL with synchronous=FULL);
// its time is shown apart, wall and processor, so that the work the program
// does per pay can be told from the wait for this machine's disk.
#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "data/vnquery.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/palkkarivit.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iterator>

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

void asennus(const QDir &juuri)
{
    for (const char *kansio : {"perus", "asetus", "yritys", "rekisteri"})
        juuri.mkdir(QString::fromLatin1(kansio));
    qputenv("XDG_CONFIG_HOME", juuri.filePath(QStringLiteral("rekisteri/kayttaja")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", juuri.filePath(QStringLiteral("rekisteri/kone")).toLocal8Bit());
    {
        Database perus;
        perus.open(juuri.filePath(QStringLiteral("perus")));
        schema::testdata::buildBaseData(perus);
        Database asetus;
        asetus.open(juuri.filePath(QStringLiteral("asetus")));
        schema::testdata::buildSettings(asetus);
    }
    Registry rekisteri(Registry::Root::CurrentUser);
    rekisteri.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true);
    rekisteri.writeString(QStringLiteral("Ohjelma"), juuri.path());
    rekisteri.writeString(QStringLiteral("Yritys"), juuri.path());
    rekisteri.writeString(QStringLiteral("Peruste32"), juuri.filePath(QStringLiteral("perus")));
    rekisteri.writeString(QStringLiteral("Asetus32"), juuri.filePath(QStringLiteral("asetus")));
    PerusteHakemisto = juuri.filePath(QStringLiteral("perus")) + u'/';
    YritysHakemisto = juuri.filePath(QStringLiteral("yritys")) + u'/';
}

// The employees, then every pay with its rows through the dataset layer in one transaction.
void luoPalkat(const QString &hakemisto, int palkkoja)
{
    Database db;
    db.open(hakemisto);
    Transaction kaikki(db);
    for (int t = 1; t <= Tyontekijoita; ++t) {
        // Ages from 17 to 66, every fifth on LEL, every seventh paid at source.
        const QDate syntynyt(1951 + t, 1 + t % 12, 1 + t % 28);
        db.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                                  "HloLaskeTVM, KKpalkka, Pvraja_e, VuosiRaja_e, EnnakonPpros, EnnakonPLisaPros, "
                                  "KumPidPalkka, Suorituslaji) VALUES (?, ?, 'Testi', ?, ?, 1, 0, 60, 30000, 18.5, 38, "
                                  "?, ?)"),
                   {t, QStringLiteral("Työntekijä %1").arg(t),
                    syntynyt.toString(QStringLiteral("ddMMyy")) + (syntynyt.year() < 2000 ? u'-' : u'A')
                        + QStringLiteral("123X"),
                    t % 5 == 0 ? 2 : 1, 1000.0 * t, t % 7 == 0 ? 1320 : 1100});
    }
    Table palkat;
    palkat.setDatabase(&db);
    palkat.setTableName(QStringLiteral("VN_PALKAT"));
    palkat.open();
    Table rivit;
    rivit.setDatabase(&db);
    rivit.setTableName(QStringLiteral("VN_PalkkaRivit"));
    rivit.setRange(QVariantList{0}, QVariantList{0});
    rivit.open();
    for (int p = 1; p <= palkkoja; ++p) {
        const int tekija = 1 + p % Tyontekijoita;
        const QDate alkaa(Vuosi, 1 + p % 12, 1);
        palkat.append();
        palkat[QStringLiteral("PalkkaNro")].setValue(p);
        palkat[QStringLiteral("PalkkaVuosi")].setValue(Vuosi);
        palkat[QStringLiteral("TekijaNro")].setValue(tekija);
        palkat[QStringLiteral("PKSuorituslaji")].setValue(tekija % 7 == 0 ? 1320 : 1100);
        palkat[QStringLiteral("AlkaaPvm")].setValue(alkaa);
        palkat[QStringLiteral("LoppuuPvm")].setValue(alkaa.addDays(alkaa.daysInMonth() - 1));
        palkat[QStringLiteral("KuittausPvm")].setValue(alkaa.addDays(alkaa.daysInMonth() + 4));
        palkat[QStringLiteral("Pvaihe")].setValue(0);
        palkat[QStringLiteral("EiTyel")].setValue(0);
        palkat.post();
        for (const Rivi &r : PalkanRivit) {
            rivit.append();
            rivit[QStringLiteral("PrPalkkaNro")].setValue(p);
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
        // New rows are written through a table that holds none of them in memory.
        m_rivit.setDatabase(m_dm.DatabaseVN);
        m_rivit.setTableName(QStringLiteral("VN_PalkkaRivit"));
        m_rivit.setRange(QVariantList{0}, QVariantList{0});
        m_rivit.open();
    }

    MemDataset &tulot() { return m_tulot; }
    MemDataset &kulut() { return m_kulut; }

    // The pay's stored rows (without the EPA row) into the memory tables,
    // each with its pay type's attributes.
    void lataa(int palkkaNro)
    {
        m_tulot.emptyTable();
        m_kulut.emptyTable();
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

    // Replaces the pay's stored rows with the memory rows, numbered again,
    // with the EPA row before the first deduction row.
    void talleta(int palkkaNro, int tekijaNro, double epa)
    {
        m_dm.DatabaseVN->execute(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = ?"), {palkkaNro});
        int nro = 1;
        const auto lisaa = [&](const std::function<void()> &arvot) {
            m_rivit.append();
            m_rivit[QStringLiteral("PrTekijaNro")].setValue(tekijaNro);
            m_rivit[QStringLiteral("PrPalkkaNro")].setValue(palkkaNro);
            m_rivit[QStringLiteral("PrNro")].setValue(nro++);
            arvot();
            m_rivit.post();
        };
        for (MemDataset *taulu : {&m_tulot, &m_kulut}) {
            if (taulu == &m_kulut)
                nro = 2000;
            for (taulu->first(); !taulu->eof(); taulu->next()) {
                if (taulu->fieldByName(QStringLiteral("PrPLNro")).asInteger() <= 0)
                    continue;
                if (nro == 2000) {
                    lisaa([&] {
                        m_rivit[QStringLiteral("PrPLNro")].setValue(999999);
                        m_rivit[QStringLiteral("PrMaara")].setValue(1);
                        m_rivit[QStringLiteral("PrAhinta")].setValue(epa);
                        m_rivit[QStringLiteral("PrYhteensa")].setValue(epa);
                        m_rivit[QStringLiteral("PrSelite")].setValue(QStringLiteral("EPA"));
                    });
                }
                lisaa([&] {
                    for (const char *kentta : {"PrPLNro", "PrMaara", "PrYksikko", "PrAhinta", "PrKerroin",
                                               "PrYhteensa", "PrSelite", "PrPK"})
                        m_rivit[QLatin1String(kentta)].setValue(taulu->fieldByName(QLatin1String(kentta)).value());
                });
            }
        }
    }

private:
    TDModVN &m_dm;
    MemDataset m_tulot;
    MemDataset m_kulut;
    TVNQuery m_haku;
    Table m_rivit;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int palkkoja = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    if (palkkoja < 1) {
        std::fprintf(stderr, "usage: palkkabench [number of pays]\n");
        return 2;
    }
    QTemporaryDir kansio;
    if (!kansio.isValid())
        return 1;
    AsetaOhjelmanOletukset();
    AsetaVirheDialogi([](const QString &teksti) { std::fprintf(stderr, "%s\n", qPrintable(teksti)); });
    const QDir juuri(kansio.path());
    SetLogEngine(llInfo, juuri.filePath(QStringLiteral("loki.xml")), QString(), {}, true);
    asennus(juuri);
    tulostaMuisti("start");

    QElapsedTimer kello;
    kello.start();
    if (!PerustaYrityksenAineisto(YritysHakemisto, Vuosi, schema::testdata::FarmModel))
        return 1;
    luoPalkat(YritysHakemisto, palkkoja);
    std::printf("company with %d pays of %d rows made in %lld ms\n", palkkoja, int(std::size(PalkanRivit)),
                kello.elapsed());
    tulostaMuisti("company made");

    TDModVN dm;
    dm.KaynnistaYritys(YritysHakemisto);
    if (!dm.AvaaTaulut())
        return 1;
    dm.LuePalkkavuosi();
    tulostaMuisti("data module open");

    DModVNLahteet lahteet(dm);
    PalkanLaskenta laskenta(lahteet);
    Palkanmaksu maksu(dm);
    Table &palkat = *dm.Tb_VN_PALKAT;
    qint64 lataus = 0, laskentaAika = 0, talletus = 0, sitoutus = 0;
    std::clock_t sitoutusSuoritin = 0;
    int laskettu = 0;
    kello.restart();
    const std::clock_t suoritinAlussa = std::clock();
    QElapsedTimer vaihe;
    for (palkat.first(); !palkat.eof(); palkat.next()) {
        const int palkkaNro = palkat[QStringLiteral("PalkkaNro")].asInteger();
        vaihe.start();
        maksu.lataa(palkkaNro);
        lataus += vaihe.nsecsElapsed();
        Transaction tallennus(*dm.DatabaseVN);
        vaihe.restart();
        laskenta.LaskeHloPalkka(maksu.tulot(), maksu.kulut(), palkat);
        laskentaAika += vaihe.nsecsElapsed();
        vaihe.restart();
        maksu.talleta(palkkaNro, palkat[QStringLiteral("TekijaNro")].asInteger(),
                      palkat[QStringLiteral("EPA")].asFloat());
        palkat.post();
        talletus += vaihe.nsecsElapsed();
        vaihe.restart();
        const std::clock_t ennenSitoutusta = std::clock();
        tallennus.commit();
        sitoutusSuoritin += std::clock() - ennenSitoutusta;
        sitoutus += vaihe.nsecsElapsed();
        ++laskettu;
        if (laskettu == palkkoja / 10 || laskettu == palkkoja / 2)
            tulostaMuisti(qPrintable(QStringLiteral("after %1 pays").arg(laskettu)));
    }
    const double yhteensa = double(kello.nsecsElapsed());
    const double suoritin = double(std::clock() - suoritinAlussa) / CLOCKS_PER_SEC * 1e9;
    tulostaMuisti(qPrintable(QStringLiteral("after %1 pays").arg(laskettu)));
    const auto ms = [&](double ns) { return laskettu ? ns / laskettu / 1e6 : 0.0; };
    const double sitoutusSuoritinNs = double(sitoutusSuoritin) / CLOCKS_PER_SEC * 1e9;
    std::printf("%d pays calculated and stored, per pay:\n", laskettu);
    std::printf("  wall time      %.3f ms (load %.3f, calculate %.3f, store %.3f, commit %.3f)\n", ms(yhteensa),
                ms(double(lataus)), ms(double(laskentaAika)), ms(double(talletus)), ms(double(sitoutus)));
    std::printf("  processor time %.3f ms (of it commit %.3f)\n", ms(suoritin), ms(sitoutusSuoritinNs));
    std::printf("  commit waits for one disk sync per pay: %.3f ms wall of which %.3f ms processor;\n"
                "  without that wait a pay takes %.3f ms wall\n",
                ms(double(sitoutus)), ms(sitoutusSuoritinNs), ms(yhteensa - double(sitoutus) + sitoutusSuoritinNs));
    std::printf("check: pay 1 SaaRahaa %s\n",
                qPrintable(dm.DatabaseVN->scalar(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE PalkkaNro = 1"))
                               .toString()));
    return laskettu == palkkoja ? 0 : 1;
}
