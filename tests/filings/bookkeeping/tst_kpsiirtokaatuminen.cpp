// A transfer killed at any point leaves the bookkeeping and the pays either
// wholly as before or wholly transferred, also when the bookkeeping is the
// next fiscal year's in the "stv" folder's database of its own.

#include "kirjanpitoyritys.h"

#include "crashtrial/crashtrial.h"
#include "filings/bookkeeping/kpsiirto.h"
#include "framework/company/tiedotdat.h"
#include "platform/ini/inifile.h"
#include "testimain.h"

namespace {

// Pays of June 2017 with wages, a VAT row, withholding and social security,
// and a correcting pay whose net pay and contribution are negative.
void lisaaPalkat(KirjanpitoYritys &y, int maara)
{
    for (int i = 1; i <= maara; ++i)
        y.lisaaPalkka(i, QDate(2017, 6, 1 + i % 28),
                      {{KirjanpitoYritys::Tuntipalkka, 1000 + i}, {KirjanpitoYritys::Myyntipalkkio, 124.0},
                       {KirjanpitoYritys::Ennakonpidatys, -200.0}},
                      21.6);
    y.lisaaPalkka(maara + 1, QDate(2017, 6, 29),
                  {{KirjanpitoYritys::Tuntipalkka, -1500.0}, {KirjanpitoYritys::Ennakonpidatys, 300.0}}, -32.4);
}

// The trial of June's transfer on a copy in `kansio` of the company `malli`
// (with its "stv" folder when `stv`); `tila` tells what the copy holds.
crashtrial::Trial kesakuunSiirto(const QString &malli, const QString &kansio, bool stv,
                                 std::function<QString()> tila)
{
    crashtrial::Trial koe;
    koe.arrange = [=] {
        QDir(kansio).removeRecursively();
        QVERIFY(QDir().mkpath(kansio));
        QStringList kansiot = {QString()};
        if (stv)
            kansiot << QStringLiteral("/stv");
        for (const QString &k : std::as_const(kansiot)) {
            QVERIFY(QDir().mkpath(kansio + k));
            QVERIFY(QFile::copy(malli + k + u'/' + Database::FileName, kansio + k + u'/' + Database::FileName));
        }
        QVERIFY(QFile::copy(TiedotDatPath(malli), TiedotDatPath(kansio)));
    };
    koe.operation = [=] {
        Clock::FixedScope kello(QDateTime(QDate(2017, 7, 2), QTime(9, 30)));
        YritysHakemisto = kansio + u'/';
        Database db;
        db.open(kansio);
        TDmKPSiirto siirto(db);
        KirjanpitoYritys::kesakuu(siirto);
        siirto.KirjaaSotu = true;
        siirto.Siirra();
    };
    koe.state = std::move(tila);
    return koe;
}

} // namespace

class TestKPSiirtoKaatuminen : public QObject {
    Q_OBJECT

private slots:
    void keskeytettySiirto()
    {
        KirjanpitoYritys y;
        lisaaPalkat(y, 40);
        QTemporaryDir tyo;
        const QString kansio = tyo.filePath(QStringLiteral("yritys"));
        const QString tiedosto = kansio + u'/' + Database::FileName;
        const crashtrial::Trial koe = kesakuunSiirto(y.yritysHakemisto(), kansio, false, [tiedosto] {
            return crashtrial::dump(tiedosto, {QStringLiteral("vien"), QStringLiteral("VN_PALKAT")});
        });
        QCOMPARE(crashtrial::run(koe), QString());
    }

    // The postings go to the "stv" folder's file, the pays' marks to the
    // company's: both files are whole before or whole after.
    void keskeytettySiirtoSeuraavalleTilikaudelle()
    {
        KirjanpitoYritys y;
        const QString stv = y.yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        KirjanpitoYritys::luoKirjanpito(stv);
        IniFile(TiedotDatPath(y.yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        y.asetaTilikausi(QStringLiteral("STK"), 2017, 1, 2017, 12);
        y.asetaTilikausi(QStringLiteral("TK"), 2016, 1, 2016, 12);
        lisaaPalkat(y, 20);
        QTemporaryDir tyo;
        const QString kansio = tyo.filePath(QStringLiteral("yritys"));
        const QString tiedosto = kansio + u'/' + Database::FileName;
        const QString stvTiedosto = kansio + QStringLiteral("/stv/") + Database::FileName;
        const crashtrial::Trial koe = kesakuunSiirto(y.yritysHakemisto(), kansio, true, [tiedosto, stvTiedosto] {
            return crashtrial::dump(tiedosto, {QStringLiteral("VN_PALKAT"), QStringLiteral("vien")})
                   + crashtrial::dump(stvTiedosto, {QStringLiteral("vien")});
        });
        QCOMPARE(crashtrial::run(koe), QString());
        // Made whole, the transfer posts into the "stv" folder's file and
        // leaves both files in the WAL mode again.
        koe.arrange();
        koe.operation();
        const QString viennit = crashtrial::dump(stvTiedosto, {QStringLiteral("vien")});
        QVERIFY(viennit.contains(QStringLiteral("Palkanmaksu")));
        QVERIFY(viennit.contains(QStringLiteral("Saatava työntekijältä Aho Anna")));
        for (const QString &k : {kansio, kansio + QStringLiteral("/stv")}) {
            Database db;
            db.openReadOnly(k);
            QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        }
    }
};

VX_TEST_MAIN(TestKPSiirtoKaatuminen)
#include "tst_kpsiirtokaatuminen.moc"
