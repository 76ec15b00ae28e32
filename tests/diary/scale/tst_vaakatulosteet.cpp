/*
 * Tests the scale's barcode print menu at two levels: the rows teeRivit builds for each print
 * kind, and whole prints rendered to PDF. The row tests run on a fixed two-person list with two
 * copies and compare '|'-joined fields. kortitPdf seeds the database through PaivakirjaKehys and
 * opens the program, then builds a fresh menu for each print kind, each writing to its own PDF in
 * one temporary folder. It triggers the print by a click or tulostaLomake, then checks the codes
 * zbarimg decodes from a rendered page and the text pdfTeksti extracts. Control values set through
 * OhjaustiedotOlio stay set for every later block.
 */
#include "data/ohjaustiedot.h"
#include "diary/paivakirjakehys.h"
#include "diary/scale/vaakatulostevalikko.h"
#include "printing/raporttiteksti.h"
#include "printing/tulosta.h"
#include "testimain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>

using namespace viivakoodirivit;

// Registers Tuloste as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(viivakoodirivit::Tuloste)

// The barcode cards and labels: their print rows, and each kind printed to
// PDF, read back as text and decoded.
class TestVaakaTulosteet : public QObject {
    Q_OBJECT

    static QString ohjelma(const QString &nimi) { return QStandardPaths::findExecutable(nimi); }

    // The codes zbarimg reads on the first page of the PDF, sorted, each once
    // (the reader reports a symbol printed twice once).
    static QStringList koodit(const QString &pdf)
    {
        // One QProcess runs the two tools in turn, so only the second run's output is read; a tool
        // that fails or times out leaves the list empty and the caller's comparison fails.
        QProcess p;
        // With -singlefile and the PDF path as the output prefix, pdftoppm writes the image to the
        // PDF's path plus ".png", which is exactly the file zbarimg is given next.
        p.start(ohjelma(QStringLiteral("pdftoppm")), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                                       QStringLiteral("-singlefile"), pdf, pdf});
        p.waitForFinished(60000);
        p.start(ohjelma(QStringLiteral("zbarimg")), {QStringLiteral("--raw"), QStringLiteral("-q"), pdf + QStringLiteral(".png")});
        p.waitForFinished(60000);
        // --raw prints each decoded payload on its own line without the symbol type, and -q drops
        // the summary, so each line is one code.
        QStringList luetut = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        for (QString &l : luetut)
            l = l.trimmed();
        // Sorting before removing duplicates makes the result independent of where symbols sit on
        // the page; two printed copies of one card give a single entry.
        luetut.sort();
        luetut.removeDuplicates();
        return luetut;
    }

    // The menu on the company with the shipped project, its jobs into `pdf`.
    static std::unique_ptr<TKQVaakaTulosteValikko> valikko(const QString &pdf)
    {
        // The form is created without a parent, so the returned unique_ptr is its only owner and
        // it is destroyed at the end of each test block.
        std::unique_ptr<TKQVaakaTulosteValikko> v(TCustomKQForm::createForm<TKQVaakaTulosteValikko>(nullptr));
        v->Tulostus->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        // Project and output file are set before any print is triggered, so whatever the block
        // prints is written to this PDF.
        v->Tulostus->RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        return v;
    }

    // The first person has picker number 0 and is not chosen, the second has 12 and is, so picker
    // kinds give rows only for the second and hand selection keeps only the second.
    const QList<Valittava> m_lista {{1, QStringLiteral("Aalto"), QStringLiteral("Aino"), 0, false},
                                    {7, QStringLiteral("Virta"), QStringLiteral("Ville"), 12, true}};

private slots:
    void rivit_data()
    {
        QTest::addColumn<Tuloste>("tuloste");
        QTest::addColumn<bool>("nimi");
        QTest::addColumn<QStringList>("odotetut"); // tekija|sukunimi|etunimet|poimija|koodi
        // The person with picker number 0 gets no picker card.
        QTest::newRow("poimijanumerokortit") << Tuloste::Poimijanumerokortit << false
                                             << QStringList {QStringLiteral("7|Virta|Ville|12|600000012")};
        // Worker cards cover both people; a missing picker number comes out as an empty field.
        QTest::newRow("työntekijäkortit")
            << Tuloste::Tyontekijakortit << false
            << QStringList {QStringLiteral("1|Aalto|Aino||100000001"), QStringLiteral("7|Virta|Ville|12|100000007")};
        // Labels leave the person number field empty, put a heading in the surname field and the
        // number in the first-names field; with names on, the heading carries the number and the
        // second field the full name.
        QTest::newRow("poimijatarrat") << Tuloste::Poimijatarrat << false
                                       << QStringList {QStringLiteral("|POIMIJANRO|12||600000012")};
        QTest::newRow("poimijatarrat nimellä") << Tuloste::Poimijatarrat << true
                                               << QStringList {QStringLiteral("|POIMIJANUMERO 12|Virta Ville||600000012")};
        QTest::newRow("työntekijätarrat")
            << Tuloste::Tyontekijatarrat << false
            << QStringList {QStringLiteral("|TYÖNTEKIJÄNUMERO|1||100000001"), QStringLiteral("|TYÖNTEKIJÄNUMERO|7||100000007")};
        QTest::newRow("työntekijätarrat nimellä")
            << Tuloste::Tyontekijatarrat << true
            << QStringList {QStringLiteral("|TYÖNTEKIJÄNRO 1|Aalto Aino||100000001"),
                            QStringLiteral("|TYÖNTEKIJÄNRO 7|Virta Ville||100000007")};
    }

    // Two copies of each: each person's copies together, in list order.
    void rivit()
    {
        QFETCH(Tuloste, tuloste);
        QFETCH(bool, nimi);
        QFETCH(QStringList, odotetut);
        QStringList saadut;
        // The second option is the one kasivalinta sets true to print only chosen people; it is
        // off here, and the last value asks for two copies.
        for (const Rivi &r : teeRivit(m_lista, {tuloste, false, nimi, 2}))
            saadut << QStringList {r.tekijaNro.toString(), r.sukunimi, r.etunimet, r.poimijaNro.toString(),
                                   QString::number(r.viivakoodi)}
                          .join(u'|');
        // Each expected row is doubled in place (a a b b, not a b a b), so a person's two copies
        // must come out next to each other.
        QStringList kahdesti;
        for (const QString &o : odotetut)
            kahdesti << o << o;
        QCOMPARE(saadut, kahdesti);
    }

    void kasivalinta()
    {
        QList<Valittava> lista = m_lista;
        // With hand selection on, only the chosen second person gives a row.
        QCOMPARE(teeRivit(lista, {Tuloste::Tyontekijakortit, true, false, 1}).size(), 1);
        lista[1].valittu = false;
        // With nobody chosen the result is empty rather than falling back to everyone.
        QVERIFY(teeRivit(lista, {Tuloste::Tyontekijakortit, true, false, 1}).isEmpty());
    }

    void laatuluokat()
    {
        bool puuttuu = false;
        QString virhe;
        // Each code is 30000000 plus the class value, so "10" gives 30000010 and "-5" gives
        // 29999995.
        QCOMPARE(laatukoodit({"0", "0", "0", "0"}, &puuttuu, &virhe), QStringList(4, QStringLiteral("30000000")));
        QCOMPARE(laatukoodit({"10", "-5", "0", "20"}, &puuttuu, &virhe),
                 (QStringList {"30000010", "29999995", "30000000", "30000020"}));
        // One empty class empties the whole result and raises the missing flag.
        QVERIFY(laatukoodit({"10", "", "0", "20"}, &puuttuu, &virhe).isEmpty());
        QVERIFY(puuttuu);
        // The flag is cleared so the next check sees only what the following call does.
        puuttuu = false;
        // A value that is not a whole number also empties the result, but it leaves the missing
        // flag down and puts the value in quotes into the error text.
        QVERIFY(laatukoodit({"10", "1,5", "0", "20"}, &puuttuu, &virhe).isEmpty());
        QVERIFY(!puuttuu);
        QVERIFY2(virhe.contains(QStringLiteral("\"1,5\"")), qPrintable(virhe));
    }

    // Each kind printed to PDF, the names read and the codes decoded.
    void kortitPdf()
    {
        // The test is skipped rather than failed when any of the three tools is absent.
        if (ohjelma(QStringLiteral("zbarimg")).isEmpty() || ohjelma(QStringLiteral("pdftoppm")).isEmpty()
            || ohjelma(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("zbarimg or poppler-utils is not installed");
        PaivakirjaKehys k;
        // Adds a worker with picker number 12; the expected worker codes include two others
        // besides this one.
        k.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, PoimijaNro) VALUES "
                             "(7, 'Virta', 'Ville', 12)"));
        // Only event types with a tare are the scale's.
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Taara = 0.3 WHERE Tunnus = 1"));
        // The program is opened after the SQL so the rows and the tare are in place when it reads
        // them.
        k.avaaOhjelma();
        QTemporaryDir kansio;
        // Every block's PDF lands in the one temporary folder, which is removed with kansio at the
        // end.
        const auto pdf = [&](const char *nimi) { return kansio.filePath(QString::fromLatin1(nimi)); };

        {
            auto v = valikko(pdf("tyontekijat.pdf"));
            QTest::mouseClick(v->Button1, Qt::LeftButton);
            QCOMPARE(koodit(pdf("tyontekijat.pdf")), (QStringList {"100000001", "100000002", "100000007"}));
            QVERIFY(pdfTeksti(pdf("tyontekijat.pdf")).contains(QStringLiteral("Virta Ville")));
        }
        {
            auto v = valikko(pdf("poimijat.pdf"));
            // Choosing picker cards must clear the barcode card choice, so the two are exclusive.
            QTest::mouseClick(v->Poimijakortit, Qt::LeftButton);
            QVERIFY(!v->Viivakoodikortit->isChecked());
            v->RxSpinEditKopioita->setValue(2);
            QTest::mouseClick(v->Button1, Qt::LeftButton);
            // Two copies still give one decoded code because koodit removes duplicates; the copies
            // are counted in the text instead.
            QCOMPARE(koodit(pdf("poimijat.pdf")), QStringList {"600000012"});
            // Two copies, each with its digits under the bars.
            QCOMPARE(pdfTeksti(pdf("poimijat.pdf")).count(QStringLiteral("Poimijanumero 12")), 2);
            QCOMPARE(pdfTeksti(pdf("poimijat.pdf")).count(QStringLiteral("600000012")), 2);
        }
        {
            auto v = valikko(pdf("tarrat.pdf"));
            QTest::mouseClick(v->RadioButtonPoimijatarrat, Qt::LeftButton);
            QVERIFY(!v->Viivakoodikortit->isChecked());
            QTest::mouseClick(v->Button1, Qt::LeftButton);
            QCOMPARE(koodit(pdf("tarrat.pdf")), QStringList {"600000012"});
            QVERIFY(pdfTeksti(pdf("tarrat.pdf")).contains(QStringLiteral("POIMIJANRO")));
        }
        {
            auto v = valikko(pdf("lajit.pdf"));
            // Form 1 prints event types; only the type given a tare above is printed, so one type
            // name appears and another does not.
            v->tulostaLomake(1);
            QCOMPARE(koodit(pdf("lajit.pdf")), QStringList {"4000000001"});
            const QString teksti = pdfTeksti(pdf("lajit.pdf"));
            QVERIFY(teksti.contains(QStringLiteral("Mansikka")));
            QVERIFY(!teksti.contains(QStringLiteral("Herne")));
        }
        {
            auto v = valikko(pdf("kohteet.pdf"));
            v->tulostaLomake(2);
            // Only containment is checked, since other codes may share the page.
            QVERIFY(koodit(pdf("kohteet.pdf")).contains(QStringLiteral("5000000002")));
            QVERIFY(pdfTeksti(pdf("kohteet.pdf")).contains(QStringLiteral("Pelto B")));
        }
        {
            // Setting the first class to 10 gives codes 30000000 and 30000010; the three classes
            // still at zero print 30000000 three times, which koodit reduces to one entry.
            OhjaustiedotOlio->aseta(Ohjausavain::LaatuKorj1, QStringLiteral("10"));
            auto v = valikko(pdf("vaaka.pdf"));
            v->tulostaLomake(3);
            QCOMPARE(koodit(pdf("vaaka.pdf")), (QStringList {"30000000", "30000010"}));
            QCOMPARE(pdfTeksti(pdf("vaaka.pdf")).count(QStringLiteral("30000000")), 3);
            QVERIFY(pdfTeksti(pdf("vaaka.pdf")).contains(QStringLiteral("Laatuluokka 10")));
        }
        {
            // A class that is not a whole number stops the card with a message naming it.
            OhjaustiedotOlio->aseta(Ohjausavain::LaatuKorj2, QStringLiteral("puoli"));
            // Messages are cleared first so the count covers only this print.
            k.viestit.naytetyt.clear();
            auto v = valikko(pdf("virhe.pdf"));
            v->tulostaLomake(3);
            // The refused card writes no file at all.
            QVERIFY(!QFile::exists(pdf("virhe.pdf")));
            QCOMPARE(k.viestit.naytetyt.size(), 1);
            QVERIFY(k.viestit.naytetyt.first().contains(QStringLiteral("\"puoli\"")));
        }
    }
};

VX_TEST_MAIN(TestVaakaTulosteet)
#include "tst_vaakatulosteet.moc"
