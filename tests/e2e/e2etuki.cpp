/*
 * Helpers that let the end-to-end tests work the program's widgets the way a user does and read
 * back what it printed. The free functions type into edits, pick dates and list items, enter pay
 * rows, and format numbers and money with a decimal comma. They also save pictures of windows and
 * pull the text out of PDFs with pdftotext. Modaalit polls for the active modal window every 10 ms
 * and answers each showing once. The answers come from a queue of per-class handlers that steps
 * fill in beforehand with seuraava, print setups go to numbered PDF files, and any other window is
 * recorded and closed. Checks use QtTest macros, so a failed check only returns from the helper,
 * and callers test QTest::currentTestFailed before going on.
 */
#include "e2etuki.h"

#include "filings/paymentforms/kenttaedit.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/print/kqsetupform.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/dbkentat.h"
#include "platform/report/renderers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QtTest>
#include "kirjoitanappaimin.h"

QString lahde(const QString &polku)
{
    // Paths are resolved against the folder named by the source-folder environment variable.
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(polku);
}

void kirjoita(TDBEdit *edit, const QString &teksti)
{
    // A null edit fails the test here rather than crashing, so a field name that is not found on a
    // form shows up as a failed check.
    QVERIFY(edit);
    edit->setText(teksti);
    // The modified flag is set after the text and before kirjoita(), as typing would leave it, so
    // the edit treats the text as the user's change.
    edit->setModified(true);
    edit->kirjoita();
}

void kirjoita(TKenttaEdit *edit, const QString &teksti)
{
    edit->setText(teksti);
    // Emitting editingFinished runs whatever is connected to leaving the field, as a Tab or a
    // click elsewhere would.
    emit edit->editingFinished();
}

void valitse(TDBPvmEdit *paiva, const QDate &pvm)
{
    QVERIFY(paiva);
    // The date goes in through the calendar's accept path. The check that follows proves that no
    // typed text is left waiting in the edit.
    paiva->acceptCalendarDate(pvm);
    QVERIFY(paiva->otaKirjoitettu().isEmpty());
}

void valitse(QComboBox *lista, const QVariant &arvo)
{
    auto *arvot = qobject_cast<TValueComboBox *>(lista);
    // A TValueComboBox is searched in its values() by the value's string form, and any other combo
    // box by item data. For example, valitse(box, 1) on a value box looks for "1" among its
    // values.
    const int i = arvot ? int(arvot->values().indexOf(arvo.toString())) : lista->findData(arvo);
    // On a miss the message names the list, the value sought and the item count, such as
    // "comboToslaji 2 / 0" for an empty list.
    QVERIFY2(i >= 0, qPrintable(lista->objectName() + u' ' + arvo.toString() + QStringLiteral(" / %1").arg(lista->count())));
    lista->setCurrentIndex(i);
    // activated is emitted by hand because setCurrentIndex alone emits only the index-change
    // signals, and handlers of the user's choice listen to activated.
    emit lista->activated(i);
}

void kirjoitaRivi(TPalkkaKForm &lomake, int sivu, int plNro, double maara, double ahinta)
{
    // Page 0 uses the DBGridEH_T grid and any other page uses DBGridEH_V. The page is switched
    // only when the form is not already on it.
    if (lomake.sivu() != sivu)
        palkkaruudukko::sivulle(lomake, sivu);
    // The palkkaruudukko steps report problems by failing a check, not by throwing, so the failure
    // state is polled after each step and the row is abandoned.
    if (QTest::currentTestFailed())
        return;
    if (palkkaruudukko::rivi(lomake, plNro) < 0)
        palkkaruudukko::lisaaRivi(lomake, plNro);
    // The row is looked up again after lisaaRivi. If there is still no row, the failure message is
    // the pay type number.
    const int r = palkkaruudukko::rivi(lomake, plNro);
    QVERIFY2(r >= 0, qPrintable(QString::number(plNro)));
    TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
    palkkaruudukko::kirjoita(ruudukko, r, QStringLiteral("PrMaara"), palkkaruudukko::luku(maara));
    if (QTest::currentTestFailed())
        return;
    palkkaruudukko::kirjoita(ruudukko, r, QStringLiteral("PrAhinta"), palkkaruudukko::luku(ahinta));
    if (QTest::currentTestFailed())
        return;
    // Clicking away leaves the cell being edited, so the typed price is committed before the
    // caller reads the form.
    palkkaruudukko::napsautaPois(lomake);
}

QString luku(double arvo)
{
    // QString::number uses six significant digits, so 20.5 gives "20,5" and 20.0 gives "20".
    // Values are exact only within six digits.
    return QString::number(arvo).replace(u'.', u',');
}

void kuvaa(QWidget &ikkuna, const QString &nimi)
{
    const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO");
    // Nothing is saved unless the picture-folder variable is set.
    if (kansio.isEmpty())
        return;
    QString tiedosto = QDir(kansio).filePath(nimi + QStringLiteral(".png"));
    // Existing pictures are never overwritten. A second picture named "TFormPerus" goes to
    // TFormPerus_2.png, a third to TFormPerus_3.png, counting up until a name is free.
    for (int i = 2; QFileInfo::exists(tiedosto); ++i)
        tiedosto = QDir(kansio).filePath(nimi + QStringLiteral("_%1.png").arg(i));
    ikkuna.grab().save(tiedosto);
}

QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    // -layout keeps the printed columns in place, and "-" sends the text to standard output
    // instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A process that cannot start or that runs past 30 seconds gives an empty string.
    if (!p.waitForFinished(30000))
        return {};
    // No-break spaces become plain spaces, so amounts formatted by euroa, such as "1 549,66", can
    // be found in the text.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x00A0), u' ');
}

QString tekstinRivi(const QString &teksti, const QString &merkki)
{
    // Only \n splits the lines. trimmed() removes any trailing \r and the layout's indentation.
    // The result is empty when no line contains merkki.
    for (const QString &r : teksti.split(u'\n'))
        if (r.contains(merkki))
            return r.trimmed();
    return {};
}

QString euroa(double summa)
{
    // "1 549,66" as the printouts show money.
    QString teksti = QString::number(summa, 'f', 2).replace(u'.', u',');
    // Spaces are inserted from the comma leftwards, every three digits, and the highest position
    // goes first so the lower positions stay valid. For 1234567.8 the text is "1234567,80" with
    // the comma at 7, so spaces go at 4 and then 1, giving "1 234 567,80". The test i > 0 keeps a
    // space from going before the first digit.
    for (int i = teksti.indexOf(u',') - 3; i > 0; i -= 3)
        teksti.insert(i, u' ');
    return teksti;
}

Modaalit::Modaalit(const QString &kansio)
    : m_kansio(kansio)
{
    connect(&m_ajastin, &QTimer::timeout, this, &Modaalit::katso);
    // The timer runs for the object's whole life. An answer must therefore be queued before the
    // action that opens its window, or the window is treated as unexpected.
    m_ajastin.start(10);
}

void Modaalit::hyvaksy(QStringList &tekstit, int kpl)
{
    for (int i = 0; i < kpl; ++i)
        seuraava<QMessageBox>([&tekstit](QMessageBox &m) {
            tekstit << m.text();
            for (QAbstractButton *b : m.buttons()) {
                const QMessageBox::ButtonRole rooli = m.buttonRole(b);
                // The first button with the accept or yes role is clicked with the mouse, so its
                // signals run as they do for a user.
                if (rooli == QMessageBox::AcceptRole || rooli == QMessageBox::YesRole) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
            // A box with no such button fails the test and stays open. vastaa then records it as
            // left open and closes it.
            QFAIL(qPrintable(QStringLiteral("Ei OK-painiketta: ") + m.text()));
        });
}

void Modaalit::kansioksi(const QString &kansio)
{
    seuraava<QFileDialog>([kansio](QFileDialog &d) {
        // Nothing picked in the folder: the folder shown is the answer. The
        // dialog's own accept() waits on its folder listing's thread.
        d.setDirectory(kansio);
        static_cast<QDialog &>(d).done(QDialog::Accepted);
    });
}

void Modaalit::katso()
{
    // A window the program keeps and shows again is answered again.
    m_vastatut.removeIf([](const QPointer<QWidget> &v) {
        // An entry stays while its window is visible. A hidden window loses its answered mark, so
        // its next showing is answered again. A deleted window is simply dropped.
        if (v && v->isVisible())
            return false;
        if (v)
            v->setProperty("e2eVastattu", false);
        return true;
    });
    QWidget *w = QApplication::activeModalWidget();
    // Only the active modal widget is considered, so a dialog under a message box waits until the
    // box is gone. The property keeps a later tick from answering the same showing twice before
    // the delayed answer runs.
    if (!w || !w->isVisible() || w->property("e2eVastattu").toBool())
        return;
    w->setProperty("e2eVastattu", true);
    m_vastatut << w;
    // Answered from a timer of its own: a window the answer opens is
    // answered while this one waits.
    QTimer::singleShot(0, this, [this, ikkuna = QPointer<QWidget>(w)] {
        // The QPointer drops the answer if the window was deleted before the zero-delay timer
        // fired.
        if (ikkuna)
            vastaa(*ikkuna);
    });
}

void Modaalit::vastaa(QWidget &w)
{
    kuvaa(w, QString::fromLatin1(w.metaObject()->className()));
    // A print setup that was not opened from a preview is handled before the queue is searched, so
    // a queued answer never takes it.
    if (auto *asetukset = qobject_cast<TKQSetupForm *>(&w); asetukset && !asetukset->FromPreview) {
        // Files are numbered by the count printed so far: the first is tuloste1.pdf and the third
        // is tuloste3.pdf, in the folder given to the constructor.
        const QString tiedosto = QDir(m_kansio).filePath(QStringLiteral("tuloste%1.pdf").arg(pdf.size() + 1));
        asetukset->rbFile->setChecked(true);
        asetukset->comboFormat->setCurrentIndex(asetukset->comboFormat->findData(int(report::FileFormat::Pdf)));
        asetukset->editFileName->setText(tiedosto);
        // The name is recorded before the OK action runs, so callers that compare pdf.size() with
        // the count before the print see the new file.
        pdf << tiedosto;
        asetukset->ActionOKExecute();
        return;
    }
    // The earliest queued answer whose class is the window's class or one of its bases is taken.
    // Answers for other classes stay in the queue.
    const auto odotettu = std::find_if(m_jono.begin(), m_jono.end(),
                                       [&w](const Vastaus &v) { return w.metaObject()->inherits(v.luokka); });
    if (odotettu != m_jono.end()) {
        // The answer is copied out and removed before it runs, so it can queue further answers, or
        // open nested windows, without the queue changing under it.
        const Vastaus vastaus = *odotettu;
        m_jono.erase(odotettu);
        const QPointer<QWidget> ikkuna(&w);
        vastaus.toimi(w);
        // An answer cut short by a failed check leaves its window open.
        if (ikkuna && ikkuna->isVisible()) {
            odottamattomat << QString::fromLatin1(w.metaObject()->className()) + QStringLiteral(" jäi auki");
            sulje(w);
        }
        return;
    }
    // With no answer queued, the window is recorded by class and title, plus the text if it is a
    // message box.
    QString kuvaus = QString::fromLatin1(w.metaObject()->className()) + QStringLiteral(": ") + w.windowTitle();
    if (auto *laatikko = qobject_cast<QMessageBox *>(&w))
        kuvaus += QStringLiteral(": ") + laatikko->text();
    odottamattomat << kuvaus;
    const QPointer<QWidget> ikkuna(&w);
    // escSulkiIkkunan can close or delete the window itself, so the window is closed afterwards
    // only if the pointer still holds it.
    if (const QString esc = escSulkiIkkunan(w); !esc.isEmpty())
        odottamattomat << esc;
    if (ikkuna)
        sulje(w);
}

QString escSulkiIkkunan(QWidget &ikkuna)
{
    // auki becomes null if an Esc deletes the window, and the walk then stops.
    const QPointer<QWidget> auki(&ikkuna);
    const QString luokka = QString::fromLatin1(ikkuna.metaObject()->className());
    // The drop-down lists and the date boxes' calendars (Alt+Down), each
    // opened in turn.
    QList<QPointer<QWidget>> avattavat;
    for (QComboBox *lista : ikkuna.findChildren<QComboBox *>()) {
        // Empty lists are skipped, since there is nothing to drop down.
        if (lista->count() > 0)
            avattavat << lista;
    }
    for (TPvmEdit *paiva : ikkuna.findChildren<TPvmEdit *>()) {
        // Only editable date boxes that have a popup calendar are included.
        if (paiva->showPopupCal() && !paiva->isReadOnly())
            avattavat << paiva;
    }
    for (const QPointer<QWidget> &kentta : avattavat) {
        if (!auki)
            break;
        // Fields that are hidden or disabled, such as those on another tab, are passed over.
        if (!kentta || !kentta->isVisible() || !kentta->isEnabled())
            continue;
        // Focus goes to the field first so that the key reaches it.
        kentta->setFocus(Qt::TabFocusReason);
        if (auto *lista = qobject_cast<QComboBox *>(kentta.data()))
            lista->showPopup();
        else
            QTest::keyClick(kentta, Qt::Key_Down, Qt::AltModifier);
        // A field that shows no popup within two seconds is passed over.
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 2000))
            continue;
        PainaJaPaasta(Qt::Key_Escape);
        QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000);
        // Pending events are handled before the window's state is read, so a close caused by the
        // Esc has already happened.
        QCoreApplication::processEvents();
        // The first field whose Esc left the window hidden or deleted ends the walk. "?" stands
        // for a field that was deleted along with the window.
        if (!auki || !auki->isVisible())
            return luokka + QStringLiteral(": Esc avoimessa listassa ")
                   + (kentta ? kentta->objectName() : QStringLiteral("?")) + QStringLiteral(" sulki ikkunan");
    }
    return {};
}

void Modaalit::sulje(QWidget &w)
{
    // Dialogs are rejected, so their exec() returns Rejected. Other windows are just closed.
    if (auto *d = qobject_cast<QDialog *>(&w))
        d->reject();
    else
        w.close();
}
