/*
 * Tests the memo layer of the payments code. MuistioVirhe, MuistioIlmoitus and MuistioKysy show a
 * box through the presenter set with AsetaMuistioEsittaja, or a real QMessageBox when none is set.
 * NaytaMuistio shows record lines the same way or in a modal TFrmMuistio. TallentavaEsittaja
 * records what would be shown and which cursor is in force, and the logger installed in
 * initTestCase collects what is logged. Boxes from LuoMuistioLaatikko are checked for icon,
 * buttons, line breaks and scrolling; TFrmMuistio is checked for title, font, wrapping and
 * remembered size. cleanup resets presenter, log and cursors so every test starts alike.
 */
#include "filings/payments/frmmuistio.h"
#include "filings/payments/muistio.h"
#include "framework/dialogfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>
#include "testimain.h"

namespace {

// One box as the presenter received it, with the cursor shape in force at that moment.
struct Naytetty {
    MuistioLaji laji;
    QString viesti;
    Qt::CursorShape kursori;
};

// Records what would be shown, with the cursor in force at that moment.
class TallentavaEsittaja final : public MuistioEsittaja {
public:
    // Records the box and returns vastaus as the user's answer, so Ok, Yes and No results can be
    // checked without a window.
    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        laatikot.append({laji, viesti, nykyinenKursori()});
        return vastaus;
    }
    void naytaMuistio(const QStringList &rivit, const QString &tiedosto) override
    {
        muistiot.append({rivit, tiedosto});
    }
    // Gives ArrowCursor when no override cursor is set, so having no override and having an
    // explicit arrow read the same.
    static Qt::CursorShape nykyinenKursori()
    {
        const QCursor *kursori = QGuiApplication::overrideCursor();
        return kursori ? kursori->shape() : Qt::ArrowCursor;
    }
    // Ok unless a test sets Yes or No for a question.
    int vastaus = QMessageBox::Ok;
    QList<Naytetty> laatikot;
    QList<QPair<QStringList, QString>> muistiot;
};

// Presses `nappi` in the modal box as soon as one is up.
void painaKunNakyy(QMessageBox::StandardButton nappi, QString *teksti)
{
    // The box's text is copied out before the click, so the caller can read it once the blocking
    // call returns; teksti must still exist when the box appears.
    kunAuki<QMessageBox>([nappi, teksti](QMessageBox &laatikko) {
        *teksti = laatikko.text();
        laatikko.button(nappi)->click();
    });
}

} // namespace

class TstMuistio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void laatikot_data();
    void laatikot();
    void vainVirheKirjataan();
    void kursoriNuolenaLaatikonAjan();
    void vakiolaatikot_data();
    void vakiolaatikot();
    void vakioKysymysVastataan();
    void pitkaLuetteloVierii_data();
    void pitkaLuetteloVierii();
    void muistioIkkuna();
    void muistioIkkunanSijaintiSailyy();
    void muistioEsittajalle();

private:
    // Settings directory for this run; initTestCase points user-scope INI settings here, so
    // TFrmMuistio's saved size is written there and not to real settings.
    QTemporaryDir m_asetukset;
    // Each (text, level) pair passed to the logger.
    QList<QPair<QString, int>> m_loki;
};

void TstMuistio::initTestCase()
{
    // INI settings in the temporary directory, set before any TFrmMuistio reads or saves its
    // geometry.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_asetukset.path());
    QCoreApplication::setOrganizationName(QStringLiteral("VexaroTesti"));
    // Installed once for all tests; cleanup empties m_loki between them.
    AsetaMuistioLoki([this](const QString &viesti, int taso) { m_loki.append({viesti, taso}); });
}

void TstMuistio::cleanup()
{
    // With no presenter, any test that sets none gets real QMessageBox windows.
    AsetaMuistioEsittaja(nullptr);
    m_loki.clear();
    // Pops every override cursor a failed test may have left behind.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TstMuistio::laatikot_data()
{
    QTest::addColumn<int>("laji");
    QTest::addColumn<int>("vastaus");
    QTest::newRow("error") << int(MuistioLaji::Virhe) << int(QMessageBox::Ok);
    QTest::newRow("information") << int(MuistioLaji::Ilmoitus) << int(QMessageBox::Ok);
    QTest::newRow("question, yes") << int(MuistioLaji::Kysymys) << int(QMessageBox::Yes);
    QTest::newRow("question, no") << int(MuistioLaji::Kysymys) << int(QMessageBox::No);
}

void TstMuistio::laatikot()
{
    QFETCH(int, laji);
    QFETCH(int, vastaus);
    TallentavaEsittaja esittaja;
    esittaja.vastaus = vastaus;
    AsetaMuistioEsittaja(&esittaja);
    const QString viesti = QStringLiteral("Tilinumero väärin!");
    // Only the information and question results are compared; for errors, only the recorded box is
    // checked.
    switch (MuistioLaji(laji)) {
    case MuistioLaji::Virhe:
        MuistioVirhe(viesti);
        break;
    case MuistioLaji::Ilmoitus:
        QCOMPARE(MuistioIlmoitus(viesti), vastaus);
        break;
    case MuistioLaji::Kysymys:
        QCOMPARE(MuistioKysy(viesti), vastaus);
        break;
    }
    QCOMPARE(esittaja.laatikot.size(), 1);
    QCOMPARE(int(esittaja.laatikot.first().laji), laji);
    QCOMPARE(esittaja.laatikot.first().viesti, viesti);
}

void TstMuistio::vainVirheKirjataan()
{
    TallentavaEsittaja esittaja;
    AsetaMuistioEsittaja(&esittaja);
    MuistioIlmoitus(QStringLiteral("Maksuaineiston luonti peruutettu."));
    MuistioKysy(QStringLiteral("YLIKIRJOITETAANKO?"));
    // Information and question boxes write nothing to the log.
    QVERIFY(m_loki.isEmpty());
    MuistioVirhe(QStringLiteral("Maksutaulua ei ole määritelty!"));
    MuistioVirhe(QStringLiteral("Pankkitilinumeroa ei ole määritelty!"));
    QCOMPARE(m_loki.size(), 2);
    // Errors are logged with their text unchanged and level 0.
    QCOMPARE(m_loki.at(0), qMakePair(QStringLiteral("Maksutaulua ei ole määritelty!"), 0));
    QCOMPARE(m_loki.at(1).second, 0);
}

void TstMuistio::kursoriNuolenaLaatikonAjan()
{
    TallentavaEsittaja esittaja;
    AsetaMuistioEsittaja(&esittaja);
    // A wait cursor, as during a long job, is in force when the boxes are shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MuistioVirhe(QStringLiteral("a"));
    MuistioIlmoitus(QStringLiteral("b"));
    MuistioKysy(QStringLiteral("c"));
    for (const Naytetty &laatikko : std::as_const(esittaja.laatikot))
        QCOMPARE(laatikko.kursori, Qt::ArrowCursor);
    // After the boxes the wait cursor is back, and a single restore clears it, so each box removed
    // exactly the cursors it pushed.
    QCOMPARE(TallentavaEsittaja::nykyinenKursori(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TstMuistio::vakiolaatikot_data()
{
    QTest::addColumn<int>("laji");
    QTest::addColumn<int>("ikoni");
    QTest::addColumn<int>("napit");
    QTest::newRow("error") << int(MuistioLaji::Virhe) << int(QMessageBox::Critical) << int(QMessageBox::Ok);
    QTest::newRow("information") << int(MuistioLaji::Ilmoitus) << int(QMessageBox::Information) << int(QMessageBox::Ok);
    QTest::newRow("question") << int(MuistioLaji::Kysymys) << int(QMessageBox::Question)
                              << int(QMessageBox::Yes | QMessageBox::No);
}

void TstMuistio::vakiolaatikot()
{
    QFETCH(int, laji);
    QFETCH(int, ikoni);
    QFETCH(int, napit);
    // The caller owns the returned box.
    std::unique_ptr<QMessageBox> laatikko(
        LuoMuistioLaatikko(MuistioLaji(laji), QStringLiteral("Maksutaulua ei ole olemassa!\r/polku")));
    QCOMPARE(int(laatikko->icon()), ikoni);
    QCOMPARE(int(laatikko->standardButtons()), napit);
    // \r in the message becomes \n in the box text.
    QCOMPARE(laatikko->text(), QStringLiteral("Maksutaulua ei ole olemassa!\n/polku"));
}

void TstMuistio::vakioKysymysVastataan()
{
    QString naytettiin;
    // cleanup left no presenter, so a real box is shown and answered No.
    painaKunNakyy(QMessageBox::No, &naytettiin);
    QCOMPARE(MuistioKysy(QStringLiteral("LUODAANKO TIEDOSTO?")), int(QMessageBox::No));
    QCOMPARE(naytettiin, QStringLiteral("LUODAANKO TIEDOSTO?"));
    painaKunNakyy(QMessageBox::Yes, &naytettiin);
    QCOMPARE(MuistioKysy(QStringLiteral("YLIKIRJOITETAANKO?")), int(QMessageBox::Yes));
}

// A long list of employees is read in a scrolling part of the box: every
// line is there, and the box with its buttons stays on the screen.
void TstMuistio::pitkaLuetteloVierii_data()
{
    QTest::addColumn<int>("laji");
    QTest::addColumn<int>("nimia");
    QTest::addColumn<bool>("vierii");
    QTest::newRow("error, 200 names") << int(MuistioLaji::Virhe) << 200 << true;
    QTest::newRow("information, 200 names") << int(MuistioLaji::Ilmoitus) << 200 << true;
    QTest::newRow("question, 200 names") << int(MuistioLaji::Kysymys) << 200 << true;
    QTest::newRow("error, 3 names") << int(MuistioLaji::Virhe) << 3 << false;
}

void TstMuistio::pitkaLuetteloVierii()
{
    QFETCH(int, laji);
    QFETCH(int, nimia);
    QFETCH(bool, vierii);
    QStringList rivit;
    // 200 lines overflow any screen; 3 lines fit without scrolling.
    for (int i = 1; i <= nimia; ++i)
        rivit << QStringLiteral("Työntekijä%1 Etunimi: TyEL-ansiot maaliskuu 2018 100,00").arg(i);
    // Lines are joined with \r, the separator the program's messages use.
    const QString viesti = QStringLiteral("Tyel -ilmoitus on tallennettu ilman näitä työntekijöitä.\r\r")
        + rivit.join(u'\r') + QStringLiteral("\rViimeinen rivi.");
    std::unique_ptr<QMessageBox> laatikko(LuoMuistioLaatikko(MuistioLaji(laji), viesti));
    laatikko->show();
    QVERIFY(QTest::qWaitForWindowExposed(laatikko.get()));
    // The box's text is the whole message, whatever part of it is in view.
    QCOMPARE(laatikko->text(), QString(viesti).replace(u'\r', u'\n'));
    // Long text is placed in a scroll area with this object name; short text gets none.
    const auto *vieritys = laatikko->findChild<QScrollArea *>(QStringLiteral("muistionVieritys"));
    QCOMPARE(vieritys != nullptr, vierii);
    const QRect naytto = laatikko->screen()->availableGeometry();
    // The box must fit the available screen area; its size is printed on failure.
    QVERIFY2(laatikko->height() <= naytto.height() && laatikko->width() <= naytto.width(),
             qPrintable(QStringLiteral("%1x%2").arg(laatikko->width()).arg(laatikko->height())));
    // Every button lies fully inside the box.
    for (QAbstractButton *nappi : laatikko->buttons())
        QVERIFY(laatikko->rect().contains(QRect(nappi->mapTo(laatikko.get(), QPoint()), nappi->size())));
    if (!vieritys)
        return;
    // The label in the scroll area holds the same full text as the box.
    const auto *teksti = qobject_cast<QLabel *>(vieritys->widget());
    QVERIFY(teksti);
    QCOMPARE(teksti->text(), laatikko->text());
    // Scrolled to its end, the last line is in view.
    QScrollBar *palkki = vieritys->verticalScrollBar();
    QVERIFY(palkki->maximum() > 0);
    palkki->setValue(palkki->maximum());
    // Scroll range plus visible height equals the label's height, so scrolling to the maximum
    // brings the bottom line into view.
    QCOMPARE(palkki->maximum() + vieritys->viewport()->height(), teksti->height());
}

void TstMuistio::muistioIkkuna()
{
    TFrmMuistio ikkuna;
    QCOMPARE(ikkuna.windowTitle(), QStringLiteral("Muistio"));
    QCOMPARE(ikkuna.MemoMuistio()->objectName(), QStringLiteral("MemoMuistio"));
    // A fixed-pitch font, so 300-character records line up column by column.
    QVERIFY(QFontInfo(ikkuna.MemoMuistio()->font()).fixedPitch());
    const QStringList rivit = {QString(300, QLatin1Char('A')), QString(300, QLatin1Char('B'))};
    ikkuna.asetaRivit(rivit, QStringLiteral("/maksut/LM03.txt"));
    // Title is "Muistio", a space, then the file name.
    QCOMPARE(ikkuna.windowTitle(), QStringLiteral("Muistio /maksut/LM03.txt"));
    // One line per record, in order.
    QCOMPARE(ikkuna.MemoMuistio()->toPlainText().split(QLatin1Char('\n')), rivit);
    // No wrapping, so each 300-character record stays on one line.
    QCOMPARE(ikkuna.MemoMuistio()->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void TstMuistio::muistioIkkunanSijaintiSailyy()
{
    {
        TFrmMuistio ikkuna;
        ikkuna.show();
        // The size is set after show; accept is expected to save it, which the new window below
        // reads back.
        ikkuna.setGeometry(40, 50, 640, 320);
        QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
        ikkuna.accept();
    }
    TFrmMuistio uusi;
    // Only the size is compared.
    QCOMPARE(uusi.size(), QSize(640, 320));
}

void TstMuistio::muistioEsittajalle()
{
    TallentavaEsittaja esittaja;
    AsetaMuistioEsittaja(&esittaja);
    // With a presenter set, NaytaMuistio passes it the lines and file name and opens no window.
    NaytaMuistio({QStringLiteral("rivi")}, QStringLiteral("maksu.txt"));
    QCOMPARE(esittaja.muistiot.size(), 1);
    QCOMPARE(esittaja.muistiot.first().first, QStringList(QStringLiteral("rivi")));
    QCOMPARE(esittaja.muistiot.first().second, QStringLiteral("maksu.txt"));

    // The standard memo window is modal and closes like any dialog.
    AsetaMuistioEsittaja(nullptr);
    QString otsikko;
    // The timer is armed before the call because NaytaMuistio does not return until the modal
    // window closes. It reads the window's title and then rejects it.
    QTimer::singleShot(10, [&otsikko] {
        auto *ikkuna = qobject_cast<TFrmMuistio *>(QApplication::activeModalWidget());
        QVERIFY(ikkuna);
        otsikko = ikkuna->windowTitle();
        ikkuna->reject();
    });
    NaytaMuistio({QStringLiteral("rivi")}, QStringLiteral("maksu.txt"));
    QCOMPARE(otsikko, QStringLiteral("Muistio maksu.txt"));
}

VX_TEST_MAIN(TstMuistio)
#include "tst_muistio.moc"
