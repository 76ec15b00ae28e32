// A transfer killed at any point leaves the bookkeeping and the pays either
// wholly as before or wholly transferred.

#include "kirjanpitoyritys.h"

#include "crashtrial/crashtrial.h"
#include "filings/bookkeeping/kpsiirto.h"

class TestKPSiirtoKaatuminen : public QObject {
    Q_OBJECT

private slots:
    void keskeytettySiirto()
    {
        KirjanpitoYritys y;
        for (int i = 1; i <= 40; ++i)
            y.lisaaPalkka(i, QDate(2017, 6, 1 + i % 28),
                          {{KirjanpitoYritys::Tuntipalkka, 1000 + i}, {KirjanpitoYritys::Myyntipalkkio, 124.0},
                           {KirjanpitoYritys::Ennakonpidatys, -200.0}},
                          21.6);
        QTemporaryDir tyo;
        const QString kansio = tyo.filePath(QStringLiteral("yritys"));
        const QString tiedosto = kansio + QStringLiteral("/") + Database::FileName;
        const QString malli = y.yritysHakemisto() + QStringLiteral("/") + Database::FileName;
        const QDateTime nyt(QDate(2017, 7, 2), QTime(9, 30));

        crashtrial::Trial koe;
        koe.arrange = [&] {
            QDir(kansio).removeRecursively();
            QVERIFY(QDir().mkpath(kansio));
            QVERIFY(QFile::copy(malli, tiedosto));
            QVERIFY(QFile::copy(TiedotDatPath(y.yritysHakemisto()), TiedotDatPath(kansio)));
        };
        koe.operation = [&] {
            Clock::FixedScope kello(nyt);
            YritysHakemisto = kansio + u'/';
            Database db;
            db.open(kansio);
            TDmKPSiirto siirto(db);
            KirjanpitoYritys::kesakuu(siirto);
            siirto.KirjaaSotu = true;
            siirto.Siirra();
        };
        koe.state = [&] { return crashtrial::dump(tiedosto, {QStringLiteral("vien"), QStringLiteral("VN_PALKAT")}); };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }
};

QTEST_MAIN(TestKPSiirtoKaatuminen)
#include "tst_kpsiirtokaatuminen.moc"
