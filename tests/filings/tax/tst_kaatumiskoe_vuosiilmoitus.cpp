/*
 * Checks that the annual notification's files come out whole or not at all when the writing
 * process is killed. The three parts are built in the parent, so the child only writes them, each
 * part to two folders in turn. A first child run without a kill must finish; the state of every
 * file it leaves is recorded as the finished state. Then, for each kill point from
 * crashtrial::killPoints, the folders are emptied and a child is killed at that point. Every file
 * must then match either its finished state or the state of a missing file.
 */
#include "crashtrial/crashtrial.h"
#include "filings/tax/vuosiilmoitus.h"
#include "vuosiilmoitusyritys.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

// The annual notification's files written as the window writes them, each
// part and its copy in turn, killed at every write call: whatever the moment,
// each file is either whole or not there at all, never cut short.
class TstKaatumiskoeVuosiIlmoitus : public QObject {
    Q_OBJECT

private slots:
    void jokainenTiedostoKokonainenTaiPoissa();
};

void TstKaatumiskoeVuosiIlmoitus::jokainenTiedostoKokonainenTaiPoissa()
{
    VuosiIlmoitusYritys yritys({2016});
    TVuosiIlmoitus keraaja(nullptr, 2016);
    keraaja.PalkkaVuosi = 2016;
    keraaja.Muodosta();
    // The three parts built beforehand, so that the child only writes.
    std::vector<std::unique_ptr<TVuosiIlmoitus>> osat;
    const QStringList nimet{QStringLiteral("saajakohtaiset"), QStringLiteral("lähdevero"), QStringLiteral("yhteenveto")};
    for (int i = 0; i < 3; ++i) {
        auto osa = std::make_unique<TVuosiIlmoitus>(nullptr, 2016);
        osa->PalkkaVuosi = 2016;
        // Each part selects exactly one of the first three flags: i = 0 the payee part, 1 the
        // withholding part, 2 the summary.
        osa->Kirjoita(i == 0, i == 1, i == 2, false);
        // A part with no lines would look the same written or empty, so each part must have
        // content.
        QVERIFY(!osa->Rivit().isEmpty());
        osat.push_back(std::move(osa));
    }
    QTemporaryDir sahkoinen, kausivero;
    QStringList polut;
    // The paths alternate between the folders: polut[2i] is part i in `sahkoinen` and polut[2i +
    // 1] is its copy in `kausivero`. `kirjoita` relies on this order.
    for (const QString &nimi : nimet)
        polut << sahkoinen.filePath(keraaja.TiedostoNimi(nimi))
              << kausivero.filePath(keraaja.TiedostoNimi(nimi + QStringLiteral("_kopio")));
    const auto kirjoita = [&] {
        for (int i = 0; i < 3; ++i) {
            osat[i]->Tallenna(polut[2 * i]);
            osat[i]->Tallenna(polut[2 * i + 1]);
        }
    };
    // Removes the files, including hidden ones such as temporary files, but keeps both folders for
    // the next run.
    const auto tyhjenna = [&] {
        for (const QTemporaryDir *kansio : {&sahkoinen, &kausivero})
            for (const QString &f : QDir(kansio->path()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QDir(kansio->path()).filePath(f));
    };

    // A kill point of 0 lets the child run to the end; its call count is where the kill points are
    // taken from.
    const crashtrial::ChildRun kokonainen = crashtrial::runInChild(kirjoita, 0);
    QVERIFY(kokonainen.finished);
    QStringList valmiit;
    for (const QString &p : polut)
        valmiit << crashtrial::fileState(p);
    // The state of a file that does not exist, which is the "not there" answer.
    const QString puuttuu = crashtrial::fileState(sahkoinen.filePath(QStringLiteral("ei-ole.txt")));
    // No finished file may look missing; otherwise a file that was never written would also pass.
    QVERIFY(!valmiit.contains(puuttuu));

    for (long kohta : crashtrial::killPoints(kokonainen.calls, 60)) {
        tyhjenna();
        const crashtrial::ChildRun ajo = crashtrial::runInChild(kirjoita, kohta);
        // Each run must really be killed; a child that finished would test nothing.
        QVERIFY(ajo.killed);
        for (int i = 0; i < polut.size(); ++i) {
            const QString tila = crashtrial::fileState(polut[i]);
            QVERIFY2(tila == valmiit[i] || tila == puuttuu,
                     qPrintable(QStringLiteral("kohta %1: %2 %3").arg(kohta).arg(polut[i], tila)));
        }
    }
    tyhjenna();
}

VX_TEST_MAIN(TstKaatumiskoeVuosiIlmoitus)
#include "tst_kaatumiskoe_vuosiilmoitus.moc"
