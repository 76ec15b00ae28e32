// The program on companies of 10 000, 100 000 and 1 000 000 pays (2 000
// employees, 8 rows a pay, 20 000 pays a year): does what the main window, a
// slip and the pay entry form do take the same time whatever the number of
// pays stored? Each figure is timed in pairs with the same work through the
// SQLite C API in the same run (each pair in the other order than the one
// before; medians; the two sides' checksums must agree) and printed as a
// ratio beside its target:
//   opening: the main window started on the company until its first 40 rows
//     are drawn, against reading the pay year's rowids in order and the last
//     40 rows whole; its peak memory against the raw side's, each in a fresh
//     process;
//   the year, month, stage and employee filters with the list read again,
//     against the same rows read in order;
//   Ctrl+A on the pay year, against the same UPDATE statements;
//   a slip, of twenty printed in one job through the report hub (absolute
//     target);
//   the pay entry form opening, calculating and saving a pay of the year
//     (absolute target), beside its own statements run again through the C
//     API;
//   the SEPA payment file of 2 000 pays, against the run's own statements
//     through the C API and the same bytes written.
// Lastly the growth of each figure from the smallest company to the largest.
// The largest company is built once into the cache folder
// ($XDG_CACHE_HOME or ~/.cache, "vexaro-bench") and reused while the data
// version and table catalogues are those it was built with; the others in a
// temporary folder. Arguments: the numbers of pays (default 10000 100000
// 1000000). Runs offscreen; the exit code is 0 whatever the figures are.
#include "benchasennus.h"
#include "benchviestit.h"
#include "comparison.h"
#include "koko.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/paivitys/paivitys.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "filings/paymentforms/maksutili.h"
#include "filings/paymentforms/sepamaksuajo.h"
#include "filings/payments/muistio.h"
#include "filings/payments/pankkipaivat.h"
#include "framework/company/kqviestit.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/salasanadialogit.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QAction>
#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int Vuosi = schema::testdata::SecondYear;   // the pay year: calculation data exist for it
constexpr int PalkkojaVuodessaEnintaan = 20000;
constexpr int RivejaPalkassa = 8;
const int Pareja = benchKoko(5, 1);

// A company of `palkkoja` pays: ten a year for each employee, the latest pay
// year last; at most 2 000 employees.
struct Yritys {
    int palkkoja = 0;
    int tyontekijoita = 0;
    int vuodessa = 0;
    int vuosia = 0;

    explicit Yritys(int n)
        : palkkoja(n)
        , tyontekijoita(std::min(2000, std::max(1, n / 10)))
        , vuodessa(std::min(n, PalkkojaVuodessaEnintaan))
        , vuosia(std::max(1, n / std::min(n, PalkkojaVuodessaEnintaan)))
    {
    }
    int vuosiPalkalle(int p) const { return Vuosi - vuosia + 1 + std::min(vuosia - 1, (p - 1) / vuodessa); }
    int tekijaPalkalle(int p) const { return 1 + (p - 1) % tyontekijoita; }
    int kuukausiPalkalle(int p) const { return 1 + ((p - 1) % vuodessa) * 12 / vuodessa; }
};

QString yritysKansio(const QDir &juuri) { return juuri.filePath(QStringLiteral("yritys")) + u'/'; }
QString tiedosto(const QDir &juuri) { return QDir(yritysKansio(juuri)).filePath(Database::FileName); }

// Employees, pays and rows by plain INSERTs in one transaction, the pay
// table's secondary indexes made afterwards by the check at opening; the
// pay year's calculation data and pay types as a new company has them.
void rakenna(const QDir &juuri, const Yritys &y)
{
    schema::testdata::buildDataFolders(juuri);
    TXIniFile tiedot(TiedotDatPath(yritysKansio(juuri)));
    tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), OhjelmanDataVersio());
    tiedot.commitChanges();
    Database db;
    db.open(yritysKansio(juuri));
    db.attach(schema::BaseDataDatabase, juuri.filePath(QStringLiteral("perus")));
    db.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (?)"), {Vuosi});
    PerustaLASKENTATIEDOT(db, Vuosi);
    PerustaPalkkalajit(db, Vuosi, schema::testdata::FarmModel);
    KopioiKerailyPalkkaLajit(db, schema::testdata::FarmModel, false);
    QStringList indeksit;
    {
        Statement s = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                                "'VN_PALKAT' AND sql IS NOT NULL"));
        while (s.step())
            indeksit << s.text(0);
    }
    for (const QString &i : std::as_const(indeksit))
        db.execute(QStringLiteral("DROP INDEX ") + quoteIdentifier(i));

    Transaction kaikki(db);
    sqlite3 *h = db.handle();
    raw::Statement henkilo(h, "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, Suorituslaji, ElakeVakuutus, "
                              "HloLaskeTVM, EnnakonPpros, VuosiRaja_e, EnnakonPLisaPros, TuntiPalkka) "
                              "VALUES (?, ?, 'Aino', '150680-1234', 1100, 1, 1, 18.5, 30000, 38, 14.85)");
    for (int t = 1; t <= y.tyontekijoita; ++t) {
        henkilo.bind(1, qint64(t));
        henkilo.bind(2, QByteArray("Virtanen ") + QByteArray::number(t));
        henkilo.step();
        henkilo.reset();
    }
    raw::Statement palkka(h, "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, PKSuorituslaji, "
                             "AlkaaPvm, LoppuuPvm, KuittausPvm, Brutto, Vero, SaaRahaa, Pvaihe, KPVaihe, Tulostettu, "
                             "EiTyel, Valittu) VALUES (?, ?, ?, ?, 1100, ?, ?, ?, 2500, 450, 2050, ?, ?, 0, 0, '')");
    raw::Statement rivi(h, "INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrAhinta, "
                           "PrYhteensa, PrPK) VALUES (?, ?, ?, ?, ?, 12.5, ?, 0)");
    const int lajit[RivejaPalkassa] = {1111, 1120, 1410, 1420, 2110, 5100, 5600, 8410};
    for (int p = 1; p <= y.palkkoja; ++p) {
        const int vuosi = y.vuosiPalkalle(p);
        const int t = y.tekijaPalkalle(p);
        const QDate alkaa(vuosi, y.kuukausiPalkalle(p), 1);
        palkka.bind(1, qint64(p));
        palkka.bind(2, qint64(vuosi));
        palkka.bind(3, qint64(t));
        palkka.bind(4, QByteArray("Virtanen ") + QByteArray::number(t) + " Aino");
        palkka.bind(5, alkaa.toString(Qt::ISODate).toLatin1());
        palkka.bind(6, alkaa.addDays(alkaa.daysInMonth() - 1).toString(Qt::ISODate).toLatin1());
        palkka.bind(7, alkaa.addDays(alkaa.daysInMonth() + 4).toString(Qt::ISODate).toLatin1());
        palkka.bind(8, qint64(vuosi < Vuosi ? 2 : p % 3));
        palkka.bind(9, qint64(vuosi < Vuosi ? 1 : 0));
        palkka.step();
        palkka.reset();
        for (int r = 0; r < RivejaPalkassa; ++r) {
            rivi.bind(1, qint64(p));
            rivi.bind(2, qint64(t));
            rivi.bind(3, qint64(r < 5 ? r + 1 : 2001 + r));
            rivi.bind(4, qint64(lajit[r]));
            rivi.bind(5, double(1 + r));
            rivi.bind(6, 12.5 * (1 + r));
            rivi.step();
            rivi.reset();
        }
    }
    kaikki.commit();
    KorjaaIndeksit(db);
    db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The folder of the company: the largest built once into the cache folder.
QDir kansioYritykselle(const Yritys &y, bool valimuistiin, QTemporaryDir &tilapainen)
{
    if (!valimuistiin) {
        const QDir juuri(tilapainen.path());
        asennaBenchmarkille(juuri);
        rakenna(juuri, y);
        return juuri;
    }
    const QString valimuisti = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
    const QDir juuri(valimuisti + QStringLiteral("/vexaro-bench/palkkoja-%1").arg(y.palkkoja));
    // The cache holds for the data version and the tables, as stored, it was built with.
    QByteArray tunniste = OhjelmanDataVersio().toUtf8();
    for (const auto *luettelo : {&schema::companyTables(), &schema::baseDataTables(), &schema::settingsTables()})
        for (const TableDef &taulu : *luettelo)
            tunniste += '\n' + Schema::createStatements(taulu).join(u'\n').toUtf8();
    tunniste = QCryptographicHash::hash(tunniste, QCryptographicHash::Sha256).toHex();
    const QString valmis = juuri.filePath(QStringLiteral("valmis"));
    asennaBenchmarkille(juuri);
    QFile luettu(valmis);
    if (!luettu.open(QIODevice::ReadOnly) || luettu.readAll() != tunniste) {
        std::printf("building the company of %d pays into %s (once)...\n", y.palkkoja, qPrintable(juuri.path()));
        std::fflush(stdout);
        for (const char *k : {"perus", "asetus", "yritys"})
            QDir(juuri.filePath(QLatin1String(k))).removeRecursively();
        asennaBenchmarkille(juuri);
        rakenna(juuri, y);
        QFile merkki(valmis);
        if (!merkki.open(QIODevice::WriteOnly) || merkki.write(tunniste) != tunniste.size())
            throw std::runtime_error("the cache's mark could not be written");
    }
    return juuri;
}

// The main window on the company, with its data module.
struct Paaikkuna {
    Tulosteviestit viestit;
    EiSalasanaa salasanat;
    std::unique_ptr<TDModVN> dm;
    std::unique_ptr<TFormPaa> paa;

    explicit Paaikkuna(const QDir &juuri)
    {
        AsetaKQViestit(&viestit);
        dm = std::make_unique<TDModVN>();
        paa = std::make_unique<TFormPaa>(QStringList{QStringLiteral("\\PATH=") + yritysKansio(juuri)}, &salasanat, &viestit);
        paa->show();
        paa->grab();
        if (!paa->KaynnistysOk)
            throw std::runtime_error("the main window did not open the company");
    }
    ~Paaikkuna()
    {
        paa.reset();
        dm.reset();
        AsetaKQViestit(nullptr);
    }
    Table &palkat() const { return *dm->Tb_VN_PALKAT; }
    // The rows listed and the pay numbers of the last 40 of them.
    double listanSumma() const
    {
        Table &t = palkat();
        const int nro = t.fieldByName(QStringLiteral("PalkkaNro")).index();
        double summa = t.recordCount();
        for (int r = std::max(0, t.recordCount() - 40); r < t.recordCount(); ++r)
            summa += t.valueAt(r, nro).toDouble();
        return summa;
    }
};

// The raw side of a list: the rowids of the condition in order, the last 40 rows read whole.
double raakaLista(sqlite3 *db, const QByteArray &ehto)
{
    QList<qint64> rivit;
    raw::Statement s(db, "SELECT rowid FROM VN_PALKAT WHERE " + ehto + " ORDER BY PalkkaNro");
    while (s.step())
        rivit << sqlite3_column_int64(s.handle(), 0);
    double summa = double(rivit.size());
    raw::Statement rivi(db, "SELECT * FROM VN_PALKAT WHERE rowid = ?");
    for (qsizetype i = std::max<qsizetype>(0, rivit.size() - 40); i < rivit.size(); ++i) {
        rivi.bind(1, rivit[i]);
        if (rivi.step())
            summa += sqlite3_column_double(rivi.handle(), 0);
        rivi.reset();
    }
    return summa;
}

sqlite3 *raakaYhteys(const QDir &juuri)
{
    sqlite3 *db = raw::open(tiedosto(juuri));
    raw::exec(db, "PRAGMA journal_mode=WAL");
    raw::exec(db, "PRAGMA synchronous=FULL");
    raw::exec(db, "PRAGMA cache_size=-65536");
    return db;
}

// The raw connection with the base and settings databases attached as the program attaches them.
sqlite3 *raakaYhteysLiitoksin(const QDir &juuri)
{
    sqlite3 *raaka = raakaYhteys(juuri);
    for (const auto &[nimi, kansio] : {std::pair{"PerusDB", "perus"}, std::pair{"AsetusDB", "asetus"}}) {
        raw::Statement liita(raaka, QByteArray("ATTACH DATABASE ? AS ") + nimi);
        liita.bind(1, juuri.filePath(QLatin1String(kansio) + u'/' + Database::FileName).toUtf8());
        liita.step();
    }
    return raaka;
}

qint64 ajastettu(const std::function<void()> &tyo)
{
    QElapsedTimer kello;
    kello.start();
    tyo();
    return kello.nsecsElapsed();
}

// The peak resident memory of this process since it started its program, in
// kilobytes. (The peak of getrusage() would include the parent's memory
// from before the child's exec.)
long huippumuistiKb()
{
    QFile tila(QStringLiteral("/proc/self/status"));
    if (!tila.open(QIODevice::ReadOnly))
        return comparison::peakMemoryKb();
    for (const QByteArray &rivi : tila.readAll().split('\n')) {
        if (rivi.startsWith("VmHWM:"))
            return rivi.mid(6).trimmed().split(' ').first().toLong();
    }
    return comparison::peakMemoryKb();
}

// The child processes of the memory figure: the opening alone, its peak memory in kilobytes.
int muistiLapsena(const QString &mika, const QDir &juuri)
{
    asennaBenchmarkille(juuri);
    if (mika == QLatin1String("kerros")) {
        Paaikkuna ikkuna(juuri);
        std::printf("%ld\n", huippumuistiKb());
    } else {
        sqlite3 *db = raakaYhteys(juuri);
        raakaLista(db, "PalkkaVuosi = " + QByteArray::number(Vuosi));
        std::printf("%ld\n", huippumuistiKb());
        raw::close(db);
    }
    return 0;
}

struct Luku {
    double arvo = 0;    // a ratio, or milliseconds for the absolute figures
    double tavoite = 0;
    bool suhde = true;
    bool summatSamat = true;
};

void tulosta(const char *nimi, const Luku &l)
{
    const bool ok = l.summatSamat && l.arvo <= l.tavoite;
    if (l.suhde)
        std::printf("  %-40s %9.2fx raw   target <= %5.1fx  %s\n", nimi, l.arvo, l.tavoite,
                    !l.summatSamat ? "FAIL (checksums differ)" : ok ? "PASS" : "FAIL");
    else
        std::printf("  %-40s %9.2f ms    target <= %5.0f ms %s\n", nimi, l.arvo, l.tavoite, ok ? "PASS" : "FAIL");
    std::fflush(stdout);
}

Luku suhteena(const char *nimi, const comparison::Result &r, double tavoite)
{
    std::printf("  %-40s layer %9.3f ms  raw %9.3f ms\n", nimi, r.layerMs, r.rawMs);
    Luku l{r.ratio(), tavoite, true, r.layerSum == r.rawSum};
    tulosta(nimi, l);
    return l;
}

// The payment run's boxes: an error ends the benchmark, a notice is written
// on standard error, a question is answered No.
class MuistioLopettaa : public MuistioEsittaja {
public:
    MuistioLopettaa() { AsetaMuistioEsittaja(this); }
    ~MuistioLopettaa() override { AsetaMuistioEsittaja(nullptr); }
    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        if (laji == MuistioLaji::Virhe)
            throw std::runtime_error(viesti.toStdString());
        std::fprintf(stderr, "viesti: %s\n", qPrintable(viesti));
        return laji == MuistioLaji::Kysymys ? int(QMessageBox::No) : int(QMessageBox::Ok);
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
};

// The SEPA payment file of the pay year's last 2 000 pays (all of the year's
// when fewer), made by the run the payment dialog makes, beside its own
// statements run again through the C API and the same bytes written to a
// file with a bare write, synced and renamed as the run does. Before each
// side, untimed, the pays are made approved and marked again and the file
// and its register row are taken away.
Luku maksuaineisto(Paaikkuna &ikkuna, const QDir &juuri, const Yritys &y)
{
    Database &db = *ikkuna.dm->DatabaseVN;
    const int maara = std::min(2000, y.vuodessa);
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("palkat.xml"));
    db.execute(QStringLiteral("INSERT OR REPLACE INTO PTILIT (Nro, TilinNimi, IBANTilinumero, BICKoodi, TunnusSepa, MAPolku) "
                              "VALUES (1, 'Käyttötili', 'FI2112345600000785', 'NDEAFIHH', '123456789', ?)"),
               {kansio.path()});
    db.execute(QStringLiteral("UPDATE VN_HENKILOT SET IBANTilinumero = 'FI5350000120000010', BICKoodi = 'OKOYFIHH', "
                              "maatunnus = 'FI', Lahios = 'Peltotie 1', Postinro = '12345', PostiPaikka = 'Kylä'"));
    MuistioLopettaa muistio;
    const MaksuTili tili = LueMaksuTili(1);
    const auto valmista = [&] {
        db.execute(QStringLiteral("UPDATE VN_PALKAT SET Pvaihe = 1, Valittu = 'X' WHERE PalkkaNro > ?"),
                   {y.palkkoja - maara});
        db.execute(QStringLiteral("DELETE FROM VN_LMPRek"));
        QFile::remove(tiedosto);
    };
    const auto aja = [&] {
        SepaMaksuajo ajo(db, tili);
        ajo.yhteinenPaiva = SeuraavaPankkipaiva(0, Clock::today());
        ajo.tiedosto = tiedosto;
        ajo.maksajanNimi = QStringLiteral("Bench Oy");
        ajo.kysyTunniste = [](const QString &oletus) { return std::optional<QString>(oletus); };
        if (!ajo.aja())
            throw std::runtime_error("the payment file was not made");
    };

    // The run's statements, recorded once, and the file's bytes.
    QList<QByteArray> lauseet;
    valmista();
    {
        raw::Recorder jalki(db.handle());
        aja();
        lauseet = jalki.statements;
    }
    QFile tehty(tiedosto);
    if (!tehty.open(QIODevice::ReadOnly))
        throw std::runtime_error("the payment file is missing");
    const QByteArray sisalto = tehty.readAll();
    tehty.close();

    sqlite3 *raaka = raakaYhteysLiitoksin(juuri);
    const Luku l = suhteena("payment file of 2 000 pays",
                            comparison::pairs(
                                Pareja,
                                [&](int, double &summa) {
                                    valmista();
                                    const qint64 aika = ajastettu(aja);
                                    summa += double(QFileInfo(tiedosto).size());
                                    return aika;
                                },
                                [&](int, double &summa) {
                                    valmista();
                                    double luettu = 0;
                                    const qint64 aika = ajastettu([&] {
                                        raw::replay(raaka, lauseet, luettu);
                                        const QString valiaikainen = tiedosto + QStringLiteral(".tmp");
                                        QFile f(valiaikainen);
                                        if (!f.open(QIODevice::WriteOnly) || f.write(sisalto) != sisalto.size()
                                            || ::fsync(f.handle()) != 0)
                                            throw std::runtime_error("the bare write failed");
                                        f.close();
                                        if (::rename(QFile::encodeName(valiaikainen).constData(),
                                                     QFile::encodeName(tiedosto).constData())
                                            != 0)
                                            throw std::runtime_error("the bare rename failed");
                                    });
                                    summa += double(QFileInfo(tiedosto).size());
                                    return aika;
                                }),
                            1.5);
    raw::close(raaka);
    valmista();
    return l;
}

QMap<QString, Luku> mittaa(const QDir &juuri, const Yritys &y)
{
    QMap<QString, Luku> luvut;
    const QByteArray vuosiEhto = "PalkkaVuosi = " + QByteArray::number(Vuosi);
    std::printf("%d pays (%d employees, %d in the pay year, %d pay rows); %d pairs\n", y.palkkoja, y.tyontekijoita,
                y.vuodessa, y.palkkoja * RivejaPalkassa, Pareja);
    std::fflush(stdout);

    // Opening, in pairs, and its memory, each side in a fresh process.
    luvut.insert(QStringLiteral("opening"),
                 suhteena("opening to the first 40 rows",
                          comparison::pairs(
                              Pareja,
                              [&](int, double &summa) {
                                  std::unique_ptr<Paaikkuna> ikkuna;
                                  const qint64 aika = ajastettu([&] { ikkuna = std::make_unique<Paaikkuna>(juuri); });
                                  summa += ikkuna->listanSumma();
                                  return aika;
                              },
                              [&](int, double &summa) {
                                  return ajastettu([&] {
                                      sqlite3 *db = raakaYhteys(juuri);
                                      summa += raakaLista(db, vuosiEhto);
                                      raw::close(db);
                                  });
                              }),
                          10));
    const double kerrosKb = comparison::runChild({QStringLiteral("--muisti"), QStringLiteral("kerros"), juuri.path()}).trimmed().toDouble();
    const double raakaKb = comparison::runChild({QStringLiteral("--muisti"), QStringLiteral("raaka"), juuri.path()}).trimmed().toDouble();
    std::printf("  %-40s layer %9.0f kB  raw %9.0f kB\n", "peak memory of the opening", kerrosKb, raakaKb);
    luvut.insert(QStringLiteral("memory"), Luku{raakaKb > 0 ? kerrosKb / raakaKb : 0, 2, true, true});
    tulosta("peak memory of the opening", luvut.value(QStringLiteral("memory")));

    Paaikkuna ikkuna(juuri);
    TFormPaa &paa = *ikkuna.paa;
    sqlite3 *db = raakaYhteys(juuri);
    const int kuukausi = 3;
    const QDate alku(Vuosi, kuukausi, 1);
    const QDate loppu = alku.addMonths(1).addDays(-1);
    const int tekija = 1 + y.tyontekijoita / 2;
    paa.NaytaModaalisti = [&](QDialog &d) {
        if (auto *jakso = dynamic_cast<TFormNaytaPaivamaaralla *>(&d)) {
            jakso->AlkuPvm = QDateTime(alku, QTime(0, 0));
            jakso->LoppuPvm = QDateTime(loppu, QTime(23, 59, 59, 999));
        } else if (auto *valinta = dynamic_cast<TFormTyontekijanValinta *>(&d)) {
            valinta->TekijaNro = tekija;
        }
        return int(QDialog::Accepted);
    };
    // A filter chosen, the list drawn again; each run starts from the pay year alone.
    const auto suodatin = [&](const char *nimi, QAction *toiminto, const QByteArray &ehto) {
        return suhteena(nimi,
                        comparison::pairs(
                            Pareja,
                            [&](int, double &summa) {
                                paa.Act_NaytaKaikki->trigger();
                                const qint64 aika = ajastettu([&] { toiminto->trigger(); });
                                summa += ikkuna.listanSumma();
                                return aika;
                            },
                            [&](int, double &summa) { return ajastettu([&] { summa += raakaLista(db, ehto); }); }),
                        2);
    };
    luvut.insert(QStringLiteral("year"), suodatin("filter: the pay year", paa.Act_NaytaKaikki, vuosiEhto));
    luvut.insert(QStringLiteral("month"),
                 suodatin("filter: a month", paa.Act_NaytaPvmPerusteella,
                          vuosiEhto + " AND KuittausPvm >= '" + alku.toString(Qt::ISODate).toLatin1() + "' AND KuittausPvm <= '"
                              + loppu.toString(Qt::ISODate).toLatin1() + "'"));
    luvut.insert(QStringLiteral("stage"), suodatin("filter: approved pays", paa.Act_NaytaHyvaksytty, vuosiEhto + " AND Pvaihe = 1"));
    luvut.insert(QStringLiteral("employee"), suodatin("filter: one employee", paa.Act_NaytaYksiTyontekija,
                                                      vuosiEhto + " AND TekijaNro = " + QByteArray::number(tekija)));
    paa.Act_NaytaKaikki->trigger();

    // Ctrl+A on the pay year; the marks cleared after each side, untimed.
    luvut.insert(QStringLiteral("ctrl+a"),
                 suhteena("Ctrl+A on the pay year",
                          comparison::pairs(
                              Pareja,
                              [&](int, double &summa) {
                                  const qint64 aika = ajastettu([&] { paa.Act_MerkitseKaikki->trigger(); });
                                  summa += ikkuna.palkat().recordCount();
                                  paa.Act_PoistaMerkinnat->trigger();
                                  return aika;
                              },
                              [&](int, double &summa) {
                                  const qint64 aika = ajastettu([&] {
                                      raw::exec(db, "BEGIN IMMEDIATE");
                                      raw::exec(db, ("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' ' AND ("
                                                     + vuosiEhto + ") IS NOT 1").constData());
                                      raw::exec(db, ("UPDATE VN_PALKAT SET Valittu = 'X' WHERE (" + vuosiEhto
                                                     + ") AND Valittu IS NOT 'X'").constData());
                                      summa += sqlite3_changes(db);
                                      raw::exec(db, "COMMIT");
                                  });
                                  raw::exec(db, "UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' '");
                                  return aika;
                              }),
                          2));
    raw::close(db);

    // A slip of one pay of the year through the report hub.
    {
        TFormTulosta hub;
        QTemporaryDir pdfKansio;
        hub.RvSystem->setFileOutput(pdfKansio.filePath(QStringLiteral("laskelma.pdf")), report::FileFormat::Pdf);
        Query &laskelmat = *ikkuna.dm->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
        // Twenty pays of the year in one job, as the batch prints the marked pays.
        constexpr int Laskelmia = 20;
        QList<double> ajat;
        bool tulostettu = true;
        for (int k = 0; k < Pareja; ++k) {
            laskelmat.close();
            laskelmat.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_Palkat WHERE PalkkaNro > %1 AND PalkkaNro <= %2")
                                 .arg(y.palkkoja - (k + 1) * Laskelmia)
                                 .arg(y.palkkoja - k * Laskelmia));
            laskelmat.open();
            ajat << double(ajastettu([&] { tulostettu = hub.TulostaValitutPalkkalaskelmat() && tulostettu; })) / 1e6
                    / Laskelmia;
            tulostettu = tulostettu && hub.TulostetutLaskelmat.size() == Laskelmia;
        }
        Luku l{comparison::median(ajat), 10, false, tulostettu};
        tulosta("a slip, of 20 printed in one job", l);
        luvut.insert(QStringLiteral("slip"), l);
    }

    // The pay entry form on the last pay of the year, beside its own
    // statements run again through the C API.
    {
        PalkkalomakkeenNayttotapa = {[](TPalkkaKForm &lomake) { lomake.Ac_closeExecute(); }, &ikkuna.viestit};
        QList<QByteArray> lauseet;
        QList<double> ajat;
        for (int k = 0; k <= Pareja; ++k) {
            ikkuna.palkat().last();
            std::unique_ptr<raw::Recorder> jalki;
            if (k == 0)
                jalki = std::make_unique<raw::Recorder>(ikkuna.dm->DatabaseVN->handle());
            bool avattu = false;
            const qint64 aika = ajastettu([&] { avattu = muokkaaPalkkaa(nullptr, *ikkuna.dm); });
            if (!avattu)
                throw std::runtime_error("the pay entry form did not open");
            if (jalki)
                lauseet = jalki->statements;
            else
                ajat << double(aika) / 1e6;
        }
        PalkkalomakkeenNayttotapa = {};
        Luku l{comparison::median(ajat), 50, false, true};
        tulosta("pay form: open, calculate, save", l);
        luvut.insert(QStringLiteral("form"), l);
        sqlite3 *raaka = raakaYhteysLiitoksin(juuri);
        double summa = 0;
        QList<double> raakaAjat;
        for (int k = 0; k < Pareja; ++k)
            raakaAjat << double(ajastettu([&] { raw::replay(raaka, lauseet, summa); })) / 1e6;
        raw::close(raaka);
        std::printf("  %-40s %9.2f ms    (%lld statements; ratio %.1fx)\n", "the form's statements with the C API",
                    comparison::median(raakaAjat), qint64(lauseet.size()),
                    comparison::median(raakaAjat) > 0 ? l.arvo / comparison::median(raakaAjat) : 0.0);
    }
    luvut.insert(QStringLiteral("payment file"), maksuaineisto(ikkuna, juuri, y));
    return luvut;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumentit = app.arguments().mid(1);
    try {
        if (argumentit.size() == 3 && argumentit.first() == QLatin1String("--muisti"))
            return muistiLapsena(argumentit.at(1), QDir(argumentit.at(2)));
        Clock::setFixed(QDateTime(QDate(Vuosi, 12, 1), QTime(12, 0)));
        QList<int> koot;
        for (const QString &a : argumentit)
            koot << a.toInt();
        if (koot.isEmpty())
            koot = qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN") ? QList<int>{2000} : QList<int>{10000, 100000, 1000000};
        const int suurin = *std::max_element(koot.begin(), koot.end());
        QList<QMap<QString, Luku>> tulokset;
        for (int n : std::as_const(koot)) {
            if (n < 10) {
                std::fprintf(stderr, "a company needs at least 10 pays\n");
                return 1;
            }
            QTemporaryDir tilapainen;
            const Yritys y(n);
            const QDir juuri = kansioYritykselle(y, n == suurin && n >= 1000000, tilapainen);
            tulokset << mittaa(juuri, y);
        }
        if (tulokset.size() > 1) {
            std::printf("growth from %d to %d pays (the figure at the largest over the smallest):\n", koot.first(), koot.last());
            for (auto it = tulokset.first().cbegin(); it != tulokset.first().cend(); ++it) {
                const double ensin = it.value().arvo;
                const double lopuksi = tulokset.last().value(it.key()).arvo;
                std::printf("  %-40s %6.2fx\n", qPrintable(it.key()), ensin > 0 ? lopuksi / ensin : 0.0);
            }
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
