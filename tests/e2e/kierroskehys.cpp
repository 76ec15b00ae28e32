/*
 * Builds the fixture for walking the main window's commands. The constructor seeds the company's
 * database with employees, pays and diary events, copies the user's read-me into the help folder,
 * opens the main window and sets every question to answer No. havainnot gathers, by kind,
 * everything shown since the previous call and closes windows that were not open then. It ends by
 * calling tyhjenna, which clears every collected list and takes a new snapshot of the visible
 * top-level windows and of tila. That snapshot is what makes a window or a state count as new on
 * the next call.
 */
#include "kierroskehys.h"

#include "e2etuki.h"
#include "payroll/paa/formpaa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QtTest>

KierrosKehys::KierrosKehys()
    : t(Vuosi, QDateTime(QDate(Vuosi, 3, 31), QTime(12, 0)))
{
    // If the main-window fixture failed to start, nothing is seeded or opened.
    if (!t.k->ok)
        return;
    t.k->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, Suorituslaji, HenkiloPiiri) "
                            "VALUES (1, 'Aalto', 'Aino', '150575-111M', 1100, '1'), (2, 'Berg', 'Bo', '240290-222F', 1100, '1')"));
    t.k->lisaaPalkka(1, Vuosi, 1, 0, 0, QDate(Vuosi, 1, 15));
    t.k->lisaaPalkka(2, Vuosi, 2, 1, 0, QDate(Vuosi, 1, 31));
    t.k->lisaaPalkka(3, Vuosi, 1, 2, 1, QDate(Vuosi, 2, 15));
    // The pays of main jobs, as the add-pay dialog makes them.
    t.k->sql(QStringLiteral("UPDATE VN_PALKAT SET PKSuorituslaji = 1100"));
    // Three diary events, one of them taken into a pay.
    t.k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, Kuitattu) "
                            "VALUES (1, 1, '2026-03-02', 1, 0, 10, 2, 20, 0), (2, 2, '2026-03-03', 1, 0, 5, 2, 10, 0), "
                            "(3, 1, '2026-03-04', 1, 0, 4, 2, 8, 1)"));
    // The user's read-me lies in the help folder beside the program.
    const QString ohje = QDir(t.k->ohjelmaHakemisto()).filePath(QStringLiteral("help"));
    // The help folder is made first, since QFile::copy creates no folders and refuses to overwrite
    // an existing file.
    QDir().mkpath(ohje);
    QFile::copy(lahde(QStringLiteral("resources/help/lueminut.html")), ohje + QStringLiteral("/lueminut.html"));
    // The window opens only after the seeding, so it starts on the data the walk expects.
    t.avaa();
    t.k->viestit.vastaus = false;
    t.perusviestit.vastaus = false;
    t.muistio.ei = {QString()};
}

QString KierrosKehys::havainnot()
{
    QStringList h;
    PaaIkkunaKehys &k = *t.k;
    // Each line gets its kind as a prefix: a line X of kind dialogi becomes "dialogi X".
    const auto lisaa = [&h](const QString &laji, const QStringList &rivit) {
        for (const QString &r : rivit)
            h << laji + u' ' + r;
    };
    lisaa(QStringLiteral("dialogi"), k.dialogit);
    lisaa(QStringLiteral("ikkuna"), t.modaalit->odottamattomat);
    lisaa(QStringLiteral("viesti"), k.viestit.naytetyt + t.perusviestit.kaikki() + t.muistio.virheet + t.muistio.ilmoitukset);
    lisaa(QStringLiteral("kysymys"), k.viestit.kysymykset + t.perusviestit.kysymykset + t.muistio.kysymykset);
    lisaa(QStringLiteral("virhe"), t.virheet);
    // Only the file name is reported, not the path.
    for (const QString &a : std::as_const(t.avatut))
        h << QStringLiteral("avattu ") + QFileInfo(a).fileName();
    // A single "tuloste" line stands for any number of printed files.
    if (!t.modaalit->pdf.isEmpty())
        h << QStringLiteral("tuloste");
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Windows from the last snapshot and popup menus are left alone. Every other visible
        // top-level window is new, so it is reported and closed.
        if (w->isVisible() && !m_ikkunat.contains(w) && !qobject_cast<QMenu *>(w)) {
            h << QStringLiteral("auki ") + QString::fromLatin1(w->metaObject()->className());
            const QPointer<QWidget> ikkuna(w);
            // The Esc walk may close or delete the window, so it is closed afterwards only if it
            // still exists.
            if (const QString esc = escSulkiIkkunan(*w); !esc.isEmpty())
                h << QStringLiteral("ikkuna ") + esc;
            if (ikkuna)
                ikkuna->close();
        }
    }
    // The state is reported only when tila is set and its text differs from the text stored by the
    // last tyhjenna.
    if (tila && tila() != m_tila)
        h << QStringLiteral("tila ") + tila();
    // Clearing last makes the next call report only what the following command shows.
    tyhjenna();
    return h.join(u'\n');
}

void KierrosKehys::tyhjenna()
{
    PaaIkkunaKehys &k = *t.k;
    // perusviestit is cleared list by list, covering everything havainnot read through kaikki().
    for (QStringList *l : {&k.dialogit, &k.viestit.naytetyt, &k.viestit.kysymykset, &t.modaalit->odottamattomat,
                           &t.modaalit->pdf, &t.virheet, &t.avatut, &t.perusviestit.viestit, &t.perusviestit.tiedot,
                           &t.perusviestit.varoitukset, &t.perusviestit.virheet, &t.perusviestit.kysymykset,
                           &t.muistio.virheet, &t.muistio.ilmoitukset, &t.muistio.kysymykset})
        l->clear();
    // Without tila the stored state is empty, so nothing is compared.
    m_tila = tila ? tila() : QString();
    m_ikkunat.clear();
    // The snapshot holds the windows visible right now. havainnot reports any others as newly
    // opened.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            m_ikkunat.insert(w);
    }
}
