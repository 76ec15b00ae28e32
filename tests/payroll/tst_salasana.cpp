/*
 * Tests the company password check: the old digit scramble, the salted PBKDF2 hash, comparison,
 * the upgrade of stored values, and the prompt and change dialogs. Vastaaja plays the dialogs from
 * scripted answers and counts prompts and changes, and Viestit collects message texts. The stored
 * state is the XXID section of VXOhjaus.ini, keys Use and xxid1, written through aseta and deleted
 * by init before each test. Log texts reach m_loki through the callback given to SetLogEngine.
 */
#include "data/dialogit.h"
#include "framework/company/kqviestit.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "payroll/paa/salasana.h"
#include "payroll/paa/salasanadialogit.h"
#include "oikeusrajoitus.h"
#include "platform/ini/inifile.h"

#include <QPasswordDigestor>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

// Answers the dialogs from a script and records what was shown.
class Vastaaja : public SalasanaDialogit {
public:
    // Each entry is the button pressed and the password typed; once the list is used up, kysy
    // answers Peruuta, so a Vastaaja with no script cancels the prompt.
    QList<QPair<Kysely, QString>> kyselyt;
    // Answers to the retry question in order; an empty list answers no.
    QList<bool> uudelleen;
    QStringList vaihdot; // empty text: the change dialog is cancelled
    QStringList ilmoitukset;
    int kysytty = 0;
    int vaihdettu = 0;

    // Counts every prompt, including ones answered by the empty script.
    Kysely kysy(QString &salasana) override
    {
        ++kysytty;
        if (kyselyt.isEmpty())
            return Kysely::Peruuta;
        const auto k = kyselyt.takeFirst();
        salasana = k.second;
        return k.first;
    }
    bool yritaUudelleen() override { return !uudelleen.isEmpty() && uudelleen.takeFirst(); }
    // Counts every change dialog, so vaihdettu shows whether the change was opened at all.
    bool vaihda(QString &uusi) override
    {
        ++vaihdettu;
        uusi = vaihdot.isEmpty() ? QString() : vaihdot.takeFirst();
        return !uusi.isEmpty();
    }
    void ilmoita(const QString &teksti) override { ilmoitukset << teksti; }
};

// Records the text of every error, warning and notice; kysy and syote always answer no.
class Viestit : public KQViestit {
public:
    QStringList tiedot;
    void virhe(QWidget *, const QString &t) override { tiedot << t; }
    void varoitus(QWidget *, const QString &, const QString &t) override { tiedot << t; }
    void tieto(QWidget *, const QString &t) override { tiedot << t; }
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
};

} // namespace

class TestSalasana : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_yritys;
    QStringList m_loki;
    Viestit m_viestit;

    // m_yritys ends with a slash, so plain concatenation gives the file inside the company folder.
    IniFile ohjaus() { return IniFile(m_yritys + QStringLiteral("VXOhjaus.ini")); }

    void aseta(const QString &use, const QString &xxid1)
    {
        IniFile ini = ohjaus();
        ini.writeString(QStringLiteral("XXID"), QStringLiteral("Use"), use);
        ini.writeString(QStringLiteral("XXID"), QStringLiteral("xxid1"), xxid1);
    }

    // Returns an empty string when the key or the file is missing.
    QString tallennettu() { return ohjaus().readString(QStringLiteral("XXID"), QStringLiteral("xxid1"), QString()); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_yritys = m_tmp.filePath(QStringLiteral("yritys/"));
        QDir().mkpath(m_yritys);
        YritysHakemisto = m_yritys;
        // The error dialog is replaced by a no-op so a failing path cannot block the run on a
        // window.
        AsetaVirheDialogi([](const QString &) {});
        AsetaKQViestit(&m_viestit);
        // The callback keeps only the message text, so tests look up whole log lines with
        // contains.
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     [this](QString &, QString &t, quint8 &) { m_loki << t; }, true);
    }

    // Runs before each test, so no test sees another's messages, log lines or stored password.
    void init()
    {
        m_loki.clear();
        m_viestit.tiedot.clear();
        QFile::remove(m_yritys + QStringLiteral("VXOhjaus.ini"));
    }

    void vanhaSekoitus()
    {
        // Three digits stand for each character, so three characters give nine digits.
        QCOMPARE(KoodaaSalasana(QStringLiteral("abc")), QStringLiteral("098100102"));
        QCOMPARE(PuraSalasana(QStringLiteral("098100102")), QStringLiteral("abc"));
        // A remainder of one or two digits is ignored.
        QCOMPARE(PuraSalasana(QStringLiteral("09810010210")), QStringLiteral("abc"));
        // The scramble also round-trips characters outside ASCII.
        QCOMPARE(PuraSalasana(KoodaaSalasana(QStringLiteral("Äiti ÿ"))), QStringLiteral("Äiti ÿ"));
    }

    void tiivisteJaVertailu()
    {
        // Two hashes of one password differ because each gets its own salt, and the password text
        // does not appear in either.
        const QString a = SalasanaTiiviste(QStringLiteral("Omena"));
        const QString b = SalasanaTiiviste(QStringLiteral("Omena"));
        QVERIFY(a != b); // salted
        QVERIFY(!a.contains(QStringLiteral("Omena")));
        QVERIFY(!OnVanhaMuoto(a));
        QVERIFY(SalasanaTasmaa(QStringLiteral("Omena"), a));
        QVERIFY(!SalasanaTasmaa(QStringLiteral("omena"), a));
        QVERIFY(!SalasanaTasmaa(QString(), a));
        // Fields are separated by '$' and the second field holds the round count, which must equal
        // SalasanaKierrokset.
        QCOMPARE(a.split(u'$')[1].toInt(), SalasanaKierrokset);
        QVERIFY(SalasanaKierrokset >= 600000);
        // SalasanaTasmaa also accepts a stored old scramble, and that comparison is case-sensitive
        // as well.
        QVERIFY(SalasanaTasmaa(QStringLiteral("abc"), QStringLiteral("098100102")));
        QVERIFY(!SalasanaTasmaa(QStringLiteral("ABC"), QStringLiteral("098100102")));
    }

    void poisKaytosta_data()
    {
        QTest::addColumn<bool>("tiedosto");
        QTest::newRow("Use 0") << true;
        QTest::newRow("ei tiedostoa") << false;
    }

    // Use 0 and a missing file both let the check pass without any prompt or change dialog.
    void poisKaytosta()
    {
        QFETCH(bool, tiedosto);
        if (tiedosto)
            aseta(QStringLiteral("0"), SalasanaTiiviste(QStringLiteral("Omena")));
        Vastaaja v;
        QVERIFY(TarkistaSalasana(m_yritys, v));
        QCOMPARE(v.kysytty + v.vaihdettu, 0);
    }

    void oikeaJaVaara()
    {
        // The first try is wrong in case only; one yes to retry and the right second try give two
        // prompts and a pass.
        aseta(QStringLiteral("1"), SalasanaTiiviste(QStringLiteral("Omena")));
        Vastaaja v;
        v.kyselyt = {{SalasanaDialogit::Kysely::OK, QStringLiteral("omena")},
                     {SalasanaDialogit::Kysely::OK, QStringLiteral("Omena")}};
        v.uudelleen = {true};
        QVERIFY(TarkistaSalasana(m_yritys, v));
        QCOMPARE(v.kysytty, 2);

        Vastaaja luovuttaja;
        // With no retry answer the first wrong password ends the check with false and a log line.
        luovuttaja.kyselyt = {{SalasanaDialogit::Kysely::OK, QStringLiteral("väärä")}};
        QVERIFY(!TarkistaSalasana(m_yritys, luovuttaja));
        QVERIFY(m_loki.contains(QStringLiteral("Salasana Ei täsmää -> Tilt")));

        Vastaaja peruuttaja;
        // An empty script cancels the prompt, which also fails the check.
        QVERIFY(!TarkistaSalasana(m_yritys, peruuttaja));
    }

    // Use 1 with no stored hash skips the prompt, opens the change dialog and stores a hash of the
    // new password.
    void asettamatonKysytaanUutena()
    {
        aseta(QStringLiteral("1"), QString());
        Vastaaja v;
        v.vaihdot = {QStringLiteral("Päärynä")};
        QVERIFY(TarkistaSalasana(m_yritys, v));
        QCOMPARE(v.kysytty, 0);
        QVERIFY(SalasanaTasmaa(QStringLiteral("Päärynä"), tallennettu()));
        QCOMPARE(v.ilmoitukset, QStringList(QStringLiteral("Uusi salasana talletettu.")));
        QVERIFY(m_loki.contains(QStringLiteral("Uusi salasana otettu käyttöön")));
    }

    // Cancelling the first password still lets the check pass, but Use stays 1 and nothing is
    // stored or announced.
    void asettamattomanPeruutusEiKytkePois()
    {
        aseta(QStringLiteral("1"), QString());
        Vastaaja v;
        QVERIFY(TarkistaSalasana(m_yritys, v));
        QCOMPARE(ohjaus().readString(QStringLiteral("XXID"), QStringLiteral("Use"), QString()), QStringLiteral("1"));
        QVERIFY(v.ilmoitukset.isEmpty());
    }

    // Vaihda with the right password opens the change; cancelling it keeps the old hash and still
    // passes.
    void vaihtoJaPeruutus()
    {
        const QString vanha = SalasanaTiiviste(QStringLiteral("Omena"));
        aseta(QStringLiteral("1"), vanha);
        Vastaaja peruuttaja;
        peruuttaja.kyselyt = {{SalasanaDialogit::Kysely::Vaihda, QStringLiteral("Omena")}};
        QVERIFY(TarkistaSalasana(m_yritys, peruuttaja));
        QCOMPARE(peruuttaja.vaihdettu, 1);
        QCOMPARE(tallennettu(), vanha);
        QCOMPARE(ohjaus().readString(QStringLiteral("XXID"), QStringLiteral("Use"), QString()), QStringLiteral("1"));

        Vastaaja vaihtaja;
        vaihtaja.kyselyt = {{SalasanaDialogit::Kysely::Vaihda, QStringLiteral("Omena")}};
        vaihtaja.vaihdot = {QStringLiteral("Luumu")};
        QVERIFY(TarkistaSalasana(m_yritys, vaihtaja));
        QVERIFY(SalasanaTasmaa(QStringLiteral("Luumu"), tallennettu()));

        // A wrong password does not open the change.
        Vastaaja vaara;
        // The stored password is Luumu by now, so Omena is wrong here and, with no retry, the
        // check fails before any change dialog.
        vaara.kyselyt = {{SalasanaDialogit::Kysely::Vaihda, QStringLiteral("Omena")}};
        QVERIFY(!TarkistaSalasana(m_yritys, vaara));
        QCOMPARE(vaara.vaihdettu, 0);
    }

    // The company command saves a change the same way and announces it; the old password stops
    // matching.
    void yrityksenKomennonVaihtoTallennetaan()
    {
        aseta(QStringLiteral("1"), SalasanaTiiviste(QStringLiteral("Omena")));
        Vastaaja vaihtaja;
        vaihtaja.kyselyt = {{SalasanaDialogit::Kysely::Vaihda, QStringLiteral("Omena")}};
        vaihtaja.vaihdot = {QStringLiteral("Luumu")};
        QVERIFY(TarkistaYrityksenSalasana(m_yritys, vaihtaja));
        QVERIFY(SalasanaTasmaa(QStringLiteral("Luumu"), tallennettu()));
        QVERIFY(!SalasanaTasmaa(QStringLiteral("Omena"), tallennettu()));
        QCOMPARE(vaihtaja.ilmoitukset, QStringList{QStringLiteral("Uusi salasana talletettu.")});

        Vastaaja vaara;
        vaara.kyselyt = {{SalasanaDialogit::Kysely::OK, QStringLiteral("Omena")}};
        // Omena no longer matches the stored Luumu, so the command is refused.
        QVERIFY(!TarkistaYrityksenSalasana(m_yritys, vaara));
    }

    void yrityksenKomentoIlmanSalasanaa_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("pois käytöstä") << "0";
        QTest::newRow("asettamatta") << "1";
    }

    // With no stored hash the company command passes without dialogs whether Use is 0 or 1.
    void yrityksenKomentoIlmanSalasanaa()
    {
        QFETCH(QString, use);
        aseta(use, QString());
        Vastaaja v;
        QVERIFY(TarkistaYrityksenSalasana(m_yritys, v));
        QCOMPARE(v.kysytty + v.vaihdettu, 0);
    }

    // The round count comes from the file: only a sane range is computed,
    // so a stored huge count cannot make the check take minutes.
    void kierrostenRaja_data()
    {
        QTest::addColumn<int>("kierroksia");
        QTest::addColumn<bool>("tasmaa");
        QTest::newRow("liian vähän") << 9999 << false;
        QTest::newRow("alaraja") << 10000 << true;
        QTest::newRow("uuden tiivisteen") << SalasanaKierrokset << true;
        QTest::newRow("20 miljoonaa") << 20000000 << false;
        QTest::newRow("yli int-alueen") << -1 << false;
    }

    void kierrostenRaja()
    {
        QFETCH(int, kierroksia);
        QFETCH(bool, tasmaa);
        const QByteArray suola("0123456789abcdef");
        // The hash is computed only for the counts the check accepts.
        const QByteArray avain = tasmaa ? QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "Omena", suola,
                                                                              kierroksia, 32)
                                        : QByteArray(32, 'x');
        const QString kierrokset = kierroksia < 0 ? QStringLiteral("99999999999") : QString::number(kierroksia);
        // The stored form is pbkdf2-sha256$rounds$salt in hex$32-byte key in hex.
        const QString tallennettu = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                                        .arg(kierrokset, QString::fromLatin1(suola.toHex()), QString::fromLatin1(avain.toHex()));
        QCOMPARE(SalasanaTasmaa(QStringLiteral("Omena"), tallennettu), tasmaa);
    }

    // A hash of fewer rounds than a new one gets is replaced after the next
    // right password, like the old scramble.
    void vanhempiTiivisteKorvataan()
    {
        const QByteArray suola("fedcba9876543210");
        // 120000 is below SalasanaKierrokset, which is at least 600000, so this hash counts as
        // needing renewal.
        const QString vanha = QStringLiteral("pbkdf2-sha256$120000$%1$%2")
                                  .arg(QString::fromLatin1(suola.toHex()),
                                       QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
                                                               QCryptographicHash::Sha256, "Omena", suola, 120000, 32)
                                                               .toHex()));
        QVERIFY(TarvitseeUudenTiivisteen(vanha));
        aseta(QStringLiteral("1"), vanha);
        Vastaaja v;
        v.kyselyt = {{SalasanaDialogit::Kysely::OK, QStringLiteral("Omena")}};
        QVERIFY(TarkistaSalasana(m_yritys, v));
        // After the right password the stored hash is rebuilt with SalasanaKierrokset rounds and
        // still matches.
        QCOMPARE(tallennettu().split(u'$')[1].toInt(), SalasanaKierrokset);
        QVERIFY(SalasanaTasmaa(QStringLiteral("Omena"), tallennettu()));
        QVERIFY(!TarvitseeUudenTiivisteen(tallennettu()));
    }

    void vanhaMuotoKorvataan()
    {
        // A stored old scramble is replaced by a hash once the right password is given.
        aseta(QStringLiteral("1"), KoodaaSalasana(QStringLiteral("Omena")));
        Vastaaja v;
        v.kyselyt = {{SalasanaDialogit::Kysely::OK, QStringLiteral("Omena")}};
        QVERIFY(TarkistaSalasana(m_yritys, v));
        QVERIFY(!OnVanhaMuoto(tallennettu()));
        QVERIFY(SalasanaTasmaa(QStringLiteral("Omena"), tallennettu()));
    }

    void tallennusEpaonnistuu()
    {
        aseta(QStringLiteral("1"), QString());
        // Owner read and execute only, so the ini file cannot be written into the folder.
        QFile::setPermissions(m_yritys, QFile::ReadOwner | QFile::ExeOwner);
        Vastaaja v;
        v.vaihdot = {QStringLiteral("Päärynä")};
        bool tulos = false;
        {
            const OikeusRajoitus rajoitus;
            tulos = TarkistaSalasana(m_yritys, v);
        }
        // Permissions are restored before any check, since a failing QVERIFY returns at once and
        // would leave the folder read-only for later tests.
        QFile::setPermissions(m_yritys, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // If the save still succeeded, the folder was writable for this user and the case cannot
        // be tested here.
        if (v.ilmoitukset == QStringList(QStringLiteral("Uusi salasana talletettu.")))
            QSKIP("the folder stays writable for this user");
        QVERIFY(!tulos);
        QCOMPARE(v.ilmoitukset, QStringList(QStringLiteral("Ei voi tallettaa salasanaa.")));
    }

    void vaihtodialoginSaannot_data()
    {
        QTest::addColumn<QString>("eka");
        QTest::addColumn<QString>("toka");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("neljä") << "abcd" << "abcd" << "Salasanassa oltava vähintään 5 merkkiä";
        QTest::newRow("eri") << "abcde" << "abcdf" << "Tarkistus ei täsmää.";
        QTest::newRow("eri kirjainkoko") << "abcde" << "ABCDE" << "Tarkistus ei täsmää.";
        QTest::newRow("viisi") << "abcde" << "abcde" << "";
    }

    // A password needs at least five characters and the confirmation must match exactly, case
    // included; a refusal shows one message and leaves the result 0.
    void vaihtodialoginSaannot()
    {
        QFETCH(QString, eka);
        QFETCH(QString, toka);
        QFETCH(QString, viesti);
        TChangePwdDlg d;
        QTest::keyClicks(d.Edit1, eka);
        QTest::keyClicks(d.Edit2, toka);
        d.OKBtn->click();
        QCOMPARE(m_viestit.tiedot, viesti.isEmpty() ? QStringList() : QStringList(viesti));
        QCOMPARE(d.result(), viesti.isEmpty() ? int(QDialog::Accepted) : 0);
    }

    void vaihtodialogiOttaaKymmenen()
    {
        // The first field takes at most ten characters, so the eleventh typed is dropped.
        TChangePwdDlg d;
        QTest::keyClicks(d.Edit1, QStringLiteral("12345678901"));
        QCOMPARE(d.Edit1->text(), QStringLiteral("1234567890"));
    }

    void kehotteenPainikkeet()
    {
        // The change button closes the prompt with mrVaihda, and the password field hides what is
        // typed.
        TPasswordDlg d;
        d.B_VaihdaPass->click();
        QCOMPARE(d.result(), TPasswordDlg::mrVaihda);
        QCOMPARE(d.Password->echoMode(), QLineEdit::Password);
    }
};

VX_TEST_MAIN(TestSalasana)
#include "tst_salasana.moc"
