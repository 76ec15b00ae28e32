/*
 * Drives the data module's Ctrl+Alt key commands through a real shown widget. KomentoLomake passes
 * each key press to KasitteleNappainKomento and counts the ones it takes. Each test checks that
 * count together with the form's frame geometry, message boxes, the error and info lists of m_y
 * and the text log. A fresh PalkkaYritys and form are built before each test and dropped after it.
 * Help tests point HelpPages at a temporary folder and install an open handler that records or
 * refuses URLs, then reset the folder to empty.
 */
#include "data/nappainkomento.h"

#include "framework/forms/helpcontext.h"
#include "platform/shell/programs.h"
#include "palkkayritys.h"

#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include "testimain.h"

namespace {

// Both modifiers together; the rows below show that a key with only one of them is no command.
constexpr Qt::KeyboardModifiers CtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// A form that hands its Ctrl+Alt keys to the data module's key commands, as
// the main window and the pay entry form do.
class KomentoLomake : public QWidget {
public:
    KomentoLomake() { resize(300, 200); }
    // Number of presses KasitteleNappainKomento reported as handled; stays 0 when every key falls
    // through to QWidget.
    int kasitellyt = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // A handled key is accepted and not passed on, so only unhandled keys reach the default
        // QWidget handling.
        if (KasitteleNappainKomento(*event, this)) {
            ++kasitellyt;
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

} // namespace

class TestNappainkomento : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kokoKomennot_data();
    void kokoKomennot();
    void koko_naytolle();
    void ilmanCtrlAltEiMitaan_data();
    void ilmanCtrlAltEiMitaan();
    void koonNaytto();
    void lokiKomennot_data();
    void lokiKomennot();
    void ohjeLomakkeenKontekstista_data();
    void ohjeLomakkeenKontekstista();
    void ohjeEiAukea();

private:
    void nayta();

    std::unique_ptr<PalkkaYritys> m_y;
    std::unique_ptr<KomentoLomake> m_lomake;
};

void TestNappainkomento::init()
{
    m_y = std::make_unique<PalkkaYritys>();
    m_lomake = std::make_unique<KomentoLomake>();
}

void TestNappainkomento::cleanup()
{
    m_lomake.reset();
    m_y.reset();
}

void TestNappainkomento::nayta()
{
    m_lomake->show();
    // Waits until the window is exposed so the key clicks and frame geometry below act on a mapped
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(m_lomake.get()));
}

void TestNappainkomento::kokoKomennot_data()
{
    QTest::addColumn<Qt::Key>("nappain");
    QTest::addColumn<QSize>("koko");
    QTest::newRow("1") << Qt::Key_1 << QSize(1024, 768);
    QTest::newRow("2") << Qt::Key_2 << QSize(1280, 1024);
    QTest::newRow("6") << Qt::Key_6 << QSize(640, 480);
    QTest::newRow("8") << Qt::Key_8 << QSize(800, 600);
    QTest::newRow("J") << Qt::Key_J << QSize(960, 520);
}

void TestNappainkomento::kokoKomennot()
{
    QFETCH(Qt::Key, nappain);
    QFETCH(QSize, koko);
    nayta();
    const QPoint paikka = m_lomake->pos();
    QTest::keyClick(m_lomake.get(), nappain, CtrlAlt);
    QCOMPARE(m_lomake->kasitellyt, 1);
    // frameGeometry includes the window frame, so the command sets the outer size; for example,
    // Ctrl+Alt+6 gives 640 by 480 with the frame counted.
    QCOMPARE(m_lomake->frameGeometry().size(), koko);
    QCOMPARE(m_lomake->pos(), paikka);   // only the size changes
    QVERIFY(m_y->virheet.isEmpty());
}

void TestNappainkomento::koko_naytolle()
{
    nayta();
    QTest::keyClick(m_lomake.get(), Qt::Key_F, CtrlAlt);
    const QRect naytto = QGuiApplication::primaryScreen()->geometry();
    // The form fills the primary screen less 5 on the left, top and right and 45 at the bottom: a
    // 1920 by 1080 screen gives 1910 by 1030 at (5,5).
    QCOMPARE(m_lomake->frameGeometry(),
             QRect(naytto.left() + 5, naytto.top() + 5, naytto.width() - 10, naytto.height() - 50));
}

void TestNappainkomento::ilmanCtrlAltEiMitaan_data()
{
    QTest::addColumn<Qt::Key>("nappain");
    QTest::addColumn<Qt::KeyboardModifiers>("muuntimet");
    QTest::newRow("Ctrl+1") << Qt::Key_1 << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+1") << Qt::Key_1 << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("1") << Qt::Key_1 << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+Alt+V without Ctrl") << Qt::Key_V << Qt::KeyboardModifiers(Qt::AltModifier);
    // X and 3 carry both modifiers but are no command, so they fall through like the rows lacking
    // a modifier.
    QTest::newRow("Ctrl+Alt+X is no command") << Qt::Key_X << CtrlAlt;
    QTest::newRow("Ctrl+Alt+3 is no command") << Qt::Key_3 << CtrlAlt;
}

void TestNappainkomento::ilmanCtrlAltEiMitaan()
{
    QFETCH(Qt::Key, nappain);
    QFETCH(Qt::KeyboardModifiers, muuntimet);
    nayta();
    const QRect ennen = m_lomake->frameGeometry();
    QTest::keyClick(m_lomake.get(), nappain, muuntimet);
    QCOMPARE(m_lomake->kasitellyt, 0);
    QCOMPARE(m_lomake->frameGeometry(), ennen);
    QVERIFY(m_y->virheet.isEmpty());
}

void TestNappainkomento::koonNaytto()
{
    nayta();
    // Sets a known size first so the report below has fixed numbers.
    QTest::keyClick(m_lomake.get(), Qt::Key_6, CtrlAlt);
    QString teksti;
    // Queued before the Ctrl+Alt+R click, whose handling opens a modal box; the timer fires inside
    // that box's event loop, reads its text and accepts it so the click can return.
    QTimer::singleShot(0, this, [&] {
        auto *laatikko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(laatikko);
        teksti = laatikko->text();
        laatikko->accept();
    });
    QTest::keyClick(m_lomake.get(), Qt::Key_R, CtrlAlt);
    QCOMPARE(teksti, QStringLiteral("Formin koko = 640 * 480"));
    QCOMPARE(m_lomake->kasitellyt, 2);
}

void TestNappainkomento::lokiKomennot_data()
{
    QTest::addColumn<Qt::Key>("nappain");
    QTest::addColumn<QString>("viesti");
    // The service mark ends with the current user name from TDModVN::HaeKayttajaNimi.
    QTest::newRow("K service mark") << Qt::Key_K
                                    << QStringLiteral("Aineisto huollettu QUENVIKILLA by :") + TDModVN::HaeKayttajaNimi();
    QTest::newRow("V test error") << Qt::Key_V << QStringLiteral("Testivirhe MAIN-formista");
}

void TestNappainkomento::lokiKomennot()
{
    QFETCH(Qt::Key, nappain);
    QFETCH(QString, viesti);
    nayta();
    const QRect ennen = m_lomake->frameGeometry();
    QTest::keyClick(m_lomake.get(), nappain, CtrlAlt);
    // Level 0: the error display of the log hook gets it, and the text log.
    QCOMPARE(m_y->virheet, QStringList {viesti});
    QFile loki(YritysHakemisto + QStringLiteral("Vexaro_LOG.TXT"));
    QVERIFY(loki.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves an empty element after the final newline, so the last written line
    // is the one before last and still ends in '\r'.
    const QList<QByteArray> rivit = loki.readAll().split('\n');
    QVERIFY(rivit.size() >= 2);
    QVERIFY2(rivit.at(rivit.size() - 2).endsWith("]  " + viesti.toUtf8() + '\r'), rivit.at(rivit.size() - 2));
    QCOMPARE(m_lomake->frameGeometry(), ennen);
}

void TestNappainkomento::ohjeLomakkeenKontekstista_data()
{
    QTest::addColumn<int>("konteksti");
    QTest::addColumn<QString>("sivu");
    QTest::newRow("page of its own") << 10020 << QStringLiteral("10020.html");
    // Context 555 has no page in the folder, so the index page is opened, as with context 0.
    QTest::newRow("no page of its own") << 555 << QStringLiteral("index.html");
    QTest::newRow("no context") << 0 << QStringLiteral("index.html");
}

void TestNappainkomento::ohjeLomakkeenKontekstista()
{
    QFETCH(int, konteksti);
    QFETCH(QString, sivu);
    QTemporaryDir ohjeet;
    // Empty files are enough, since the rows depend only on which page names exist.
    for (const char *nimi : {"index.html", "10020.html"}) {
        QFile f(ohjeet.filePath(QString::fromLatin1(nimi)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    HelpPages::setFolder(ohjeet.path());
    QList<QUrl> avatut;
    // Records each URL it is handed and returns true, so the open counts as done.
    const Shell::OpenHandlerScope kasittelija([&](const QUrl &url) {
        avatut << url;
        return true;
    });
    SetHelpContext(m_lomake.get(), konteksti);

    m_y->avaa().NaytaOhje(m_lomake.get());
    // Cleared again so later tests do not see the temporary folder, which is removed when ohjeet
    // goes out of scope.
    HelpPages::setFolder({});

    QCOMPARE(avatut.size(), 1);
    QCOMPARE(avatut.first().toLocalFile(), ohjeet.filePath(sivu));
    QVERIFY(m_y->tiedot.isEmpty());
}

void TestNappainkomento::ohjeEiAukea()
{
    QTemporaryDir ohjeet;
    HelpPages::setFolder(ohjeet.path());
    // Returning false makes the open fail, which the code reports to the info list with the index
    // page path rather than to the error list.
    const Shell::OpenHandlerScope kasittelija([](const QUrl &) { return false; });
    m_y->avaa().NaytaOhje(m_lomake.get());
    HelpPages::setFolder({});
    QCOMPARE(m_y->tiedot, QStringList {QStringLiteral("Ohjetta ei voitu avata: ") + ohjeet.filePath(QStringLiteral("index.html"))});
    QVERIFY(m_y->virheet.isEmpty());
}

VX_TEST_MAIN(TestNappainkomento)
#include "tst_nappainkomento.moc"
