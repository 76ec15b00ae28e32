// The voucher of a transfer and of its preview, printed through the report hub.

#include "kirjanpitoyritys.h"
#include "../../printing/raporttiteksti.h"

#include "filings/bookkeeping/kpsiirto.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

// Each test prints a voucher through TFormTulosta from the rows and pays of a TDmKPSiirto. It then
// checks either the PDF read back as text or the page texts kept in memory. init gives every test
// the same two June pays.
class TestKirjanpitoTosite : public QObject {
    Q_OBJECT

private:
    // The company fixture. Its virheet list collects the errors that printing and the transfer
    // report instead of throwing.
    std::unique_ptr<KirjanpitoYritys> y;
    std::unique_ptr<TDmKPSiirto> siirto;
    // Kept as a member so the hub outlives the reference that sivuille returns, until the next
    // call or cleanup.
    std::unique_ptr<TFormTulosta> hub;

    // A hub on the shipped project whose jobs keep their pages only.
    TFormTulosta &sivuille()
    {
        // Assigning a new hub destroys the previous one, so a reference from an earlier call
        // dangles after this line. Tests that print twice never touch the old reference again.
        hub = std::make_unique<TFormTulosta>();
        hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        // Pages-only jobs leave the rendered document in RvSystem, where tests read page texts. A
        // test that wants a file sets file output after this call.
        hub->RvSystem->setPagesOnly();
        return *hub;
    }

private slots:
    void init()
    {
        y = std::make_unique<KirjanpitoYritys>();
        // Pay 1 is wages 1 000,00 less 200,00 withholding, with a contribution of 21,60. Pay 2 is
        // a sales commission of 124,00 that carries VAT, split into 100,00 net and 24,00 VAT.
        y->lisaaPalkka(1, QDate(2017, 6, 5),
                       {{KirjanpitoYritys::Tuntipalkka, 1000.0}, {KirjanpitoYritys::Ennakonpidatys, -200.0}}, 21.6);
        y->lisaaPalkka(2, QDate(2017, 6, 12), {{KirjanpitoYritys::Myyntipalkkio, 124.0}});
        y->avaa();
        // The module works on the database the fixture opened, so avaa must come first.
        siirto = std::make_unique<TDmKPSiirto>(*DModVN->DatabaseVN);
        KirjanpitoYritys::kesakuu(*siirto);
        // With the contribution posted, the voucher gains a 6410 debit and a 2940 credit of 21,60
        // each.
        siirto->KirjaaSotu = true;
    }

    void cleanup()
    {
        // Reset in reverse order of construction: the hub and the module go before the company
        // they were built on.
        hub.reset();
        siirto.reset();
        y.reset();
    }

    // The voucher of a made transfer in a PDF: number, dates, every row on
    // its side and the pays, read back from the file.
    void siirronTositePdf()
    {
        // pdfTeksti reads the PDF back through pdftotext, so without the program nothing can be
        // checked.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        // Fixing the clock makes the transfer time printed on the voucher known in advance:
        // 2.7.2017 at 09:30.
        Clock::FixedScope kello(QDateTime(QDate(2017, 7, 2), QTime(9, 30)));
        // Posting sets TositeNro and TositePvm, which the print call passes on; the period dates
        // are given separately.
        siirto->Siirra();
        QTemporaryDir kansio;
        const QString pdf = kansio.filePath(QStringLiteral("tosite.pdf"));
        TFormTulosta &h = sivuille();
        h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), siirto->TositeNro, QDate(2017, 6, 1),
                                  QDate(2017, 6, 30), siirto->TositePvm, false);
        QCOMPARE(y->virheet, QStringList());
        const QString teksti = pdfTeksti(pdf);
        // The payment account's credit is the net paid, 800,00 + 124,00 = 924,00.
        const QStringList odotetut = {
            "Kirjanpitotosite", "Jakso", DateToStr(QDate(2017, 6, 1)) + " - " + DateToStr(QDate(2017, 6, 30)),
            "Tosite", "100", "30.6.2017", "Siirretty kirjanpitoon 2.7.2017 klo 09:30.", "Debet", "Kredit",
            "Aho Anna", "1 000,00", "924,00"};
        for (const QString &o : odotetut)
            QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
        // Debits in the left column, credits in the right one without a sign.
        const QStringList rivit = teksti.split(u'\n');
        const auto otsikko = std::find_if(rivit.begin(), rivit.end(), [](const QString &r) {
            return r.contains(QStringLiteral("Kredit"));
        });
        QVERIFY(otsikko != rivit.end());
        // Debet has five characters, so this is the column just past the end of the debit heading,
        // to which debit amounts are right-aligned.
        const qsizetype debetinLoppu = otsikko->indexOf(QStringLiteral("Debet")) + 5;
        // Each entry is account, amount and whether it is a debit. Debits 1 000,00 + 100,00 +
        // 24,00 + 21,60 and credits 200,00 + 924,00 + 21,60 both come to 1 145,60.
        const QList<std::tuple<QString, QString, bool>> viennit = {
            {"4000", "1 000,00", true}, {"4100", "100,00", true},  {"2939", "24,00", true}, {"6410", "21,60", true},
            {"2930", "200,00", false},  {"1910", "924,00", false}, {"2940", "21,60", false}};
        for (const auto &[tili, summa, debet] : viennit) {
            const auto rivi = std::find_if(rivit.begin(), rivit.end(), [&](const QString &r) {
                // The trailing space keeps an account number from matching a longer one that
                // starts with it.
                return r.trimmed().startsWith(tili + u' ');
            });
            QVERIFY2(rivi != rivit.end(), qPrintable(tili + QStringLiteral(" puuttuu:\n") + teksti));
            QVERIFY2(!rivi->contains(u'-') && rivi->trimmed().endsWith(summa), qPrintable(*rivi));
            const qsizetype loppu = rivi->lastIndexOf(summa) + summa.size();
            // An amount ending at most one column past the debit heading is in the debit column.
            // One column of slack allows for the spacing of the extracted text.
            QVERIFY2((loppu <= debetinLoppu + 1) == debet, qPrintable(*otsikko + u'\n' + *rivi));
        }
        // The totals of both sides under the rows.
        const auto yhteensa = std::find_if(rivit.begin(), rivit.end(), [](const QString &r) {
            return r.trimmed().startsWith(QStringLiteral("Yhteensä"));
        });
        QVERIFY2(yhteensa != rivit.end(), qPrintable(teksti));
        // simplified collapses the column spacing, so both totals compare as one line.
        QCOMPARE(yhteensa->simplified(), QStringLiteral("Yhteensä 1 145,60 1 145,60"));
    }

    // An employee of 30 + 30 characters, whose pays keep 50 of them, and
    // whose third pay takes 50,00 back (a debt posted on the payment
    // account): the voucher prints his whole name by each pay and in the
    // debt's posting text, wrapped in their columns, nothing cut or run
    // into the next column; the bookkeeping row holds as much of the
    // posting text as its field takes, 50 characters.
    void pitkaNimiKokonaan()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        // Each part has 30 characters, 61 with the space. The 50 kept by the pays end at
        // "Juha-Pekka Aleksant", so finding Aleksanteri and Viljami four times shows the whole
        // name is printed.
        const QString suku = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen");
        const QString etu = QStringLiteral("Juha-Pekka Aleksanteri Viljami");
        // A third pay of -50,00 leaves a negative net pay, which is posted as a debt on the
        // payment account.
        y->lisaaPalkka(3, QDate(2017, 6, 20), {{KirjanpitoYritys::Tuntipalkka, -50.0}});
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ?, Etunimet = ? WHERE TekijaNro = 1"), {suku, etu});
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNimi = ?"), {(suku + u' ' + etu).left(50)});
        Clock::FixedScope kello(QDateTime(QDate(2017, 7, 2), QTime(9, 30)));
        siirto->Siirra();
        QCOMPARE(y->virheet, QStringList());
        QTemporaryDir kansio;
        const QString pdf = kansio.filePath(QStringLiteral("tosite.pdf"));
        const auto tulosta = [&](TFormTulosta &h) {
            h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), siirto->TositeNro, QDate(2017, 6, 1),
                                      QDate(2017, 6, 30), siirto->TositePvm, false);
        };
        TFormTulosta &h = sivuille();
        h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        tulosta(h);
        const QString teksti = pdfTeksti(pdf);
        // Three pays and the debt's posting; a line may end after a hyphen.
        for (const QString &osa : {QStringLiteral("Hämäläinen-"), QStringLiteral("Kärkkäinen-"), QStringLiteral("Väänänen"),
                                   QStringLiteral("Juha-"), QStringLiteral("Pekka"), QStringLiteral("Aleksanteri"),
                                   QStringLiteral("Viljami")})
            QVERIFY2(teksti.count(osa) == 4, qPrintable(osa + QStringLiteral(" ei neljästi:\n") + teksti));
        QVERIFY2(teksti.contains(QStringLiteral("Saatava työntekijältä")), qPrintable(teksti));
        // A second print into a fresh hub without file output keeps the pages for mahtumattomat,
        // which must return an empty string. The earlier h is destroyed here and not used again.
        tulosta(sivuille());
        QCOMPARE(mahtumattomat(hub->RvSystem->document()), QString());
        const QString velka = QStringLiteral("Saatava työntekijältä ") + suku + u' ' + etu;
        // The posting of 50,00 on 1910 carries only the first 50 of the debt text's 83 characters
        // (22 + 61), found exactly once.
        QCOMPARE(y->viennit().filter(QStringLiteral(" 1910 50.00 0.00 50.00 ") + velka.left(50)).size(), 1);
        QCOMPARE(y->viennit().filter(QStringLiteral("Saatava")).size(), 1);
        QCOMPARE(y->viennit().filter(velka).size(), 0);
    }

    // The preview of a voucher that does not balance shows the two totals apart.
    void esikatselunSummat()
    {
        // Raising pay 2's net by 40,00 lifts the credit to 924,00 + 40,00 + 200,00 + 21,60 = 1
        // 185,60, against an unchanged debit of 1 145,60.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = SaaRahaa + 40 WHERE PalkkaNro = 2"));
        siirto->Kokoa();
        QCOMPARE(siirto->DebetSentit(), 114560);
        QCOMPARE(siirto->KreditSentit(), 118560);
        TFormTulosta &h = sivuille();
        // Number -1 and null dates make this a preview print.
        h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), -1, QDate(), QDate(), QDate(), false);
        const QStringList tekstit =
            h.RvSystem->document().pages.at(0).texts().replaceInStrings(QString(QChar(0x00A0)), QStringLiteral(" "));
        QVERIFY(tekstit.contains(QStringLiteral("Yhteensä")));
        QVERIFY2(tekstit.contains(QStringLiteral("1 145,60")), qPrintable(tekstit.join(u'|')));
        QVERIFY2(tekstit.contains(QStringLiteral("1 185,60")), qPrintable(tekstit.join(u'|')));
    }

    // A preview carries neither the voucher number nor the transfer time.
    void esikatseluIlmanNumeroa()
    {
        siirto->Kokoa();
        TFormTulosta &h = sivuille();
        h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), -1, QDate(), QDate(), QDate(), false);
        // Without a period, the Jakso parameter names the selection instead.
        QCOMPARE(h.RvProject->parameter(QStringLiteral("Jakso")), QStringLiteral("Valitut palkat"));
        QVERIFY(!h.RvProject->hasParameter(QStringLiteral("TositeNro")));
        QVERIFY(!h.RvProject->hasParameter(QStringLiteral("SiirrettyKP")));
        const QString teksti = sivujenTeksti(h.RvSystem->document());
        QVERIFY(!teksti.contains(QStringLiteral("Siirretty kirjanpitoon")));
        QVERIFY(teksti.contains(QStringLiteral("Palkanmaksu")));
        QVERIFY(!h.RvProject->isOpen());
        QCOMPARE(y->virheet, QStringList());
        // Nothing was posted by printing.
        QCOMPARE(y->viennit(), QStringList());
    }

    void menoJaTulo_data()
    {
        QTest::addColumn<bool>("menoTulo");
        QTest::addColumn<QString>("vasen");
        QTest::addColumn<QString>("oikea");
        QTest::newRow("debet ja kredit") << false << "Debet" << "Kredit";
        QTest::newRow("meno ja tulo") << true << "Meno" << "Tulo";
    }

    void menoJaTulo()
    {
        QFETCH(bool, menoTulo);
        QFETCH(QString, vasen);
        QFETCH(QString, oikea);
        siirto->Kokoa();
        TFormTulosta &h = sivuille();
        h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), -1, QDate(2017, 6, 1), QDate(2017, 6, 30), QDate(),
                                  menoTulo);
        const QStringList tekstit = h.RvSystem->document().pages.at(0).texts();
        QVERIFY(tekstit.contains(vasen));
        QVERIFY(tekstit.contains(oikea));
        // The last argument picks the heading pair, so Debet appears only in the debit and credit
        // form.
        QCOMPARE(tekstit.contains(QStringLiteral("Debet")), !menoTulo);
    }

    // A project that cannot be read is reported, not raised.
    void puuttuvaProjektiIlmoitetaan()
    {
        siirto->Kokoa();
        TFormTulosta &h = sivuille();
        // Pointing the project at a path that does not exist makes the print fail.
        h.RvProject->setProjectFile(QStringLiteral("/ei/ole/Vexaro.rav"));
        h.TulostaKirjanpitoTosite(siirto->Rivit(), siirto->Palkat(), -1, QDate(), QDate(), QDate(), false);
        // The failure is appended to virheet, prefixed with the method's name, instead of leaving
        // the test as an exception.
        QVERIFY(!y->virheet.isEmpty());
        QVERIFY2(y->virheet.last().startsWith(QStringLiteral("TulostaKirjanpitoTosite: ")), qPrintable(y->virheet.last()));
    }
};

VX_TEST_MAIN(TestKirjanpitoTosite)
#include "tst_kirjanpitotosite.moc"
