// One event stored with the diary's entry form on a company of 360 000
// diary events of 500 workers, with the diary window behind it in the
// automatic refresh mode: worker 1 and a quantity typed into the form, then
// "Lisää" clicked and timed (the post, the list behind read again and
// located on the stored event, the next event inserted). Beside it, a bare
// insert of the same row through the SQLite C API into a copy of the
// company. Target: the median under
// 20 ms. "--pieni" runs 36 000 events. The exit code is 0 whatever the
// figure is.
#include "benchasennus.h"
#include "comparison.h"
#include "paivakirjayritys.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "framework/files/kqfileutils.h"
#include "diary/formpaivakirja.h"
#include "diary/formpaivakirjaedit.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/database.h"
#include "platform/db/field.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>

namespace {

// The row the form stores, through the C API in its own transaction.
qint64 raakaLisays(sqlite3 *db, int tunnus, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    raw::Statement s(db, "INSERT INTO VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Korjaus, "
                         "Yhteensa, Syottoaika, Syottaja, Muutosaika, Muuttaja) "
                         "VALUES (?, 1, 1001, '2016-02-25', 1, 0, 5, 1.5, 0, 7.5, '2017-06-15 12:00:00.000', 'kayttaja', "
                         "'2017-06-15 12:00:00.000', 'kayttaja')");
    s.bind(1, qint64(tunnus));
    s.step();
    const qint64 aika = kello.nsecsElapsed();
    summa += 1;
    return aika;
}

void kirjoita(TDBEdit *kentta, const QString &teksti)
{
    kentta->setFocus();
    kentta->selectAll();
    QTest::keyClicks(kentta, teksti);
}

void aja(const QDir &juuri, int tapahtumia, int pareja)
{
    asennaBenchmarkille(juuri);
    std::printf("building %d diary events of %d workers...\n", tapahtumia, paivakirjayritys::Tyontekijoita);
    paivakirjayritys::rakenna(juuri, tapahtumia);
    TDModVN dm;
    YritysHakemisto = paivakirjayritys::yritys(juuri);
    avaaYritys(dm, juuri);
    OhjaustiedotOlio = new TVXOhjaustiedot(YritysHakemisto, &TDModVN::Ilmoita);
    OhjaustiedotOlio->aseta(Ohjausavain::PaivitysTila, 1);

    TFormPaivakirja paivakirja;
    paivakirja.ensureCreated();
    paivakirja.show();
    auto &e = static_cast<TFormPaivakirjaEdit &>(*paivakirja.MuokkausLomake);
    dm.Tb_PK->insert();
    e.show();
    e.activateWindow();
    QApplication::processEvents();

    // The bare inserts go to a copy of the company: a commit of another
    // connection would make the list behind the form read itself whole.
    const QString tiedosto = QDir(juuri.path()).filePath(QStringLiteral("raaka.sqlite"));
    {
        sqlite3 *lahde = raw::open(QDir(YritysHakemisto).filePath(Database::FileName));
        raw::exec(lahde, ("VACUUM INTO '" + tiedosto.toUtf8() + "'").constData());
        raw::close(lahde);
    }
    sqlite3 *raaka = raw::open(tiedosto);
    // Written as the program writes its company.
    raw::exec(raaka, "PRAGMA journal_mode=WAL");
    raw::exec(raaka, "PRAGMA synchronous=FULL");
    int seuraava = 0; // the bare inserts' rows are numbered below 0
    const comparison::Result tulos = comparison::pairs(
        pareja,
        [&](int, double &summa) {
            kirjoita(e.DBEditPoimijaNro, QStringLiteral("1"));
            kirjoita(e.DBEditMaara, QStringLiteral("5"));
            QApplication::processEvents();
            const int ennen = paivakirja.QueryPKGrid->recordCount();
            QElapsedTimer kello;
            kello.start();
            QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
            const qint64 aika = kello.nsecsElapsed();
            // Stored, listed and stood on.
            Dataset &lista = *paivakirja.QueryPKGrid;
            summa += lista.recordCount() > ennen
                             && lista.fieldByName(QStringLiteral("Tunnus")).asInteger()
                                    == dm.Tb_PK->fieldByName(QStringLiteral("Tunnus")).asInteger() - 1
                         ? 1
                         : 0;
            return aika;
        },
        [&](int, double &summa) { return raakaLisays(raaka, --seuraava, summa); });
    raw::close(raaka);
    std::printf("%-34s form %8.3f ms  bare insert %8.3f ms  ratio %.1f  stored %.0f of %.0f\n",
                "one event stored with Lisää", tulos.layerMs, tulos.rawMs, tulos.ratio(), tulos.layerSum,
                tulos.rawSum);
    std::printf("%-34s median %8.3f ms  target < 20 ms  %s\n", "one event stored with Lisää", tulos.layerMs,
                tulos.layerMs < 20 && tulos.layerSum == tulos.rawSum ? "PASS" : "FAIL");
    std::printf("peak memory %ld kB\n", comparison::peakMemoryKb());
    e.hide();
    delete OhjaustiedotOlio;
    OhjaustiedotOlio = nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    return paivakirjayritys::paaohjelma(argc, argv, 21, 5, 2, aja);
}
