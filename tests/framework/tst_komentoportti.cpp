#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/pvmedit.h"
#include "framework/dialogfixture.h"
#include "platform/clock/clock.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include "kirjoitanappaimin.h"
#include "testimain.h"
#include "xnaytto.h"

namespace {

// A window with the four kinds of typed box and a command for every way a
// command starts. Each box's value is stored by the window's own handler of
// the box (as the program's windows store theirs); each command notes the
// stored values as it runs.
class Ikkuna : public QDialog {
public:
    Ikkuna()
    {
        auto *asettelu = new QVBoxLayout(this);
        tyokalut = new QToolBar(this);
        asettelu->addWidget(tyokalut);
        tallenna = new QAction(QStringLiteral("Tallenna"), this);
        tyokalut->addAction(tallenna);
        connect(tallenna, &QAction::triggered, this, [this] { aja(QStringLiteral("komento")); });
        valikko = new QMenu(this);
        valikko->addAction(tallenna);
        auto *pika = new QAction(QStringLiteral("Pika"), this);
        pika->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        addAction(pika);
        connect(pika, &QAction::triggered, this, [this] { aja(QStringLiteral("komento")); });

        auto *lomake = new QFormLayout;
        asettelu->addLayout(lomake);
        paiva = new TPvmEdit(this);
        paiva->setPakollinen(true);
        paiva->setDate(QDate(2017, 4, 5));
        lomake->addRow(QStringLiteral("Päivä:"), paiva);
        connect(paiva, &QLineEdit::editingFinished, this, [this] {
            if (paiva->otaKirjoitettu().isEmpty())
                arvot[QStringLiteral("Päivä")] = paiva->text();
        });
        kuukausi = new TKuukausiEdit(QDate(2017, 4, 1), this);
        lomake->addRow(QStringLiteral("Kohdekuukausi:"), kuukausi);
        connect(kuukausi, &TKuukausiEdit::dateChanged, this, [this](const QDate &kk) {
            arvot[QStringLiteral("Kuukausi")] = TKuukausiEdit::teksti(kk);
            if (kuukausiPysayttaa)
                PysaytaKomento(kuukausi);
        });
        maara = new TDesimaalilukuKentta(this);
        maara->setRange(-1000, 1000);
        lomake->addRow(QStringLiteral("Määrä:"), maara);
        connect(maara, &QDoubleSpinBox::valueChanged, this,
                [this](double v) { arvot[QStringLiteral("Määrä")] = QString::number(v, 'f', 2); });
        selite = new QLineEdit(this);
        lomake->addRow(QStringLiteral("Selite:"), selite);
        connect(selite, &QLineEdit::editingFinished, this,
                [this] { arvot[QStringLiteral("Selite")] = selite->text(); });

        lista = new QListWidget(this);
        lista->addItems({QStringLiteral("1"), QStringLiteral("2")});
        lista->setCurrentRow(0);
        asettelu->addWidget(lista);
        connect(lista, &QListWidget::currentRowChanged, this, [this] { aja(QStringLiteral("komento")); });
        kiihdytin = new QPushButton(QStringLiteral("&Kirjoita"), this);
        kiihdytin->setAutoDefault(false);
        asettelu->addWidget(kiihdytin);
        connect(kiihdytin, &QPushButton::clicked, this, [this] { aja(QStringLiteral("komento")); });
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        asettelu->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] { aja(QStringLiteral("komento")); });
        peruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
        peruuta->setAutoDefault(false);
        asettelu->addWidget(peruuta);
        connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
        poistu = new QPushButton(QStringLiteral("Poistu"), this);
        poistu->setAutoDefault(false);
        asettelu->addWidget(poistu);
        connect(poistu, &QPushButton::clicked, this, &QWidget::close);
    }

    // Hidden while the handlers' values still live: hiding takes the focus.
    ~Ikkuna() override { hide(); }

    void aja(const QString &nimi) { ajetut << nimi + u':' + arvot.value(kysytty); }

    // The box whose value the commands note, by its name.
    QWidget *laatikko(const QString &nimi) const
    {
        if (nimi == QStringLiteral("Päivä"))
            return paiva;
        if (nimi == QLatin1String("Kuukausi"))
            return kuukausi;
        return nimi == QStringLiteral("Määrä") ? static_cast<QWidget *>(maara) : selite;
    }

    QToolBar *tyokalut;
    QAction *tallenna;
    QMenu *valikko;
    TPvmEdit *paiva;
    TKuukausiEdit *kuukausi;
    TDesimaalilukuKentta *maara;
    QLineEdit *selite;
    QListWidget *lista;
    QPushButton *kiihdytin;
    QPushButton *ok;
    QPushButton *peruuta;
    QPushButton *poistu;
    // The month taken shows another month's figures first (PysaytaKomento).
    bool kuukausiPysayttaa = false;
    QMap<QString, QString> arvot;
    QString kysytty;
    QStringList ajetut;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_PageDown) {
            aja(QStringLiteral("komento"));
            return;
        }
        QDialog::keyPressEvent(event);
    }
    void reject() override
    {
        aja(QStringLiteral("komento"));
        QDialog::reject();
    }
};

// A window whose rules of leaving a box run once a leaving: a line box's
// rule from a filter of its focus (as the diary's), a number box's from its
// editingFinished, which shows a message over the window; Enter goes on to
// the next box as Tab.
class Saannot : public QDialog {
public:
    Saannot()
    {
        auto *asettelu = new QVBoxLayout(this);
        tyokalut = new QToolBar(this);
        asettelu->addWidget(tyokalut);
        tallenna = tyokalut->addAction(QStringLiteral("Tallenna"));
        connect(tallenna, &QAction::triggered, this, [this] { ++komentoja; });
        rivi = new QLineEdit(this);
        asettelu->addWidget(rivi);
        rivi->installEventFilter(this);
        asettelu->addWidget(new QLineEdit(this));
        luku = new TDesimaalilukuKentta(this);
        luku->setRange(-1000, 1000);
        asettelu->addWidget(luku);
        connect(luku, &QAbstractSpinBox::editingFinished, this, [this] {
            ++lukuSaantoja;
            QMessageBox::information(this, QStringLiteral("Vexaro"), QStringLiteral("Tarkista määrä"));
        });
        asettelu->addWidget(new QLineEdit(this));
    }
    ~Saannot() override
    {
        rivi->removeEventFilter(this);
        hide();
    }

    QToolBar *tyokalut;
    QAction *tallenna;
    QLineEdit *rivi;
    TDesimaalilukuKentta *luku;
    int riviSaantoja = 0;
    int lukuSaantoja = 0;
    int komentoja = 0;

protected:
    bool eventFilter(QObject *kohde, QEvent *event) override
    {
        if (kohde == rivi && event->type() == QEvent::FocusOut)
            ++riviSaantoja;
        return QDialog::eventFilter(kohde, event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return) {
            focusNextChild();
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

// A box whose own refusal names the field behind it, as a data-aware
// box's does while its field is named by the box's caption.
class KentanNimeava : public QLineEdit, public HylkaavaKentta {
public:
    using QLineEdit::QLineEdit;
    QString otaKirjoitettu() override
    {
        return text() == QLatin1String("x") ? QStringLiteral("'x' ei ole kelvollinen arvo kenttään ") + kentta : QString();
    }
    QString kentta;
};

} // namespace

class TestKomentoportti : public QObject {
    Q_OBJECT

    static QString laatikonTeksti(QWidget *kentta)
    {
        if (auto *luku = qobject_cast<QAbstractSpinBox *>(kentta))
            return luku->text();
        return static_cast<QLineEdit *>(kentta)->text();
    }

    // Shows `ikkuna` noting `laatikko`'s value, goes into that box as Tab
    // does and types `teksti` over what it holds; `kentta` is the box.
    static void kirjoitaLaatikkoon(Ikkuna &ikkuna, const QString &laatikko, const QString &teksti, QWidget *&kentta,
                                   QString *ennen = nullptr)
    {
        ikkuna.kysytty = laatikko;
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        kentta = ikkuna.laatikko(laatikko);
        if (ennen)
            *ennen = laatikonTeksti(kentta);
        kentta->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(kentta->hasFocus());
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        if (teksti.isEmpty())
            QTest::keyClick(kentta, Qt::Key_Delete);
        QTest::keyClicks(kentta, teksti);
    }

    // Starts the command `tapa` of `ikkuna` as a person would; a key goes to
    // `kohde`, the control with the focus.
    static void aloitaKomento(Ikkuna &ikkuna, const QString &tapa, QWidget *kohde)
    {
        if (tapa == QStringLiteral("työkalu")) {
            QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
        } else if (tapa == QLatin1String("valikko")) {
            ikkuna.valikko->popup(ikkuna.mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY(ikkuna.valikko->isVisible());
            ikkuna.valikko->setActiveAction(ikkuna.tallenna);
            QTest::keyClick(ikkuna.valikko, Qt::Key_Return);
        } else if (tapa == QStringLiteral("pikanäppäin")) {
            QTest::keyClick(kohde, Qt::Key_T, Qt::ControlModifier);
        } else if (tapa == QLatin1String("kiihdytin")) {
            PainaKiihdytinta(kohde, u'K');
        } else if (tapa == QLatin1String("Enter")) {
            QTest::keyClick(kohde, Qt::Key_Return);
        } else if (tapa == QLatin1String("Esc")) {
            QTest::keyClick(kohde, Qt::Key_Escape);
        } else if (tapa == QLatin1String("X")) {
            ikkuna.close();
        } else if (tapa == QLatin1String("PageDown")) {
            QTest::keyClick(kohde, Qt::Key_PageDown);
        } else if (tapa == QLatin1String("lista")) {
            QListWidget *lista = ikkuna.lista;
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(1)).center());
        } else {
            // The default button pressed by its own key.
            ikkuna.ok->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(ikkuna.ok->hasFocus());
            QTest::keyClick(ikkuna.ok, Qt::Key_Space);
        }
    }

    // Gives the window's command `tapa` that leaves it: Esc, its X, a click
    // on "Peruuta" or "Poistu", or Peruuta's accelerator.
    static void poistu(Ikkuna &ikkuna, QWidget *kentta, const QString &tapa)
    {
        if (tapa == QLatin1String("Esc"))
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : kentta, Qt::Key_Escape);
        else if (tapa == QLatin1String("X"))
            ikkuna.close();
        else if (tapa == QLatin1String("Peruuta"))
            QTest::mouseClick(ikkuna.peruuta, Qt::LeftButton);
        else if (tapa == QLatin1String("Alt+P"))
            PainaKiihdytinta(QApplication::focusWidget() ? QApplication::focusWidget() : kentta, u'P');
        else
            QTest::mouseClick(ikkuna.poistu, Qt::LeftButton);
    }

public:
    static void initMain() { xnaytto::kaynnistaPyydettaessa(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(xnaytto::ikkunamanagerinVirhe().isEmpty(), qPrintable(xnaytto::ikkunamanagerinVirhe()));
    }
    void init() { Clock::setFixed(QDateTime(QDate(2017, 4, 20), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }

    // The advice under a refusal names the window's own "Peruuta", never one
    // of another window open over it, nor a hidden one.
    void luopumisOhjeNimeaaIkkunanOmanNapin()
    {
        QDialog ikkuna;
        auto *asettelu = new QVBoxLayout(&ikkuna);
        asettelu->addWidget(new QLineEdit(&ikkuna));
        auto *piilotettu = new QPushButton(QStringLiteral("Peruuta"), &ikkuna);
        asettelu->addWidget(piilotettu);
        piilotettu->hide();
        QDialog toinen(&ikkuna);
        auto *toisenNappi = new QPushButton(QStringLiteral("&Peruuta"), &toinen);
        (new QVBoxLayout(&toinen))->addWidget(toisenNappi);
        ikkuna.show();
        toinen.show();
        const QString vainEsc = QStringLiteral("Korjaa kirjoittamasi, tai luovu siitä Esc-näppäimellä: siitä ei silloin "
                                               "tallenneta mitään.");
        QCOMPARE(LuopumisOhje(&ikkuna), vainEsc);
        piilotettu->show();
        QCOMPARE(LuopumisOhje(&ikkuna), QStringLiteral("Korjaa kirjoittamasi, tai luovu siitä Esc-näppäimellä tai "
                                                       "\"Peruuta\"-painikkeella: siitä ei silloin tallenneta mitään."));
    }

    // Every box x every way a command starts: the command sees the typed
    // value stored; a text the box refuses stops the command, keeps the text
    // marked in the box with the focus, and the refusal names the box.
    void kirjoitettuOtetaanEnsin_data()
    {
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallennettu");   // empty: refused
        const QList<std::array<const char *, 4>> laatikot{
            {"Päivä", "15.6.", "15.6.2017", "31.6.2017"},
            {"Kuukausi", "5/2017", "05/2017", "13/2017"},
            {"Määrä", "-12,5", "-12.50", "1,234"},
            {"Selite", "Muutettu", "Muutettu", nullptr},
        };
        const char *tyhjaksi = "Päivä emptied";
        for (const char *tapa : {"työkalu", "valikko", "pikanäppäin", "kiihdytin", "Enter", "Esc", "X", "PageDown",
                                 "lista"}) {
            for (const auto &[nimi, kirjoitettu, tallennettu, hylatty] : laatikot) {
                // A number box steps its value with PageDown.
                if (QByteArray(tapa) == "PageDown" && QByteArray(nimi) == "Määrä")
                    continue;
                QTest::addRow("%s, %s", nimi, tapa) << QString::fromUtf8(nimi) << QString::fromUtf8(tapa)
                                                    << QString::fromUtf8(kirjoitettu) << QString::fromUtf8(tallennettu);
                if (hylatty)
                    QTest::addRow("%s refused, %s", nimi, tapa) << QString::fromUtf8(nimi) << QString::fromUtf8(tapa)
                                                                << QString::fromUtf8(hylatty) << QString();
            }
            QTest::addRow("%s, %s", tyhjaksi, tapa) << QStringLiteral("Päivä") << QString::fromUtf8(tapa) << QString()
                                                    << QString();
        }
    }

    void kirjoitettuOtetaanEnsin()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallennettu);
        Ikkuna ikkuna;
        QString ennen;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, laatikko, kirjoitettu, kentta, &ennen);
        if (QTest::currentTestFailed())
            return;
        Viestivahti vahti;

        aloitaKomento(ikkuna, tapa, kentta);

        // The command runs or the refusal shows (an accelerator's button
        // clicks a moment later): a failure is told at once, not after a wait.
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !vahti.nahdyt.isEmpty());
        if (!tallennettu.isEmpty()) {
            QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:") + tallennettu});
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        // Esc and X give a refused text up: the window closes, nothing of
        // the text stored, the box showing its value again, unmarked.
        if (tapa == QLatin1String("Esc") || tapa == QLatin1String("X")) {
            QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:")});
            QVERIFY(!ikkuna.isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            QCOMPARE(laatikonTeksti(kentta), ennen);
            QVERIFY(!OnHylatty(kentta));
            QCOMPARE(ikkuna.arvot.value(laatikko, ennen), ennen);
            return;
        }
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(vahti.lisatiedot, QStringList {LuopumisOhje(&ikkuna)});
        QVERIFY(ikkuna.valikko->isHidden());
        QVERIFY(ikkuna.isVisible());
        QCOMPARE(ikkuna.lista->currentRow(), 0);
        QTRY_VERIFY(kentta->hasFocus());
        QVERIFY(OnHylatty(kentta));
        auto *hylkaava = dynamic_cast<HylkaavaKentta *>(kentta);
        const QString oma = hylkaava->otaKirjoitettu();
        QVERIFY(!oma.isEmpty());
        const QString otsikko = laatikko == QLatin1String("Kuukausi") ? QStringLiteral("Kohdekuukausi") : laatikko;
        QCOMPARE(vahti.nahdyt.first(), otsikko + QStringLiteral(": ") + oma);
        if (laatikko == QStringLiteral("Päivä") && !kirjoitettu.isEmpty())
            QCOMPARE(vahti.nahdyt.first(), QStringLiteral("Päivä: '31.6.2017' ei ole kelvollinen päivämäärä"));
        const QString teksti = laatikko == QStringLiteral("Määrä") ? ikkuna.maara->text()
                                                                  : static_cast<QLineEdit *>(kentta)->text();
        QCOMPARE(teksti, kirjoitettu);
        QVERIFY(!ikkuna.arvot.contains(laatikko));
    }

    void suljettuToisestaIkkunasta_data()
    {
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallennettu");   // empty: refused
        QTest::newRow("Päivä") << QStringLiteral("Päivä") << QStringLiteral("15.6.") << QStringLiteral("15.6.2017");
        QTest::newRow("Päivä refused") << QStringLiteral("Päivä") << QStringLiteral("31.6.2017") << QString();
        QTest::newRow("Kuukausi refused") << QStringLiteral("Kuukausi") << QStringLiteral("13/2017") << QString();
        QTest::newRow("Selite") << QStringLiteral("Selite") << QStringLiteral("Muutettu") << QStringLiteral("Muutettu");
    }

    // A window closed by its X while another window is the active one (the
    // person went there, then clicked this one's X) takes the box it was
    // left being typed in, as when it is active: a refused text is given up,
    // nothing of it stored, and the window closes without a word.
    void suljettuToisestaIkkunasta()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallennettu);
        Ikkuna ikkuna;
        QString ennen;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, laatikko, kirjoitettu, kentta, &ennen);
        if (QTest::currentTestFailed())
            return;
        Viestivahti vahti;
        QWidget toinen;
        toinen.show();
        toinen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&toinen));
        ikkuna.close();
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !vahti.nahdyt.isEmpty());
        if (!tallennettu.isEmpty()) {
            QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:") + tallennettu});
            QVERIFY(!ikkuna.isVisible());
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:")});
        QVERIFY(!ikkuna.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList());
        QVERIFY(!OnHylatty(kentta));
        QCOMPARE(laatikonTeksti(kentta), ennen);
        QCOMPARE(ikkuna.arvot.value(laatikko, ennen), ennen);
    }

    // Every way out of a window that stores nothing, with a refused or an
    // emptied text in a box, typed into still or left for another box: the
    // text is given up, the box shows its value again, unmarked, the window
    // closes and nothing of the text is stored. A box left showed its refusal
    // once as it was left; nothing more is said.
    void luovutaanKirjoitetusta_data()
    {
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<bool>("lahdetty");
        const QList<std::array<const char *, 3>> laatikot{
            {"Päivä", "31.6.2017", "refused"},
            {"Päivä", "", "emptied"},
            {"Kuukausi", "13/2017", "refused"},
            {"Määrä", "1,234", "refused"},
        };
        for (const char *tapa : {"Esc", "X", "Peruuta", "Alt+P", "Poistu"}) {
            for (const auto &[nimi, kirjoitettu, miten] : laatikot) {
                for (const bool lahdetty : {false, true}) {
                    // The day box of this window marks no text as it is left.
                    if (lahdetty && QByteArray(nimi) == "Päivä")
                        continue;
                    QTest::addRow("%s %s, %s%s", nimi, miten, tapa, lahdetty ? ", left" : "")
                        << QString::fromUtf8(nimi) << QString::fromUtf8(kirjoitettu) << QString::fromUtf8(tapa)
                        << lahdetty;
                }
            }
        }
    }

    void luovutaanKirjoitetusta()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tapa);
        QFETCH(bool, lahdetty);
        Ikkuna ikkuna;
        QString ennen;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, laatikko, kirjoitettu, kentta, &ennen);
        if (QTest::currentTestFailed())
            return;
        Viestivahti vahti;
        if (lahdetty) {
            QTest::mouseClick(ikkuna.selite, Qt::LeftButton);
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QTRY_VERIFY(ikkuna.selite->hasFocus());
            QVERIFY(OnHylatty(kentta));
        }
        poistu(ikkuna, kentta, tapa);
        QTRY_VERIFY(!ikkuna.isVisible());
        QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:")});
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt.size(), lahdetty ? 1 : 0);
        QCOMPARE(laatikonTeksti(kentta), ennen);
        QVERIFY(!OnHylatty(kentta));
        QCOMPARE(ikkuna.arvot.value(laatikko, ennen), ennen);
    }

    // A month taken by a command shows that month first and stops the
    // command (PysaytaKomento); a way out of the window goes on, the month
    // taken.
    void poistuminenEiPysahdy_data()
    {
        QTest::addColumn<QString>("tapa");
        for (const char *tapa : {"Esc", "X", "Peruuta", "Alt+P", "Poistu"})
            QTest::newRow(tapa) << QString::fromUtf8(tapa);
    }

    void poistuminenEiPysahdy()
    {
        QFETCH(QString, tapa);
        Ikkuna ikkuna;
        ikkuna.kuukausiPysayttaa = true;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, QStringLiteral("Kuukausi"), QStringLiteral("5/2017"), kentta);
        if (QTest::currentTestFailed())
            return;
        Viestivahti vahti;
        // A command that stores stops at the month shown.
        QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(ikkuna.arvot.value(QStringLiteral("Kuukausi")), QStringLiteral("05/2017"));
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kentta, QStringLiteral("6/2017"));
        poistu(ikkuna, kentta, tapa);
        QTRY_VERIFY(!ikkuna.isVisible());
        QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:06/2017")});
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList());
    }

    // A command that takes a typed text leaves the cursor where it was, so
    // that typing goes on there; only a refused text is selected whole, so
    // that the correction typed replaces it.
    void kohdistinPaikallaan_data()
    {
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("vasemmalle");   // Left pressed before the command
        QTest::addColumn<QString>("jatkettu");   // Backspace and "8" typed after the command; empty: refused
        QTest::newRow("Päivä") << "Päivä" << "15.6.2017" << 0 << "15.6.2018";
        QTest::newRow("Päivä, cursor inside") << "Päivä" << "15.6.2017" << 1 << "15.6.2087";
        QTest::newRow("Päivä refused") << "Päivä" << "31.6.2017" << 0 << QString();
        QTest::newRow("Kuukausi") << "Kuukausi" << "05/2017" << 0 << "05/2018";
        QTest::newRow("Kuukausi, cursor inside") << "Kuukausi" << "05/2017" << 5 << "08/2017";
        QTest::newRow("Kuukausi refused") << "Kuukausi" << "13/2017" << 0 << QString();
        QTest::newRow("Määrä") << "Määrä" << "-12,5" << 0 << "-12,8";
        QTest::newRow("Määrä, cursor inside") << "Määrä" << "-12,5" << 3 << "-82,5";
        QTest::newRow("Määrä refused") << "Määrä" << "1,234" << 0 << QString();
    }

    void kohdistinPaikallaan()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, kirjoitettu);
        QFETCH(int, vasemmalle);
        QFETCH(QString, jatkettu);
        Ikkuna ikkuna;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, laatikko, kirjoitettu, kentta);
        if (QTest::currentTestFailed())
            return;
        QLineEdit *rivi = kentta == ikkuna.maara ? ikkuna.maara->findChild<QLineEdit *>() : static_cast<QLineEdit *>(kentta);
        for (int i = 0; i < vasemmalle; ++i)
            QTest::keyClick(kentta, Qt::Key_Left);
        Viestivahti vahti;
        QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !vahti.nahdyt.isEmpty());
        QTRY_VERIFY(kentta->hasFocus());
        if (jatkettu.isEmpty()) {
            QCOMPARE(vahti.nahdyt.size(), 1);
            QCOMPARE(rivi->selectedText(), kirjoitettu);
            return;
        }
        QCOMPARE(ikkuna.ajetut.size(), 1);
        QCOMPARE(rivi->text(), kirjoitettu);
        QVERIFY2(!rivi->hasSelectedText(), qPrintable(rivi->selectedText()));
        QCOMPARE(rivi->cursorPosition(), kirjoitettu.size() - vasemmalle);
        QTest::keyClick(kentta, Qt::Key_Backspace);
        QTest::keyClick(kentta, Qt::Key_8);
        QCOMPARE(rivi->text(), jatkettu);
    }

    // A box taken by a command and then left (Enter going on as Tab, a
    // click into the next box after a tool button) runs its window's rule of
    // leaving once, and a message its rule shows comes once; typed into
    // again, it is left anew.
    void saantoKerranLahtiessa_data()
    {
        QTest::addColumn<bool>("luvusta");
        QTest::addColumn<QString>("tapa");
        for (const bool luvusta : {false, true}) {
            for (const char *tapa : {"Enter", "työkalu, Tab", "työkalu, kirjoitus, Tab"}) {
                // A number box's own Enter tells its end of editing.
                if (luvusta && QByteArray(tapa) == "Enter")
                    continue;
                QTest::addRow("%s, %s", luvusta ? "luku" : "rivi", tapa) << luvusta << QString::fromUtf8(tapa);
            }
        }
    }

    void saantoKerranLahtiessa()
    {
        QFETCH(bool, luvusta);
        QFETCH(QString, tapa);
        Saannot ikkuna;
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        QWidget *kentta = luvusta ? static_cast<QWidget *>(ikkuna.luku) : ikkuna.rivi;
        kentta->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(kentta->hasFocus());
        QTest::keyClicks(kentta, QStringLiteral("12"));
        Viestivahti vahti;
        int odotettu = 1;
        if (tapa == QLatin1String("Enter")) {
            QTest::keyClick(kentta, Qt::Key_Return);
        } else {
            QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
            QCOMPARE(ikkuna.komentoja, 1);
            QTRY_VERIFY(kentta->hasFocus());
            if (tapa.contains(QStringLiteral("kirjoitus"))) {
                QTest::keyClicks(kentta, QStringLiteral("3"));
                odotettu = 2;
            }
            QTest::keyClick(kentta, Qt::Key_Tab);
        }
        QTRY_VERIFY(!kentta->hasFocus());
        QTRY_COMPARE(vahti.nahdyt.size(), luvusta ? odotettu : 0);
        QCoreApplication::processEvents();
        QCOMPARE(luvusta ? ikkuna.lukuSaantoja : ikkuna.riviSaantoja, odotettu);
        QCOMPARE(vahti.nahdyt.size(), luvusta ? odotettu : 0);
    }

    // A command chosen from a menu that a tool button of the window opens:
    // the box is taken as the menu opens, and the item chosen then finds it
    // taken, so its window's rule of leaving runs and shows its message once.
    void valikkoNapista()
    {
        Saannot ikkuna;
        auto *valikko = new QMenu(&ikkuna);
        QAction *tulosta = valikko->addAction(QStringLiteral("Tulosta"));
        connect(tulosta, &QAction::triggered, &ikkuna, [&ikkuna] { ++ikkuna.komentoja; });
        auto *nappi = new QToolButton(&ikkuna);
        nappi->setText(QStringLiteral("Tulosteet"));
        nappi->setMenu(valikko);
        nappi->setPopupMode(QToolButton::InstantPopup);
        ikkuna.tyokalut->addWidget(nappi);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        ikkuna.luku->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ikkuna.luku->hasFocus());
        QTest::keyClicks(ikkuna.luku, QStringLiteral("12"));
        Viestivahti vahti;
        bool valittu = false;
        kunNakyvissa([valikko]() -> QWidget * { return QApplication::activePopupWidget() == valikko ? valikko : nullptr; },
                     [&valittu, valikko, tulosta](QWidget &) {
                         valikko->setActiveAction(tulosta);
                         QTest::keyClick(valikko, Qt::Key_Return);
                         valittu = true;
                     });
        QTest::mouseClick(nappi, Qt::LeftButton);
        QTRY_VERIFY(valittu);
        QTRY_COMPARE(ikkuna.komentoja, 1);
        QCoreApplication::processEvents();
        QCOMPARE(ikkuna.lukuSaantoja, 1);
        QCOMPARE(vahti.nahdyt, QStringList {QStringLiteral("Tarkista määrä")});
    }

    // A text refused as its box was left (a click into another box or onto
    // a check box) stops every storing command of its window however
    // started, wherever the focus went since: the command does not run, the
    // refusal naming the box comes once more, and the focus goes back into
    // the box with its text, and so again after the person went back where
    // they were; mended, the command runs with the mended value.
    // A way out that stores nothing gives the text up: the window closes,
    // the box showing its value again, unmarked, and nothing more is said.
    void hylattyPysayttaaMuualta_data()
    {
        QTest::addColumn<QString>("muualle");
        QTest::addColumn<QString>("tapa");
        for (const char *muualle : {"Selite", "rasti"}) {
            for (const char *tapa : {"työkalu", "valikko", "pikanäppäin", "kiihdytin", "Enter", "PageDown", "lista",
                                     "OK välilyönnillä", "Esc", "X", "Peruuta", "Alt+P", "Poistu"})
                QTest::addRow("%s, %s", muualle, tapa) << QString::fromUtf8(muualle) << QString::fromUtf8(tapa);
        }
    }

    void hylattyPysayttaaMuualta()
    {
        QFETCH(QString, muualle);
        QFETCH(QString, tapa);
        Ikkuna ikkuna;
        auto *rasti = new QCheckBox(QStringLiteral("Käytössä"), &ikkuna);
        ikkuna.layout()->addWidget(rasti);
        // The window marks and tells a refused day as the box is left, as
        // the pay form does.
        connect(ikkuna.paiva, &QLineEdit::editingFinished, &ikkuna, [&ikkuna] {
            if (const QString viesti = ikkuna.paiva->otaKirjoitettu(); !viesti.isEmpty())
                NaytaHylkaysMyohemmin(ikkuna.paiva, viesti);
        });
        QWidget *kentta = nullptr;
        QString ennen;
        kirjoitaLaatikkoon(ikkuna, QStringLiteral("Päivä"), QStringLiteral("31.6.2017"), kentta, &ennen);
        if (QTest::currentTestFailed())
            return;
        Viestivahti vahti;
        QWidget *toinen = muualle == QLatin1String("rasti") ? static_cast<QWidget *>(rasti) : ikkuna.selite;
        QTest::mouseClick(toinen, Qt::LeftButton, {}, QPoint(8, toinen->height() / 2));
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(toinen->hasFocus());
        QVERIFY(OnHylatty(kentta));
        const QString hylkays = QStringLiteral("Päivä: '31.6.2017' ei ole kelvollinen päivämäärä");
        QCOMPARE(vahti.nahdyt.first(), hylkays);

        if (QStringList {QStringLiteral("Esc"), QStringLiteral("X"), QStringLiteral("Peruuta"), QStringLiteral("Alt+P"),
                         QStringLiteral("Poistu")}
                .contains(tapa)) {
            poistu(ikkuna, toinen, tapa);
            QTRY_VERIFY(!ikkuna.isVisible());
            QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:")});
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList {hylkays});
            QCOMPARE(ikkuna.paiva->text(), ennen);
            QVERIFY(!OnHylatty(kentta));
            QVERIFY(!ikkuna.arvot.contains(QStringLiteral("Päivä")));
            return;
        }
        const auto aloita = [&] { aloitaKomento(ikkuna, tapa, QApplication::focusWidget()); };
        aloita();
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || vahti.nahdyt.size() > 1);
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, (QStringList {hylkays, hylkays}));
        QVERIFY(ikkuna.valikko->isHidden());
        QVERIFY(ikkuna.isVisible());
        QCOMPARE(ikkuna.lista->currentRow(), 0);
        QTRY_VERIFY(kentta->hasFocus());
        QVERIFY(OnHylatty(kentta));
        QCOMPARE(ikkuna.paiva->text(), QStringLiteral("31.6.2017"));
        QCOMPARE(ikkuna.paiva->selectedText(), QStringLiteral("31.6.2017"));
        QVERIFY(!ikkuna.arvot.contains(QStringLiteral("Päivä")));

        // Back where the person was, untouched since the stopped command
        // took it: the command stops again.
        QTest::mouseClick(toinen, Qt::LeftButton, {}, QPoint(8, toinen->height() / 2));
        QTRY_VERIFY(toinen->hasFocus());
        aloita();
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || vahti.nahdyt.size() > 2);
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, (QStringList {hylkays, hylkays, hylkays}));
        QTRY_VERIFY(kentta->hasFocus());
        QVERIFY(OnHylatty(kentta));
        vahti.nahdyt.removeLast();

        // Mended and left, the same command runs with the mended day.
        QTest::keyClicks(ikkuna.paiva, QStringLiteral("30.6.2017"));
        QTest::mouseClick(toinen, Qt::LeftButton, {}, QPoint(8, toinen->height() / 2));
        QTRY_VERIFY(toinen->hasFocus());
        aloita();
        QTRY_COMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:30.6.2017")});
        QCOMPARE(vahti.nahdyt.size(), 2);
    }

    // A refused text stops every later command too until it is mended; the
    // mended value is what the command then sees.
    void korjattuKelpaa()
    {
        Ikkuna ikkuna;
        ikkuna.kysytty = QStringLiteral("Päivä");
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        ikkuna.paiva->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ikkuna.paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ikkuna.paiva, QStringLiteral("32.1."));
        Viestivahti vahti;
        QWidget *nappi = ikkuna.tyokalut->widgetForAction(ikkuna.tallenna);
        QTest::mouseClick(nappi, Qt::LeftButton);
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || !vahti.nahdyt.isEmpty());
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(ikkuna.paiva->hasFocus());
        QTest::mouseClick(nappi, Qt::LeftButton);
        QTRY_VERIFY(!ikkuna.ajetut.isEmpty() || vahti.nahdyt.size() > 1);
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(vahti.nahdyt.size(), 2);
        QTRY_VERIFY(ikkuna.paiva->hasFocus());
        QTest::keyClick(ikkuna.paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ikkuna.paiva, QStringLiteral("31.1."));
        QTest::mouseClick(nappi, Qt::LeftButton);
        QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:31.1.2017")});
        QCOMPARE(vahti.nahdyt.size(), 2);
    }

    // A check box is a choice of the form, not a command: clicked while the
    // focused box holds a refused text, it is ticked (a rule it switches off
    // may make the text needless), and the box's refusal is not shown again.
    void valintaEiOleKomento()
    {
        Ikkuna ikkuna;
        auto *rasti = new QCheckBox(QStringLiteral("Käytössä"), &ikkuna);
        ikkuna.layout()->addWidget(rasti);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        ikkuna.paiva->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ikkuna.paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ikkuna.paiva, QStringLiteral("32.1."));
        Viestivahti vahti;
        QTest::mouseClick(ikkuna.tyokalut->widgetForAction(ikkuna.tallenna), Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(ikkuna.paiva->hasFocus());
        QTest::mouseClick(rasti, Qt::LeftButton, {}, QPoint(8, rasti->height() / 2));
        QVERIFY(rasti->isChecked());
        QCOMPARE(ikkuna.ajetut, QStringList());
        QCOMPARE(ikkuna.paiva->text(), QStringLiteral("32.1.2017"));
        QVERIFY(OnHylatty(ikkuna.paiva));
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt.size(), 1);
    }

    // The box's own context menu edits the box and is no command of its
    // window: with a refused text in the box, its Paste mends the text
    // without a refusal, and the window's command then takes the mended one.
    void omaValikkoKorjaa_data()
    {
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("hylatty");
        QTest::addColumn<QString>("liitetty");
        QTest::addColumn<QString>("tallennettu");
        QTest::newRow("Päivä") << "Päivä" << "31.6.2017" << "15.6.2017" << "15.6.2017";
        QTest::newRow("Määrä") << "Määrä" << "1,234" << "-12,5" << "-12.50";
    }

    void omaValikkoKorjaa()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, hylatty);
        QFETCH(QString, liitetty);
        QFETCH(QString, tallennettu);
        Ikkuna ikkuna;
        QWidget *kentta = nullptr;
        kirjoitaLaatikkoon(ikkuna, laatikko, hylatty, kentta);
        if (QTest::currentTestFailed())
            return;
        QLineEdit *rivi = laatikko == QStringLiteral("Päivä") ? static_cast<QLineEdit *>(ikkuna.paiva)
                                                               : ikkuna.maara->findChild<QLineEdit *>();
        Viestivahti vahti;
        QWidget *nappi = ikkuna.tyokalut->widgetForAction(ikkuna.tallenna);
        QTest::mouseClick(nappi, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(kentta->hasFocus());
        QCOMPARE(ikkuna.ajetut, QStringList());

        QGuiApplication::clipboard()->setText(liitetty);
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        bool liitetyksi = false;
        kunNakyvissa([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
                     [&liitetyksi](QWidget &w) {
                         auto &menu = static_cast<QMenu &>(w);
                         for (QAction *a : menu.actions()) {
                             if (a->text().startsWith(QLatin1String("&Paste"))) {
                                 menu.setActiveAction(a);
                                 QTest::keyClick(&menu, Qt::Key_Return);
                                 liitetyksi = true;
                                 return;
                             }
                         }
                         menu.close();
                     });
        // A right click on the box opens its menu.
        const QPoint kohta(5, rivi->height() / 2);
        QContextMenuEvent oikea(QContextMenuEvent::Mouse, kohta, rivi->mapToGlobal(kohta));
        QApplication::sendEvent(rivi, &oikea);
        QTRY_VERIFY(liitetyksi);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(rivi->text(), liitetty);
        QTest::mouseClick(nappi, Qt::LeftButton);
        QCOMPARE(ikkuna.ajetut, QStringList {QStringLiteral("komento:") + tallennettu});
        QCOMPARE(vahti.nahdyt.size(), 1);
    }

    // A refusal whose own words name the box is not named again, whatever
    // the caption ends with; one that names another field is.
    void otsikkoKerran_data()
    {
        QTest::addColumn<QString>("otsikko");
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("naytetty");
        const QString viesti = QStringLiteral("'x' ei ole kelvollinen arvo kenttään ");
        QTest::newRow("sana") << "Palkkapäivä" << "Palkkapäivä" << viesti + "Palkkapäivä";
        QTest::newRow("sulku") << "Taara (kg)" << "Taara (kg)" << viesti + "Taara (kg)";
        QTest::newRow("tähti") << "Työaika *" << "Työaika *" << viesti + "Työaika *";
        QTest::newRow("pidempi sana") << "Määrä" << "Määräpäivä" << "Määrä: " + viesti + "Määräpäivä";
    }
    void otsikkoKerran()
    {
        QFETCH(QString, otsikko);
        QFETCH(QString, kentta);
        QFETCH(QString, naytetty);
        QDialog ikkuna;
        auto *lomake = new QFormLayout(&ikkuna);
        auto *laatikko = new KentanNimeava(&ikkuna);
        laatikko->kentta = kentta;
        lomake->addRow(otsikko + u':', laatikko);
        auto *ok = new QPushButton(QStringLiteral("OK"), &ikkuna);
        lomake->addRow(ok);
        ikkuna.show();
        QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
        laatikko->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(laatikko, QStringLiteral("x"));
        Viestivahti vahti;
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt, QStringList {naytetty});
    }
    // A menu over a window whose focus is on no box (a list) takes no box:
    // not one that a menu opened over earlier, in that window or another,
    // whose leaving rule would run again or whose refused text would stop
    // this window's command.
    void valikkoIlmanLaatikkoa_data()
    {
        QTest::addColumn<bool>("toinenIkkuna");
        QTest::newRow("toinen ikkuna") << true;
        QTest::newRow("sama ikkuna") << false;
    }
    void valikkoIlmanLaatikkoa()
    {
        QFETCH(bool, toinenIkkuna);
        Ikkuna ensimmainen;
        ensimmainen.kysytty = QStringLiteral("Päivä");
        ensimmainen.show();
        QVERIFY(QTest::qWaitForWindowActive(&ensimmainen));
        ensimmainen.paiva->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ensimmainen.paiva->hasFocus());
        // A menu opened over the box and closed without a choice.
        ensimmainen.valikko->popup(ensimmainen.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget() == ensimmainen.valikko);
        QTest::keyClick(ensimmainen.valikko, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(ensimmainen.paiva->hasFocus());
        QTest::keyClick(ensimmainen.paiva, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ensimmainen.paiva, toinenIkkuna ? QStringLiteral("32.1.") : QStringLiteral("6.4."));
        Viestivahti vahti;
        Ikkuna toinen;
        Ikkuna &kaytetty = toinenIkkuna ? toinen : ensimmainen;
        if (toinenIkkuna) {
            toinen.move(ensimmainen.pos() + QPoint(50, 50));
            toinen.show();
            toinen.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&toinen));
        }
        kaytetty.lista->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(kaytetty.lista->hasFocus());
        const QStringList ennen = kaytetty.ajetut;
        const QString paivaEnnen = ensimmainen.arvot.value(QStringLiteral("Päivä"));
        int lahtoja = 0;
        connect(ensimmainen.paiva, &QLineEdit::editingFinished, &ensimmainen, [&lahtoja] { ++lahtoja; });
        kaytetty.valikko->popup(kaytetty.mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(QApplication::activePopupWidget() == kaytetty.valikko);
        kaytetty.valikko->setActiveAction(kaytetty.tallenna);
        QTest::keyClick(kaytetty.valikko, Qt::Key_Return);
        QTRY_COMPARE(kaytetty.ajetut.size(), ennen.size() + 1);
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList());
        QCOMPARE(lahtoja, 0);
        QCOMPARE(ensimmainen.arvot.value(QStringLiteral("Päivä")), paivaEnnen);
    }
};

QTEST_MAIN(TestKomentoportti)
#include "tst_komentoportti.moc"
