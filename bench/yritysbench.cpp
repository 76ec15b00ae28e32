// A company of 2 000 employees and 100 000 pays of 8 rows (800 000 pay rows)
// over five pay years, opened through the data module and used as the main
// window and the pay entry form use it, each step against the same work done
// with the SQLite C API in the same run: pairs of the two sides, each pair in
// the other order than the one before, the median of each side. Both sides
// add up what they read; the sums must agree.
//   (a) opening: the data module's open and the pay list's first 40 rows,
//       against opening the file and reading the same 40 rows;
//   (b) the pay list's filter (one employee's pays of one year) with its
//       refresh and the rows it shows, against the SQL query;
//   (c) locating a pay by its number and reading it, against a keyed SELECT;
//   (d) saving one pay's 8 rows as the pay entry form saves them: in one
//       transaction the pay's rows deleted with SQL and 8 rows appended
//       through the data module's pay-row table, against a DELETE and 8
//       INSERTs in a transaction;
//   (e) peak memory of a fresh process doing (a) to (d) once on each side.
// The company is built with plain SQL statements into a temporary folder.
// Prints every figure with its target; the exit code is 0 whatever they are.
#include "koko.h"
#include "benchasennus.h"
#include "checksum.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/schema/tabledefs.h"
#include "data/schema/testbasedata.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <sqlite3.h>

namespace {

const int Tyontekijoita = benchKoko(2000, 20);
constexpr int Vuosia = 5;
constexpr int EnsimmainenVuosi = 2022;
constexpr int ViimeinenVuosi = EnsimmainenVuosi + Vuosia - 1;
const int PalkkojaVuodessa = benchKoko(20000, 200);   // ten pays a year for each employee
const int Palkkoja = Vuosia * PalkkojaVuodessa;
const int Pareja = benchKoko(5, 1);
const int Paikannuksia = benchKoko(100, 5);   // pays located in one run of (c)
constexpr int Listan = 40;          // rows of the pay list shown at opening

// A pay's employee, year and month follow from its number: the pays of a
// month for every employee, month after month, year after year.
int tekijaNro(int palkkaNro) { return 1 + (palkkaNro - 1) % Tyontekijoita; }
int vuosi(int palkkaNro) { return EnsimmainenVuosi + (palkkaNro - 1) / PalkkojaVuodessa; }
int kuukausi(int palkkaNro) { return 1 + (palkkaNro - 1) % PalkkojaVuodessa / Tyontekijoita; }

// Every pay has these rows: three income rows, the EPA row, four deductions.
struct Rivi {
    int nro;
    int plNro;
    double maara;
    const char *yksikko;
    double ahinta;
    const char *selite;
    double yhteensa() const { return maara * ahinta; }
};
const Rivi PalkanRivit[] = {
    {1, 1111, 160, "h", 14.85, "Tuntipalkka"}, {2, 1120, 1250, "kg", 0.137, "Urakka"},
    {3, 1410, 1, "kpl", 150, "Lomaraha"},      {2000, 999999, 1, "", 2697.25, "EPA"},
    {2001, 8110, 1, "kpl", -634.96, "Ennakonpidätys"}, {2002, 8210, 2697.25, "", -0.0615, "Työntekijän"},
    {2003, 8300, 2697.25, "", -0.016, "Työttömyysvakuutus"}, {2004, 8410, 1, "kpl", -30.75, "Ay-maksu"},
};

const QList<FieldDef> &palkanKentat()
{
    static const QList<FieldDef> kentat = schema::tables::vnPalkat().fields;
    return kentat;
}

QByteArray palkanSarakkeet()
{
    QStringList nimet;
    for (const FieldDef &kentta : palkanKentat())
        nimet << quoteIdentifier(kentta.name);
    return nimet.join(QStringLiteral(", ")).toUtf8();
}

QByteArray utf8(const char *teksti) { return QByteArray(teksti); }
QByteArray iso(const QDate &pvm) { return pvm.toString(Qt::ISODate).toLatin1(); }

const char *const RivinLisays = "INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, "
                                "PrYksikko, PrAhinta, PrYhteensa, PrSelite) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Inserts the pay's rows by the statement of RivinLisays; their total.
double lisaaRivit(raw::Statement &lisays, int palkkaNro)
{
    double summa = 0;
    for (const Rivi &r : PalkanRivit) {
        lisays.bind(1, qint64(palkkaNro));
        lisays.bind(2, qint64(tekijaNro(palkkaNro)));
        lisays.bind(3, qint64(r.nro));
        lisays.bind(4, qint64(r.plNro));
        lisays.bind(5, r.maara);
        lisays.bind(6, utf8(r.yksikko));
        lisays.bind(7, r.ahinta);
        lisays.bind(8, r.yhteensa());
        lisays.bind(9, utf8(r.selite));
        lisays.step();
        lisays.reset();
        summa += r.yhteensa();
    }
    return summa;
}

QString yrityksenHakemisto(const QDir &juuri) { return juuri.filePath(QStringLiteral("yritys")); }
QString yrityksenTiedosto(const QDir &juuri) { return QDir(yrityksenHakemisto(juuri)).filePath(Database::FileName); }

// The test base data and settings, an empty company with every table, and
// the company's employees, pays and pay rows by plain INSERTs in one transaction.
void rakennaYritys(const QDir &juuri)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(yrityksenHakemisto(juuri));
    Transaction kaikki(yritys);
    sqlite3 *db = yritys.handle();
    raw::exec(db, "INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2026)");

    const char *const sukunimet[] = {"Virtanen", "Korhonen", "Mäkinen", "Nieminen", "Hämäläinen",
                                     "Laine", "Heikkinen", "Koskinen", "Järvinen", "Lehtonen"};
    const char *const etunimet[] = {"Matti", "Liisa", "Juha", "Aino", "Ville", "Sanna", "Timo", "Helmi"};
    raw::Statement henkilo(db, "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                               "HloLaskeTVM, Suorituslaji, VuosiRaja_e, EnnakonPpros, EnnakonPLisaPros) "
                               "VALUES (?, ?, ?, ?, 1, 1, 1100, 30000, 18.5, 38)");
    QList<QByteArray> nimet;
    for (int t = 1; t <= Tyontekijoita; ++t) {
        const QDate syntynyt(1960 + t % 45, 1 + t % 12, 1 + t % 28);
        const QByteArray suku = QByteArray(sukunimet[t % 10]) + ' ' + QByteArray::number(t);
        const QByteArray etu = etunimet[t % 8];
        henkilo.bind(1, qint64(t));
        henkilo.bind(2, suku);
        henkilo.bind(3, etu);
        henkilo.bind(4, syntynyt.toString(QStringLiteral("ddMMyy")).toLatin1() + (syntynyt.year() < 2000 ? "-" : "A")
                            + QByteArray::number(100 + t % 800) + 'X');
        henkilo.step();
        henkilo.reset();
        nimet << suku + ' ' + etu;
    }

    raw::Statement palkka(db, "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, AlkaaPvm, "
                              "LoppuuPvm, Pvm_kpl, KuittausPvm, Brutto, EPA, EPASotu, EPAElakePalkka, EPATVM, Vero, "
                              "Lomaraha, TVMTt, TELTt, VeroVapYht, SaaRahaa, AyMaksu, Pvaihe, KPVaihe, TekijaNimi, "
                              "EiTyel) VALUES (?, ?, ?, 1100, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 150, ?, ?, 0, ?, 30.75, "
                              "?, ?, ?, 0)");
    raw::Statement rivi(db, RivinLisays);
    for (int p = 1; p <= Palkkoja; ++p) {
        const int t = tekijaNro(p);
        const QDate alkaa(vuosi(p), kuukausi(p), 1);
        const QDate loppuu = alkaa.addDays(alkaa.daysInMonth() - 1);
        const double brutto = 2000 + t % 900 + p % 7 * 0.25;
        const double vero = std::round(brutto * 18.5) / 100;
        int c = 1;
        palkka.bind(c++, qint64(p));
        palkka.bind(c++, qint64(vuosi(p)));
        palkka.bind(c++, qint64(t));
        palkka.bind(c++, iso(alkaa));
        palkka.bind(c++, iso(loppuu));
        palkka.bind(c++, qint64(alkaa.daysInMonth()));
        palkka.bind(c++, iso(loppuu.addDays(5)));
        for (int i = 0; i < 5; ++i)
            palkka.bind(c++, brutto);
        palkka.bind(c++, vero);
        palkka.bind(c++, std::round(brutto * 1.6) / 100);
        palkka.bind(c++, std::round(brutto * 6.15) / 100);
        palkka.bind(c++, brutto - vero);
        palkka.bind(c++, qint64(vuosi(p) < ViimeinenVuosi ? 2 : p % 3));
        palkka.bind(c++, qint64(vuosi(p) < ViimeinenVuosi ? 1 : 0));
        palkka.bind(c++, nimet[t - 1]);
        palkka.step();
        palkka.reset();
        lisaaRivit(rivi, p);
    }
    kaikki.commit();
}

// The filter of (b) in pair `pari`: one employee's pays of the last year.
int suodatettavaTekija(int pari) { return 1 + (123 + pari * 389) % Tyontekijoita; }
// The pays located in (c) in pair `pari`, spread over the whole company.
int paikannettava(int pari, int i) { return 1 + int((qint64(pari) * Paikannuksia + i) * 7919 % Palkkoja); }
// The pay saved by each side in (d) in pair `pari`: a pay of its own for each side.
int kerrosTalletettava(int pari) { return 1001 + pari; }
int raakaTalletettava(int pari) { return 2001 + pari; }

// The dataset layer's side: the data module and its tables.
class Kerros {
public:
    // Opens the data module on the company and reads the first rows of the pay list.
    qint64 avaa(const QString &hakemisto, double &summa)
    {
        QElapsedTimer kello;
        kello.start();
        m_dm = std::make_unique<TDModVN>();
        m_dm->KaynnistaYritys(hakemisto);
        if (!m_dm->AvaaTaulut())
            throw std::runtime_error("the data module did not open every table");
        m_dm->LuePalkkavuosi();
        Table &palkat = *m_dm->Tb_VN_PALKAT;
        const QList<const Field *> kentat = checksum::fields(palkat, palkanKentat());
        int n = 0;
        for (palkat.first(); !palkat.eof() && n < Listan; palkat.next(), ++n)
            summa += checksum::ofRow(kentat);
        return kello.nsecsElapsed();
    }

    qint64 suodata(int pari, double &summa)
    {
        Table &palkat = *m_dm->Tb_VN_PALKAT;
        QElapsedTimer kello;
        kello.start();
        palkat.setFilter(QStringLiteral("TekijaNro = %1 AND PalkkaVuosi = %2")
                             .arg(suodatettavaTekija(pari))
                             .arg(ViimeinenVuosi));
        palkat.refresh();
        const QList<const Field *> kentat = checksum::fields(palkat, palkanKentat());
        for (palkat.first(); !palkat.eof(); palkat.next())
            summa += checksum::ofRow(kentat);
        const qint64 aika = kello.nsecsElapsed();
        palkat.setFilter(QString());
        return aika;
    }

    qint64 paikanna(int pari, double &summa)
    {
        Table &palkat = *m_dm->Tb_VN_PALKAT;
        QElapsedTimer kello;
        kello.start();
        const QList<const Field *> kentat = checksum::fields(palkat, palkanKentat());
        for (int i = 0; i < Paikannuksia; ++i) {
            if (!palkat.locate(QStringLiteral("PalkkaNro"), paikannettava(pari, i)))
                throw std::runtime_error("a pay was not found");
            summa += checksum::ofRow(kentat);
        }
        return kello.nsecsElapsed();
    }

    qint64 talleta(int pari, double &summa)
    {
        const int palkkaNro = kerrosTalletettava(pari);
        Database &db = *m_dm->DatabaseVN;
        Table &rivit = *m_dm->tb_VN_PalkkaRivit;
        QElapsedTimer kello;
        kello.start();
        Transaction tallennus(db);
        summa += db.execute(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = ?"), {palkkaNro});
        double kirjoitettu = 0;
        for (const Rivi &r : PalkanRivit) {
            rivit.append();
            rivit[QStringLiteral("PrPalkkaNro")].setValue(palkkaNro);
            rivit[QStringLiteral("PrTekijaNro")].setValue(tekijaNro(palkkaNro));
            rivit[QStringLiteral("PrNro")].setValue(r.nro);
            rivit[QStringLiteral("PrPLNro")].setValue(r.plNro);
            rivit[QStringLiteral("PrMaara")].setValue(r.maara);
            rivit[QStringLiteral("PrYksikko")].setValue(QString::fromUtf8(r.yksikko));
            rivit[QStringLiteral("PrAhinta")].setValue(r.ahinta);
            rivit[QStringLiteral("PrYhteensa")].setValue(r.yhteensa());
            rivit[QStringLiteral("PrSelite")].setValue(QString::fromUtf8(r.selite));
            rivit.post();
            kirjoitettu += r.yhteensa();
        }
        tallennus.commit();
        summa += kirjoitettu;
        return kello.nsecsElapsed();
    }

private:
    std::unique_ptr<TDModVN> m_dm;
};

// The SQLite C API's side: one connection, set up after opening as the
// dataset layer sets up its own (synchronous=FULL, a 64 MB page cache).
class Raaka {
public:
    ~Raaka()
    {
        if (m_db)
            raw::close(m_db);
    }

    qint64 avaa(const QString &tiedosto, double &summa)
    {
        QElapsedTimer kello;
        kello.start();
        m_db = raw::open(tiedosto);
        {
            raw::Statement lista(m_db, "SELECT " + palkanSarakkeet() + " FROM VN_PALKAT ORDER BY PalkkaNro LIMIT "
                                           + QByteArray::number(Listan));
            while (lista.step())
                summa += checksum::ofRow(lista.handle(), palkanKentat());
        }
        const qint64 aika = kello.nsecsElapsed();
        raw::exec(m_db, "PRAGMA synchronous=FULL");
        raw::exec(m_db, "PRAGMA cache_size=-65536");
        return aika;
    }

    qint64 suodata(int pari, double &summa)
    {
        QElapsedTimer kello;
        kello.start();
        raw::Statement haku(m_db, "SELECT " + palkanSarakkeet()
                                      + " FROM VN_PALKAT WHERE TekijaNro = ? AND PalkkaVuosi = ? ORDER BY PalkkaNro");
        haku.bind(1, qint64(suodatettavaTekija(pari)));
        haku.bind(2, qint64(ViimeinenVuosi));
        while (haku.step())
            summa += checksum::ofRow(haku.handle(), palkanKentat());
        return kello.nsecsElapsed();
    }

    qint64 paikanna(int pari, double &summa)
    {
        QElapsedTimer kello;
        kello.start();
        raw::Statement haku(m_db, "SELECT " + palkanSarakkeet() + " FROM VN_PALKAT WHERE PalkkaNro = ?");
        for (int i = 0; i < Paikannuksia; ++i) {
            haku.bind(1, qint64(paikannettava(pari, i)));
            if (!haku.step())
                throw std::runtime_error("a pay was not found");
            summa += checksum::ofRow(haku.handle(), palkanKentat());
            haku.reset();
        }
        return kello.nsecsElapsed();
    }

    qint64 talleta(int pari, double &summa)
    {
        const int palkkaNro = raakaTalletettava(pari);
        QElapsedTimer kello;
        kello.start();
        raw::exec(m_db, "BEGIN");
        {
            raw::Statement poisto(m_db, "DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = ?");
            poisto.bind(1, qint64(palkkaNro));
            poisto.step();
            summa += sqlite3_changes(m_db);
            raw::Statement lisays(m_db, RivinLisays);
            summa += lisaaRivit(lisays, palkkaNro);
        }
        raw::exec(m_db, "COMMIT");
        return kello.nsecsElapsed();
    }

private:
    sqlite3 *m_db = nullptr;
};

// (e) in a fresh process: one side does (a) to (d) once; prints its peak
// memory in kilobytes and its sum.
template <typename Puoli>
void muistinKaytto(const QString &avattava)
{
    double summa = 0;
    Puoli puoli;
    puoli.avaa(avattava, summa);
    puoli.suodata(0, summa);
    puoli.paikanna(0, summa);
    puoli.talleta(0, summa);
    std::printf("%ld %.17g\n", comparison::peakMemoryKb(), summa);
}

struct Muisti {
    long huippuKt = 0;
    double summa = 0;
};

Muisti muistiLapsessa(const char *puoli, const QDir &juuri)
{
    const QList<QByteArray> osat =
        comparison::runChild({QStringLiteral("--muisti"), QLatin1String(puoli), juuri.path()}).trimmed().split(' ');
    return {osat.value(0).toLong(), osat.value(1).toDouble()};
}

void aja(const QDir &juuri)
{
    QElapsedTimer kello;
    kello.start();
    comparison::runChild({QStringLiteral("--rakenna"), juuri.path()});
    std::printf("company of %d employees, %d pays and %d pay rows built in %.1f s\n", Tyontekijoita, Palkkoja,
                Palkkoja * int(std::size(PalkanRivit)), double(kello.elapsed()) / 1000);
    std::fflush(stdout);

    // The memory figures first, while this process is still small: a child
    // started from a large process would count the parent's pages as its own.
    const Muisti kerrosMuisti = muistiLapsessa("kerros", juuri);
    const Muisti raakaMuisti = muistiLapsessa("raaka", juuri);

    asennaBenchmarkille(juuri);
    const QString hakemisto = yrityksenHakemisto(juuri);
    const QString tiedosto = yrityksenTiedosto(juuri);
    std::printf("%d pairs, the median of each side\n", Pareja);
    comparison::report("(a) open, first 40 pays",
                       comparison::pairs(
                           Pareja, [&](int, double &summa) { return Kerros().avaa(hakemisto, summa); },
                           [&](int, double &summa) { return Raaka().avaa(tiedosto, summa); }),
                       20);

    double ohi = 0;
    Kerros kerros;
    kerros.avaa(hakemisto, ohi);
    Raaka raaka;
    raaka.avaa(tiedosto, ohi);
    using Vaihe = qint64 (Kerros::*)(int, double &);
    using RaakaVaihe = qint64 (Raaka::*)(int, double &);
    const auto vertaa = [&](const char *nimi, Vaihe k, RaakaVaihe r) {
        comparison::report(nimi,
                           comparison::pairs(
                               Pareja, [&](int pari, double &summa) { return (kerros.*k)(pari, summa); },
                               [&](int pari, double &summa) { return (raaka.*r)(pari, summa); }),
                           2);
    };
    vertaa("(b) filter one employee's year", &Kerros::suodata, &Raaka::suodata);
    vertaa("(c) locate 100 pays", &Kerros::paikanna, &Raaka::paikanna);
    vertaa("(d) save one pay's 8 rows", &Kerros::talleta, &Raaka::talleta);

    std::printf("%-34s dataset layer %10ld kB  raw SQLite %9ld kB  checksums %.2f %.2f\n", "(e) peak memory",
                kerrosMuisti.huippuKt, raakaMuisti.huippuKt, kerrosMuisti.summa, raakaMuisti.summa);
    comparison::reportRatio("(e) peak memory", double(kerrosMuisti.huippuKt) / double(qMax(raakaMuisti.huippuKt, 1L)),
                            2, kerrosMuisti.summa == raakaMuisti.summa);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumentit = app.arguments();
    try {
        if (argumentit.size() == 3 && argumentit[1] == QLatin1String("--rakenna")) {
            const QDir juuri(argumentit[2]);
            asennaBenchmarkille(juuri);
            rakennaYritys(juuri);
        } else if (argumentit.size() == 4 && argumentit[1] == QLatin1String("--muisti")) {
            const QDir juuri(argumentit[3]);
            asennaBenchmarkille(juuri);
            if (argumentit[2] == QLatin1String("kerros"))
                muistinKaytto<Kerros>(yrityksenHakemisto(juuri));
            else
                muistinKaytto<Raaka>(yrityksenTiedosto(juuri));
        } else {
            QTemporaryDir kansio;
            if (!kansio.isValid())
                return 1;
            aja(QDir(kansio.path()));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return comparison::exitCode();
}
