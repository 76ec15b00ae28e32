/*
 * Checks that saving a month's figures and making the month's notice leave the database row and
 * the notice file whole when the process is killed part way through. Each test builds a
 * crashtrial::Trial from three callables: one that restores a starting state, the operation, and
 * one that describes the resulting state. The test passes when crashtrial::run returns an empty
 * string. Most tests then run the arrange and operation steps once more in this process, so the
 * finished result can be checked directly. Ilmoitusyritys holds the company setup for the tests
 * that go through the notice window, and the clock is fixed so each run writes the same bytes.
 */
#include "crashtrial/crashtrial.h"
#include "data/kuukausiraportti.h"
#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/valvontailmoitus.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"

#include "framework/controls/kuukausiedit.h"

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

// The monthly report's writes killed at evenly spaced write calls: the
// month's row is stored whole or not at all, the notice file replaces the
// old one whole.
class TestKaatumiskoeKuukausiraportti : public QObject {
    Q_OBJECT

private slots:
    void kuukaudenTallennus();
    void ilmoitustiedosto();
    void ilmoitusJaKuukausiYhdessa();
    void ilmoitusTehdaanUudelleen();
    void keskenKirjoitettuIlmoitusEiKorvaa_data();
    void keskenKirjoitettuIlmoitusEiKorvaa();

private:
    // Deletes the target and its SQLite -wal and -shm files before copying, because QFile::copy
    // does not overwrite an existing file and a log left by a killed run would be applied to the
    // fresh copy. The copy is then made owner read/write so the database can be opened for
    // writing.
    static void korvaa(const QString &mista, const QString &mihin)
    {
        for (const QString &liite : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(mihin + liite);
        QFile::copy(mista, mihin);
        QFile::setPermissions(mihin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

// The March row already exists and the April row does not. Month 3 therefore checks an update in
// place, and month 4 checks an insert.
void TestKaatumiskoeKuukausiraportti::kuukaudenTallennus()
{
    PalkkaYritys y;
    y.sql(QStringLiteral("INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K501, K506) VALUES (2009, 3, 100, 1)"));
    y.sql(QStringLiteral("INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K501, K506) VALUES (2009, 2, 50, 0)"));
    const QString kanta = QDir(y.yritysHakemisto()).filePath(Database::FileName);
    const QString malli = QDir(y.yritysHakemisto()).filePath(QStringLiteral("malli.sqlite"));
    // Snapshot of the database with both rows in place; each arrange step copies it back so every
    // kill point starts from the same data.
    QVERIFY(QFile::copy(kanta, malli));
    const QString hakemisto = y.yritysHakemisto();
    for (int kuukausi : {3, 4}) {
        // The callables capture copies of the paths, so they need nothing from this stack frame.
        const crashtrial::Trial koe{[=] { korvaa(malli, kanta); },
                                    [=] {
                                        Database db;
                                        db.open(hakemisto);
                                        // The final check expects K501 = 1200.1, K506 = 12.34 and
                                        // K510 = 2.5, values that appear in these two lists.
                                        TallennaKuukausi(db, 2009, kuukausi, {1200.10, 300, 50, 10, 240.05, 33.45, 105},
                                                         {12.34, 0, 2.5, 0, 0});
                                    },
                                    [=] { return crashtrial::dump(kanta, {QStringLiteral("VN_KK_ilmoitus")}); }};
        // An empty string is the pass; any other text is shown as the mismatch.
        QCOMPARE(crashtrial::run(koe), QString());
        koe.arrange();
        koe.operation();
        // With month 3 the existing row is replaced and the count stays at 2; with month 4 a third
        // row is added.
        QCOMPARE(y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KK_ilmoitus")).toInt(), kuukausi == 3 ? 2 : 3);
        // SQLite's || joins the columns into a single string. The REAL 1200.10 prints as 1200.1,
        // so one comparison covers all three columns.
        QCOMPARE(y.arvo(QStringLiteral("SELECT K501 || '/' || K506 || '/' || K510 FROM VN_KK_ilmoitus "
                                       "WHERE Vuosi = 2009 AND KK = ?"),
                        {kuukausi})
                     .toString(),
                 QStringLiteral("1200.1/12.34/2.5"));
    }
}

void TestKaatumiskoeKuukausiraportti::ilmoitustiedosto()
{
    // The file carries its making time: every run makes it in the same second.
    Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
    // Resets the clock even when a QCOMPARE below returns early, so later tests do not see the
    // fixed time.
    const auto palauta = qScopeGuard([] { Clock::reset(); });
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("tas-1234567-1-2009-03.txt"));
    const crashtrial::Trial koe{[=] {
                                    QFile vanha(tiedosto);
                                    vanha.open(QIODevice::WriteOnly | QIODevice::Truncate);
                                    // The old notice the new file must replace whole; the state
                                    // function tells it apart from the finished file.
                                    vanha.write("000:VSRTASKK\r\n999:1\r\n");
                                },
                                [=] {
                                    // The dataset has one field for each box the notice reads, but
                                    // only KOHTA010, KOHTA052 and KOHTA501 get values; the other
                                    // boxes are left unset.
                                    MemDataset d;
                                    d.addField(QStringLiteral("KOHTA010"), FieldType::Alpha, 15);
                                    for (const char *pvm : {"KOHTA052", "KOHTA056A", "KOHTA056B"})
                                        d.addField(QString::fromLatin1(pvm), FieldType::Date);
                                    for (int tunnus : {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 515, 516})
                                        d.addField(QStringLiteral("KOHTA%1").arg(tunnus), FieldType::Number);
                                    d.open();
                                    d.appendRecord({{"KOHTA010", "1234567-1"}, {"KOHTA052", QDate(2009, 3, 1)},
                                                    {"KOHTA501", 1200.10}});
                                    TValvontailmoitus ilmoitus;
                                    // The notice keeps a pointer to `d`, so `d` has to outlive
                                    // both Muodosta and Tallenna within this lambda.
                                    ilmoitus.Tiedot = &d;
                                    ilmoitus.Muodosta();
                                    ilmoitus.Tallenna(tiedosto);
                                },
                                [=] { return crashtrial::fileState(tiedosto); }};
    QCOMPARE(crashtrial::run(koe), QString());
    koe.operation();
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // 1200.10 is written as 120010: the amount in cents, without a separator.
    QVERIFY(f.readAll().contains("501:120010\r\n"));
}

namespace {

// A company with a pay of March 2009 and a row of the month's figures, and
// the window that makes the month's notice into its folder "aineisto".
struct Ilmoitusyritys {
    PalkkaYritys y;
    // Members are initialised in declaration order: `y` first, then each path from the one
    // declared before it. Reordering these lines would build a path from a string that has not
    // been initialised yet.
    QString hakemisto = y.yritysHakemisto();
    QString kanta = QDir(hakemisto).filePath(Database::FileName);
    QString kansio = QDir(hakemisto).filePath(QStringLiteral("aineisto"));
    QString tiedosto = QDir(kansio).filePath(QStringLiteral("tas-1234567-1-2009-03.txt"));

    Ilmoitusyritys()
    {
        // The company's LyTunnus matches the business ID in the notice file name used by
        // `tiedosto`.
        y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila Oy', '1234567-1')"));
        // One March 2009 pay with EPA 1000.10 and Vero 200.05. Making the notice replaces the
        // March row's K501 of 100 with these figures.
        y.sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm, "
                             "EPA, EPASotu, Vero, Sotu) VALUES (1, 2009, 1, 1100, 1, '2009-03-02', 1000.10, 1000.10, "
                             "200.05, 22.30)"));
        y.sql(QStringLiteral("INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K501, K506) VALUES (2009, 3, 100, 1)"));
    }

    // The notice made through the window; throws unless it was told saved.
    void tee()
    {
        // Collects the texts the window reports, so `tee` can tell a saved notice from a refusal.
        Viestit viestit;
        AsetaMuistioEsittaja(&viestit);
        // Clears the global settings object and the message presenter, and resets the company's
        // data module, even when `tee` throws. This way the next run in the same process starts
        // clean.
        const auto sulje = qScopeGuard([this] {
            OhjaustiedotOlio = nullptr;
            AsetaMuistioEsittaja(nullptr);
            y.dm.reset();
        });
        // The company is opened and the pay year and global settings object are set before the
        // form is constructed.
        y.avaa();
        NykyinenPalkkavuosi = 2009;
        TVXOhjaustiedot ohjaus(YritysHakemisto, TDModVN::Ilmoita);
        OhjaustiedotOlio = &ohjaus;
        TFormValvontailmoitus f;
        f.show();
        // 1 March 2009 selects March as the notice's month.
        f.dtp052->setDate(QDate(2009, 3, 1));
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        // Success means exactly one message, and that message starts with "Aineisto tallennettu".
        // Anything else is thrown with all the messages joined, so the operation counts as failed.
        if (viestit.viestit.size() != 1 || !viestit.viestit.first().startsWith(QStringLiteral("Aineisto tallennettu")))
            throw std::runtime_error(viestit.viestit.join(u'\n').toStdString());
    }

    // The database as in `malli`, an old notice in the folder, no note.
    void jarjesta(const QString &malli, const QByteArray &vanhaIlmoitus)
    {
        for (const QString &liite : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(kanta + liite);
        QFile::copy(malli, kanta);
        QFile::setPermissions(kanta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Emptying and recreating the folder removes partial or temporary files left by the
        // previous kill point.
        QDir(kansio).removeRecursively();
        QDir().mkpath(kansio);
        // Without the note, the reopening in `tila` finds no interrupted run from an earlier kill
        // point.
        QFile::remove(KeskenerainenKuukausiilmoitusMuistiinpano(hakemisto));
        QFile vanha(tiedosto);
        vanha.open(QIODevice::WriteOnly);
        vanha.write(vanhaIlmoitus);
    }

    // What the next opening of the company sees and does first.
    QString tila()
    {
        {
            // The database lives in its own block so it is closed before `dump` reads the file.
            Database db;
            db.open(hakemisto);
            ViimeisteleKeskeytynytAineisto(db);
        }
        // The state joins the table dump, the notice file's state, every file in the folder
        // including hidden ones, and any *.kesken file in the company folder. A leftover temporary
        // file or note therefore shows up as a different state.
        return crashtrial::dump(kanta, {QStringLiteral("VN_KK_ilmoitus")}) + crashtrial::fileState(tiedosto)
            + QDir(kansio).entryList(QDir::Files | QDir::Hidden).join(u',') + u'\n'
            + QDir(hakemisto).entryList({QStringLiteral("*.kesken")}, QDir::Files).join(u',');
    }

    // Copies the current database under `nimi` and returns its path; any older copy is removed
    // first, since QFile::copy will not overwrite it.
    QString malli(const QString &nimi)
    {
        const QString polku = QDir(hakemisto).filePath(nimi);
        QFile::remove(polku);
        QFile::copy(kanta, polku);
        return polku;
    }
};

const QByteArray VanhaIlmoitus = QByteArrayLiteral("000:VSRTASKK\r\n999:1\r\n");

// Returns true only when the file opened and every byte was written; a short write counts as
// failure.
bool kirjoita(const QString &polku, const QByteArray &tavut)
{
    QFile f(polku);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(tavut) == tavut.size();
}

} // namespace

// The notice through the window killed at evenly spaced write calls, the
// company then opened again: either the month's old row and the old file,
// or the new row and the new file, and nothing half-made beside them.
void TestKaatumiskoeKuukausiraportti::ilmoitusJaKuukausiYhdessa()
{
    Ilmoitusyritys i;
    const QString malli = i.malli(QStringLiteral("malli.sqlite"));
    // The clock includes milliseconds, so every run stamps exactly the same time.
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123)));
    const auto palauta = qScopeGuard([] { Clock::reset(); });
    // The callables capture `i` by reference, so `i` must outlive the trial; both live in this
    // function.
    const crashtrial::Trial koe{[&] { i.jarjesta(malli, VanhaIlmoitus); }, [&] { i.tee(); }, [&] { return i.tila(); }};
    QCOMPARE(crashtrial::run(koe), QString());
    koe.arrange();
    koe.operation();
    // After a finished run, the March row holds the pay's figures instead of the K501 of 100 from
    // the constructor.
    QCOMPARE(i.y.arvo(QStringLiteral("SELECT K501 || '/' || K505 || '/' || K506 FROM VN_KK_ilmoitus "
                                     "WHERE Vuosi = 2009 AND KK = 3")).toString(),
             QStringLiteral("1000.1/200.05/1.0"));
    QFile f(i.tiedosto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // EPA 1000.10 appears in the file as 100010, in cents.
    QVERIFY(f.readAll().contains("501:100010\r\n"));
    // A finished run leaves no note behind.
    QCOMPARE(QDir(i.hakemisto).entryList({QStringLiteral("*.kesken")}, QDir::Files), QStringList());
}

// The notice made again for a month whose row already holds its figures,
// killed at every write call: the old notice stays whole or the new one
// replaces it whole, never an empty or half-written file.
void TestKaatumiskoeKuukausiraportti::ilmoitusTehdaanUudelleen()
{
    Ilmoitusyritys i;
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123)));
    const auto palauta = qScopeGuard([] { Clock::reset(); });
    // The first, unkilled run makes both the row and the notice. The snapshot `tehty` then gives
    // every trial a month that already holds its figures.
    i.tee();
    const QString tehty = i.malli(QStringLiteral("tehty.sqlite"));
    QFile uusi(i.tiedosto);
    QVERIFY(uusi.open(QIODevice::ReadOnly));
    // The trial can only tell the old notice from the new one if their bytes differ.
    QVERIFY(uusi.readAll() != VanhaIlmoitus);
    uusi.close();
    const crashtrial::Trial koe{[&] { i.jarjesta(tehty, VanhaIlmoitus); }, [&] { i.tee(); }, [&] { return i.tila(); }};
    QCOMPARE(crashtrial::run(koe, 1000), QString());
}

// A note of a notice whose month already holds the figures, left by a run
// killed before the notice was written whole: the old notice stays, and the
// user is told to make it again.
void TestKaatumiskoeKuukausiraportti::keskenKirjoitettuIlmoitusEiKorvaa_data()
{
    // `kesken` is what the temporary file holds when the kill came; `kirjoitettu` false means no
    // temporary file was made at all.
    QTest::addColumn<QByteArray>("kesken");
    QTest::addColumn<bool>("kirjoitettu");
    QTest::newRow("tyhjä") << QByteArray() << true;
    QTest::newRow("puolet") << QByteArray("000:VSRTASKK\r\n") << true;
    QTest::newRow("ei tiedostoa") << QByteArray() << false;
}

void TestKaatumiskoeKuukausiraportti::keskenKirjoitettuIlmoitusEiKorvaa()
{
    QFETCH(QByteArray, kesken);
    QFETCH(bool, kirjoitettu);
    Ilmoitusyritys i;
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123)));
    const auto palauta = qScopeGuard([] { Clock::reset(); });
    i.tee();
    // Puts the old notice back, so the check at the end can see whether anything replaced it.
    QFile::remove(i.tiedosto);
    QVERIFY(kirjoita(i.tiedosto, VanhaIlmoitus));
    Database db;
    db.open(i.hakemisto);
    // Reads the row's current values in the column order KuukausiilmoituksenSarakkeet gives, so
    // the note records figures equal to what the month already holds.
    QList<double> arvot;
    for (const QString &sarake : KuukausiilmoituksenSarakkeet())
        arvot << i.y.arvo(QStringLiteral("SELECT %1 FROM VN_KK_ilmoitus WHERE Vuosi = 2009 AND KK = 3").arg(sarake)).toDouble();
    {
        KeskenerainenAineisto ajo;
        QString virhe;
        QVERIFY2(ajo.aloitaKuukausiilmoitus(db, 2009, 3, arvot, i.tiedosto, QByteArray("000:VSRTASKK\r\n501:100010\r\n999:1\r\n"),
                                            &virhe),
                 qPrintable(virhe));
        // What a kill leaves: the note stays, the file as far as it got.
        QFile::copy(KeskenerainenKuukausiilmoitusMuistiinpano(i.hakemisto), i.hakemisto + QStringLiteral("/jaljella"));
        ajo.peru();
        QVERIFY(QFile::rename(i.hakemisto + QStringLiteral("/jaljella"), KeskenerainenKuukausiilmoitusMuistiinpano(i.hakemisto)));
    }
    if (kirjoitettu)
        QVERIFY(kirjoita(KeskenerainenAineistoNimi(i.tiedosto), kesken));
    const QString viesti = ViimeisteleKeskeytynytAineisto(db);
    // The message must tell the user that the notice was not made.
    QVERIFY2(viesti.contains(QStringLiteral("eikä sitä tehty")), qPrintable(viesti));
    QFile f(i.tiedosto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Whatever the temporary file held, the old notice is left unchanged.
    QCOMPARE(f.readAll(), VanhaIlmoitus);
    // The temporary file is gone, and only the notice remains in the folder.
    QCOMPARE(QDir(i.kansio).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("tas-1234567-1-2009-03.txt")});
    QCOMPARE(QDir(i.hakemisto).entryList({QStringLiteral("*.kesken")}, QDir::Files), QStringList());
}

// QTEST_MAIN is used because `tee` shows a window, which needs a GUI application.
QTEST_MAIN(TestKaatumiskoeKuukausiraportti)
#include "tst_kaatumiskoe_kuukausiraportti.moc"
