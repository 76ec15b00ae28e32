#include "data/dmodvn.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/ltiedotedit.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perusviestitallenne.h"
#include "payroll/perusyritys.h"
#include "platform/db/table.h"
#include "summanmuokkaus.h"

#include <QPushButton>
#include <QtTest>
#include "testimain.h"

// The calculation data window shows the benefits' values thousands apart
// ("3 640,00") and edits them run together ("3640,00"). Edited as a person
// edits them (a digit deleted, a digit or a blank typed, a character that
// makes them no number), they read as the digits the box shows, and its
// save, browse and print commands take that figure; a box holding no number
// (a blank anywhere but between whole thousands) keeps its text, is marked
// and stops every command until it is corrected.
class TstLaskentatietojenSummat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }
    void init();
    void cleanup();

    void muokkausJaToiminto_data();
    void muokkausJaToiminto();
    void tyelAlaraja_data();
    void tyelAlaraja();

private:
    double asuntoetu() const
    {
        return m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 3300 AND PLPalkkaVuosi = 2017"))
            .toDouble();
    }

    TestSettings m_settings;
    std::unique_ptr<PerusViestiTallenne> m_viestit;
    std::unique_ptr<PerusYritys> m_p;
    std::unique_ptr<TFormLTiedot> m_lt;
    std::unique_ptr<Viestivahti> m_vahti;
};

void TstLaskentatietojenSummat::init()
{
    m_viestit = std::make_unique<PerusViestiTallenne>();
    m_p = std::make_unique<PerusYritys>();
    m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAhinta) "
                            "VALUES (2017, 3300, 'Asuntoetu', 3, 3640)"));
    DModVN->Tb_PL->refresh();
    m_vahti = std::make_unique<Viestivahti>();
}

void TstLaskentatietojenSummat::cleanup()
{
    m_vahti.reset();
    m_lt.reset();
    m_p.reset();
    m_viestit.reset();
    Perustietopalvelut() = {};
}

void TstLaskentatietojenSummat::muokkausJaToiminto_data()
{
    QTest::addColumn<QString>("muokkaus");
    QTest::addColumn<QString>("toiminto");
    QTest::addColumn<bool>("hylatty");
    QTest::addColumn<double>("arvo");   // the figure the command takes
    struct Muokkaus {
        const char *nimi;
        bool hylatty;
        double arvo;
    };
    // A refused box is corrected to 250 before the command runs again.
    const QList<Muokkaus> muokkaukset{{"poista", false, 364.0},
                                      {"numero", false, 36405.0},
                                      {"välilyönti", true, 250.0},
                                      {"miinus", true, 250.0},
                                      {"pilkku", true, 250.0}};
    for (const Muokkaus &m : muokkaukset) {
        for (const char *toiminto : {"tallenna", "selaa", "tulosta"})
            QTest::addRow("%s %s", m.nimi, toiminto) << QString::fromUtf8(m.nimi) << QString::fromLatin1(toiminto)
                                                    << m.hylatty << m.arvo;
    }
}

void TstLaskentatietojenSummat::muokkausJaToiminto()
{
    QFETCH(QString, muokkaus);
    QFETCH(QString, toiminto);
    QFETCH(bool, hylatty);
    QFETCH(double, arvo);
    int tulostettu = 0;
    Perustietopalvelut().TulostaLaskentatiedot = [&tulostettu](QWidget *, int) { ++tulostettu; };
    Table &lt = *DModVN->Tb_LASKENTATIEDOT;
    QVERIFY(lt.locate(QStringLiteral("PalkkaVuosi"), 2017));
    m_lt.reset(TCustomKQForm::createForm<TFormLTiedot>());
    TFormLTiedot &f = *m_lt;
    f.sido(&lt);
    lt.edit();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto *edit = f.findChild<TDBEdit *>(QStringLiteral("Asuntoetu"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("3\u00A0640,00"));

    // The edit at the end of the euros, the box left with Tab.
    muokkaaSummaa(edit, muokkaus);
    const QString kirjoitettu = edit->text();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(m_vahti->nahdyt.size(), hylatty ? 1 : 0);

    QPushButton *nappi = nullptr;
    for (QPushButton *b : f.findChildren<QPushButton *>()) {
        if (b->text() == (toiminto == u"tulosta" ? QStringLiteral("&Tulosta") : QStringLiteral("T&allenna")))
            nappi = b;
    }
    QVERIFY(nappi);
    const auto toimi = [&] {
        if (toiminto == u"selaa")
            QTest::keyClick(&f, Qt::Key_PageDown);
        else
            QTest::mouseClick(nappi, Qt::LeftButton);
    };
    if (hylatty) {
        const QString viesti = QStringLiteral("'%1' ei ole kelvollinen arvo kenttään Asuntoetu").arg(kirjoitettu);
        QCOMPARE(m_vahti->nahdyt, QStringList{viesti});
        QVERIFY(OnHylatty(edit));
        QCOMPARE(edit->text(), kirjoitettu);
        m_vahti->nahdyt.clear();
        toimi();
        // The command stops at the box, which keeps its text; nothing is
        // stored or printed, and the window stays on its year. The refusal
        // of a box left earlier shows once the click is over, once.
        QTRY_COMPARE(m_vahti->nahdyt.size(), 1);
        QCOMPARE(edit->text(), kirjoitettu);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Laskentatiedot vuodelle 2017"));
        QCOMPARE(tulostettu, 0);
        QCOMPARE(asuntoetu(), 3640.0);
        QCOMPARE(m_vahti->nahdyt, QStringList{viesti});
        m_vahti->nahdyt.clear();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(edit, QStringLiteral("250"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!OnHylatty(edit));
    }
    toimi();
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QCOMPARE(m_viestit->virheet, QStringList());
    if (toiminto == u"tulosta") {
        QCOMPARE(tulostettu, 1);
        QCOMPARE(f.mdMuutTiedot->fieldByName(QStringLiteral("Asuntoetu")).asFloat(), arvo);
        return;
    }
    if (toiminto == u"tallenna")
        QVERIFY(!f.isVisible());
    QCOMPARE(asuntoetu(), arvo);
}

// The year's TyEL limit typed as a person types it: a blank between whole
// thousands is taken, any other (a comma missed, "71 72") is refused, kept
// in the box for correction, and the window's save stops with the stored
// limit unchanged.
void TstLaskentatietojenSummat::tyelAlaraja_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<bool>("hylatty");
    QTest::addColumn<double>("tallessa");
    const double ennallaan = 57.10;
    QTest::newRow("pilkulla") << "71,72" << false << 71.72;
    QTest::newRow("tuhannet välilyönnillä") << "1 290,72" << false << 1290.72;
    QTest::newRow("tuhannet sitovalla välilyönnillä") << QStringLiteral("1\u00A0290,72") << false << 1290.72;
    QTest::newRow("tuhannet kapealla välilyönnillä") << QStringLiteral("1\u202F290,72") << false << 1290.72;
    QTest::newRow("miljoonat") << "12 345 678" << false << 12345678.0;
    QTest::newRow("pilkku unohtui") << "71 72" << true << ennallaan;
    QTest::newRow("kaksi numeroa erillään") << "2 5" << true << ennallaan;
    QTest::newRow("välilyönti desimaaleissa") << "1,2 5" << true << ennallaan;
    QTest::newRow("lyhyt ryhmä") << "1 00,00" << true << ennallaan;
    QTest::newRow("numero poistettu ryhmästä") << "3 64,00" << true << ennallaan;
}

void TstLaskentatietojenSummat::tyelAlaraja()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(bool, hylatty);
    QFETCH(double, tallessa);
    const auto alaraja = [this] {
        return m_p->arvo(QStringLiteral("SELECT TyELAlaraja FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017"))
            .toDouble();
    };
    m_p->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TyELAlaraja = 57.10 WHERE PalkkaVuosi = 2017"));
    Table &lt = *DModVN->Tb_LASKENTATIEDOT;
    lt.refresh();
    QVERIFY(lt.locate(QStringLiteral("PalkkaVuosi"), 2017));
    m_lt.reset(TCustomKQForm::createForm<TFormLTiedot>());
    TFormLTiedot &f = *m_lt;
    f.sido(&lt);
    lt.edit();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    auto *edit = f.findChild<TDBEdit *>(QStringLiteral("TyELAlaraja"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    // A character beyond Latin-1 comes as a key with its text alone.
    for (const QChar merkki : kirjoitettu) {
        if (merkki.unicode() > 0xFF)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(merkki), Qt::NoModifier);
        else
            QTest::keyClick(edit, merkki.toLatin1());
    }
    QCOMPARE(edit->text(), kirjoitettu);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(m_vahti->nahdyt.size(), hylatty ? 1 : 0);

    QPushButton *tallenna = nullptr;
    for (QPushButton *b : f.findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("T&allenna"))
            tallenna = b;
    }
    QVERIFY(tallenna);
    if (hylatty) {
        const QString viesti = QStringLiteral("'%1' ei ole kelvollinen arvo kenttään TyEL-vakuutuksen alaraja €/kk").arg(kirjoitettu);
        QCOMPARE(m_vahti->nahdyt, QStringList{viesti});
        QVERIFY(OnHylatty(edit));
        m_vahti->nahdyt.clear();
        QTest::mouseClick(tallenna, Qt::LeftButton);
        QTRY_COMPARE(m_vahti->nahdyt.size(), 1);
        QCOMPARE(edit->text(), kirjoitettu);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(f.isVisible());
        QCOMPARE(alaraja(), tallessa);
        QCOMPARE(m_vahti->nahdyt, QStringList{viesti});
        return;
    }
    QTest::mouseClick(tallenna, Qt::LeftButton);
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QCOMPARE(m_viestit->virheet, QStringList());
    QVERIFY(!f.isVisible());
    QCOMPARE(alaraja(), tallessa);
}

VX_TEST_MAIN(TstLaskentatietojenSummat)
#include "tst_laskentatietojensummat.moc"
