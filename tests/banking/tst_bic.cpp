/*
 * Tests the lookup of a Finnish institution and its BIC from an IBAN, against the table file built
 * into the program and against a company's own PTILIT bank-account table. RahalaitosIBANista
 * answers from the built-in table alone. HaeBICTaiPankki uses the company database, named by
 * folder or by connection name, only for codes outside that table, and throws DatabaseError when
 * that table is needed but absent. julkaistut() holds the published rows, and both the file check
 * and the known-BIC cases are built from it. OnkoBICOikein judges only the form of a code;
 * OnTunnettuBIC judges whether the table lists it.
 */
#include "banking/bic.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QtTest>

namespace {

// A company folder whose bank-account table holds a few accounts.
void luoPankkitilit(const QString &kansio)
{
    Database tietokanta;
    tietokanta.open(kansio);
    tietokanta.execute(QStringLiteral("CREATE TABLE PTILIT (Nro INTEGER PRIMARY KEY, IBANTilinumero TEXT, BICKoodi TEXT)"));
    const QString lisays = QStringLiteral("INSERT INTO PTILIT (IBANTilinumero, BICKoodi) VALUES (?, ?)");
    // This row is the unique case, code 9, which lies outside the built-in table, so only the
    // stored row can answer it.
    tietokanta.execute(lisays, {QStringLiteral("FI58 9000 0100 0000 12"), QStringLiteral("TESTFIHH")});
    tietokanta.execute(lisays, {QStringLiteral("SE4550000000058398257466"), QStringLiteral("ESSESESS")});
    // The second identical row makes this account match twice, and pankkitilitaulu expects such an
    // ambiguous lookup to answer empty.
    tietokanta.execute(lisays, {QStringLiteral("SE4550000000058398257466"), QStringLiteral("ESSESESS")});
    // The account text holds a quote and SQL words; it must be found only as a literal value,
    // matching this row and nothing else.
    tietokanta.execute(lisays, {QStringLiteral("\" OR 1=1 --"), QStringLiteral("XXXXXXXX")});
}

// The table as the source publishes it: first code, last code, BIC.
const QList<std::tuple<const char *, const char *, const char *>> &julkaistut()
{
    // The order matches the file's. taulunLahdeJaRivit compares row i of the file with entry i
    // here, so reordering either one fails the test. Single codes have equal first and last codes,
    // ranges such as 402 to 403 cover each code between them, and codes in the gaps (401, 404) are
    // not listed.
    static const QList<std::tuple<const char *, const char *, const char *>> rivit = {
        {"1", "1", "NDEAFIHH"},       {"2", "2", "NDEAFIHH"},       {"31", "31", "HANDFIHH"},
        {"33", "33", "ESSEFIHX"},     {"34", "34", "DABAFIHX"},     {"36", "36", "SBANFIHH"},
        {"37", "37", "DNBAFIHX"},     {"38", "38", "SWEDFIHH"},     {"39", "39", "SBANFIHH"},
        {"400", "400", "ITELFIHH"},   {"402", "403", "ITELFIHH"},   {"405", "405", "HELSFIHH"},
        {"406", "408", "ITELFIHH"},   {"410", "412", "ITELFIHH"},   {"414", "421", "ITELFIHH"},
        {"423", "432", "ITELFIHH"},   {"435", "452", "ITELFIHH"},   {"454", "464", "ITELFIHH"},
        {"470", "478", "POPFFI22"},   {"479", "479", "POPFFI22"},   {"483", "493", "ITELFIHH"},
        {"495", "496", "ITELFIHH"},   {"497", "497", "HELSFIHH"},   {"5", "5", "OKOYFIHH"},
        {"6", "6", "AABAFI22"},       {"713", "713", "CITIFIHX"},   {"715", "715", "ITELFIHH"},
        {"717", "717", "BIGKFIH1"},   {"798", "798", "VPAYFIH2"},   {"799", "799", "HOLVFIHH"},
        {"8", "8", "DABAFIHH"},
    };
    return rivit;
}

// The shipped table's file, built into the program.
QString taulunTeksti()
{
    // The file is read from the Qt resource compiled into the program. An unreadable resource
    // gives an empty string, which taulunLahdeJaRivit rejects before anything else.
    QFile tiedosto(QStringLiteral(":/pankit/Rahalaitostunnukset.csv"));
    return tiedosto.open(QIODevice::ReadOnly) ? QString::fromUtf8(tiedosto.readAll()) : QString();
}

} // namespace

class TstBic : public QObject {
    Q_OBJECT
private slots:
    void rahalaitos_data();
    void rahalaitos();
    void taulunLahdeJaRivit();
    void haeBICTaiPankki();
    void pankkitilitaulu();
    void pankkitilitauluPuuttuu();
    void onTunnettuBIC_data();
    void onTunnettuBIC();
    void onkoBICOikein_data();
    void onkoBICOikein();
    void jokainenTaulunBICOnOikeaa();
};

void TstBic::rahalaitos_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("pankki");
    QTest::newRow("799 Holvi") << "FI2179900000000785" << "HOLVFIHH" << "Holvi";
    QTest::newRow("713 Citibank") << "FI2171300000000785" << "CITIFIHX" << "Citibank";
    QTest::newRow("717 Bigbank") << "FI2171700000000785" << "BIGKFIH1" << "Bigbank";
    QTest::newRow("715 savings banks' central bank") << "FI2171500000000785" << "ITELFIHH" << "Säästöpankkien Keskuspankki";
    QTest::newRow("405 Aktia") << "FI2140550000000785" << "HELSFIHH" << "Aktia Pankki";
    QTest::newRow("497 Aktia") << "FI2149700000000785" << "HELSFIHH" << "Aktia Pankki";
    QTest::newRow("470 POP") << "FI2147000000000785" << "POPFFI22" << "POP Pankki";
    QTest::newRow("478 POP") << "FI2147800000000785" << "POPFFI22" << "POP Pankki";
    // Code 479 shares the BIC of 470 to 478 yet has its own name, so the name is not derived from
    // the BIC; rows 400 and 464 show the same.
    QTest::newRow("479 Bonum") << "FI2147900000000785" << "POPFFI22" << "Bonum Pankki";
    QTest::newRow("400 savings banks") << "FI2140000000000785" << "ITELFIHH" << "Säästöpankkien Keskuspankki";
    QTest::newRow("464 savings banks") << "FI2146400000000785" << "ITELFIHH" << "Säästöpankit";
    QTest::newRow("36 S-Pankki") << "FI2136000000000785" << "SBANFIHH" << "S-Pankki";
    QTest::newRow("39 S-Pankki") << "FI2139000000000785" << "SBANFIHH" << "S-Pankki";
    QTest::newRow("8 Danske Bank") << "FI2180000000000785" << "DABAFIHH" << "Danske Bank";
    QTest::newRow("34 Danske Bank") << "FI2134000000000785" << "DABAFIHX" << "Danske Bank";
    QTest::newRow("1 Nordea") << "FI2112345600000785" << "NDEAFIHH" << "Nordea Pankki";
    QTest::newRow("2 Nordea") << "FI2120000000000785" << "NDEAFIHH" << "Nordea Pankki";
    QTest::newRow("5 OP") << "FI4950009420028730" << "OKOYFIHH" << "OP";
    QTest::newRow("6 Ålandsbanken") << "FI2166000000000785" << "AABAFI22" << "Ålandsbanken";
    QTest::newRow("31 Handelsbanken") << "FI2131000000000785" << "HANDFIHH" << "Handelsbanken";
    QTest::newRow("33 SEB") << "FI2133000000000785" << "ESSEFIHX" << "Skandinaviska Enskilda Banken";
    QTest::newRow("37 DNB") << "FI2137000000000785" << "DNBAFIHX" << "DNB Bank ASA";
    QTest::newRow("38 Swedbank") << "FI2138000000000785" << "SWEDFIHH" << "Swedbank";
    // Written as people write it.
    QTest::newRow("lower case with blanks") << "fi03 8000 1700 0000 12" << "DABAFIHH" << "Danske Bank";
    // Codes not in the table.
    QTest::newRow("9 not in the table") << "FI5890000100000012" << "" << "";
    // Codes 716, 401, 32 and 35 fall in gaps between published rows and must answer empty rather
    // than borrow a neighbour's BIC.
    QTest::newRow("716 not in the table") << "FI2171600000000785" << "" << "";
    QTest::newRow("401 not in the table") << "FI2140100000000785" << "" << "";
    QTest::newRow("32 not in the table") << "FI2132345600000785" << "" << "";
    QTest::newRow("35 not in the table") << "FI2135000000000785" << "" << "";
    // Not a Finnish IBAN.
    QTest::newRow("3 and a letter") << "FI213A000000000000" << "" << "";
    // This account has 17 characters, one short of the 18 a Finnish IBAN has.
    QTest::newRow("too short") << "FI211234560000078" << "" << "";
    QTest::newRow("foreign") << "SE4550000000058398257466" << "" << "";
    QTest::newRow("domestic") << "123456-785" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TstBic::rahalaitos()
{
    QFETCH(QString, tili);
    QFETCH(QString, bic);
    QFETCH(QString, pankki);
    // The BIC and the name are expected empty together whenever the code is unknown or the account
    // is not a Finnish IBAN.
    const Rahalaitos r = RahalaitosIBANista(tili);
    QCOMPARE(r.bic, bic);
    QCOMPARE(r.nimi, pankki);
}

// The shipped table names its source and holds the published rows, no more.
void TstBic::taulunLahdeJaRivit()
{
    const QString teksti = taulunTeksti();
    QVERIFY(!teksti.isEmpty());
    QVERIFY(teksti.contains(QStringLiteral("Finanssiala ry: Suomalaiset rahalaitostunnukset ja BIC-koodit")));
    QVERIFY(teksti.contains(QStringLiteral("https://www.finanssiala.fi/")));
    QStringList rivit;
    // Blank lines and '#' lines are dropped, so the source note can sit in comment lines. The
    // first remaining line must be the header.
    for (const QString &rivi : teksti.split(u'\n')) {
        if (!rivi.trimmed().isEmpty() && !rivi.startsWith(u'#'))
            rivit << rivi.trimmed();
    }
    QCOMPARE(rivit.takeFirst(), QStringLiteral("Alku;Loppu;BIC;Rahalaitos"));
    QCOMPARE(rivit.size(), julkaistut().size());
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        const auto &[alku, loppu, bic] = julkaistut().at(i);
        // Only the first three fields are compared; the fourth, the institution's name, is covered
        // by the rahalaitos rows.
        QCOMPARE(rivit.at(i).section(u';', 0, 2), QStringLiteral("%1;%2;%3").arg(alku, loppu, bic));
        // Every code of the row, at both ends, is answered with its BIC.
        for (const char *koodi : {alku, loppu}) {
            // For example, code 402 gives FI21402 padded with zeros to FI2140200000000000, 18
            // characters long.
            const QString tili = (QStringLiteral("FI21") + QLatin1String(koodi)).leftJustified(18, u'0');
            QCOMPARE(RahalaitosIBANista(tili).bic, QLatin1String(bic));
        }
    }
}

void TstBic::haeBICTaiPankki()
{
    // The second argument picks the answer: true gives the BIC, false the institution's name. An
    // empty company suffices because the table knows code 47.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2147345600000785"), true, QString()), QStringLiteral("POPFFI22"));
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2147345600000785"), false, QString()), QStringLiteral("POP Pankki"));
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI21 7990 0000 0007 85"), true, QString()), QStringLiteral("HOLVFIHH"));
}

void TstBic::pankkitilitaulu()
{
    QTemporaryDir kansio;
    luoPankkitilit(kansio.path());
    const QString yritys = kansio.path();

    // An account of an institution not in the table is looked up as written, in both modes.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI58 9000 0100 0000 12"), true, yritys), QStringLiteral("TESTFIHH"));
    // Outside the table there is no name to give, so name mode also answers with the stored BIC.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI58 9000 0100 0000 12"), false, yritys), QStringLiteral("TESTFIHH"));
    // Two matching accounts, or none, answer empty.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("SE4550000000058398257466"), true, yritys), QString());
    // An account in domestic form matches no stored row and answers empty.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("123456-785"), true, yritys), QString());
    // The account is a value, never part of the statement.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("\" OR 1=1 --"), true, yritys), QStringLiteral("XXXXXXXX"));
    // A quote-bearing text that matches no stored row answers empty, so the text is compared as a
    // whole value, not evaluated as a condition.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("x\" OR \"\"=\""), true, yritys), QString());

    // The database may also be named by its open connection.
    Database yhteys(QStringLiteral("DBVN"));
    yhteys.open(yritys);
    // The lowercase "dbvn" still finds the connection opened as "DBVN", so the connection name is
    // matched regardless of case.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI58 9000 0100 0000 12"), true, QStringLiteral("dbvn")),
             QStringLiteral("TESTFIHH"));
}

void TstBic::pankkitilitauluPuuttuu()
{
    QTemporaryDir tyhja;
    // "FI21 1234" is too short for the table, so the database is consulted. With no PTILIT table
    // the lookup throws rather than answering empty, and the next line requires that no database
    // file is left behind in the folder.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, HaeBICTaiPankki(QStringLiteral("FI21 1234"), true, tyhja.path()));
    QVERIFY(!QFileInfo::exists(tyhja.filePath(Database::FileName)));
    // An empty company name also throws when the table cannot answer.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, HaeBICTaiPankki(QStringLiteral("FI21 1234"), true, QString()));
    // An institution of the table needs no database.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2112345600000785"), true, tyhja.path()), QStringLiteral("NDEAFIHH"));
}

void TstBic::onTunnettuBIC_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<bool>("tunnettu");
    for (const auto &[alku, loppu, bic] : julkaistut()) {
        Q_UNUSED(loppu);
        // Each published row becomes a known case named by its first code, which is distinct
        // across rows.
        QTest::newRow(alku) << QString::fromLatin1(bic) << true;
    }
    QTest::newRow("not a BIC") << "CITIFIXX" << false;
    QTest::newRow("no longer used") << "TAPIFI22" << false;
    QTest::newRow("lower case") << "ndeafihh" << false;
    // ESSESESS passes OnkoBICOikein but not OnTunnettuBIC: known means listed in the shipped
    // table, not merely well formed.
    QTest::newRow("foreign") << "ESSESESS" << false;
    QTest::newRow("empty") << "" << false;
}

void TstBic::onTunnettuBIC()
{
    QFETCH(QString, bic);
    QFETCH(bool, tunnettu);
    QCOMPARE(OnTunnettuBIC(bic), tunnettu);
}

void TstBic::onkoBICOikein_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<bool>("oikein");
    // Eight or eleven characters pass, and the bank code must be upper-case letters.
    QTest::newRow("eight") << "NDEAFIHH" << true;
    QTest::newRow("eleven") << "NDEAFIHHXXX" << true;
    QTest::newRow("digit in the location") << "BIGKFIH1" << true;
    QTest::newRow("foreign") << "ESSESESS" << true;
    QTest::newRow("lower case") << "ndeafihh" << false;
    QTest::newRow("six") << "PANKKI" << false;
    QTest::newRow("nine") << "NDEAFIHHX" << false;
    QTest::newRow("digit in the bank code") << "ND3AFIHH" << false;
    // In the location part, the letter O second fails while the digit 0 passes, and a digit first
    // fails.
    QTest::newRow("location with the letter O second") << "NDEAFIHO" << false;
    QTest::newRow("location with 0 second") << "NDEAFIH0" << true;
    QTest::newRow("location with 1 first") << "NDEAFI1H" << false;
    QTest::newRow("blank") << "NDEA FIHH" << false;
    QTest::newRow("empty") << "" << false;
}

void TstBic::onkoBICOikein()
{
    QFETCH(QString, bic);
    QFETCH(bool, oikein);
    QCOMPARE(OnkoBICOikein(bic), oikein);
}

void TstBic::jokainenTaulunBICOnOikeaa()
{
    // Each listed BIC must also be well formed, so a mistyped table entry fails here.
    for (const auto &[alku, loppu, bic] : julkaistut())
        QVERIFY2(OnkoBICOikein(QLatin1String(bic)), bic);
}

QTEST_GUILESS_MAIN(TstBic)
#include "tst_bic.moc"
