/*
 * Tests the plain-text log. KirjoitaTekstiLokiin appends lines to TekstilokinNimi in a given
 * folder and writes a three-line header when it creates the file. TDModVN::Ilmoita passes a
 * message both to that log and to the log engine. init gives every slot a fresh temporary folder,
 * a fixed clock and hooks that record dialog texts in m_dialogit and log-engine entries as "level
 * text" in m_lokimoottori. cleanup undoes the clock, the date formats and the dialog hook, and
 * deletes the folder. Expected file content is compared as Windows-1252 bytes with CR LF line
 * ends.
 */
#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/tekstiloki.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/windows1252.h"
#include "platform/shell/identity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTekstiloki : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ensimmainenRiviTekeeOtsikon();
    void rivinMuoto_data();
    void rivinMuoto();
    void jatkaaOlemassaOlevaa();
    void liianPitkaKayttajaNimi_data();
    void liianPitkaKayttajaNimi();
    void luontiEpaonnistuu();
    void ilmoitaKirjoittaaMolempiin();
    void ilmanYritystaKayttajanKansioon();

private:
    QByteArray lue() const;
    // Owned by the test: it is created in init and deleted in cleanup, so each slot starts with an
    // empty folder.
    QTemporaryDir *m_dir = nullptr;
    QStringList m_dialogit;
    QStringList m_lokimoottori;
};

void TestTekstiloki::init()
{
    m_dir = new QTemporaryDir;
    m_dialogit.clear();
    m_lokimoottori.clear();
    // Date and time formats are global; resetting them before and after each slot keeps one slot's
    // format changes out of the next.
    ResetDateTimeFormats();
    // Every expected timestamp below, '05.03.2016 07:08:09', comes from this fixed time.
    Clock::setFixed(QDateTime(QDate(2016, 3, 5), QTime(7, 8, 9)));
    AsetaVirheDialogi([this](const QString &t) { m_dialogit << t; });
    SetLogEngine(llInfo, m_dir->filePath(QStringLiteral("loki.xml")), QString(),
                 [this](QString &, QString &teksti, TLogLevel &taso) {
                     m_lokimoottori << QString::number(taso) + u' ' + teksti;
                 },
                 true);
}

void TestTekstiloki::cleanup()
{
    Clock::reset();
    ResetDateTimeFormats();
    AsetaVirheDialogi({});
    delete m_dir;
}

QByteArray TestTekstiloki::lue() const
{
    QFile f(m_dir->filePath(TekstilokinNimi));
    // Returns the whole log file, or empty bytes when the file does not exist yet.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestTekstiloki::ensimmainenRiviTekeeOtsikon()
{
    QString virhe;
    QVERIFY(KirjoitaTekstiLokiin(m_dir->path(), QStringLiteral("matti"), QStringLiteral("Ensimmäinen"), &virhe));
    // The header's date is in the program's short date format; the lines after it in dd.mm.yyyy.
    QCOMPARE(lue(), toWindows1252(QStringLiteral("Windows vexarion LOKITIEDOSTO\r\n"
                                                 "Tapahtumat (versio 2016.41) 5.3.2016 --->\r\n"
                                                 " \r\n"
                                                 "05.03.2016 07:08:09 [matti]  Ensimmäinen\r\n")));
    // Writing the log leaves every other date of the run d.M.yyyy.
    QCOMPARE(ShortDateFormat(), QStringLiteral("d.M.yyyy"));
    QCOMPARE(LongTimeFormat(), QStringLiteral("hh:nn:ss"));
    QCOMPARE(DateToStr(QDate(2026, 11, 1)), QStringLiteral("1.11.2026"));
    // The log names employees: only its owner may read it.
    QCOMPARE(QFile::permissions(m_dir->filePath(TekstilokinNimi))
                 & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestTekstiloki::rivinMuoto_data()
{
    // Each line is the date, the time, the user in brackets, two blanks, then the message with its
    // line breaks turned into blanks: CR LF becomes two blanks, and a lone LF or CR becomes one
    // blank each.
    QTest::addColumn<QString>("viesti");
    QTest::addColumn<QString>("rivi");

    QTest::newRow("plain") << "Palkka tallennettu" << "05.03.2016 07:08:09 [matti]  Palkka tallennettu";
    QTest::newRow("CR LF become two blanks") << "Kaksi\r\nsanaa" << "05.03.2016 07:08:09 [matti]  Kaksi  sanaa";
    QTest::newRow("lone LF and CR") << "a\nb\rc" << "05.03.2016 07:08:09 [matti]  a b c";
    QTest::newRow("empty message") << "" << "05.03.2016 07:08:09 [matti]  ";
}

void TestTekstiloki::rivinMuoto()
{
    QFETCH(QString, viesti);
    QFETCH(QString, rivi);
    QCOMPARE(TekstilokinRivi(QStringLiteral("matti"), viesti), rivi);
}

void TestTekstiloki::jatkaaOlemassaOlevaa()
{
    QString virhe;
    QVERIFY(KirjoitaTekstiLokiin(m_dir->path(), QStringLiteral("matti"), QStringLiteral("yksi"), &virhe));
    // The second write gets a new time and an empty user name, which appears as '[]'.
    Clock::setFixed(QDateTime(QDate(2016, 3, 6), QTime(23, 59, 1)));
    QVERIFY(KirjoitaTekstiLokiin(m_dir->path(), QString(), QStringLiteral("kaksi"), &virhe));
    // Splitting on LF leaves each CR at its line's end; six parts show that the second call did
    // not write the header again.
    const QList<QByteArray> rivit = lue().split('\n');
    QCOMPARE(rivit.size(), 6);   // three header lines, two events, nothing after the last CR LF
    QCOMPARE(rivit[3], QByteArray("05.03.2016 07:08:09 [matti]  yksi\r"));
    QCOMPARE(rivit[4], QByteArray("06.03.2016 23:59:01 []  kaksi\r"));
    QCOMPARE(rivit[5], QByteArray());
}

void TestTekstiloki::liianPitkaKayttajaNimi_data()
{
    QTest::addColumn<QString>("nimi");
    QTest::addColumn<QString>("lokiin");
    QTest::newRow("short") << QStringLiteral("matti") << QStringLiteral("matti");
    // Twenty characters is the longest name that is kept.
    QTest::newRow("20 characters") << QString(20, u'a') << QString(20, u'a');
    QTest::newRow("21 characters") << QString(21, u'a') << QString();
    QTest::newRow("empty") << QString() << QString();
}

// The data module's user name is empty for names over 20 characters.
void TestTekstiloki::liianPitkaKayttajaNimi()
{
    QFETCH(QString, nimi);
    QFETCH(QString, lokiin);
    QCOMPARE(TDModVN::KayttajaNimiLokiin(nimi), lokiin);
    // The stored user name follows the same rule, applied to the login name.
    QCOMPARE(TDModVN::HaeKayttajaNimi(), TDModVN::KayttajaNimiLokiin(Shell::loginName()));
}

void TestTekstiloki::luontiEpaonnistuu()
{
    QString virhe;
    // The folder ei/ole does not exist, so creating the file fails and virhe receives the reason.
    QVERIFY(!KirjoitaTekstiLokiin(m_dir->filePath(QStringLiteral("ei/ole")), QStringLiteral("m"), QStringLiteral("x"), &virhe));
    QVERIFY2(virhe.startsWith(QStringLiteral("IO-Error Vexaro_LOG.TXT luonti ")), qPrintable(virhe));

    // The data module shows the failure; the message still reaches the log engine.
    YritysHakemisto = m_dir->filePath(QStringLiteral("ei/ole/"));
    // Ilmoita still returns true although the text log could not be written.
    QVERIFY(TDModVN::Ilmoita(QStringLiteral("viesti"), 2));
    QCOMPARE(m_dialogit.size(), 1);
    QVERIFY(m_dialogit.first().startsWith(QStringLiteral("IO-Error Vexaro_LOG.TXT luonti ")));
    QCOMPARE(m_lokimoottori, QStringList {QStringLiteral("2 viesti")});
    // YritysHakemisto is global and cleanup does not reset it, so each slot that sets it also
    // clears it.
    YritysHakemisto.clear();
}

void TestTekstiloki::ilmoitaKirjoittaaMolempiin()
{
    YritysHakemisto = m_dir->path() + u'/';
    // Level-0 messages and IlmoitaVirhe both reach the log engine as level 0; only those first two
    // engine entries are compared.
    TDModVN::Ilmoita(QStringLiteral("Virhe X: rikki"), 0);
    TDModVN::IlmoitaVirhe(QStringLiteral("toinen"));
    TDModVN::Ilmoita(QStringLiteral("debug"), 3);
    const QByteArray teksti = lue();
    QVERIFY(teksti.contains("]  Virhe X: rikki\r\n"));
    QVERIFY(teksti.contains("]  toinen\r\n"));
    QVERIFY(teksti.contains("]  debug\r\n"));   // every level reaches the text log
    QCOMPARE(m_lokimoottori.mid(0, 2), (QStringList {QStringLiteral("0 Virhe X: rikki"), QStringLiteral("0 toinen")}));
    // While the log is writable, no dialog is shown.
    QVERIFY(m_dialogit.isEmpty());
    YritysHakemisto.clear();
}

// With no company folder known the log goes to the user's data folder,
// whatever the working folder.
void TestTekstiloki::ilmanYritystaKayttajanKansioon()
{
    // The environment and the working folder are process-wide, so both are saved before being
    // changed.
    const QByteArray vanhaKoti = qgetenv("XDG_DATA_HOME");
    const QString vanhaKansio = QDir::currentPath();
    QTemporaryDir tyo;
    QVERIFY(QDir::setCurrent(tyo.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("koti"))));
    QString virhe;
    const bool kirjoitettu = KirjoitaTekstiLokiin(QString(), QStringLiteral("m"), QStringLiteral("x"), &virhe);
    // Both are restored before any check, because a failing QVERIFY returns at once and would
    // leave them changed for later slots.
    QDir::setCurrent(vanhaKansio);
    qputenv("XDG_DATA_HOME", vanhaKoti);
    QVERIFY2(kirjoitettu, qPrintable(virhe));
    QVERIFY(!QFile::exists(QDir(tyo.path()).filePath(TekstilokinNimi)));
    // The file lands under XDG_DATA_HOME in a Vexaro folder.
    QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("koti/Vexaro/")) + TekstilokinNimi));
}

QTEST_GUILESS_MAIN(TestTekstiloki)
#include "tst_tekstiloki.moc"
