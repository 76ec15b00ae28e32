/*
 * Checks how the data module turns an employee's stored identity code into a birth date. init
 * builds a fresh company for each test, and lisaaHetulla inserts employee 5 with the code under
 * test before HaeHloHETU(5) reads it back. Readable codes must give the listed date. Empty codes
 * and codes of unhandled length must give a null date. Unreadable codes must throw a runtime_error
 * whose text names the employee, and no case may add anything to the company's virheet list.
 */
#include "palkkayritys.h"

#include <stdexcept>
#include "testimain.h"

// The employee's birth date read from the identity code: the century comes
// from the century sign, and a code whose date cannot be read is an error
// with a text for the user.
class TestHloHetu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void syntymaaika_data();
    void syntymaaika();
    void lukukelvotonHetu_data();
    void lukukelvotonHetu();
    void puuttuvaTyontekija();

private:
    void lisaaHetulla(const QString &hetu);

    // Rebuilt for every test, so the employee 5 inserted by one test is not present in the next.
    std::unique_ptr<PalkkaYritys> m_y;
};

void TestHloHetu::init()
{
    m_y = std::make_unique<PalkkaYritys>();
}

void TestHloHetu::cleanup()
{
    m_y.reset();
}

// Always inserts TekijaNro 5 named Äijälä Liisa; the expected error text in lukukelvotonHetu
// quotes that name as "Äijälä Liisa", so changing either breaks that comparison.
void TestHloHetu::lisaaHetulla(const QString &hetu)
{
    m_y->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                            "VALUES (5, 'Äijälä', 'Liisa', ?)"),
             {hetu});
}

void TestHloHetu::syntymaaika_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<QDate>("pvm");
    // For "131052-308T" the first six digits give day 13, month 10 and year 52, and '-' puts the
    // year in the 1900s, so the result is 13.10.1952; in the same way '+' on row 55 gives 1880.
    QTest::newRow("1900s, minus") << QStringLiteral("131052-308T") << QDate(1952, 10, 13);
    QTest::newRow("1915, sign Y") << QStringLiteral("010315Y123A") << QDate(1915, 3, 1);
    QTest::newRow("1900s, sign U") << QStringLiteral("290260U1234") << QDate(1960, 2, 29);
    QTest::newRow("2005, sign A") << QStringLiteral("150605A123B") << QDate(2005, 6, 15);
    QTest::newRow("2023, sign B") << QStringLiteral("010123B123C") << QDate(2023, 1, 1);
    QTest::newRow("2010, sign F") << QStringLiteral("311210F1234") << QDate(2010, 12, 31);
    QTest::newRow("1800s, plus") << QStringLiteral("010180+123D") << QDate(1880, 1, 1);
    QTest::newRow("temporary code") << QStringLiteral("010190-UUUU") << QDate(1990, 1, 1);
    // An eight-digit value is read as day, month and a four-digit year: 24, 12 and 1915.
    QTest::newRow("birth date DDMMYYYY") << QStringLiteral("24121915") << QDate(1915, 12, 24);
    QTest::newRow("ten characters") << QStringLiteral("010101A123") << QDate(2001, 1, 1);
    // These inputs give a null date without throwing, unlike the malformed codes in
    // lukukelvotonHetu_data.
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("seven characters") << QStringLiteral("0101191") << QDate();
    QTest::newRow("nine characters") << QStringLiteral("010119150") << QDate();
}

void TestHloHetu::syntymaaika()
{
    QFETCH(QString, hetu);
    QFETCH(QDate, pvm);
    lisaaHetulla(hetu);
    QCOMPARE(m_y->avaa().HaeHloHETU(5), pvm);
    QVERIFY(m_y->virheet.isEmpty());
}

void TestHloHetu::lukukelvotonHetu_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::newRow("letters in the year") << QStringLiteral("0101AB-123X");
    QTest::newRow("unknown century sign") << QStringLiteral("010115Z1234");
    QTest::newRow("lower-case century sign") << QStringLiteral("010115a1234");
    QTest::newRow("blank for the sign") << QStringLiteral("010115 1234");
    QTest::newRow("day that does not exist") << QStringLiteral("310215-123X");
    QTest::newRow("month 13") << QStringLiteral("011315-123X");
    QTest::newRow("birth date with a letter") << QStringLiteral("3112199x");
    QTest::newRow("birth date 29.2. of a common year") << QStringLiteral("29021915");
}

void TestHloHetu::lukukelvotonHetu()
{
    QFETCH(QString, hetu);
    lisaaHetulla(hetu);
    TDModVN &dm = m_y->avaa();
    // teksti stays empty if nothing is thrown, so the comparison below then fails instead of
    // passing.
    QString teksti;
    try {
        dm.HaeHloHETU(5);
    } catch (const std::runtime_error &e) {
        teksti = QString::fromUtf8(e.what());
    }
    QCOMPARE(teksti, QStringLiteral("Henkilön Äijälä Liisa hetu -kenttään on väärin syötetty syntymäaika. Tarkista "
                                    "kyseisen työntekijän perustiedoista hetu -kenttä ja siinä oleva päivämäärä."));
    // The error goes to the caller only; nothing is reported on the way.
    QVERIFY(m_y->virheet.isEmpty());
}

void TestHloHetu::puuttuvaTyontekija()
{
    // An employee number with no row gives a null date and reports nothing.
    QCOMPARE(m_y->avaa().HaeHloHETU(99), QDate());
    QVERIFY(m_y->virheet.isEmpty());
}

VX_TEST_MAIN(TestHloHetu)
#include "tst_hlohetu.moc"
