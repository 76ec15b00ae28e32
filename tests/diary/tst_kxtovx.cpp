#include "data/dialogit.h"
#include "diary/kxtovx.h"
#include "framework/dialogfixture.h"
#include "payroll/virheviestit.h"
#include "platform/format/datetimeformat.h"
#include "testimain.h"

#include <QFileDialog>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimeZone>
#include <QToolBar>
#include <QtTest>

#include <ctime>

// The reader of the outside work-time export: its header lines and work
// units, and a bad line that stops it.
class TestKXtoVX : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    QString tiedosto(const QByteArray &sisalto)
    {
        const QString polku = m_tmp.filePath(QStringLiteral("tunnit.tti"));
        QFile f(polku);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(sisalto);
        return polku;
    }

    // "Lue aineisto" with the file chosen in its dialog.
    static void lueIkkunassa(TF_KXtoVX &w, const QString &polku)
    {
        w.show();
        kunAuki<QFileDialog>([polku](QFileDialog &d) { valitsePolku(d, polku); });
        w.Act_dataIns->trigger();
        QTRY_VERIFY(w.DBG_tyo->isVisible());
    }

private slots:
    void initTestCase() { SetShortDateFormat(QStringLiteral("d.M.yyyy")); }

    void lukee()
    {
        const kellox::Aineisto a = kellox::lue(tiedosto(
            "Raportti\tKes\xc3\xa4kuu\r\nTekij\xc3\xa4\tMaija\r\nLaskuttaja\r\n"
            "Asiakas\tTyyppi\tAlku\tLoppu\tMin\r\n"
            "Tila A\tHoito\t15.6.2017 8.00\t15.6.2017 9.30\t90\tTYPE_WORKUNIT\r\n"
            "Tila B\tAjo\t16.6.2017 7.15\t16.6.2017 7.45\t30\tTYPE_WORKUNIT\tx\r\n"));
        QCOMPARE(a.virhe, QString());
        QCOMPARE(a.raportti, QStringLiteral("Kesäkuu"));
        QCOMPARE(a.tekija, QStringLiteral("Maija"));
        // A header line without a tab leaves its value empty.
        QCOMPARE(a.laskuttaja, QString());
        QCOMPARE(a.tyot.size(), 2);
        QCOMPARE(a.tyot.at(0).tunnit, 1.5);
        const QTimeZone suomi(QByteArrayLiteral("Europe/Helsinki"));
        QCOMPARE(a.tyot.at(0).alku, QDateTime(QDate(2017, 6, 15), QTime(8, 0), suomi));
        QCOMPARE(a.tyot.at(1).loppu, QDateTime(QDate(2017, 6, 16), QTime(7, 45), suomi));
        // Seven fields: the first five are read.
        QCOMPARE(a.rivit.at(1), QStringLiteral("Tila B, Ajo, 16.6.2017 7.15, 16.6.2017 7.45, 30"));
    }

    void pysahtyyVirheelliseenRiviin_data()
    {
        QTest::addColumn<QByteArray>("rivi");
        QTest::newRow("kentät puuttuvat") << QByteArray("Tila C\tTYPE_WORKUNIT\t15.6.2017 8.00");
        QTest::newRow("minuutit") << QByteArray("Tila C\tHoito\t15.6.2017 8.00\t15.6.2017 9.00\tpaljon\tTYPE_WORKUNIT");
        QTest::newRow("alku") << QByteArray("Tila C\tHoito\t31.2.2017 8.00\t15.6.2017 9.00\t60\tTYPE_WORKUNIT");
    }

    void pysahtyyVirheelliseenRiviin()
    {
        QFETCH(QByteArray, rivi);
        const kellox::Aineisto a = kellox::lue(tiedosto("R\tr\nT\tt\nL\tl\n"
                                                         "Tila A\tHoito\t15.6.2017 8.00\t15.6.2017 9.30\t90\tTYPE_WORKUNIT\n"
                                                         + rivi + "\nTila B\tAjo\t16.6.2017 7.15\t16.6.2017 7.45\t30\tTYPE_WORKUNIT\n"));
        QVERIFY2(a.virhe.contains(QStringLiteral("Rivin 5")), qPrintable(a.virhe));
        QCOMPARE(a.tyot.size(), 1);
    }

    // Times that do not hold together: the unit is refused by its line, the
    // others are read, in the window as its user reads the file.
    void hylkaaRistiriitaisenRivin_data()
    {
        QTest::addColumn<QByteArray>("rivi");
        QTest::addColumn<QString>("syy");
        QTest::newRow("negatiiviset minuutit")
            << QByteArray("Tila C\tHoito\t15.6.2017 8.00\t15.6.2017 9.00\t-60\tTYPE_WORKUNIT")
            << QStringLiteral("Rivi 5: työaika on negatiivinen (-60 minuuttia)");
        QTest::newRow("loppu ennen alkua")
            << QByteArray("Tila C\tHoito\t15.6.2017 9.00\t15.6.2017 8.00\t60\tTYPE_WORKUNIT")
            << QStringLiteral("Rivi 5: loppu 15.6.2017 8.00 on ennen alkua 15.6.2017 9.00");
        QTest::newRow("minuutit eivät täsmää")
            << QByteArray("Tila C\tHoito\t15.6.2017 8.00\t15.6.2017 9.00\t600\tTYPE_WORKUNIT")
            << QStringLiteral("Rivi 5: työaika 600 minuuttia ei vastaa alun ja lopun väliä, 60 minuuttia");
    }

    // The file's times are Finland's clock: across the spring change of the
    // clock the verdict is the same whatever zone the machine is set to, a
    // time the clock skipped is refused, and so is a unit of years.
    void kellonSiirtoJaPituus_data()
    {
        QTest::addColumn<QByteArray>("vyohyke");
        for (const char *v : {"UTC", "Europe/Helsinki", "America/New_York", "Asia/Tokyo"})
            QTest::newRow(v) << QByteArray(v);
    }

    void kellonSiirtoJaPituus()
    {
        QFETCH(QByteArray, vyohyke);
        const QByteArray ennen = qgetenv("TZ");
        qputenv("TZ", vyohyke);
        tzset();
        const auto palauta = qScopeGuard([ennen] {
            if (ennen.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", ennen);
            tzset();
        });
        const QByteArray vuosia = QByteArray::number(QDate(2017, 1, 1).daysTo(QDate(4000, 1, 1)) * 24 * 60);
        const kellox::Aineisto a = kellox::lue(tiedosto(
            "R\tr\nT\tt\nL\tl\n"
            // 2.30 to 4.30 on the morning the clock went from 3 to 4: an hour's work.
            "Tila A\tHoito\t26.3.2017 2.30\t26.3.2017 4.30\t60\tTYPE_WORKUNIT\n"
            "Tila B\tHoito\t26.3.2017 3.30\t26.3.2017 5.00\t30\tTYPE_WORKUNIT\n"
            "Tila C\tHoito\t1.1.2017 0.00\t1.1.4000 0.00\t" + vuosia + "\tTYPE_WORKUNIT\n"
            "Tila D\tHoito\t15.6.2017 20.00\t16.6.2017 22.00\t1560\tTYPE_WORKUNIT\n"));
        QCOMPARE(a.virhe, QString());
        QCOMPARE(a.tyot.size(), 1);
        QCOMPARE(a.tyot.at(0).asiakas, QStringLiteral("Tila A"));
        QCOMPARE(a.tyot.at(0).tunnit, 1.0);
        QCOMPARE(a.rivit.at(0), QStringLiteral("Tila A, Hoito, 26.3.2017 2.30, 26.3.2017 4.30, 60"));
        QCOMPARE(a.hylatyt,
                 (QStringList {QStringLiteral("Rivi 5: alku 26.3.2017 3.30 ei ole Suomen aikaa: kello siirtyi silloin "
                                              "kesäaikaan tunnin eteenpäin"),
                               QStringLiteral("Rivi 6: työaika %1 minuuttia (alusta loppuun %1 minuuttia) on yli "
                                              "vuorokauden")
                                   .arg(QString::fromLatin1(vuosia)),
                               QStringLiteral("Rivi 7: työaika 1560 minuuttia (alusta loppuun 1560 minuuttia) on yli "
                                              "vuorokauden")}));
    }

    void hylkaaRistiriitaisenRivin()
    {
        QFETCH(QByteArray, rivi);
        QFETCH(QString, syy);
        VirheViestit viestit;
        AsetaKQViestit(&viestit);
        const auto palauta = qScopeGuard([] { AsetaKQViestit(nullptr); });
        AsetaVirheDialogi([](const QString &) {});
        const QStringList &virheet = viestit.virheet;
        const QString polku = tiedosto("R\tr\nT\tt\nL\tl\n"
                                       "Tila A\tHoito\t15.6.2017 8.00\t15.6.2017 9.30\t90\tTYPE_WORKUNIT\n"
                                       + rivi + "\nTila B\tAjo\t16.6.2017 7.15\t16.6.2017 7.45\t30\tTYPE_WORKUNIT\n");
        TF_KXtoVX w;
        lueIkkunassa(w, polku);
        QCOMPARE(w.DBG_tyo->rowCount(), 2);
        QCOMPARE(w.DBG_tyo->item(0, 0)->text(), QStringLiteral("Tila A"));
        QCOMPARE(w.DBG_tyo->item(1, 0)->text(), QStringLiteral("Tila B"));
        QCOMPARE(virheet.size(), 1);
        QVERIFY2(virheet.first().split(u'\n').contains(syy), qPrintable(virheet.first()));
    }

    // The window: read once, the reading buttons stay disabled; a row removed.
    void ikkuna()
    {
        AsetaVirheDialogi([](const QString &) {});
        const QString polku = tiedosto("R\tr\nT\tt\nL\tl\n"
                                       "Tila A\tHoito\t15.6.2017 8.00\t15.6.2017 9.30\t90\tTYPE_WORKUNIT\n"
                                       "Tila B\tAjo\t16.6.2017 7.15\t16.6.2017 7.45\t30\tTYPE_WORKUNIT\n");
        TF_KXtoVX w;
        w.show();
        QVERIFY(!w.DBG_tyo->isVisible());
        QVERIFY(!w.Act_import->isEnabled());
        lueIkkunassa(w, polku);
        QCOMPARE(w.DBG_tyo->rowCount(), 2);
        QCOMPARE(w.MemoKX->toPlainText().split(u'\n').mid(0, 4),
                 (QStringList {QStringLiteral("Raportti .: r"), QStringLiteral("Tekija ...: t"), QStringLiteral("Laskuttaja: l"),
                               QString()}));
        QVERIFY(!w.Act_dataIns->isEnabled());
        QVERIFY(!w.Act_LueAll->isEnabled());
        QVERIFY(w.Act_import->isEnabled());
        w.DBG_tyo->setCurrentCell(0, 0);
        w.Act_RiviDel->trigger();
        QCOMPARE(w.DBG_tyo->rowCount(), 1);
        QCOMPARE(w.DBG_tyo->item(0, 0)->text(), QStringLiteral("Tila B"));
    }
};

VX_TEST_MAIN(TestKXtoVX)
#include "tst_kxtovx.moc"
