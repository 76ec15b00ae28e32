// Every window the main window's menus and speed bar open, opened as a
// person opens it on a real 1024x768 X display with a window manager: its
// frame, title bar and borders as the window system reports them, lies on
// the screen, every visible button lies on the screen inside the window, and
// the window is never narrower than its title needs in the title bar. The
// windows those windows open for correcting what they collected are opened
// from them the same way. The refusals of typed values show their boxes on
// the screen whole: text and buttons. With VEXARO_KUVAKANSIO set, each screen
// is saved there to look at.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "kehysnaytolla.h"
#include "xnaytto.h"

#include "data/dmodvn.h"
#include "diary/formpaivakirjaedit.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/formvuosiilm.h"
#include "framework/company/kqviestit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/controls/pvmedit.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "payroll/perus/dbkentat.h"
#include "platform/registry/registry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include "testimain.h"

#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

QString &nayttovirhe()
{
    static QString virhe;
    return virhe;
}

// The run that first keeps every window's placement on a wider screen
// (VEXARO_PAIKAT_NAYTOLTA=1366x768): the program runs once more on that
// screen, in a process of its own, where each window is made wide and put at
// the screen's right edge, as a person would, and closed, and the refusals'
// boxes are seen there too; the placements it kept come to this run in a
// file (VEXARO_PAIKAT_TIEDOSTOON in that process).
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
        execl(ohjelma.constData(), ohjelma.constData(), "ikkunat", "hylkaykset", static_cast<char *>(nullptr));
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
            // A box left refused after a failed step stops that closing: the
            // window is ended as a person giving up would, so nothing hangs.
            suljeKesken(&ikkuna);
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

// The screen this run checks on: the wider one in the run that keeps the
// placements there.
QSize naytonKoko()
{
    return paikatTiedostoon().isEmpty() ? QSize(1024, 768) : leveampiNaytto();
}

// Where `w` lies on the screen, unless wholly inside `alue`: empty when it does.
QString ulkona(const QWidget &w, const QRect &alue)
{
    const QRect paikka(w.mapToGlobal(QPoint(0, 0)), w.size());
    return alue.contains(paikka) ? QString() : kuvaus(paikka) + QStringLiteral(" ei alueella ") + kuvaus(alue);
}

// A refusal's box as the person sees it: framed on the screen's work area,
// its text `teksti` shown whole (every wrapped line of it), each of its
// buttons whole on the screen inside the box, the box wide enough for its
// title; then answered with its OK button. `nimi` names its picture.
void laatikkoKokonaan(QMessageBox &laatikko, const QString &nimi, const QString &teksti)
{
    QCOMPARE(laatikko.text(), teksti);
    const QSize koko = naytonKoko();
    kehysNaytolla(laatikko, QStringLiteral("viesti-%1x%2-").arg(koko.width()).arg(koko.height()) + nimi, koko);
    if (QTest::currentTestFailed())
        return;
    const QRect alue = laatikko.screen()->availableGeometry();
    const QRect sisalla(laatikko.mapToGlobal(QPoint(0, 0)), laatikko.size());
    auto *tekstikentta = laatikko.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(tekstikentta);
    for (const QRect &ala : {alue, sisalla})
        QVERIFY2(ulkona(*tekstikentta, ala).isEmpty(), qPrintable(nimi + u' ' + ulkona(*tekstikentta, ala)));
    if (tekstikentta->wordWrap())
        QVERIFY2(tekstikentta->height() >= tekstikentta->heightForWidth(tekstikentta->width()),
                 qPrintable(nimi + QStringLiteral(": teksti %1x%2, tarvitsee korkeutta %3")
                                       .arg(tekstikentta->width())
                                       .arg(tekstikentta->height())
                                       .arg(tekstikentta->heightForWidth(tekstikentta->width()))));
    else
        QVERIFY2(tekstikentta->width() >= tekstikentta->sizeHint().width(),
                 qPrintable(nimi + QStringLiteral(": teksti %1 leveä, tarvitsee %2")
                                       .arg(tekstikentta->width())
                                       .arg(tekstikentta->sizeHint().width())));
    QAbstractButton *ok = nullptr;
    for (QAbstractButton *b : laatikko.buttons()) {
        if (!b->isVisible())
            continue;
        for (const QRect &ala : {alue, sisalla})
            QVERIFY2(ulkona(*b, ala).isEmpty(), qPrintable(nimi + QStringLiteral(": painike ") + b->text() + u' ' + ulkona(*b, ala)));
        QVERIFY2(b->width() >= b->minimumSizeHint().width(), qPrintable(nimi + QStringLiteral(": painike ") + b->text()));
        if (laatikko.buttonRole(b) == QMessageBox::AcceptRole)
            ok = b;
    }
    QVERIFY2(laatikko.width() >= TitleWidth(laatikko),
             qPrintable(nimi + QStringLiteral(": otsikko \"") + ShownTitle(laatikko)
                        + QStringLiteral("\" tarvitsee %1, leveys %2").arg(TitleWidth(laatikko)).arg(laatikko.width())));
    QVERIFY2(ok && ok->text() == QStringLiteral("OK"), qPrintable(nimi));
    QTest::mouseClick(ok, Qt::LeftButton);
}

// `kirjoitettu` typed over what `laatikko` holds and `komento` given: the
// refusal `hylkays` shows in its box over the window, seen whole
// (laatikkoKokonaan); the box keeps the typed text and the focus. Then the
// text the box held before is typed back and the box left with Tab: it is
// taken, no refusal left to stop the window's closing.
void hylataan(KierrosKehys &k, QLineEdit *laatikko, const QString &kirjoitettu, const std::function<void()> &komento,
              const QString &hylkays, const QString &nimi)
{
    QVERIFY(laatikko);
    const QString ennen = laatikko->text();
    const auto nahty = std::make_shared<bool>(false);
    k.t.modaalit->seuraava<QMessageBox>([nahty, nimi, hylkays](QMessageBox &m) {
        laatikkoKokonaan(m, nimi, hylkays);
        *nahty = true;
    });
    laatikko->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(laatikko, kirjoitettu);
    komento();
    QTRY_VERIFY_WITH_TIMEOUT(k.t.modaalit->jonoTyhja(), KehyksenOdotus);
    if (!*nahty)
        QFAIL(qPrintable(nimi + u'\n' + k.havainnot()));
    QTRY_VERIFY(laatikko->hasFocus());
    QCOMPARE(laatikko->text(), kirjoitettu);
    QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(laatikko, Qt::Key_Delete);
    QTest::keyClicks(laatikko, ennen);
    QTest::keyClick(laatikko, Qt::Key_Tab);
    QVERIFY2(!OnHylatty(laatikko), qPrintable(nimi + QStringLiteral(": ") + laatikko->text()));
}

// A click on the tool button of `toiminto` in the window's tool bar.
void painaTyokalua(QWidget &ikkuna, QAction *toiminto)
{
    QWidget *nappi = ikkuna.findChild<QToolBar *>()->widgetForAction(toiminto);
    QVERIFY(nappi && nappi->isEnabled());
    QTest::mouseClick(nappi, Qt::LeftButton);
}

// The refusals and the windows that show them, opened from the main
// window's menus: the window, the menu entry that opens it and what is typed
// and done there.
struct Hylkays {
    QString nimi;
    QString polku;
    QString luokka;
    Jatko jatko;
};

const QList<Hylkays> Hylkaykset = {
    // A day that is no date typed as the pay's payment day, then " Sulje ".
    {QStringLiteral("palkkapaiva"), QStringLiteral("Toiminnot > Muokkaa palkkaa"), QStringLiteral("TPalkkaKForm"),
     [](QWidget &w, KierrosKehys &k) {
         auto &lomake = static_cast<TPalkkaKForm &>(w);
         QTest::mouseClick(lomake.Button1, Qt::LeftButton);
         QTRY_VERIFY(lomake.DBDateEdit_maksuPvm->hasFocus());
         hylataan(k, lomake.DBDateEdit_maksuPvm, QStringLiteral("31.6.2026"),
                  [&lomake] { painaTyokalua(lomake, lomake.Ac_close); },
                  QStringLiteral("Palkkapäivä: '31.6.2026' ei ole kelvollinen päivämäärä"), QStringLiteral("palkkapaiva"));
     }},
    // A month that is none typed into the monthly report, then "Tulosta".
    {QStringLiteral("kuukausi"), QStringLiteral("Tulosteet > Kuukausiraportti"), QStringLiteral("TFormValvontailmoitus"),
     [](QWidget &w, KierrosKehys &k) {
         auto &ikkuna = static_cast<TFormValvontailmoitus &>(w);
         hylataan(k, ikkuna.dtp052, QStringLiteral("13/2026"),
                  [&ikkuna] { QTest::mouseClick(ikkuna.btnTulosta, Qt::LeftButton); },
                  QStringLiteral("Palkanmaksukuukausi: \"13/2026\" ei ole kuukausi. Anna kuukausi muodossa kk/vvvv, esimerkiksi 01/2027."),
                  QStringLiteral("kuukausi"));
     }},
    // An account the chart does not hold typed as the transfer's payment
    // account, then "Siirrä".
    {QStringLiteral("maksutili"), QStringLiteral("Toiminnot > Siirto kirjanpitoon..."), QStringLiteral("TFormKPSiirto"),
     [](QWidget &w, KierrosKehys &k) {
         hylataan(k, w.findChild<QLineEdit *>(QStringLiteral("EditMaksutili")), QStringLiteral("1999"),
                  [&w] { QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("ButtonSiirra")), Qt::LeftButton); },
                  QStringLiteral("Maksutili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse se "
                                 "tilivalinnasta."),
                  QStringLiteral("maksutili"));
     }},
    // A worker number that names nobody typed into a new diary event, then
    // Enter; the event is cancelled after.
    {QStringLiteral("tyontekijanumero"), QStringLiteral("Toiminnot > Päivätapahtumat"), QStringLiteral("TFormPaivakirja"),
     [](QWidget &w, KierrosKehys &k) {
         auto *lisaa = w.findChild<QAction *>(QStringLiteral("Act_Lisaa"));
         QVERIFY(lisaa);
         avattuMahtuu(
             k, [&w, lisaa] { painaTyokalua(w, lisaa); return true; }, QStringLiteral("TFormPaivakirjaEdit"),
             QStringLiteral("TFormPaivakirjaEdit-hylkays"), [](QWidget &l, KierrosKehys &k) {
                 auto &lomake = static_cast<TFormPaivakirjaEdit &>(l);
                 hylataan(k, lomake.DBEditPoimijaNro, QStringLiteral("99"),
                          [&lomake] { QTest::keyClick(lomake.DBEditPoimijaNro, Qt::Key_Return); },
                          QStringLiteral("Työntekijänumero: Virheellinen työntekijänumero!"),
                          QStringLiteral("tyontekijanumero"));
                 QTest::mouseClick(lomake.BtnPeruuta, Qt::LeftButton);
             });
     }},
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
        // Named as the program names itself: the window system shows the
        // name after each window's title, and the message boxes carry it.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Vexarion"));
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

    // A value each window refuses, typed and given a command as a person
    // does: the refusal's box lies whole on the screen over the window; the
    // program's own boxes show, not the test's records of them.
    void hylkaykset_data()
    {
        QTest::addColumn<int>("rivi");
        for (int i = 0; i < Hylkaykset.size(); ++i)
            QTest::newRow(qPrintable(Hylkaykset[i].nimi)) << i;
    }

    void hylkaykset()
    {
        QFETCH(int, rivi);
        const Hylkays &h = Hylkaykset[rivi];
        paa().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&paa(), KehyksenOdotus));
        // The pay form edits the first pay of the year, one not yet approved.
        QVERIFY(DModVN->Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 1));
        m_k->tyhjenna();
        AsetaKQViestit(nullptr);
        const auto palauta = qScopeGuard([this] { AsetaKQViestit(&m_k->t.k->viestit); });
        avattuMahtuu(*m_k, [this, &h] { return napsauta(h.polku); }, h.luokka, h.luokka + QStringLiteral("-hylkays"),
                     h.jatko);
        QCOMPARE(m_k->havainnot(), QString());
    }
};

VX_TEST_MAIN(TstIkkunatMahtuvat)
#include "tst_ikkunatmahtuvat.moc"
