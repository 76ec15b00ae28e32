/*
 * Checks how a period tax return is named on disk, which year's PDF template a period uses, and
 * how a return becomes the list of PDF form fields that fill that template. The naming and
 * template-year tests compare single calls with fixed answers. The field-list tests build a return
 * with ilmoitus, put the expected middle part between alku and loppu, and compare the whole list
 * with KausiveroLomakkeenKentat. The filling tests make a template with TeePdfLomake, fill it
 * through KausiveroLomake, save it and read every field back with LuePdfKentat.
 */
#include "filings/tax/kausiveroilmoitus.h"
#include "filings/tax/kausiverolomake.h"
#include "filings/tax/kausiverotiedostot.h"
#include "framework/forms/formutils.h"

#include "pdflomakkeet/pdflomakkeet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Kentat = QList<QPair<QString, QString>>;
using Summat = QMap<QString, QString>;

// Runs without a GUI, and each slot that writes files uses its own temporary folder, so the slots
// do not depend on one another's files.
class TstKausiverotiedostot : public QObject {
    Q_OBJECT

private slots:
    void nimet();
    void seuraavaVapaaNimi();
    void pohjanVuosi_data();
    void pohjanVuosi();
    void lomakkeenArvot_data();
    void lomakkeenArvot();
    void lomakkeenKentat_data();
    void lomakkeenKentat();
    void korjausRastittaa1012();
    void vuoden2010Kentat();
    void lomakkeenTaytto();
    void puuttuvaKenttaOhitetaan();
    void lukukelvotonPohja();
};

void TstKausiverotiedostot::nimet()
{
    const QString kansio = QStringLiteral("/a/");
    QCOMPARE(SahkoisenAineistonNimi(kansio, "1234567-1", "2", "2016"),
             QStringLiteral("/a/VEROOAVV_1234567-1_TAS_2_2016.txt"));
    QCOMPARE(SahkoisenKopionNimi(kansio, "1234567-1", "2", "2016"),
             QStringLiteral("/a/VEROOAVV_1234567-1_TAS_2_2016_kopio.txt"));
    QCOMPARE(KausiveroPdfNimi(kansio, "1234567-1", "2016", "2"),
             QStringLiteral("/a/VXkausiveroilmoitus_1234567-1_2016_2.pdf"));
    QCOMPARE(KausiveroPohjanNimi(QStringLiteral("/perus/"), 2016), QStringLiteral("/perus/2016_Kausiveroilmoitus.pdf"));
}

void TstKausiverotiedostot::seuraavaVapaaNimi()
{
    QTemporaryDir kansio;
    const QString nimi = SahkoisenAineistonNimi(kansio.path() + u'/', "1234567-1", "2", "2016");
    // While no file has the name yet, UniqueFileName gives the name back unchanged.
    QCOMPARE(UniqueFileName(nimi), nimi);
    QFile(nimi).open(QIODevice::WriteOnly);
    // Once a file with that name exists, the letter A goes just before the extension, so the
    // business ID, period and year stay readable in the name.
    QCOMPARE(UniqueFileName(nimi), kansio.path() + QStringLiteral("/VEROOAVV_1234567-1_TAS_2_2016A.txt"));
}

void TstKausiverotiedostot::pohjanVuosi_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<bool>("neljannes");
    QTest::addColumn<int>("kausi");
    QTest::addColumn<int>("odotettu");
    // The rows mark where the template year changes: 2009 gives 0, and March 2011 and the first
    // quarter of 2011 still use the 2010 template. April 2011 and the second quarter of 2011 use
    // their own year.
    QTest::newRow("2009") << 2009 << false << 5 << 0;
    QTest::newRow("2010") << 2010 << false << 1 << 2010;
    QTest::newRow("2011 maaliskuu") << 2011 << false << 3 << 2010;
    QTest::newRow("2011 huhtikuu") << 2011 << false << 4 << 2011;
    QTest::newRow("2011 Q1") << 2011 << true << 1 << 2010;
    QTest::newRow("2011 Q2") << 2011 << true << 2 << 2011;
    QTest::newRow("2012") << 2012 << false << 1 << 2012;
    QTest::newRow("2016 Q2") << 2016 << true << 2 << 2016;
}

void TstKausiverotiedostot::pohjanVuosi()
{
    QFETCH(int, vuosi);
    QFETCH(bool, neljannes);
    QFETCH(int, kausi);
    QFETCH(int, odotettu);
    QCOMPARE(KausiveroPohjanVuosi(vuosi, neljannes, kausi), odotettu);
}

void TstKausiverotiedostot::lomakkeenArvot_data()
{
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<Kentat>("odotettu");
    // A value with a comma splits into whole euros under the field and cents under the field with
    // ;s, and spaces around the cents are dropped, so "10, 05" gives 10 and 05. An empty value
    // gives no field. Fields 1000 and 1006 keep the whole text, comma included.
    QTest::newRow("summa") << "601" << "1234,50" << Kentat{{"601", "1234"}, {"601;s", "50"}};
    QTest::newRow("sentit välilyönnein") << "602" << "10, 05" << Kentat{{"602", "10"}, {"602;s", "05"}};
    QTest::newRow("ilman pilkkua") << "052;1" << "2" << Kentat{{"052;1", "2"}};
    QTest::newRow("tyhjä") << "601" << "" << Kentat{};
    QTest::newRow("nimi kokonaan") << "1000" << "Maatila, Oy" << Kentat{{"1000", "Maatila, Oy"}};
    QTest::newRow("yhteissumma kokonaan") << "1006" << "20,00" << Kentat{{"1006", "20,00"}};
}

void TstKausiverotiedostot::lomakkeenArvot()
{
    QFETCH(QString, kentta);
    QFETCH(QString, arvo);
    QFETCH(Kentat, odotettu);
    QCOMPARE(LomakkeenArvot(kentta, arvo), odotettu);
}

namespace {

// A monthly return of 2016 with every amount zero unless given.
TKausiveroilmoitus *ilmoitus(const Summat &summat, const QString &vuosi = QStringLiteral("2016"))
{
    // The caller owns the returned object; each test wraps it in a unique_ptr.
    auto *i = new TKausiveroilmoitus;
    i->_010 = QStringLiteral("1234567-1");
    i->_050 = QStringLiteral("K");
    i->_052 = QStringLiteral("3");
    i->_053 = vuosi;
    // Fields 603, 604, 607 and 608 stay empty unless summat gives them a value, so only the years
    // that use them fill them.
    for (QString *s : {&i->_601, &i->_602, &i->_605, &i->_606, &i->_609, &i->_610, &i->_610_1, &i->_610_2})
        *s = QStringLiteral("0,00");
    const QMap<QString, QString *> kentat{{"601", &i->_601}, {"602", &i->_602}, {"603", &i->_603},
                                         {"604", &i->_604}, {"605", &i->_605}, {"606", &i->_606},
                                         {"607", &i->_607}, {"608", &i->_608}, {"609", &i->_609},
                                         {"610", &i->_610}};
    // The keys of summat must be among 601 to 610, because for any other key value() returns a
    // null pointer, which is then written through.
    for (auto it = summat.cbegin(); it != summat.cend(); ++it)
        *kentat.value(it.key()) = it.value();
    return i;
}

Kentat alku()
{
    // The name, business ID and phone fields open every expected list, in this order.
    return {{"1000", "Maatila Oy"}, {"010", "1234567-1"}, {"042", "040 123"}};
}

Kentat loppu()
{
    // The month and year fields close every expected list; the year follows the return's own year,
    // which is 2016 unless the test gives another.
    return {{"052;1", "3"}, {"053;1", "2016"}};
}

} // namespace

void TstKausiverotiedostot::lomakkeenKentat_data()
{
    QTest::addColumn<Summat>("summat");
    QTest::addColumn<Kentat>("valissa");
    // The comparison is exact, so order and repeats count: with no withholding the list runs 601,
    // 609, 610, 602, and with source tax only, 601 and 602 appear both before and after 606.
    // Returns with every amount zero add nothing between alku and loppu.
    QTest::newRow("palkat") << Summat{{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}}
                            << Kentat{{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}};
    QTest::newRow("palkat ilman pidätystä") << Summat{{"601", "1000,00"}}
                                            << Kentat{{"601", "1000,00"}, {"609", "0,00"}, {"610", "0,00"},
                                                      {"602", "0,00"}};
    QTest::newRow("vain lähdevero") << Summat{{"605", "500,00"}, {"606", "175,00"}}
                                    << Kentat{{"605", "500,00"}, {"601", "0,00"}, {"602", "0,00"},
                                              {"606", "175,00"}, {"601", "0,00"}, {"602", "0,00"}};
    QTest::newRow("ei palkkoja") << Summat{} << Kentat{};
}

void TstKausiverotiedostot::lomakkeenKentat()
{
    QFETCH(Summat, summat);
    QFETCH(Kentat, valissa);
    std::unique_ptr<TKausiveroilmoitus> i(ilmoitus(summat));
    QCOMPARE(KausiveroLomakkeenKentat(*i, QStringLiteral("Maatila Oy"), QStringLiteral("040 123")),
             alku() + valissa + loppu());
}

void TstKausiverotiedostot::korjausRastittaa1012()
{
    std::unique_ptr<TKausiveroilmoitus> i(ilmoitus({}));
    // Setting 333 and 335 also ticks check box 1012, which comes before them, and each ticked box
    // is written as Yes.
    i->_333 = QStringLiteral("1");
    i->_335 = QStringLiteral("1");
    QCOMPARE(KausiveroLomakkeenKentat(*i, QStringLiteral("Maatila Oy"), QStringLiteral("040 123")),
             (alku() + Kentat{{"1012", "Yes"}, {"333", "Yes"}, {"335", "Yes"}} + loppu()));
}

void TstKausiverotiedostot::vuoden2010Kentat()
{
    std::unique_ptr<TKausiveroilmoitus> i(
        ilmoitus({{"601", "1000,00"}, {"602", "200,00"}, {"603", "50,00"}, {"604", "150,00"}, {"607", "0,00"},
                  {"608", "0,00"}, {"609", "1000,00"}, {"610", "20,00"}},
                 QStringLiteral("2010")));
    const Kentat kentat = KausiveroLomakkeenKentat(*i, QStringLiteral("Maatila Oy"), QStringLiteral("040 123"));
    // For 2010, fields 603 and 604 come before the name fields, and three totals follow the year.
    // Field 1006 is 1002 plus 1004: 150,00 + 20,00 = 170,00.
    const Kentat odotettu = Kentat{{"603", "50,00"}, {"604", "150,00"}} + alku()
        + Kentat{{"601", "1000,00"}, {"602", "200,00"}, {"609", "1000,00"}, {"610", "20,00"}}
        + Kentat{{"052;1", "3"}, {"053;1", "2010"}}
        + Kentat{{"1002", "150,00"}, {"1004", "20,00"}, {"1006", "170,00"}};
    QCOMPARE(kentat, odotettu);
}

void TstKausiverotiedostot::lomakkeenTaytto()
{
    QTemporaryDir kansio;
    const QString pohja = kansio.filePath(QStringLiteral("2016_Kausiveroilmoitus.pdf"));
    // The first list names text fields and the second names check boxes, so 1012 and 332 read back
    // as PDF names and not as text.
    TeePdfLomake(pohja, {"1000", "010", "601", "601;s", "052;1", "053;1"}, {"1012", "332"});
    const QString tulos = kansio.filePath(QStringLiteral("tulos.pdf"));
    {
        // The block ends lomake before tulos is read back.
        KausiveroLomake lomake(pohja);
        lomake.AsetaKentta(QStringLiteral("1000"), QStringLiteral("Maatila, Oy"));
        lomake.AsetaKentta(QStringLiteral("601"), QStringLiteral("1234,50"));
        lomake.AsetaKentta(QStringLiteral("052;1"), QStringLiteral("2"));
        lomake.AsetaKentta(QStringLiteral("1012"), QStringLiteral("Yes"));
        lomake.Tallenna(tulos);
    }
    // Text fields that were never set read back empty. The ticked box reads /Yes and the unticked
    // one /Off. Field 601 is split into euros and cents, while 1000 keeps its comma.
    const Kentat odotettu{{"1000", "Maatila, Oy"}, {"010", ""},      {"601", "1234"}, {"601;s", "50"},
                          {"052;1", "2"},          {"053;1", ""},    {"1012", "/Yes"}, {"332", "/Off"}};
    QCOMPARE(LuePdfKentat(tulos), odotettu);
}

void TstKausiverotiedostot::puuttuvaKenttaOhitetaan()
{
    QTemporaryDir kansio;
    const QString pohja = kansio.filePath(QStringLiteral("pohja.pdf"));
    TeePdfLomake(pohja, {"601"}, {});
    const QString tulos = kansio.filePath(QStringLiteral("tulos.pdf"));
    KausiveroLomake lomake(pohja);
    // A field the template does not have is skipped without an error, and later fields are still
    // set.
    lomake.AsetaKentta(QStringLiteral("999"), QStringLiteral("1,00"));
    lomake.AsetaKentta(QStringLiteral("601"), QStringLiteral("7"));
    lomake.Tallenna(tulos);
    QCOMPARE(LuePdfKentat(tulos), (Kentat{{"601", "7"}}));
}

void TstKausiverotiedostot::lukukelvotonPohja()
{
    QTemporaryDir kansio;
    const QString pohja = kansio.filePath(QStringLiteral("rikki.pdf"));
    QFile f(pohja);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("ei pdf");
    f.close();
    // A file that is not a PDF makes the constructor throw, so the failure shows before any field
    // is set.
    QVERIFY_THROWS_EXCEPTION(std::exception, KausiveroLomake{pohja});
}

QTEST_GUILESS_MAIN(TstKausiverotiedostot)
#include "tst_kausiverotiedostot.moc"
