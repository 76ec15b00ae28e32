#pragma once

// The pay entry form used as a person uses it: mouse clicks on its cells,
// tabs and buttons, and keys typed into the cell editors.

#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "platform/db/memdataset.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace palkkaruudukko {

// A number as it is typed: "12,5".
inline QString luku(double arvo)
{
    QString teksti = QString::number(arvo, 'f', 6);
    while (teksti.endsWith(u'0'))
        teksti.chop(1);
    if (teksti.endsWith(u'.'))
        teksti.chop(1);
    return teksti.replace(u'.', u',');
}

inline int sarake(TKQDBGrid &ruudukko, const QString &kentta)
{
    for (int i = 0; i < ruudukko.columnCount(); ++i) {
        if (ruudukko.fieldOf(i)->name().compare(kentta, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The form's window is the active one, as under a person's hands.
inline bool aktivoi(QWidget &w)
{
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// A click on a cell of the grid.
inline void napsauta(TKQDBGrid &ruudukko, int rivi, const QString &kentta)
{
    const int s = sarake(ruudukko, kentta);
    QVERIFY2(s >= 0, qPrintable(kentta));
    QVERIFY(rivi >= 0 && rivi < ruudukko.model()->rowCount());
    QVERIFY(aktivoi(ruudukko));
    const QModelIndex solu = ruudukko.model()->index(rivi, s);
    ruudukko.scrollTo(solu);
    QTest::mouseClick(ruudukko.viewport(), Qt::LeftButton, {}, ruudukko.visualRect(solu).center());
}

// A double click on a cell of the grid that is not the current one, as a
// person double-clicks a row's cell straight away.
inline void kaksoisnapsauta(TKQDBGrid &ruudukko, int rivi, const QString &kentta)
{
    const int s = sarake(ruudukko, kentta);
    QVERIFY2(s >= 0, qPrintable(kentta));
    QVERIFY(rivi >= 0 && rivi < ruudukko.model()->rowCount());
    QVERIFY(aktivoi(ruudukko));
    const QModelIndex solu = ruudukko.model()->index(rivi, s);
    QVERIFY2(ruudukko.currentIndex() != solu, "the cell double-clicked is the current one already");
    ruudukko.scrollTo(solu);
    // What the mouse gives: the first press and release, then the second
    // press as the double click, and its release.
    const QPoint kohta = ruudukko.visualRect(solu).center();
    QTest::mousePress(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
    QTest::mouseRelease(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
    QTest::mouseDClick(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
    QTest::mouseRelease(ruudukko.viewport(), Qt::LeftButton, {}, kohta);
}

// Keys typed where the focus is: into the grid the first one opens the
// cell's editor, the rest go into the editor.
inline void nappaile(const QString &teksti)
{
    for (const QChar merkki : teksti) {
        QWidget *kohde = QApplication::focusWidget();
        QVERIFY(kohde);
        QTest::keyClicks(kohde, QString(merkki));
    }
}

// A cell clicked, the text typed over what it held (the editor opens with
// its text selected) and Enter pressed.
inline void kirjoita(TKQDBGrid &ruudukko, int rivi, const QString &kentta, const QString &teksti)
{
    napsauta(ruudukko, rivi, kentta);
    if (QTest::currentTestFailed())
        return;
    // A click on the current cell opens its editor with F2.
    if (QApplication::focusWidget() == &ruudukko)
        QTest::keyClick(&ruudukko, Qt::Key_F2);
    nappaile(teksti);
    if (QTest::currentTestFailed())
        return;
    QWidget *editori = QApplication::focusWidget();
    QVERIFY2(editori && editori != &ruudukko,
             qPrintable(QStringLiteral("the cell has no editor; the focus on ")
                        + (editori ? QString::fromLatin1(editori->metaObject()->className()) + u' ' + editori->objectName()
                                   : QStringLiteral("nothing"))));
    QTest::keyClick(editori, Qt::Key_Return);
}

// A click somewhere else on the form: the note of the pay slip.
inline void napsautaPois(TPalkkaKForm &lomake)
{
    QVERIFY(aktivoi(lomake));
    QTest::mouseClick(lomake.Selite, Qt::LeftButton);
}

// A click on the tab of a page.
inline void sivulle(TPalkkaKForm &lomake, int sivu)
{
    QVERIFY(aktivoi(lomake));
    QTabBar *valilehdet = lomake.PgC_palkka->tabBar();
    QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(sivu).center());
    QCOMPARE(lomake.sivu(), sivu);
}

// A click on the toolbar button of an action.
inline void painaTyokalua(TPalkkaKForm &lomake, QAction *toiminto)
{
    QVERIFY(aktivoi(lomake));
    QWidget *nappi = lomake.findChild<QToolBar *>()->widgetForAction(toiminto);
    QVERIFY(nappi && nappi->isEnabled());
    QTest::mouseClick(nappi, Qt::LeftButton);
}

// A click on the mark of a radio button or check box: a click beside its
// short text, at the middle of a wide button, would miss it.
inline void napsautaMerkkia(QAbstractButton *nappi)
{
    const QStyle::PixelMetric mitta =
        qobject_cast<QRadioButton *>(nappi) ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
    const int leveys = nappi->style()->pixelMetric(mitta, nullptr, nappi);
    QTest::mouseClick(nappi, Qt::LeftButton, {}, QPoint(leveys / 2 + 1, nappi->height() / 2));
}

// "Peruuta" of the picker clicked, when it is still open.
inline void peruutaValinta(TFormPalkkalajinValinta &valinta)
{
    if (!valinta.isVisible())
        return;
    for (QPushButton *nappi : valinta.findChildren<QPushButton *>()) {
        if (nappi->text() == QStringLiteral("Peruuta"))
            QTest::mouseClick(nappi, Qt::LeftButton);
    }
}

// How the test answers the pay-type picker once it is up; by default
// kunAuki. A test that answers every modal window itself puts its own here.
inline std::function<void(const std::function<void(TFormPalkkalajinValinta &)> &)> valitsimelle =
    [](const std::function<void(TFormPalkkalajinValinta &)> &toimi) { kunAuki<TFormPalkkalajinValinta>(toimi); };

// Waits until the picker is the window the keyboard types into, as it is
// for a person once it is up; else it is closed and the test fails.
inline bool odotaAktiivinen(TFormPalkkalajinValinta &valinta)
{
    if (QTest::qWaitFor([&valinta] { return QApplication::activeWindow() == &valinta; }))
        return true;
    valinta.reject();
    QTest::qFail("the pay-type picker did not become the active window", __FILE__, __LINE__);
    return false;
}

// "Lisää rivi", the pay type picked in the picker by typing its number and
// pressing Enter; with 0 the picker's "Peruuta" is clicked (no row stays).
inline void lisaaRivi(TPalkkaKForm &lomake, int plNro)
{
    const auto valittu = std::make_shared<bool>(false);
    valitsimelle([plNro, valittu](TFormPalkkalajinValinta &valinta) {
        const auto peruuta = [&valinta] {
            for (QPushButton *nappi : valinta.findChildren<QPushButton *>()) {
                if (nappi->text() == QStringLiteral("Peruuta"))
                    QTest::mouseClick(nappi, Qt::LeftButton);
            }
        };
        if (plNro == 0) {
            *valittu = true;
            peruuta();
            return;
        }
        // All pay types listed, not only the favourites, nor only those of
        // the pay's payment kind where the picker lets that be changed.
        const auto valitse = [&] {
            napsautaMerkkia(valinta.rbKaikki);
            QVERIFY(valinta.rbKaikki->isChecked());
            if (valinta.cbVainYksiSuorituslaji->isEnabled() && valinta.cbVainYksiSuorituslaji->isChecked())
                napsautaMerkkia(valinta.cbVainYksiSuorituslaji);
            QTest::keyClicks(valinta.PLGrid, QString::number(plNro));
            QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
        };
        valitse();
        *valittu = !valinta.isVisible() && valinta.PLNro == plNro;
        if (valinta.isVisible())
            peruuta();
    });
    painaTyokalua(lomake, lomake.Ac_InsRow);
    QVERIFY(*valittu);
}

// The row of a pay type on the page on view (0: a row without one); -1 without one.
inline int rivi(TPalkkaKForm &lomake, int plNro)
{
    MemDataset &rivit = lomake.DS_Muokkaus();
    for (int i = 0; i < rivit.recordCount(); ++i) {
        bool on = false;
        rivit.withRow(i, [&] { on = rivit.fieldByName(QStringLiteral("PrPLNro")).asInteger() == plNro; });
        if (on)
            return i;
    }
    return -1;
}

// A row typed on a page: on the pay type's row when the form already
// offers one, else a row made by "Lisää rivi" with the pay type picked in
// the picker; quantity and price typed, then a click away.
inline void kirjoitaRivi(TPalkkaKForm &lomake, int sivu, int plNro, double maara, double ahinta)
{
    if (lomake.sivu() != sivu)
        sivulle(lomake, sivu);
    if (QTest::currentTestFailed())
        return;
    TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
    if (rivi(lomake, plNro) < 0)
        lisaaRivi(lomake, plNro);
    const int r = rivi(lomake, plNro);
    if (r < 0 || QTest::currentTestFailed())
        return;
    kirjoita(ruudukko, r, QStringLiteral("PrMaara"), luku(maara));
    if (QTest::currentTestFailed())
        return;
    kirjoita(ruudukko, r, QStringLiteral("PrAhinta"), luku(ahinta));
    if (QTest::currentTestFailed())
        return;
    napsautaPois(lomake);
}

} // namespace palkkaruudukko
