/*
 * Checks that MuodostaKotimaisetTietueet turns a KotimainenAineisto and its list of
 * KotimainenMaksu into records of exactly 300 characters, in LM03 or MAKS form, and writes each
 * payment's VeloitusPVM back into the list. Payments are grouped into one batch per debit date,
 * earliest date first. Each batch is a batch record (00), one transaction record per payment (10,
 * or 14 in MAKS), a message record (19) when the reference or message runs past 70 characters, and
 * a sum record (90). A record of the wrong length makes the call fail with an error text, and only
 * the records built before it are kept. Every test runs with the clock fixed at Nyt, which fills
 * the creation date and time fields.
 */
#include "filings/payments/maksutietueet.h"
#include "platform/clock/clock.h"
#include "platform/format/windows1252.h"

#include <QtTest>

namespace {

// Fixed 'now' for every test. It is written as 150302 in creation-date fields and 1405 in the time
// field, because the seconds are dropped, and it is the date that past due dates are moved to.
const QDateTime Nyt(QDate(2015, 3, 2), QTime(14, 5, 9));
// Closing line of every length-error text; the leading \r separates it from the line before, as \r
// separates lines in the opening text too.
const QString AlaLaheta = QStringLiteral("\rÄLÄ LÄHETÄ TÄTÄ MAKSUAINEISTOA PANKKIIN!");

// Characters `alku`..`loppu` of a record, counted from 1 as the formats do.
QString kentta(const QString &tietue, int alku, int loppu)
{
    // Example: kentta(t, 42, 47) is mid(41, 6), the six characters 42..47 inclusive.
    return tietue.mid(alku - 1, loppu - alku + 1);
}

// Builds expected padding; for example, a 15-character name plus tyhjaa(20) fills a 35-character
// field.
QString tyhjaa(int n) { return QString(n, QLatin1Char(' ')); }

// Account 123456-785, which the records write as 12345600000785, with Tunnus 123 and a payer name
// holding ä, so field widths are counted in characters rather than bytes.
KotimainenAineisto aineisto(Tietuemuoto muoto = Tietuemuoto::LM03)
{
    KotimainenAineisto a;
    a.muoto = muoto;
    a.Tilinumero = QStringLiteral("123456-785");
    a.Tunnus = QStringLiteral("123");
    a.MaksajanNimi = QStringLiteral("Mäkelän Tila Oy");
    return a;
}

// Same payee each time, with reference type 1 and reference 1232 by default, so tests vary only
// date, amount and reference.
KotimainenMaksu maksu(const QDate &erapaiva, double summa, int viitetapa = 1, const QString &viite = QStringLiteral("1232"))
{
    KotimainenMaksu m;
    m.EraPVM = erapaiva;
    m.ToiNimi = QStringLiteral("Virtanen Ville");
    m.ToiKatuOs = QStringLiteral("Kujatie 1");
    m.ToiPosNro = QStringLiteral("00100");
    m.ToiPosOs = QStringLiteral("HELSINKI");
    m.ToiTiliNro = QStringLiteral("423456-7818");
    m.ViiteTapa = viitetapa;
    m.Viite = viite;
    m.LaskunSumma = summa;
    return m;
}

// Letters A..Z repeating (length 28 ends ...ZAB), so the point where a long text is split between
// records shows in the expected fields.
QString kirjainjono(int pituus)
{
    QString teksti;
    for (int i = 0; i < pituus; ++i)
        teksti += QLatin1Char(char('A' + i % 26));
    return teksti;
}

} // namespace

// init and cleanup run around every slot, so the fixed clock covers each test and nothing outside
// them.
class TstMaksutietueet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eratPaivittain();
    void lm03Eratietue();
    void lm03Tapahtumatietue();
    void lm03Summatietue();
    void viiteTaiViesti_data();
    void viiteTaiViesti();
    void viestitietue();
    void maksTietueet();
    void pituusVirheet_data();
    void pituusVirheet();
    void peitettyTilinumero();
    void kiinteaJaMennytPaiva();
    void pankkikoodi_data();
    void pankkikoodi();
    void yhdistyvatMerkitKirjoitetaanKirjaimina_data();
    void yhdistyvatMerkitKirjoitetaanKirjaimina();

private:
    // Keeps the clock fixed at Nyt while alive; it is created in init and dropped in cleanup.
    std::unique_ptr<Clock::FixedScope> m_kello;
};

void TstMaksutietueet::init()
{
    m_kello = std::make_unique<Clock::FixedScope>(Nyt);
}

void TstMaksutietueet::cleanup()
{
    m_kello.reset();
}

void TstMaksutietueet::eratPaivittain()
{
    // The later due date is listed first, so the expected order proves batches follow date and not
    // input order: 3/4 with two payments, then 3/6 with one.
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 6), 10), maksu(QDate(2015, 3, 4), 1234.5),
                                     maksu(QDate(2015, 3, 4), 0.5)};
    // maksut is passed by reference and comes back sorted by debit date with VeloitusPVM set, as
    // the last two checks expect.
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(aineisto(), maksut);
    QVERIFY2(tulos.onnistui(), qPrintable(tulos.virhe));
    QStringList lajit;
    for (const QString &tietue : tulos.rivit) {
        QCOMPARE(tietue.size(), 300);
        lajit << kentta(tietue, 1, 6);
    }
    QCOMPARE(lajit, QStringList({"LM0300", "LM0310", "LM0310", "LM0390", "LM0300", "LM0310", "LM0390"}));
    QCOMPARE(kentta(tulos.rivit.at(0), 42, 47), QStringLiteral("150304"));
    // Sum of the 3/4 batch: 2 payments, 1234.50 + 0.50 = 1235.00, written in cents as 123500
    // zero-padded to 13 digits.
    QCOMPARE(kentta(tulos.rivit.at(3), 36, 41), QStringLiteral("000002"));
    QCOMPARE(kentta(tulos.rivit.at(3), 42, 54), QStringLiteral("0000000123500"));
    QCOMPARE(kentta(tulos.rivit.at(4), 42, 47), QStringLiteral("150306"));
    // Sum of the 3/6 batch: one payment of 10.00, written as 1000 cents.
    QCOMPARE(kentta(tulos.rivit.at(6), 36, 41), QStringLiteral("000001"));
    QCOMPARE(kentta(tulos.rivit.at(6), 42, 54), QStringLiteral("0000000001000"));
    // Each payment carries the due date it was written with.
    QCOMPARE(maksut.at(0).VeloitusPVM, QDate(2015, 3, 4));
    QCOMPARE(maksut.at(2).VeloitusPVM, QDate(2015, 3, 6));
}

void TstMaksutietueet::lm03Eratietue()
{
    KotimainenAineisto a = aineisto();
    // pankkikoodi leaves this as aineisto() builds it and expects 225..234 blank, but here 135 and
    // 224..234 are filled.
    a.NaytaAineisto = true;
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1)};
    const QString era = MuodostaKotimaisetTietueet(a, maksut).rivit.value(0);
    QCOMPARE(era.size(), 300);
    QCOMPARE(kentta(era, 1, 6), QStringLiteral("LM0300"));
    // The payer account gets zeros after its first six digits to reach 14: 123456 + 00000785.
    QCOMPARE(kentta(era, 7, 20), QStringLiteral("12345600000785"));
    // Tunnus is zero-padded on the right-aligned side here, but the sum record writes it
    // left-aligned and space-padded.
    QCOMPARE(kentta(era, 21, 29), QStringLiteral("000000123"));
    QCOMPARE(kentta(era, 30, 35), QStringLiteral("150302"));
    // HHMM from 14:05:09; the seconds are not written.
    QCOMPARE(kentta(era, 36, 39), QStringLiteral("1405"));
    // Bank code taken from the start of the account, space-padded to two characters; pankkikoodi
    // covers other accounts.
    QCOMPARE(kentta(era, 40, 41), QStringLiteral("1 "));
    // Debit date of this batch, in YYMMDD.
    QCOMPARE(kentta(era, 42, 47), QStringLiteral("150304"));
    QCOMPARE(kentta(era, 48, 82), QStringLiteral("Mäkelän Tila Oy") + tyhjaa(20));
    QCOMPARE(kentta(era, 83, 134), tyhjaa(52));
    QCOMPARE(kentta(era, 135, 135), QStringLiteral("1"));
    QCOMPARE(kentta(era, 136, 223), tyhjaa(88));
    QCOMPARE(kentta(era, 224, 234), QStringLiteral("011111111A1"));
    QCOMPARE(kentta(era, 235, 300), tyhjaa(66));
}

void TstMaksutietueet::lm03Tapahtumatietue()
{
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1234.5)};
    const QString tapahtuma = MuodostaKotimaisetTietueet(aineisto(), maksut).rivit.value(1);
    QCOMPARE(tapahtuma.size(), 300);
    QCOMPARE(kentta(tapahtuma, 1, 6), QStringLiteral("LM0310"));
    QCOMPARE(kentta(tapahtuma, 7, 20), QStringLiteral("12345600000785"));
    QCOMPARE(kentta(tapahtuma, 21, 50), QStringLiteral("Virtanen Ville") + tyhjaa(16));
    QCOMPARE(kentta(tapahtuma, 51, 70), QStringLiteral("Kujatie 1") + tyhjaa(11));
    // Postcode and post office share one 20-character field, joined by a single space.
    QCOMPARE(kentta(tapahtuma, 71, 90), QStringLiteral("00100 HELSINKI") + tyhjaa(6));
    // Payee account 423456-7818: here the zeros go after the seventh digit (4234567 + 0000 + 818),
    // unlike the payer's account, which is padded after the sixth.
    QCOMPARE(kentta(tapahtuma, 91, 104), QStringLiteral("42345670000818"));
    // Position 108 is the reference type, 1 here; viiteTaiViesti checks it for the other types.
    QCOMPARE(kentta(tapahtuma, 105, 108), QStringLiteral(" 891"));
    // Reference 1232 right-aligned over 20 digits with leading zeros.
    QCOMPARE(kentta(tapahtuma, 109, 128), QStringLiteral("00000000000000001232"));
    QCOMPARE(kentta(tapahtuma, 129, 180), tyhjaa(52));
    QCOMPARE(kentta(tapahtuma, 181, 186), QStringLiteral("150304"));
    // Amount in cents over 12 digits: 1234.5 becomes 123450.
    QCOMPARE(kentta(tapahtuma, 187, 198), QStringLiteral("000000123450"));
    QCOMPARE(kentta(tapahtuma, 199, 300), tyhjaa(102));
}

void TstMaksutietueet::lm03Summatietue()
{
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1234.5)};
    const QString summa = MuodostaKotimaisetTietueet(aineisto(), maksut).rivit.value(2);
    QCOMPARE(summa.size(), 300);
    QCOMPARE(kentta(summa, 1, 6), QStringLiteral("LM0390"));
    QCOMPARE(kentta(summa, 7, 20), QStringLiteral("12345600000785"));
    // Here Tunnus is left-aligned and space-padded, unlike in the batch record.
    QCOMPARE(kentta(summa, 21, 29), QStringLiteral("123      "));
    QCOMPARE(kentta(summa, 30, 35), QStringLiteral("150302"));
    // Number of payments in the batch, followed at 42..54 by the batch total in cents.
    QCOMPARE(kentta(summa, 36, 41), QStringLiteral("000001"));
    QCOMPARE(kentta(summa, 42, 54), QStringLiteral("0000000123450"));
    QCOMPARE(kentta(summa, 55, 300), tyhjaa(246));
}

void TstMaksutietueet::viiteTaiViesti_data()
{
    QTest::addColumn<int>("tapa");
    QTest::addColumn<QString>("viite");
    QTest::addColumn<QString>("lohko");
    // Type 1 drops the space in "12 32" and zero-pads it to 20 digits, and the rest of the
    // 70-character block is blank.
    QTest::newRow("1: reference") << 1 << "12 32" << QString(16, QLatin1Char('0')) + "1232" + tyhjaa(50);
    // Types 2 and 5 write the message left-aligned in the 70-character block.
    QTest::newRow("2: message") << 2 << "Palkka" << "Palkka" + tyhjaa(64);
    QTest::newRow("5: message") << 5 << "Palkka" << "Palkka" + tyhjaa(64);
    // Type 7 takes the text as given, with the reference and the message together.
    QTest::newRow("7: reference and message") << 7 << "00000000000000001232Palkka maaliskuu"
                                              << "00000000000000001232Palkka maaliskuu" + tyhjaa(34);
}

void TstMaksutietueet::viiteTaiViesti()
{
    QFETCH(int, tapa);
    QFETCH(QString, viite);
    QFETCH(QString, lohko);
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1, tapa, viite)};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(aineisto(), maksut);
    QVERIFY2(tulos.onnistui(), qPrintable(tulos.virhe));
    QCOMPARE(tulos.rivit.size(), 3);
    // The type digit sits just before the 70-character block at 109..178.
    QCOMPARE(kentta(tulos.rivit.at(1), 108, 108), QString::number(tapa));
    QCOMPARE(kentta(tulos.rivit.at(1), 109, 178), lohko);
}

void TstMaksutietueet::viestitietue()
{
    // 100 characters, 20 digits then 80 letters: 70 fit in the transaction record and the other 30
    // spill into a message record.
    const QString viite = QString(20, QLatin1Char('1')) + kirjainjono(80);
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1, 7, viite)};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(aineisto(), maksut);
    QVERIFY2(tulos.onnistui(), qPrintable(tulos.virhe));
    // Batch, transaction, message, sum: the message record follows right after its transaction.
    QCOMPARE(tulos.rivit.size(), 4);
    const QString viesti = tulos.rivit.at(2);
    QCOMPARE(kentta(viesti, 1, 6), QStringLiteral("LM0319"));
    QCOMPARE(kentta(viesti, 7, 20), QStringLiteral("12345600000785"));
    QCOMPARE(kentta(viesti, 21, 50), QStringLiteral("Virtanen Ville") + tyhjaa(16));
    QCOMPARE(kentta(viesti, 91, 104), QStringLiteral("42345670000818"));
    // Characters 71..100 of the text (mid(70, 30)) in a 35-wide field, leaving 5 blanks.
    QCOMPARE(kentta(viesti, 105, 139), viite.mid(70, 30) + tyhjaa(5));
    QCOMPARE(kentta(viesti, 140, 300), tyhjaa(161));
    // 70 characters or fewer need no message record.
    maksut = {maksu(QDate(2015, 3, 4), 1, 7, viite.left(70))};
    QCOMPARE(MuodostaKotimaisetTietueet(aineisto(), maksut).rivit.size(), 3);
}

void TstMaksutietueet::maksTietueet()
{
    // The same 100-character type-7 text as in viestitietue, so MAKS also needs a message record.
    const QString viite = QString(20, QLatin1Char('1')) + kirjainjono(80);
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1234.5, 7, viite)};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(aineisto(Tietuemuoto::MAKS), maksut);
    QVERIFY2(tulos.onnistui(), qPrintable(tulos.virhe));
    QCOMPARE(tulos.rivit.size(), 4);
    for (const QString &tietue : tulos.rivit)
        QCOMPARE(tietue.size(), 300);

    const QString era = tulos.rivit.at(0);
    // The MAKS batch record writes zeros where LM03 has the account and Tunnus.
    QCOMPARE(kentta(era, 1, 29), QStringLiteral("MAKS00") + QString(23, QLatin1Char('0')));
    QCOMPARE(kentta(era, 30, 39), QStringLiteral("1503021405"));
    // Bank code 1 is still written, but the debit-date field is zeros and no payer name follows.
    QCOMPARE(kentta(era, 40, 47), QStringLiteral("1 000000"));
    QCOMPARE(kentta(era, 48, 134), tyhjaa(87));
    QCOMPARE(kentta(era, 224, 234), QStringLiteral("0") + tyhjaa(10));

    const QString tapahtuma = tulos.rivit.at(1);
    // MAKS transactions are type 14 and still carry the payer account.
    QCOMPARE(kentta(tapahtuma, 1, 20), QStringLiteral("MAKS14") + QStringLiteral("12345600000785"));
    // Payee street and postal fields are left blank in MAKS.
    QCOMPARE(kentta(tapahtuma, 51, 90), tyhjaa(40));
    QCOMPARE(kentta(tapahtuma, 108, 108), QStringLiteral("7"));
    // 179..180 are 00 in MAKS, where LM03 leaves 129..180 blank.
    QCOMPARE(kentta(tapahtuma, 179, 180), QStringLiteral("00"));
    // The same 12-digit cents amount as LM03, followed by a 0 at 199 where LM03 is blank.
    QCOMPARE(kentta(tapahtuma, 187, 199), QStringLiteral("0000001234500"));

    const QString viesti = tulos.rivit.at(2);
    QCOMPARE(kentta(viesti, 1, 6), QStringLiteral("MAKS19"));
    // The MAKS message record leaves payee name and address blank.
    QCOMPARE(kentta(viesti, 21, 90), tyhjaa(70));

    const QString summa = tulos.rivit.at(3);
    // Sum record: 14 zeros in place of the account and blanks in place of Tunnus.
    QCOMPARE(kentta(summa, 1, 29), QStringLiteral("MAKS90") + QString(14, QLatin1Char('0')) + tyhjaa(9));
    QCOMPARE(kentta(summa, 36, 54), QStringLiteral("000001") + QStringLiteral("0000000123450"));
    QCOMPARE(kentta(summa, 55, 73), tyhjaa(19));
    // MAKS has zeros at 74..79, where LM03 is blank from 55 on.
    QCOMPARE(kentta(summa, 74, 79), QStringLiteral("000000"));
    QCOMPARE(kentta(summa, 80, 300), tyhjaa(221));
}

void TstMaksutietueet::pituusVirheet_data()
{
    QTest::addColumn<int>("muoto");
    QTest::addColumn<QString>("tili");
    QTest::addColumn<int>("viitetapa");
    QTest::addColumn<QString>("virhe");
    QTest::addColumn<int>("tietueita");
    // Every expected error is this line, then the length message, then AlaLaheta.
    const QString alku = QStringLiteral("Aineiston luonti epäonnistui!\r");
    // This account makes a 298-character batch record, so the call fails before any record is
    // kept.
    QTest::newRow("bank group 0") << 0 << "923456-785" << 1 << alku + "Erätietueen pituus väärin: 298" + AlaLaheta << 0;
    // An IBAN as the payer's account makes the batch record 302 characters long.
    QTest::newRow("IBAN as payer") << 0 << "FI2112345600000785" << 1
                                   << alku + "Erätietueen pituus väärin: 302" + AlaLaheta << 0;
    // Reference type 3 gives a 230-character transaction record in either form; the batch record
    // before it is kept, so one record remains.
    QTest::newRow("LM03, reference type 3") << 0 << "123456-785" << 3
                                            << alku + "Tapahtumatietueen pituus väärin: 230" + AlaLaheta << 1;
    QTest::newRow("MAKS, reference type 3") << 1 << "123456-785" << 3
                                            << alku + "Tapahtumatietueen pituus väärin: 230" + AlaLaheta << 1;
}

void TstMaksutietueet::pituusVirheet()
{
    QFETCH(int, muoto);
    QFETCH(QString, tili);
    QFETCH(int, viitetapa);
    QFETCH(QString, virhe);
    QFETCH(int, tietueita);
    // muoto 0 selects LM03; any other value selects MAKS.
    KotimainenAineisto a = aineisto(muoto == 0 ? Tietuemuoto::LM03 : Tietuemuoto::MAKS);
    a.Tilinumero = tili;
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1, viitetapa)};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(a, maksut);
    QVERIFY(!tulos.onnistui());
    QCOMPARE(tulos.virhe, virhe);
    QCOMPARE(tulos.rivit.size(), tietueita);
    // A failed run leaves VeloitusPVM invalid.
    QVERIFY(!maksut.first().VeloitusPVM.isValid());
}

void TstMaksutietueet::peitettyTilinumero()
{
    KotimainenAineisto a = aineisto();
    a.PeitaTilinumero = true;
    // A 100-character text adds a message record, so masking is checked on all four record kinds.
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1, 7, QString(100, QLatin1Char('1')))};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(a, maksut);
    QCOMPARE(tulos.rivit.size(), 4);
    for (const QString &tietue : tulos.rivit)
        QCOMPARE(kentta(tietue, 7, 20), QString(14, QLatin1Char('x')));
}

void TstMaksutietueet::kiinteaJaMennytPaiva()
{
    // Past due dates become today; a fixed date puts every payment in one batch.
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 2, 1), 1), maksu(QDate(2015, 3, 9), 2)};
    KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(aineisto(), maksut);
    // 2/1 is past, so it is debited today (3/2), while 3/9 makes its own batch: 3 + 3 records.
    QCOMPARE(tulos.rivit.size(), 6);
    QCOMPARE(kentta(tulos.rivit.at(0), 42, 47), QStringLiteral("150302"));
    QCOMPARE(kentta(tulos.rivit.at(1), 181, 186), QStringLiteral("150302"));
    QCOMPARE(maksut.at(0).VeloitusPVM, Nyt.date());

    KotimainenAineisto a = aineisto();
    // A set VeloitusPaiva overrides both due dates, so there is one batch of two payments: 4
    // records.
    a.VeloitusPaiva = QDate(2015, 3, 5);
    // maksut still carries VeloitusPVM from the first call; the loop below expects every entry
    // overwritten with 3/5.
    tulos = MuodostaKotimaisetTietueet(a, maksut);
    QCOMPARE(tulos.rivit.size(), 4);
    QCOMPARE(kentta(tulos.rivit.at(3), 36, 41), QStringLiteral("000002"));
    for (const KotimainenMaksu &m : maksut)
        QCOMPARE(m.VeloitusPVM, QDate(2015, 3, 5));
}

void TstMaksutietueet::pankkikoodi_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("koodi");
    QTest::addColumn<QString>("loppu");
    // Only the group 1 row expects a 0 at 224, after 88 blanks; the other rows expect 136..300 all
    // blank.
    const QString ryhma1Loppu = tyhjaa(88) + QLatin1Char('0') + tyhjaa(76);
    // Each row gives an account and the bank code expected at 40..41: one digit space-padded, or
    // two digits for 31 and 37, while 47 yields 4 like 42.
    QTest::newRow("group 1") << "123456-785" << "1 " << ryhma1Loppu;
    QTest::newRow("group 2") << "313456-785" << "31" << tyhjaa(165);
    QTest::newRow("group 9") << "373456-785" << "37" << tyhjaa(165);
    QTest::newRow("group 8") << "423456-7818" << "4 " << tyhjaa(165);
    QTest::newRow("group 10") << "473456-7818" << "4 " << tyhjaa(165);
    QTest::newRow("group 13") << "823456-785" << "8 " << tyhjaa(165);
}

void TstMaksutietueet::pankkikoodi()
{
    QFETCH(QString, tili);
    QFETCH(QString, koodi);
    QFETCH(QString, loppu);
    KotimainenAineisto a = aineisto();
    a.Tilinumero = tili;
    QList<KotimainenMaksu> maksut = {maksu(QDate(2015, 3, 4), 1)};
    const QString era = MuodostaKotimaisetTietueet(a, maksut).rivit.value(0);
    QCOMPARE(kentta(era, 40, 41), koodi);
    QCOMPARE(kentta(era, 136, 300), loppu);
}

// Texts typed as base letters and combining marks are the letters they
// spell, each one character of its field.
void TstMaksutietueet::yhdistyvatMerkitKirjoitetaanKirjaimina_data()
{
    // tietue picks the record (0 batch, 1 transaction); alku..loppu is the field to read.
    QTest::addColumn<int>("tietue");
    QTest::addColumn<int>("alku");
    QTest::addColumn<int>("loppu");
    QTest::addColumn<QString>("odotettu");
    QTest::newRow("payer's name") << 0 << 48 << 82 << QStringLiteral("M\u00E4kel\u00E4n Tila Oy") + tyhjaa(20);
    QTest::newRow("payee's name") << 1 << 21 << 50 << QStringLiteral("\u00C5kerstr\u00F6m \u00C4ij\u00E4") + tyhjaa(16);
    QTest::newRow("address") << 1 << 51 << 70 << QStringLiteral("M\u00E4ntytie 1") + tyhjaa(10);
    QTest::newRow("post office") << 1 << 71 << 90 << QStringLiteral("00100 J\u00E4ms\u00E4") + tyhjaa(9);
    QTest::newRow("message") << 1 << 109 << 178 << QStringLiteral("Palkka h\u00E4m\u00E4r\u00E4st\u00E4") + tyhjaa(54);
}

void TstMaksutietueet::yhdistyvatMerkitKirjoitetaanKirjaimina()
{
    QFETCH(int, tietue);
    QFETCH(int, alku);
    QFETCH(int, loppu);
    QFETCH(QString, odotettu);
    KotimainenAineisto a = aineisto();
    // Decomposed input: each ä is a followed by U+0308. Composed, the name is 15 characters and
    // fills its 35-character field with 20 blanks.
    a.MaksajanNimi = QStringLiteral("Ma\u0308kela\u0308n Tila Oy");
    KotimainenMaksu m = maksu(QDate(2015, 3, 4), 1, 5, QStringLiteral("Palkka ha\u0308ma\u0308ra\u0308sta\u0308"));
    m.ToiNimi = QStringLiteral("A\u030Akerstro\u0308m A\u0308ija\u0308");
    m.ToiKatuOs = QStringLiteral("Ma\u0308ntytie 1");
    m.ToiPosOs = QStringLiteral("Ja\u0308msa\u0308");
    QList<KotimainenMaksu> maksut = {m};
    const KotimaisetTietueet tulos = MuodostaKotimaisetTietueet(a, maksut);
    QVERIFY2(tulos.onnistui(), qPrintable(tulos.virhe));
    QCOMPARE(tulos.rivit.size(), 3);
    // The field holds the composed letters at the widths of the precomposed strings in the data
    // rows.
    QCOMPARE(kentta(tulos.rivit.at(tietue), alku, loppu), odotettu);
    bool ok = false;
    // The whole record must convert to Windows-1252 with ok set and keep 300 characters, so no
    // combining mark can be left in it.
    QCOMPARE(toWindows1252(tulos.rivit.at(tietue), &ok).size(), 300);
    QVERIFY(ok);
}

QTEST_GUILESS_MAIN(TstMaksutietueet)
#include "tst_maksutietueet.moc"
