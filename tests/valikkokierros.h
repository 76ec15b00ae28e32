#pragma once

// Walking a window's commands as a person reaches them: every entry of a menu
// bar, of a tool button's drop-down menu and of a pop-up menu, each clicked
// with the mouse through the menus that lead to it.

#include "framework/dialogfixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace valikkokierros {

// An entry's caption as the menu shows it, without its accelerator mark.
inline QString teksti(const QAction *a)
{
    QString t = a->text();
    t.remove(u'&');
    return t;
}

// An entry and the path of captions that leads to it ("Näytä > Vaiheen
// perusteella > Kesken"); visible when it and every menu on the way are.
struct Kohta {
    QString polku;
    QAction *toiminto;
    bool nakyva;
};

// Every entry of `valikko` and its submenus, separators left out, hidden
// entries too.
inline void keraa(const QMenu *valikko, const QString &etuliite, bool nakyva, QList<Kohta> &tulos)
{
    for (QAction *a : valikko->actions()) {
        if (a->isSeparator())
            continue;
        const QString polku = etuliite + teksti(a);
        if (a->menu())
            keraa(a->menu(), polku + QStringLiteral(" > "), nakyva && a->isVisible(), tulos);
        else
            tulos.append({polku, a, nakyva && a->isVisible()});
    }
}

inline QList<Kohta> kohdat(const QMenuBar *palkki)
{
    QList<Kohta> tulos;
    for (QAction *a : palkki->actions()) {
        if (a->menu())
            keraa(a->menu(), teksti(a) + QStringLiteral(" > "), a->isVisible(), tulos);
    }
    return tulos;
}

inline QList<Kohta> kohdat(const QMenu *valikko)
{
    QList<Kohta> tulos;
    keraa(valikko, QString(), true, tulos);
    return tulos;
}

// Closes the pop-up menus left open by an entry that could not be clicked.
inline void suljeValikot()
{
    while (QWidget *w = QApplication::activePopupWidget())
        w->close();
}

// The entry `osa` of `valikko`; null when it has none.
inline QAction *etsi(const QList<QAction *> &toiminnot, const QString &osa)
{
    for (QAction *a : toiminnot) {
        if (!a->isSeparator() && teksti(a) == osa)
            return a;
    }
    return nullptr;
}

// Clicks the entry at `polku` of the open menu `valikko`, opening each
// submenu on the way with a click; false (the menus closed) when an entry on
// the way is missing, hidden or disabled.
inline bool napsautaValikosta(QMenu *valikko, const QStringList &polku)
{
    for (int i = 0; i < polku.size(); ++i) {
        if (!QTest::qWaitFor([valikko] { return valikko->isVisible(); })) {
            suljeValikot();
            return false;
        }
        QAction *a = etsi(valikko->actions(), polku[i]);
        if (!a || !a->isVisible() || !a->isEnabled()) {
            suljeValikot();
            return false;
        }
        const QPoint kohta = valikko->actionGeometry(a).center();
        QTest::mouseMove(valikko, kohta);
        QTest::mouseClick(valikko, Qt::LeftButton, {}, kohta);
        if (!a->menu())
            return true;
        valikko = a->menu();
    }
    suljeValikot();
    return false;
}

// Clicks the menu bar's entry at `polku` ("Toiminnot > Lisää palkka"): its
// menu's title, then each submenu, then the entry. What the entry opens runs
// before this returns.
inline bool napsauta(QMenuBar *palkki, const QString &polku)
{
    QStringList osat = polku.split(QStringLiteral(" > "));
    QAction *ylin = etsi(palkki->actions(), osat.takeFirst());
    if (!ylin || !ylin->menu() || !ylin->isVisible() || !ylin->isEnabled())
        return false;
    QTest::mouseClick(palkki, Qt::LeftButton, {}, palkki->actionGeometry(ylin).center());
    return napsautaValikosta(ylin->menu(), osat);
}

// The pop-up menu open now; null when none is.
inline QMenu *avoinPonnahdusvalikko()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Once a pop-up menu shows, runs `toimi` on it; set up before the click or
// key that opens the menu, for a menu may run a loop of its own.
inline void kunValikkoAuki(const std::function<void(QMenu &)> &toimi)
{
    kunNakyvissa(&avoinPonnahdusvalikko, [toimi](QWidget &w) { toimi(static_cast<QMenu &>(w)); });
}

// A right click on `kohde` at `paikka`, as its pop-up menu sees it.
inline void oikeaNapsautus(QWidget *kohde, const QPoint &paikka)
{
    QContextMenuEvent tapahtuma(QContextMenuEvent::Mouse, paikka, kohde->mapToGlobal(paikka));
    QApplication::sendEvent(kohde, &tapahtuma);
}

// Clicks the tool button, or with `polku` the entry of its drop-down menu.
inline bool napsauta(QToolButton *painike, const QString &polku = {})
{
    if (!painike->isVisible() || !painike->isEnabled())
        return false;
    if (polku.isEmpty()) {
        QTest::mouseClick(painike, Qt::LeftButton);
        return true;
    }
    if (!painike->menu())
        return false;
    auto napsautettu = std::make_shared<bool>(false);
    kunValikkoAuki([polku, napsautettu](QMenu &m) { *napsautettu = napsautaValikosta(&m, polku.split(QStringLiteral(" > "))); });
    QTest::mouseClick(painike, Qt::LeftButton);
    return QTest::qWaitFor([napsautettu] { return *napsautettu; }, 2000);
}

// Clicks the entry at `polku` of the window's menu bar, or with the path
// "Pikapainike > <button> > …" the entry of the drop-down menu of the
// window's visible tool button of that caption (the main window's speed bar).
inline bool napsautaIkkunasta(QWidget &ikkuna, QMenuBar *palkki, const QString &polku)
{
    QStringList osat = polku.split(QStringLiteral(" > "));
    if (osat.first() != QLatin1String("Pikapainike"))
        return napsauta(palkki, polku);
    osat.removeFirst();
    const QString painike = osat.takeFirst();
    for (QToolButton *b : ikkuna.findChildren<QToolButton *>()) {
        if (b->text() == painike && b->isVisible())
            return napsauta(b, osat.join(QStringLiteral(" > ")));
    }
    return false;
}

// Opens `kohde`'s pop-up menu as a right click at `paikka` does, then clicks
// its entry at `polku`.
inline bool napsautaPonnahdusvalikosta(QWidget *kohde, const QPoint &paikka, const QString &polku)
{
    auto napsautettu = std::make_shared<bool>(false);
    kunValikkoAuki([polku, napsautettu](QMenu &m) { *napsautettu = napsautaValikosta(&m, polku.split(QStringLiteral(" > "))); });
    oikeaNapsautus(kohde, paikka);
    return QTest::qWaitFor([napsautettu] { return *napsautettu; }, 2000);
}

// The captions of the entries of the pop-up menu a right click on `kohde`
// opens, each with its path; the menu closed again.
inline QStringList ponnahdusvalikonKohdat(QWidget *kohde, const QPoint &paikka)
{
    auto tulos = std::make_shared<QStringList>();
    kunValikkoAuki([tulos](QMenu &m) {
        for (const Kohta &k : kohdat(&m)) {
            if (k.nakyva)
                *tulos << k.polku;
        }
        m.close();
    });
    oikeaNapsautus(kohde, paikka);
    if (!QTest::qWaitFor([tulos] { return !tulos->isEmpty(); }, 2000))
        suljeValikot();
    return *tulos;
}

// The kinds of what a command showed that are windows or boxes of their own
// (a line of `nahty` beginning with one of them): each must be expected.
inline const QStringList &ikkunalajit()
{
    static const QStringList lajit = {QStringLiteral("dialogi "), QStringLiteral("ikkuna "), QStringLiteral("auki "),
                                      QStringLiteral("viesti "),  QStringLiteral("kysymys "), QStringLiteral("virhe "),
                                      QStringLiteral("tuloste"),  QStringLiteral("avattu ")};
    return lajit;
}

// Each of `odotettu`'s parts (separated by " && ") is among what a command
// showed, `nahty`, and every window or box it showed is one of them: an
// error box or a stray window beside the expected one fails. Nothing was
// shown when `odotettu` is empty.
inline void odotettuKohta(const QString &odotettu, const QString &nahty)
{
    QVERIFY2(!odotettu.isEmpty() || nahty.isEmpty(), qPrintable(QStringLiteral("Näkyi: ") + nahty));
    const QStringList osat = odotettu.split(QStringLiteral(" && "), Qt::SkipEmptyParts);
    for (const QString &osa : osat)
        QVERIFY2(nahty.contains(osa), qPrintable(QStringLiteral("Odotettiin: ") + osa + QStringLiteral("\nNäkyi: ") + nahty));
    for (const QString &rivi : nahty.split(u'\n', Qt::SkipEmptyParts)) {
        const bool ikkuna = std::any_of(ikkunalajit().begin(), ikkunalajit().end(),
                                        [&rivi](const QString &laji) { return rivi.startsWith(laji); });
        const bool odotettiin = std::any_of(osat.begin(), osat.end(), [&rivi](const QString &osa) {
            return rivi.contains(osa.section(u'\n', 0, 0));
        });
        QVERIFY2(!ikkuna || odotettiin,
                 qPrintable(QStringLiteral("Odottamatta: ") + rivi + QStringLiteral("\nNäkyi: ") + nahty));
    }
}

// Records and closes every modal window that comes up while it lives.
class Vahti : public QObject {
public:
    Vahti()
    {
        connect(&m_ajastin, &QTimer::timeout, this, [this] { katso(); });
        m_ajastin.start(10);
    }

    // The classes of the windows seen since the last call.
    QStringList luetut()
    {
        const QStringList tulos = m_nahdyt;
        m_nahdyt.clear();
        return tulos;
    }

private:
    void katso()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("kierrosSuljettu").toBool())
            return;
        w->setProperty("kierrosSuljettu", true);
        m_nahdyt << QString::fromLatin1(w->metaObject()->className());
        QTimer::singleShot(0, w, [w] {
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        });
    }

    QTimer m_ajastin;
    QStringList m_nahdyt;
};

} // namespace valikkokierros
