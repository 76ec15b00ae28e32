/*
 * Tests the object that turns waiting payment rows into a bank file, either SEPA XML or domestic
 * fixed-length records. Each test fills in the object's settings through `valmistele`, runs `Aja`,
 * and then checks the output folder, the rows' phase and file marks, and the file register
 * VN_LMPRek. `MaksuYritys` gives a fresh company and output folder for every test and records
 * every message box in `muistio`. Names typed into the file-name box are taken in order from
 * `nimet`, and the questions are answered Yes or No through `muistio.ei`. The run's "today" is
 * 15.6.2017, as the checked file stamp and the fixed-date test show.
 */
#include "maksuyritys.h"

#include "banking/iban.h"
#include "filings/payments/maksuaineisto.h"
#include "filings/payments/sepamaksut.h"

#include <QtTest>

#include <functional>
#include "testimain.h"
#include "aiemmattiedostot.h"

namespace {

using Muutos = std::function<void(TKQMaksuAineistoObj &, const MaksuYritys &)>;

// Returns the file's bytes. A file that cannot be opened gives an empty array, so a missing file
// reads the same as an empty one.
QByteArray sisalto(const QString &polku)
{
    QFile tiedosto(polku);
    return tiedosto.open(QIODevice::ReadOnly) ? tiedosto.readAll() : QByteArray();
}

} // namespace

// Registers the function type with Qt's meta-type system so it can be a QTest data column in
// `asetukset_data`.
Q_DECLARE_METATYPE(Muutos)

class TstMaksuaineisto : public QObject {
    Q_OBJECT

    std::unique_ptr<MaksuYritys> y;
    // The object stores only a pointer to this document (see `valmistele`), so the document lives
    // as long as the test object does.
    XmlDokumentti dokumentti;

    // A payment row waiting for its file, as the payment material form writes it.
    void lisaaRivi(int nro, const QDate &erapaiva, double summa, const QString &iban = MaksuYritys::IBAN1)
    {
        // Phase 2 with Valittu 'X' makes a row one that `Aja` pays. The tests check that a written
        // row ends with phase 3, while a refused or failed run leaves it at 2. The row's debit
        // account matches the company account that `valmistele` sets.
        y->sql(QStringLiteral("INSERT INTO VN_SEPAMaksut (Nro, EraPVM, ToiNimi, ToiTiliNro, ViiteTapa, Viite, LaskunSumma, "
                              "MVaihe, Valittu, VeloitusPTiliSepa, MaaKoodi, ToiTiliNroSepa, LaskuNro, SEPAsotu) "
                              "VALUES (?, ?, 'Aalto Aino', '500001-2000001', 5, 'Palkka ajalta 1.6.2017 - 15.6.2017', ?, 2, "
                              "'X', ?, 'FI', ?, '1', '010180-1232')"),
               {nro, erapaiva, summa, MaksuYritys::TiliIBAN, iban});
    }

    // An object ready to write a SEPA file "palkat.xml" of the company's account.
    void valmistele(TKQMaksuAineistoObj &o)
    {
        o.MaksuTaulu = y->yritysHakemisto() + QStringLiteral("/VN_SEPAMaksut.db");
        o.MaksuTiedostoTaulu = y->yritysHakemisto() + QStringLiteral("/VN_LMPRek.db");
        o.AineistoTyyppi = 1;
        o.setTilinumero(MaksuYritys::TiliIBAN);
        o.setHakemisto(y->ulos());
        o.Perusnimi = QStringLiteral("palkat.xml");
        o.TunnusSepa = QStringLiteral("123456789");
        o.MaksajanNimi = QStringLiteral("Testitila Oy");
        o.XMLDokumentti = &dokumentti;
        o.AineistoTunniste = QStringLiteral("PALKAT-1");
        o.MaksajanMaakoodi = QStringLiteral("FI");
        // Stands in for the file-name box. Each call takes the next name from `nimet` and places
        // it in the output folder. With no names left it returns no value, which the run treats as
        // cancelled (see `nimiPeruttu`).
        o.KysyNimi = [this](const QString &) -> std::optional<QString> {
            if (nimet.isEmpty())
                return std::nullopt;
            return y->ulos() + u'/' + nimet.takeFirst();
        };
    }

    QString tiedosto(const QString &nimi) const { return y->ulos() + u'/' + nimi; }

    // Adds a register row for a file in the output folder, dated by `aika`. Rows dated 15.6.2017
    // count as written today and make the run ask before reusing that name.
    void rekisteroi(const QString &nimi, const QDateTime &aika)
    {
        y->sql(QStringLiteral("INSERT INTO VN_LMPRek (Aika, Tiedosto, Polku, YritysNro) VALUES (?, ?, ?, 'yritys')"),
               {aika, nimi, y->ulos()});
    }

    QStringList nimet; // the answers of the file-name box, in order; none left: cancelled

private slots:
    void init()
    {
        y = std::make_unique<MaksuYritys>();
        nimet.clear();
    }
    void cleanup() { y.reset(); }

    // For domestic records only a valid IBAN is taken; an account with a
    // character that is not a digit is shown that text before the refusal.
    void tilinumero_data()
    {
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QStringList>("ilmoitukset");
        QTest::addColumn<QStringList>("virheet");
        // A valid IBAN is kept exactly as given, spaces included, because `Tilinumero()` is
        // compared with the input.
        QTest::newRow("valid") << "FI21 1234 5600 0007 85" << QStringList() << QStringList();
        QTest::newRow("wrong check digits") << "FI2112345600000786" << QStringList()
                                            << QStringList {"Tilinumero väärin!"};
        // A letter among the digits first shows the modulo-97 text as a notice and then gives the
        // same refusal as wrong check digits.
        QTest::newRow("not a digit") << "FI21123456000007X5" << QStringList {Modulo97Virheteksti()}
                                     << QStringList {"Tilinumero väärin!"};
    }
    void tilinumero()
    {
        QFETCH(QString, tili);
        QFETCH(QStringList, ilmoitukset);
        QFETCH(QStringList, virheet);
        TKQMaksuAineistoObj o;
        o.AineistoTyyppi = 0;
        o.setTilinumero(tili);
        QCOMPARE(y->muistio.ilmoitukset, ilmoitukset);
        QCOMPARE(y->muistio.virheet, virheet);
        // A refused account leaves the account empty.
        QCOMPARE(o.Tilinumero(), virheet.isEmpty() ? tili : QString());
    }

    void asetukset_data()
    {
        QTest::addColumn<Muutos>("muutos");
        QTest::addColumn<QString>("viesti");
        // Each row breaks one setting on an otherwise ready object, and exactly one error names
        // that setting.
        QTest::newRow("no payment table") << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.MaksuTaulu.clear(); })
                                          << "Maksutaulua ei ole määritelty!";
        QTest::newRow("payment table missing")
            << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &m) { o.MaksuTaulu = m.ulos() + QStringLiteral("/VN_SEPAMaksut.db"); })
            << "Maksutaulua ei ole olemassa!\r%ULOS%/VN_SEPAMaksut.db";
        QTest::newRow("no register")
            << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.MaksuTiedostoTaulu.clear(); })
            << "Maksutiedostotaulua ei ole määritelty!";
        QTest::newRow("register missing")
            << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &m) {
                   o.MaksuTiedostoTaulu = m.yritysHakemisto() + QStringLiteral("/VN_Rekisteri.db");
               })
            << "Maksutiedostotaulua ei ole olemassa!\r%YRITYS%/VN_Rekisteri.db";
        QTest::newRow("no account") << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.setTilinumero(QString()); })
                                    << "Pankkitilinumeroa ei ole määritelty!";
        QTest::newRow("no folder") << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.setHakemisto(QString()); })
                                   << "Maksuaineiston hakemistopolkua ei ole määritelty!";
        QTest::newRow("folder missing")
            << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &m) { o.setHakemisto(m.ulos() + QStringLiteral("/ei")); })
            << "Maksuaineiston hakemistopolkua ei ole olemassa!";
        QTest::newRow("no base name") << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.Perusnimi.clear(); })
                                      << "Maksuaineiston tiedostonimeä ei ole määritelty!";
        QTest::newRow("no service identifier") << Muutos([](TKQMaksuAineistoObj &o, const MaksuYritys &) { o.TunnusSepa.clear(); })
                                               << "Pankkitilin tunnusta ei ole määritelty!";
    }
    void asetukset()
    {
        QFETCH(Muutos, muutos);
        QFETCH(QString, viesti);
        // The temporary folders differ on each run, so their paths are put into the expected text
        // only here.
        viesti.replace(QStringLiteral("%ULOS%"), y->ulos()).replace(QStringLiteral("%YRITYS%"), y->yritysHakemisto());
        // A payable row exists, so the refusal comes from the broken setting and not from a lack
        // of payments.
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        TKQMaksuAineistoObj o;
        valmistele(o);
        muutos(o, *y);
        QVERIFY(!o.Aja());
        QCOMPARE(y->muistio.virheet, QStringList{viesti});
        // A refused setting leaves no file in the output folder and no register row.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
    }

    void eiMaksuja()
    {
        lisaaRivi(11, QDate(2017, 6, 20), 100.0, MaksuYritys::IBAN1);
        // Phase 3 marks the only row as already written, so the account has nothing left to pay.
        y->sql(QStringLiteral("UPDATE VN_SEPAMaksut SET MVaihe = 3"));
        TKQMaksuAineistoObj o;
        valmistele(o);
        QVERIFY(!o.Aja());
        QCOMPARE(y->muistio.virheet, QStringList{QStringLiteral("Ei yhtään maksettavaa maksua tälle pankkitilille!")});
    }

    // With nothing to pay, a file an earlier run left under the name this
    // run would write (a fixed name a bank program reads) stays as it was,
    // and the refusal names it as an earlier run's; a numbered scheme's
    // earlier file is under another name and is not named.
    void eiMaksujaAiempiTiedosto_data()
    {
        QTest::addColumn<int>("nimeamistapa");
        QTest::addColumn<QString>("aiempi");
        QTest::addColumn<bool>("nimetaan");
        QTest::newRow("scheme 0, the base name") << 0 << "palkat.xml" << true;
        QTest::newRow("scheme 4, the base name") << 4 << "palkat.xml" << true;
        QTest::newRow("scheme 7, an IBAN's group: the base name") << 7 << "palkat.xml" << true;
        QTest::newRow("scheme 1, numbered") << 1 << "OPSEPA0615.1" << false;
    }
    void eiMaksujaAiempiTiedosto()
    {
        QFETCH(int, nimeamistapa);
        QFETCH(QString, aiempi);
        QFETCH(bool, nimetaan);
        // Places an earlier run's file under the name given in the row. Its content is checked
        // below as "aiempi\r\n".
        QVERIFY(aiempiTiedosto(tiedosto(aiempi)));
        lisaaRivi(11, QDate(2017, 6, 20), 100.0, MaksuYritys::IBAN1);
        y->sql(QStringLiteral("UPDATE VN_SEPAMaksut SET MVaihe = 3"));
        TKQMaksuAineistoObj o;
        valmistele(o);
        o.Nimeamistapa = quint8(nimeamistapa);
        QVERIFY(!o.Aja());
        // Schemes 0, 4 and 7 would write to the base name itself, so the refusal gets a paragraph
        // naming the file left there. Scheme 1's numbered file is under another name and is not
        // mentioned.
        QCOMPARE(y->muistio.virheet,
                 QStringList {QStringLiteral("Ei yhtään maksettavaa maksua tälle pankkitilille!")
                              + (nimetaan ? aiemmatTiedostotKappale({tiedosto(aiempi)}) : QString())});
        QCOMPARE(sisalto(tiedosto(aiempi)), QByteArray("aiempi\r\n"));
        // The earlier file is still the only file, hidden ones included, so nothing was written,
        // not even a temporary file.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList {aiempi});
    }

    // Three due dates give three blocks in date order; the amounts are written
    // to the cent; the rows are marked with the file and the file registered.
    void sepaTiedosto()
    {
        // The due dates are inserted out of order (22, 20, 21) so the test can show that blocks
        // are sorted by date, not by row number.
        lisaaRivi(11, QDate(2017, 6, 22), 1.15);
        lisaaRivi(12, QDate(2017, 6, 20), 0.29);
        lisaaRivi(13, QDate(2017, 6, 21), 4883.15);
        TKQMaksuAineistoObj o;
        valmistele(o);
        QVERIFY(o.Aja());
        QCOMPARE(o.Tiedosto(), tiedosto(QStringLiteral("palkat.xml")));
        const QByteArray xml = sisalto(o.Tiedosto());
        QCOMPARE(xml.count("<PmtInf>"), 3);
        const qsizetype a = xml.indexOf("<ReqdExctnDt>2017-06-20</ReqdExctnDt>");
        const qsizetype b = xml.indexOf("<ReqdExctnDt>2017-06-21</ReqdExctnDt>");
        const qsizetype c = xml.indexOf("<ReqdExctnDt>2017-06-22</ReqdExctnDt>");
        // `a > 0` shows the earliest date is present, and the increasing positions show the three
        // blocks are written 20, 21, 22.
        QVERIFY(a > 0 && a < b && b < c);
        for (const char *summa : {"1.15", "0.29", "4883.15"})
            QVERIFY2(xml.contains(QByteArray("<InstdAmt Ccy=\"EUR\">") + summa + "</InstdAmt>"), summa);
        // Each written row gets phase 3, the file's name, the run's time in the "dd.MM.yyyy
        // hh:mm:ss" form, and a debit date equal to its due date.
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 3 AND MaksuTied = 'palkat.xml' "
                                        "AND MaksuTiedostoPVM = '15.06.2017 12:00:00' AND VeloitusPVM = EraPVM"))
                     .toInt(),
                 3);
        QCOMPARE(y->arvo(QStringLiteral("SELECT Tiedosto || '|' || Polku || '|' || YritysNro FROM VN_LMPRek")).toString(),
                 QStringLiteral("palkat.xml|") + y->ulos() + QStringLiteral("|yritys"));
        // No temporary file is left beside it, nor a note of the run; the
        // file is its owner's only.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("palkat.xml")});
        QCOMPARE(QDir(y->yritysHakemisto()).entryList({QStringLiteral("*.kesken")}, QDir::Files | QDir::Hidden), QStringList());
        // Masks out the current-user bits and requires exactly owner read and write, so no group,
        // other or owner-execute permission is set on the file.
        QCOMPARE(QFile::permissions(o.Tiedosto()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // A fixed debit date of yesterday becomes today: one block, every row today.
    void kiinteaPaivaEilen()
    {
        lisaaRivi(11, QDate(2017, 6, 22), 10.0);
        lisaaRivi(12, QDate(2017, 6, 20), 20.0);
        TKQMaksuAineistoObj o;
        valmistele(o);
        // A fixed debit date set to the day before the run's date.
        o.VeloitusPaiva = QDate(2017, 6, 14);
        QVERIFY(o.TarkistaAsetukset());
        // `TarkistaAsetukset` moves a past date to the run's date, 15.6.2017.
        QCOMPARE(o.VeloitusPaiva, QDate(2017, 6, 15));
        QVERIFY(o.Aja());
        // With both rows debited on the same date they share one block, even though their due
        // dates are 20 and 22.
        QCOMPARE(sisalto(o.Tiedosto()).count("<PmtInf>"), 1);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE VeloitusPVM = '2017-06-15'")).toInt(), 2);
    }

    // The questions before writing: `olemassa` files exist, `tanaan` and
    // `eilen` are registered today and yesterday; `ei` are the questions
    // answered No; `nimet` the names then given.
    void kysymykset_data()
    {
        QTest::addColumn<QStringList>("olemassa");
        QTest::addColumn<QStringList>("tanaan");
        QTest::addColumn<QStringList>("eilen");
        QTest::addColumn<QStringList>("ei");
        QTest::addColumn<QStringList>("annetut");
        QTest::addColumn<int>("kysymyksia");
        QTest::addColumn<QString>("tulos");
        const QStringList ei;
        // Each question is refused by matching the start of its text. The overwrite question
        // starts with `yli`. `sama` matches the same-day question but not `yli`, since `yli` has
        // no space after the colon.
        const QString yli = QStringLiteral("VAROITUS:Maksutiedosto");
        const QString sama = QStringLiteral("VAROITUS: ");
        QTest::newRow("free name") << ei << ei << ei << ei << ei << 0 << "palkat.xml";
        // An existing file, with no refusal in `ei`, gets one overwrite question answered Yes, and
        // the file is written over.
        QTest::newRow("existing file written over") << QStringList{"palkat.xml"} << ei << ei << ei << ei << 1 << "palkat.xml";
        QTest::newRow("overwrite refused, new name")
            << QStringList{"palkat.xml"} << ei << ei << QStringList{yli} << QStringList{"uusi.xml"} << 1 << "uusi.xml";
        // A name registered today gets one question, while a name registered yesterday gets none.
        QTest::newRow("registered today: asked") << ei << QStringList{"palkat.xml"} << ei << ei << ei << 1 << "palkat.xml";
        QTest::newRow("registered yesterday: not asked") << ei << ei << QStringList{"palkat.xml"} << ei << ei << 0 << "palkat.xml";
        // Refusing to overwrite palkat.xml asks for a name, and the name given is toinen.xml.
        // Because toinen.xml is registered today, the same-day question follows and is answered
        // Yes, making two questions in all.
        QTest::newRow("name at the overwrite question registered today: same-day question")
            << QStringList{"palkat.xml"} << QStringList{"toinen.xml"} << ei << QStringList{yli} << QStringList{"toinen.xml"}
            << 2 << "toinen.xml";
        // Refusing the same-day question for palkat.xml gives toinen.xml. That file exists, but no
        // overwrite question is asked for a name typed in the name box, so the total stays at one
        // question.
        QTest::newRow("name at the same-day question existing: written over without asking")
            << QStringList{"toinen.xml"} << QStringList{"palkat.xml"} << ei << QStringList{sama} << QStringList{"toinen.xml"}
            << 1 << "toinen.xml";
    }
    void kysymykset()
    {
        QFETCH(QStringList, olemassa);
        QFETCH(QStringList, tanaan);
        QFETCH(QStringList, eilen);
        QFETCH(QStringList, ei);
        QFETCH(QStringList, annetut);
        QFETCH(int, kysymyksia);
        QFETCH(QString, tulos);
        // Writes "vanha" into each existing file, so the check below that the file starts with
        // "<?xml" shows it was written over.
        for (const QString &n : olemassa) {
            QFile f(tiedosto(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("vanha");
        }
        for (const QString &n : tanaan)
            rekisteroi(n, QDateTime(QDate(2017, 6, 15), QTime(8, 0)));
        for (const QString &n : eilen)
            rekisteroi(n, QDateTime(QDate(2017, 6, 14), QTime(8, 0)));
        y->muistio.ei = ei;
        nimet = annetut;
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        TKQMaksuAineistoObj o;
        valmistele(o);
        QVERIFY(o.Aja());
        QCOMPARE(o.Tiedosto(), tiedosto(tulos));
        QCOMPARE(y->muistio.kysymykset.size(), kysymyksia);
        QVERIFY(sisalto(o.Tiedosto()).startsWith("<?xml"));
    }

    // Cancelling the file-name box writes nothing.
    void nimiPeruttu()
    {
        QFile f(tiedosto(QStringLiteral("palkat.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vanha");
        f.close();
        // Any question starting with "VAROITUS" is answered No. With `nimet` empty, the name box
        // that follows is cancelled.
        y->muistio.ei = QStringList{QStringLiteral("VAROITUS")};
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        TKQMaksuAineistoObj o;
        valmistele(o);
        QVERIFY(!o.Aja());
        QCOMPARE(y->muistio.ilmoitukset, QStringList{QStringLiteral("Maksuaineiston luonti peruutettu.")});
        QCOMPARE(sisalto(tiedosto(QStringLiteral("palkat.xml"))), QByteArray("vanha"));
        // After the cancel, the old file is left as it was and the row is still waiting in phase
        // 2.
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 2")).toInt(), 1);
    }

    // A payment the bank would refuse stops the file before anything is written.
    void hylattyMaksu()
    {
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        // A zero amount is the payment refused here. The exception leaves the run with no file, no
        // phase change and no register row.
        lisaaRivi(12, QDate(2017, 6, 20), 0.0);
        TKQMaksuAineistoObj o;
        valmistele(o);
        QVERIFY_THROWS_EXCEPTION(SepaVirhe, o.Aja());
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 2")).toInt(), 2);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
    }

    // Domestic records: a file of 300-character lines; one of the wrong length
    // fails the run with its message and writes nothing.
    void kotimainen_data()
    {
        QTest::addColumn<QString>("tili");
        QTest::addColumn<bool>("onnistuu");
        QTest::newRow("domestic account") << "123456-785" << true;
        QTest::newRow("IBAN makes the batch record too long") << "FI2112345600000785" << false;
    }
    void kotimainen()
    {
        QFETCH(QString, tili);
        QFETCH(bool, onnistuu);
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        y->sql(QStringLiteral("UPDATE VN_SEPAMaksut SET VeloitusPTiliSepa = ?"), {tili});
        TKQMaksuAineistoObj o;
        valmistele(o);
        // The account is set while the type is still 1, so it is stored without the domestic check
        // that `tilinumero` tests.
        o.setTilinumero(tili); // the file type is still 1: taken as it is
        o.AineistoTyyppi = 0;
        o.Tunnus = QStringLiteral("12345");
        o.NaytaAineisto = true;
        QCOMPARE(o.Aja(), onnistuu);
        if (!onnistuu) {
            QCOMPARE(y->muistio.virheet.size(), 1);
            // Only the start of the error is checked: a fixed prefix, then the bad batch-record
            // length, 302 for the IBAN account.
            QVERIFY(y->muistio.virheet.first().startsWith(QStringLiteral("Aineiston luonti epäonnistui!\rErätietueen pituus väärin: 302")));
            QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
            QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 2")).toInt(), 1);
            return;
        }
        const QList<QByteArray> rivit = sisalto(o.Tiedosto()).split('\n');
        // Each line is 300 characters plus the CR before the LF split, giving 301. The text after
        // the last LF is empty, making four parts.
        QCOMPARE(rivit.size(), 4); // batch, transaction, sum and the end after the last CR LF
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rivit.at(i).size(), 301);
            QVERIFY(rivit.at(i).endsWith('\r'));
        }
        QVERIFY(rivit.at(0).startsWith("LM0300"));
        // `NaytaAineisto` sends the file's three lines to the recorder's note view.
        QCOMPARE(y->muistio.muistio.size(), 3);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 3")).toInt(), 1);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 1);
    }

    // A disk that fills up while the file is written (a file-size limit in a
    // child process): no file, no marks, no register row.
    void taysiLevy()
    {
        lisaaRivi(11, QDate(2017, 6, 20), 100.0);
        lisaaRivi(12, QDate(2017, 6, 21), 200.0);
        TKQMaksuAineistoObj o;
        Database db;
        // The run happens in a forked child. Its message records stay in the child, so the error
        // text is checked inside `tyo`, and only the pass or fail result comes back through the
        // exit code.
        const bool taysi = TaydellaLevylla(
            [&] {
                // The database open with its log files and its savepoint
                // journals in memory, so only the payment file meets the limit.
                valmistele(o);
                db.open(y->yritysHakemisto());
                // Keeping temporary storage in memory means only the payment file meets the size
                // limit that is set after this block.
                db.execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
                // A read made before the limit opens the database and its files while they may
                // still grow.
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek"));
                // Gives the object this already opened database to use in the child.
                o.setTietokanta(&db);
            },
            [&] {
                // Passes only if `Aja` fails with exactly one error, and that error names saving
                // to the file and a full disk.
                return !o.Aja() && y->muistio.virheet.size() == 1
                    && y->muistio.virheet.first().startsWith(QStringLiteral("Maksuaineiston tallennus tiedostoon"))
                    && y->muistio.virheet.first().contains(QStringLiteral("Levy on täynnä"));
            });
        QVERIFY(taysi);
        // The parent sees the files and database on disk after the child ends: no payment file, no
        // hidden file and no ".kesken" note in the company folder.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(y->yritysHakemisto()).entryList({QStringLiteral("*.kesken")}, QDir::Files | QDir::Hidden), QStringList());
        // Both rows are still waiting, with no debit date, and nothing is registered, so the
        // failed write left the database as before.
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut WHERE MVaihe = 2 AND VeloitusPVM IS NULL")).toInt(), 2);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
    }
};

VX_TEST_MAIN(TstMaksuaineisto)
#include "tst_maksuaineisto.moc"
