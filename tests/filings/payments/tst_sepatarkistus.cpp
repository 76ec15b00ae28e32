/*
 * Runs TaytaSepaAineisto over bank rules. It fills an XmlDokumentti from a SepaAineisto header and
 * a list of SepaMaksu payments. Each data-driven case starts from the valid header and payment
 * built by aineisto() and maksu(), and applies a Muutos lambda that breaks or varies one field.
 * The case then either expects a SepaVirhe with an exact message or searches the XML text that was
 * written. init fixes the clock and installs a presenter that shows nothing, and cleanup removes
 * both, so every case runs with the same date and never waits on a window.
 */
#include "data/tunnistetaulukko.h"
#include "filings/payments/muistio.h"
#include "filings/payments/sepaaineisto.h"
#include "filings/payments/sepamaksut.h"
#include "platform/clock/clock.h"

#include <QtTest>

#include <functional>

namespace {

// Every expected refusal ends with this sentence. It starts with a CR, the line separator these
// messages use, so it is appended straight after the last line.
const QString EiMuodostettu = QStringLiteral("\rMaksuaineistoa ei muodostettu.");

// naytaLaatikko answers 0 to every box and naytaMuistio drops its lines, so no run opens or waits
// on a window.
class Hiljainen final : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji, const QString &) override { return 0; }
    void naytaMuistio(const QStringList &, const QString &) override {}
};

// Header fields that pass. The payer name, message identifier and service identifier each sit
// within the limits the rows below exceed (70, 35 and 35 characters), and the country code is in
// upper case.
SepaAineisto aineisto()
{
    SepaAineisto a;
    a.MaksajanNimi = QStringLiteral("Testitila Oy");
    a.AineistoTunniste = QStringLiteral("15.06.2017 12:00:00");
    a.TunnusSepa = QStringLiteral("123456789");
    a.MaksajanMaakoodi = QStringLiteral("FI");
    return a;
}

// Pay 11 of employee 1, a valid payment.
SepaMaksu maksu()
{
    SepaMaksu m;
    m.Nro = 11;
    m.EraPVM = QDate(2017, 6, 20);
    m.VeloitusPTiliSepa = QStringLiteral("FI2112345600000785");
    m.ToiNimi = QStringLiteral("Aalto Aino");
    m.Maakoodi = QStringLiteral("FI");
    m.ToiTiliNroSepa = QStringLiteral("FI5350000120000010");
    // With ViiteTapa 5, Viite is checked as a free message: the empty and 141-character rows
    // change Viite alone. Per the rows below, 1 checks it as a reference of at most 35 characters,
    // and 3 leaves no remittance at all.
    m.ViiteTapa = 5;
    // LaskuNro leads the employee label of each refusal: LaskuNro, a blank and ToiNimi give
    // hylkays' default label.
    m.LaskuNro = QStringLiteral("1");
    m.SEPAsotu = QStringLiteral("010180-1232");
    m.Viite = QStringLiteral("Palkka ajalta 1.6.2017 - 15.6.2017");
    // A positive amount in whole cents; the amount rows below go to zero, below a cent and
    // negative.
    m.LaskunSumma = 1234.56;
    return m;
}

// Builds the full text of a bank-rule refusal: the rule, then a CR line naming pay 11 and the
// employee label, then EiMuodostettu. Pass the label when a row changes the payee name or
// LaskuNro.
QString hylkays(const QString &saanto, const QString &tyontekija = QStringLiteral("1 Aalto Aino"))
{
    return QStringLiteral("Pankki ei hyväksy maksua: ") + saanto + QStringLiteral(".\rPalkka 11, työntekijä ") + tyontekija
        + EiMuodostettu;
}

using Muutos = std::function<void(SepaAineisto &, SepaMaksu &)>;

} // namespace

// Registers Muutos as a metatype so a QTest data column can hold the lambdas and QFETCH can read
// them back.
Q_DECLARE_METATYPE(Muutos)

class TstSepaTarkistus : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fixed clock makes any date read through Clock the same on every run. FixedScope is not
        // used here because the setting must outlast init.
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
        AsetaMuistioEsittaja(&m_hiljainen);
    }
    void cleanup()
    {
        // Reverse order of init, so the global presenter no longer points at m_hiljainen once the
        // test object is gone.
        AsetaMuistioEsittaja(nullptr);
        Clock::reset();
    }

    // Every payment the bank would refuse stops the whole file with a message
    // that names the pay and its employee.
    void hylatty_data()
    {
        QTest::addColumn<Muutos>("muutos");
        QTest::addColumn<QString>("viesti");
        // Blanks and lower case alone are accepted (see the blanks row of tallennettuBIC), so this
        // account fails on its digits. Its message has its own form, without the hylkays prefix.
        QTest::newRow("payee IBAN wrong")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiTiliNroSepa = QStringLiteral("fi54 5000 0120 0000 10"); })
            << QStringLiteral("Maksunsaajan IBAN-tilinumero on väärin.\rPalkka 11, työntekijä 1 Aalto Aino") + EiMuodostettu;
        // Check digits 01 and 99 lie outside the 02 to 98 range that ISO 13616 allows for any
        // valid IBAN. A pattern-fitting BIC is given, so the account is the only fault.
        QTest::newRow("payee IBAN check digits 01")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("SE0150000000058398257466");
                   m.ToiTiliBIC = QStringLiteral("ESSESESS");
               })
            << hylkays(QStringLiteral("saajan IBAN-tilinumero on virheellinen"));
        QTest::newRow("payee IBAN check digits 99")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("SE9950000000058398257466");
                   m.ToiTiliBIC = QStringLiteral("ESSESESS");
               })
            << hylkays(QStringLiteral("saajan IBAN-tilinumero on virheellinen"));
        // The same account with check digits 45 gets past the account check, leaving the
        // lower-case BIC as the fault. A foreign BIC is not upper-cased to fit the pattern.
        QTest::newRow("foreign BIC not of the pattern")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("SE4550000000058398257466");
                   m.ToiTiliBIC = QStringLiteral("essesess");
               })
            << hylkays(QStringLiteral("saajan pankin BIC-koodi on virheellinen"));
        // A stored BIC that does not fit the pattern counts as no BIC at all. The refusal is the
        // missing-BIC one, naming the payee alone rather than the pay and employee.
        QTest::newRow("stored BIC of an unknown Finnish bank not of the pattern")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("FI5890000100000012");
                   m.ToiTiliBIC = QStringLiteral("PANKKI");
               })
            << QStringLiteral("Maksulta puuttuu pankin BIC.\rPalkansaaja : Aalto Aino") + EiMuodostettu;
        // For the payer, a lower-case stored BIC is likewise treated as missing, and the message
        // names the payer from MaksajanNimi.
        QTest::newRow("payer's stored BIC of an unknown Finnish bank not of the pattern")
            << Muutos([](SepaAineisto &a, SepaMaksu &m) {
                   m.VeloitusPTiliSepa = QStringLiteral("FI5890000100000012");
                   a.MaksajanBIC = QStringLiteral("tilifihh");
               })
            << QStringLiteral("Maksulta puuttuu pankin BIC.\rMaksaja : Testitila Oy") + EiMuodostettu;
        // An unknown Finnish bank with nothing stored leaves no BIC to fall back on, for payee and
        // payer alike.
        QTest::newRow("unknown Finnish bank without a BIC")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiTiliNroSepa = QStringLiteral("FI5890000100000012"); })
            << QStringLiteral("Maksulta puuttuu pankin BIC.\rPalkansaaja : Aalto Aino") + EiMuodostettu;
        QTest::newRow("payer's unknown Finnish bank without a BIC")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.VeloitusPTiliSepa = QStringLiteral("FI5890000100000012"); })
            << QStringLiteral("Maksulta puuttuu pankin BIC.\rMaksaja : Testitila Oy") + EiMuodostettu;
        QTest::newRow("payee country in lower case")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.Maakoodi = QStringLiteral("fi"); })
            << hylkays(QStringLiteral("saajan maakoodi on virheellinen"));
        // 71 is one past the 70-character limit, and the label then carries all 71 characters.
        QTest::newRow("payee name of 71 characters")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiNimi = QString(71, u'A'); })
            << hylkays(QStringLiteral("saajan nimi puuttuu tai on yli 70 merkkiä"), QStringLiteral("1 ") + QString(71, u'A'));
        QTest::newRow("payee name empty")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiNimi.clear(); })
            << hylkays(QStringLiteral("saajan nimi puuttuu tai on yli 70 merkkiä"), QStringLiteral("1 "));
        // Blank-only and line-break-only names count as empty: the label shows "1 " with the name
        // dropped, exactly as for a cleared name.
        QTest::newRow("payee name of blanks only")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiNimi = QStringLiteral("   "); })
            << hylkays(QStringLiteral("saajan nimi puuttuu tai on yli 70 merkkiä"), QStringLiteral("1 "));
        QTest::newRow("payee name of line breaks only")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiNimi = QStringLiteral("\r\n"); })
            << hylkays(QStringLiteral("saajan nimi puuttuu tai on yli 70 merkkiä"), QStringLiteral("1 "));
        // Tab and blanks count as empty for the payer too; the label stays the default because the
        // payee is untouched.
        QTest::newRow("payer name of blanks only")
            << Muutos([](SepaAineisto &a, SepaMaksu &) { a.MaksajanNimi = QStringLiteral(" \t "); })
            << hylkays(QStringLiteral("maksajan nimi puuttuu tai on yli 70 merkkiä"));
        QTest::newRow("message of blanks only")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.Viite = QStringLiteral("  "); })
            << hylkays(QStringLiteral("viesti puuttuu tai on yli 140 merkkiä"));
        QTest::newRow("payer name of 71 characters")
            << Muutos([](SepaAineisto &a, SepaMaksu &) { a.MaksajanNimi = QString(71, u'Y'); })
            << hylkays(QStringLiteral("maksajan nimi puuttuu tai on yli 70 merkkiä"));
        QTest::newRow("message of 141 characters")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.Viite = QString(141, u'v'); })
            << hylkays(QStringLiteral("viesti puuttuu tai on yli 140 merkkiä"));
        QTest::newRow("message empty")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.Viite.clear(); })
            << hylkays(QStringLiteral("viesti puuttuu tai on yli 140 merkkiä"));
        // With ViiteTapa 3 nothing is carried, so the refusal says only that the message is
        // missing, with no length part.
        QTest::newRow("no remittance at all")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ViiteTapa = 3; })
            << hylkays(QStringLiteral("viesti puuttuu"));
        // Under ViiteTapa 1, Viite is held to the 35-character reference limit, not the 140 of a
        // message.
        QTest::newRow("reference of 36 characters")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ViiteTapa = 1;
                   m.Viite = QString(36, u'1');
               })
            << hylkays(QStringLiteral("viite puuttuu tai on yli 35 merkkiä"));
        QTest::newRow("message identifier of 36 characters")
            << Muutos([](SepaAineisto &a, SepaMaksu &) { a.AineistoTunniste = QString(36, u'T'); })
            << hylkays(QStringLiteral("aineiston tunniste puuttuu tai on yli 35 merkkiä"));
        QTest::newRow("message identifier empty")
            << Muutos([](SepaAineisto &a, SepaMaksu &) { a.AineistoTunniste.clear(); })
            << hylkays(QStringLiteral("aineiston tunniste puuttuu tai on yli 35 merkkiä"));
        QTest::newRow("service identifier of 36 characters")
            << Muutos([](SepaAineisto &a, SepaMaksu &) { a.TunnusSepa = QString(36, u'9'); })
            << hylkays(QStringLiteral("tilin palvelutunnus puuttuu tai on yli 35 merkkiä"));
        // 20 characters of LaskuNro are within 35 on their own, yet the expected refusal reports
        // the end-to-end identifier as too long. The label here starts with those 20 digits
        // instead of "1".
        QTest::newRow("end-to-end identifier over 35 characters")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.LaskuNro = QString(20, u'7'); })
            << hylkays(QStringLiteral("maksun viitetunniste puuttuu tai on yli 35 merkkiä"), QString(20, u'7') + QStringLiteral(" Aalto Aino"));
        QTest::newRow("amount zero")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.LaskunSumma = 0.0; })
            << hylkays(QStringLiteral("summa ei ole suurempi kuin nolla"));
        // 0.004 is above zero but is judged in whole cents, where it is 0.00.
        QTest::newRow("amount below a cent")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.LaskunSumma = 0.004; })
            << hylkays(QStringLiteral("summa ei ole suurempi kuin nolla"));
        QTest::newRow("amount negative")
            << Muutos([](SepaAineisto &, SepaMaksu &m) { m.LaskunSumma = -5.0; })
            << hylkays(QStringLiteral("summa ei ole suurempi kuin nolla"));
    }
    // Applies the row's change to fresh copies and sends a one-payment list; reaching QFAIL means
    // no exception was thrown. The whole exception text is compared, so any change of wording, CR
    // separators or the closing sentence fails here.
    void hylatty()
    {
        QFETCH(Muutos, muutos);
        QFETCH(QString, viesti);
        SepaAineisto a = aineisto();
        SepaMaksu m = maksu();
        muutos(a, m);
        QList<SepaMaksu> maksut{m};
        XmlDokumentti dokumentti;
        try {
            TaytaSepaAineisto(dokumentti, a, maksut);
            QFAIL("the payment was accepted");
        } catch (const SepaVirhe &e) {
            QCOMPARE(e.viesti(), viesti);
        }
    }

    // The payee's identity on the table every writer taking one is tried
    // with: the file carries a personal identity code only, and a payee
    // without one (a blank, a temporary code, a business ID, a birth date)
    // goes without an identity, as the schema allows; anything else the tax
    // files refuse is refused here, naming the employee and where to
    // correct the code.
    void tunnisteTaulukosta_data()
    {
        QTest::addColumn<QString>("hetu");
        QTest::addColumn<QString>("sclSctyNb");
        QTest::addColumn<QString>("viesti");
        // One row per entry of the shared identity table: the stored code, the SclSctyNb the file
        // should carry (empty means none), and the expected refusal.
        for (const TunnisteRivi &r : Tunnistetaulukko()) {
            QString viesti;
            // A refusal is expected only for a row with a code and an empty lahde. Every other
            // row, the blank one included, must be written.
            if (!r.hetu.isEmpty() && r.lahde.isEmpty())
                viesti = QStringLiteral("Työntekijän 1 Aalto Aino (palkka 11) henkilötunnus \"%1\" ei kelpaa: sen "
                                        "tarkistusmerkki, syntymäaika tai vuosisadan merkki ei täsmää. Korjaa se "
                                        "kohdassa Perustiedot > Työntekijät.\rMaksuaineistoa ei muodostettu.")
                             .arg(r.hetu);
            QTest::newRow(qPrintable(r.nimi)) << r.hetu << r.sepa << viesti;
        }
    }
    void tunnisteTaulukosta()
    {
        QFETCH(QString, hetu);
        QFETCH(QString, sclSctyNb);
        QFETCH(QString, viesti);
        SepaMaksu m = maksu();
        // The code goes in SEPAsotu; everything else is the valid payment.
        m.SEPAsotu = hetu;
        QList<SepaMaksu> maksut{m};
        XmlDokumentti dokumentti;
        // A throw is compared with the expected text and ends the case. With no throw, the
        // expected text must be empty, and a non-empty one is printed as the failure reason.
        try {
            TaytaSepaAineisto(dokumentti, aineisto(), maksut);
        } catch (const SepaVirhe &e) {
            QCOMPARE(e.viesti(), viesti);
            return;
        }
        QVERIFY2(viesti.isEmpty(), qPrintable(viesti));
        const QString xml = QString::fromUtf8(dokumentti.teksti());
        // Cuts the payee block from <Cdtr> up to </Cdtr>, so an identity elsewhere in the file
        // cannot pass or spoil the checks below.
        const qsizetype saaja = xml.indexOf(QStringLiteral("<Cdtr>"));
        const QString cdtr = xml.mid(saaja, xml.indexOf(QStringLiteral("</Cdtr>")) - saaja);
        // When no code is expected, the payee carries no <Id> at all; otherwise the exact
        // SclSctyNb element must be there.
        if (sclSctyNb.isEmpty())
            QVERIFY2(!cdtr.contains(QStringLiteral("<Id>")), qPrintable(cdtr));
        else
            QVERIFY2(cdtr.contains(QStringLiteral("<SclSctyNb>%1</SclSctyNb>").arg(sclSctyNb)), qPrintable(cdtr));
        // Exactly one, so a second identity element fails even when the first is right.
        QCOMPARE(cdtr.count(QStringLiteral("<SclSctyNb>")), sclSctyNb.isEmpty() ? 0 : 1);
    }

    // The BIC stored with the employee or the account serves a Finnish bank
    // whose code is not in the table; the table's BIC wins over the stored one.
    void tallennettuBIC_data()
    {
        // Columns: the change, then the BIC expected under CdtrAgt and the one expected under
        // DbtrAgt.
        QTest::addColumn<Muutos>("muutos");
        QTest::addColumn<QString>("saajanBIC");
        QTest::addColumn<QString>("maksajanBIC");
        // The stored payee BIC differs from the one the table gives for the account's bank, and
        // the table's is expected.
        QTest::newRow("known banks") << Muutos([](SepaAineisto &, SepaMaksu &m) { m.ToiTiliBIC = QStringLiteral("DABAFIHH"); })
                                     << "OKOYFIHH" << "NDEAFIHH";
        // An unknown bank with a stored BIC that fits the pattern: the stored one is used, unlike
        // the "PANKKI" refusal row of hylatty_data.
        QTest::newRow("unknown bank of the employee")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("FI5890000100000012");
                   m.ToiTiliBIC = QStringLiteral("PANKFIHH");
               })
            << "PANKFIHH" << "NDEAFIHH";
        QTest::newRow("unknown bank of the account")
            << Muutos([](SepaAineisto &a, SepaMaksu &m) {
                   m.VeloitusPTiliSepa = QStringLiteral("FI5890000100000012");
                   a.MaksajanBIC = QStringLiteral("TILIFIHH");
               })
            << "OKOYFIHH" << "TILIFIHH";
        // Blanks and lower case in either account still resolve both banks; tallennettuBIC also
        // checks that the raw forms never reach the file.
        QTest::newRow("accounts with blanks and in lower case")
            << Muutos([](SepaAineisto &, SepaMaksu &m) {
                   m.ToiTiliNroSepa = QStringLiteral("fi03 8000 1700 0000 12");
                   m.VeloitusPTiliSepa = QStringLiteral("FI21 1234 5600 0007 85");
               })
            << "DABAFIHH" << "NDEAFIHH";
        // Finnish accounts paired with the BIC their bank must resolve to. Every row stores a
        // different BIC, which the table's must override; some pairs share one BIC across
        // different bank codes.
        const QList<std::pair<const char *, const char *>> pankit = {
            {"FI7579900000000001", "HOLVFIHH"}, {"FI4571300000000001", "CITIFIHX"}, {"FI8771700000000001", "BIGKFIH1"},
            {"FI1240500000000001", "HELSFIHH"}, {"FI0849700000000001", "HELSFIHH"}, {"FI6447000000000001", "POPFFI22"},
            {"FI7336000000000001", "SBANFIHH"}, {"FI9739000000000001", "SBANFIHH"}, {"FI3780000000000001", "DABAFIHH"}};
        for (const auto &[iban, bic] : pankit) {
            const QString tili = QString::fromLatin1(iban);
            // Row names carry characters 5 to 7 of the IBAN: for FI7579900000000001 mid(4, 3)
            // gives "institution 799".
            QTest::newRow(qPrintable(QStringLiteral("institution ") + tili.mid(4, 3)))
                << Muutos([tili](SepaAineisto &, SepaMaksu &m) {
                       m.ToiTiliNroSepa = tili;
                       m.ToiTiliBIC = QStringLiteral("OKOYFIHH");
                   })
                << bic << "NDEAFIHH";
        }
    }
    void tallennettuBIC()
    {
        QFETCH(Muutos, muutos);
        QFETCH(QString, saajanBIC);
        QFETCH(QString, maksajanBIC);
        SepaAineisto a = aineisto();
        SepaMaksu m = maksu();
        muutos(a, m);
        QList<SepaMaksu> maksut{m};
        XmlDokumentti dokumentti;
        // No try block: an exception is not expected for any row and escapes to the test
        // framework.
        TaytaSepaAineisto(dokumentti, a, maksut);
        const QByteArray teksti = dokumentti.teksti();
        // The raw forms of the blanks row must not appear; on the other rows they are simply
        // absent.
        QVERIFY(!teksti.contains("fi03") && !teksti.contains("FI21 "));
        // The searched text includes the writer's newlines and indentation, so a change of nesting
        // or indent width fails these checks even with the right BIC.
        QVERIFY(teksti.contains("<CdtrAgt>\n          <FinInstnId>\n            <BIC>" + saajanBIC.toUtf8() + "</BIC>"));
        QVERIFY(teksti.contains("<DbtrAgt>\n        <FinInstnId>\n          <BIC>" + maksajanBIC.toUtf8() + "</BIC>"));
    }

    // Control characters and line breaks of names and the message become one
    // blank each run; the file stays well-formed.
    void ohjausmerkit()
    {
        SepaAineisto a = aineisto();
        // The CR LF pair becomes one blank, as the expected <Nm> shows.
        a.MaksajanNimi = QStringLiteral("Testitila\r\nOy");
        SepaMaksu m = maksu();
        // Tab becomes a blank between the names.
        m.ToiNimi = QStringLiteral("Aalto\tAino\u0007");
        // The two LFs are one run and give one blank. U+2028 is a line separator, not in the
        // control category, and is replaced as well.
        m.Viite = QStringLiteral("Palkka\n\n1.6.-15.6.\u2028x");
        QList<SepaMaksu> maksut{m};
        XmlDokumentti dokumentti;
        TaytaSepaAineisto(dokumentti, a, maksut);
        const QString teksti = QString::fromUtf8(dokumentti.teksti());
        QVERIFY(teksti.contains(QStringLiteral("<Nm>Testitila Oy</Nm>")));
        // Without the blank the bell at its end became.
        QVERIFY(teksti.contains(QStringLiteral("<Nm>Aalto Aino</Nm>")));
        QVERIFY(teksti.contains(QStringLiteral("<Ustrd>Palkka 1.6.-15.6. x</Ustrd>")));
        // Scans the whole output, header included: only LF, which the writer puts between lines,
        // may be a control character, so no CR, tab or bell survives anywhere.
        for (const QChar c : teksti)
            QVERIFY(c == u'\n' || c.category() != QChar::Other_Control);
    }

private:
    // Installed by init for each test function. It is a member so it lives as long as every slot
    // that uses it.
    Hiljainen m_hiljainen;
};

// QTEST_GUILESS_MAIN runs the test without a GUI application; the writer needs no windows.
QTEST_GUILESS_MAIN(TstSepaTarkistus)
#include "tst_sepatarkistus.moc"
