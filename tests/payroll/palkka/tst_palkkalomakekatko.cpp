#include "palkkalomakekehys.h"

#include "crashtrial/crashtrial.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "platform/registry/registry.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>
#include "testimain.h"

// The pay entry form's writes killed half-way: saving a pay on closing,
// approving it, taking an approved pay back to in progress and saving a pay
// model each leave the company's tables wholly as before or wholly as after.
class TestPalkkalomakeKatko : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void kirjoitusKokonaanTaiEiLainkaan_data();
    void kirjoitusKokonaanTaiEiLainkaan();

private:
    QString tietokanta() const;

    std::unique_ptr<PalkkalomakeKehys> k;
    QString m_malli;
    // The settings as they were: a child killed while writing them leaves
    // a lock that would hold the next run.
    std::optional<crashtrial::FolderCopy> m_asetukset;
};

QString TestPalkkalomakeKatko::tietokanta() const
{
    return k->yritys->yritysHakemisto() + u'/' + Database::FileName;
}

void TestPalkkalomakeKatko::initTestCase()
{
    k = std::make_unique<PalkkalomakeKehys>();
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Ahinta, Yhteensa, Kuitattu, "
                          "PalkkaNro) VALUES (1, 1, ?, 1, 10, 2, 20, 0, 0)"),
           {QDate(2017, 3, 10)});
    // Pay 1 in progress and pay 2 approved, both saved by the form.
    for (int palkka : {1, 2}) {
        k->lisaaPalkka(palkka);
        for (int i = 0; i < 10; ++i)
            k->lisaaRivi(palkka, i + 1, i % 2 ? 1111 : 1110, 1 + i, 10.5 * palkka, 10.5 * palkka * (1 + i));
        k->lisaaRivi(palkka, 2001, 5600, 100, 0.43, 43);
        QVERIFY(k->muokkaa(palkka, [&](TPalkkaKForm &lomake) {
            if (palkka == 2)
                lomake.Ac_hyvaksy->trigger();
        }));
    }
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    // The company as it stands, without a connection open to it.
    k->yritys->dm.reset();
    m_malli = k->yritys->yritysHakemisto() + QStringLiteral("/malli.sqlite");
    QVERIFY(QFile::copy(tietokanta(), m_malli));
    m_asetukset.emplace(QFileInfo(Registry::fileOf(Registry::Root::CurrentUser)).path());
}

void TestPalkkalomakeKatko::cleanupTestCase()
{
    k.reset();
}

void TestPalkkalomakeKatko::kirjoitusKokonaanTaiEiLainkaan_data()
{
    QTest::addColumn<int>("palkka");
    QTest::addColumn<QString>("toimi");
    QTest::newRow("tallennus sivunvaihdon jälkeen suljettaessa") << 1 << "tallennus";
    QTest::newRow("hyväksyntä") << 1 << "hyväksyntä";
    QTest::newRow("takaisin keskeneräiseksi") << 2 << "tilamuutos";
    QTest::newRow("palkkamalli") << 1 << "malli";
}

void TestPalkkalomakeKatko::kirjoitusKokonaanTaiEiLainkaan()
{
    QFETCH(int, palkka);
    QFETCH(QString, toimi);
    crashtrial::Trial koe;
    koe.arrange = [this] {
        m_asetukset->restore();
        for (const char *loppu : {"", "-wal", "-shm", "-journal"})
            QFile::remove(tietokanta() + QLatin1String(loppu));
        if (!QFile::copy(m_malli, tietokanta()))
            throw std::runtime_error("copy");
    };
    koe.operation = [this, palkka, toimi] {
        k->yritys->avaa();
        k->viestit.vastaus = true;
        const bool ok = k->muokkaa(palkka, [&](TPalkkaKForm &lomake) {
            if (toimi == QLatin1String("tallennus")) {
                // Typed with the automatic recalculation on, as a user has
                // it, and the page switched: closing writes the header and
                // its rows together.
                LaskeRiviMuutoksesta = true;
                PalkkalomakeKehys::kirjoitaRivi(lomake, 0, 1120, 300, 0.137);
                palkkaruudukko::sivulle(lomake, 1);
                palkkaruudukko::painaTyokalua(lomake, lomake.Ac_close);
            } else if (toimi == QLatin1String("hyväksyntä")) {
                lomake.Ac_hyvaksy->trigger();
            } else if (toimi == QLatin1String("tilamuutos")) {
                lomake.Ac_TilaMuutos->trigger();
            } else {
                lomake.kysyPalkkamallinTiedot = [](Dataset &malli) {
                    malli.fieldByName(QStringLiteral("MalliNimi")).setValue(QStringLiteral("Malli"));
                    return true;
                };
                lomake.Act_TalletaMalli->trigger();
            }
            lomake.hide();
        });
        if (!ok || QTest::currentTestFailed() || !k->yritys->virheet.isEmpty())
            throw std::runtime_error(qPrintable(k->yritys->virheet.join('\n')));
        k->yritys->dm.reset();
    };
    koe.state = [this] {
        return crashtrial::dump(tietokanta(), {"VN_PALKAT", "VN_PalkkaRivit", "VN_HENKILOT", "VN_PK", "VN_PM_Mallit",
                                               "VN_PM_Rivit"});
    };
    QCOMPARE(crashtrial::run(koe), QString());
}

VX_TEST_MAIN(TestPalkkalomakeKatko)
#include "tst_palkkalomakekatko.moc"
