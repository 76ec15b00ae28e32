/*
 * Checks how TKausiveroilmoitus turns its text fields into the lines of the return file
 * (MuodostaAineisto) and of the archive (MuodostaArkisto). It also checks how LueKausiveroilmoitus
 * reads archive text back into the fields. `tayta` fills a March 2016 monthly return with defaults
 * plus the changes a test row gives. `kentta` reaches each field by its box code, and `otsikko`
 * holds the header lines expected in a file. initTestCase fixes the application version and the
 * clock, which appear in the header and the time stamp line; cleanupTestCase puts them back.
 */
#include "filings/tax/kausiveroilmoitus.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"
#include "platform/format/parse.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using Arvot = QMap<QString, QString>;

namespace {

// Returns a reference, so the caller can both read and assign the field. The code has to be one of
// the keys listed here. The map is built again on every call.
QString &kentta(TKausiveroilmoitus &ilmoitus, const QString &tunnus)
{
    const QMap<QString, QString TKausiveroilmoitus::*> kentat{
        {"010", &TKausiveroilmoitus::_010},     {"042", &TKausiveroilmoitus::_042},
        {"050", &TKausiveroilmoitus::_050},     {"052", &TKausiveroilmoitus::_052},
        {"053", &TKausiveroilmoitus::_053},     {"601", &TKausiveroilmoitus::_601},
        {"602", &TKausiveroilmoitus::_602},     {"603", &TKausiveroilmoitus::_603},
        {"604", &TKausiveroilmoitus::_604},     {"605", &TKausiveroilmoitus::_605},
        {"606", &TKausiveroilmoitus::_606},     {"607", &TKausiveroilmoitus::_607},
        {"608", &TKausiveroilmoitus::_608},     {"609", &TKausiveroilmoitus::_609},
        {"610_1", &TKausiveroilmoitus::_610_1}, {"610_2", &TKausiveroilmoitus::_610_2},
        {"610", &TKausiveroilmoitus::_610},     {"054", &TKausiveroilmoitus::_054},
        {"055", &TKausiveroilmoitus::_055},     {"056", &TKausiveroilmoitus::_056},
        {"057", &TKausiveroilmoitus::_057},     {"332", &TKausiveroilmoitus::_332},
        {"333", &TKausiveroilmoitus::_333},     {"334", &TKausiveroilmoitus::_334},
        {"335", &TKausiveroilmoitus::_335},
    };
    return ilmoitus.*kentat.value(tunnus);
}

// Fields left empty are omitted, so an unset field and an empty one compare the same.
Arvot kaikki(TKausiveroilmoitus &ilmoitus)
{
    Arvot arvot;
    for (const QString &tunnus : {"010", "042", "050", "052", "053", "601", "602", "603", "604", "605",
                                  "606", "607", "608", "609", "610_1", "610_2", "610", "054", "055",
                                  "056", "057", "332", "333", "334", "335"}) {
        const QString arvo = kentta(ilmoitus, tunnus);
        if (!arvo.isEmpty())
            arvot.insert(tunnus, arvo);
    }
    return arvot;
}

// A monthly return of March with every amount the form fills at zero,
// changed by `muutokset`.
void tayta(TKausiveroilmoitus &ilmoitus, const Arvot &muutokset)
{
    // 010 is the business ID, 042 the phone, 050 "K" the monthly period type ("Q" is quarterly),
    // 052 the month and 053 the year.
    Arvot arvot{{"010", "1234567-1"}, {"042", "040123"}, {"050", "K"}, {"052", "3"}, {"053", "2016"}};
    for (const QString &tunnus : {"601", "602", "603", "604", "605", "606", "607", "608", "609", "610_1",
                                  "610_2", "610"})
        arvot.insert(tunnus, "0,00");
    // Values in `muutokset` replace the defaults, so an empty string there blanks a field.
    arvot.insert(muutokset);
    for (auto i = arvot.cbegin(); i != arvot.cend(); ++i)
        kentta(ilmoitus, i.key()) = i.value();
}

// The expected file header. 048 carries the version set in initTestCase. No 198 line appears,
// because the year is 2016 and the clock is 9.4.2017.
const QStringList otsikko{"000:VSRTASKV", "010:1234567-1", "014:0000000-0_QM", "048:VX  2016.41.0.0",
                          "011:5", "050:K", "052:3", "053:2016", "042:040123"};

QStringList otsikolla(const QStringList &rivit)
{
    return otsikko + rivit + QStringList{"999:1"};
}

} // namespace

class TstKausiveroilmoitus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aineisto_data();
    void aineisto();
    void summaHylataan_data();
    void summaHylataan();
    void vuodesta2017Aikaleima();
    void myohemminTehtyAikaleima_data();
    void myohemminTehtyAikaleima();
    void virheellinenLuku_data();
    void virheellinenLuku();
    void aineistoJaArkistoSamassaOliossa();
    void arkisto();
    void arkistoLuetaanTakaisin();
    void arkistonLukija_data();
    void arkistonLukija();
    void tallennettuAineisto();

private:
    QString m_versio;
};

void TstKausiveroilmoitus::initTestCase()
{
    m_versio = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("2016.41.0.0");
    Clock::setFixed(QDateTime(QDate(2017, 4, 9), QTime(13, 14, 15)));
}

void TstKausiveroilmoitus::cleanupTestCase()
{
    QCoreApplication::setApplicationVersion(m_versio);
    Clock::reset();
}

// Expected lines show the formatting. "1234,5" becomes "1234,50" and "200" becomes "200,00". The
// zero rows of 601, 602, 609 and 610 appear in some cases and not others. 610_1, 610_2, 054, 055
// and 057 are never written to the file, and with 056 set and no amounts only 056 is written.
void TstKausiveroilmoitus::aineisto_data()
{
    QTest::addColumn<Arvot>("arvot");
    QTest::addColumn<QStringList>("rivit");

    QTest::newRow("palkat ja vero")
        << Arvot{{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}}
        << otsikolla({"601:1000,00", "602:200,00", "609:1000,00", "610:20,00"});
    QTest::newRow("palkat ilman ennakonpidätystä")
        << Arvot{{"601", "1000,00"}, {"609", "1000,00"}, {"610", "20,00"}}
        << otsikolla({"601:1000,00", "602:0,00", "609:1000,00", "610:20,00"});
    QTest::newRow("palkat ilman sairausvakuutusmaksua")
        << Arvot{{"601", "1000,00"}, {"602", "200,00"}}
        << otsikolla({"601:1000,00", "602:200,00", "609:0,00", "610:0,00"});
    QTest::newRow("vain ennakonpidätys")
        << Arvot{{"602", "50,00"}}
        << otsikolla({"602:50,00", "609:0,00", "610:0,00"});
    QTest::newRow("vain lähdevero")
        << Arvot{{"605", "500,00"}, {"606", "175,00"}}
        << otsikolla({"601:0,00", "602:0,00", "609:0,00", "610:0,00", "605:500,00", "606:175,00"});
    QTest::newRow("palkat ja lähdevero, nollarivit kerran")
        << Arvot{{"601", "1000,00"}, {"602", "200,00"}, {"605", "500,00"}, {"606", "175,00"}}
        << otsikolla({"601:1000,00", "602:200,00", "609:0,00", "610:0,00", "605:500,00", "606:175,00"});
    QTest::newRow("palkat ja lähdevero, maksu kerran")
        << Arvot{{"601", "1000,00"}, {"602", "200,00"}, {"605", "500,00"}, {"609", "1500,00"}, {"610", "30,00"}}
        << otsikolla({"601:1000,00", "602:200,00", "605:500,00", "609:1500,00", "610:30,00"});
    QTest::newRow("ei palkkoja")
        << Arvot{{"056", "1"}}
        << otsikolla({"056:1"});
    QTest::newRow("neljännesvuosi")
        << Arvot{{"050", "Q"}, {"052", "2"}, {"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"},
                 {"610", "20,00"}}
        << (QStringList{"000:VSRTASKV", "010:1234567-1", "014:0000000-0_QM", "048:VX  2016.41.0.0", "011:5",
                        "050:Q", "052:2", "053:2016", "042:040123", "601:1000,00", "602:200,00",
                        "609:1000,00", "610:20,00", "999:1"});
    QTest::newRow("yksi desimaali")
        << Arvot{{"601", "1234,5"}, {"602", "200"}, {"609", "1234,5"}, {"610", "26,78"}}
        << otsikolla({"601:1234,50", "602:200,00", "609:1234,50", "610:26,78"});
    QTest::newRow("kaikki summat")
        << Arvot{{"601", "1000,00"}, {"602", "200,00"}, {"603", "10,00"}, {"604", "190,00"}, {"605", "500,00"},
                 {"606", "175,00"}, {"607", "5,00"}, {"608", "170,00"}, {"609", "1500,00"}, {"610", "30,00"},
                 {"610_1", "31,00"}, {"610_2", "1,00"}, {"054", "x"}, {"055", "y"}, {"057", "z"}}
        << otsikolla({"601:1000,00", "602:200,00", "603:10,00", "604:190,00", "605:500,00", "606:175,00",
                      "607:5,00", "608:170,00", "609:1500,00", "610:30,00"});
    QTest::newRow("tyhjiä valinnaisia summia ei lueta")
        << Arvot{{"603", ""}, {"604", ""}, {"607", ""}, {"608", ""}, {"601", "1000,00"}, {"602", "200,00"},
                 {"609", "1000,00"}, {"610", "20,00"}}
        << otsikolla({"601:1000,00", "602:200,00", "609:1000,00", "610:20,00"});
    QTest::newRow("korjausperusteet")
        << Arvot{{"056", "1"}, {"332", "1"}, {"335", "1"}}
        << otsikolla({"056:1", "332:1", "335:1"});
    // With 010 and 042 empty, their lines are dropped from the header as well.
    QTest::newRow("ei y-tunnusta eikä puhelinta")
        << Arvot{{"010", ""}, {"042", ""}, {"056", "1"}}
        << (QStringList{"000:VSRTASKV", "014:0000000-0_QM", "048:VX  2016.41.0.0", "011:5", "050:K", "052:3",
                        "053:2016", "056:1", "999:1"});
}

void TstKausiveroilmoitus::aineisto()
{
    QFETCH(Arvot, arvot);
    QFETCH(QStringList, rivit);

    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, arvot);
    ilmoitus.MuodostaAineisto();
    // The whole list is compared, so the line order matters.
    QCOMPARE(ilmoitus.Rivit(), rivit);
}

void TstKausiveroilmoitus::summaHylataan_data()
{
    QTest::addColumn<Arvot>("arvot");
    // Holds the message expected from SummienVirhe and the builders.
    QTest::addColumn<QString>("virhe");   // empty: the record is written
    const QString negatiivinen = QStringLiteral(
        "%1: \"-100,00\" on negatiivinen. Verohallinnon lomakkeen kohtaan kirjoitetaan summa ilman miinusmerkkiä; "
        "jätä kohta nollaksi, jos siihen ei ole ilmoitettavaa.");
    const QMap<QString, QString> nimet{
        {"601", "601 Palkat ja muut ennakonpidätyksen alaiset suoritukset"},
        {"602", "602 Toimitetut ennakonpidätykset"},
        {"603", "603 Palkkatuki vähennetty ennakonpidätyksestä"},
        {"604", "604 Maksettava ennakonpidätys"},
        {"605", "605 Lähdeverolliset palkat"},
        {"606", "606 Palkoista peritty lähdevero"},
        {"607", "607 Palkkatuki vähennetty lähdeverosta"},
        {"608", "608 Maksettava lähdevero"},
        {"609", "609 Sairausvakuutusmaksun alaiset palkat"},
        {"610_1", "Palkoista laskettu sairausvakuutusmaksu"},
        {"610_2", "Sairausvakuutusmaksusta vähennettävät erät"},
        {"610", "610 Maksettava sairausvakuutusmaksu"},
    };
    // A figure worked out from the pays cannot be left at zero: its refusal
    // tells to correct the earlier period instead.
    const QString laskettu = QStringLiteral(
        "%1: \"-100,00\" on negatiivinen. Ohjelma laskee kohdan kauden palkoista, eikä kautta voi ilmoittaa "
        "negatiivisella summalla. Korjaa sen sijaan sen aiemman kauden ilmoitus, jonka palkkoja oikaisu koskee.");
    // Boxes the user types in get the "leave it at zero" message. Every other box is worked out
    // from the pays and gets the message that points to the earlier period.
    const QStringList kirjoitetut{"603", "607", "610_2"};
    // Every amount of the return below zero, the others at zero.
    for (auto n = nimet.cbegin(); n != nimet.cend(); ++n)
        QTest::addRow("%s -100", qPrintable(n.key()))
            << Arvot{{n.key(), "-100"}} << (kirjoitetut.contains(n.key()) ? negatiivinen : laskettu).arg(n.value());
    // Each deduction against its payment of 94,84.
    const QString suurempi = QStringLiteral(
        "%1 (%2) on suurempi kuin %3 (94,84). Vähennys voi olla enintään sen maksun suuruinen, josta se "
        "vähennetään: korjaa vähennys.");
    // Each deduction is tested against its payment of 94,84. 94,85 and 100,00 are refused, while
    // 94,84 and 0 pass. 99999999999 is shown as "99 999 999 999,00" with no-break spaces as the
    // thousands separator.
    for (const auto &[vahennys, maksu] : {std::pair{"603", "602"}, std::pair{"607", "606"}, std::pair{"610_2", "610_1"}}) {
        QTest::addRow("%s sentin yli", vahennys)
            << Arvot{{maksu, "94,84"}, {vahennys, "94,85"}}
            << suurempi.arg(nimet.value(vahennys), QStringLiteral("94,85"), nimet.value(maksu));
        QTest::addRow("%s 100,00", vahennys)
            << Arvot{{maksu, "94,84"}, {vahennys, "100,00"}}
            << suurempi.arg(nimet.value(vahennys), QStringLiteral("100,00"), nimet.value(maksu));
        QTest::addRow("%s 99999999999", vahennys)
            << Arvot{{maksu, "94,84"}, {vahennys, "99999999999"}}
            << suurempi.arg(nimet.value(vahennys), QStringLiteral("99 999 999 999,00").replace(u' ', QChar(0x00A0)),
                            nimet.value(maksu));
        QTest::addRow("%s maksun suuruinen", vahennys) << Arvot{{maksu, "94,84"}, {vahennys, "94,84"}} << QString();
        QTest::addRow("%s 0", vahennys) << Arvot{{maksu, "94,84"}, {vahennys, "0"}} << QString();
    }
}

// An amount the form does not take is written neither into the record nor
// into the archive: the builders refuse it naming the boxes, and no line is
// left, not even those of a return built before.
void TstKausiveroilmoitus::summaHylataan()
{
    QFETCH(Arvot, arvot);
    QFETCH(QString, virhe);
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, arvot);
    QCOMPARE(ilmoitus.SummienVirhe(), virhe);
    // Both builders are run through the same checks via pointers to member.
    for (const auto muodosta : {&TKausiveroilmoitus::MuodostaAineisto, &TKausiveroilmoitus::MuodostaArkisto}) {
        TKausiveroilmoitus edellinen;
        tayta(edellinen, {});
        (edellinen.*muodosta)();
        // A successful first build makes sure there are earlier lines that a refusal must clear.
        QVERIFY(!edellinen.Rivit().isEmpty());
        tayta(edellinen, arvot);
        if (virhe.isEmpty()) {
            (edellinen.*muodosta)();
            // A second build on the same object ends with "999:2" instead of "999:1".
            QCOMPARE(edellinen.Rivit().last(), QStringLiteral("999:2"));
            continue;
        }
        try {
            (edellinen.*muodosta)();
            QFAIL("no refusal");
        } catch (const TunnusTietoVirhe &e) {
            QCOMPARE(e.message(), virhe);
        }
        // After a refusal no lines remain, so the return built earlier cannot be saved.
        QCOMPARE(edellinen.Rivit(), QStringList());
    }
}

void TstKausiveroilmoitus::vuodesta2017Aikaleima()
{
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"053", "2017"}, {"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}});
    ilmoitus.MuodostaAineisto();
    // From 2017 a 198 line follows 010, holding the clock 9.4.2017 13:14:15 as day, month, year,
    // hour, minute, second: "09042017131415".
    QCOMPARE(ilmoitus.Rivit(),
             (QStringList{"000:VSRTASKV", "010:1234567-1", "198:09042017131415", "014:0000000-0_QM",
                          "048:VX  2016.41.0.0", "011:5", "050:K", "052:3", "053:2017", "042:040123",
                          "601:1000,00", "602:200,00", "609:1000,00", "610:20,00", "999:1"}));
}

void TstKausiveroilmoitus::myohemminTehtyAikaleima_data()
{
    QTest::addColumn<QDateTime>("tehty");
    QTest::addColumn<QString>("aikaleima");
    // A return of March 2016 made late: before 13.6.2017 without the time
    // stamp, from that day on with it, as in every file sent since.
    QTest::newRow("12.6.2017") << QDateTime(QDate(2017, 6, 12), QTime(23, 59, 59)) << QString();
    QTest::newRow("13.6.2017") << QDateTime(QDate(2017, 6, 13), QTime(0, 0, 0)) << "198:13062017000000";
    QTest::newRow("18.9.2017") << QDateTime(QDate(2017, 9, 18), QTime(10, 11, 12)) << "198:18092017101112";
    QTest::newRow("2018") << QDateTime(QDate(2018, 1, 10), QTime(8, 0, 0)) << "198:10012018080000";
}

void TstKausiveroilmoitus::myohemminTehtyAikaleima()
{
    QFETCH(QDateTime, tehty);
    QFETCH(QString, aikaleima);
    Clock::setFixed(tehty);
    // Puts back initTestCase's time rather than resetting the clock, because later tests expect
    // that time.
    const auto palauta = qScopeGuard([] { Clock::setFixed(QDateTime(QDate(2017, 4, 9), QTime(13, 14, 15))); });
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}});
    ilmoitus.MuodostaAineisto();
    QStringList odotetut = otsikolla({"601:1000,00", "602:200,00", "609:1000,00", "610:20,00"});
    if (!aikaleima.isEmpty())
        odotetut.insert(2, aikaleima);
    QCOMPARE(ilmoitus.Rivit(), odotetut);
}

void TstKausiveroilmoitus::virheellinenLuku_data()
{
    QTest::addColumn<Arvot>("arvot");
    QTest::newRow("vuosi puuttuu") << Arvot{{"053", ""}};
    QTest::newRow("vuosi ei ole luku") << Arvot{{"053", "2016a"}};
    QTest::newRow("palkat puuttuvat") << Arvot{{"601", ""}};
    QTest::newRow("palkat eivät ole luku") << Arvot{{"601", "1000,00 €"}};
    QTest::newRow("maksu ei ole luku") << Arvot{{"610", "abc"}};
    QTest::newRow("valinnainen summa ei ole luku") << Arvot{{"603", "x"}};
}

void TstKausiveroilmoitus::virheellinenLuku()
{
    QFETCH(Arvot, arvot);
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {});
    // The first build succeeds, so there are lines that the failing build must clear.
    ilmoitus.MuodostaAineisto();
    tayta(ilmoitus, arvot);
    QVERIFY_THROWS_EXCEPTION(ConvertError, ilmoitus.MuodostaAineisto());
    // The return built before is not left behind to be saved.
    QCOMPARE(ilmoitus.Rivit(), QStringList());
}

void TstKausiveroilmoitus::aineistoJaArkistoSamassaOliossa()
{
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"056", "1"}});
    ilmoitus.MuodostaAineisto();
    QCOMPARE(ilmoitus.Rivit().constLast(), QStringLiteral("999:1"));
    ilmoitus.MuodostaArkisto();
    QCOMPARE(ilmoitus.Rivit().constFirst(), QStringLiteral("000:VSRTASKV"));
    QCOMPARE(ilmoitus.Rivit().constLast(), QStringLiteral("999:2"));
    // The second build replaces the lines rather than appending to them, so the header appears
    // once.
    QCOMPARE(ilmoitus.Rivit().count(QStringLiteral("000:VSRTASKV")), 1);
}

void TstKausiveroilmoitus::arkisto()
{
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610_1", "21,00"},
                     {"610_2", "1,00"}, {"610", "20,00"}, {"055", "x"}, {"332", "1"}});
    ilmoitus.MuodostaArkisto();
    // Unlike the file, the archive has no 014, 048 or 198 lines. It lists every amount from 601 to
    // 610, including 610_1 and 610_2, even at 0,00; it keeps 055; and it leaves out 332.
    const QStringList rivit{"000:VSRTASKV", "010:1234567-1", "011:5", "042:040123", "050:K", "052:3",
                            "053:2016", "601:1000,00", "602:200,00", "603:0,00", "604:0,00", "605:0,00",
                            "606:0,00", "607:0,00", "608:0,00", "609:1000,00", "610_1:21,00", "610_2:1,00",
                            "610:20,00", "055:x", "999:1"};
    QCOMPARE(ilmoitus.Rivit(), rivit);
    // The text is the lines joined with CRLF, plus a final CRLF.
    QCOMPARE(ilmoitus.Teksti(), rivit.join("\r\n") + "\r\n");
}

void TstKausiveroilmoitus::arkistoLuetaanTakaisin()
{
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610_1", "21,00"},
                     {"610_2", "1,00"}, {"610", "20,00"}, {"054", "a"}, {"055", "b"}, {"056", "1"},
                     {"057", "c"}, {"332", "1"}, {"334", "1"}});
    ilmoitus.MuodostaArkisto();

    TKausiveroilmoitus luettu;
    LueKausiveroilmoitus(ilmoitus.Teksti(), luettu);
    Arvot odotettu = kaikki(ilmoitus);
    // 332 and 334 are not in the archive text, so they cannot come back; every other field must
    // survive the round trip.
    odotettu.remove("332");
    odotettu.remove("334");
    QCOMPARE(kaikki(luettu), odotettu);
}

void TstKausiveroilmoitus::arkistonLukija_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<Arvot>("arvot");

    // Each line is split at its first colon. Lines without a colon, empty values and codes not
    // listed in `kentta` are skipped. LF, CR, CRLF and blank lines all end a line, and spaces in a
    // value are kept.
    QTest::newRow("tyhjä") << QString() << Arvot{};
    QTest::newRow("ei kaksoispisteitä") << "VSRTASKV\r\n1234567-1\r\n" << Arvot{};
    QTest::newRow("arvossa kaksoispiste") << "042:040:123" << Arvot{{"042", "040:123"}};
    QTest::newRow("tyhjä arvo") << "010:\r\n601:" << Arvot{};
    QTest::newRow("muut tunnukset ohitetaan")
        << "000:VSRTASKV\r\n011:5\r\n198:09042017131415\r\n014:0000000-0_QM\r\n332:1\r\n610_3:1\r\n999:1\r\n"
        << Arvot{};
    QTest::newRow("rivinvaihdot LF ja CR")
        << "010:1234567-1\n052:3\r053:2016\r\n\n610_2:1,00" << Arvot{{"010", "1234567-1"}, {"052", "3"},
                                                                   {"053", "2016"}, {"610_2", "1,00"}};
    QTest::newRow("välilyönnit säilyvät") << "042: 040 123 " << Arvot{{"042", " 040 123 "}};
}

void TstKausiveroilmoitus::arkistonLukija()
{
    QFETCH(QString, teksti);
    QFETCH(Arvot, arvot);
    TKausiveroilmoitus ilmoitus;
    LueKausiveroilmoitus(teksti, ilmoitus);
    QCOMPARE(kaikki(ilmoitus), arvot);
}

void TstKausiveroilmoitus::tallennettuAineisto()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("kausivero.txt");
    TKausiveroilmoitus ilmoitus;
    tayta(ilmoitus, {{"605", "500,00"}, {"606", "175,00"}});
    ilmoitus.MuodostaAineisto();
    ilmoitus.Tallenna(polku);

    QFile tiedosto(polku);
    QVERIFY(tiedosto.open(QIODevice::ReadOnly));
    // The file is the lines with CRLF endings. With only withheld tax set, the zero rows of 601,
    // 602, 609 and 610 come before 605 and 606.
    QCOMPARE(tiedosto.readAll(),
             QByteArray("000:VSRTASKV\r\n010:1234567-1\r\n014:0000000-0_QM\r\n048:VX  2016.41.0.0\r\n011:5\r\n"
                        "050:K\r\n052:3\r\n053:2016\r\n042:040123\r\n601:0,00\r\n602:0,00\r\n609:0,00\r\n"
                        "610:0,00\r\n605:500,00\r\n606:175,00\r\n999:1\r\n"));
}

// Nothing here shows a window, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstKausiveroilmoitus)
#include "tst_kausiveroilmoitus.moc"
