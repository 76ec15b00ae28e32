/*
 * Drives the repair tool's main window (TMainForm) and its silent repair against throwaway
 * installations under a temporary folder. The checks cover the table list, the log text in Memo1,
 * the message calls, backups and exit codes. initTestCase points the XDG configuration locations
 * into that folder and installs a recording Viestit as the message sink. It also tells the windows
 * that no other programs run. init rebuilds the installation folders in m_polut with fresh
 * databases before every test function and data row. Some tests hold a database through a raw
 * sqlite3 connection, and others start the tool as a child process on the offscreen platform.
 */
#include "korjauskannat.h"

#include "framework/company/kqviestit.h"
#include "platform/registry/registry.h"
#include "repair/hiljainenkorjaus.h"
#include "repair/kaynnissaolevat.h"
#include "repair/korjausistunto.h"
#include "repair/kqinicombo.h"
#include "platform/clock/clock.h"
#include "repair/mainform.h"
#include "data/schema/tablecatalogue.h"
#include "repair/taulutiedot.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sqlite3.h>
#include "testimain.h"

namespace {

// Records messages instead of showing boxes. Errors go to virheet, while warnings and infos both
// go to tiedot in call order, with the warning's title dropped. Every question and input prompt
// answers false, so a path that asks the user takes its negative branch without blocking.
class Viestit : public KQViestit {
public:
    QStringList virheet;
    QStringList tiedot;
    void virhe(QWidget *, const QString &teksti) override { virheet << teksti; }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { tiedot << teksti; }
    void tieto(QWidget *, const QString &teksti) override { tiedot << teksti; }
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
};

// Reads column sarake of each top-level row of LVTaulut in display order. Column 0 holds the table
// name, bare for the opened folder's own tables and prefixed like "/stv/PTILIT" for a subfolder's.
// Column 1 holds the status a check or repair wrote, such as "Korjattu".
QStringList rivit(const TMainForm &ikkuna, int sarake = 0)
{
    QStringList tekstit;
    for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i)
        tekstit << ikkuna.LVTaulut->topLevelItem(i)->text(sarake);
    return tekstit;
}

} // namespace

// The repair tool's window driven as its user drives it, and the silent
// repair from the command line.
class TstTMainForm : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Given to AsetaKQViestit once in initTestCase; init resets it by assignment, so the
    // registered object stays the same while its lists start empty for each test.
    Viestit m_viestit;
    // Four folders, each ending in a slash, rebuilt by init under the temporary folder; the tests
    // use the yritys, peruste and asetus members.
    AsennusPolut m_polut;

    // m_polut.yritys already ends in a slash, so appending "1" gives the first company folder, the
    // one every window is expected to open at.
    QString yritys() const { return m_polut.yritys + "1"; }

private slots:
    // Runs once before any test, so settings written through the XDG locations land in the
    // temporary folder rather than the user's own configuration. Child processes started later
    // with QProcessEnvironment::systemEnvironment() inherit these variables too.
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath("xdg").toLocal8Bit());
        AsetaKQViestit(&m_viestit);
        // The windows see the processes the test gives them, not the
        // machine's: none, unless a test adds one.
        korjauskannat::eiMuitaOhjelmia(m_tmp.path());
    }
    // Unhooks the sink before m_viestit is destroyed with the test object, so no later message
    // reaches a dead object.
    void cleanupTestCase() { AsetaKQViestit(nullptr); }

    // Runs before each test function and each data row.
    void init()
    {
        m_viestit = Viestit();
        const QString juuri = m_tmp.filePath("asennus");
        // Removing the whole tree first drops what earlier tests added, such as extra subfolders,
        // backups and log files; otherwise these would show up as extra rows in the table list.
        QDir(juuri).removeRecursively();
        // Aggregate initialisation in member order; each path ends in a slash, which yritys() and
        // the expected log strings rely on.
        m_polut = {juuri + "/ohjelma/", juuri + "/yritykset/", juuri + "/peruste/", juuri + "/asetus/"};
        korjauskannat::ehja(m_polut.peruste);
        korjauskannat::ehja(m_polut.asetus);
        // The company folder gets korjauskannat::indeksivaurio and its stv subfolder an intact
        // database, while the empty tyhja folder is expected to add no rows. This gives the
        // four-row list that most tests assume.
        korjauskannat::indeksivaurio(yritys());
        korjauskannat::ehja(yritys() + "/stv");
        QDir().mkpath(yritys() + "/tyhja");
    }

    // Checks the window's state right after construction, before any action runs.
    void avautuuEnsimmaiseenYritykseen()
    {
        TMainForm ikkuna(m_polut, false);
        QCOMPARE(ikkuna.kansio(), yritys());
        // The opened folder's own tables come first, then the stv subfolder's with its prefix;
        // tyhja adds nothing.
        QCOMPARE(rivit(ikkuna), (QStringList{"PTILIT", "Henkilo", "/stv/PTILIT", "/stv/Henkilo"}));
        for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i)
            QCOMPARE(ikkuna.LVTaulut->topLevelItem(i)->checkState(0), Qt::Checked);
        QVERIFY(ikkuna.Button1->isEnabled());
        QVERIFY(ikkuna.CBPeruste->isChecked() && ikkuna.CBAsetus->isChecked());
        QVERIFY(ikkuna.Memo1->toPlainText().startsWith("HUOM!"));
        // The title ends with the company root's path, uppercased and in brackets.
        QVERIFY(ikkuna.windowTitle().endsWith("[" + m_polut.yritys.toUpper() + "]"));
    }

    // Opening the companies folder itself lists nothing, even though its subfolder 1 holds
    // databases two levels down. With no rows, Button1 is disabled, and a folder that does not
    // exist disables it too.
    void yritysjuurenAlikansioitaEiLueta()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.asetaKansio(m_polut.yritys);
        QCOMPARE(rivit(ikkuna), QStringList());
        QVERIFY(!ikkuna.Button1->isEnabled());
        ikkuna.asetaKansio(m_tmp.filePath("eiole"));
        QVERIFY(!ikkuna.Button1->isEnabled());
    }

    // Clearing the three checkboxes limits the run to the current folder; with them set, the run
    // first covers peruste and asetus (see ajoKattaaPerusteenJaAsetuksenEnsin).
    void tarkistusKorjaaIndeksivaurion()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.CBPeruste->setChecked(false);
        ikkuna.CBAsetus->setChecked(false);
        ikkuna.CBYritys->setChecked(false);
        // The false argument requests the non-forced path: check first, and rebuild only what the
        // check finds faulty.
        ikkuna.AcVerifyAndReBuildExecute(false);
        // Only the root's PTILIT, the first row, was faulty, so it alone reads "Korjattu" while
        // the other three read "Tarkistettu".
        QCOMPARE(rivit(ikkuna, 1), (QStringList{"Korjattu", "Tarkistettu", "Tarkistettu", "Tarkistettu"}));
        const QStringList loki = ikkuna.Memo1->toPlainText().split('\n');
        QCOMPARE(loki.first(), "Tarkistetaan: " + yritys());
        QVERIFY(loki.contains("Tarkistus onnistui. Tauluista löytyi virheitä."));
        QCOMPARE(loki.last(), "Tarkistettu: " + yritys());
        // A repair leaves a file whose name contains "varmistus" in the company folder, next to
        // the repaired database.
        QVERIFY(!QDir(yritys()).entryList({"*varmistus*"}).isEmpty());
    }

    // A check that could not read a database held by another program does
    // not call itself a success, nor its tables faulty: it says the tables
    // were not read and why.
    void lukittuTietokantaEiOleOnnistunutTarkistus()
    {
        // Removing the company folder also removes stv, so after korjauskannat::palkkarivit the
        // list has exactly one row; per the final count, VN_PalkkaRivit holds 2880 rows.
        QDir(yritys()).removeRecursively();
        korjauskannat::palkkarivit(yritys());
        sqlite3 *toinen = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(yritys() + "/tietokanta.sqlite").constData(), &toinen), SQLITE_OK);
        // A second connection keeps an exclusive transaction open for the whole check, so the
        // window's connection cannot read the file.
        QCOMPARE(sqlite3_exec(toinen, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        TMainForm ikkuna(m_polut, false);
        ikkuna.CBPeruste->setChecked(false);
        ikkuna.CBAsetus->setChecked(false);
        ikkuna.CBYritys->setChecked(false);
        ikkuna.AcVerifyAndReBuildExecute(false);
        // The lock is released only after the check returns, and before the row count below, which
        // needs to read the file.
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        // The window says what the log says: not checked, and why.
        QCOMPARE(rivit(ikkuna, 1), QStringList {"Ei tarkistettu"});
        QCOMPARE(ikkuna.LVTaulut->topLevelItem(0)->toolTip(1), QString("toinen ohjelma käyttää tietokantaa"));
        const QStringList loki = ikkuna.Memo1->toPlainText().split('\n');
        QVERIFY2(!loki.contains("Tarkistus onnistui. Tauluista löytyi virheitä."), qPrintable(loki.join('\n')));
        QVERIFY2(loki.contains("Tarkistus ei onnistunut: 1 taulua ei voitu lukea. Toinen ohjelma käyttää tietokantaa. "
                               "Sulje muut ohjelmat ja tarkista uudelleen."),
                 qPrintable(loki.join('\n')));
        QVERIFY(loki.filter("löytyi virheitä").isEmpty());
        // The single error message starts with the row's name from column 0.
        QCOMPARE(m_viestit.virheet, QStringList {rivit(ikkuna).first() + " tarkistus epäonnistui. Taulua ei voi lukea. "});
        // An unchanged 2880 rows shows the failed read neither rebuilt nor dropped anything.
        QCOMPARE(korjauskannat::riveja(yritys(), "VN_PalkkaRivit"), 2880);
    }

    // A run with all checkboxes set, on a fresh window.
    void ajoKattaaPerusteenJaAsetuksenEnsin()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.AcVerifyAndReBuildExecute(false);
        const QStringList loki = ikkuna.Memo1->toPlainText().split('\n');
        const QStringList alut = loki.filter("Tarkistetaan: ");
        // The filter keeps only the start lines, so this fixes the order as basis, settings, then
        // company.
        QCOMPARE(alut, (QStringList{"Tarkistetaan: " + m_polut.peruste, "Tarkistetaan: " + m_polut.asetus, "Tarkistetaan: " + yritys()}));
        // After the run, the basis and settings boxes are cleared, so a second press would cover
        // only the company again.
        QVERIFY(!ikkuna.CBPeruste->isChecked());
        QVERIFY(!ikkuna.CBAsetus->isChecked());
        QVERIFY(ikkuna.CBYritys->isChecked());
        QCOMPARE(ikkuna.kansio(), yritys());
    }

    void lukukelvotonJaKirjoitussuojattu()
    {
        // The file in rikki is listed by its file name rather than by tables, since no tables can
        // be read from it.
        korjauskannat::eiTietokanta(yritys() + "/rikki");
        korjauskannat::kirjoitussuojattu(yritys() + "/suojattu");
        TMainForm ikkuna(m_polut, false);
        QVERIFY(rivit(ikkuna).contains("/rikki/tietokanta.sqlite"));
        ikkuna.CBPeruste->setChecked(false);
        ikkuna.CBAsetus->setChecked(false);
        ikkuna.CBYritys->setChecked(false);
        ikkuna.AcVerifyAndReBuildExecute(false);
        QCOMPARE(m_viestit.virheet, QStringList{"/rikki/tietokanta.sqlite tarkistus epäonnistui. Taulua ei voi lukea. "});
        // Looked up by name, because the two added folders shift the rows' positions.
        const int rikki = rivit(ikkuna).indexOf("/rikki/tietokanta.sqlite");
        QCOMPARE(rivit(ikkuna, 1).at(rikki), QString("Ei tarkistettu"));
        QVERIFY(ikkuna.Memo1->toPlainText().contains("Tarkistus ei onnistunut: 1 taulua ei voitu lukea."));

        // Forced: the read-only database's tables cannot be rebuilt.
        ikkuna.asetaKansio(yritys() + "/suojattu");
        // asetaKansio relists only the read-only folder's two tables; true forces a rebuild
        // without the check deciding.
        ikkuna.AcVerifyAndReBuildExecute(true);
        QCOMPARE(rivit(ikkuna, 1), (QStringList{"Ei voitu korjata", "Ei voitu korjata"}));
        QVERIFY(ikkuna.Memo1->toPlainText().contains(yritys() + "/suojattu/PTILIT: -Taulu on kirjoitussuojattu!"));
    }

    // A forced repair of a database another program holds fails that
    // database's tables with the reason and goes on with the others.
    void pakotettuKorjausLukitussa()
    {
        sqlite3 *toinen = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(yritys() + "/tietokanta.sqlite").constData(), &toinen), SQLITE_OK);
        // An immediate transaction lets other connections read but blocks their writes, so the
        // forced rebuild of the root's tables fails while stv's separate file repairs.
        QCOMPARE(sqlite3_exec(toinen, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        TMainForm ikkuna(m_polut, false);
        ikkuna.CBPeruste->setChecked(false);
        ikkuna.CBAsetus->setChecked(false);
        ikkuna.CBYritys->setChecked(false);
        ikkuna.AcVerifyAndReBuildExecute(true);
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        // Root tables come first, so rows 0 and 1 fail and the two stv rows repair.
        QCOMPARE(rivit(ikkuna, 1), (QStringList {"Ei voitu korjata", "Ei voitu korjata", "Korjattu", "Korjattu"}));
        QVERIFY(ikkuna.LVTaulut->topLevelItem(0)->toolTip(1).contains("Toinen ohjelma käyttää tietokantaa"));
        QVERIFY(ikkuna.Memo1->toPlainText().endsWith("Korjaus epäonnistui: " + yritys()));
        // The held database still has its 3 PTILIT rows after the failed rebuild.
        QCOMPARE(korjauskannat::riveja(yritys(), "PTILIT"), 3);
    }

    void eiValittujaTauluja()
    {
        TMainForm ikkuna(m_polut, false);
        for (int i = 0; i < ikkuna.LVTaulut->topLevelItemCount(); ++i)
            ikkuna.LVTaulut->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        // Each action checks for checked rows before doing anything. Verify reports through tieto
        // or varoitus without "!", Rebuild with it, and both land in tiedot.
        ikkuna.AcVerifyExecute();
        QCOMPARE(m_viestit.tiedot, QStringList{"Valitse korjattavat taulut"});
        ikkuna.AcRebuildExecute();
        QCOMPARE(m_viestit.tiedot.last(), QString("Valitse korjattavat taulut!"));
    }

    void pakotettuKorjausJaAutoInc()
    {
        TMainForm ikkuna(m_polut, false);
        // AcRebuildExecute forces a rebuild of every checked row, which here means all four.
        ikkuna.AcRebuildExecute();
        QCOMPARE(rivit(ikkuna, 1), (QStringList(4, "Korjattu")));
        // A repaired row is unchecked, so a repeated press skips it.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ikkuna.LVTaulut->topLevelItem(i)->checkState(0), Qt::Unchecked);
        QVERIFY(ikkuna.Memo1->toPlainText().contains("Korjattu Autoinc: \"Nro\" taulussa " + yritys() + "/Henkilo"));
        // Henkilo keeps its 2 rows through the AutoInc repair.
        QCOMPARE(korjauskannat::riveja(yritys(), "Henkilo"), 2);
        // Our side tables do not join the list.
        ikkuna.AcGetTablesExecute();
        QVERIFY(rivit(ikkuna).filter("KEYVIOL").isEmpty());
    }

    void autoIncValikosta()
    {
        // korjauskannat::ilmanAutoInc prepares the muistio folder; its first row is the Muistio
        // table.
        korjauskannat::ilmanAutoInc(yritys() + "/muistio");
        TMainForm ikkuna(m_polut, false);
        ikkuna.asetaKansio(yritys() + "/muistio");
        ikkuna.LVTaulut->setCurrentItem(ikkuna.LVTaulut->topLevelItem(0));
        // FixAutoIncClick acts on LVTaulut's current item, so the item must be set first.
        ikkuna.FixAutoIncClick();
        QVERIFY(ikkuna.Memo1->toPlainText().endsWith("Taulussa \"" + yritys() + "/muistio/Muistio\" ei ole AutoInc-kenttää."));
        ikkuna.asetaKansio(yritys());
        // Row 1 of the company folder is Henkilo, because the root lists PTILIT first.
        ikkuna.LVTaulut->setCurrentItem(ikkuna.LVTaulut->topLevelItem(1));
        ikkuna.FixAutoIncClick();
        QVERIFY(ikkuna.Memo1->toPlainText().endsWith("Korjattu Autoinc: \"Nro\" taulussa " + yritys() + "/Henkilo"));
        QCOMPARE(korjauskannat::riveja(yritys(), "Henkilo"), 2);
    }

    void lainausSamastaKansiostaKielletaan()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.LVTaulut->setCurrentItem(ikkuna.LVTaulut->topLevelItem(0));
        // The source is the same file the selected PTILIT lives in, so the borrow is refused.
        // Comparing the whole tiedot list shows this message was the only one.
        ikkuna.RebuildWithBorrow(yritys() + "/tietokanta.sqlite");
        QCOMPARE(m_viestit.tiedot, QStringList{"Ei voi kopioida rakennetta samasta taulusta kuin kohde"});
    }

    void taulunTiedotIkkunaan()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.LVTaulut->setCurrentItem(ikkuna.LVTaulut->topLevelItem(0));
        // Acts on the current item and opens a TAboutForm as a child of the window, which
        // findChild then locates.
        ikkuna.Nyttauluntiedot1Click();
        auto *tiedot = ikkuna.findChild<TAboutForm *>();
        QVERIFY(tiedot);
        // The field count shown matches the schema catalogue's definition of PTILIT.
        QCOMPARE(tiedot->arvo("Fields:"), QString::number(schema::companyTable("PTILIT")->fields.size()));
        QCOMPARE(tiedot->arvo("Code Page:"), QString("UTF-8"));
        tiedot->close();
    }

    // The AutoInc repair of the table menu and the rebuild with a borrowed
    // structure change the database only with a byte copy of it beside.
    void valikonKorjauksetVarmistavatEnsin_data()
    {
        // false fixes AutoInc through the table list's context action on Henkilo (row 1); true
        // borrows PTILIT's structure (row 0) from a separate intact database.
        QTest::addColumn<bool>("lainaus");
        QTest::newRow("Korjaa AutoInc kentät") << false;
        QTest::newRow("Rebuild with Borrow") << true;
    }
    void valikonKorjauksetVarmistavatEnsin()
    {
        QFETCH(bool, lainaus);
        const QString kanta = yritys() + "/tietokanta.sqlite";
        // Concatenates the database and its "-wal" file when one exists, so changes still in the
        // write-ahead log count as content; a missing file adds nothing.
        const auto tavut = [](const QString &tiedosto) {
            QByteArray kaikki;
            for (const QString &osa : {tiedosto, tiedosto + "-wal"}) {
                QFile f(osa);
                if (f.open(QIODevice::ReadOnly))
                    kaikki += f.readAll();
            }
            return kaikki;
        };
        // Taken before the window opens, so it holds the bytes before any repair.
        const QByteArray ennen = tavut(kanta);
        const QString lahde = m_tmp.filePath("lainattava");
        QDir(lahde).removeRecursively();
        korjauskannat::ehja(lahde);
        TMainForm ikkuna(m_polut, false);
        ikkuna.LVTaulut->setCurrentItem(ikkuna.LVTaulut->topLevelItem(lainaus ? 0 : 1));
        if (lainaus) {
            ikkuna.RebuildWithBorrow(lahde + "/tietokanta.sqlite");
            QVERIFY2(ikkuna.Memo1->toPlainText().endsWith("Taulun korjaus lainaamalla rakenne toisesta taulusta suoritettu."),
                     qPrintable(ikkuna.Memo1->toPlainText()));
        } else {
            QAction *korjaa = nullptr;
            // Keeps the last action whose text matches; if none matches, korjaa stays null and the
            // QVERIFY below fails.
            for (QAction *a : ikkuna.LVTaulut->actions())
                korjaa = a->text() == "Korjaa AutoInc kentät..." ? a : korjaa;
            QVERIFY(korjaa);
            korjaa->trigger();
            QVERIFY2(ikkuna.Memo1->toPlainText().endsWith("Korjattu Autoinc: \"Nro\" taulussa " + yritys() + "/Henkilo"),
                     qPrintable(ikkuna.Memo1->toPlainText()));
        }
        // Exactly one backup must exist, its bytes equal to the pre-repair snapshot, while the
        // database's own bytes have changed.
        const QStringList varmistukset = TBDEUtil::varmistukset(kanta);
        QCOMPARE(varmistukset.size(), 1);
        QVERIFY(tavut(varmistukset.first()) == ennen);
        QVERIFY(tavut(kanta) != ennen);
    }

    void ctrlVaihtaaPainikkeen()
    {
        TMainForm ikkuna(m_polut, false);
        ikkuna.show();
        // Key events go to LVTaulut. Pressing Ctrl switches Button1 to the forced label, and
        // releasing it switches back.
        QKeyEvent painallus(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(ikkuna.LVTaulut, &painallus);
        QCOMPARE(ikkuna.Button1->text(), QString("Pakotettu korjaus"));
        QKeyEvent vapautus(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(ikkuna.LVTaulut, &vapautus);
        QCOMPARE(ikkuna.Button1->text(), QString("Tarkista ja korjaa"));
    }

    void hiljainenMerkitsee_data()
    {
        // The flag makes the first folder's file unwritable, so its repair fails.
        QTest::addColumn<bool>("ensimmainenRikki");
        QTest::newRow("kaikki korjautuvat") << false;
        QTest::newRow("ensimmäisen taulu ei korjaudu") << true;
    }
    void hiljainenMerkitsee()
    {
        QFETCH(bool, ensimmainenRikki);
        // The company root then holds no database, only the two damaged subfolders stv and toinen.
        QDir(yritys()).removeRecursively();
        // Damage that the check finds; the first folder's file cannot be written.
        korjauskannat::indeksivaurio(yritys() + "/stv");
        if (ensimmainenRikki)
            QFile::setPermissions(yritys() + "/stv/tietokanta.sqlite", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        korjauskannat::indeksivaurio(yritys() + "/toinen");
        // SilentRepair returns 1 on any failure and 0 when all repairs succeed; the log file lands
        // at the company root.
        QCOMPARE(SilentRepair(yritys() + "/", m_polut), ensimmainenRikki ? 1 : 0);
        // After a failure the failing folder and every later one stay marked.
        QCOMPARE(TMainForm::IsAineistoRikki(yritys() + "/stv"), ensimmainenRikki);
        QCOMPARE(TMainForm::IsAineistoRikki(yritys() + "/toinen"), ensimmainenRikki);
        QVERIFY(QFile::exists(yritys() + "/Tarmelo.log"));
    }

    // The silent run's exit code and log agree with what the repair kept:
    // success only when no row is missing.
    void hiljainenSivuvaurio_data()
    {
        // vauriot names the kinds of damage passed to korjauskannat::vahingoita; koodi is the
        // expected exit code; lokissa is text the log must contain.
        QTest::addColumn<QStringList>("vauriot");
        QTest::addColumn<int>("koodi");
        QTest::addColumn<QString>("lokissa");
        QTest::newRow("sisäsivu") << QStringList {"sisasivu"} << 0 << "taulusta irronneilta sivuilta löytyi";
        QTest::newRow("lehti") << QStringList {"lehti"} << 1 << "taulusta jäi pois";
        QTest::newRow("katkaisu") << QStringList {"katkaisu"} << 1 << "taulusta jäi pois";
        QTest::newRow("vapaiden määrä") << QStringList {"vapaat"} << 0 << "vapaiden sivujen luettelo tyhjennetty";
        QTest::newRow("sisäsivu ja sen lehti") << QStringList {"lehti", "sisasivu"} << 1 << "taulusta jäi pois";
    }
    void hiljainenSivuvaurio()
    {
        QFETCH(QStringList, vauriot);
        QFETCH(int, koodi);
        QFETCH(QString, lokissa);
        QDir(yritys()).removeRecursively();
        korjauskannat::palkkarivit(yritys());
        QList<qint64> vaurioituneet;
        for (const QString &vaurio : vauriot)
            vaurioituneet << korjauskannat::vahingoita(yritys(), vaurio, 5, 1);
        QCOMPARE(SilentRepair(yritys() + "/", m_polut), koodi);
        QFile loki(yritys() + "/Tarmelo.log");
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QString teksti = QString::fromUtf8(loki.readAll());
        QVERIFY2(teksti.contains(koodi == 0 ? "Korjaus onnistui" : "Korjaus epäonnistui") && teksti.contains(lokissa), qPrintable(teksti));
        // The missing-rows sentence appears exactly when the exit code is nonzero.
        QCOMPARE(teksti.contains("taulusta puuttuu rivejä"), koodi != 0);
        // The log must contain exactly one of the two closing forms, never both.
        QVERIFY2(teksti.contains(koodi == 0 ? "\nKorjattu: " : "\nKorjaus epäonnistui: ") && !teksti.contains(koodi == 0 ? "\nKorjaus epäonnistui: " : "\nKorjattu: "),
                 qPrintable(teksti));
        QCOMPARE(korjauskannat::riveja(yritys(), "VN_PalkkaRivit"), 2880 - int(vaurioituneet.size()));
        // An empty list from korjauskannat::eheys is taken as an intact file after the repair.
        QCOMPARE(korjauskannat::eheys(yritys() + "/tietokanta.sqlite"), QStringList());
    }

    // A row whose value its column cannot hold goes aside alone; the run
    // says so and, the row being out of the table, does not succeed.
    void hiljainenSopimatonArvo()
    {
        QDir(yritys()).removeRecursively();
        korjauskannat::palkkarivit(yritys());
        // Row 700 gets a text value in PrMaara, which the repair must treat as a value its column
        // cannot hold.
        korjauskannat::sql(yritys(), {"UPDATE VN_PalkkaRivit SET PrMaara = 'abc' WHERE rowid = 700"});
        QCOMPARE(SilentRepair(yritys() + "/", m_polut), 1);
        QFile loki(yritys() + "/Tarmelo.log");
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QString teksti = QString::fromUtf8(loki.readAll());
        // The row must be reported by rowid as a value problem, not counted among rows of a
        // damaged page.
        QVERIFY2(teksti.contains("VN_PalkkaRivit: 1 riviä, joiden arvot eivät kelpaa sarakkeilleen, siirretty tarkistettavaksi tauluun "
                                 "PROBLEM_VN_PalkkaRivit")
                     && teksti.contains("(rivitunnukset 700)") && !teksti.contains("vaurioituneen sivun riviä"),
                 qPrintable(teksti));
        // 2879 plus 1 in the PROBLEM table accounts for all 2880 rows; the exit code is still 1
        // because a row left the table.
        QCOMPARE(korjauskannat::riveja(yritys(), "VN_PalkkaRivit"), 2879);
        QCOMPARE(korjauskannat::riveja(yritys(), "PROBLEM_VN_PalkkaRivit"), 1);
    }

    // A nightly run over a sound company changes nothing: no rebuild, no
    // backup; its log says so.
    void hiljainenEhjaJaaEnnalleen()
    {
        QDir(yritys()).removeRecursively();
        korjauskannat::ehja(yritys());
        korjauskannat::ehja(yritys() + "/stv");
        // The folder was just rebuilt, so the log file is new. The expected list is the current
        // files plus it, and both lists are sorted so that position does not matter.
        QStringList odotetut = QDir(yritys()).entryList(QDir::Files) << "Tarmelo.log";
        odotetut.sort();
        QCOMPARE(SilentRepair(yritys() + "/", m_polut), 0);
        QStringList jalkeen = QDir(yritys()).entryList(QDir::Files);
        jalkeen.sort();
        QCOMPARE(jalkeen, odotetut);
        // No backup is taken in stv when nothing needed repair.
        QCOMPARE(QDir(yritys() + "/stv").entryList({"*varmistus*"}, QDir::Files), QStringList());
        QFile loki(yritys() + "/Tarmelo.log");
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QString teksti = QString::fromUtf8(loki.readAll());
        // The first line carries the capitalised summary, and a lowercase form appears elsewhere
        // in the log.
        QVERIFY2(teksti.section('\n', 0, 0).endsWith(" Korjausta ei tarvittu") && teksti.contains("korjausta ei tarvittu"), qPrintable(teksti));
        QVERIFY2(!teksti.contains("Korjaus onnistui"), qPrintable(teksti));
        QVERIFY(!teksti.contains("Korjataan:"));
    }

    // A sound database another program holds cannot be checked: the silent
    // run says so in every line, repairs nothing and takes no backup.
    void hiljainenLukitussaEiTarkistettu()
    {
        QDir(yritys()).removeRecursively();
        korjauskannat::palkkarivit(yritys());
        const QString tiedosto = yritys() + "/tietokanta.sqlite";
        QFile ennen(tiedosto);
        QVERIFY(ennen.open(QIODevice::ReadOnly));
        // The byte snapshot is taken before locking, so the final comparison shows the file was
        // not written.
        const QByteArray tavut = ennen.readAll();
        ennen.close();
        sqlite3 *toinen = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(tiedosto).constData(), &toinen), SQLITE_OK);
        // An exclusive transaction on a second connection blocks the silent run from reading.
        QCOMPARE(sqlite3_exec(toinen, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const int koodi = SilentRepair(yritys() + "/", m_polut);
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        // The exit code is compared only after the lock is released, so a failing compare cannot
        // leave the connection open.
        QCOMPARE(koodi, 1);
        QFile loki(yritys() + "/Tarmelo.log");
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QString teksti = QString::fromUtf8(loki.readAll());
        QVERIFY2(teksti.section('\n', 0, 0).endsWith(" Tarkistus ei onnistunut"), qPrintable(teksti));
        QVERIFY2(teksti.contains(yritys() + "/tietokanta.sqlite: ei tarkistettu: toinen ohjelma käyttää tietokantaa"), qPrintable(teksti));
        // Unlike the window's wording, the silent run asks the user to repair again rather than
        // check again.
        QVERIFY2(teksti.contains("Tarkistus ei onnistunut: 1 taulua ei voitu lukea. Toinen ohjelma käyttää tietokantaa. "
                                 "Sulje muut ohjelmat ja korjaa uudelleen."),
                 qPrintable(teksti));
        // Any of these words would claim a check result or a repair that never happened.
        for (const QString &vaara : {"virheitä", "Korjaus onnistui", "Korjaus epäonnistui", "korjausta ei tarvittu", "Korjataan:", "Viallinen"})
            QVERIFY2(!teksti.contains(vaara), qPrintable(vaara + QString("\n") + teksti));
        QVERIFY(TBDEUtil::varmistukset(tiedosto).isEmpty());
        QFile jalkeen(tiedosto);
        QVERIFY(jalkeen.open(QIODevice::ReadOnly));
        QVERIFY(jalkeen.readAll() == tavut);
    }

    // Runs in the same second each take a backup of their own, and only the
    // newest backups of a database stay; other files beside them are not touched.
    void hiljaisetVarmistuksetSamassaSekunnissa()
    {
        QDir(yritys()).removeRecursively();
        QDir().mkpath(yritys());
        // A file of the user's own whose name starts like a backup; it must survive the pruning of
        // old backups.
        const QString oma = yritys() + "/tietokanta-varmistus-omat-muistiinpanot.sqlite";
        QFile muistiinpanot(oma);
        QVERIFY(muistiinpanot.open(QIODevice::WriteOnly));
        muistiinpanot.close();
        // Pins the clock for this scope, so every run below sees the same second.
        const Clock::FixedScope sekunti(QDateTime(QDate(2026, 12, 15), QTime(2, 0, 0)));
        // The backup name stem for that pinned second.
        const QString alku = yritys() + "/tietokanta-varmistus-20261215-020000";
        // Two runs more than the number of backups kept, so pruning happens at least twice.
        constexpr int Ajoja = TBDEUtil::SailytettavatVarmistukset + 2;
        for (int ajo = 1; ajo <= Ajoja; ++ajo) {
            // Each run starts from a freshly damaged database, so each one repairs (exit 0) and
            // takes a backup.
            QFile::remove(yritys() + "/tietokanta.sqlite");
            korjauskannat::indeksivaurio(yritys());
            QCOMPARE(SilentRepair(yritys() + "/", m_polut), 0);
            QStringList odotetut;
            // With K kept backups, run ajo expects numbers max(1, ajo-K+1) to ajo. The first has
            // no suffix and later ones get "-n": for example, with K=3 on run 5, the expected
            // names end "-3", "-4" and "-5".
            for (int n = std::max(1, ajo - TBDEUtil::SailytettavatVarmistukset + 1); n <= ajo; ++n)
                odotetut << alku + (n > 1 ? "-" + QString::number(n) : QString()) + ".sqlite";
            QCOMPARE(TBDEUtil::varmistukset(yritys() + "/tietokanta.sqlite"), odotetut);
        }
        QVERIFY(QFile::exists(oma));
        QCOMPARE(korjauskannat::eheys(yritys() + "/tietokanta.sqlite"), QStringList());
    }

    void hiljainenKomentorivilta_data()
    {
        QTest::addColumn<QString>("argumentti");
        QTest::addColumn<bool>("hiljainen");
        // A folder path asks for the silent repair with or without a trailing slash; the lowercase
        // "\path=" form and an empty argument do not.
        QTest::newRow("kansio") << "/data/1" << true;
        QTest::newRow("kansio ja kauttaviiva") << "/data/1/" << true;
        QTest::newRow("PATH-valitsin pienillä") << "\\path=/data/1" << false;
        QTest::newRow("tyhjä") << "" << false;
    }
    void hiljainenKomentorivilta()
    {
        QFETCH(QString, argumentti);
        QFETCH(bool, hiljainen);
        QCOMPARE(hiljainenKorjausPyydetty(argumentti), hiljainen);
    }

    void hiljainenOhjelmana()
    {
        // The silent repair tells of a running program on standard error and
        // goes on (hiljainenEiOdota), so what else runs does not matter here.
        QVERIFY(korjauskannat::kayttajanAsennus(m_polut));
        QProcess tarmelo;
        QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
        ymparisto.insert("QT_QPA_PLATFORM", "offscreen");
        tarmelo.setProcessEnvironment(ymparisto);
        // TARMELO is started with the company folder as its only argument and given 60 seconds to
        // finish.
        tarmelo.start(TARMELO, {yritys()});
        QVERIFY(tarmelo.waitForFinished(60000));
        QCOMPARE(tarmelo.exitCode(), 0);
        QCOMPARE(TMainForm::IsAineistoRikki(yritys() + "/stv"), false);
        // A successful run leaves stv unmarked and TIEDOT.DAT present in it.
        QCOMPARE(QFile::exists(yritys() + "/stv/TIEDOT.DAT"), true);

        // A folder that does not exist makes the run exit 1.
        tarmelo.start(TARMELO, {m_tmp.filePath("eiole")});
        QVERIFY(tarmelo.waitForFinished(60000));
        QCOMPARE(tarmelo.exitCode(), 1);
    }

    // The silent repair never waits on a box: it ends by itself whatever the
    // folder holds and whatever runs beside it, its messages on standard
    // error and its exit code telling whether all went well.
    void hiljainenEiOdota_data()
    {
        // tilanne selects the folder setup, koodi the expected exit code, and virheessa text that
        // standard error must contain.
        QTest::addColumn<QString>("tilanne");
        QTest::addColumn<int>("koodi");
        QTest::addColumn<QString>("virheessa");
        QTest::newRow("tyhjä kansio") << "tyhja" << 1 << "ei ole tietokantaa";
        QTest::newRow("0 tavun tietokanta") << "nolla" << 1 << "ei ole yhtään taulua";
        QTest::newRow("sotkuinen tietokanta") << "sotkua" << 1 << "Korjaus epäonnistui";
        QTest::newRow("ilman asennusta") << "ilman asennusta" << 0 << "";
        QTest::newRow("Vexaro käynnissä muualla") << "vexaro" << 0 << "Vexaro";
    }
    void hiljainenEiOdota()
    {
        QFETCH(QString, tilanne);
        QFETCH(int, koodi);
        QFETCH(QString, virheessa);
        const QString kansio = m_tmp.filePath("hiljainen/" + tilanne);
        QDir(kansio).removeRecursively();
        QDir().mkpath(kansio);
        // Opening for writing creates a zero-byte file, which is closed when f leaves the block.
        if (tilanne == "nolla") {
            QFile f(kansio + "/tietokanta.sqlite");
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (tilanne == "sotkua") {
            korjauskannat::eiTietokanta(kansio);
        } else if (tilanne != "tyhja") {
            korjauskannat::indeksivaurio(kansio);
        }
        QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
        ymparisto.insert("QT_QPA_PLATFORM", "offscreen");
        // This user's registry: none at all, or the test's installation.
        const QString asetukset = m_tmp.filePath("hiljainen/asetukset-" + tilanne);
        QDir().mkpath(asetukset);
        // Only this case points the child at an empty configuration folder, so it finds no
        // installation; the others inherit the test's configuration.
        if (tilanne == "ilman asennusta") {
            ymparisto.insert("XDG_CONFIG_HOME", asetukset);
            ymparisto.insert("XDG_CONFIG_DIRS", asetukset);
        }
        QProcess vexaro;
        if (tilanne == "vexaro") {
            const QString ohjelma = m_tmp.filePath("hiljainen/Vexaro");
            QFile::remove(ohjelma);
            // A copy of the system sleep under that program's name runs for 60 seconds, so the
            // process list shows the name while the tool runs.
            QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), ohjelma));
            QFile::setPermissions(ohjelma, QFile::ReadOwner | QFile::ExeOwner);
            vexaro.start(ohjelma, {"60"});
            QVERIFY(vexaro.waitForStarted());
        }
        QProcess tarmelo;
        tarmelo.setProcessEnvironment(ymparisto);
        tarmelo.start(TARMELO, {kansio});
        const bool loppui = tarmelo.waitForFinished(60000);
        // A child still running after the timeout is killed, so it does not outlive the test; the
        // helper process is killed in every case.
        if (!loppui)
            tarmelo.kill();
        vexaro.kill();
        vexaro.waitForFinished();
        QVERIFY2(loppui, "Tarmelo jäi odottamaan");
        const QString virheet = QString::fromUtf8(tarmelo.readAllStandardError());
        QVERIFY2(tarmelo.exitCode() == koodi, qPrintable(virheet));
        QVERIFY2(virheet.contains(virheessa), qPrintable(virheet));
        // In the rows above, "tyhja" exits 1, so the condition holds for every row and each run
        // must leave a log.
        if (tilanne != "tyhja" || koodi != 0)
            QVERIFY(QFile::exists(kansio + "/Tarmelo.log"));
    }

    // The repair tool's single-instance lock lies in the runtime folder;
    // a test's is its own, so no other run on the machine meets it.
    void ajonaikainenKansioOnTestinOma()
    {
        const QString kansio = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY2(kansio.endsWith("/test-home/repair_tst_tmainform/runtime"), qPrintable(kansio));
        // QFileDevice's user bits are 0x0700, group 0x0070 and other 0x0007, so the mask drops the
        // owner bits and requires exactly user read, write and execute.
        QCOMPARE(QFileInfo(kansio).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }

    // The window's creation looks for the programs in the process folder
    // it is given, and names the ones running.
    void kaynnissaOlevaOhjelmaIkkunassa()
    {
        const QString proc = m_tmp.filePath("proc-vexaro");
        // A process folder shaped like /proc: one numeric entry whose cmdline holds NUL-separated
        // arguments, and one non-numeric entry without cmdline.
        QVERIFY(QDir().mkpath(proc + "/4242"));
        QFile komento(proc + "/4242/cmdline");
        QVERIFY(komento.open(QIODevice::WriteOnly));
        komento.write(QByteArray("/opt/vexaro/Vexaro\0-x\0", 20));
        komento.close();
        QVERIFY(QDir().mkpath(proc + "/itse"));
        // Window construction reads running programs from this folder instead of the system's.
        asetaProsessikansio(proc);
        {
            // Constructing the window alone runs the lookup; the block destroys it at once.
            TMainForm ikkuna(m_polut, false);
        }
        // Resets the lookup to no other programs, so the second window must add no message and
        // tiedot keeps its single entry.
        korjauskannat::eiMuitaOhjelmia(m_tmp.path());
        QCOMPARE(m_viestit.tiedot, QStringList {"Seuraavat sovellukset saattavat estää\ntietokannan korjaustoimenpiteet:\n   -Vexaro\n\nSulje sovellukset."});
        {
            TMainForm ikkuna(m_polut, false);
        }
        QCOMPARE(m_viestit.tiedot.size(), 1);
    }

    void kaynnissaOlevatOhjelmat()
    {
        // The list with false has 15 names and the one with true has 12, including the program the
        // other tests start.
        QCOMPARE(estavatOhjelmat(false).size(), 15);
        QCOMPARE(estavatOhjelmat(true).size(), 12);
        QVERIFY(estavatOhjelmat(true).contains("Vexaro"));
        const QString oma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The system's own process folder, where this test runs.
        QVERIFY(IsProgramRunning(oma.toUpper() + ".exe", "/proc"));
        QVERIFY(!IsProgramRunning("eiolemassaolevaohjelma", "/proc"));
        // Only the running program is named, in the same format the window uses.
        QCOMPARE(kaynnissaViesti({"eiolemassaolevaohjelma", oma}, "/proc"),
                 "Seuraavat sovellukset saattavat estää\ntietokannan korjaustoimenpiteet:\n   -" + oma + "\n\nSulje sovellukset.");
    }

    void kansiohistoria()
    {
        {
            // The saving combo lives in its own block, so the restoring one below shares only the
            // stored section with it.
            TKQIniCombo combo;
            combo.UseRegistry = true;
            combo.IniSection = "Quenvik Oy\\Korjaushakemisto";
            // The edit text differs from an item only in case; after restore it stands first in
            // its own spelling, with no duplicate.
            combo.addItems({"c:/a", "C:/B"});
            combo.setEditText("C:/A");
            combo.Save();
        }
        TKQIniCombo combo;
        combo.UseRegistry = true;
        combo.IniSection = "Quenvik Oy\\Korjaushakemisto";
        combo.Restore();
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QString("C:/A"));
        QCOMPARE(combo.itemText(1), QString("C:/B"));

        TKQIniCombo pitka;
        pitka.UseRegistry = true;
        pitka.IniSection = "pitka";
        for (int i = 0; i < 15; ++i)
            pitka.addItem(QString::number(i));
        pitka.setEditText("uusi");
        pitka.Save();
        pitka.Restore();
        // Sixteen entries (15 items plus the edit text) come back as 11 from the registry.
        QCOMPARE(pitka.count(), 11);

        TKQIniCombo ini;
        ini.IniFileName = m_tmp.filePath("historia.ini");
        ini.IniSection = "Historia";
        for (int i = 0; i < 15; ++i)
            ini.addItem(QString::number(i));
        ini.setEditText("uusi");
        ini.Save();
        ini.Restore();
        // The ini file keeps all 16 entries.
        QCOMPARE(ini.count(), 16);

        TKQIniCombo tyhja;
        tyhja.UseRegistry = true;
        tyhja.IniSection = "eiole";
        tyhja.Restore();
        // Restoring a section that was never saved leaves the combo empty.
        QCOMPARE(tyhja.count(), 0);
    }
};

VX_TEST_MAIN(TstTMainForm)
#include "tst_tmainform.moc"
