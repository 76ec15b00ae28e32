// Every command of the repair tool's window reached as a person reaches it:
// each entry of its menus, of its tool bar and of its pop-up menus clicked,
// and the window it opens (or what it does) seen. A menu entry the table does
// not know fails the walk.

#include "korjauskannat.h"
#include "valikkokierros.h"

#include "framework/company/kqviestit.h"
#include "repair/mainform.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include "testimain.h"

namespace {

class Viestit : public KQViestit {
public:
    QStringList naytetyt;
    void virhe(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { naytetyt << teksti; }
    void tieto(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
};

} // namespace

class TestTarmelonValikot : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    Viestit m_viestit;
    AsennusPolut m_polut;
    std::unique_ptr<TMainForm> m_ikkuna;
    std::unique_ptr<valikkokierros::Vahti> m_vahti;

    QString yritys() const { return m_polut.yritys + QStringLiteral("1"); }

    // The tables ticked in the list.
    int valittuja() const
    {
        int n = 0;
        for (int i = 0; i < m_ikkuna->LVTaulut->topLevelItemCount(); ++i)
            n += m_ikkuna->LVTaulut->topLevelItem(i)->checkState(0) == Qt::Checked;
        return n;
    }

    // The state a command is seen against: the folder, the ticked tables and
    // the log's lines.
    struct Ennen {
        QString kansio;
        int valittuja = 0;
        QString loki;
    };

    Ennen ennen() const
    {
        return {m_ikkuna->kansio(), valittuja(), m_ikkuna->Memo1->toPlainText()};
    }

    // What the last command showed: the windows ("ikkuna <class>"), the
    // messages, the lines it wrote in the log ("loki <line>"), the chosen
    // folder ("kansio <name>") and the ticked tables ("valittu <count>")
    // when they changed, and "suljettu" when the window closed.
    QString havainnot(const Ennen &e)
    {
        const QString &kansioEnnen = e.kansio;
        const int valittujaEnnen = e.valittuja;
        QStringList h;
        for (const QString &w : m_vahti->luetut())
            h << QStringLiteral("ikkuna ") + w;
        // A window shown beside the main window (the table information).
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != m_ikkuna.get() && w->isVisible() && !qobject_cast<QMenu *>(w)) {
                h << QStringLiteral("ikkuna ") + QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        }
        for (const QString &v : std::as_const(m_viestit.naytetyt))
            h << QStringLiteral("viesti ") + v;
        m_viestit.naytetyt.clear();
        // The log is emptied by a command that starts it anew.
        QString loki = m_ikkuna->Memo1->toPlainText();
        if (loki.startsWith(e.loki))
            loki.remove(0, e.loki.size());
        for (const QString &rivi : loki.split(u'\n', Qt::SkipEmptyParts))
            h << QStringLiteral("loki ") + rivi;
        if (m_ikkuna->kansio() != kansioEnnen)
            h << QStringLiteral("kansio ") + QDir(m_ikkuna->kansio()).dirName();
        if (valittuja() != valittujaEnnen)
            h << QStringLiteral("valittu %1").arg(valittuja());
        if (!m_ikkuna->isVisible())
            h << QStringLiteral("suljettu");
        return h.join(u'\n');
    }

    // A point inside the list's first row.
    QPoint ensimmainenRivi() const
    {
        return m_ikkuna->LVTaulut->visualItemRect(m_ikkuna->LVTaulut->topLevelItem(0)).center();
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("xdg")).toLocal8Bit());
        AsetaKQViestit(&m_viestit);
        korjauskannat::eiMuitaOhjelmia(m_tmp.path());
    }

    void cleanupTestCase() { AsetaKQViestit(nullptr); }

    void init()
    {
        m_viestit = Viestit();
        const QString juuri = m_tmp.filePath(QStringLiteral("asennus"));
        QDir(juuri).removeRecursively();
        m_polut = {juuri + QStringLiteral("/ohjelma/"), juuri + QStringLiteral("/yritykset/"),
                   juuri + QStringLiteral("/peruste/"), juuri + QStringLiteral("/asetus/")};
        korjauskannat::ehja(m_polut.peruste);
        korjauskannat::ehja(m_polut.asetus);
        korjauskannat::ehja(yritys());
        m_ikkuna = std::make_unique<TMainForm>(m_polut, false);
        m_ikkuna->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ikkuna.get()));
        m_vahti = std::make_unique<valikkokierros::Vahti>();
        m_viestit.naytetyt.clear();
    }

    void cleanup()
    {
        m_vahti.reset();
        m_ikkuna.reset();
    }

    void valikot_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("Sulje") << QStringLiteral("Tiedosto > Sulje") << QStringLiteral("suljettu");
        // The help entry has no command of its own.
        QTest::newRow("Ohje") << QStringLiteral("Ohje > Ohje") << QString();
        QTest::newRow("Tietoja") << QStringLiteral("Ohje > Tietoja...") << QStringLiteral("ikkuna TAlkuFrm");
    }

    void valikot()
    {
        QFETCH(QString, polku);
        QFETCH(QString, odotettu);
        const Ennen e = ennen();
        QVERIFY2(valikkokierros::napsauta(m_ikkuna->menuBar(), polku), qPrintable(polku));
        valikkokierros::odotettuKohta(odotettu, havainnot(e));
    }

    // The walk knows every entry of the menus.
    void valikotTaulukossa()
    {
        QStringList tuntemattomat;
        for (const valikkokierros::Kohta &k : valikkokierros::kohdat(m_ikkuna->menuBar())) {
            if (!QStringList({QStringLiteral("Tiedosto > Sulje"), QStringLiteral("Ohje > Ohje"), QStringLiteral("Ohje > Tietoja...")})
                     .contains(k.polku))
                tuntemattomat << k.polku;
        }
        QCOMPARE(tuntemattomat, QStringList());
    }

    void tyokalurivi_data()
    {
        QTest::addColumn<QString>("painike");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("Windows") << QStringLiteral("Windows") << QStringLiteral("ikkuna TSystemInfoFRM");
        QTest::newRow("Sulje") << QStringLiteral("Sulje") << QStringLiteral("suljettu");
    }

    void tyokalurivi()
    {
        QFETCH(QString, painike);
        QFETCH(QString, odotettu);
        auto *rivi = m_ikkuna->findChild<QToolBar *>();
        QVERIFY(rivi);
        QStringList painikkeet;
        QToolButton *nappi = nullptr;
        for (QAction *a : rivi->actions()) {
            painikkeet << valikkokierros::teksti(a);
            if (valikkokierros::teksti(a) == painike)
                nappi = qobject_cast<QToolButton *>(rivi->widgetForAction(a));
        }
        QCOMPARE(painikkeet, (QStringList{QStringLiteral("Windows"), QStringLiteral("Sulje")}));
        QVERIFY(nappi);
        const Ennen e = ennen();
        QVERIFY(valikkokierros::napsauta(nappi));
        valikkokierros::odotettuKohta(odotettu, havainnot(e));
    }

    // The table list's pop-up menu on its first row; "Rebuild with Borrow..."
    // shows only while Ctrl is held as the menu opens.
    void taulujenValikko_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::addColumn<bool>("tyhjennaEnsin");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("Valitse kaikki") << QStringLiteral("Valitse kaikki") << true << QStringLiteral("valittu 2");
        QTest::newRow("Poista valinnat") << QStringLiteral("Poista valinnat") << false << QStringLiteral("valittu 0");
        QTest::newRow("Näytä taulun tiedot") << QStringLiteral("Näytä taulun tiedot") << false << QStringLiteral("ikkuna TAboutForm");
        // Its only effect is the line it writes in the log.
        QTest::newRow("Korjaa AutoInc kentät") << QStringLiteral("Korjaa AutoInc kentät...") << false
                                               << QStringLiteral("loki Korjattu Autoinc: ");
    }

    void taulujenValikko()
    {
        QFETCH(QString, polku);
        QFETCH(bool, tyhjennaEnsin);
        QFETCH(QString, odotettu);
        QTreeWidget *lista = m_ikkuna->LVTaulut;
        QVERIFY(lista->topLevelItemCount() > 0);
        const QStringList kohdat = valikkokierros::ponnahdusvalikonKohdat(lista->viewport(), ensimmainenRivi());
        QCOMPARE(kohdat, (QStringList{QStringLiteral("Valitse kaikki"), QStringLiteral("Poista valinnat"),
                                      QStringLiteral("Näytä taulun tiedot"), QStringLiteral("Korjaa AutoInc kentät...")}));
        if (tyhjennaEnsin) {
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ensimmainenRivi());
        const Ennen e = ennen();
        QVERIFY(valikkokierros::napsautaPonnahdusvalikosta(lista->viewport(), ensimmainenRivi(), polku));
        valikkokierros::odotettuKohta(odotettu, havainnot(e));
    }

    // "Rebuild with Borrow..." shows in the list's pop-up menu while Ctrl is
    // held as it opens, and asks for the database whose structure the table
    // borrows.
    void lainausCtrlPainettuna()
    {
        m_ikkuna->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_ikkuna.get()));
        QTreeWidget *lista = m_ikkuna->LVTaulut;
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ensimmainenRivi());
        QTest::keyPress(m_ikkuna->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        const QStringList kohdat = valikkokierros::ponnahdusvalikonKohdat(lista->viewport(), ensimmainenRivi());
        const Ennen e = ennen();
        const bool napsautettu = valikkokierros::napsautaPonnahdusvalikosta(lista->viewport(), ensimmainenRivi(),
                                                                           QStringLiteral("Rebuild with Borrow..."));
        QTest::keyRelease(m_ikkuna->windowHandle(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(kohdat, (QStringList{QStringLiteral("Valitse kaikki"), QStringLiteral("Poista valinnat"),
                                      QStringLiteral("Näytä taulun tiedot"), QStringLiteral("Korjaa AutoInc kentät..."),
                                      QStringLiteral("Rebuild with Borrow...")}));
        QVERIFY(napsautettu);
        valikkokierros::odotettuKohta(QStringLiteral("ikkuna QFileDialog"), havainnot(e));
    }

    // "Tarkista ja korjaa" by its keys: F9 checks the folder's tables, Ctrl+F9
    // rebuilds the ticked ones.
    void pikanappaimet_data()
    {
        QTest::addColumn<int>("napit");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("F9") << int(Qt::NoModifier) << QStringLiteral("loki Tarkistettu: ");
        QTest::newRow("Ctrl+F9") << int(Qt::ControlModifier)
                                 << QStringLiteral("loki Korjataan: && loki Korjattu: && valittu 0");
    }

    void pikanappaimet()
    {
        QFETCH(int, napit);
        QFETCH(QString, odotettu);
        m_ikkuna->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_ikkuna.get()));
        const Ennen e = ennen();
        QTest::keyClick(m_ikkuna->windowHandle(), Qt::Key_F9, Qt::KeyboardModifiers(napit));
        valikkokierros::odotettuKohta(odotettu, havainnot(e));
    }

    // The folder shortcuts of the folder group's and the run button's pop-up menus.
    void kansiovalikot_data()
    {
        QTest::addColumn<bool>("painikkeesta");
        QTest::addColumn<QString>("polku");
        QTest::addColumn<QString>("odotettu");
        for (bool painike : {false, true}) {
            const char *mista = painike ? "painike" : "ryhmä";
            QTest::addRow("%s: Asetushakemisto", mista) << painike << QStringLiteral("Asetushakemisto") << QStringLiteral("kansio asetus");
            QTest::addRow("%s: Perustehakemisto", mista) << painike << QStringLiteral("Perustehakemisto") << QStringLiteral("kansio peruste");
            QTest::addRow("%s: Yrityshakemisto", mista) << painike << QStringLiteral("Yrityshakemisto") << QStringLiteral("kansio yritykset");
        }
    }

    void kansiovalikot()
    {
        QFETCH(bool, painikkeesta);
        QFETCH(QString, polku);
        QFETCH(QString, odotettu);
        QWidget *kohde = painikkeesta ? static_cast<QWidget *>(m_ikkuna->Button1) : m_ikkuna->GBHakemisto;
        const QPoint paikka = kohde->rect().center();
        QCOMPARE(valikkokierros::ponnahdusvalikonKohdat(kohde, paikka),
                 (QStringList{QStringLiteral("Yrityshakemisto"), QStringLiteral("Asetushakemisto"),
                              QStringLiteral("Perustehakemisto")}));
        const Ennen e = ennen();
        QVERIFY(valikkokierros::napsautaPonnahdusvalikosta(kohde, paikka, polku));
        const QString nahty = havainnot(e);
        QVERIFY2(nahty.startsWith(odotettu), qPrintable(nahty));
    }

    // The folder group's browse button opens the folder dialog.
    void kansionSelaus()
    {
        const Ennen e = ennen();
        QTest::mouseClick(m_ikkuna->SBHakemisto, Qt::LeftButton);
        valikkokierros::odotettuKohta(QStringLiteral("ikkuna QFileDialog"), havainnot(e));
    }
};

VX_TEST_MAIN(TestTarmelonValikot)
#include "tst_tarmelonvalikot.moc"
