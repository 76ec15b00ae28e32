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
#include "benchasennus.h"
#include "comparison.h"
#include "paivakirjayritys.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "diary/formpaivakirja.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/database.h"
#include "platform/db/field.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

using paivakirjayritys::yritys;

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
    std::printf("building %d diary events of %d workers...\n", tapahtumia, paivakirjayritys::Tyontekijoita);
    paivakirjayritys::rakenna(juuri, tapahtumia);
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
    return paivakirjayritys::paaohjelma(argc, argv, 5, 1, 1, aja);
}
