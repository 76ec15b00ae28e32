#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "filings/tax/formvuosiilm.h"
#include "filings/tax/formvuosiilmkorjaus.h"
#include "filings/tax/vuosiilmoitus.h"
#include "platform/format/formatfloat.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "printing/tulosta.h"
#include "vuosiilmoitusyritys.h"
#include "printing/raporttiteksti.h"

#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QSet>
#include <QtTest>
#include "testimain.h"
#include "aiemmattiedostot.h"

namespace {

// The window's printout, printed with "Tulosta" into a PDF, as text.
QString tulosteenTeksti(TFormVuosiIlm &ikkuna)
{
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("vuosi.pdf"));
    ikkuna.Tulostus().RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    ikkuna.Tulostus().RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    QTest::mouseClick(ikkuna.btnTulosta, Qt::LeftButton);
    return pdfTeksti(pdf);
}

QStringList tiedostot(const QString &kansio)
{
    return QDir(kansio).entryList({QStringLiteral("vuosiilm-*")}, QDir::Files, QDir::Name);
}

QStringList rivit(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int sarakeNimelta(TKQDBGrid &grid, const QString &kentta)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.fieldOf(c)->name().compare(kentta, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The grid's row whose cell of `kentta` shows `arvo`; -1 for none.
int riviArvolla(TKQDBGrid &grid, const QString &kentta, const QString &arvo)
{
    const int sarake = sarakeNimelta(grid, kentta);
    for (int r = 0; sarake >= 0 && r < grid.model()->rowCount(); ++r)
        if (grid.model()->index(r, sarake).data().toString() == arvo)
            return r;
    return -1;
}

// Clicks the cell of `kentta` on the grid's row `rivi`, opens its editor
// with F2 and types `teksti` over its text, the editor left open.
void kirjoitaAvoimeen(TKQDBGrid &grid, const QString &kentta, const QString &teksti, int rivi)
{
    const int sarake = sarakeNimelta(grid, kentta);
    QVERIFY2(sarake >= 0, qPrintable(kentta));
    const QModelIndex solu = grid.model()->index(rivi, sarake);
    grid.scrollTo(solu);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(solu).center());
    QTRY_COMPARE(grid.currentIndex().column(), sarake);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTRY_VERIFY(grid.openEditor());
    auto *editori = qobject_cast<QLineEdit *>(grid.openEditor());
    QVERIFY(editori);
    editori->selectAll();
    QTest::keyClicks(editori, teksti);
}

// As kirjoitaAvoimeen on the row `rivi` (the first unless told), then
// Enter: the cell takes the text and its editor closes.
void kirjoitaSoluun(TKQDBGrid &grid, const QString &kentta, const QString &teksti, int rivi = 0)
{
    kirjoitaAvoimeen(grid, kentta, teksti, rivi);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(grid.openEditor(), Qt::Key_Return);
    QTRY_VERIFY(!grid.openEditor());
}

// A text the cell refuses, typed in and left by `jatko` (Enter unless
// told): the refusal shows once in `viestit`, the text stays in the open
// editor of its cell, selected, with the focus, for correction; Esc then
// gives it up and the cell shows `ennen` again.
void hylattySoluun(TKQDBGrid &grid, const QString &kentta, const QString &teksti, const QStringList &viestit,
                   int rivi = 0, const std::function<void()> &jatko = {})
{
    const QString ennen = grid.model()->index(rivi, sarakeNimelta(grid, kentta)).data().toString();
    kirjoitaAvoimeen(grid, kentta, teksti, rivi);
    if (QTest::currentTestFailed())
        return;
    if (jatko)
        jatko();
    else
        QTest::keyClick(grid.openEditor(), Qt::Key_Return);
    QTRY_COMPARE(viestit.size(), 1);
    auto *auki = qobject_cast<QLineEdit *>(grid.openEditor());
    QVERIFY(auki);
    QCOMPARE(grid.currentIndex(), grid.model()->index(rivi, sarakeNimelta(grid, kentta)));
    QCOMPARE(auki->text(), teksti);
    QTRY_VERIFY(auki->hasFocus());
    QCOMPARE(auki->selectedText(), teksti);
    QCoreApplication::processEvents();
    QCOMPARE(viestit.size(), 1);
    QTest::keyClick(auki, Qt::Key_Escape);
    QTRY_VERIFY(!grid.openEditor());
    QCOMPARE(grid.model()->index(rivi, sarakeNimelta(grid, kentta)).data().toString(), ennen);
}

} // namespace

class TstFormVuosiIlm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ehdottaaVuotta_data();
    void ehdottaaVuotta();
    void keraysLukitseeAsetukset();
    void vuosiAlueenUlkopuolelta();
    void kirjoitettuVuosiKomennolla_data();
    void kirjoitettuVuosiKomennolla();
    void kirjoittaaValitutOsat_data();
    void kirjoittaaValitutOsat();
    void tyhjaOsaEiTulostuEikaKirjoitu();
    void korjausYhteenvetoonTiedostoon();
    void korjausTiedostoon_data();
    void korjausTiedostoon();
    void korjausKomennolla_data();
    void korjausKomennolla();
    void komentoHylkayksenViestinAikana();
    void korjattuYhteenvedonTuloste();
    void ilmanYtunnustaEiTiedostoja_data();
    void ilmanYtunnustaEiTiedostoja();
    void tunnusLuetaanKuinLaatikossa();
    void tulosteNayttaaKorjatut();
    void maavuokraJaaPoisIlmoittaen();
    void myohempaaVuottaEiMuodosteta_data();
    void myohempaaVuottaEiMuodosteta();
    void tunnukseltonOsaJaaKirjoittamatta_data();
    void tunnukseltonOsaJaaKirjoittamatta();
    void kirjoittamattomanOsanAiempiTiedostoNimetaan_data();
    void kirjoittamattomanOsanAiempiTiedostoNimetaan();
    void tulosteenSummatOvatTiedostojen();
    void yhteenvedonTulosteOnTiedoston_data();
    void yhteenvedonTulosteOnTiedoston();
    void korjauksenOtsikotMahtuvat();
    void vaaraTunnusKorjataanRivilla();
    void saajienMaaraOnTiedoston();
    void korjausMahtuuNaytolle_data();
    void korjausMahtuuNaytolle();

private:
    // The window on the pay year typed into its year field, collected.
    void kerattyVuosi(TFormVuosiIlm &ikkuna, int vuosi);
    QString sahkoinen() const { return OhjaustiedotOlio->GetSahkoinenIlmoitusPolku(); }
    QString kausivero() const { return OhjaustiedotOlio->GetKausiveroPolku(); }

    std::unique_ptr<VuosiIlmoitusYritys> m_yritys;
    Viestit m_viestit;
};

void TstFormVuosiIlm::init()
{
    m_yritys = std::make_unique<VuosiIlmoitusYritys>(QList<int>{2016});
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
}

void TstFormVuosiIlm::cleanup()
{
    AsetaMuistioEsittaja(nullptr);
    m_yritys.reset();
}

void TstFormVuosiIlm::kerattyVuosi(TFormVuosiIlm &ikkuna, int vuosi)
{
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    ikkuna.EditPalkkavuosi->setFocus();
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ikkuna.EditPalkkavuosi, QString::number(vuosi));
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_Tab);
    QCOMPARE(ikkuna.EditPalkkavuosi->value(), vuosi);
    QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
}

void TstFormVuosiIlm::ehdottaaVuotta_data()
{
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<int>("vuosi");
    QTest::newRow("tammikuu") << QDate(2017, 1, 31) << 2016;
    QTest::newRow("helmikuu") << QDate(2017, 2, 1) << 2017;
    QTest::newRow("joulukuu") << QDate(2016, 12, 31) << 2016;
    // The last year the tax administration takes the notification for.
    QTest::newRow("2019 tammikuu") << QDate(2019, 1, 15) << 2018;
    QTest::newRow("2019 helmikuu") << QDate(2019, 2, 1) << 2018;
    QTest::newRow("2026") << QDate(2026, 6, 10) << 2018;
    // The first year the layout written is for.
    QTest::newRow("2015 tammikuu") << QDate(2015, 1, 15) << 2015;
}

void TstFormVuosiIlm::ehdottaaVuotta()
{
    QFETCH(QDate, tanaan);
    Clock::FixedScope kello(QDateTime(tanaan, QTime(9, 0)));
    TFormVuosiIlm ikkuna;
    QTEST(ikkuna.EditPalkkavuosi->value(), "vuosi");
    // A later year than the proposed one is explained: the last year the tax
    // administration takes, what replaced the notification, and that this
    // program does not make the incomes register's reports.
    const bool rajattu = tanaan.year() > 2019 || (tanaan.year() == 2019 && tanaan.month() > 1);
    QCOMPARE(!ikkuna.lblVuosiPerustelu->isHidden(), rajattu);
    if (rajattu) {
        for (const QString &osa : {QStringLiteral("Vuosi 2018 ehdotetaan, koska se on viimeinen, jolta tämä ilmoitus "
                                                  "annetaan Verohallinnolle."),
                                   QStringLiteral("tulorekisteriin"),
                                   QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")})
            QVERIFY2(ikkuna.lblVuosiPerustelu->text().contains(osa), qPrintable(ikkuna.lblVuosiPerustelu->text()));
    } else {
        QCOMPARE(ikkuna.lblVuosiPerustelu->text(), QString());
    }
    QCOMPARE(ikkuna.windowTitle(), QStringLiteral("Vuosi-ilmoituksen muodostaminen"));
    for (QCheckBox *cb : {ikkuna.cbErittely, ikkuna.cbLahdeverot, ikkuna.cbYhteenveto})
        QVERIFY(cb->isChecked());
    for (QPushButton *b : {ikkuna.btnTulosta, ikkuna.btnKorjaa, ikkuna.btnKonekielinen})
        QVERIFY(!b->isEnabled());
}

void TstFormVuosiIlm::keraysLukitseeAsetukset()
{
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QCOMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Asetukset"));
    for (QPushButton *b : {ikkuna.btnTulosta, ikkuna.btnKorjaa, ikkuna.btnKonekielinen})
        QVERIFY(b->isEnabled());
    QVERIFY(!ikkuna.EditPalkkavuosi->isEnabled());
    QVERIFY(!ikkuna.gbMuodostetaan->isEnabled());
    QVERIFY(ikkuna.btnTulosta->hasFocus());
    QCOMPARE(TulostusVuosi, 2016);
    QCOMPARE(DModVN->RxMdSaajakohtainen->recordCount(), 3);

    QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
    QCOMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Muodosta aineisto"));
    for (QPushButton *b : {ikkuna.btnTulosta, ikkuna.btnKorjaa, ikkuna.btnKonekielinen})
        QVERIFY(!b->isEnabled());
    QVERIFY(ikkuna.EditPalkkavuosi->isEnabled());
    QVERIFY(ikkuna.gbMuodostetaan->isEnabled());
}

// A year typed with a digit too many stays typed, refused: nothing is
// collected, neither for it nor for its first four digits.
void TstFormVuosiIlm::vuosiAlueenUlkopuolelta()
{
    TFormVuosiIlm ikkuna;
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    Viestivahti vahti;
    ikkuna.EditPalkkavuosi->setFocus();
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ikkuna.EditPalkkavuosi, QStringLiteral("20166"));
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_Tab);
    const QString viesti = QStringLiteral("Palkkavuosi: \"20166\" ei käy: anna kokonaisluku väliltä 1000–3000.");
    QTRY_COMPARE(vahti.nahdyt, QStringList{viesti});
    QCOMPARE(ikkuna.EditPalkkavuosi->text(), QStringLiteral("20166"));
    QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
    QTRY_COMPARE(vahti.nahdyt, QStringList({viesti, viesti}));
    QCOMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Muodosta aineisto"));
    QVERIFY(!ikkuna.btnTulosta->isEnabled());
    QVERIFY(ikkuna.EditPalkkavuosi->isEnabled());
    QVERIFY(m_viestit.viestit.isEmpty());
}

// The year typed and a command given at once, without Tab: "Muodosta
// aineisto" by a click or its accelerator collects the typed year,
// whose files then carry it; Esc or the X closes the window, giving a year
// out of range up. Such a year stops every other command, stays in its box,
// marked, and is named by the box's caption; nothing is collected or written.
void TstFormVuosiIlm::kirjoitettuVuosiKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kirjoitettu");
    for (const char *tapa : {"napsautus", "Alt+M", "Esc", "X"}) {
        QTest::addRow("%s, 2016", tapa) << QString::fromLatin1(tapa) << "2016";
        QTest::addRow("%s, 20166", tapa) << QString::fromLatin1(tapa) << "20166";
    }
}

void TstFormVuosiIlm::kirjoitettuVuosiKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kirjoitettu);
    TFormVuosiIlm ikkuna;
    ikkuna.show();
    ikkuna.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
    const auto sulje = qScopeGuard([&ikkuna] { suljeKesken(&ikkuna); });
    QVERIFY(ikkuna.EditPalkkavuosi->value() != 2016);
    TulostusVuosi = 0;
    Viestivahti vahti;
    QSpinBox *vuosi = ikkuna.EditPalkkavuosi;
    QTest::mouseClick(vuosi, Qt::LeftButton, {}, QPoint(8, vuosi->height() / 2));
    QTest::keyClick(vuosi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vuosi, kirjoitettu);
    QVERIFY(vuosi->hasFocus());
    if (tapa == QLatin1String("napsautus"))
        QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
    else if (tapa == QLatin1String("Alt+M"))
        QTest::keyClick(vuosi, Qt::Key_M, Qt::AltModifier);
    else if (tapa == QLatin1String("Esc"))
        QTest::keyClick(vuosi, Qt::Key_Escape);
    else
        ikkuna.close();
    const bool luopuu = tapa == QLatin1String("Esc") || tapa == QLatin1String("X");
    if (kirjoitettu == QLatin1String("20166") && !luopuu) {
        QTRY_COMPARE(vahti.nahdyt,
                     QStringList{QStringLiteral("Palkkavuosi: \"20166\" ei käy: anna kokonaisluku väliltä 1000–3000.")});
        QVERIFY(ikkuna.isVisible());
        QCOMPARE(vuosi->text(), kirjoitettu);
        QVERIFY(OnHylatty(vuosi));
        QTRY_VERIFY(vuosi->hasFocus());
        QCOMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Muodosta aineisto"));
        QVERIFY(!ikkuna.btnKonekielinen->isEnabled());
        QCOMPARE(TulostusVuosi, 0);
        QVERIFY(m_viestit.viestit.isEmpty());
        return;
    }
    if (luopuu) {
        QTRY_VERIFY(!ikkuna.isVisible());
        QCOMPARE(vahti.nahdyt, QStringList());
        QCOMPARE(TulostusVuosi, 0);
        return;
    }
    QTRY_COMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Asetukset"));
    QCOMPARE(vahti.nahdyt, QStringList());
    QCOMPARE(TulostusVuosi, 2016);
    QCOMPARE(DModVN->RxMdSaajakohtainen->recordCount(), 3);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QCOMPARE(tiedostot(sahkoinen()), QStringList({"vuosiilm-2016-lähdevero-1234567-1.txt",
                                                  "vuosiilm-2016-saajakohtaiset-1234567-1.txt",
                                                  "vuosiilm-2016-yhteenveto-1234567-1.txt"}));
}

void TstFormVuosiIlm::kirjoittaaValitutOsat_data()
{
    QTest::addColumn<bool>("kopio");
    QTest::addColumn<bool>("lahdevero");
    QTest::newRow("kopioineen") << true << true;
    QTest::newRow("ilman kopiota") << false << true;
    QTest::newRow("ilman lähdeveroa") << true << false;
}

void TstFormVuosiIlm::kirjoittaaValitutOsat()
{
    QFETCH(bool, kopio);
    QFETCH(bool, lahdevero);
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, kopio);
    TFormVuosiIlm ikkuna;
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    if (!lahdevero)
        QTest::mouseClick(ikkuna.cbLahdeverot, Qt::LeftButton, {}, QPoint(5, ikkuna.cbLahdeverot->height() / 2));
    QCOMPARE(ikkuna.cbLahdeverot->isChecked(), lahdevero);
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);

    QStringList odotetut{"vuosiilm-2016-saajakohtaiset-1234567-1.txt", "vuosiilm-2016-yhteenveto-1234567-1.txt"};
    if (lahdevero)
        odotetut.insert(0, "vuosiilm-2016-lähdevero-1234567-1.txt");
    QCOMPARE(tiedostot(sahkoinen()), odotetut);
    QStringList kopiot;
    if (kopio) {
        kopiot = QStringList{"vuosiilm-2016-saajakohtaiset_kopio-1234567-1.txt",
                             "vuosiilm-2016-yhteenveto_kopio-1234567-1.txt"};
        if (lahdevero)
            kopiot.insert(0, "vuosiilm-2016-lähdevero_kopio-1234567-1.txt");
    }
    QCOMPARE(tiedostot(kausivero()), kopiot);
    for (const QString &nimi : odotetut)
        QVERIFY(QFileInfo(sahkoinen() + nimi).size() > 0);
    for (const QString &nimi : kopiot) {
        QFile a(sahkoinen() + QString(nimi).remove(QStringLiteral("_kopio"))), b(kausivero() + nimi);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString viesti = m_viestit.viestit.first();
    // The list starts with its heading and holds one file a line, as many as made.
    QVERIFY2(viesti.startsWith(QStringLiteral("Seuraavat vuosi-ilmoitus tiedostot tehty : \n\r")), qPrintable(viesti));
    QCOMPARE(viesti.split(QStringLiteral("\n\r")).size(), 1 + odotetut.size() + kopiot.size());
    for (const QString &nimi : odotetut)
        QVERIFY2(viesti.contains(sahkoinen() + nimi), qPrintable(viesti));
    for (const QString &nimi : kopiot)
        QVERIFY2(viesti.contains(kausivero() + nimi), qPrintable(viesti));
}

void TstFormVuosiIlm::tyhjaOsaEiTulostuEikaKirjoitu()
{
    // No pay taxed at source in the year: that part has nothing, though checked.
    m_yritys->yritys.sql(QStringLiteral("DELETE FROM VN_PALKAT WHERE PKSuorituslaji IN (1310, 1320)"));
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QVERIFY(ikkuna.cbLahdeverot->isChecked());
    QVERIFY(ikkuna.Erittely && !ikkuna.Lahdeverot && ikkuna.Yhteenveto);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QCOMPARE(tiedostot(sahkoinen()), (QStringList{"vuosiilm-2016-saajakohtaiset-1234567-1.txt",
                                                  "vuosiilm-2016-yhteenveto-1234567-1.txt"}));

    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString teksti = tulosteenTeksti(ikkuna);
        QVERIFY2(teksti.contains(QStringLiteral("Vuosi-ilmoitus: saajakohtaiset tiedot")), qPrintable(teksti));
        QVERIFY2(teksti.contains(QStringLiteral("Vuosi-ilmoitus: yhteenveto")), qPrintable(teksti));
        QVERIFY2(!teksti.contains(QStringLiteral("lähdeveron alaiset")), qPrintable(teksti));
    }

    // Back to the settings and collected again, the part is wanted once more.
    QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
    QVERIFY(ikkuna.Lahdeverot);
}

void TstFormVuosiIlm::korjausYhteenvetoonTiedostoon()
{
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QStringList varoitukset;
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        QCOMPARE(korjaus.windowTitle(), QStringLiteral("Vuosi-ilmoitustietojen korjaus"));
        QCOMPARE(korjaus.PageControl1->currentIndex(), 0);
        // A text that is not an amount is refused in the cell with a message.
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            varoitukset << laatikko.text();
            laatikko.accept();
            // The window manager gives the window under the box the focus back.
            korjaus.activateWindow();
        });
        hylattySoluun(*korjaus.gridSaajakohtainen, QStringLiteral("KOHTA15"), QStringLiteral("8x0,10"), varoitukset);
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(2).center());
        QCOMPARE(korjaus.PageControl1->currentWidget(), korjaus.tabYhteenveto);
        // The summary grid shows the year and the figures to check.
        QStringList sarakkeet;
        for (int c = 0; c < korjaus.gridYhteenveto->columnCount(); ++c)
            sarakkeet << korjaus.gridYhteenveto->fieldOf(c)->name();
        QCOMPARE(sarakkeet, (QStringList{"KOHTA602", "KOHTA614", "KOHTA630", "KOHTA631", "KOHTA650"}));
        // Under titles that say what each figure is, not the column names.
        QStringList otsikot;
        for (int c = 0; c < korjaus.gridYhteenveto->columnCount(); ++c)
            otsikot << korjaus.gridYhteenveto->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(otsikot, (QStringList{"Vuosi", "Vuokrat yhteensä (614)", "Työnantajan sosiaaliturvamaksu",
                                       "Sairausvakuutusmaksusta tehtävät vähennykset (631)",
                                       "Käsin annettava summa (650)"}));
        for (TKQDBGrid *grid : {korjaus.gridSaajakohtainen, korjaus.gridLahdevero}) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString otsikko = grid->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(!otsikko.contains(QStringLiteral("KOHTA"), Qt::CaseInsensitive) && otsikko != u"SLTUNNUS"
                             && otsikko != u"SLTunnus",
                         qPrintable(otsikko));
            }
        }
        kirjoitaSoluun(*korjaus.gridYhteenveto, QStringLiteral("KOHTA631"), QStringLiteral("1 118,73"));
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    QCOMPARE(varoitukset.size(), 1);
    QVERIFY2(varoitukset.first().contains(QStringLiteral("Sarakkeeseen Ennakonpidätys (115) kelpaa vain rahamäärä")),
             qPrintable(varoitukset.first()));
    QVERIFY(varoitukset.first().contains(QStringLiteral("8x0,10")));
    DModVN->RxMdSaajakohtainen->first();
    QCOMPARE(DModVN->RxMdSaajakohtainen->fieldByName(QStringLiteral("KOHTA15")).asFloat(), 820.10);

    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    const QStringList yhteenveto = rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-yhteenveto-1234567-1.txt"));
    QVERIFY2(yhteenveto.contains(QStringLiteral("631:1118,73")), qPrintable(yhteenveto.join(u'\n')));
    QVERIFY(rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt"))
                .contains(QStringLiteral("115:820,10")));
}

void TstFormVuosiIlm::korjausTiedostoon_data()
{
    // The grid's page, the row (the cell of a column showing a value), the
    // column corrected and what is typed.
    QTest::addColumn<int>("sivu");
    QTest::addColumn<QString>("hakuSarake");
    QTest::addColumn<QString>("hakuArvo");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("teksti");
    // The part's file and the lines it must then hold (none when refused)
    // and must not hold.
    QTest::addColumn<QString>("osa");
    QTest::addColumn<QStringList>("rivit");
    QTest::addColumn<QStringList>("eiRiveja");
    // A text of the refusal; empty when the cell takes the value.
    QTest::addColumn<QString>("hylkays");
    const QString saajat = QStringLiteral("saajakohtaiset"), lahde = QStringLiteral("lähdevero"),
                  yhteenveto = QStringLiteral("yhteenveto");
    const QString aalto = QStringLiteral("010170-123F");
    const QString kokoava = QStringLiteral("mukaan rivi on koottu palkoista");
    // The payee itemisation (Aalto Aino): identity, names, every amount and mark.
    QTest::newRow("saajat Hetu") << 0 << "Hetu" << aalto << "Hetu" << "010150-123A" << saajat
                                 << QStringList{"083:010150-123A"} << QStringList{"083:" + aalto} << QString();
    QTest::newRow("saajat Sukunimi") << 0 << "Hetu" << aalto << "Sukunimi" << "Koivu" << saajat
                                     << QStringList{"085:Koivu Aino"} << QStringList{"085:Aalto Aino"} << QString();
    QTest::newRow("saajat Etunimet") << 0 << "Hetu" << aalto << "Etunimet" << "Aino Maria" << saajat
                                     << QStringList{"085:Aalto Aino Maria"} << QStringList{"085:Aalto Aino"} << QString();
    for (const char *k : {"14", "15", "16", "17", "20", "21", "30", "35", "36", "40", "41", "50", "56", "57", "180",
                          "181", "182"}) {
        const QString kohta = QString::fromLatin1(k);
        QTest::addRow("saajat KOHTA%s", k) << 0 << "Hetu" << aalto << "KOHTA" + kohta << "9876,54" << saajat
                                           << QStringList{(kohta.size() == 2 ? "1" + kohta : kohta) + ":9876,54"}
                                           << QStringList() << QString();
    }
    for (const char *k : {"22", "55"})
        QTest::addRow("saajat KOHTA%s", k) << 0 << "Hetu" << aalto << QStringLiteral("KOHTA") + QLatin1String(k) << "987"
                                           << saajat << QStringList{QStringLiteral("1") + QLatin1String(k) + ":987"}
                                           << QStringList() << QString();
    for (const char *k : {"24", "25", "42", "43", "44", "45", "46", "51", "52", "53", "54"})
        QTest::addRow("saajat KOHTA%s", k) << 0 << "Hetu" << aalto << QStringLiteral("KOHTA") + QLatin1String(k) << "1"
                                           << saajat << QStringList{QStringLiteral("1") + QLatin1String(k) + ":1"}
                                           << QStringList() << QString();
    QTest::newRow("saajat KOHTA23") << 0 << "Hetu" << aalto << "KOHTA23" << "x" << saajat << QStringList{"123:X"}
                                    << QStringList() << QString();
    // The columns a row is gathered by, its number and the last pay date.
    for (const char *k : {"SLTUNNUS", "TekijaNro", "Suorituslaji", "KOHTA3"})
        QTest::addRow("saajat %s", k) << 0 << "Hetu" << aalto << QString::fromLatin1(k) << "9" << saajat
                                      << QStringList() << QStringList() << kokoava;
    QTest::newRow("saajat Rivinro") << 0 << "Hetu" << aalto << "Rivinro" << "9" << saajat << QStringList()
                                    << QStringList() << "rivinumero";
    QTest::newRow("saajat KOHTA112") << 0 << "Hetu" << aalto << "KOHTA112" << "1.1.2016" << saajat << QStringList()
                                     << QStringList() << "viimeisin maksupäivä";
    // Work compensation to a business ID is filed month by month from the
    // pays: its identity and name are corrected, its amounts are not.
    const QString urakointi = QStringLiteral("7654321-2");
    QTest::newRow("kuukausittain Hetu") << 0 << "Hetu" << urakointi << "Hetu" << "2345678-0" << saajat
                                        << QStringList{"083:2345678-0", "114:1000,00", "115:130,00", "114:500,00"}
                                        << QStringList{"083:" + urakointi} << QString();
    QTest::newRow("kuukausittain nimi") << 0 << "Hetu" << urakointi << "Sukunimi" << "Urakointi Ab" << saajat
                                        << QStringList{"085:Urakointi Ab"} << QStringList{"085:Urakointi Oy"} << QString();
    QTest::newRow("kuukausittain KOHTA14") << 0 << "Hetu" << urakointi << "KOHTA14" << "1600,00" << saajat
                                           << QStringList() << QStringList() << "ilmoitetaan kuukausittain";
    QTest::newRow("kuukausittain KOHTA15") << 0 << "Hetu" << urakointi << "KOHTA15" << "200,00" << saajat
                                           << QStringList() << QStringList() << "ilmoitetaan kuukausittain";
    // The source-tax itemisation (Berg Bo).
    const QString berg = QStringLiteral("Berg");
    QTest::newRow("lähdevero hetu") << 1 << "Sukunimi" << berg << "hetu" << "010150-123A" << lahde
                                    << QStringList{"083:010150-123A"} << QStringList() << QString();
    QTest::newRow("lähdevero Sukunimi") << 1 << "Sukunimi" << berg << "Sukunimi" << "Bergman" << lahde
                                        << QStringList{"307:Bergman"} << QStringList{"307:Berg"} << QString();
    QTest::newRow("lähdevero Etunimet") << 1 << "Sukunimi" << berg << "Etunimet" << "Bo Erik" << lahde
                                        << QStringList{"308:Bo Erik"} << QStringList{"308:Bo"} << QString();
    for (const char *k : {"17", "18", "19", "20", "21", "22", "24", "29"})
        QTest::addRow("lähdevero KOHTA%s", k) << 1 << "Sukunimi" << berg << QStringLiteral("KOHTA") + QLatin1String(k)
                                              << "9876,54" << lahde
                                              << QStringList{QStringLiteral("3") + QLatin1String(k) + ":9876,54"}
                                              << QStringList() << QString();
    QTest::newRow("lähdevero KOHTA27") << 1 << "Sukunimi" << berg << "KOHTA27" << "5" << lahde << QStringList()
                                       << QStringList() << "vain suorituslajilla A9";
    for (const char *k : {"Tekijanro", "Suorituslaji", "SLTunnus", "KOHTA3"})
        QTest::addRow("lähdevero %s", k) << 1 << "Sukunimi" << berg << QString::fromLatin1(k) << "9" << lahde
                                         << QStringList() << QStringList() << kokoava;
    // The summary.
    for (const char *k : {"614", "631", "650"})
        QTest::addRow("yhteenveto KOHTA%s", k) << 2 << QString() << QString() << QStringLiteral("KOHTA") + QLatin1String(k)
                                               << "9876,54" << yhteenveto
                                               << QStringList{QLatin1String(k) + QStringLiteral(":9876,54")}
                                               << QStringList() << QString();
    // No amount of the notification is below zero: each column refuses
    // "-100", saying so, and keeps its value; zero is taken.
    const QString negatiivinen = QStringLiteral("\"-100,00\" on negatiivinen");
    for (const char *k : {"14", "15", "16", "17", "20", "21", "22", "24", "25", "30", "35", "36", "40", "41", "42",
                          "50", "51", "55", "56", "57", "180", "181", "182"})
        QTest::addRow("saajat KOHTA%s -100", k) << 0 << "Hetu" << aalto << QStringLiteral("KOHTA") + QLatin1String(k)
                                                << "-100" << saajat << QStringList() << QStringList() << negatiivinen;
    for (const char *k : {"17", "18", "19", "20", "21", "22", "24", "29"})
        QTest::addRow("lähdevero KOHTA%s -100", k) << 1 << "Sukunimi" << berg
                                                   << QStringLiteral("KOHTA") + QLatin1String(k) << "-100" << lahde
                                                   << QStringList() << QStringList() << negatiivinen;
    for (const char *k : {"614", "631", "650"})
        QTest::addRow("yhteenveto KOHTA%s -100", k) << 2 << QString() << QString()
                                                    << QStringLiteral("KOHTA") + QLatin1String(k) << "-100"
                                                    << yhteenveto << QStringList() << QStringList() << negatiivinen;
    QTest::newRow("saajat KOHTA14 0") << 0 << "Hetu" << aalto << "KOHTA14" << "0" << saajat
                                      << QStringList{"083:" + aalto, "114:0,00"} << QStringList() << QString();
    QTest::newRow("lähdevero KOHTA17 0") << 1 << "Sukunimi" << berg << "KOHTA17" << "0" << lahde
                                         << QStringList{"317:0,00"} << QStringList() << QString();
    QTest::newRow("yhteenveto KOHTA631 0") << 2 << QString() << QString() << "KOHTA631" << "0" << yhteenveto
                                           << QStringList{"631:0,00"} << QStringList() << QString();
    QTest::newRow("yhteenveto KOHTA602") << 2 << QString() << QString() << "KOHTA602" << "2015" << yhteenveto
                                         << QStringList() << QStringList() << kokoava;
    QTest::newRow("yhteenveto KOHTA630") << 2 << QString() << QString() << "KOHTA630" << "1,00" << yhteenveto
                                         << QStringList() << QStringList() << "sosiaaliturvamaksu";
}

// Every cell the correction grids take is what the file then carries; a
// cell whose correction no file or printout would carry refuses what is
// typed, saying why, and keeps its value.
void TstFormVuosiIlm::korjausTiedostoon()
{
    QFETCH(int, sivu);
    QFETCH(QString, hakuSarake);
    QFETCH(QString, hakuArvo);
    QFETCH(QString, kentta);
    QFETCH(QString, teksti);
    QFETCH(QString, osa);
    QFETCH(QStringList, rivit);
    QFETCH(QStringList, eiRiveja);
    QFETCH(QString, hylkays);
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QStringList varoitukset;
    QString ennen, jalkeen;
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        TKQDBGrid *gridit[] = {korjaus.gridSaajakohtainen, korjaus.gridLahdevero, korjaus.gridYhteenveto};
        TKQDBGrid &grid = *gridit[sivu];
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(sivu).center());
        const int rivi = hakuSarake.isEmpty() ? 0 : riviArvolla(grid, hakuSarake, hakuArvo);
        QVERIFY2(rivi >= 0, qPrintable(hakuArvo));
        const int sarake = sarakeNimelta(grid, kentta);
        QVERIFY2(sarake >= 0, qPrintable(kentta));
        ennen = grid.model()->index(rivi, sarake).data().toString();
        Viestivahti vahti;
        if (hylkays.isEmpty())
            kirjoitaSoluun(grid, kentta, teksti, rivi);
        else
            hylattySoluun(grid, kentta, teksti, vahti.nahdyt, rivi);
        varoitukset = vahti.nahdyt;
        jalkeen = grid.model()->index(rivi, sarake).data().toString();
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    if (!hylkays.isEmpty()) {
        QCOMPARE(varoitukset.size(), 1);
        QVERIFY2(varoitukset.first().contains(hylkays), qPrintable(varoitukset.first()));
        QVERIFY2(varoitukset.first().contains(teksti), qPrintable(varoitukset.first()));
        QCOMPARE(jalkeen, ennen);
        return;
    }
    QVERIFY2(varoitukset.isEmpty(), qPrintable(varoitukset.join(u'\n')));
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    const QStringList tiedosto = ::rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-%1-1234567-1.txt").arg(osa));
    QVERIFY2(!tiedosto.isEmpty(), qPrintable(m_viestit.viestit.join(u'\n')));
    for (const QString &r : rivit)
        QVERIFY2(tiedosto.contains(r), qPrintable(r + u'\n' + tiedosto.join(u'\n')));
    for (const QString &r : eiRiveja)
        QVERIFY2(!tiedosto.contains(r), qPrintable(r + u'\n' + tiedosto.join(u'\n')));
}

void TstFormVuosiIlm::korjausKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<bool>("hylataan");
    for (const char *tapa : {"OK", "Alt+O", "Peruuta", "Alt+P", "välilehti", "X", "Tab", "toinen solu"}) {
        QTest::addRow("%s", tapa) << QString::fromUtf8(tapa) << QStringLiteral("9876,54") << false;
        QTest::addRow("%s, hylätty", tapa) << QString::fromUtf8(tapa) << QStringLiteral("98x") << true;
    }
}

// A figure typed into a correction cell, its editor still open, is taken by
// every command of the window however it starts (a button, its accelerator,
// a page tab, the window's X, Tab or a click on another cell): stored as
// typed, read back from the notification's rows. A text the cell refuses
// stops the command: the window stays on its page, the refusal shows once
// and the text stays in its cell, selected; Esc gives it up, and the
// command then runs with the stored figure.
void TstFormVuosiIlm::korjausKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, teksti);
    QFETCH(bool, hylataan);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    const QString aalto = QStringLiteral("010170-123F");
    MemDataset &saajat = *DModVN->RxMdSaajakohtainen;
    QVERIFY(saajat.locate(QStringLiteral("Hetu"), aalto));
    const double ennen = saajat.fieldByName(QStringLiteral("KOHTA14")).asFloat();
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        TKQDBGrid &grid = *korjaus.gridSaajakohtainen;
        const int rivi = riviArvolla(grid, QStringLiteral("Hetu"), aalto);
        QVERIFY(rivi >= 0);
        const auto komento = [&] {
            QWidget *kirjoitettava = QApplication::focusWidget() ? QApplication::focusWidget() : &korjaus;
            if (tapa == u"OK")
                QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
            else if (tapa == u"Alt+O")
                QTest::keyClick(kirjoitettava, Qt::Key_O, Qt::AltModifier);
            else if (tapa == u"Peruuta")
                QTest::mouseClick(korjaus.btnPeruuta, Qt::LeftButton);
            else if (tapa == u"Alt+P")
                QTest::keyClick(kirjoitettava, Qt::Key_P, Qt::AltModifier);
            else if (tapa == u"välilehti")
                QTest::mouseClick(korjaus.PageControl1->tabBar(), Qt::LeftButton, {},
                                  korjaus.PageControl1->tabBar()->tabRect(2).center());
            else if (tapa == u"X")
                korjaus.close();
            else if (tapa == u"Tab")
                QTest::keyClick(kirjoitettava, Qt::Key_Tab);
            else
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                                  grid.visualRect(grid.model()->index(rivi, sarakeNimelta(grid, QStringLiteral("Sukunimi"))))
                                      .center());
        };
        // Those that leave the window open end with OK.
        const auto loppuun = [&] {
            if (korjaus.isVisible())
                QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
            QVERIFY(!korjaus.isVisible());
        };
        Viestivahti vahti;
        if (!hylataan) {
            kirjoitaAvoimeen(grid, QStringLiteral("KOHTA14"), teksti, rivi);
            komento();
            QCOMPARE(vahti.nahdyt, QStringList());
            if (tapa == u"välilehti")
                QCOMPARE(korjaus.PageControl1->currentWidget(), korjaus.tabYhteenveto);
            loppuun();
            kayty = true;
            return;
        }
        hylattySoluun(grid, QStringLiteral("KOHTA14"), teksti, vahti.nahdyt, rivi, komento);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(vahti.nahdyt.first().contains(QStringLiteral("kelpaa vain rahamäärä")), qPrintable(vahti.nahdyt.first()));
        QVERIFY2(vahti.nahdyt.first().contains(teksti), qPrintable(vahti.nahdyt.first()));
        QVERIFY(korjaus.isVisible());
        QCOMPARE(korjaus.PageControl1->currentIndex(), 0);
        komento();
        loppuun();
        QCOMPARE(vahti.nahdyt.size(), 1);
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    QVERIFY(saajat.locate(QStringLiteral("Hetu"), aalto));
    QCOMPARE(saajat.fieldByName(QStringLiteral("KOHTA14")).asFloat(), hylataan ? ennen : 9876.54);
}

// A command given while the refusal's message box is open over the window
// (its OK button clicked, its accelerator) does nothing: the window
// under the box takes no click or key, the cell is not taken again and its
// text stays; once the box is answered, the text is there, selected, and the
// message was shown once.
void TstFormVuosiIlm::komentoHylkayksenViestinAikana()
{
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    MemDataset &saajat = *DModVN->RxMdSaajakohtainen;
    saajat.first();
    const double ennen = saajat.fieldByName(QStringLiteral("KOHTA14")).asFloat();
    QStringList viestit;
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        TKQDBGrid &grid = *korjaus.gridSaajakohtainen;
        bool nahty = false;
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            nahty = true;
            viestit << laatikko.text();
            QWindow *alla = korjaus.windowHandle();
            QTest::mouseClick(alla, Qt::LeftButton, {}, korjaus.btnOK->mapTo(&korjaus, korjaus.btnOK->rect().center()));
            QTest::keyClick(alla, Qt::Key_O, Qt::AltModifier);
            QCoreApplication::processEvents();
            QVERIFY(korjaus.isVisible());
            QVERIFY(laatikko.isVisible());
            laatikko.accept();
            korjaus.activateWindow();
        });
        hylattySoluun(grid, QStringLiteral("KOHTA14"), QStringLiteral("98x"), viestit);
        QVERIFY(nahty);
        QVERIFY(korjaus.isVisible());
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    QCOMPARE(viestit.size(), 1);
    saajat.first();
    QCOMPARE(saajat.fieldByName(QStringLiteral("KOHTA14")).asFloat(), ennen);
}

// The summary printout's paid and tax sums by code are those of the rows as
// corrected: Aalto's wages corrected from 4 100,50 to 5 000,00 make the P
// group 5 000,00 + 1 500,00 (Mäkinen), and Urakointi's monthly amounts stay.
void TstFormVuosiIlm::korjattuYhteenvedonTuloste()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        kirjoitaSoluun(*korjaus.gridSaajakohtainen, QStringLiteral("KOHTA14"), QStringLiteral("5000,00"));
        kirjoitaSoluun(*korjaus.gridSaajakohtainen, QStringLiteral("KOHTA15"), QStringLiteral("900,00"));
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    MemDataset &yhteenveto = *DModVN->RxMdYhteenveto;
    yhteenveto.first();
    QCOMPARE(yhteenveto.fieldByName(QStringLiteral("KOHTA100")).asFloat(), 6500.00);
    QCOMPARE(yhteenveto.fieldByName(QStringLiteral("KOHTA101")).asFloat(), 1200.00);
    QCOMPARE(yhteenveto.fieldByName(QStringLiteral("KOHTA200")).asFloat(), 1500.00);
    QCOMPARE(yhteenveto.fieldByName(QStringLiteral("KOHTA201")).asFloat(), 130.00);
    const QString teksti = tulosteenTeksti(ikkuna);
    for (const char *o : {"6 500,00", "1 200,00", "5 000,00", "900,00"})
        QVERIFY2(teksti.contains(QString::fromUtf8(o)), qPrintable(QString::fromUtf8(o) + u'\n' + teksti));
}

// Without the company's identifier, or with one the company details' box
// would refuse, no file is written and the refusal names it.
void TstFormVuosiIlm::ilmanYtunnustaEiTiedostoja_data()
{
    QTest::addColumn<QVariant>("tunnus");
    QTest::addColumn<QString>("viesti");
    QTest::newRow("missing") << QVariant() << QStringLiteral("Aineiston tallentamista varten y-tunnuksen on oltava "
                                                             "määritelty yritystietoihin. Tarkista Perustiedot/Yritystiedot");
    const auto eiKelpaa = [](const QString &tunnus, const QString &syy) {
        return QStringLiteral("Yritystietojen \"Y-tunnus / Hetu\" \"") + tunnus + QStringLiteral("\" ei kelpaa: ") + syy
               + QStringLiteral(" Korjaa tunnus kohdassa Perustiedot > Yritystiedot. Aineistoa ei muodostettu.");
    };
    QTest::newRow("check digit") << QVariant(QStringLiteral("1234567-2"))
                                 << eiKelpaa(QStringLiteral("1234567-2"),
                                             QStringLiteral("Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus."));
    QTest::newRow("identity code") << QVariant(QStringLiteral("131052-308U"))
                                   << eiKelpaa(QStringLiteral("131052-308U"),
                                               QStringLiteral("Henkilötunnuksen tarkistusmerkki ei täsmää. "
                                                              "Tarkista oikeinkirjoitus."));
}

void TstFormVuosiIlm::ilmanYtunnustaEiTiedostoja()
{
    QFETCH(QVariant, tunnus);
    m_yritys->yritys.sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ?"), {tunnus});
    DModVN->Tb_Yritystiedot->refresh();
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QFETCH(QString, viesti);
    QCOMPARE(m_viestit.viestit, QStringList{viesti});
    QCOMPARE(tiedostot(sahkoinen()), QStringList());
    QCOMPARE(tiedostot(kausivero()), QStringList());
}

// A farmer's personal identity code stored in lower case with blanks (as an
// older database may hold it) is written as the company details' box reads
// it: the check character in upper case, in the records and the files' names.
void TstFormVuosiIlm::tunnusLuetaanKuinLaatikossa()
{
    m_yritys->yritys.sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
    DModVN->Tb_Yritystiedot->refresh();
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QCOMPARE(tiedostot(sahkoinen()), QStringList({"vuosiilm-2016-lähdevero-131052-308T.txt",
                                                  "vuosiilm-2016-saajakohtaiset-131052-308T.txt",
                                                  "vuosiilm-2016-yhteenveto-131052-308T.txt"}));
    const QStringList yhteenveto = rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-yhteenveto-131052-308T.txt"));
    QVERIFY2(yhteenveto.filter(QStringLiteral("131052-308T")).size() > 0 && yhteenveto.filter(QStringLiteral("308t")).isEmpty(),
             qPrintable(yhteenveto.join(u'\n')));
}

void TstFormVuosiIlm::tulosteNayttaaKorjatut()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    // A source-tax figure corrected before printing.
    MemDataset &lahdeverot = *DModVN->RxMdLahdevero;
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(1).center());
        kirjoitaSoluun(*korjaus.gridLahdevero, QStringLiteral("KOHTA18"), QStringLiteral("1119,99"));
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    lahdeverot.first();
    QCOMPARE(lahdeverot.fieldByName(QStringLiteral("KOHTA18")).asFloat(), 1119.99);

    const QString teksti = tulosteenTeksti(ikkuna);
    // The payees' totals are the approved pays: 4 100,50 + 1 500,00 + 1 500,00 gross, 1 250,10 withheld.
    for (const char *o : {"Vuosi 2016", "010170-123F", "Aalto Aino", "4 100,50", "820,10", "Mäkinen Matti",
                          "7654321-2", "Urakointi Oy", "7 100,50", "1 250,10", "Berg Bo", "1 119,99",
                          "Cruz Carlos", "525,00", "1 644,99", "5 600,50", "4 700,00"})
        QVERIFY2(teksti.contains(QString::fromUtf8(o)), qPrintable(QString::fromUtf8(o) + u'\n' + teksti));
    QVERIFY2(!teksti.contains(QStringLiteral("1 120,00")), qPrintable(teksti));
    // After the print the annual printouts are of the pay year again, and the
    // source-tax report reads its query as before.
    QCOMPARE(TulostusVuosi, NykyinenPalkkavuosi);
    QCOMPARE(ikkuna.Tulostus().RvProject->connection(QStringLiteral("rvdscVuosiIlmLahdevero"))->dataset(),
             static_cast<Dataset *>(DModVN->kysely(QStringLiteral("QueryVuosiIlmLahdevero"))));
}

void TstFormVuosiIlm::maavuokraJaaPoisIlmoittaen()
{
    // A field rented from a neighbour: rent has no income-type code on the
    // itemisation, so the file goes without it and the user is told first.
    m_yritys->yritys.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                                        "VALUES (20, 'Vuokranantaja', 'Veikko', '010150-123A')"));
    m_yritys->lisaaPalkka(201690, 20, 4162, 1, QDate(2016, 10, 1), {{"Brutto", 1234.50}});
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);

    const QStringList saajat = rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt"));
    QVERIFY(saajat.contains(QStringLiteral("083:010170-123F")));
    QVERIFY(!saajat.contains(QStringLiteral("083:010150-123A")));
    QVERIFY(!saajat.contains(QStringLiteral("084:14")));
    QCOMPARE(m_viestit.viestit.size(), 2);
    const QString huomautus = m_viestit.viestit.first();
    QVERIFY2(huomautus.contains(QStringLiteral("Työntekijä Vuokranantaja Veikko (nro 20): suorituslaji 4162 "
                                               "Vuokra, maatalouden maa-alue, 1234,50 euroa")),
             qPrintable(huomautus));
    QVERIFY2(m_viestit.viestit.last().contains(QStringLiteral("Seuraavat vuosi-ilmoitus tiedostot tehty")),
             qPrintable(m_viestit.viestit.last()));

    // The summary's printout names what the figures to check are.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    const QString teksti = tulosteenTeksti(ikkuna);
    for (const char *o : {"Sairausvakuutusmaksusta tehtävät vähennykset",
                          "Sairausvakuutusmaksun alaisista palkoista vähennetty", "Vuokrat yhteensä"})
        QVERIFY2(teksti.contains(QString::fromUtf8(o)), qPrintable(QString::fromUtf8(o) + u'\n' + teksti));
}

void TstFormVuosiIlm::myohempaaVuottaEiMuodosteta_data()
{
    QTest::addColumn<int>("vuosi");
    // The text the refusal holds: what was filed instead.
    QTest::addColumn<QStringList>("osat");
    // The bound on the same side, collected as before.
    QTest::addColumn<int>("raja");
    const QStringList myohempi{QStringLiteral("viimeinen annetaan vuodelta 2018"), QStringLiteral("tulorekisteriin"),
                               QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")};
    // Before 2016 the layout written is that of the year 2015.
    const QStringList aiempi{QStringLiteral("ensimmäinen annetaan vuodelta 2015"),
                             QStringLiteral("vuoden 2015 tietuekuvauksen")};
    QTest::newRow("1000") << 1000 << aiempi << 2015;
    QTest::newRow("2009") << 2009 << aiempi << 2015;
    QTest::newRow("2014") << 2014 << aiempi << 2015;
    QTest::newRow("2019") << 2019 << myohempi << 2018;
    QTest::newRow("2025") << 2025 << myohempi << 2018;
}

void TstFormVuosiIlm::myohempaaVuottaEiMuodosteta()
{
    // Wages of a year the incomes register took, or of one before the layout
    // written: the notification is not collected, and the user is told what
    // replaced it or what was filed then.
    QFETCH(int, vuosi);
    QFETCH(QStringList, osat);
    QFETCH(int, raja);
    m_yritys->lisaaPalkka(vuosi * 100 + 1, 1, 1100, 1, QDate(vuosi, 3, 31), {{"Brutto", 2000.00}, {"Vero", 400.00}});
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, true);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, vuosi);
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString viesti = m_viestit.viestit.first();
    for (const QString &osa : QStringList{QStringLiteral("Vuosi-ilmoitusta palkoista ei anneta Verohallinnolle vuodelta %1")
                                              .arg(vuosi)} + osat)
        QVERIFY2(viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
    // Still in the settings, with the year to correct.
    QCOMPARE(ikkuna.btnMuodosta->text(), QStringLiteral("&Muodosta aineisto"));
    for (QPushButton *b : {ikkuna.btnTulosta, ikkuna.btnKorjaa, ikkuna.btnKonekielinen})
        QVERIFY(!b->isEnabled());
    QVERIFY(ikkuna.EditPalkkavuosi->isEnabled());
    QVERIFY(ikkuna.EditPalkkavuosi->hasFocus());
    QCOMPARE(tiedostot(sahkoinen()), QStringList());
    QCOMPARE(tiedostot(kausivero()), QStringList());

    // The first or the last year taken is collected as before.
    m_viestit.viestit.clear();
    m_yritys->lisaaPalkka(raja * 100 + 1, 1, 1100, 1, QDate(raja, 3, 31), {{"Brutto", 2000.00}, {"Vero", 400.00}});
    kerattyVuosi(ikkuna, raja);
    QCOMPARE(m_viestit.viestit, QStringList());
    QVERIFY(ikkuna.btnKonekielinen->isEnabled());
}

void TstFormVuosiIlm::tunnukseltonOsaJaaKirjoittamatta_data()
{
    QTest::addColumn<int>("tekija");
    QTest::addColumn<QVariant>("tunniste");
    QTest::addColumn<QString>("osa");
    QTest::addColumn<QString>("tiedosto");
    QTest::addColumn<QString>("kuka");
    QTest::newRow("saajakohtaiset, ei tunnusta") << 1 << QVariant() << "Saajakohtainen erittely" << "saajakohtaiset"
                                                 << "Henkilötunnus puuttuu  : Aalto Aino";
    QTest::newRow("saajakohtaiset, syntymäaika") << 1 << QVariant("01011970") << "Saajakohtainen erittely"
                                                 << "saajakohtaiset" << "\"01011970\" ei kelpaa  : Aalto Aino";
    QTest::newRow("saajakohtaiset, väärä tarkiste") << 1 << QVariant("010170-1234") << "Saajakohtainen erittely"
                                                    << "saajakohtaiset" << "\"010170-1234\" ei kelpaa  : Aalto Aino";
    QTest::newRow("lähdevero, väärä tarkiste") << 2 << QVariant("150385-1234")
                                               << "Rajoitetusti verovelvollisten erittely" << "lähdevero"
                                               << "\"150385-1234\" ei kelpaa  : Berg Bo";
}

void TstFormVuosiIlm::tunnukseltonOsaJaaKirjoittamatta()
{
    // A payee without a valid identifier: the receiver cannot match the
    // record, so that part is not written and the user is told whom to
    // complete and which part was left out; the other parts are written,
    // and the list of the files made is theirs.
    QFETCH(int, tekija);
    QFETCH(QVariant, tunniste);
    QFETCH(QString, osa);
    QFETCH(QString, tiedosto);
    QFETCH(QString, kuka);
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ? WHERE TekijaNro = ?"), {tunniste, tekija});
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, true);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QStringList tehdyt, kopiot;
    for (const QString &o : {QStringLiteral("lähdevero"), QStringLiteral("saajakohtaiset"), QStringLiteral("yhteenveto")}) {
        if (o == tiedosto)
            continue;
        tehdyt << QStringLiteral("vuosiilm-2016-%1-1234567-1.txt").arg(o);
        kopiot << QStringLiteral("vuosiilm-2016-%1_kopio-1234567-1.txt").arg(o);
    }
    QCOMPARE(tiedostot(sahkoinen()), tehdyt);
    QCOMPARE(tiedostot(kausivero()), kopiot);
    QCOMPARE(m_viestit.viestit.size(), 2);
    const QString virhe = m_viestit.viestit.first();
    for (const QString &t : {kuka, QStringLiteral("Perustiedot -> Työntekijät"),
                             QStringLiteral("Vuosi-ilmoituksen osaa ei kirjoitettu: ") + osa + u'.'})
        QVERIFY2(virhe.contains(t), qPrintable(t + u'\n' + virhe));
    // The files listed as made are those on the disk, and the refused part's are not among them.
    const QString tehty = m_viestit.viestit.last();
    QVERIFY2(tehty.contains(QStringLiteral("Seuraavat vuosi-ilmoitus tiedostot tehty")), qPrintable(tehty));
    for (const QString &t : tehdyt)
        QVERIFY2(tehty.contains(sahkoinen() + t), qPrintable(t + u'\n' + tehty));
    for (const QString &t : kopiot)
        QVERIFY2(tehty.contains(kausivero() + t), qPrintable(t + u'\n' + tehty));
    QVERIFY2(!tehty.contains(QStringLiteral("-%1").arg(tiedosto)), qPrintable(tehty));
}

// A part this run writes nothing of (its payees refused, or nothing to
// write) leaves its files of an earlier run where they were, and the
// run's message names them as an earlier run's, not this run's.
void TstFormVuosiIlm::kirjoittamattomanOsanAiempiTiedostoNimetaan_data()
{
    QTest::addColumn<QString>("muutos");     // SQL run on the company before collecting
    QTest::addColumn<bool>("vainLahdevero"); // only the source-tax part checked
    QTest::addColumn<QString>("osa");        // the part written nothing of
    QTest::addColumn<int>("viesti");         // which message names the files
    QTest::addColumn<QString>("alku");       // that message's start
    QTest::addColumn<QStringList>("tehdyt"); // the files this run makes in the e-filing folder
    QTest::newRow("payee without an identity code")
        << "UPDATE VN_HENKILOT SET Hetu = NULL WHERE TekijaNro = 1" << false << "saajakohtaiset" << 0
        << "Virheitä aineistossa"
        << QStringList {"vuosiilm-2016-lähdevero-1234567-1.txt", "vuosiilm-2016-yhteenveto-1234567-1.txt"};
    QTest::newRow("an empty part beside the others")
        << "DELETE FROM VN_PALKAT WHERE PKSuorituslaji IN (1310, 1320)" << false << "lähdevero" << 0
        << "Seuraavat vuosi-ilmoitus tiedostot tehty : \n\r"
        << QStringList {"vuosiilm-2016-saajakohtaiset-1234567-1.txt", "vuosiilm-2016-yhteenveto-1234567-1.txt"};
    QTest::newRow("the only part checked is empty")
        << "DELETE FROM VN_PALKAT WHERE PKSuorituslaji IN (1310, 1320)" << true << "lähdevero" << 0
        << "Valituissa osissa ei ole kirjoitettavaa vuodelta 2016." << QStringList();
}

void TstFormVuosiIlm::kirjoittamattomanOsanAiempiTiedostoNimetaan()
{
    QFETCH(QString, muutos);
    QFETCH(bool, vainLahdevero);
    QFETCH(QString, osa);
    QFETCH(int, viesti);
    QFETCH(QString, alku);
    QFETCH(QStringList, tehdyt);
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, true);
    const QStringList aiemmat = {sahkoinen() + QStringLiteral("vuosiilm-2016-%1-1234567-1.txt").arg(osa),
                                 kausivero() + QStringLiteral("vuosiilm-2016-%1_kopio-1234567-1.txt").arg(osa)};
    for (const QString &polku : aiemmat)
        QVERIFY(aiempiTiedosto(polku));
    m_yritys->yritys.sql(muutos);
    TFormVuosiIlm ikkuna;
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    if (vainLahdevero)
        for (QCheckBox *cb : {ikkuna.cbErittely, ikkuna.cbYhteenveto})
            QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, cb->height() / 2));
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QVERIFY2(m_viestit.viestit.size() > viesti, qPrintable(m_viestit.viestit.join(u'|')));
    const QString teksti = m_viestit.viestit.at(viesti);
    QVERIFY2(teksti.startsWith(alku), qPrintable(teksti));
    QVERIFY2(teksti.endsWith(aiemmatTiedostotKappale(aiemmat)), qPrintable(teksti));
    // Named once, in that message only.
    for (const QString &m : m_viestit.viestit)
        QCOMPARE(m.count(QStringLiteral("aiemmin tehdyt")), int(&m == &m_viestit.viestit.at(viesti)));
    for (const QString &polku : aiemmat)
        QCOMPARE(tiedostonTavut(polku), QByteArray("aiempi\r\n"));
    QStringList odotetut = tehdyt;
    odotetut << QFileInfo(aiemmat.first()).fileName();
    odotetut.sort();
    QStringList kansiossa = tiedostot(sahkoinen());
    kansiossa.sort();
    QCOMPARE(kansiossa, odotetut);
}

namespace {

// The sums of the e-files by income-type code: the paid amount and the tax
// of each itemisation record (114 and 115 on the payee part, 317 and 318 on
// the source-tax part).
QMap<QString, QPair<double, double>> tiedostonSummat(const QStringList &rivit, const char *maksettu, const char *vero)
{
    QMap<QString, QPair<double, double>> summat;
    QString koodi;
    for (const QString &rivi : rivit) {
        const QString tunnus = rivi.section(u':', 0, 0);
        QString arvo = rivi.section(u':', 1);
        if (tunnus == u"084")
            koodi = arvo;
        else if (tunnus == QLatin1String(maksettu))
            summat[koodi].first += arvo.replace(u',', u'.').toDouble();
        else if (tunnus == QLatin1String(vero))
            summat[koodi].second += arvo.replace(u',', u'.').toDouble();
    }
    return summat;
}

QString rahana(double summa)
{
    return FormatFloat(QStringLiteral("#,##0.00"), summa).replace(QChar(0x00A0), u' ');
}

} // namespace

void TstFormVuosiIlm::tulosteenSummatOvatTiedostojen()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // A land rent beside the fixture's pays: the files leave it out, and so
    // do the printout's payees and its groups of the file's codes.
    m_yritys->yritys.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                                        "VALUES (20, 'Vuokranantaja', 'Veikko', '010150-123A')"));
    m_yritys->lisaaPalkka(201690, 20, 4162, 1, QDate(2016, 10, 1), {{"Brutto", 1234.50}});
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    const auto saajat = tiedostonSummat(rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt")),
                                        "114", "115");
    const auto lahteella = tiedostonSummat(rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-lähdevero-1234567-1.txt")),
                                           "317", "318");
    QCOMPARE(saajat.keys(), (QStringList{"H", "P"}));
    QCOMPARE(lahteella.keys(), QStringList{"A1"});

    const QString teksti = tulosteenTeksti(ikkuna);
    // The payees' total is the payee file's.
    double maksettu = 0, vero = 0;
    for (const auto &[m, v] : saajat) {
        maksettu += m;
        vero += v;
    }
    QCOMPARE(rahana(maksettu), QStringLiteral("7 100,50"));
    const QRegularExpression saajienSumma(QStringLiteral("Yhteensä 3 riviä\\s+%1\\s+%2\\s").arg(rahana(maksettu), rahana(vero)));
    QVERIFY2(saajienSumma.match(teksti).hasMatch(), qPrintable(saajienSumma.pattern() + u'\n' + teksti));
    QVERIFY2(!teksti.contains(QStringLiteral("Vuokranantaja")), qPrintable(teksti));
    QVERIFY2(!teksti.contains(QStringLiteral("8 335,00")), qPrintable(teksti));
    // Each group of the summary is captioned by the code the file writes and
    // carries that code's sums in the files.
    const QList<QPair<QString, QString>> ryhmat{{"P", "Palkka"}, {"H", "Työkorvaus"},
                                                {"A1", "Rajoitetusti verovelvollisen palkka"}};
    for (const auto &[koodi, nimi] : ryhmat) {
        const auto summat = koodi == u"A1" ? lahteella.value(koodi) : saajat.value(koodi);
        const QRegularExpression rivi(QStringLiteral("\\n\\s*%1\\s+%2[^\\n]*\\s%3\\s+%4\\s")
                                          .arg(koodi, nimi, rahana(summat.first), rahana(summat.second)));
        QVERIFY2(rivi.match(teksti).hasMatch(), qPrintable(rivi.pattern() + u'\n' + teksti));
    }
    for (const char *vanha : {"Omaishoidon tuki", "Työkorvaukset", "Urheilijan palkat", "Kokous- ja luentopalkkiot",
                              "Muut suoritukset"})
        QVERIFY2(!teksti.contains(QString::fromUtf8(vanha)), qPrintable(QString::fromUtf8(vanha) + u'\n' + teksti));
    // The rent is shown as not filed, with the work compensation to the
    // payee in the prepayment register (800,00).
    const QRegularExpression eiIlmoiteta(QStringLiteral("Ei ilm\\.\\s+Ei ilmoiteta[^\\n]*\\s2 034,50\\s"));
    QVERIFY2(eiIlmoiteta.match(teksti).hasMatch(), qPrintable(teksti));
}

void TstFormVuosiIlm::yhteenvedonTulosteOnTiedoston_data()
{
    QTest::addColumn<bool>("eiPalkkoja");
    QTest::newRow("palkkoja maksettu") << false;
    QTest::newRow("ei palkkoja") << true;
}

// The summary printout of the last year filed carries the items of its file
// and no others, each with the file's value; its row of what is not filed
// holds the work compensation to a payee in the prepayment register.
void TstFormVuosiIlm::yhteenvedonTulosteOnTiedoston()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(bool, eiPalkkoja);
    m_yritys.reset();
    m_yritys = std::make_unique<VuosiIlmoitusYritys>(QList<int>{2018});
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    if (eiPalkkoja)
        QTest::mouseClick(ikkuna.EiMAksettujaPalkkoja, Qt::LeftButton, {},
                          QPoint(6, ikkuna.EiMAksettujaPalkkoja->height() / 2));
    QCOMPARE(ikkuna.EiMAksettujaPalkkoja->isChecked(), eiPalkkoja);
    kerattyVuosi(ikkuna, 2018);
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(2).center());
        kirjoitaSoluun(*korjaus.gridYhteenveto, QStringLiteral("KOHTA631"), QStringLiteral("12,34"));
        kirjoitaSoluun(*korjaus.gridYhteenveto, QStringLiteral("KOHTA650"), QStringLiteral("56,78"));
        QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
        QVERIFY(!korjaus.isVisible());
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    const QStringList tiedosto = rivit(sahkoinen() + QStringLiteral("vuosiilm-2018-yhteenveto-1234567-1.txt"));
    QVERIFY(!tiedosto.isEmpty());
    // The amounts and the flag of the file, by item, after its head.
    QMap<QString, QString> tiedoston;
    for (const QString &rivi : tiedosto) {
        const QString tunnus = rivi.section(u':', 0, 0);
        if (tunnus.size() == 3 && tunnus.startsWith(u'6'))
            tiedoston.insert(tunnus, rivi.section(u':', 1));
    }
    QCOMPARE(tiedoston.keys(), (QStringList{"613", "614", "631", "650"}));
    QCOMPARE(tiedoston.value("631"), QStringLiteral("12,34"));
    QCOMPARE(tiedoston.value("650"), QStringLiteral("56,78"));
    QCOMPARE(tiedoston.value("613"), eiPalkkoja ? QStringLiteral("1") : QStringLiteral("0"));

    const QString kaikki = tulosteenTeksti(ikkuna);
    const qsizetype sivu = kaikki.indexOf(QStringLiteral("Vuosi-ilmoitus: yhteenveto"));
    QVERIFY2(sivu >= 0, qPrintable(kaikki));
    const QString teksti = kaikki.mid(sivu);
    // The items of the summary: those the file carries, and 670 that it
    // carries when set, with the file's value; the printout writes
    // thousands with a blank.
    QStringList tulosteen;
    const QRegularExpression kohta(QStringLiteral("\\n\\s*(6\\d\\d)\\s+\\S[^\\n]*?\\s(\\S+)\\s*(?=\\n)"));
    for (auto osuma = kohta.globalMatch(teksti); osuma.hasNext();) {
        const auto o = osuma.next();
        tulosteen << o.captured(1);
        const QString arvo = o.captured(2);
        QCOMPARE(arvo, tiedoston.value(o.captured(1), QStringLiteral("0,00")));
    }
    QCOMPARE(tulosteen, (QStringList{"631", "670", "614", "650", "613"}));
    // What is not filed: the payee in the prepayment register (800,00).
    const QRegularExpression eiIlmoiteta(QStringLiteral("Ei ilm\\.\\s+Ei ilmoiteta[^\\n]*\\s800,00\\s+0,00\\s+1\\s"));
    QVERIFY2(eiIlmoiteta.match(teksti).hasMatch(), qPrintable(teksti));
}

// A code corrected wrongly in the grid is refused naming the grid's row;
// corrected there, the parts are written with every other correction kept.
void TstFormVuosiIlm::vaaraTunnusKorjataanRivilla()
{
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    const auto korjaa = [&](const QList<QPair<QString, QString>> &solut) {
        bool kayty = false;
        kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
            const int rivi = riviArvolla(*korjaus.gridSaajakohtainen, QStringLiteral("Sukunimi"), QStringLiteral("Aalto"));
            QCOMPARE(rivi, 0);
            QCOMPARE(korjaus.gridSaajakohtainen->model()
                         ->index(rivi, sarakeNimelta(*korjaus.gridSaajakohtainen, QStringLiteral("Rivinro")))
                         .data()
                         .toString(),
                     QStringLiteral("1"));
            for (const auto &[kentta, teksti] : solut)
                kirjoitaSoluun(*korjaus.gridSaajakohtainen, kentta, teksti, rivi);
            QTest::mouseClick(korjaus.btnOK, Qt::LeftButton);
            QVERIFY(!korjaus.isVisible());
            kayty = true;
        });
        QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
        QVERIFY(kayty);
    };
    korjaa({{QStringLiteral("Hetu"), QStringLiteral("010170-1234")}, {QStringLiteral("KOHTA15"), QStringLiteral("820,10")}});
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 2);
    const QString virhe = m_viestit.viestit.first();
    for (const QString &t :
         {QStringLiteral("Saajakohtaiset erittely, henkilö- tai y-tunnus \"010170-1234\" ei kelpaa  : Aalto Aino "
                         "(Korjaa tietoja > Saajakohtainen erittely, rivi 1)"),
          QStringLiteral("Kirjoita tunnus sarakkeeseen \"Henkilö- tai y-tunnus\" sille riville, jonka virhe nimeää"),
          QStringLiteral("Korjaa nimetyt rivit kohdassa \"Korjaa tietoja\" ja valitse sitten uudelleen "
                         "\"Konekielinen aineisto\": tehdyt korjaukset säilyvät.")})
        QVERIFY2(virhe.contains(t), qPrintable(t + u'\n' + virhe));
    QVERIFY2(!virhe.contains(QStringLiteral("Lisää tiedot Perustiedot")), qPrintable(virhe));
    QVERIFY(!QFile::exists(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt")));

    m_viestit.viestit.clear();
    korjaa({{QStringLiteral("Hetu"), QStringLiteral("010170-123F")}});
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QStringList tiedosto = rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt"));
    for (const QString &r : {QStringLiteral("083:010170-123F"), QStringLiteral("115:820,10")})
        QVERIFY2(tiedosto.contains(r), qPrintable(r + u'\n' + tiedosto.join(u'\n')));
}

// The summary counts the payees the file holds: Mäkinen's two employee rows
// of one identity code are one payee of the wages (code P), beside Aalto.
void TstFormVuosiIlm::saajienMaaraOnTiedoston()
{
    OhjaustiedotOlio->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    QTest::mouseClick(ikkuna.btnKonekielinen, Qt::LeftButton);
    QSet<QString> saajat;
    QString koodi, tunnus;
    for (const QString &rivi : rivit(sahkoinen() + QStringLiteral("vuosiilm-2016-saajakohtaiset-1234567-1.txt"))) {
        if (rivi.startsWith(QLatin1String("084:")))
            koodi = rivi.mid(4);
        else if (rivi.startsWith(QLatin1String("083:")))
            tunnus = rivi.mid(4);
        else if (rivi.startsWith(QLatin1String("999:")) && koodi == u"P")
            saajat.insert(tunnus);
    }
    QCOMPARE(saajat, (QSet<QString>{QStringLiteral("010170-123F"), QStringLiteral("120480-456A")}));
    MemDataset &yhteenveto = *DModVN->RxMdYhteenveto;
    yhteenveto.first();
    // The printout's "Saajia" of the code P.
    QCOMPARE(yhteenveto.fieldByName(QStringLiteral("KOHTA102")).asInteger(), 2);
}

void TstFormVuosiIlm::korjauksenOtsikotMahtuvat()
{
    // Every column of the three grids is wide enough for its whole title.
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        const QList<TKQDBGrid *> gridit{korjaus.gridSaajakohtainen, korjaus.gridLahdevero, korjaus.gridYhteenveto};
        for (int sivu = 0; sivu < gridit.size(); ++sivu) {
            QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(sivu).center());
            TKQDBGrid &grid = *gridit[sivu];
            const QFontMetrics kirjaimet(grid.horizontalHeader()->font());
            const int reunat = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid.horizontalHeader());
            for (int c = 0; c < grid.columnCount(); ++c) {
                const QString otsikko = grid.model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(grid.columnWidth(c) >= kirjaimet.horizontalAdvance(otsikko) + reunat,
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(otsikko).arg(grid.columnWidth(c))
                                        .arg(kirjaimet.horizontalAdvance(otsikko) + reunat)));
            }
        }
        QTest::mouseClick(korjaus.btnPeruuta, Qt::LeftButton);
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
}

void TstFormVuosiIlm::korjausMahtuuNaytolle_data()
{
    QTest::addColumn<bool>("leveampana");
    QTest::newRow("ensimmäinen avaus") << false;
    QTest::newRow("suljettu näyttöä leveämpänä") << true;
}

// The correction window lies on a screen narrower than its columns (the
// test platform's screen is 800x600) with its buttons, on every page: the
// grids scroll sideways instead of widening it, also where it was last
// closed wider than the screen.
void TstFormVuosiIlm::korjausMahtuuNaytolle()
{
    QFETCH(bool, leveampana);
    TFormVuosiIlm ikkuna;
    kerattyVuosi(ikkuna, 2016);
    if (leveampana) {
        kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
            korjaus.setGeometry(40, 30, 1200, 560);
            QTest::mouseClick(korjaus.btnPeruuta, Qt::LeftButton);
        });
        QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    }
    bool kayty = false;
    kunAuki<TFormVuosiIlmKorjaus>([&](TFormVuosiIlmKorjaus &korjaus) {
        const QRect naytto = korjaus.screen()->availableGeometry();
        QVERIFY2(naytto.width() < 1000, "testialustan näyttö on kapeampi kuin korjauksen sarakkeet");
        QTabBar *valilehdet = korjaus.PageControl1->tabBar();
        for (int sivu = 0; sivu < korjaus.PageControl1->count(); ++sivu) {
            QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(sivu).center());
            QCOMPARE(korjaus.PageControl1->currentIndex(), sivu);
            QCoreApplication::processEvents();
            const QString kohta = valilehdet->tabText(sivu);
            QVERIFY2(naytto.contains(korjaus.geometry()), qPrintable(kohta));
            QVERIFY2(korjaus.minimumSizeHint().width() < naytto.width(), qPrintable(kohta));
            for (QPushButton *nappi : {korjaus.btnOK, korjaus.btnPeruuta}) {
                QVERIFY(nappi->isVisible());
                QVERIFY2(korjaus.rect().contains(QRect(nappi->mapTo(&korjaus, QPoint()), nappi->size())),
                         qPrintable(kohta + u' ' + nappi->text()));
            }
        }
        QTest::mouseClick(korjaus.btnPeruuta, Qt::LeftButton);
        kayty = true;
    });
    QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton);
    QVERIFY(kayty);
}

VX_TEST_MAIN(TstFormVuosiIlm)
#include "tst_formvuosiilm.moc"
