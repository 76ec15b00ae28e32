/*
 * Runs the dialog that builds a SEPA payment file from marked pays and checks what each run leaves
 * behind. Before each test, init builds a new test company `y` with pays 11 and 12. The test then
 * opens it with `avaa` and makes the form with `luoLomake`, in that order. It drives
 * `ActAineistoExecute` or the OK button, then reads back the XML, the bank folder, the VN_PALKAT,
 * VN_SEPAMaksut and VN_LMPRek tables and the messages recorded in `y->muistio`. Questions are
 * answered Yes unless a test lists their text in `muistio.ei`. The last tests stop a run part way,
 * by a full disk, a fork or crash points, and check that reopening the company finishes or undoes
 * it.
 */
#include "maksuyritys.h"
#include "../../printing/raporttiteksti.h"

#include "crashtrial/crashtrial.h"
#include "sepaskeema.h"

#include "filings/paymentforms/maksuaineistonluonti.h"
#include "filings/paymentforms/pankkiohjelma.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "framework/controls/pvmedit.h"
#include "platform/shell/clipboard.h"
#include "platform/shell/programs.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QComboBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"


namespace {

// Reads a whole file into memory. A missing or unreadable file gives an empty array, so the later
// `contains` or compare fails rather than throwing.
QByteArray sisalto(const QString &polku)
{
    QFile tiedosto(polku);
    return tiedosto.open(QIODevice::ReadOnly) ? tiedosto.readAll() : QByteArray();
}

// The payment list prints from the shipped project into the pages of the
// job only, or into the PDF file `pdf`.
std::unique_ptr<TFormMaksuaineistonLuonti> luoLomake(const QString &pdf = {})
{
    // The form is owned by the returned pointer, so it is destroyed when the test's variable goes
    // out of scope.
    std::unique_ptr<TFormMaksuaineistonLuonti> lomake(TCustomKQForm::createForm<TFormMaksuaineistonLuonti>());
    // The identifier question is replaced by a fixed answer, so a run never waits for input and
    // every file gets the MsgId "PALKAT-2017-06". Tests that need a cancel or a refused identifier
    // reassign `KysyTunniste` after creation.
    lomake->KysyTunniste = [](const QString &) { return std::optional<QString>(QStringLiteral("PALKAT-2017-06")); };
    // Hook given the print form before the payment list prints. It loads the report project from
    // the test resources and chooses where the pages go. `pdf` is captured by value, so the lambda
    // stays valid after `luoLomake` returns.
    lomake->ValmisteleTulostus = [pdf](TFormTulosta &tulostus) {
        tulostus.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        // With the default empty `pdf`, the pages are only rendered. With a path, as in
        // `kaksiPalkkaa`, the list is written to that PDF so its text can be read back.
        if (pdf.isEmpty())
            tulostus.RvSystem->setPagesOnly();
        else
            tulostus.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    };
    return lomake;
}

} // namespace

// Every slot works on `y`: init recreates it and cleanup drops it, so no rows, files or answers
// carry from one test to the next.
class TstMaksuaineistonLuonti : public QObject {
    Q_OBJECT

    std::unique_ptr<MaksuYritys> y;

    // Returns the SQL expression `sarakkeet` for every pay, joined by ';' in pay-number order. For
    // example, "PVaihe || Valittu" gives "1X;1X" for the two marked, unpaid pays of init. With
    // SQLite's `||`, a NULL column makes the whole value NULL and group_concat leaves that row
    // out. That is why some callers wrap columns in IFNULL.
    QString palkat(const QString &sarakkeet) const
    {
        // The inner SELECT sorts by PalkkaNro, so the joined text follows pay numbers and can be
        // compared as a fixed string.
        return y->arvo(QStringLiteral("SELECT group_concat(") + sarakkeet
                       + QStringLiteral(", ';') FROM (SELECT * FROM VN_PALKAT ORDER BY PalkkaNro)"))
            .toString();
    }

private slots:
    // Each test starts from the same two pays: pay 11 of employee 1 for 1234.56 on Tuesday 20.6,
    // and pay 12 of employee 2 for 4883.15 on Saturday 24.6. Until a run succeeds, they read back
    // as PVaihe 1 and Valittu 'X'.
    void init()
    {
        y = std::make_unique<MaksuYritys>();
        // Today is Thursday 15 June 2017.
        y->lisaaPalkka(11, 1, QDate(2017, 6, 20), 1234.56); // a Tuesday
        y->lisaaPalkka(12, 2, QDate(2017, 6, 24), 4883.15); // a Saturday
    }
    // Dropping the company here keeps one test's tables and folder out of the next.
    void cleanup() { y.reset(); }

    // A freshly opened form's defaults: bank account 1 chosen and shown with its IBAN, palkat.xml
    // in the company's bank folder, the SEPA title, per-pay dates, and today as the common date.
    void aloitus()
    {
        // The company is opened before the form is made, because the form's first values are
        // checked straight after creation.
        y->avaa();
        auto lomake = luoLomake();
        QCOMPARE(lomake->windowTitle(), QStringLiteral("Maksuaineiston luonti"));
        QCOMPARE(lomake->Pankkitili(), 1);
        QCOMPARE(lomake->comboPankkitili->currentText(), QStringLiteral("Käyttötili (FI2112345600000785)"));
        QCOMPARE(lomake->EditTiedostonimi->text(), y->ulos() + QStringLiteral("/palkat.xml"));
        QCOMPARE(lomake->gbLMP->title(), QStringLiteral("SEPA maksu"));
        QVERIFY(lomake->rbKuittausPvm->isChecked());
        // The common date starts at today, the fixed 15.6.2017 of init.
        QCOMPARE(lomake->EditMaksupaiva->date(), QDate(2017, 6, 15));
    }

    // Two marked approved pays give one SEPA file that the message schema
    // accepts; the pays are then paid on their pay dates and unmarked, and
    // the register holds the file.
    void kaksiPalkkaa()
    {
        y->avaa();
        // The temporary folder and its PDF are removed when the test ends.
        QTemporaryDir tulosteet;
        const QString lista = tulosteet.filePath(QStringLiteral("maksulista.pdf"));
        auto lomake = luoLomake(lista);
        // The form is shown so that the run can end it with a result that `result()` then reports.
        lomake->show();
        lomake->ActAineistoExecute();
        // Two error lists are checked: the messages recorded through `muistio`, and `y->virheet`
        // from the company itself. A clean run leaves both empty.
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(y->virheet, QStringList());
        QCOMPARE(lomake->result(), int(QDialog::Accepted));
        const QString polku = y->ulos() + QStringLiteral("/palkat.xml");
        const QByteArray xml = sisalto(polku);
        // The file carries identity codes and wages: its owner's only; no
        // other file is left in the bank folder or the company folder.
        QCOMPARE(QFile::permissions(polku) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // The listing includes hidden files, so a temporary or half-written sibling of palkat.xml
        // would show here.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("palkat.xml")});
        // The note of an unfinished run must be gone from the company folder once the run is
        // complete.
        QVERIFY(!QFileInfo::exists(KeskenerainenAineistoMuistiinpano(y->yritysHakemisto())));
        // The message identifier is the answer that `luoLomake` gives to the identifier question.
        QVERIFY(xml.contains("<MsgId>PALKAT-2017-06</MsgId>"));
        QVERIFY(xml.contains("<NbOfTxs>2</NbOfTxs>"));
        // Each transaction's end-to-end identifier joins the employee and pay numbers, which
        // `tyontekijaIlmanHenkilotunnusta` later uses to find a payee's part of the file.
        QVERIFY(xml.contains("<EndToEndId>Hlo:1 / PalkkaNro:11</EndToEndId>"));
        QVERIFY(xml.contains("<EndToEndId>Hlo:2 / PalkkaNro:12</EndToEndId>"));
        // The message's dates are ten characters each, whatever the screen shows.
        QVERIFY(xml.contains("<Ustrd>Palkka ajalta 01.06.2017 - 15.06.2017</Ustrd>"));
        // Amounts go out with a dot and two decimals, whatever the screen format.
        QVERIFY(xml.contains("<InstdAmt Ccy=\"EUR\">1234.56</InstdAmt>"));
        QVERIFY(xml.contains("<InstdAmt Ccy=\"EUR\">4883.15</InstdAmt>"));
        // Debit dates: Monday before the Tuesday pay, Thursday before the Saturday one.
        QVERIFY(xml.contains("<ReqdExctnDt>2017-06-19</ReqdExctnDt>"));
        QVERIFY(xml.contains("<ReqdExctnDt>2017-06-22</ReqdExctnDt>"));
        QVERIFY(xml.contains("<Nm>Aalto Aino</Nm>"));
        // Two blocks, each with an identifier of its own and the charges
        // shared by the service level; the payees' addresses as lines.
        QCOMPARE(xml.count("<PmtInf>"), 2);
        // Block identifiers are the message identifier with a running number appended.
        QVERIFY(xml.contains("<PmtInfId>PALKAT-2017-06-1</PmtInfId>"));
        QVERIFY(xml.contains("<PmtInfId>PALKAT-2017-06-2</PmtInfId>"));
        QCOMPARE(xml.count("<ChrgBr>SLEV</ChrgBr>"), 2);
        QCOMPARE(xml.count("<AdrLine>Tie 1</AdrLine>"), 2);
        QCOMPARE(xml.count("<AdrLine>00100 Helsinki</AdrLine>"), 2);
        QVERIFY(xml.contains("<SclSctyNb>010180-1232</SclSctyNb>"));

        // After the run, both pays are at PVaihe 2 with Valittu emptied, and each KuittausPvm is
        // the day after its debit. Pay 11 keeps 20.6, and pay 12 moves from Saturday 24.6 to
        // Friday 23.6, one day after its 22.6 debit.
        QCOMPARE(palkat(QStringLiteral("PalkkaNro || ':' || PVaihe || ':' || Valittu || ':' || KuittausPvm")),
                 QStringLiteral("11:2::2017-06-20;12:2::2017-06-23"));
        // The register row holds the bare file name; `syvaKansio` shows the folder is kept apart
        // in Polku.
        QCOMPARE(y->arvo(QStringLiteral("SELECT Tiedosto FROM VN_LMPRek")).toString(), QStringLiteral("palkat.xml"));
        // The full path of the file is left on the clipboard.
        QCOMPARE(Shell::clipboardText(), polku);
        QCOMPARE(y->muistio.ilmoitukset.size(), 1);
        // Exactly one notice follows a successful run, starting with the saved path.
        QVERIFY(y->muistio.ilmoitukset.first().startsWith(QStringLiteral("Aineisto tallennettu tiedostoon ") + polku));

        // The payment list: the payees with their accounts and amounts, the
        // total and the debited account with the file's identifier.
        const QStringList odotetut = {
            QStringLiteral("SEPA-palkkalista"), QStringLiteral("Testitila Oy"),
            QStringLiteral("Veloitus pankkitililtä: FI2112345600000785 / Aineistotunniste: PALKAT-2017-06"),
            QStringLiteral("Aalto Aino"), MaksuYritys::IBAN1, QStringLiteral("1 234,56"), QStringLiteral("Berg Bertil"),
            MaksuYritys::IBAN2, QStringLiteral("4 883,15"), QStringLiteral("Yhteensä 2 maksua"), QStringLiteral("6 117,71"),
            QStringLiteral("19.6.2017"), QStringLiteral("22.6.2017"), QStringLiteral("1.6.2017 - 15.6.2017")};
        // Reading the PDF back needs the pdftotext tool. Without it, this part is skipped with a
        // warning instead of failing the test.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            qWarning("pdftotext is not installed: the payment list is not read back.");
        } else {
            const QString teksti = pdfTeksti(lista);
            // Each expected text is checked on its own, and a failure prints the missing piece
            // with the whole extracted text.
            for (const QString &odotettu : odotetut)
                QVERIFY2(teksti.contains(odotettu), qPrintable(odotettu + QStringLiteral(" puuttuu:\n") + teksti));
        }

        // The whole file is validated against the message schema, and an empty result means no
        // schema errors.
        const QString virheet = SepaSkeemavirheet(polku);
        QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
    }

    // A seasonal worker often starts before having an identity code: a
    // payee without one, or with a business ID or a birth date, is paid
    // without the payee's identity beside those with a code, and the file
    // is the schema's, made through the button as a person makes it.
    void tyontekijaIlmanHenkilotunnusta()
    {
        // Three new payees without a personal identity code: employee 3 with none, 4 with a
        // business ID and 5 with an eight-digit birth date.
        y->lisaaTyontekija(3, QStringLiteral("Kausi"), QStringLiteral("Kaisa"), MaksuYritys::IBAN1, QString());
        y->lisaaTyontekija(4, QStringLiteral("Urakka"), QStringLiteral("Oy"), MaksuYritys::IBAN2, QStringLiteral("0737546-2"));
        y->lisaaTyontekija(5, QStringLiteral("Vieras"), QStringLiteral("Ville"), MaksuYritys::IBAN1, QStringLiteral("01011985"));
        y->lisaaPalkka(13, 3, QDate(2017, 6, 20), 300.00);
        y->lisaaPalkka(14, 4, QDate(2017, 6, 20), 400.00);
        y->lisaaPalkka(15, 5, QDate(2017, 6, 20), 500.00);
        // The empty code of employee 3 is also set to NULL explicitly, so the NULL case is covered
        // alongside the two other non-codes.
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL WHERE TekijaNro = 3"));
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        // Clicking OK rather than calling the action checks that the button starts the same run.
        QTest::mouseClick(lomake->ButtonOK, Qt::LeftButton);
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(lomake->result(), int(QDialog::Accepted));
        const QString polku = y->ulos() + QStringLiteral("/palkat.xml");
        const QString xml = QString::fromUtf8(sisalto(polku));
        // All five pays go into the file, the three without a code included.
        QCOMPARE(xml.count(QStringLiteral("<CdtTrfTxInf>")), 5);
        // Each payee's part of the file, by the pay's end-to-end identifier.
        const auto saaja = [&xml](int palkka) {
            const qsizetype alku = xml.indexOf(QStringLiteral("PalkkaNro:%1<").arg(palkka));
            return xml.mid(alku, xml.indexOf(QStringLiteral("</CdtTrfTxInf>"), alku) - alku);
        };
        QVERIFY(saaja(11).contains(QStringLiteral("<SclSctyNb>010180-1232</SclSctyNb>")));
        QVERIFY(saaja(12).contains(QStringLiteral("<SclSctyNb>020280-4568</SclSctyNb>")));
        // Payees 13 to 15 keep a creditor element but carry no private identity block and no
        // identity code.
        for (int palkka : {13, 14, 15}) {
            QVERIFY2(saaja(palkka).contains(QStringLiteral("<Cdtr>")), qPrintable(saaja(palkka)));
            QVERIFY2(!saaja(palkka).contains(QStringLiteral("<PrvtId>")), qPrintable(saaja(palkka)));
            QVERIFY2(!saaja(palkka).contains(QStringLiteral("<SclSctyNb>")), qPrintable(saaja(palkka)));
        }
        // Neither the business ID nor the birth date may leak anywhere into the file, not even in
        // another element.
        QVERIFY(!xml.contains(QStringLiteral("0737546-2")));
        QVERIFY(!xml.contains(QStringLiteral("01011985")));
        // All five pays are paid and unmarked. IFNULL keeps a NULL Valittu from dropping a row out
        // of group_concat.
        QCOMPARE(palkat(QStringLiteral("PalkkaNro || ':' || PVaihe || ':' || IFNULL(Valittu, '')")),
                 QStringLiteral("11:2:;12:2:;13:2:;14:2:;15:2:"));
        const QString virheet = SepaSkeemavirheet(polku);
        QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
    }

    // A code that is given but is none stops the file, naming the employee
    // and where the code is corrected; nothing is paid.
    void virheellinenHenkilotunnus()
    {
        // A payee without a code is added as well, so the check must still name the bad code when
        // valid and missing codes sit beside it.
        y->lisaaTyontekija(3, QStringLiteral("Kausi"), QStringLiteral("Kaisa"), MaksuYritys::IBAN1, QString());
        y->lisaaPalkka(13, 3, QDate(2017, 6, 20), 300.00);
        // Employee 2's code is made one character different from the one accepted in
        // `tyontekijaIlmanHenkilotunnusta`, so it no longer passes the check.
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '020280-4569' WHERE TekijaNro = 2"));
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        QTest::mouseClick(lomake->ButtonOK, Qt::LeftButton);
        // The single error names the employee, the pay, the code, the possible reasons and where
        // to correct it, and its parts are separated by '\r'.
        QCOMPARE(y->muistio.virheet,
                 QStringList{QStringLiteral("Työntekijän 2 Berg Bertil (palkka 12) henkilötunnus \"020280-4569\" ei "
                                            "kelpaa: sen tarkistusmerkki, syntymäaika tai vuosisadan merkki ei täsmää. "
                                            "Korjaa se kohdassa Perustiedot > Työntekijät.\rMaksuaineistoa ei "
                                            "muodostettu.")});
        // The check runs before anything is written, so the bank folder stays empty.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // All three pays, the added one included, stay marked and unpaid.
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X;1X"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
    }

    // A payee's name outside the banks' Latin set goes out converted: before
    // the file is made the person is shown what the bank will read, a line
    // cut at 70 characters with it, and Yes makes the file.
    void pankinMerkistoVahvistetaan()
    {
        // 25 letters typed, 75 once converted: the line is cut at 70.
        const QString katu = QString(25, QChar(0x0429));
        // The expected bank text: 25 times "SHT" is 75 characters, and cutting at 70 keeps 23
        // whole "SHT" and one "S".
        QString pankille;
        for (int i = 0; i < 25; ++i)
            pankille += QStringLiteral("SHT");
        pankille.truncate(70);
        // Employee 1 gets a Cyrillic surname, first name and street, so the preview has both a
        // name line and an address line for pay 11.
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ?, Etunimet = ?, Lahios = ? WHERE TekijaNro = 1"),
               {QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432"), QStringLiteral("\u0418\u0432\u0430\u043D"), katu});
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet, QStringList());
        // The expected question has one '\r'-separated line per converted field: the pay, the
        // employee under the converted name, the field, and the old and new text. A cut line
        // carries the length it was cut to.
        const QString kysymys =
            QStringLiteral("Pankki ei hyväksy kaikkia kirjoitettuja merkkejä, joten ne muunnetaan pankin merkistöön. "
                           "Pankki lukee tiedot näin:\r"
                           "Palkka 11, työntekijä 1 Ivanov Ivan: nimi \"\u0418\u0432\u0430\u043D\u043E\u0432 "
                           "\u0418\u0432\u0430\u043D\" -> \"Ivanov Ivan\"\r"
                           "Palkka 11, työntekijä 1 Ivanov Ivan: osoite \"")
            + katu + QStringLiteral("\" -> \"") + pankille
            + QStringLiteral("\" (katkaistu 70 merkkiin)\r\rTehdäänkö maksuaineisto näillä tiedoilla?");
        // Only questions with this opening are compared, so any other question of the run does not
        // affect the check.
        QCOMPARE(y->muistio.kysymykset.filter(QStringLiteral("Pankki ei hyväksy")), QStringList{kysymys});
        const QByteArray xml = sisalto(y->ulos() + QStringLiteral("/palkat.xml"));
        QVERIFY(xml.contains("<Nm>Ivanov Ivan</Nm>"));
        // The address line in the file is the same 70-character text the question showed.
        QVERIFY(xml.contains("<AdrLine>" + pankille.toUtf8() + "</AdrLine>"));
        // With the default Yes, the run goes on and both pays are paid.
        QCOMPARE(palkat(QStringLiteral("PalkkaNro || ':' || PVaihe || ':' || Valittu")), QStringLiteral("11:2:;12:2:"));
        QCOMPARE(y->muistio.ilmoitukset.size(), 1);
    }

    // More converted texts than the question box holds: all of them are
    // shown in the scrolling memo window first, the question names how many
    // more there were.
    void pitkaMuunnoslistaMuistiossa()
    {
        // Employees 3 to 10, eight of them, each get a Cyrillic surname and a pay numbered 20 plus
        // the employee number, so pays 23 to 30.
        for (int nro = 3; nro <= 10; ++nro) {
            y->lisaaTyontekija(nro, QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432"), QString::number(nro),
                               MaksuYritys::IBAN1, QStringLiteral("010180-1232"));
            y->lisaaPalkka(20 + nro, nro, QDate(2017, 6, 20), 100.0);
        }
        // All eight new employees also get a Cyrillic street, so each brings a name line and an
        // address line: 16 in all.
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Lahios = ? WHERE TekijaNro > 2"),
               {QStringLiteral("\u0423\u043B\u0438\u0446\u0430 1")});
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet, QStringList());
        // All 16 conversion lines go to the memo window first.
        QCOMPARE(y->muistio.muistio.size(), 16);
        QCOMPARE(y->muistio.muistio.at(0), QStringLiteral("Palkka 23, työntekijä 3 Ivanov 3: nimi \"\u0418\u0432\u0430\u043D\u043E\u0432 3\" -> \"Ivanov 3\""));
        // The lines follow the pays, and within a pay the name comes before the address, so pay
        // 30's address comes last.
        QCOMPARE(y->muistio.muistio.at(15), QStringLiteral("Palkka 30, työntekijä 10 Ivanov 10: osoite \"\u0423\u043B\u0438\u0446\u0430 1\" -> \"Ulitsa 1\""));
        const QStringList kysymykset = y->muistio.kysymykset.filter(QStringLiteral("Pankki ei hyväksy"));
        QCOMPARE(kysymykset.size(), 1);
        const QStringList kysymys = kysymykset.first().split(u'\r');
        QCOMPARE(kysymys.mid(1, 8), y->muistio.muistio.mid(0, 8));
        QCOMPARE(kysymys.at(9), QStringLiteral("... ja 8 muuta riviä, jotka näkyivät muistiossa."));
        // Yes is still the answer, so the file is made despite the long list.
        QVERIFY(QFileInfo::exists(y->ulos() + QStringLiteral("/palkat.xml")));
    }

    // No to the converted texts: nothing is written, registered or marked,
    // and the run can be made again once the texts are corrected.
    void pankinMerkistoPeruttu()
    {
        // A Greek surname for employee 2 makes the conversion question appear.
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ? WHERE TekijaNro = 2"),
               {QStringLiteral("\u0398\u03B5\u03BF\u03B4\u03C9\u03C1\u03BF\u03C5")});
        y->avaa();
        // The conversion question is answered No.
        y->muistio.ei << QStringLiteral("Pankki ei hyväksy");
        auto lomake = luoLomake();
        lomake->show();
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(y->muistio.kysymykset.filter(QStringLiteral("Pankki ei hyväksy")).size(), 1);
        // The question showed the converted name before the refusal.
        QVERIFY(y->muistio.kysymykset.filter(QStringLiteral("Pankki ei hyväksy")).first().contains(
            QStringLiteral("-> \"THeodoroy Bertil\"")));
        // The cancel notice is the only notice, and no success notice follows.
        QCOMPARE(y->muistio.ilmoitukset, QStringList{QStringLiteral("SEPA-aineiston luonti peruttiin !!")});
        // Nothing of the run is left: no file, no unfinished-run note, no register row, no payment
        // rows, and the pays stay marked.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(!QFileInfo::exists(KeskenerainenAineistoMuistiinpano(y->yritysHakemisto())));
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // A name or address with no letter or digit the bank could read is
    // refused before anything is written, naming the employee and the field.
    void eiLuettavaaKirjainta_data()
    {
        QTest::addColumn<QString>("sarake");
        QTest::addColumn<QString>("arvo");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("emoji name") << "Sukunimi" << QStringLiteral("\U0001F600")
                                    << QStringLiteral("Työntekijän 2 (palkka 12) nimessä \"\U0001F600");
        QTest::newRow("street of signs") << "Lahios" << QStringLiteral("\u2605\u2605")
                                         << QStringLiteral("Työntekijän 2 (palkka 12) osoitteessa \"\u2605\u2605\"");
        QTest::newRow("post office of signs") << "PostiPaikka" << QStringLiteral("\u00A7")
                                              << QStringLiteral("Työntekijän 2 (palkka 12) postitoimipaikassa \"\u00A7\"");
    }
    void eiLuettavaaKirjainta()
    {
        QFETCH(QString, sarake);
        QFETCH(QString, arvo);
        QFETCH(QString, viesti);
        // For the surname case the first names are emptied too, since "Bertil" would otherwise
        // leave readable letters in the name.
        if (sarake == QLatin1String("Sukunimi"))
            y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ?, Etunimet = '' WHERE TekijaNro = 2"), {arvo});
        else
            y->sql(QStringLiteral("UPDATE VN_HENKILOT SET ") + sarake + QStringLiteral(" = ? WHERE TekijaNro = 2"), {arvo});
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet.size(), 1);
        QVERIFY2(y->muistio.virheet.first().startsWith(viesti), qPrintable(y->muistio.virheet.first()));
        // Every such error ends by telling where to correct it and that no file was made.
        QVERIFY(y->muistio.virheet.first().endsWith(QStringLiteral("Korjaa se työntekijän tietoihin.\r"
                                                                   "Maksuaineistoa ei muodostettu.")));
        // The refusal comes before the conversion question, which is never asked.
        QCOMPARE(y->muistio.kysymykset.filter(QStringLiteral("Pankki ei hyväksy")), QStringList());
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // A common debit date on a Sunday is confirmed; it becomes Monday and
    // the pay date Tuesday for every pay.
    void yhteinenSunnuntai()
    {
        y->avaa();
        auto lomake = luoLomake();
        // The form is not shown here; the common date mode and a Sunday date are set directly.
        lomake->rbYleinenMaksuPvm->setChecked(true);
        lomake->EditMaksupaiva->setDate(QDate(2017, 6, 18));
        lomake->ActAineistoExecute();
        QVERIFY(!y->muistio.kysymykset.isEmpty());
        // A Sunday date brings a confirmation question with the date in d.M.yyyy form, answered
        // Yes by default.
        QCOMPARE(y->muistio.kysymykset.first(), QStringLiteral("Oletko varma maksupäivästä? (18.6.2017)"));
        const QByteArray xml = sisalto(y->ulos() + QStringLiteral("/palkat.xml"));
        // One common date gives one payment block for both pays.
        QCOMPARE(xml.count("<PmtInf>"), 1);
        QVERIFY(xml.contains("<ReqdExctnDt>2017-06-19</ReqdExctnDt>"));
        // Both pays now take Tuesday 20.6 as the pay date, pay 12 moving from its own 24.6.
        QCOMPARE(palkat(QStringLiteral("KuittausPvm")), QStringLiteral("2017-06-20;2017-06-20"));
    }

    void sunnuntaiPeruttu()
    {
        y->avaa();
        // This assignment replaces the list of answers, so only the date question is answered No.
        y->muistio.ei = QStringList{QStringLiteral("Oletko varma")};
        auto lomake = luoLomake();
        lomake->show();
        lomake->rbYleinenMaksuPvm->setChecked(true);
        lomake->EditMaksupaiva->setDate(QDate(2017, 6, 18));
        lomake->ActAineistoExecute();
        // After No, the dialog stays open for a new date rather than closing.
        QVERIFY(lomake->isVisible());
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
    }

    // Refusals before the file: the dialog stays open and nothing changes.
    void hylatty_data()
    {
        QTest::addColumn<QString>("tilanne");
        QTest::addColumn<QString>("viesti");
        // Each row names a situation that `hylatty` sets up, and the one error it must give.
        QTest::newRow("no account") << "eiTilia" << "Pankkitili pitää olla valittuna, jotta maksuaineiston teko onnistuu.";
        QTest::newRow("pays of last year") << "viimeVuosi"
                                           << "Palkkavuoden 2016 palkkoja ei voi maksaa vuodella 2017. Vaihda palkkavuosi "
                                              "uudelle vuodelle ja syötä palkat sinne !";
        QTest::newRow("common date outside the pay year") << "ensiVuosi" << "Maksupäivä ei nykyisellä palkkavuodella 2017";
        QTest::newRow("foreign debit account")
            << "ulkomainen" << "Veloitustilinä ei saa olla ulkomainen tili!\r\nVaihda veloitustili kotimaiseen ohjaustiedoissa.";
        QTest::newRow("employee without IBAN")
            << "eiIBAN" << "Kaikilla palkansaajilla tulee olla Iban tilinumerot!\rMaksuaineistoa ei voida luoda";
    }
    void hylatty()
    {
        QFETCH(QString, tilanne);
        QFETCH(QString, viesti);
        // A Swedish IBAN on every bank account makes the debit account foreign.
        if (tilanne == QLatin1String("ulkomainen"))
            y->sql(QStringLiteral("UPDATE PTILIT SET IBANTilinumero = 'SE4550000000058398257466'"));
        if (tilanne == QLatin1String("eiIBAN"))
            y->sql(QStringLiteral("UPDATE VN_HENKILOT SET IBANTilinumero = '' WHERE TekijaNro = 2"));
        y->avaa();
        // The current pay year is set back after the company is opened, so the 2017 pays no longer
        // belong to it.
        if (tilanne == QLatin1String("viimeVuosi"))
            NykyinenPalkkavuosi = 2016;
        auto lomake = luoLomake();
        lomake->show();
        // Clearing the account after the form is shown leaves the run without a debit account.
        if (tilanne == QLatin1String("eiTilia"))
            lomake->setPankkitili(0);
        if (tilanne == QLatin1String("ensiVuosi")) {
            lomake->rbYleinenMaksuPvm->setChecked(true);
            // A common date in January 2018 falls outside the pay year 2017.
            lomake->EditMaksupaiva->setDate(QDate(2018, 1, 2));
        }
        lomake->ActAineistoExecute();
        // Each refusal gives exactly its own message and no other.
        QCOMPARE(y->muistio.virheet, QStringList{viesti});
        QVERIFY(lomake->isVisible());
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
        // No payment rows are made by a refused run.
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // A cancelled identifier ends the run: no file, the pays unpaid and marked.
    void tunnistePeruttu()
    {
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        // An empty optional stands for a cancelled identifier question.
        lomake->KysyTunniste = [](const QString &) { return std::optional<QString>(); };
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.ilmoitukset, QStringList{QStringLiteral("SEPA-aineiston luonti peruttiin !!")});
        // A cancelled identifier closes the dialog as rejected, unlike the refusals of `hylatty`,
        // which leave it open.
        QCOMPARE(lomake->result(), int(QDialog::Rejected));
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
    }

    // The banks take an identifier once in three months: one given to a file
    // of the register within them is asked about, naming that file; No ends
    // the run, Yes makes the file. The identifier is kept in the register.
    void tunnisteToistettu_data()
    {
        // The time at which an earlier file was registered.
        QTest::addColumn<QDateTime>("aiemmin");
        QTest::addColumn<QString>("tunniste");
        QTest::addColumn<bool>("kysytaan");
        QTest::addColumn<bool>("vastausKylla");
        // 2.5.2017 is about six weeks before today, 15.6.2017, well within the three months.
        const QDateTime toukokuu(QDate(2017, 5, 2), QTime(10, 30));
        QTest::newRow("a month ago, No") << toukokuu << "PALKAT-2017-06" << true << false;
        QTest::newRow("a month ago, Yes") << toukokuu << "PALKAT-2017-06" << true << true;
        // 14.3.2017 is three months and a day before 15.6.2017, so the same identifier is no
        // longer asked about.
        QTest::newRow("over three months ago") << QDateTime(QDate(2017, 3, 14), QTime(23, 0)) << "PALKAT-2017-06" << false << true;
        // A different identifier within the three months is not asked about either.
        QTest::newRow("another identifier") << toukokuu << "PALKAT-2017-05" << false << true;
    }
    void tunnisteToistettu()
    {
        QFETCH(QDateTime, aiemmin);
        QFETCH(QString, tunniste);
        QFETCH(bool, kysytaan);
        QFETCH(bool, vastausKylla);
        // An earlier register row with the row's identifier and time, as if a file had been made
        // before.
        y->sql(QStringLiteral("INSERT INTO VN_LMPRek (Aika, Tiedosto, Polku, YritysNro, Tunniste) VALUES (?, ?, ?, ?, ?)"),
               {aiemmin, QStringLiteral("palkat-toukokuu.xml"), y->ulos(), QStringLiteral("1"), tunniste});
        y->avaa();
        // The question names the earlier file and its time in d.M.yyyy h:mm form.
        const QString kysymys = QStringLiteral("Aineistotunniste \"PALKAT-2017-06\" on jo annettu aineistolle "
                                               "palkat-toukokuu.xml (2.5.2017 10:30).");
        // Answering No needs the full question text in the No list.
        if (!vastausKylla)
            y->muistio.ei << kysymys;
        auto lomake = luoLomake();
        lomake->show();
        lomake->ActAineistoExecute();
        // The repeat question is asked once or not at all, depending on the row.
        QCOMPARE(y->muistio.kysymykset.filter(QStringLiteral("Aineistotunniste")).size(), kysytaan ? 1 : 0);
        if (kysytaan)
            QVERIFY2(y->muistio.kysymykset.filter(QStringLiteral("Aineistotunniste")).first().startsWith(kysymys),
                     qPrintable(y->muistio.kysymykset.join(u'\n')));
        QCOMPARE(y->muistio.virheet, QStringList());
        if (!vastausKylla) {
            QCOMPARE(y->muistio.ilmoitukset, QStringList{QStringLiteral("SEPA-aineiston luonti peruttiin !!")});
            QCOMPARE(QDir(y->ulos()).entryList(QDir::Files), QStringList());
            QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
            // After No, only the earlier register row remains.
            QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 1);
            return;
        }
        QVERIFY(QFileInfo::exists(y->ulos() + QStringLiteral("/palkat.xml")));
        // After Yes, the new file's row keeps the repeated identifier.
        QCOMPARE(y->arvo(QStringLiteral("SELECT Tunniste FROM VN_LMPRek WHERE Tiedosto = 'palkat.xml'")).toString(),
                 QStringLiteral("PALKAT-2017-06"));
    }

    // An identifier with characters the banks refuse: the message says
    // which are allowed, and nothing is made or marked.
    void tunnisteAakkosin()
    {
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        // An identifier with spaces and an 'ä', given after the form is made.
        lomake->KysyTunniste = [](const QString &) { return std::optional<QString>(QStringLiteral("Palkat elokuu ä")); };
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet.size(), 1);
        QVERIFY(y->muistio.virheet.first().startsWith(
            QStringLiteral("Tunniste \"Palkat elokuu ä\" ei kelpaa pankille. Tunnisteessa saa olla 1-35 merkkiä: "
                           "kirjaimia A-Z ja a-z (ei ääkkösiä)")));
        // The refusal is an error, not a cancel, so no notice is shown.
        QCOMPARE(y->muistio.ilmoitukset, QStringList());
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu")), QStringLiteral("1X;1X"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // The file name's folder has gone: the domestic suggestion's folder is
    // used; without that either the run stops.
    void kansioPoistettu()
    {
        y->avaa();
        auto lomake = luoLomake();
        // The file name points into a subfolder that does not exist.
        lomake->EditTiedostonimi->setText(y->ulos() + QStringLiteral("/poistettu/palkat.xml"));
        lomake->ActAineistoExecute();
        // The file is written in the suggested bank folder instead.
        QVERIFY(QFileInfo::exists(y->ulos() + QStringLiteral("/palkat.xml")));
    }

    // A bank folder deeper than 255 characters and a long file name, as a
    // person may choose them in the folder and file dialogs: the file is
    // made there, and the register and the payments keep its whole folder
    // and name.
    void syvaKansio()
    {
        QString syva = y->ulos();
        // Adds 45-character folder parts until the path is longer than 300 characters, so the
        // folder alone is past 255.
        for (int osa = 1; syva.size() <= 300; ++osa)
            syva += QStringLiteral("/Tilatalouden maksuaineistot osa %1 vuosi 2017").arg(osa);
        // The deep folder must exist before the run, as one chosen in the folder dialog would.
        QVERIFY(QDir().mkpath(syva));
        // Every bank account's folder is set to the deep path, so the suggestion uses it.
        y->sql(QStringLiteral("UPDATE PTILIT SET MAPolku = ?"), {syva});
        y->avaa();
        auto lomake = luoLomake();
        lomake->show();
        QCOMPARE(lomake->EditTiedostonimi->text(), syva + QStringLiteral("/palkat.xml"));
        const QString nimi = QStringLiteral("kesakuun 2017 palkat Tilatalouden kaikille kausityontekijoille ja "
                                            "vakituisille tyontekijoille.xml");
        // Focus and a selection make the typed text replace the whole suggestion, as a person
        // editing the field would.
        lomake->EditTiedostonimi->setFocus();
        lomake->EditTiedostonimi->selectAll();
        QTest::keyClicks(lomake->EditTiedostonimi, syva + u'/' + nimi);
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(y->virheet, QStringList());
        QCOMPARE(QDir(syva).entryList(QDir::Files | QDir::Hidden), QStringList {nimi});
        // Polku and Tiedosto are kept apart and in full, joined here with '|' only for the
        // comparison.
        QCOMPARE(y->arvo(QStringLiteral("SELECT Polku || '|' || Tiedosto FROM VN_LMPRek")).toString(), syva + u'|' + nimi);
        // DISTINCT gives one value when every payment row carries the same long file name.
        QCOMPARE(y->arvo(QStringLiteral("SELECT group_concat(DISTINCT MaksuTied) FROM VN_SEPAMaksut")).toString(), nimi);
        // Both pays are paid even though the path is long.
        QCOMPARE(palkat(QStringLiteral("PalkkaNro || ':' || PVaihe")), QStringLiteral("11:2;12:2"));
    }

    void tarkistaValitutPalkat_data()
    {
        QTest::addColumn<QString>("lause");
        QTest::addColumn<QString>("virhe");
        // No statements, so both pays are in order and the check passes.
        QTest::newRow("all fine") << QString() << QString();
        // Each pay that cannot be paid is named with its employee, period
        // and net pay, by payment day; an employee's whole name though the
        // pay keeps 50 characters of it.
        const QString ohje = QStringLiteral("\nPoista näiden palkkojen merkintä ja muodosta aineisto muista palkoista: "
                                            "palkansaajan velka vähennetään hänen seuraavasta palkastaan.");
        // A negative net pay of −1 is reported as "-1,00 €".
        QTest::newRow("negative net pay") << "UPDATE VN_PALKAT SET SaaRahaa = -1 WHERE PalkkaNro = 12"
                                          << QStringLiteral("Valituissa palkoissa on negatiivisia summia!\n"
                                                            "Berg Bertil, palkka ajalta 1.6.2017 - 15.6.2017: "
                                                            "maksettava -1,00 €")
                + ohje;
        // A 61-character employee name whose pay row holds only its first 50 characters. The
        // message must use the full name, and it lists pay 11 (−1 234,56 €) before pay 12 (−0,05
        // €).
        QTest::newRow("two negative net pays, a long name")
            << "UPDATE VN_PALKAT SET SaaRahaa = -1234.56 WHERE PalkkaNro = 11; "
               "UPDATE VN_PALKAT SET SaaRahaa = -0.05, AlkaaPvm = '2017-06-16', LoppuuPvm = '2017-06-30' "
               "WHERE PalkkaNro = 12; "
               "UPDATE VN_HENKILOT SET Sukunimi = 'Hämäläinen-Kärkkäinen-Väänänen', "
               "Etunimet = 'Juha-Pekka Aleksanteri Viljami' WHERE TekijaNro = 1; "
               "UPDATE VN_PALKAT SET TekijaNimi = 'Hämäläinen-Kärkkäinen-Väänänen Juha-Pekka Aleksant' "
               "WHERE PalkkaNro = 11"
            << QStringLiteral("Valituissa palkoissa on negatiivisia summia!\n"
                              "Hämäläinen-Kärkkäinen-Väänänen Juha-Pekka Aleksanteri Viljami, palkka ajalta "
                              "1.6.2017 - 15.6.2017: maksettava -1\u00A0234,56 €\n"
                              "Berg Bertil, palkka ajalta 16.6.2017 - 30.6.2017: maksettava -0,05 €")
                + ohje;
        // A negative pay that is not marked is left out of the check.
        QTest::newRow("negative net pay not marked")
            << "UPDATE VN_PALKAT SET SaaRahaa = -1, Valittu = '' WHERE PalkkaNro = 12" << QString();
        // A marked pay whose employee has no IBAN fails the check.
        QTest::newRow("employee without IBAN")
            << "UPDATE VN_HENKILOT SET IBANTilinumero = NULL WHERE TekijaNro = 1"
            << "Tarkista valittujen työntekijöiden Iban. Kaikkien valittujen työntekijöiden tilinumeroita ei ole määritelty!";
        // The same missing IBAN on an unmarked pay raises no error.
        QTest::newRow("unmarked pay of an employee without IBAN")
            << "UPDATE VN_HENKILOT SET IBANTilinumero = NULL WHERE TekijaNro = 1; "
               "UPDATE VN_PALKAT SET Valittu = '' WHERE PalkkaNro = 11"
            << QString();
    }
    void tarkistaValitutPalkat()
    {
        QFETCH(QString, lause);
        QFETCH(QString, virhe);
        // Each ';'-separated statement runs on its own, so no statement in the data may contain a
        // ';' in its text.
        for (const QString &l : lause.split(u';', Qt::SkipEmptyParts))
            y->sql(l.trimmed());
        y->avaa();
        // The static check either returns true or throws `std::runtime_error`. A passing row needs
        // true and an empty `virhe`. A thrown message must equal `virhe` exactly, so a throw on
        // the "all fine" row fails the compare.
        try {
            QVERIFY(TFormMaksuaineistonLuonti::TarkistaValitutPalkat());
            QVERIFY(virhe.isEmpty());
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), virhe);
        }
    }

    // The payment list prints an employee's 30 + 30 characters whole,
    // wrapped in the payee's column clear of the account number.
    void pitkaNimiMaksulistalla()
    {
        // A 30-character surname and 30-character first names: 61 characters with the space.
        const QString nimi = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen Juha-Pekka Aleksanteri Viljami");
        y->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Hämäläinen-Kärkkäinen-Väänänen', "
                              "Etunimet = 'Juha-Pekka Aleksanteri Viljami' WHERE TekijaNro = 1"));
        y->avaa();
        QTemporaryDir tulosteet;
        const QString lista = tulosteet.filePath(QStringLiteral("maksulista.pdf"));
        auto lomake = luoLomake(lista);
        lomake->show();
        lomake->ActAineistoExecute();
        QCOMPARE(y->muistio.virheet, QStringList());
        QCOMPARE(y->virheet, QStringList());
        // The file carries the full name from the employee, not the 50-character copy kept on the
        // pay.
        QVERIFY(sisalto(y->ulos() + QStringLiteral("/palkat.xml")).contains(("<Nm>" + nimi + "</Nm>").toUtf8()));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QString teksti = pdfTeksti(lista);
            // A line may end after a hyphen.
            for (const QString &osa : {QStringLiteral("Hämäläinen-"), QStringLiteral("Kärkkäinen-"),
                                       QStringLiteral("Väänänen"), QStringLiteral("Juha-"), QStringLiteral("Pekka"),
                                       QStringLiteral("Aleksanteri"), QStringLiteral("Viljami")})
                QVERIFY2(teksti.contains(osa), qPrintable(osa + QStringLiteral(" puuttuu:\n") + teksti));
        }
        // The same list from the payments of the run, its pages checked.
        TFormTulosta h;
        h.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        h.RvSystem->setPagesOnly();
        h.TulostaPalkanmaksuaineisto(QString(), QStringLiteral("FI2112345600000785"), false, true);
        QVERIFY(sivujenTeksti(h.RvSystem->document()).contains(QStringLiteral("Viljami")));
        // Nothing on those pages may be reported by `mahtumattomat`.
        QCOMPARE(mahtumattomat(h.RvSystem->document()), QString());
    }

    // After a made file the bank program is offered: a web address opens
    // through the desktop.
    void pankkiohjelmaTarjotaan()
    {
        // The bank program's setting is kept in the settings database beside the company folder,
        // so it is changed there before the company is opened.
        Database asetus;
        asetus.open(QDir(y->yritysHakemisto()).filePath(QStringLiteral("../asetus")));
        asetus.execute(QStringLiteral("UPDATE OR_POhj SET Ohjelma = 'https://pankki.example/yritys' WHERE Nro = 9"));
        asetus.close();
        QList<QUrl> avatut;
        // While this scope lives, URLs to be opened are collected instead of being launched;
        // returning true reports each open as done.
        Shell::OpenHandlerScope avaaja([&avatut](const QUrl &url) {
            avatut << url;
            return true;
        });
        y->avaa();
        auto lomake = luoLomake();
        lomake->ActAineistoExecute();
        // The bank program question is the only question of this run, and it is answered Yes.
        QCOMPARE(y->muistio.kysymykset, QStringList{QStringLiteral("Käynnistetäänkö pankkiohjelma?")});
        // The configured web address is opened once.
        QCOMPARE(avatut, QList<QUrl>{QUrl(QStringLiteral("https://pankki.example/yritys"))});
    }

    void kaynnistaPankkiohjelma_data()
    {
        QTest::addColumn<QString>("ohjelma");
        QTest::addColumn<bool>("avataan");
        // Only http and https addresses are opened, whatever their letter case. Other schemes,
        // command lines, missing programs and an empty setting are refused.
        QTest::newRow("http address") << "http://pankki.example/" << true;
        QTest::newRow("https address in capitals") << "HTTPS://pankki.example/" << true;
        QTest::newRow("other scheme") << "ftp://pankki.example/" << false;
        QTest::newRow("command line") << "pankki --lataa /tmp/x" << false;
        QTest::newRow("missing program") << "/ei/ole/pankki" << false;
        QTest::newRow("empty") << "" << false;
    }
    void kaynnistaPankkiohjelma()
    {
        QFETCH(QString, ohjelma);
        QFETCH(bool, avataan);
        // The function is called without a form, so a recorder of its own collects its errors.
        MuistioKirjaaja muistio;
        QList<QUrl> avatut;
        Shell::OpenHandlerScope avaaja([&avatut](const QUrl &url) {
            avatut << url;
            return true;
        });
        QCOMPARE(KaynnistaPankkiohjelma(ohjelma), avataan);
        QCOMPARE(avatut.size(), avataan ? 1 : 0);
        // Every refusal reports exactly one error, and an opened address none.
        QCOMPARE(muistio.virheet.size(), avataan ? 0 : 1);
    }

    // A disk that fills up while the file is written (a file-size limit in a
    // child process): no file, no marks, no register row, the pays unpaid.
    void taysiLevy()
    {
        std::unique_ptr<TFormMaksuaineistonLuonti> lomake;
        const bool taysi = TaydellaLevylla(
            [&] {
                // The database open with its log files and its savepoint
                // journals in memory, so only the payment file meets the limit.
                y->avaa();
                lomake = luoLomake();
                // Temporary storage is kept in memory on the run's database connection.
                DModVN->DatabaseVN->execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
                // A first read of the register happens before the run begins.
                DModVN->DatabaseVN->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek"));
            },
            [&] {
                lomake->ActAineistoExecute();
                // The run counts as failed properly only if the dialog is rejected with a single
                // error.
                return lomake->result() == QDialog::Rejected && y->muistio.virheet.size() == 1;
            });
        QVERIFY(taysi);
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // Unlike a completed run, pay 12 keeps its Saturday 24.6, since no date is moved when the
        // run fails.
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu || KuittausPvm")), QStringLiteral("1X2017-06-20;1X2017-06-24"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // A step of the run that fails: the bank folder (an older file of the
    // name included), the register and the pays stay as they were, and the
    // message says what failed.
    void epaonnistuvaVaihe_data()
    {
        QTest::addColumn<QString>("laukaisin");
        QTest::addColumn<QString>("viesti");
        // Each row makes one step abort through a trigger: adding the register row, marking the
        // payments sent, or marking the pays paid. Each gives its own opening message.
        QTest::newRow("rekisteri") << "CREATE TRIGGER Este BEFORE INSERT ON VN_LMPRek BEGIN SELECT RAISE(ABORT, 'rekisteri'); END"
                                   << "Maksutiedostotauluun lisäys epäonnistui";
        QTest::newRow("maksut") << "CREATE TRIGGER Este BEFORE UPDATE OF MVaihe ON VN_SEPAMaksut BEGIN SELECT RAISE(ABORT, 'maksut'); END"
                                << "Maksujen merkintä lähetetyiksi epäonnistui";
        QTest::newRow("palkat") << "CREATE TRIGGER Este BEFORE UPDATE OF PVaihe ON VN_PALKAT BEGIN SELECT RAISE(ABORT, 'palkat'); END"
                                << "Palkkojen merkintä maksetuiksi epäonnistui";
    }
    void epaonnistuvaVaihe()
    {
        QFETCH(QString, laukaisin);
        QFETCH(QString, viesti);
        // The trigger is created before the company is opened, so the run meets it.
        y->sql(laukaisin);
        const QString tiedosto = y->ulos() + QStringLiteral("/palkat.xml");
        {
            QFile vanha(tiedosto);
            QVERIFY(vanha.open(QIODevice::WriteOnly));
            vanha.write("vanha aineisto");
        }
        y->avaa();
        auto lomake = luoLomake();
        lomake->ActAineistoExecute();
        QCOMPARE(lomake->result(), int(QDialog::Rejected));
        QCOMPARE(y->muistio.virheet.size(), 1);
        QVERIFY2(y->muistio.virheet.first().startsWith(viesti), qPrintable(y->muistio.virheet.first()));
        // A failed step leaves the earlier file's text untouched.
        QCOMPARE(sisalto(tiedosto), QByteArray("vanha aineisto"));
        // No temporary or pending file is left beside palkat.xml.
        QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("palkat.xml")});
        QVERIFY(!QFileInfo::exists(KeskenerainenAineistoMuistiinpano(y->yritysHakemisto())));
        QCOMPARE(palkat(QStringLiteral("PVaihe || Valittu || KuittausPvm")), QStringLiteral("1X2017-06-20;1X2017-06-24"));
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LMPRek")).toInt(), 0);
        QCOMPARE(y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_SEPAMaksut")).toInt(), 0);
    }

    // A run cut short is finished or undone when the company is opened
    // next, and the message tells which.
    void keskeytynytAjoAvattaessa_data()
    {
        QTest::addColumn<bool>("kirjattu");
        QTest::newRow("ennen tallennusta") << false;
        QTest::newRow("tallennuksen jälkeen") << true;
    }
    void keskeytynytAjoAvattaessa()
    {
        QFETCH(bool, kirjattu);
        const QString tiedosto = y->ulos() + QStringLiteral("/palkat.xml");
        // The run begun in a child that ends there, as if killed: neither
        // finished nor undone.
        const pid_t lapsi = fork();
        if (lapsi == 0) {
            Database db;
            db.open(y->yritysHakemisto());
            // The run object is never destroyed: `_exit` ends the child first.
            auto *ajo = new KeskenerainenAineisto;
            QString virhe;
            // The run is begun with "uusi aineisto" as the file's new content, for the file name
            // of the test.
            const bool aloitettu = ajo->aloita(db, QStringLiteral("VN_LMPRek"), tiedosto, "uusi aineisto", &virhe);
            // In the recorded case, the register row is written, as if the run had reached its
            // save.
            if (aloitettu && kirjattu)
                db.execute(QStringLiteral("INSERT INTO VN_LMPRek (Tiedosto, Polku) VALUES ('palkat.xml', ?)"), {y->ulos()});
            // `_exit` skips destructors and exit handlers, so no cleanup of the run happens in the
            // child. Exit code 0 means the run was begun.
            _exit(aloitettu ? 0 : 1);
        }
        int tila = -1;
        QCOMPARE(waitpid(lapsi, &tila, 0), lapsi);
        // A status of 0 is a normal exit with code 0.
        QCOMPARE(tila, 0);
        // The run's pending file is on disk when the parent takes over.
        QVERIFY(QFileInfo::exists(KeskenerainenAineistoNimi(tiedosto)));
        // What the main window does first when it opens the company.
        const QString viesti = ViimeisteleKeskeytynytAineisto(*y->avaa().DatabaseVN);
        QVERIFY(!QFileInfo::exists(KeskenerainenAineistoMuistiinpano(y->yritysHakemisto())));
        // With the register row present, the run is finished: the new content replaces the file.
        // Without it, the run is undone and the folder is left empty.
        if (kirjattu) {
            QVERIFY2(viesti.contains(QStringLiteral("viimeisteltiin")), qPrintable(viesti));
            QCOMPARE(sisalto(tiedosto), QByteArray("uusi aineisto"));
            QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("palkat.xml")});
        } else {
            QVERIFY2(viesti.contains(QStringLiteral("Tee maksuaineisto uudelleen")), qPrintable(viesti));
            QCOMPARE(QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // The run killed at many points of its writes and the company opened
    // again: either no file and nothing marked, or the file, its register
    // row and the paid pays. An older file of the name is either as it was
    // or replaced whole.
    void kaatuminen_data()
    {
        QTest::addColumn<bool>("vanhaTiedosto");
        QTest::addColumn<int>("kohtia");
        // Each row gives the number of crash points to try. The second row starts each trial with
        // an older palkat.xml in place.
        QTest::newRow("uusi tiedosto") << false << 100;
        QTest::newRow("vanhan tilalle") << true << 50;
    }
    void kaatuminen()
    {
        QFETCH(bool, vanhaTiedosto);
        QFETCH(int, kohtia);
        const QString kanta = QDir(y->yritysHakemisto()).filePath(Database::FileName);
        // A copy of the freshly built database is the start point of every trial.
        const QString alkuperainen = kanta + QStringLiteral(".alku");
        // QFile::copy does not overwrite, so a leftover copy is removed first.
        QFile::remove(alkuperainen);
        QVERIFY(QFile::copy(kanta, alkuperainen));
        const QString tiedosto = y->ulos() + QStringLiteral("/palkat.xml");
        crashtrial::Trial koe;
        // Resets every trial to the same start: an empty bank folder, the original database
        // without its WAL and shared-memory files, no unfinished-run note, and, for the second
        // row, the older file.
        koe.arrange = [&] {
            for (const QString &f : QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(y->ulos() + u'/' + f);
            for (const QString &f : {kanta, kanta + QStringLiteral("-wal"), kanta + QStringLiteral("-shm"),
                                     KeskenerainenAineistoMuistiinpano(y->yritysHakemisto())})
                QFile::remove(f);
            // The database file was removed above, so the copy is not refused by an existing
            // target.
            QFile::copy(alkuperainen, kanta);
            if (vanhaTiedosto) {
                QFile vanha(tiedosto);
                vanha.open(QIODevice::WriteOnly);
                vanha.write("vanha aineisto");
            }
        };
        // The run as a person would start it. A run that ends without Accepted throws, so a
        // failure that is not a crash shows up.
        koe.operation = [&] {
            y->avaa();
            auto lomake = luoLomake();
            lomake->ActAineistoExecute();
            if (lomake->result() != QDialog::Accepted)
                throw std::runtime_error("the payment file was not made");
        };
        // The state after a trial, taken the way the next opening would: recovery first, then the
        // three tables, the file's state, the folder listing and any "*.kesken" files in the
        // company folder.
        koe.state = [&] {
            // What the next opening of the company sees and does first.
            {
                Database db;
                db.open(y->yritysHakemisto());
                // The connection is closed at the end of the block, before the tables are dumped.
                ViimeisteleKeskeytynytAineisto(db);
            }
            return crashtrial::dump(kanta, {QStringLiteral("VN_PALKAT"), QStringLiteral("VN_SEPAMaksut"),
                                            QStringLiteral("VN_LMPRek")})
                + crashtrial::fileState(tiedosto)
                + QDir(y->ulos()).entryList(QDir::Files | QDir::Hidden).join(u',') + u'\n'
                + QDir(y->yritysHakemisto()).entryList({QStringLiteral("*.kesken")}, QDir::Files).join(u',');
        };
        // The trial is run at `kohtia` points, and an empty report means every state seen was an
        // allowed one.
        QCOMPARE(crashtrial::run(koe, kohtia), QString());
    }
};

// The class with Q_OBJECT is declared in this .cpp file, so its moc output is included below for
// the build.
VX_TEST_MAIN(TstMaksuaineistonLuonti)
#include "tst_maksuaineistonluonti.moc"
