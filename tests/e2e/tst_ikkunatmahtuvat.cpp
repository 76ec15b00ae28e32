// Every window the main window's menus and speed bar open, opened as a
// person opens it on a real 1024x768 X display with a window manager: its
// frame, title bar and borders as the window system reports them, lies on
// the screen, every visible button lies on the screen inside the window, and
// the window is never narrower than its title needs in the title bar. The
// windows those windows open for correcting what they collected are opened
// from them the same way. With VEXARO_KUVAKANSIO set, each screen is saved
// there to look at.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "kehysnaytolla.h"
#include "xnaytto.h"

#include "filings/tax/formvuosiilm.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "platform/registry/registry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include "testimain.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString &nayttovirhe()
{
    static QString virhe;
    return virhe;
}

// The run that first keeps every window's placement on a wider screen
// (VEXARO_PAIKAT_NAYTOLTA=1366x768): the program runs once more on that
// screen, in a process of its own, where each window is made wide and put at
// the screen's right edge, as a person would, and closed; the placements it
// kept come to this run in a file (VEXARO_PAIKAT_TIEDOSTOON in that process).
QSize leveampiNaytto()
{
    const QStringList osat = qEnvironmentVariable("VEXARO_PAIKAT_NAYTOLTA").split(u'x');
    return osat.size() == 2 ? QSize(osat[0].toInt(), osat[1].toInt()) : QSize();
}

QString paikatTiedostoon()
{
    return qEnvironmentVariable("VEXARO_PAIKAT_TIEDOSTOON");
}

// The file of the placements kept on the wider screen, once that run is over.
QString &tallennetutPaikat()
{
    static QString tiedosto;
    return tiedosto;
}

// Runs this program's window test on the wider screen in a process of its
// own; an empty text when it kept its placements, otherwise what failed.
QString pidaPaikatLeveammalla()
{
    static QTemporaryDir kansio;
    if (!kansio.isValid())
        return QStringLiteral("väliaikaiskansio puuttuu");
    const QByteArray tiedosto = kansio.filePath(QStringLiteral("paikat.txt")).toLocal8Bit();
    const QByteArray ohjelma = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("VEXARO_PAIKAT_TIEDOSTOON", tiedosto.constData(), 1);
        execl(ohjelma.constData(), ohjelma.constData(), "ikkunat", static_cast<char *>(nullptr));
        _exit(127);
    }
    int tila = 0;
    if (pid < 0 || waitpid(pid, &tila, 0) != pid || !WIFEXITED(tila) || WEXITSTATUS(tila) != 0)
        return QStringLiteral("ikkunoiden ajo näytöllä %1 epäonnistui (tila %2)")
            .arg(qEnvironmentVariable("VEXARO_PAIKAT_NAYTOLTA"))
            .arg(tila);
    tallennetutPaikat() = QString::fromLocal8Bit(tiedosto);
    return {};
}

// Writes the placements the program keeps at its end into `tiedosto`, a
// line "name left top width height" for each form.
bool kirjoitaPaikat(const QString &tiedosto)
{
    if (!FormStorage::writePlacements())
        return false;
    Registry rekisteri(Registry::Root::CurrentUser);
    if (!rekisteri.openKeyReadOnly(FormStorage::rootPath()))
        return false;
    QFile f(tiedosto);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream ulos(&f);
    for (const QString &nimi : rekisteri.getKeyNames()) {
        const FormStorage lomake(nimi);
        const int leveys = lomake.readInteger(QStringLiteral("Width"));
        if (leveys > 0)
            ulos << nimi << ' ' << lomake.readInteger(QStringLiteral("Left")) << ' '
                 << lomake.readInteger(QStringLiteral("Top")) << ' ' << leveys << ' '
                 << lomake.readInteger(QStringLiteral("Height")) << '\n';
    }
    return f.flush();
}

// Stores the placements of `tiedosto` as the program keeps them; their number.
int lueJaTallennaPaikat(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    int maara = 0;
    for (const QString &rivi : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList osat = rivi.split(u' ');
        if (osat.size() != 5)
            return -1;
        FormStorage lomake(osat[0]);
        const QStringList arvot = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                                   QStringLiteral("Height")};
        for (int i = 0; i < arvot.size(); ++i) {
            if (!lomake.writeInteger(arvot[i], osat[i + 1].toInt()))
                return -1;
        }
        ++maara;
    }
    return maara;
}

// On the wider screen: the window framed, then made as wide and tall as the
// screen lets it be (as its own limits allow) and put at the screen's right
// edge, as a person drags it; closing it keeps that placement.
void leveaksi(QWidget &ikkuna, const QString &nimi)
{
    kehysNaytolla(ikkuna, QStringLiteral("leveaksi-") + nimi, leveampiNaytto());
    if (QTest::currentTestFailed())
        return;
    const QRect sisa = ikkuna.screen()->availableGeometry().marginsRemoved(ikkuna.windowHandle()->frameMargins());
    const QSize koko = QSize(qMin(ikkuna.maximumWidth(), sisa.width() - 4), qMin(ikkuna.maximumHeight(), sisa.height() - 4))
                           .expandedTo(ikkuna.minimumSize());
    const QRect paikka(sisa.right() - 1 - koko.width(), sisa.top() + 2, koko.width(), koko.height());
    ikkuna.setGeometry(paikka);
    QTRY_VERIFY2_WITH_TIMEOUT(ikkuna.windowHandle()->geometry() == paikka,
                              qPrintable(nimi + u' ' + kuvaus(ikkuna.windowHandle()->geometry()) + QStringLiteral(" != ")
                                         + kuvaus(paikka)),
                              KehyksenOdotus);
    tallennaKuva(ikkuna, QStringLiteral("leveaksi-") + nimi + QStringLiteral("-siirretty"));
}

// The window framed by the window manager lies on the work area with its
// visible buttons, and is wide enough for its title. `nimi` names it in
// messages and in the picture of the screen.
void mahtuu(QWidget &ikkuna, const QString &nimi)
{
    kehysNaytolla(ikkuna, QStringLiteral("naytto-") + nimi, QSize(1024, 768));
    if (QTest::currentTestFailed())
        return;
    const QRect alue = ikkuna.screen()->availableGeometry();
    const QRect sisalla(ikkuna.mapToGlobal(QPoint(0, 0)), ikkuna.size());
    for (QAbstractButton *b : ikkuna.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&ikkuna) || b->window() != &ikkuna)
            continue;
        // A button in scrolled content is reached by scrolling: its view
        // lies on the screen.
        QWidget *nakyma = b;
        for (QWidget *w = b->parentWidget(); w && w != &ikkuna; w = w->parentWidget()) {
            if (auto *vieritys = qobject_cast<QAbstractScrollArea *>(w); vieritys && vieritys->viewport()->isAncestorOf(b))
                nakyma = vieritys;
        }
        const QRect paikka(nakyma->mapToGlobal(QPoint(0, 0)), nakyma->size());
        QVERIFY2(alue.contains(paikka) && sisalla.contains(paikka),
                 qPrintable(nimi + QStringLiteral(": painike \"") + b->text() + QStringLiteral("\" ") + kuvaus(paikka)
                            + QStringLiteral(" ikkuna ") + kuvaus(sisalla)));
    }
    // A window learns the title bar it got once it is framed, and widens
    // itself then.
    QTRY_VERIFY2_WITH_TIMEOUT(ikkuna.minimumWidth() >= TitleWidth(ikkuna) && ikkuna.width() >= TitleWidth(ikkuna),
                              qPrintable(nimi + QStringLiteral(": otsikko \"") + ikkuna.windowTitle()
                                         + QStringLiteral("\" tarvitsee %1, ").arg(TitleWidth(ikkuna))
                                         + QStringLiteral("leveys %1, vähintään %2").arg(ikkuna.width()).arg(ikkuna.minimumWidth())),
                              KehyksenOdotus);
}

// What is done in a window opened from the menus before it is closed: the
// windows it opens in turn, checked the same way.
using Jatko = std::function<void(QWidget &, KierrosKehys &)>;

struct Rivi {
    QString polku;  // the entry of the main window's menus; "Pikapainike > …" for the speed bar
    QString luokka; // the window it opens
    Jatko jatko;
};

// `avaa` opens a window of the class `luokka`, which is checked (mahtuu),
// given to `jatko` and closed.
void avattuMahtuu(KierrosKehys &k, const std::function<bool()> &avaa, const QString &luokka, const QString &nimi,
                  const Jatko &jatko = {})
{
    bool nahty = false;
    k.t.modaalit->seuraava<QWidget>([&](QWidget &ikkuna) {
        const auto sulje = qScopeGuard([&ikkuna] {
            // On the wider screen the window is closed as a person closes
            // it, its placement kept: with the pay entry form's "Sulje".
            if (!paikatTiedostoon().isEmpty()) {
                if (auto *sulje = ikkuna.findChild<QAction *>(QStringLiteral("Ac_close")))
                    sulje->trigger();
                else
                    ikkuna.close();
            }
            if (!ikkuna.isVisible())
                return;
            if (auto *d = qobject_cast<QDialog *>(&ikkuna))
                d->reject();
            else
                ikkuna.close();
        });
        QCOMPARE(QString::fromLatin1(ikkuna.metaObject()->className()), luokka);
        if (paikatTiedostoon().isEmpty())
            mahtuu(ikkuna, nimi);
        else
            leveaksi(ikkuna, nimi);
        if (QTest::currentTestFailed())
            return;
        if (jatko)
            jatko(ikkuna, k);
        nahty = true;
    });
    QVERIFY2(avaa(), qPrintable(nimi));
    QTRY_VERIFY_WITH_TIMEOUT(k.t.modaalit->jonoTyhja(), KehyksenOdotus);
    QVERIFY2(nahty, qPrintable(nimi + u'\n' + k.havainnot()));
}

// The windows the entries of the menu bar of the window open, each entry
// with the class of its window.
Jatko alaikkunat(const QList<std::pair<QString, QString>> &kohdat)
{
    return [kohdat](QWidget &ikkuna, KierrosKehys &k) {
        QMenuBar *valikko = ikkuna.findChild<QMenuBar *>();
        QVERIFY(valikko);
        for (const auto &[polku, luokka] : kohdat) {
            const QString nimi = QString::fromLatin1(ikkuna.metaObject()->className()) + u'-'
                + polku.section(QStringLiteral(" > "), -1).remove(QStringLiteral("..."));
            avattuMahtuu(k, [valikko, polku] { return valikkokierros::napsauta(valikko, polku); }, luokka, nimi);
            if (QTest::currentTestFailed())
                return;
        }
    };
}

// The last year of annual notifications of pays, when the company paid one
// pay (added in initTestCase).
constexpr int VuosiIlmoituksenVuosi = 2018;

// The annual notification collected for that year, then its correction
// window from "Korjaa".
void vuosiIlmoituksenKorjaus(QWidget &w, KierrosKehys &k)
{
    auto &ikkuna = static_cast<TFormVuosiIlm &>(w);
    ikkuna.EditPalkkavuosi->setFocus();
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ikkuna.EditPalkkavuosi, QString::number(VuosiIlmoituksenVuosi));
    QTest::keyClick(ikkuna.EditPalkkavuosi, Qt::Key_Tab);
    QTest::mouseClick(ikkuna.btnMuodosta, Qt::LeftButton);
    QVERIFY2(ikkuna.btnKorjaa->isEnabled(), qPrintable(k.havainnot()));
    avattuMahtuu(
        k, [&ikkuna] { QTest::mouseClick(ikkuna.btnKorjaa, Qt::LeftButton); return true; },
        QStringLiteral("TFormVuosiIlmKorjaus"), QStringLiteral("TFormVuosiIlmKorjaus"));
}

// The windows the menus and the speed bar open (the basic-data window once
// for each of its pages), on the company of two employees and three pays of
// 2026.
const QList<Rivi> Ikkunat = {
    {QStringLiteral("Perustiedot > Yritystiedot"), QStringLiteral("TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Ohjaustiedot"), QStringLiteral("TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Laskentatiedot"), QStringLiteral("TFormPerus"),
     alaikkunat({{QStringLiteral("Toiminnot > Muokkaa"), QStringLiteral("TFormLTiedot")}})},
    {QStringLiteral("Perustiedot > Työntekijät"), QStringLiteral("TFormPerus"),
     alaikkunat({{QStringLiteral("Toiminnot > Muokkaa"), QStringLiteral("TFHloEdit")},
                 {QStringLiteral("Toiminnot > Lisää"), QStringLiteral("TFHloEdit")},
                 {QStringLiteral("Toiminnot > Poista"), QStringLiteral("TFormPoistaTyontekija")},
                 {QStringLiteral("Tulosteet > Työntekijätuloste"), QStringLiteral("TFormTyontekijaTuloste")}})},
    {QStringLiteral("Perustiedot > Palkkalajit"), QStringLiteral("TFormPerus"),
     alaikkunat({{QStringLiteral("Toiminnot > Muokkaa"), QStringLiteral("TFPLEdit")},
                 {QStringLiteral("Toiminnot > Lisää"), QStringLiteral("TFPLeditLisaaPL")}})},
    {QStringLiteral("Perustiedot > Keräilylajit"), QStringLiteral("TFormPerus"), {}},
    {QStringLiteral("Näytä > Päivämäärän perusteella..."), QStringLiteral("TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Näytä > Yksi työntekijä..."), QStringLiteral("TFormTyontekijanValinta"), {}},
    {QStringLiteral("Toiminnot > Lisää palkka"), QStringLiteral("TF_LisaaPalkka"), {}},
    {QStringLiteral("Toiminnot > Muokkaa palkkaa"), QStringLiteral("TPalkkaKForm"), {}},
    {QStringLiteral("Toiminnot > Siirto kirjanpitoon..."), QStringLiteral("TFormKPSiirto"), {}},
    {QStringLiteral("Toiminnot > Tiliöinnin hallinta..."), QStringLiteral("TFormTilioinninHallinta"), {}},
    {QStringLiteral("Toiminnot > Päivätapahtumat"), QStringLiteral("TFormPaivakirja"),
     alaikkunat({{QStringLiteral("Perustiedot > Tapahtumalajit"), QStringLiteral("TFormPaivakirjaTLajit")},
                 {QStringLiteral("Perustiedot > Hinnasto"), QStringLiteral("TFormPaivakirjaHinnasto")},
                 {QStringLiteral("Perustiedot > Työkohteet"), QStringLiteral("TFormPaivakirjaTyokohteet")},
                 {QStringLiteral("Perustiedot > Yksiköt"), QStringLiteral("TFormPaivakirjaYksikot")},
                 {QStringLiteral("Perustiedot > Asetukset"), QStringLiteral("TFormPaivakirjaAsetukset")},
                 {QStringLiteral("Näytä > Ajalta..."), QStringLiteral("TFormNaytaPaivamaaralla")},
                 {QStringLiteral("Näytä > Tapahtumalaji..."), QStringLiteral("TFormLookupComboDialog")},
                 {QStringLiteral("Näytä > Työkohde..."), QStringLiteral("TFormLookupComboDialog")},
                 {QStringLiteral("Tulosteet > Yhteenveto"), QStringLiteral("TFormPaivakirjaTulostaYhteenveto")},
                 {QStringLiteral("Tulosteet > Poimijaluettelo"), QStringLiteral("TFormTulostaPoimijaluettelo")},
                 {QStringLiteral("Tulosteet > Määrät työntekijöittäin"), QStringLiteral("TTjaPvm")},
                 {QStringLiteral("Tulosteet > Viivakoodit"), QStringLiteral("TKQVaakaTulosteValikko")},
                 {QStringLiteral("Tiedonsiirto > Tietojen tuonti"), QStringLiteral("TFmPaivakirjaTuo")},
                 {QStringLiteral("Tiedonsiirto > Tietojen Vienti"), QStringLiteral("TFmPaivakirjaVie")},
                 {QStringLiteral("Erikoistoiminnot > Poista tapahtumia..."), QStringLiteral("TfmPoistaPaivatapahtumat")}})},
    {QStringLiteral("Tulosteet > Perustiedot > Työntekijät"), QStringLiteral("TFormTulostusValinnat"), {}},
    {QStringLiteral("Tulosteet > Palkat ajalta..."), QStringLiteral("TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Tulosteet > Palkkalista..."), QStringLiteral("TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Tulosteet > Palkkakortti..."), QStringLiteral("TFormTyontekijanValinta"), {}},
    {QStringLiteral("Tulosteet > Palkkatodistus"), QStringLiteral("TFormTyontekijanValinta"), {}},
    {QStringLiteral("Tulosteet > Kuukausiraportti"), QStringLiteral("TFormValvontailmoitus"), {}},
    {QStringLiteral("Tulosteet > Kuukausiraportti (aiempi malli)..."), QStringLiteral("TFormKuukaudenValinta"), {}},
    {QStringLiteral("Tulosteet > Luontoisedut ja kustannusten korvaukset"), QStringLiteral("TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Tulosteet > Useita palkkalaskelmia..."), QStringLiteral("TFormTulostaPalkkalaskelmia"), {}},
    {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto työntekijöittäin"),
     QStringLiteral("TFormTulostaPalkkalajienYhteenvedot"), {}},
    {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto ajalta"),
     QStringLiteral("TFormTulostaPalkkalajienYhteenvedot"), {}},
    {QStringLiteral("Tulosteet > Ulkomaalaisen tosite"), QStringLiteral("TFormTyontekijanValinta"), {}},
    {QStringLiteral("Tulosteet > Ay-jäsenmaksu"), QStringLiteral("TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Ilmoitukset > Työnantajasuoritukset"), QStringLiteral("TFormKausiveroilmoitus"), {}},
    {QStringLiteral("Ilmoitukset > TYEL-ilmoitus..."), QStringLiteral("TF_TyEL"), {}},
    {QStringLiteral("Ilmoitukset > LEL/TaEL-tilitys..."), QStringLiteral("TFormLELTaEL"), {}},
    {QStringLiteral("Ilmoitukset > Vuosi-ilmoitus..."), QStringLiteral("TFormVuosiIlm"), vuosiIlmoituksenKorjaus},
    {QStringLiteral("Ilmoitukset > Lähetettyjen työnantajasuoritusten selailu (entinen korjausilmoitus)"),
     QStringLiteral("TfrmKAusiverokorjaus"), {}},
    {QStringLiteral("Ohje > Tietoja Vexarionista"), QStringLiteral("TSplashForm"), {}},
    {QStringLiteral("Ohje > Päivitykset"), QStringLiteral("TKQUpdateDialogFRM"), {}},
    {QStringLiteral("Pikapainike > Työajankirjaus > Työaikojen ylläpito"), QStringLiteral("TfmTyoaikamain"), {}},
    {QStringLiteral("Pikapainike > Työajankirjaus > Lisää työaika ryhmälle"), QStringLiteral("TFTyoaikaRyhmatapahtuma"), {}},
    {QStringLiteral("Pikapainike > Työajankirjaus > Tulosta työaikaraportti"), QStringLiteral("TFormTyontekijanValinta"), {}},
};

} // namespace

class TstIkkunatMahtuvat : public QObject {
    Q_OBJECT

public:
    // Before the application exists: the display it is to use, and when
    // asked, the placements kept first on a wider screen.
    static void initMain()
    {
        if (!paikatTiedostoon().isEmpty()) {
            nayttovirhe() = xnaytto::naytto().kaynnista(leveampiNaytto());
            return;
        }
        if (leveampiNaytto().isValid())
            nayttovirhe() = pidaPaikatLeveammalla();
        if (nayttovirhe().isEmpty())
            nayttovirhe() = xnaytto::naytto().kaynnista(QSize(1024, 768));
    }

private:
    std::unique_ptr<KierrosKehys> m_k;

    TFormPaa &paa() const { return m_k->t.paa(); }

    bool napsauta(const QString &polku)
    {
        return valikkokierros::napsautaIkkunasta(paa(), paa().menuBar(), polku);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(nayttovirhe().isEmpty(), qPrintable(nayttovirhe()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        m_k->t.k->lisaaPalkka(4, VuosiIlmoituksenVuosi, 1, 2, 0, QDate(VuosiIlmoituksenVuosi, 6, 15));
        m_k->t.k->sql(QStringLiteral("UPDATE VN_PALKAT SET PKSuorituslaji = 1100"));
        // The main window's dialogs and the pay entry form show as the
        // program shows them.
        paa().NaytaModaalisti = {};
        PalkkalomakkeenNayttotapa = {};
        QVERIFY(QTest::qWaitForWindowExposed(&paa(), KehyksenOdotus));
        // Every window opened from the menus kept a placement on the wider screen.
        if (!tallennetutPaikat().isEmpty())
            QVERIFY2(lueJaTallennaPaikat(tallennetutPaikat()) >= 25, qPrintable(tallennetutPaikat()));
    }

    void cleanupTestCase()
    {
        if (!paikatTiedostoon().isEmpty())
            QVERIFY(kirjoitaPaikat(paikatTiedostoon()));
        m_k.reset();
    }

    void ikkunat_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::addColumn<QString>("luokka");
        QTest::addColumn<int>("rivi");
        for (int i = 0; i < Ikkunat.size(); ++i)
            QTest::newRow(qPrintable(Ikkunat[i].polku)) << Ikkunat[i].polku << Ikkunat[i].luokka << i;
    }

    void ikkunat()
    {
        QFETCH(QString, polku);
        QFETCH(QString, luokka);
        QFETCH(int, rivi);
        paa().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&paa(), KehyksenOdotus));
        m_k->tyhjenna();
        const QString nimi = luokka + u'-' + polku.section(QStringLiteral(" > "), -1).remove(QStringLiteral("..."));
        avattuMahtuu(*m_k, [this, polku] { return napsauta(polku); }, luokka, nimi, Ikkunat[rivi].jatko);
        m_k->havainnot();
    }
};

VX_TEST_MAIN(TstIkkunatMahtuvat)
#include "tst_ikkunatmahtuvat.moc"
