// The work diary window on a company of 360 000 diary events of 500 workers,
// each figure the median of pairs run in alternating order beside the same
// statements through the SQLite C API, with equal checksums (the number of
// listed events and the event numbers of the last page read):
//   (a) opening the diary window to its first rows (the list stands on its
//       last row, so that page is read and drawn);
//   (b) the worker, period, event-type and unsettled-only filters, each with
//       the window drawn again.
// Target: at most 2x the C API. Peak memory is reported. Run with the
// offscreen platform when there is no display; "--pieni" runs 36 000 events
// once. The exit code is 0 whatever the figures are.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/schema/testbasedata.h"
#include "diary/formpaivakirja.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/database.h"
#include "platform/db/field.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Tyontekijoita = 500;
constexpr int Lajeja = 12;
constexpr int Kohteita = 40;

QString yritys(const QDir &juuri) { return juuri.filePath(QStringLiteral("yritys")) + u'/'; }

// Events over two seasons; nine in ten already taken into a pay.
void rakenna(const QDir &juuri, int tapahtumia)
{
    schema::testdata::buildDataFolders(juuri);
    Database db;
    db.open(yritys(juuri));
    Transaction kaikki(db);
    sqlite3 *h = db.handle();
    raw::exec(h, "INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2017)");
    raw::Statement henkilo(h, "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro) VALUES (?, ?, 'Aino', ?)");
    for (int t = 1; t <= Tyontekijoita; ++t) {
        henkilo.bind(1, qint64(t));
        henkilo.bind(2, QByteArray("Virtanen ") + QByteArray::number(t));
        henkilo.bind(3, qint64(1000 + t));
        henkilo.step();
        henkilo.reset();
    }
    raw::Statement laji(h, "INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta) VALUES (?, ?, 1, 1.5)");
    for (int l = 1; l <= Lajeja; ++l) {
        laji.bind(1, qint64(l));
        laji.bind(2, QByteArray("Laji ") + QByteArray::number(l));
        laji.step();
        laji.reset();
    }
    raw::Statement kohde(h, "INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (?, ?)");
    for (int k = 1; k <= Kohteita; ++k) {
        kohde.bind(1, qint64(k));
        kohde.bind(2, QByteArray("Lohko ") + QByteArray::number(k));
        kohde.step();
        kohde.reset();
    }
    raw::Statement tapahtuma(h, "INSERT INTO VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, "
                                "Korjaus, Yhteensa, Kuitattu, Syottoaika) VALUES (?, ?, ?, ?, ?, ?, ?, 1.5, 0, ?, ?, ?)");
    const QDate alku(2016, 5, 1);
    for (int n = 1; n <= tapahtumia; ++n) {
        const int t = 1 + n % Tyontekijoita;
        const QDate pvm = alku.addDays((n - 1) * 300 / tapahtumia);
        tapahtuma.bind(1, qint64(n));
        tapahtuma.bind(2, qint64(t));
        tapahtuma.bind(3, qint64(1000 + t));
        tapahtuma.bind(4, pvm.toString(Qt::ISODate).toLatin1());
        tapahtuma.bind(5, qint64(1 + n % Lajeja));
        tapahtuma.bind(6, qint64(n % (Kohteita + 1)));
        tapahtuma.bind(7, double(1 + n % 30));
        tapahtuma.bind(8, 1.5 * (1 + n % 30));
        tapahtuma.bind(9, qint64(n * 10 <= tapahtumia * 9 ? 1 : 0));
        tapahtuma.bind(10, (pvm.toString(Qt::ISODate) + QStringLiteral(" 12:00:00.000")).toLatin1());
        tapahtuma.step();
        tapahtuma.reset();
    }
    kaikki.commit();
}

// The C API side: the rowids of the list in order, then the last page of
// rows read whole.
qint64 raakaLista(const QString &tiedosto, const PaivakirjaRajaus &rajaus, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    sqlite3 *db = raw::open(tiedosto);
    {
        QVariantList arvot;
        raw::Statement s(db, TPaivakirjaLista::rivitLause(rajaus, arvot).toUtf8());
        for (int i = 0; i < arvot.size(); ++i) {
            if (arvot[i].typeId() == QMetaType::Int)
                s.bind(i + 1, qint64(arvot[i].toInt()));
            else if (arvot[i].typeId() == QMetaType::QDate)
                s.bind(i + 1, arvot[i].toDate().toString(Qt::ISODate).toUtf8());
            else
                s.bind(i + 1, (arvot[i].toDateTime().date().toString(Qt::ISODate) + QStringLiteral(" 00:00:00.000")).toUtf8());
        }
        QList<qint64> rivit;
        while (s.step())
            rivit << sqlite3_column_int64(s.handle(), 0);
        summa += double(rivit.size());
        raw::Statement sivu(db, TPaivakirjaLista::arvotLause().toUtf8());
        const qsizetype alku = std::max<qsizetype>(0, rivit.size() - TPaivakirjaLista::Sivu);
        for (int i = 0; i < TPaivakirjaLista::Sivu; ++i) {
            if (alku + i < rivit.size())
                sivu.bind(i + 1, rivit[alku + i]);
        }
        while (sivu.step())
            summa += double(sqlite3_column_int64(sivu.handle(), 1));
    }
    raw::close(db);
    return kello.nsecsElapsed();
}

// The window's side: the list's count and the event numbers of its last page.
double ikkunanSumma(TFormPaivakirja &w)
{
    Dataset &q = *w.QueryPKGrid;
    double summa = q.recordCount();
    const int tunnus = q.fieldByName(QStringLiteral("Tunnus")).index();
    for (int r = std::max(0, q.recordCount() - TPaivakirjaLista::Sivu); r < q.recordCount(); ++r)
        summa += q.valueAt(r, tunnus).toDouble();
    return summa;
}

void aja(const QDir &juuri, int tapahtumia, int pareja)
{
    asennaBenchmarkille(juuri);
    std::printf("building %d diary events of %d workers...\n", tapahtumia, Tyontekijoita);
    rakenna(juuri, tapahtumia);
    const QString tiedosto = QDir(yritys(juuri)).filePath(Database::FileName);
    TDModVN dm;
    YritysHakemisto = yritys(juuri);
    dm.KaynnistaYritys(YritysHakemisto);
    dm.AvaaTaulut();
    dm.LuePalkkavuosi();
    OhjaustiedotOlio = new TVXOhjaustiedot(YritysHakemisto, &TDModVN::Ilmoita);

    PaivakirjaRajaus avaus;
    avaus.VainKuittaamattomat = true;
    comparison::report("opening the diary window",
                       comparison::pairs(
                           pareja,
                           [](int, double &summa) {
                               QElapsedTimer kello;
                               kello.start();
                               TFormPaivakirja w;
                               w.ensureCreated();
                               w.show();
                               w.grab();
                               const qint64 aika = kello.nsecsElapsed();
                               summa += ikkunanSumma(w);
                               return aika;
                           },
                           [&](int, double &summa) { return raakaLista(tiedosto, avaus, summa); }),
                       2);

    TFormPaivakirja w;
    w.ensureCreated();
    w.show();
    struct Suodatin {
        const char *nimi;
        std::function<void(PaivakirjaRajaus &)> aseta;
    };
    const Suodatin suodattimet[] = {
        {"worker filter", [](PaivakirjaRajaus &r) { r.TekijaNro = 250; }},
        {"period filter", [](PaivakirjaRajaus &r) {
             r.Alku = QDate(2016, 7, 1);
             r.Loppu = QDate(2016, 7, 31);
         }},
        {"event type filter", [](PaivakirjaRajaus &r) { r.TLaji = 5; }},
        {"unsettled filter", [](PaivakirjaRajaus &) {}},
    };
    for (const Suodatin &s : suodattimet) {
        PaivakirjaRajaus rajaus;
        rajaus.VainKuittaamattomat = QByteArray(s.nimi) == "unsettled filter";
        s.aseta(rajaus);
        comparison::report(s.nimi,
                           comparison::pairs(
                               pareja,
                               [&](int, double &summa) {
                                   QElapsedTimer kello;
                                   kello.start();
                                   w.Rajaus = rajaus;
                                   w.PaivitaLista();
                                   w.QueryPKGrid->last();
                                   w.grab();
                                   const qint64 aika = kello.nsecsElapsed();
                                   summa += ikkunanSumma(w);
                                   return aika;
                               },
                               [&](int, double &summa) { return raakaLista(tiedosto, rajaus, summa); }),
                           2);
    }
    std::printf("peak memory %ld kB\n", comparison::peakMemoryKb());
    delete OhjaustiedotOlio;
    OhjaustiedotOlio = nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool pieni = app.arguments().contains(QStringLiteral("--pieni"));
    QTemporaryDir juuri;
    try {
        aja(QDir(juuri.path()), benchKoko(pieni ? 36000 : 360000, 2000), benchKoko(pieni ? 1 : 5, 1));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
