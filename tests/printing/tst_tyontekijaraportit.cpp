/*
 * Drives the employee reports window through its widgets as a user would, then checks the files
 * the window writes and the message boxes it shows. init builds an in-memory company with three
 * employees and one company row, and points the global base and settings folders at a temporary
 * directory seeded with the shipped templates. It also installs a message box answerer and a file
 * open handler that records paths instead of opening them. Each test makes the window with avaa,
 * or with luo and then nayta when folders must change between construction and display, sets the
 * answers for the boxes it expects, clicks, and compares the recorded box texts, opened paths and
 * file contents. Output is read back through the program's RTF reader, QTextDocument for HTML,
 * pdftotext, and QpdfKentat for form fields.
 */
#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"

#include "framework/dialogfixture.h"
#include "framework/files/kqfileutils.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "platform/format/windows1252.h"
#include "platform/report/renderers.h"
#include "platform/rtf/rtfreader.h"
#include "platform/shell/programs.h"
#include "printing/tulosta.h"
#include "printing/tyontekijaraportit.h"

#include "pdflomakkeet/pdflomakkeet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextDocument>
#include <QtTest>
#include "testimain.h"

namespace {

// Resolves a path inside the source tree named by VEXARO_SOURCE_DIR; if the variable is unset, the
// path resolves against the current directory.
QString lahde(const QString &polku)
{
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(polku);
}

// Gives an empty array when the file cannot be opened, so a comparison with expected bytes fails
// instead of the test stopping here.
QByteArray lue(const QString &tiedosto)
{
    QFile f(tiedosto);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open is recorded by QVERIFY, which returns from this helper only; the calling test goes
// on to its own next check. templateFolderCannotBeMade uses this helper to put a plain file where
// a folder is expected.
void kirjoita(const QString &tiedosto, const QByteArray &tavut)
{
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tavut);
}

// The text of an RTF file as the program's reader reads it.
QString rtfTeksti(const QString &tiedosto)
{
    // toPlainText drops all formatting, so callers match only the visible text that the program's
    // own reader makes of the RTF.
    QTextDocument d;
    rtf::readInto(d, lue(tiedosto));
    return d.toPlainText();
}

// With "-layout" and "-" as the output file, pdftotext writes the page text to stdout, keeping
// columns roughly in place. After at most 30 seconds, whatever output has arrived is returned.
// printsToPdf skips itself when the tool cannot be found.
QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Answers the message boxes as they come, with the answers given in turn
// (then the box's last button: No, Cancel or its only OK), and records
// each as "caption|text".
class Vastaaja : public QObject {
public:
    // Polls every 10 ms because a message box runs its own nested event loop while it is open, and
    // the timer still fires inside that loop. Only the active modal widget is looked at, so other
    // dialogs are never answered.
    Vastaaja()
    {
        m_ajastin.setInterval(10);
        connect(&m_ajastin, &QTimer::timeout, this, [this] {
            auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A box that is not yet or no longer visible is skipped, so each box shown is recorded
            // and clicked only once.
            if (!m || !m->isVisible())
                return;
            nahdyt << m->windowTitle() + u'|' + m->text();
            // The answer is taken from the list even when the box has no such button; button()
            // then gives null and the box's last button is clicked. For example, answers {Ok} on a
            // Yes/No box consume Ok and click the last button.
            QAbstractButton *painike = vastaukset.isEmpty() ? nullptr : m->button(vastaukset.takeFirst());
            if (!painike)
                painike = m->buttons().last();
            painike->click();
        });
        m_ajastin.start();
    }

    // Box texts in the order they were shown; tests compare the whole list, so an unexpected extra
    // box makes the comparison fail.
    QStringList nahdyt;
    // Used front to back, one answer per box; an empty list falls back to each box's last button.
    QList<QMessageBox::StandardButton> vastaukset;

private:
    // Owned by the answerer, so polling stops when cleanup destroys it after the window.
    QTimer m_ajastin;
};

// The four template names the window is expected to list; it shows them in the order contract,
// HTML list, RTF list, certificate.
const QString Tyosopimus = QStringLiteral("tyosopimus.malli.rtf");
const QString ListaRtf = QString::fromUtf8("työntekijälista.malli.rtf");
const QString ListaHtm = QString::fromUtf8("työntekijälista.malli.htm");
const QString Todistus = QString::fromUtf8("työtodistus.malli.rtf");

// The fields of the forms' fixtures: every field of the form but "S350"
// (a field a template may lack) and "999" (a field the program does not fill).
const QStringList Tekstit5057{"307", "308", "312", "313", "342", "309", "S222;10", "S222;11", "S309", "S112;01",
                              "010", "S303", "S302", "999"};
// Each list, together with the check box names passed to TeePdfLomake, fixes every field
// QpdfKentat reads back. formsFilled compares whole maps, so each of those fields needs an
// expected value: 14 names plus "S361" make the 15 entries of a 5057 row.
const QStringList Tekstit6150{"309", "307", "308", "S309", "312", "313", "342", "S111;01", "S601", "S222;10",
                              "S222;11", "999"};
// The 6148 form is made with no check boxes, so its expected row holds text fields only.
const QStringList Tekstit6148{"307", "308", "S309", "312", "313", "342", "S112;01", "S601", "S222;10", "S222;11",
                              "010", "999"};
// The text each template field starts with (TeePdfLomake's last argument); a field that still
// reads it after filling was left alone by the window.
const QString Oletus = QStringLiteral("ennallaan");

using Kentat = QList<QPair<QString, QString>>;

} // namespace

// The window "Työntekijäraportit" driven as the user drives it.
class TstTyontekijaraportit : public QObject {
    Q_OBJECT

private:
    // Built in init and reset last in cleanup, after everything that reads the company's data.
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Holds the "peruste" and "asetus" folders; deleted in cleanup only after the global folder
    // variables point back to their old values.
    std::unique_ptr<QTemporaryDir> m_kansio;
    std::unique_ptr<TfReporterDemoMain> m_ikkuna;
    std::unique_ptr<Vastaaja> m_vastaaja;
    // While alive, every file open the window asks for goes to the handler set in init instead of
    // the desktop.
    std::unique_ptr<Shell::OpenHandlerScope> m_avaus;
    // Local paths the window asked to open, in order; each test starts with an empty list.
    QList<QString> m_avatut;
    // The global folder values from before init, put back by cleanup.
    QString m_perusteEnnen, m_asetusEnnen;

    // The base templates under PerusteHakemisto, which init redirects into the temporary
    // directory.
    QString pohjalahde() const { return QDir(PerusteHakemisto).filePath(QStringLiteral("mallipohjat")); }
    // The working copies under AsetusHakemisto that the window copies into and lists.
    QString tyopohjat() const { return QDir(AsetusHakemisto).filePath(QStringLiteral("mallipohjat")); }
    // The output folder from the control data; reports and filled forms are written here.
    QString tulokset() const { return m_ohjaus->GetKausiveroPolku(); }

    // Making the window already copies missing templates; onlyHtmlTemplatesAsk inspects the folder
    // between this step and nayta. A new window replaces the previous one.
    TfReporterDemoMain &luo()
    {
        m_ikkuna = std::make_unique<TfReporterDemoMain>();
        return *m_ikkuna;
    }

    // The checks run inside lambdas because QVERIFY and QTRY_VERIFY return void on failure while
    // this function returns a reference. A failure returns from the lambda only, and f is still
    // returned.
    TfReporterDemoMain &nayta(TfReporterDemoMain &f)
    {
        f.show();
        f.activateWindow();
        // A question may come above the window at once.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&f)); }();
        // The list is filled once the window is on the screen.
        [&] { QTRY_VERIFY(f.lbTemplates->count() > 0); }();
        return f;
    }

    // Makes and shows a window in one step, for tests that need no setup in between.
    TfReporterDemoMain &avaa() { return nayta(luo()); }

    // The texts of the template list, top to bottom.
    QStringList lista(TfReporterDemoMain &f) const
    {
        QStringList rivit;
        for (int i = 0; i < f.lbTemplates->count(); ++i)
            rivit << f.lbTemplates->item(i)->text();
        return rivit;
    }

    // The employee chosen in the combo with the arrow keys.
    static void valitseTyontekija(TfReporterDemoMain &f, const QString &nimi)
    {
        // Presses Down at most count() + 1 times, which is enough to walk from no choice through
        // every item. It only moves down, so the name must lie below the current item. If the name
        // never comes up, the QCOMPARE fails.
        f.comboTyontekija->setFocus();
        for (int i = 0; i <= f.comboTyontekija->count() && f.comboTyontekija->currentText() != nimi; ++i)
            QTest::keyClick(f.comboTyontekija, Qt::Key_Down);
        QCOMPARE(f.comboTyontekija->currentText(), nimi);
    }

    // Saves a picture of the window when the pictures are asked for.
    static void kuva(QWidget &ikkuna, const QString &nimi)
    {
        // Does nothing unless VEXARO_KUVAKANSIO is set, so ordinary runs write no pictures.
        // processEvents lets pending layout and painting finish before grab.
        const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO");
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        QVERIFY(ikkuna.grab().save(QDir(kansio).filePath(nimi + QStringLiteral(".png"))));
    }

    static void valitsePohja(TfReporterDemoMain &f, const QString &nimi)
    {
        // The name must match exactly one row. The click goes to the centre of the row's rectangle
        // in viewport coordinates, so the selection follows the same mouse path as a user's. The
        // last check confirms the click landed on that row.
        const QList<QListWidgetItem *> rivit = f.lbTemplates->findItems(nimi, Qt::MatchExactly);
        QCOMPARE(rivit.size(), 1);
        QTest::mouseClick(f.lbTemplates->viewport(), Qt::LeftButton, {},
                          f.lbTemplates->visualItemRect(rivit.first()).center());
        QCOMPARE(f.lbTemplates->currentItem()->text(), nimi);
    }

    // The form panels are numbered from Lomake5057 = 1, as LomakePaneelit[0] and
    // LomakePainikkeet[0] are used for it. So Kielet[raportti - 1] is the language row of the
    // chosen panel, and kieli picks a column within it. QTRY waits until the stacked widget has
    // switched to the panel whose index equals the radio button's.
    static void valitseRaportti(TfReporterDemoMain &f, int raportti, int kieli = 0)
    {
        // A radio button takes a click on its circle or text.
        QTest::mouseClick(f.Raportit[raportti], Qt::LeftButton, {}, QPoint(8, f.Raportit[raportti]->height() / 2));
        QTRY_VERIFY(f.Raportit[raportti]->isChecked());
        QTRY_COMPARE(f.Paneelit->currentIndex(), raportti);
        if (raportti == TfReporterDemoMain::Mallipohjat)
            return;
        QRadioButton *r = f.Kielet[raportti - 1][kieli];
        QTRY_VERIFY(r->isVisible());
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
        QTRY_VERIFY(r->isChecked());
    }

private slots:
    // Three employees: employee 1 with a Finnish identity code and a job title holding "&" and
    // "<>" to test escaping, employee 2 with foreign identifiers, an address abroad and a bank
    // account, and employee 3 who has left and whose country code the base data lacks. All rows
    // are written before avaa() opens the company.
    void init()
    {
        m_yritys = std::make_unique<PalkkaYritys>();
        PalkkaYritys &y = *m_yritys;
        y.lisaaHenkilo(1, QString::fromUtf8("Mäkinen"), QStringLiteral("Maija"));
        y.lisaaHenkilo(2, QStringLiteral("Tamm"), QStringLiteral("Jaan"));
        y.lisaaHenkilo(3, QStringLiteral("Berg"), QStringLiteral("Bo"));
        y.sql(QString::fromUtf8("UPDATE VN_HENKILOT SET LahiOs = 'Peltotie 3', PostiNro = '61800', PostiPaikka = 'KAUHAJOKI', "
                                "Hetu = '010190-123A', Sukupuoli = 'N', Ammattinimike = 'Karjanhoitaja & <lomittaja>', "
                                "Tullut_pvm = '2016-03-01', Maatunnus = 'FI' WHERE TekijaNro = 1"));
        y.sql(QStringLiteral("UPDATE VN_HENKILOT SET LahiOs = 'Marjatie 1', PostiNro = '61850', PostiPaikka = 'KAUHAJOKI', "
                             "UlkomHetu = '38003150123', Sukupuoli = 'M', UlkomLahiOs = 'Pikk 5', UlkomPostiNro = '10123', "
                             "UlkomKaupunki = 'Tallinn', Maatunnus = 'EE', Ammattinimike = 'Poimija', "
                             "IBANTilinumero = 'EE382200221020145685', BICKoodi = 'HABAEE2X', Tullut_pvm = '2017-05-02' "
                             "WHERE TekijaNro = 2"));
        // Berg has left, and his country is not in the base data.
        y.sql(QStringLiteral("UPDATE VN_HENKILOT SET UlkomLahiOs = 'Storgatan 1', UlkomPostiNro = '11122', "
                             "UlkomKaupunki = 'Stockholm', Maatunnus = 'XX', Sukupuoli = 'M', "
                             "Tullut_pvm = '2016-05-02', Lopetus_pvm = '2016-09-30' WHERE TekijaNro = 3"));
        y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, KatuOs, PostiNro, PosOs) "
                             "VALUES (1, 'Maatila Oy', '1234567-1', 'Kylätie 1', '61800', 'Kauhajoki')"));
        y.avaa();
        // The global control data pointer is set here and cleared in cleanup before the object is
        // destroyed.
        m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
        OhjaustiedotOlio = m_ohjaus.get();

        m_kansio = std::make_unique<QTemporaryDir>();
        m_perusteEnnen = PerusteHakemisto;
        m_asetusEnnen = AsetusHakemisto;
        PerusteHakemisto = m_kansio->filePath(QStringLiteral("peruste")) + u'/';
        AsetusHakemisto = m_kansio->filePath(QStringLiteral("asetus")) + u'/';
        // Only the base template folder and the settings root are made; the working template
        // folder under AsetusHakemisto is left for the window or the test to create.
        QVERIFY(QDir().mkpath(pohjalahde()));
        QVERIFY(QDir().mkpath(AsetusHakemisto));
        // Every shipped template is copied into the empty temporary base folder. QFile::copy does
        // not overwrite, and each test starts from a fresh directory.
        const QDir jaetut(lahde(QStringLiteral("resources/mallipohjat")));
        for (const QString &nimi : jaetut.entryList(QDir::Files))
            QVERIFY(QFile::copy(jaetut.filePath(nimi), QDir(pohjalahde()).filePath(nimi)));

        // The answerer exists before any window, so a box shown while a window opens is answered
        // too.
        m_vastaaja = std::make_unique<Vastaaja>();
        m_avatut.clear();
        // Returning true tells the window that the open succeeded, without any program being
        // started.
        m_avaus = std::make_unique<Shell::OpenHandlerScope>([this](const QUrl &url) {
            m_avatut << url.toLocalFile();
            return true;
        });
    }

    // The window goes first while the hooks and folders it may use still exist. Then the hooks are
    // removed, the folders are restored before the temporary directory is deleted, and the control
    // data pointer is cleared before its object.
    void cleanup()
    {
        m_ikkuna.reset();
        m_avaus.reset();
        m_vastaaja.reset();
        PerusteHakemisto = m_perusteEnnen;
        AsetusHakemisto = m_asetusEnnen;
        m_kansio.reset();
        OhjaustiedotOlio = nullptr;
        m_ohjaus.reset();
        m_yritys.reset();
    }

    // The window copies the missing templates from the base data when it
    // is made and lists them; a working copy the user changed stays.
    void copiesTheMissingTemplates()
    {
        // The user's own working copy is written before the window is made, so the copy step must
        // leave an existing file as it is.
        QVERIFY(QDir().mkpath(tyopohjat()));
        kirjoita(QDir(tyopohjat()).filePath(Tyosopimus), "{\\rtf1 oma}");
        TfReporterDemoMain &f = avaa();
        // The copied working files must equal the base ones, no box may appear, and no employee is
        // chosen at first, so the placeholder shows.
        QCOMPARE(f.windowTitle(), QString::fromUtf8("Työntekijäraportit"));
        QCOMPARE(lista(f), (QStringList{Tyosopimus, ListaHtm, ListaRtf, Todistus}));
        QCOMPARE(f.lbTemplates->currentRow(), 0);
        QCOMPARE(lue(QDir(tyopohjat()).filePath(Tyosopimus)), QByteArray("{\\rtf1 oma}"));
        QCOMPARE(lue(QDir(tyopohjat()).filePath(Todistus)), lue(QDir(pohjalahde()).filePath(Todistus)));
        QVERIFY(m_vastaaja->nahdyt.isEmpty());
        QCOMPARE(f.comboTyontekija->currentIndex(), -1);
        QCOMPARE(f.comboTyontekija->placeholderText(), QString::fromUtf8("Valitse työntekijä"));
        QVERIFY(f.Act_LuoRaportti->isEnabled());
        // The forms' panels have no templates to create.
        valitseRaportti(f, TfReporterDemoMain::Lomake6150);
        QVERIFY(!f.Act_LuoRaportti->isEnabled());
        QCOMPARE(f.Paneelit->currentIndex(), int(TfReporterDemoMain::Lomake6150));
    }

    // With only HTML templates the list says there are no templates and
    // asks whether to copy them again; OK copies every template over the
    // working copies after a warning.
    void onlyHtmlTemplatesAsk_data()
    {
        QTest::addColumn<bool>("kopioi");
        QTest::newRow("cancelled") << false;
        QTest::newRow("copied") << true;
    }

    // Three templates are moved aside so that making the window copies only the HTML list. They
    // are moved back before the window is shown, so copying again has something to copy.
    void onlyHtmlTemplatesAsk()
    {
        QFETCH(bool, kopioi);
        // The base data has only the HTML list when the window is made.
        const QString varalla = m_kansio->filePath(QStringLiteral("varalla"));
        QVERIFY(QDir().mkpath(varalla));
        for (const QString &nimi : {Tyosopimus, ListaRtf, Todistus})
            QVERIFY(QFile::rename(QDir(pohjalahde()).filePath(nimi), QDir(varalla).filePath(nimi)));
        TfReporterDemoMain &f = luo();
        QCOMPARE(QDir(tyopohjat()).entryList(QDir::Files), QStringList{ListaHtm});
        // Marks the HTML copy as changed by the user, so overwriting it shows in the file's bytes.
        kirjoita(QDir(tyopohjat()).filePath(ListaHtm), "oma");
        for (const QString &nimi : {Tyosopimus, ListaRtf, Todistus})
            QVERIFY(QFile::rename(QDir(varalla).filePath(nimi), QDir(pohjalahde()).filePath(nimi)));
        // Copying takes three OKs: the question, the warning and the message that copying is done.
        // Cancelling takes one answer.
        m_vastaaja->vastaukset = kopioi ? QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok}
                                        : QList<QMessageBox::StandardButton>{QMessageBox::Cancel};
        nayta(f);
        const QString kysymys = QStringLiteral("Kopioidaanko mallipohjat?|Kopioidaanko mallipohjat uudelleen?");
        if (!kopioi) {
            QTRY_COMPARE(m_vastaaja->nahdyt, QStringList{kysymys});
            // After cancelling, the list shows the HTML template and a line saying the folder has
            // no templates, and the user's HTML file is unchanged.
            QCOMPARE(lista(f), (QStringList{ListaHtm, QStringLiteral("Asetus32 kansiossa ei ole mallipohjia")}));
            QCOMPARE(lue(QDir(tyopohjat()).filePath(ListaHtm)), QByteArray("oma"));
            return;
        }
        QTRY_COMPARE(m_vastaaja->nahdyt.size(), 3);
        QCOMPARE(m_vastaaja->nahdyt,
                 (QStringList{kysymys,
                              QString::fromUtf8("Työntekijäraportit|Kaikki mallipohjat kopioidaan uudelleen.\nVanhoihin "
                                                "mallipohjiin tehdyt muutokset menetetään.\nHaluatko jatkaa?"),
                              QString::fromUtf8("Työntekijäraportit|Mallitiedostot kopioitu uudelleen.")}));
        QTRY_COMPARE(lista(f), (QStringList{Tyosopimus, ListaHtm, ListaRtf, Todistus}));
        QCOMPARE(lue(QDir(tyopohjat()).filePath(ListaHtm)), lue(QDir(pohjalahde()).filePath(ListaHtm)));
    }

    // A double click on the 5057 panel copies the templates again after the
    // warning; No keeps the user's copies.
    void doubleClickOnAFormPanelCopiesAgain()
    {
        // No on the warning keeps the user's file, and one box is recorded. Ok, Ok then answers
        // the warning and the done message, so the record grows from 1 to 3 and the base file
        // overwrites the working copy.
        TfReporterDemoMain &f = avaa();
        kirjoita(QDir(tyopohjat()).filePath(Tyosopimus), "{\\rtf1 oma}");
        valitseRaportti(f, TfReporterDemoMain::Lomake5057);
        m_vastaaja->vastaukset = {QMessageBox::No};
        QTest::mouseDClick(f.LomakePaneelit[0], Qt::LeftButton);
        QTRY_COMPARE(m_vastaaja->nahdyt.size(), 1);
        QCOMPARE(lue(QDir(tyopohjat()).filePath(Tyosopimus)), QByteArray("{\\rtf1 oma}"));
        m_vastaaja->vastaukset = {QMessageBox::Ok, QMessageBox::Ok};
        QTest::mouseDClick(f.LomakePaneelit[0], Qt::LeftButton);
        QTRY_COMPARE(m_vastaaja->nahdyt.size(), 3);
        QCOMPARE(lue(QDir(tyopohjat()).filePath(Tyosopimus)), lue(QDir(pohjalahde()).filePath(Tyosopimus)));
        QCOMPARE(lista(f), (QStringList{Tyosopimus, ListaHtm, ListaRtf, Todistus}));
    }

    // A template folder that cannot be made is told about by its name.
    void templateFolderCannotBeMade()
    {
        // The working folder is removed and a plain file is written at its path, so making the
        // folder must fail. The second of the three boxes names that path, and the list shows only
        // the no-templates line.
        TfReporterDemoMain &f = avaa();
        QVERIFY(QDir(tyopohjat()).removeRecursively());
        kirjoita(tyopohjat(), "ei kansio");
        valitseRaportti(f, TfReporterDemoMain::Lomake6150);
        m_vastaaja->vastaukset = {QMessageBox::Ok, QMessageBox::Ok};
        QTest::mouseDClick(f.LomakePaneelit[1], Qt::LeftButton);
        QTRY_COMPARE(m_vastaaja->nahdyt.size(), 3);
        QCOMPARE(m_vastaaja->nahdyt[1], QString::fromUtf8("Työntekijäraportit|Ei voitu luoda hakemistoa : ") + tyopohjat());
        QCOMPARE(lista(f), QStringList{QStringLiteral("Asetus32 kansiossa ei ole mallipohjia")});
    }

    // A contract for the chosen employee: filled into the output folder,
    // readable by its owner only, and opened when the user says yes.
    void contractForAnEmployee()
    {
        // Choosing employee 1 sets TekijaNro to 1. The output name drops ".malli" and adds the
        // surname and first name with underscores, so "tyosopimus.malli.rtf" becomes
        // "tyosopimus_<surname>_<first name>.rtf".
        TfReporterDemoMain &f = avaa();
        valitseTyontekija(f, QString::fromUtf8("Mäkinen Maija"));
        QCOMPARE(f.TekijaNro(), 1);
        valitsePohja(f, Tyosopimus);
        kuva(f, QStringLiteral("tyontekijaraportit_mallipohjat"));
        m_vastaaja->vastaukset = {QMessageBox::Yes};
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        const QString tiedosto = QDir(tulokset()).filePath(QString::fromUtf8("tyosopimus_Mäkinen_Maija.rtf"));
        // Yes on the open question records the file as opened. The permission check requires that
        // neither the group nor others can read the file.
        QCOMPARE(m_vastaaja->nahdyt, QStringList{QStringLiteral("Tiedoston avaus|Raportti luotu ja tallennettu tiedostoon\n\"")
                                                 + tiedosto + QStringLiteral("\".\n\nHaluatko avata tiedoston ?")});
        QCOMPARE(m_avatut, QStringList{tiedosto});
        QCOMPARE(QFileInfo(tiedosto).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        const QString teksti = rtfTeksti(tiedosto);
        for (const char *odotettu :
             {"TYÖSOPIMUS", "Työnantaja: Maatila Oy, Y-tunnus 1234567-1", "Osoite: Kylätie 1, 61800 Kauhajoki",
              "Työntekijä: Maija Mäkinen", "Henkilötunnus: 010190-123A", "Osoite: Peltotie 3, 61800 KAUHAJOKI",
              "Työsuhde alkaa 1.3.2016", "Tehtävä: Karjanhoitaja & <lomittaja>", "Paikka ja aika: ______________ 15.6.2017"})
            QVERIFY2(teksti.contains(QString::fromUtf8(odotettu)), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        // No escaped brace and no "Tyontekija." token may remain, which shows every placeholder
        // was replaced.
        QVERIFY2(!teksti.contains(QStringLiteral("\\{")) && !teksti.contains(QStringLiteral("Tyontekija.")), qPrintable(teksti));
        // No: nothing is opened; the report is there all the same.
        m_avatut.clear();
        m_vastaaja->vastaukset = {QMessageBox::No};
        valitsePohja(f, Todistus);
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        QVERIFY(m_avatut.isEmpty());
        const QString todistus = QDir(tulokset()).filePath(QString::fromUtf8("työtodistus_Mäkinen_Maija.rtf"));
        QVERIFY(rtfTeksti(todistus).contains(QString::fromUtf8("TYÖTODISTUS")));
    }

    // The employee list is made without an employee: the current employees
    // of the pay year, a value escaped for the document's markup.
    void employeeListWithoutAnEmployee_data()
    {
        QTest::addColumn<QString>("pohja");
        QTest::addColumn<QString>("raportti");
        QTest::newRow("rtf") << ListaRtf << QString::fromUtf8("työntekijälista_työtekijälista.rtf");
        QTest::newRow("html") << ListaHtm << QString::fromUtf8("työntekijälista_työtekijälista.htm");
    }

    // Employee 2's surname gets markup characters. TekijaNro stays 0 since no employee is chosen,
    // and the output name's second part is a fixed word rather than an employee's name.
    void employeeListWithoutAnEmployee()
    {
        QFETCH(QString, pohja);
        QFETCH(QString, raportti);
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Tamm <& Co>' WHERE TekijaNro = 2"));
        TfReporterDemoMain &f = avaa();
        QCOMPARE(f.TekijaNro(), 0);
        valitsePohja(f, pohja);
        m_vastaaja->vastaukset = {QMessageBox::No};
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt.size(), 1);
        QVERIFY2(m_vastaaja->nahdyt.first().startsWith(QStringLiteral("Tiedoston avaus|")), qPrintable(m_vastaaja->nahdyt.first()));
        const QString tiedosto = QDir(tulokset()).filePath(raportti);
        QString teksti;
        // The HTML file is decoded as Windows-1252, and its raw bytes must hold the surname with
        // "<", "&" and ">" written as entities.
        if (pohja == ListaRtf) {
            teksti = rtfTeksti(tiedosto);
        } else {
            QTextDocument d;
            d.setHtml(fromWindows1252(lue(tiedosto)));
            teksti = d.toPlainText();
            QVERIFY(lue(tiedosto).contains("Tamm &lt;&amp; Co&gt;"));
        }
        // Only the two current employees appear and the total reads 2; employee 3, who has left,
        // is absent, and employee 1 comes before employee 2.
        for (const char *odotettu : {"Maatila Oy", "Mäkinen", "Maija", "Tamm <& Co>", "Jaan", "yhteensä 2"})
            QVERIFY2(teksti.contains(QString::fromUtf8(odotettu)), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        QVERIFY2(!teksti.contains(QStringLiteral("Berg")), qPrintable(teksti));
        QVERIFY(teksti.indexOf(QString::fromUtf8("Mäkinen")) < teksti.indexOf(QStringLiteral("Tamm")));
    }

    // Any other template needs an employee.
    void contractNeedsAnEmployee()
    {
        // Without an employee the certificate asks for one, and nothing is written to the output
        // folder.
        TfReporterDemoMain &f = avaa();
        valitsePohja(f, Todistus);
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt,
                 QStringList{QString::fromUtf8("Työntekijäraportit|Muista valita työntekijä , jonka tiedot haluat raporttiin.")});
        QVERIFY(QDir(tulokset()).entryList(QDir::Files).isEmpty());
    }

    // An error of the engine is shown in its own words and leaves no
    // report, not even an earlier one's remains.
    void engineErrorLeavesNoReport()
    {
        // The template refers to a dataset the engine does not know. The engine's own message,
        // with its "\r", is shown unchanged.
        QVERIFY(QDir().mkpath(tyopohjat()));
        kirjoita(QDir(tyopohjat()).filePath(QStringLiteral("kirje.malli.rtf")),
                 "{\\rtf1 \\{Tyontekija.Sukunimi\\} \\{Palkat.Summa\\}}");
        TfReporterDemoMain &f = avaa();
        valitseTyontekija(f, QStringLiteral("Tamm Jaan"));
        valitsePohja(f, QStringLiteral("kirje.malli.rtf"));
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt, QStringList{QString::fromUtf8("Työntekijäraportit|Can't find dataset \"Palkat\".\rCheck template!")});
        // Hidden files are listed too, so no temporary or partial output may remain either.
        QVERIFY(QDir(tulokset()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // "Tulosta raportti" makes the report and prints it through the hub:
    // RTF through the program's reader, HTML as a document.
    void printsToPdf_data()
    {
        QTest::addColumn<QString>("pohja");
        QTest::addColumn<QString>("tyontekija");
        QTest::addColumn<QStringList>("odotetut");
        QTest::newRow("contract") << Tyosopimus << QString::fromUtf8("Mäkinen Maija")
                                  << QStringList{QString::fromUtf8("TYÖSOPIMUS"), QStringLiteral("Maatila Oy"),
                                                 QString::fromUtf8("Maija Mäkinen"), QStringLiteral("Sivu 1/")};
        QTest::newRow("rtf list") << ListaRtf << QString()
                                  << QStringList{QStringLiteral("Maatila Oy"), QString::fromUtf8("Mäkinen"),
                                                 QStringLiteral("Tamm"), QString::fromUtf8("yhteensä 2")};
        QTest::newRow("html list") << ListaHtm << QString()
                                   << QStringList{QStringLiteral("Maatila Oy"), QString::fromUtf8("Mäkinen"),
                                                  QStringLiteral("Jaan"), QString::fromUtf8("yhteensä 2")};
    }

    void printsToPdf()
    {
        // Skipped where pdftotext cannot be found, as the PDF's text cannot be checked without it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
        QFETCH(QString, pohja);
        QFETCH(QString, tyontekija);
        QFETCH(QStringList, odotetut);
        TfReporterDemoMain &f = avaa();
        const QString pdf = m_kansio->filePath(QStringLiteral("tuloste.pdf"));
        // LuoTulosta makes the printing hub the window uses; this one writes a PDF file into the
        // temporary directory, with the project file the first file's test also loads.
        f.LuoTulosta = [pdf] {
            auto tulostus = std::make_unique<TFormTulosta>();
            tulostus->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
            tulostus->RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
            return tulostus;
        };
        if (!tyontekija.isEmpty())
            valitseTyontekija(f, tyontekija);
        valitsePohja(f, pohja);
        m_vastaaja->vastaukset = {QMessageBox::Yes};
        QTest::mouseClick(f.bPrintReport, Qt::LeftButton);
        // One box only: its caption and text must frame the output path, and "Tulostetaanko  ?"
        // keeps its two spaces. Yes prints and does not open the file.
        QCOMPARE(m_vastaaja->nahdyt.size(), 1);
        QVERIFY2(m_vastaaja->nahdyt.first().startsWith(QStringLiteral("Tiedoston tulostus|Raportti luotu ja tallennettu tiedostoon\n\"")),
                 qPrintable(m_vastaaja->nahdyt.first()));
        QVERIFY(m_vastaaja->nahdyt.first().endsWith(QStringLiteral("\".\n\nTulostetaanko  ?")));
        QVERIFY(QFileInfo::exists(pdf));
        QVERIFY(m_avatut.isEmpty());
        const QString teksti = pdfTeksti(pdf);
        for (const QString &odotettu : odotetut)
            QVERIFY2(teksti.contains(odotettu), qPrintable(odotettu + QStringLiteral("\n") + teksti));
        // No escaped brace and no "<td>" may appear in the PDF, so the HTML list was laid out, not
        // printed as source.
        QVERIFY2(!teksti.contains(QStringLiteral("\\{")) && !teksti.contains(QStringLiteral("<td>")), qPrintable(teksti));
    }

    // The three forms filled field by field in the language of their own
    // panel, read back by qpdf: a check box takes its own on-state, an
    // empty value and a field the program does not fill keep the
    // template's value, and a field the template lacks is passed over.
    void formsFilled_data()
    {
        // In the 5057 rows both "342" and the "S309" address follow the panel's language. In the
        // 6150 and 6148 rows "342" reads "Viro" in each language, and only "S309" changes.
        QTest::addColumn<int>("raportti");
        QTest::addColumn<int>("kieli");
        QTest::addColumn<QString>("pohja");
        QTest::addColumn<Kentat>("odotetut");
        const QString osoite = QStringLiteral("Marjatie 1 61850 KAUHAJOKI");
        const QString iban = QStringLiteral("EE382200221020145685");
        const QString bic = QStringLiteral("HABAEE2X");
        const Kentat yhteiset5057{{"S361", "/Yes|/Yes"}, {"307", "Tamm"}, {"308", "Jaan"}, {"312", Oletus},
                                  {"313", "38003150123"}, {"309", osoite}, {"S222;10", iban}, {"S222;11", bic},
                                  {"S112;01", "02.05.2017"}, {"010", "1234567-1"}, {"S303", "SUOMI"},
                                  {"S302", "Maatila Oy"}, {"999", Oletus}};
        QTest::newRow("5057 Suomi") << int(TfReporterDemoMain::Lomake5057) << 0 << "5057.pdf"
                                    << yhteiset5057 + Kentat{{"342", "Viro"}, {"S309", "Pikk 5 10123 Tallinn Viro"}};
        QTest::newRow("5057 Viro/Suomi") << int(TfReporterDemoMain::Lomake5057) << 1 << "5057_ee.pdf"
                                         << yhteiset5057 + Kentat{{"342", "Estonia"}, {"S309", "Pikk 5 10123 Tallinn Estonia"}};
        const Kentat yhteiset6150{{"S101;01", "/1|/1"}, {"S312;20", "/1|/1"}, {"S312;21", "/Off|/Off"},
                                  {"S313;10", "/1|/1"}, {"309", osoite}, {"307", "Tamm"}, {"308", "Jaan"},
                                  {"312", Oletus}, {"313", "38003150123"}, {"342", "Viro"},
                                  {"S111;01", "02.05.2017"}, {"S601", "Maatila Oy"}, {"S222;10", iban},
                                  {"S222;11", bic}, {"999", Oletus}};
        QTest::newRow("6150 Englanti") << int(TfReporterDemoMain::Lomake6150) << 2 << "6150_en.pdf"
                                       << yhteiset6150 + Kentat{{"S309", "Pikk 5 10123 Tallinn Estonia"}};
        QTest::newRow("6150 Suomi") << int(TfReporterDemoMain::Lomake6150) << 0 << "6150.pdf"
                                    << yhteiset6150 + Kentat{{"S309", "Pikk 5 10123 Tallinn Viro"}};
        QTest::newRow("6148 Venäjä") << int(TfReporterDemoMain::Lomake6148) << 2 << "6148_ru.pdf"
                                     << Kentat{{"307", "Tamm"}, {"308", "Jaan"}, {"S309", "Pikk 5 10123 Tallinn Estonia"},
                                               {"312", Oletus}, {"313", "38003150123"}, {"342", "Viro"},
                                               {"S112;01", "02.05.2017"}, {"S601", "Maatila Oy"}, {"S222;10", iban},
                                               {"S222;11", bic}, {"010", "1234567-1"}, {"999", Oletus}};
    }

    // Each row writes its own form template straight into PerusteHakemisto, with the check box
    // names and the on-state the row's form uses.
    void formsFilled()
    {
        QFETCH(int, raportti);
        QFETCH(int, kieli);
        QFETCH(QString, pohja);
        QFETCH(Kentat, odotetut);
        const QString tiedosto = QDir(PerusteHakemisto).filePath(pohja);
        if (raportti == TfReporterDemoMain::Lomake5057)
            TeePdfLomake(tiedosto, Tekstit5057, {"S361"}, QStringLiteral("Yes"), Oletus);
        else if (raportti == TfReporterDemoMain::Lomake6150)
            TeePdfLomake(tiedosto, Tekstit6150, {"S101;01", "S312;20", "S312;21", "S313;10"}, QStringLiteral("1"), Oletus);
        else
            TeePdfLomake(tiedosto, Tekstit6148, {}, QStringLiteral("Yes"), Oletus);
        TfReporterDemoMain &f = avaa();
        valitseTyontekija(f, QStringLiteral("Tamm Jaan"));
        // The 5057 panel's language is not the others'.
        valitseRaportti(f, TfReporterDemoMain::Lomake5057, raportti == TfReporterDemoMain::Lomake5057 ? kieli : 1);
        valitseRaportti(f, raportti, kieli);
        kuva(f, QStringLiteral("tyontekijaraportit_") + pohja.left(pohja.size() - 4));
        // LomakePainikkeet is indexed like Kielet, from 0 for Lomake5057. No box may appear, and
        // the filled form is opened at once.
        QTest::mouseClick(f.LomakePainikkeet[raportti - 1], Qt::LeftButton);
        QVERIFY2(m_vastaaja->nahdyt.isEmpty(), qPrintable(m_vastaaja->nahdyt.join(u'\n')));
        // The output name is the template's first four characters plus the employee's names, so
        // "6150_en.pdf" and "6150.pdf" both write "6150_Tamm_Jaan.pdf".
        const QString tulos = QDir(tulokset()).filePath(pohja.left(4) + QStringLiteral("_Tamm_Jaan.pdf"));
        QCOMPARE(m_avatut, QStringList{tulos});
        // An empty string from QpdfTarkistus means the checker reported nothing for the written
        // file.
        QCOMPARE(QpdfTarkistus(tulos), QString());
        QCOMPARE(QFileInfo(tulos).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // Both sides are made into maps, so the field order does not matter, but every field read
        // back must be expected and every expected field must be read back.
        QMap<QString, QString> luetut;
        for (const auto &kentta : QpdfKentat(tulos))
            luetut.insert(kentta.first, kentta.second);
        QMap<QString, QString> odotettu;
        for (const auto &kentta : odotetut)
            odotettu.insert(kentta.first, kentta.second);
        QCOMPARE(luetut, odotettu);
    }

    // The company's identifier stored in lower case with blanks around it
    // (a farmer's identity code) is printed as its box reads it, on the
    // forms and in the templates.
    void employerIdentifierAsItsBoxReadsIt()
    {
        // The company code is stored as " 131052-308t " and must print as "131052-308T", trimmed
        // and upper-cased, both in the RTF contract and in form field "010".
        m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
        TeePdfLomake(QDir(PerusteHakemisto).filePath(QStringLiteral("5057.pdf")), Tekstit5057, {"S361"},
                     QStringLiteral("Yes"), Oletus);
        TfReporterDemoMain &f = avaa();
        valitseTyontekija(f, QString::fromUtf8("Mäkinen Maija"));
        valitsePohja(f, Tyosopimus);
        m_vastaaja->vastaukset = {QMessageBox::No};
        QTest::mouseClick(f.bCreateReport, Qt::LeftButton);
        const QString sopimus = rtfTeksti(QDir(tulokset()).filePath(QString::fromUtf8("tyosopimus_Mäkinen_Maija.rtf")));
        QVERIFY2(sopimus.contains(QString::fromUtf8("Työnantaja: Maatila Oy, Y-tunnus 131052-308T")), qPrintable(sopimus));
        // The contract's open question was recorded, so the record is emptied before the form,
        // which must show no box.
        m_vastaaja->nahdyt.clear();
        valitseTyontekija(f, QStringLiteral("Tamm Jaan"));
        valitseRaportti(f, TfReporterDemoMain::Lomake5057, 0);
        QTest::mouseClick(f.LomakePainikkeet[TfReporterDemoMain::Lomake5057 - 1], Qt::LeftButton);
        QVERIFY2(m_vastaaja->nahdyt.isEmpty(), qPrintable(m_vastaaja->nahdyt.join(u'\n')));
        QString lomakkeella;
        for (const auto &kentta : QpdfKentat(QDir(tulokset()).filePath(QStringLiteral("5057_Tamm_Jaan.pdf"))))
            if (kentta.first == QLatin1String("010"))
                lomakkeella = kentta.second;
        QCOMPARE(lomakkeella, QStringLiteral("131052-308T"));
    }

    // An employee whose country the base data lacks still gets his form;
    // only the country stays as the template has it. The toolbar's
    // "Tulosta raportti" prints the chosen form.
    void formOfAnEmployeeWithoutACountry()
    {
        // Employee 3's country code is not in the base data. The form is still filled from the
        // toolbar action, and only field "342" keeps the template's value.
        TeePdfLomake(QDir(PerusteHakemisto).filePath(QStringLiteral("6148.pdf")), Tekstit6148, {}, QStringLiteral("Yes"), Oletus);
        TfReporterDemoMain &f = avaa();
        valitseTyontekija(f, QStringLiteral("Berg Bo"));
        valitseRaportti(f, TfReporterDemoMain::Lomake6148);
        f.Act_TulostaRaportti->trigger();
        QVERIFY2(m_vastaaja->nahdyt.isEmpty(), qPrintable(m_vastaaja->nahdyt.join(u'\n')));
        const QString tulos = QDir(tulokset()).filePath(QStringLiteral("6148_Berg_Bo.pdf"));
        QCOMPARE(m_avatut, QStringList{tulos});
        const Kentat luetut = QpdfKentat(tulos);
        QVERIFY(luetut.contains(qMakePair(QStringLiteral("307"), QStringLiteral("Berg"))));
        QVERIFY(luetut.contains(qMakePair(QStringLiteral("308"), QStringLiteral("Bo"))));
        QVERIFY(luetut.contains(qMakePair(QStringLiteral("S309"), QStringLiteral("Storgatan 1 11122 Stockholm"))));
        QVERIFY(luetut.contains(qMakePair(QStringLiteral("S112;01"), QStringLiteral("02.05.2016"))));
        QVERIFY(luetut.contains(qMakePair(QStringLiteral("342"), Oletus)));
    }

    // A form needs an employee and its template; a template that cannot be
    // read and a file that cannot be written are told about.
    void formFailures()
    {
        // Each step takes its box off the record with takeFirst, so the next comparison sees only
        // the new one. The failures come in order: no employee, no template, a template that is
        // not a PDF, and an output path taken by a folder.
        TfReporterDemoMain &f = avaa();
        valitseRaportti(f, TfReporterDemoMain::Lomake5057);
        QTest::mouseClick(f.LomakePainikkeet[0], Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt.takeFirst(),
                 QString::fromUtf8("Työntekijäraportit|Muista valita työntekijä listalta, jonka tiedot haluat raporttiin."));

        valitseTyontekija(f, QStringLiteral("Tamm Jaan"));
        const QString pohja = QDir(PerusteHakemisto).filePath(QStringLiteral("5057.pdf"));
        QTest::mouseClick(f.LomakePainikkeet[0], Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt.takeFirst(),
                 QString::fromUtf8("Työntekijäraportit|Lomakepohjaa %1 ei löydy. Tallenna Verohallinnon lomake tällä "
                                   "nimellä perustietojen kansioon ja tulosta sitten uudestaan.")
                     .arg(pohja));

        kirjoita(pohja, "ei pdf");
        QTest::mouseClick(f.LomakePainikkeet[0], Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt.takeFirst(),
                 QString::fromUtf8("Työntekijäraportit|Lomakepohjaa %1 ei voi lukea: se ei ole PDF-lomake.").arg(pohja));

        TeePdfLomake(pohja, Tekstit5057, {"S361"});
        // A folder made at the output file's path makes writing fail; the window reports it as a
        // form already open, and nothing is opened.
        QVERIFY(QDir().mkpath(QDir(tulokset()).filePath(QStringLiteral("5057_Tamm_Jaan.pdf"))));
        QTest::mouseClick(f.LomakePainikkeet[0], Qt::LeftButton);
        QCOMPARE(m_vastaaja->nahdyt.takeFirst(),
                 QStringLiteral("Työntekijäraportit|Tulostettava lomake on jo auki taustalla, sulje se ensin ja tulosta "
                                "sitten uudestaan."));
        QVERIFY(m_avatut.isEmpty());
    }

    // "+" in the employee combo opens the employee search; its choice
    // becomes the window's with the search's group.
    void employeeSearch()
    {
        // kunAuki is given the handling of the search dialog before the key press that opens it.
        // The handler moves the search to employee 2 and accepts, and the window then shows that
        // employee and the search's group label.
        TfReporterDemoMain &f = avaa();
        kunAuki<TfrmTyontekijahaku>([](TfrmTyontekijahaku &haku) {
            QVERIFY(haku.tblHenkilot->locate(QStringLiteral("TekijaNro"), 2));
            haku.accept();
        });
        f.comboTyontekija->setFocus();
        QTest::keyClick(f.comboTyontekija, Qt::Key_Plus);
        QTRY_COMPARE(f.TekijaNro(), 2);
        QCOMPARE(f.comboTyontekija->currentText(), QStringLiteral("Tamm Jaan"));
        QVERIFY(f.lblJoukko->isVisible());
        QCOMPARE(f.lblJoukko->text(), QString::fromUtf8("Kuuluu joukkoon : Nykyiset työntekijät"));
        kuva(f, QStringLiteral("tyontekijaraportit_haku"));
        // Cancelling the search clears the choice.
        kunAuki<TfrmTyontekijahaku>([](TfrmTyontekijahaku &haku) { haku.reject(); });
        QTest::mouseClick(f.Button1, Qt::LeftButton);
        QTRY_COMPARE(f.TekijaNro(), 0);
        QCOMPARE(f.comboTyontekija->currentIndex(), -1);
    }
};

// Provides the test program's main for this class.
VX_TEST_MAIN(TstTyontekijaraportit)
#include "tst_tyontekijaraportit.moc"
