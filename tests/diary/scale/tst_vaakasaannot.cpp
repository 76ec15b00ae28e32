#include "diary/scale/painosaannot.h"
#include "diary/scale/vaakajasennin.h"
#include "diary/scale/viivakoodi.h"

#include <QtTest>

using namespace painosaannot;

Q_DECLARE_METATYPE(QList<double>)
Q_DECLARE_METATYPE(viivakoodi::Kohde)

namespace {

// The weights of the lines read, in order.
QList<double> painot(const TVaakaJasennin::Tulos &t)
{
    QList<double> p;
    for (const TVaakaJasennin::Rivi &r : t.rivit)
        if (r.paino)
            p << *r.paino;
    return p;
}

// Each line of a result as one text: its weight, or its refused text and reason.
QStringList rivit(const TVaakaJasennin::Tulos &t)
{
    QStringList r;
    for (const TVaakaJasennin::Rivi &rivi : t.rivit)
        r << (rivi.paino ? QString::number(*rivi.paino, 'f', 3) : rivi.hylatty.rivi + u'|' + rivi.hylatty.syy);
    return r;
}

} // namespace

// The station's rules apart from its window: the scale's lines, the
// weighing and its limits, the barcode wedge and the worker codes.
class TestVaakasaannot : public QObject {
    Q_OBJECT

private slots:
    void jasennys_data()
    {
        QTest::addColumn<QStringList>("palat");
        QTest::addColumn<QList<double>>("lukemat");
        QTest::addColumn<QString>("jaljella");
        const auto rivi = [](const char *nimi, QStringList palat, QList<double> lukemat, QString jaljella = {}) {
            QTest::newRow(nimi) << palat << lukemat << jaljella;
        };
        rivi("tasattu kg", {"  12.34 kg\r\n"}, {12.34});
        rivi("etuosa ennen tyhjää", {"AB,CD,  12.34 kg\r\n"}, {12.34});
        rivi("pelkkä luku", {"12.34\r\n"}, {12.34});
        rivi("nollalukema", {"  0.00 kg\r\n"}, {0.0});
        rivi("miinusmerkkinen nolla", {"  -0.000 kg\r\n"}, {0.0});
        rivi("KG isoin kirjaimin", {"  6.000 KG\r\n"}, {6.0});
        rivi("kahdessa osassa", {"  12.3", "4 kg\r\n"}, {12.34});
        // Every line of a read counts, the oldest first.
        rivi("kaksi kg-riviä kerralla", {"  12.34 kg\r\n  12.36 kg\r\n"}, {12.34, 12.36});
        rivi("kaksi riviä ilman kg:ta", {"12.34\r\n 5.0\r\n"}, {12.34, 5.0});
        rivi("kymmenen riviä kerralla",
             {"  1 kg\r\n  2 kg\r\n  3 kg\r\n  4 kg\r\n  5 kg\r\n  6 kg\r\n  7 kg\r\n  8 kg\r\n  9 kg\r\n  10 kg\r\n"},
             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // A scale's zero drifts a little below zero: kept as it is, a zero reading.
        rivi("hieman alle nollan", {"  -0.02 kg\r\n"}, {-0.02});
        rivi("raja-arvo alle nollan", {"  -0.500 kg\r\n"}, {-0.5});
        // The start of the next line waits for its end instead of being lost.
        rivi("seuraavan alku säilyy", {"  12.34 kg\r\n  12.3", "6 kg\r\n"}, {12.34, 12.36});
        rivi("rivi kesken", {"  12.34 k"}, {}, QStringLiteral("  12.34 k"));
        rivi("merkeittäin", {" ", " ", "7", ".", "5", " ", "k", "g", "\r", "\n"}, {7.5});
        // A blank line carries nothing: no reading, nothing refused.
        rivi("tyhjä rivi", {"  7.5 kg\r\n\r\n   \r\n"}, {7.5});
    }

    void jasennys()
    {
        QFETCH(QStringList, palat);
        QFETCH(QList<double>, lukemat);
        QFETCH(QString, jaljella);
        TVaakaJasennin j;
        QList<double> saadut;
        for (const QString &pala : palat)
            saadut += painot(j.lisaa(pala));
        QCOMPARE(saadut.size(), lukemat.size());
        for (int i = 0; i < lukemat.size(); ++i)
            QCOMPARE(saadut.at(i), lukemat.at(i));
        QCOMPARE(j.puskuri(), jaljella);
    }

    // The same bytes give the same lines however the port splits them:
    // every complete line is read, in order, refused ones included, and the
    // start of a line waits for its end.
    void samatLukematPaloista_data()
    {
        QTest::addColumn<int>("pala");
        QTest::newRow("1") << 1;
        QTest::newRow("7") << 7;
        QTest::newRow("40") << 40;
        QTest::newRow("kerralla") << 0;
    }

    void samatLukematPaloista()
    {
        QFETCH(int, pala);
        QString virta;
        QStringList odotetut;
        for (int i = 1; i <= 10; ++i) {
            virta += QStringLiteral("  %1.25 kg\r\n").arg(i);
            odotetut << QStringLiteral("%1.250").arg(i);
        }
        virta += QStringLiteral("AB,CD,  12.34 kg\r\n  -0.02 kg\r\n  6.000 lb\r\n12.5\r\n  1e308 kg\r\n  -3.0 kg\r\n"
                                "  OL\r\n1.250 kg\r\n");
        odotetut << QStringLiteral("12.340") << QStringLiteral("-0.020")
                 << QStringLiteral("6.000 lb|yksikkö \"lb\" ei ole kg. Aseta vaa'an yksiköksi kg")
                 << QStringLiteral("12.500") << QStringLiteral("1e308|se ei ole punnituksen paino")
                 << QStringLiteral("-3.0|paino on yli 0,5 kg alle nollan, joten vaaka on nollattu kuorman ollessa "
                                   "päällä. Poista kuorma ja nollaa vaaka tyhjänä")
                 << QStringLiteral("OL|se ei ole punnituksen paino")
                 << QStringLiteral("1.250 kg|se ei ole punnituksen paino");
        // Long enough that pieces of every size cut lines and CR LF pairs apart.
        for (int i = 0; i < 30; ++i) {
            virta += QStringLiteral("  %1.5 kg\r\n").arg(i);
            odotetut << QStringLiteral("%1.500").arg(i);
        }
        virta += QStringLiteral("  99.9");
        TVaakaJasennin j;
        QStringList saadut;
        const qsizetype koko = pala == 0 ? virta.size() : pala;
        for (qsizetype alku = 0; alku < virta.size(); alku += koko) {
            const TVaakaJasennin::Tulos t = j.lisaa(virta.mid(alku, koko));
            QVERIFY(!t.ilmanRivinloppua);
            QVERIFY(!t.pitkaRivi);
            saadut += rivit(t);
        }
        QCOMPARE(saadut, odotetut);
        QCOMPARE(j.puskuri(), QStringLiteral("  99.9"));
    }

    // Numbers in forms no scale sends, weights no scale weighs, weights
    // below zero and weights in other units are no readings: each is named
    // with its reason.
    void hylatytLukemat_data()
    {
        QTest::addColumn<QString>("rivi");
        QTest::addColumn<QString>("syy");
        const QString ei = QStringLiteral("se ei ole punnituksen paino");
        QTest::newRow("eksponentti") << QStringLiteral("  1e308 kg\r\n") << ei;
        QTest::newRow("eksponentti pisteellä") << QStringLiteral("  1.5E3 kg\r\n") << ei;
        QTest::newRow("ääretön") << QStringLiteral("  inf kg\r\n") << ei;
        QTest::newRow("nan") << QStringLiteral("  NaN kg\r\n") << ei;
        QTest::newRow("liian painava") << QStringLiteral("  30000.5 kg\r\n") << ei;
        QTest::newRow("miinus ääretön") << QStringLiteral("  -Infinity kg\r\n") << ei;
        QTest::newRow("liikaa numeroita") << QStringLiteral("  123456789012345678901234567890 kg\r\n") << ei;
        const QString miinus = QStringLiteral("paino on yli 0,5 kg alle nollan, joten vaaka on nollattu kuorman "
                                              "ollessa päällä. Poista kuorma ja nollaa vaaka tyhjänä");
        QTest::newRow("negatiivinen") << QStringLiteral("  -29999 kg\r\n") << miinus;
        QTest::newRow("juuri yli rajan alle nollan") << QStringLiteral("  -0.51 kg\r\n") << miinus;
        QTest::newRow("naulat") << QStringLiteral("  6.000 lb\r\n")
                                << QStringLiteral("yksikkö \"lb\" ei ole kg. Aseta vaa'an yksiköksi kg");
        QTest::newRow("grammat") << QStringLiteral("  600 g\r\n")
                                 << QStringLiteral("yksikkö \"g\" ei ole kg. Aseta vaa'an yksiköksi kg");
        // Noise, or what a scale writes for no weight, cannot be a zero that
        // drifted: a zero reading would let the same box be saved again.
        QTest::newRow("ei luku") << QStringLiteral("  ERR kg\r\n") << ei;
        QTest::newRow("ylikuorma") << QStringLiteral("  OL\r\n") << ei;
        QTest::newRow("epävakaa") << QStringLiteral("  ------ kg\r\n") << ei;
        QTest::newRow("kohinaa") << QStringLiteral("\x7f\x1b?#\r\n") << ei;
        QTest::newRow("ei tyhjää ennen lukua") << QStringLiteral("1.250 kg\r\n") << ei;
        QTest::newRow("ei tyhjää lainkaan") << QStringLiteral("AB,CD,+0012.34kg\r\n") << ei;
    }

    void hylatytLukemat()
    {
        QFETCH(QString, rivi);
        QFETCH(QString, syy);
        TVaakaJasennin j;
        const TVaakaJasennin::Tulos t = j.lisaa(rivi);
        QCOMPARE(t.rivit.size(), 1);
        QVERIFY(!t.rivit.first().paino);
        QCOMPARE(t.rivit.first().hylatty.syy, syy);
        QVERIFY(!t.ilmanRivinloppua);
        QVERIFY(!t.pitkaRivi);
        // The heaviest a scale weighs still reads.
        QCOMPARE(painot(j.lisaa(QStringLiteral("  30000.0 kg\r\n"))), QList<double> {30000.0});
    }

    // A scale that ends its lines with CR or LF alone, or noise: at most a
    // line's worth waits, the reading tells which, and the next whole line
    // after a CR LF reads again.
    void ilmanRivinloppua_data()
    {
        QTest::addColumn<QString>("loppu");
        QTest::addColumn<bool>("pitka");
        QTest::newRow("pelkkä CR") << QStringLiteral("\r") << false;
        QTest::newRow("pelkkä LF") << QStringLiteral("\n") << false;
        QTest::newRow("ei mitään") << QString() << true;
    }

    void ilmanRivinloppua()
    {
        QFETCH(QString, loppu);
        QFETCH(bool, pitka);
        for (const int rivit : {1000, 20000}) {
            TVaakaJasennin j;
            bool kerrottu = false;
            QList<double> lukemat;
            const QString rivi = QStringLiteral("  12.34 kg") + loppu;
            for (int i = 0; i < rivit; ++i) {
                // One character at a time, as a slow line gives them.
                for (QChar c : rivi) {
                    const TVaakaJasennin::Tulos t = j.lisaa(QString(c));
                    kerrottu = kerrottu || (pitka ? t.pitkaRivi : t.ilmanRivinloppua);
                    QVERIFY(!(pitka ? t.ilmanRivinloppua : t.pitkaRivi));
                    lukemat += painot(t);
                }
                QVERIFY(j.puskuri().size() <= TVaakaJasennin::MaxRivi);
            }
            QVERIFY(kerrottu);
            QVERIFY(lukemat.isEmpty());
            // The dropped line ends at a CR LF; the next line reads.
            const TVaakaJasennin::Tulos t = j.lisaa(QStringLiteral("\r\n  7.5 kg\r\n"));
            QCOMPARE(painot(t), QList<double> {7.5});
            QVERIFY(!t.ilmanRivinloppua);
            QVERIFY(!t.pitkaRivi);
        }
    }

    // A line longer than a line's worth but ended by CR LF is named as long,
    // not as a line without its end, whether it comes whole or a character
    // at a time; the next line reads.
    void pitkaRivi_data()
    {
        QTest::addColumn<bool>("merkeittain");
        QTest::newRow("kerralla") << false;
        QTest::newRow("merkeittäin") << true;
    }

    void pitkaRivi()
    {
        QFETCH(bool, merkeittain);
        const QString rivi = QString(90, u'x') + QStringLiteral("  7.5 kg\r\n");
        TVaakaJasennin j;
        bool pitka = false;
        bool ilman = false;
        const QStringList palat = merkeittain ? rivi.split(QString(), Qt::SkipEmptyParts) : QStringList {rivi};
        for (const QString &pala : palat) {
            const TVaakaJasennin::Tulos t = j.lisaa(pala);
            pitka = pitka || t.pitkaRivi;
            ilman = ilman || t.ilmanRivinloppua;
            QVERIFY(t.rivit.isEmpty());
        }
        QVERIFY(pitka);
        QVERIFY(!ilman);
        const TVaakaJasennin::Tulos t = j.lisaa(QStringLiteral("  7.5 kg\r\n"));
        QCOMPARE(painot(t), QList<double> {7.5});
        QVERIFY(!t.pitkaRivi);
    }

    // A line's length is counted without its CR LF, however the port splits
    // it: up to a line's worth reads, one character more is long, whether
    // the line comes whole, in two pieces cut at any place or a character
    // at a time; the next line reads in every case.
    void rivinPituusJaloissa_data()
    {
        QTest::addColumn<int>("pituus");
        QTest::addColumn<bool>("luetaan");
        QTest::newRow("79") << 79 << true;
        QTest::newRow("80") << 80 << true;
        QTest::newRow("81") << 81 << false;
    }

    void rivinPituusJaloissa()
    {
        QFETCH(int, pituus);
        QFETCH(bool, luetaan);
        const QString rivi = QString(pituus - 8, u' ') + QStringLiteral("7.500 kg");
        QCOMPARE(rivi.size(), pituus);
        const QString virta = rivi + QStringLiteral("\r\n  3.0 kg\r\n");
        const QStringList odotetut = luetaan ? QStringList {QStringLiteral("7.500"), QStringLiteral("3.000")}
                                             : QStringList {QStringLiteral("3.000")};
        QList<QStringList> jaot;
        for (qsizetype kohta = 0; kohta <= virta.size(); ++kohta)
            jaot << QStringList {virta.left(kohta), virta.mid(kohta)};
        jaot << virta.split(QString(), Qt::SkipEmptyParts);
        for (const QStringList &palat : jaot) {
            TVaakaJasennin j;
            QStringList saadut;
            bool pitka = false;
            for (const QString &pala : palat) {
                const TVaakaJasennin::Tulos t = j.lisaa(pala);
                QVERIFY(!t.ilmanRivinloppua);
                pitka = pitka || t.pitkaRivi;
                saadut += rivit(t);
            }
            QVERIFY2(saadut == odotetut, qPrintable(palat.join(u'|') + u'\n' + saadut.join(u'|')));
            QCOMPARE(pitka, !luetaan);
            QVERIFY(j.puskuri().isEmpty());
        }
    }

    // A CR LF split between two pieces after an over-long line ends it.
    void ylipitkanRivinLoppuKahdessaOsassa()
    {
        TVaakaJasennin j;
        QVERIFY(j.lisaa(QString(200, u'x') + u'\r').pitkaRivi);
        QCOMPARE(painot(j.lisaa(QStringLiteral("\n  3.0 kg\r\n"))), QList<double> {3.0});
    }

    void punnitus_data()
    {
        QTest::addColumn<double>("brutto");
        QTest::addColumn<bool>("nollaus");
        QTest::addColumn<double>("raja");
        QTest::addColumn<int>("laatikot");
        QTest::addColumn<double>("taara");
        QTest::addColumn<bool>("ylitys");
        QTest::addColumn<double>("netto");
        QTest::addColumn<bool>("kelpaa");
        QTest::newRow("rajalla on nollalukema") << 0.5 << true << 0.5 << 1 << 0.0 << false << 0.0 << false;
        QTest::newRow("yli rajan") << 0.51 << true << 0.5 << 1 << 0.0 << true << 0.51 << true;
        QTest::newRow("kaksi laatikkoa") << 5.0 << true << 0.2 << 2 << 0.3 << true << 4.4 << true;
        QTest::newRow("netto miinuksella") << 0.5 << true << 0.2 << 2 << 0.3 << true << -0.1 << false;
        QTest::newRow("ilman nollausta nolla") << 0.0 << false << 5.0 << 1 << 0.0 << false << 0.0 << false;
        QTest::newRow("ilman nollausta yli nollan") << 0.01 << false << 5.0 << 1 << 0.0 << true << 0.01 << true;
    }

    void punnitus()
    {
        QFETCH(double, brutto);
        QFETCH(bool, nollaus);
        QFETCH(double, raja);
        QFETCH(int, laatikot);
        QFETCH(double, taara);
        Asetukset a;
        a.nollausKaytossa = nollaus;
        a.nollausraja = raja;
        const Lukema l = kasittele(brutto, taara, laatikot, a);
        QTEST(l.ylitys, "ylitys");
        QTEST(l.kelpaa(), "kelpaa");
        QFETCH(double, netto);
        QVERIFY2(qAbs(l.netto - netto) < 1e-9, qPrintable(QString::number(l.netto)));
        QVERIFY(qAbs(l.taara - laatikot * taara) < 1e-9);
    }

    void nettoMaarasta()
    {
        // With the scale the boxes' tare comes off; without it boxes x typed quantity.
        QVERIFY(qAbs(painosaannot::nettoMaarasta(5.0, 2, 0.3, true) - 4.4) < 1e-9);
        QCOMPARE(painosaannot::nettoMaarasta(3.0, 4, 0.3, false), 12.0);
    }

    void muutossaanto_data()
    {
        QTest::addColumn<double>("netto");
        QTest::addColumn<QDateTime>("nyt");
        QTest::addColumn<bool>("sallii");
        const QDateTime edellinen(QDate(2024, 3, 5), QTime(9, 0));
        QTest::newRow("1 kg enemmän 3 min päästä") << 11.0 << edellinen.addSecs(180) << false;
        QTest::newRow("1 kg vähemmän 3 min päästä") << 9.0 << edellinen.addSecs(180) << false;
        QTest::newRow("3 kg enemmän") << 13.0 << edellinen.addSecs(180) << true;
        QTest::newRow("3 kg vähemmän") << 7.0 << edellinen.addSecs(180) << true;
        QTest::newRow("11 min päästä") << 11.0 << edellinen.addSecs(660) << true;
        QTest::newRow("tasan 10 min päästä") << 11.0 << edellinen.addSecs(600) << false;
        QTest::newRow("seuraavana päivänä") << 11.0 << QDateTime(QDate(2024, 3, 6), QTime(0, 1)) << true;
    }

    void muutossaanto()
    {
        QFETCH(double, netto);
        QFETCH(QDateTime, nyt);
        Asetukset a;
        a.muutosKaytossa = true;
        a.muutosraja = 2;
        a.poimintaAika = 10;
        const Edellinen e {10.0, QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
        QTEST(muutosSallii(netto, e, nyt, a), "sallii");
        // A worker's first weighing is always taken.
        QVERIFY(muutosSallii(netto, Edellinen {}, nyt, a));
        // Without the scale the rule does not apply.
        a.vaakaKaytossa = false;
        QVERIFY(muutosSallii(netto, e, nyt, a));
    }

    void kuittausEsto()
    {
        const QDateTime nyt(QDate(2024, 3, 5), QTime(9, 3));
        const Edellinen e {10.0, QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
        Asetukset a;
        QCOMPARE(painosaannot::kuittausEsto(10.5, e, nyt, false, a), Esto::Ei);
        a.nollausKaytossa = true;
        QCOMPARE(painosaannot::kuittausEsto(10.5, e, nyt, false, a), Esto::Nollaus);
        QCOMPARE(painosaannot::kuittausEsto(10.5, e, nyt, true, a), Esto::Ei);
        a.muutosKaytossa = true;
        a.muutosraja = 2;
        a.poimintaAika = 10;
        QCOMPARE(painosaannot::kuittausEsto(10.5, e, nyt, true, a), Esto::Muutos);
        QCOMPARE(painosaannot::kuittausEsto(13.5, e, nyt, false, a), Esto::Nollaus);
        QCOMPARE(painosaannot::kuittausEsto(13.5, e, nyt, true, a), Esto::Ei);
    }

    void tekijanPurku_data()
    {
        QTest::addColumn<qint64>("luku");
        QTest::addColumn<qint64>("tekija"); // -1: refused
        QTest::newRow("painettu koodi etunumeroineen") << qint64(100000123) << qint64(-1);
        QTest::newRow("miljardi + 123") << qint64(1000000123) << qint64(123);
        QTest::newRow("tavallinen numero") << qint64(123) << qint64(123);
        QTest::newRow("20000") << qint64(20000) << qint64(20000);
        QTest::newRow("yli 20000") << qint64(20001) << qint64(-1);
        QTest::newRow("miljardi + 20001") << qint64(1000020001) << qint64(-1);
        QTest::newRow("kaksi miljardia") << qint64(2000000000) << qint64(-1);
    }

    void tekijanPurku()
    {
        QFETCH(qint64, luku);
        const std::optional<qint64> nro = viivakoodi::puraTekijaNro(luku);
        QTEST(nro.value_or(-1), "tekija");
    }

    void koodit()
    {
        using viivakoodi::Kohde;
        QCOMPARE(viivakoodi::koodi(Kohde::Tekija, 7), qint64(100000007));
        QCOMPARE(viivakoodi::koodi(Kohde::Poimija, 12), qint64(600000012));
        QCOMPARE(viivakoodi::koodi(Kohde::Tapahtumalaji, 1), qint64(4000000001));
        QCOMPARE(viivakoodi::koodi(Kohde::Tyokohde, 2), qint64(5000000002));
        QCOMPARE(viivakoodi::koodi(Kohde::Korjaus, 10), qint64(30000010));
        for (const auto &[etu, kohde] : std::initializer_list<std::pair<char16_t, Kohde>> {
                 {u'1', Kohde::Tekija}, {u'2', Kohde::Laatikot}, {u'3', Kohde::Korjaus}, {u'4', Kohde::Tapahtumalaji},
                 {u'5', Kohde::Tyokohde}, {u'6', Kohde::Poimija}, {u'7', Kohde::Ei}, {u'x', Kohde::Ei}})
            QCOMPARE(viivakoodi::kohde(QChar(etu)), kohde);
    }

    // The wedge tells a reader's code (its keys and Enter within
    // milliseconds) from a person's keys, on the times it is given.
    void kiila()
    {
        using viivakoodi::Kiila;
        using viivakoodi::Kohde;
        using T = Kiila::Toiminto;
        Kiila k;
        // A worker code: held back key by key, then handed to the worker field.
        QCOMPARE(k.nappain(u'1', false, true, 1000).toiminto, T::Pidata);
        for (const QChar c : QStringLiteral("00000007"))
            QCOMPARE(k.nappain(c, false, true, 1004).toiminto, T::Pidata);
        Kiila::Tulos t = k.nappain({}, true, true, 1054);
        QCOMPARE(t.toiminto, T::Koodi);
        QCOMPARE(t.kohde, Kohde::Tekija);
        QCOMPARE(t.numerot, QStringLiteral("00000007"));
        QVERIFY(!k.pidattaa());
        // A person's "12,5": each digit that may begin a code waits for the
        // next key, which comes too late for a reader's, and goes on.
        QCOMPARE(k.nappain(u'1', false, true, 2000).toiminto, T::Pidata);
        QCOMPARE(k.nappain(u'2', false, true, 2051).toiminto, T::Vapauta);
        QCOMPARE(k.vapauta(), QStringLiteral("1"));
        QCOMPARE(k.nappain(u'2', false, true, 2051).toiminto, T::Pidata);
        // A comma is no code's, however soon it comes.
        QCOMPARE(k.nappain(u',', false, true, 2052).toiminto, T::Vapauta);
        QCOMPARE(k.vapauta(), QStringLiteral("2"));
        QCOMPARE(k.nappain(u',', false, true, 2052).toiminto, T::Ohita);
        // 7 to 9 begin no code.
        QCOMPARE(k.nappain(u'9', false, true, 3000).toiminto, T::Ohita);
        // A digit and Enter at once is no code, nor a code's Enter after a pause.
        QCOMPARE(k.nappain(u'2', false, true, 4000).toiminto, T::Pidata);
        QCOMPARE(k.nappain({}, true, true, 4001).toiminto, T::Vapauta);
        QCOMPARE(k.vapauta(), QStringLiteral("2"));
        QCOMPARE(k.nappain(u'6', false, true, 5000).toiminto, T::Pidata);
        QCOMPARE(k.nappain(u'0', false, true, 5001).toiminto, T::Pidata);
        QCOMPARE(k.nappain({}, true, true, 5100).toiminto, T::Vapauta);
        QCOMPARE(k.vapauta(), QStringLiteral("60"));
        // A key with no character (Tab, Backspace) releases the held ones.
        QCOMPARE(k.nappain(u'3', false, true, 6000).toiminto, T::Pidata);
        QCOMPARE(k.nappain({}, false, true, 6001).toiminto, T::Vapauta);
        QCOMPARE(k.vapauta(), QStringLiteral("3"));
        // With barcode entry off nothing is held.
        QCOMPARE(k.nappain(u'1', false, false, 7000).toiminto, T::Ohita);
        QCOMPARE(k.nappain({}, true, false, 7000).toiminto, T::Ohita);
        QVERIFY(!k.pidattaa());
    }

    // A burst and Enter, each key `vali` ms after the one before, is a card's
    // code only with the length of its kind's printed codes: 9 digits for a
    // worker or a picker, 8 for a quality class, 10 for an event type or a
    // work site, 8 to 10 for a box count (no card is printed for it). Any
    // other burst, however fast, goes on whole as a person's keys.
    void kiilanKoodit_data()
    {
        using viivakoodi::Kohde;
        QTest::addColumn<QString>("merkit");
        QTest::addColumn<int>("vali");
        QTest::addColumn<Kohde>("kohde");       // Ei: no code
        QTest::addColumn<QString>("numerot");   // the digits the code's field gets
        QTest::addColumn<QString>("henkilon");  // the keys that went on as a person's
        const auto koodi = [](const char *nimi, const char *merkit, int vali, Kohde kohde) {
            const QString m = QString::fromLatin1(merkit);
            QTest::newRow(nimi) << m << vali << kohde << m.mid(1) << QString();
        };
        const auto henkilon = [](const char *nimi, const char *merkit, int vali) {
            QTest::newRow(nimi) << QString::fromLatin1(merkit) << vali << Kohde::Ei << QString()
                                << QString::fromLatin1(merkit);
        };
        koodi("työntekijäkortti", "100000007", 5, Kohde::Tekija);
        koodi("poimijakortti", "600000012", 5, Kohde::Poimija);
        koodi("laatukortti", "30000005", 5, Kohde::Korjaus);
        koodi("tapahtumalajin kortti", "4000000001", 5, Kohde::Tapahtumalaji);
        koodi("työkohteen kortti 50 ms", "5000000002", 50, Kohde::Tyokohde);
        koodi("laatikot 8 numeroa", "20000003", 5, Kohde::Laatikot);
        koodi("laatikot 10 numeroa", "2000000003", 5, Kohde::Laatikot);
        // Keys rolled over on a numeric keypad.
        henkilon("12 nopeasti", "12", 30);
        henkilon("10 nopeasti", "10", 30);
        henkilon("123456 nopeasti", "123456", 5);
        // A digit short of or over its kind's length.
        henkilon("työntekijä 8 numeroa", "10000007", 5);
        henkilon("työntekijä 10 numeroa", "1000000007", 5);
        henkilon("laatu 9 numeroa", "300000005", 5);
        henkilon("poimija 10 numeroa", "6000000012", 5);
        henkilon("tapahtumalaji 9 numeroa", "400000001", 5);
        henkilon("laatikot 7 numeroa", "2000003", 5);
        henkilon("laatikot 11 numeroa", "20000000003", 5);
        // A card's keys at a person's pace, or each a millisecond too slow.
        henkilon("työntekijäkortti hitaasti", "100000007", 200);
        henkilon("työntekijäkortti 51 ms", "100000007", 51);
    }

    void kiilanKoodit()
    {
        using viivakoodi::Kiila;
        using T = Kiila::Toiminto;
        QFETCH(QString, merkit);
        QFETCH(int, vali);
        Kiila k;
        Kiila::Tulos koodi;
        QString henkilon;
        qint64 ms = 10000;
        // As the station gives the keys: held keys released go on before the key that released them.
        const auto anna = [&](QChar merkki, bool enter) {
            Kiila::Tulos t = k.nappain(merkki, enter, true, ms);
            if (t.toiminto == T::Vapauta) {
                henkilon += k.vapauta();
                t = k.nappain(merkki, enter, true, ms);
            }
            if (t.toiminto == T::Ohita && !enter)
                henkilon += merkki;
            if (t.toiminto == T::Koodi)
                koodi = t;
            ms += vali;
        };
        for (const QChar c : merkit)
            anna(c, false);
        anna({}, true);
        henkilon += k.vapauta();
        QTEST(koodi.kohde, "kohde");
        QTEST(koodi.numerot, "numerot");
        QTEST(henkilon, "henkilon");
    }
};

QTEST_GUILESS_MAIN(TestVaakasaannot)
#include "tst_vaakasaannot.moc"
