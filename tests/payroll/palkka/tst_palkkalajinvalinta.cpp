#include "palkkalomakekehys.h"

#include "data/vnquery.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "platform/db/table.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include "testimain.h"

// The pay-type picker over the test base data's farm chart of 2017.
class TestPalkkalajinValinta : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listaTyypinMukaan_data();
    void listaTyypinMukaan();
    void toinenRivityyppiEiValittavissa();
    void kirjoitettuHaku_data();
    void kirjoitettuHaku();
    void otsikkoOhitetaan();
    void vastapalkkalajiaEiValita();
    void peruutusNollaa();
    void suosikkiPoistuuListalta();
    void suorituslajiRajaa();

private:
    QList<int> listatut(TFormPalkkalajinValinta &valinta);
    std::unique_ptr<PalkkalomakeKehys> k;
};

void TestPalkkalajinValinta::init()
{
    k = std::make_unique<PalkkalomakeKehys>();
}

void TestPalkkalajinValinta::cleanup()
{
    k.reset();
}

QList<int> TestPalkkalajinValinta::listatut(TFormPalkkalajinValinta &valinta)
{
    QList<int> numerot;
    TVNQuery &q = valinta.kysely();
    for (int i = 0; i < q.recordCount(); ++i)
        numerot << q.valueAt(i, q.fieldByName(QStringLiteral("PLNro")).index()).toInt();
    return numerot;
}

void TestPalkkalajinValinta::listaTyypinMukaan_data()
{
    QTest::addColumn<int>("tyyppi");
    QTest::addColumn<bool>("otsikot");
    QTest::addColumn<QList<int>>("numerot");
    QTest::newRow("tulot") << 3 << false << QList<int> {1110, 1111, 1120, 1410, 1420, 2110};
    QTest::newRow("tulot otsikoin") << 3 << true << QList<int> {1000, 1110, 1111, 1120, 1410, 1420, 2110, 8000};
    QTest::newRow("vähennykset") << 4 << false << QList<int> {5100, 5600, 8410};
}

void TestPalkkalajinValinta::listaTyypinMukaan()
{
    QFETCH(int, tyyppi);
    QFETCH(bool, otsikot);
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = tyyppi;
    valinta.NaytaOtsikot = otsikot;
    valinta.show();
    QTEST(listatut(valinta), "numerot");
}

void TestPalkkalajinValinta::toinenRivityyppiEiValittavissa()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.show();
    QVERIFY(!valinta.rbVahennykset->isEnabled());
    QVERIFY(valinta.rbTulot->isChecked());
    valinta.Tyyppi = 4;
    valinta.hide();
    valinta.show();
    QVERIFY(!valinta.rbTulot->isEnabled());
}

void TestPalkkalajinValinta::kirjoitettuHaku_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<int>("plNro");
    QTest::newRow("numeron alku") << "14" << 1410;
    QTest::newRow("numeron alku 112") << "112" << 1120;
    QTest::newRow("nimen alku") << "kilo" << 5600;
    QTest::newRow("nimi isoin kirjaimin") << "TUNT" << 1111;
}

void TestPalkkalajinValinta::kirjoitettuHaku()
{
    QFETCH(QString, teksti);
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.show();
    QTest::keyClicks(valinta.PLGrid, teksti);
    QCOMPARE(valinta.HakuTeksti->text(), teksti);
    QTEST(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), "plNro");
    // Backspace shortens the text; an arrow key clears it.
    QTest::keyClick(valinta.PLGrid, Qt::Key_Backspace);
    QCOMPARE(valinta.HakuTeksti->text(), teksti.chopped(1));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Down);
    QVERIFY(valinta.HakuTeksti->text().isEmpty());
}

void TestPalkkalajinValinta::otsikkoOhitetaan()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 0;
    valinta.show();
    TVNQuery &q = valinta.kysely();
    // The list starts on a heading: the cursor goes to the row below it.
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 1110);
    QVERIFY(q.locate(QStringLiteral("PLNro"), 5600));
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 8110);
    q.prior();
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 5600);
}

void TestPalkkalajinValinta::vastapalkkalajiaEiValita()
{
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.Tyyppi = 4;
    valinta.show();
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 5100));
    valinta.Act_OKExecute();
    QVERIFY(valinta.OnVastapalkkalaji);
    QVERIFY(valinta.isVisible());
    QCOMPARE(viestit.virheet, QStringList {QStringLiteral(
        "Et voi lisätä vastapalkkalajia suoraan riville. \nSe tulee automaattisesti riville kun lisäät kyseisen "
        "palkkalajin pääpalkkalajin.")});
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 5600));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, 5600);
    QCOMPARE(valinta.result(), int(QDialog::Accepted));
}

void TestPalkkalajinValinta::peruutusNollaa()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.show();
    valinta.PLNro = 1111;
    QTest::keyClick(valinta.PLGrid, Qt::Key_Escape);
    QCOMPARE(valinta.PLNro, 0);
    QCOMPARE(valinta.result(), int(QDialog::Rejected));
}

void TestPalkkalajinValinta::suosikkiPoistuuListalta()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.show();
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 1120));
    valinta.Act_SuosikkiExecute();
    QVERIFY(!listatut(valinta).contains(1120));
    QCOMPARE(k->arvo(QStringLiteral("SELECT PLSuosikki FROM VN_PALKKALAJIT WHERE PLNro = 1120")).toInt(), 0);
    valinta.rbKaikki->click();
    QVERIFY(listatut(valinta).contains(1120));
}

void TestPalkkalajinValinta::suorituslajiRajaa()
{
    {
        Database perus;
        perus.open(k->yritys->perusHakemisto());
        perus.execute(QStringLiteral("UPDATE VN_Suorituslajit SET SLTunnukset = '-P-' WHERE Tunnus = 1100"));
    }
    // Only the hourly pay fits the main job.
    k->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLSuorituslaji = NULL"));
    k->palkkalajille(1111, QStringLiteral("PLSuorituslaji"), 1100);
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.Suorituslaji = 1100;
    valinta.NaytaOtsikot = false;
    valinta.show();
    QCOMPARE(listatut(valinta), QList<int> {1111});
}

VX_TEST_MAIN(TestPalkkalajinValinta)
#include "tst_palkkalajinvalinta.moc"
