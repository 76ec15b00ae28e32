// What the program's windows store, the repair tool takes: each field
// stored through its window as a person types (or pastes) it, with the
// extreme values the window takes, and then the repair tool's "Tarkista"
// and its silent run over the company find nothing, move nothing and
// report nothing.

#include "diary/hinnasto.h"
#include "diary/paivakirjakehys.h"
#include "diary/tlajit.h"
#include "diary/tyokohteet.h"
#include "diary/yksikot.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/database.h"
#include "repair/asennuspolut.h"
#include "repair/hiljainenkorjaus.h"
#include "repair/kaynnissaolevat.h"
#include "repair/mainform.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <optional>

namespace {

// Answers the identifier question with `vastaus` (empty: the suggestion).
void vastaaTunnus(const QString &vastaus)
{
    kunAuki<QInputDialog>([vastaus](QInputDialog &d) {
        auto *kentta = d.findChild<QLineEdit *>();
        if (!vastaus.isEmpty()) {
            // selectAll makes the typed answer replace the proposed identifier instead of being
            // appended to it. With an empty answer, nothing is typed and Return accepts the
            // proposal as it stands.
            kentta->selectAll();
            QTest::keyClicks(kentta, vastaus);
        }
        QTest::keyClick(kentta, Qt::Key_Return);
    });
}

// Types `teksti` into the field `nimi` of the dialog, over what it held; a
// text with a character the test's keys do not give (a control character,
// a letter outside ASCII) is pasted, as a person brings it in.
void syota(QWidget &d, const QString &nimi, const QString &teksti)
{
    // Fields are found by object name, so each name in the test data must match a child of the
    // dialog. A missing name fails the test and reports that name.
    auto *kentta = d.findChild<QWidget *>(nimi);
    QVERIFY2(kentta, qPrintable(nimi));
    kentta->setFocus();
    // Ctrl+A selects what the field already holds, so the typed or pasted text replaces it.
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    // Only characters 0x20 to 0x7e are typed as keys. For example, "Pelto\fD" holds a form feed
    // and pitka's letters lie above 0x7e, so both go through the clipboard and Ctrl+V.
    if (std::all_of(teksti.cbegin(), teksti.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; })) {
        QTest::keyClicks(kentta, teksti);
    } else {
        QGuiApplication::clipboard()->setText(teksti);
        QTest::keyClick(kentta, Qt::Key_V, Qt::ControlModifier);
    }
    // Tab moves focus out of the field before the next field is filled or OK is clicked.
    QTest::keyClick(kentta, Qt::Key_Tab);
}

// Picks the item as a keyboard user would: Home goes to index 0, then one Down per step. If "kpl"
// sits at index 2, that is two Down presses. Text not in the list fails the test.
void valitse(QComboBox *lista, const QString &teksti)
{
    lista->setFocus();
    const int kohta = lista->findText(teksti);
    QVERIFY2(kohta >= 0, qPrintable(teksti));
    QTest::keyClick(lista, Qt::Key_Home);
    for (int i = 0; i < kohta; ++i)
        QTest::keyClick(lista, Qt::Key_Down);
}

using Syotteet = QList<QPair<QString, QString>>;

// Adds a row through the master-data window W opened by `toiminto` of the
// diary, its edit dialog D filled with `syotteet`; `tunnus` answers the
// identifier question when the window asks one.
template <class W, class D>
void lisaa(PaivakirjaKehys &k, QAction *TFormPaivakirja::*toiminto, const std::optional<QString> &tunnus, const Syotteet &syotteet,
           const std::function<void(D &)> &lisaksi = {})
{
    k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
        // Set inside D's handler and checked only after the diary action has returned.
        bool tallennettu = false;
        kunAuki<W>([&](W &w) {
            if (tunnus)
                vastaaTunnus(*tunnus);
            kunAuki<D>([&](D &d) {
                for (const auto &[kentta, teksti] : syotteet)
                    syota(d, kentta, teksti);
                if (lisaksi)
                    lisaksi(d);
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                // Saving counts only if OK closed the dialog. If it stays open because a value was
                // refused, Peruuta closes it so the windows can still be left, and the failure
                // reports the messages shown.
                tallennettu = !d.isVisible();
                if (!tallennettu)
                    QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
            });
            // D's handler is set before Act_Lisaa is triggered; Act_Poistu then leaves the
            // master-data window.
            w.Act_Lisaa->trigger();
            w.Act_Poistu->trigger();
        });
        (p.*toiminto)->trigger();
        QVERIFY2(tallennettu, qPrintable(k.viestit.naytetyt.join(u'\n')));
    });
}

// Alternates 'ö' at even positions and 'Ä' at odd ones, so pitka(5) is "öÄöÄö". The text is all
// non-ASCII and is therefore pasted by syota.
QString pitka(int merkkeja)
{
    QString t;
    for (int i = 0; i < merkkeja; ++i)
        t += QChar(i % 2 ? u'Ä' : u'ö');
    return t;
}

// The tables the repair tool puts rows aside in.
int sivutauluja(const QString &yritys)
{
    // ESCAPE '!' makes the underscore literal; otherwise LIKE's '_' would match any single
    // character. Only names beginning "PROBLEM_" or "KEYVIOL_" are counted.
    return kantalauseet::arvo(yritys, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                                     "AND (name LIKE 'PROBLEM!_%' ESCAPE '!' OR name LIKE 'KEYVIOL!_%' ESCAPE '!')"))
        .toInt();
}

} // namespace

class TstIkkunoidenArvot : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the window, the identifier answer (empty accepts the proposal), the fields as
    // object name and text, a query reading the row back, and the values it must return in column
    // order.
    void tallennettuKelpaaKorjaukselle_data()
    {
        QTest::addColumn<QString>("ikkuna");
        QTest::addColumn<QString>("tunnus");
        QTest::addColumn<Syotteet>("syotteet");
        QTest::addColumn<QString>("kysely");
        QTest::addColumn<QVariantList>("odotetut");
        // Fourteen nines. A decimal value such as "-99999999999999,999" is typed with a decimal
        // comma and is expected back as -(suurinLuku + 0.999).
        const QString suurin = QStringLiteral("99999999999999");
        const double suurinLuku = 99999999999999.0;
        // With the proposal accepted, the read-back query expects the new row under Tunnus 3.
        QTest::newRow("työkohde, nimessä sivunvaihto")
            << "tyokohde" << "" << Syotteet {{"DBEditNimi", QStringLiteral("Pelto\fD")}}
            << "SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 3" << QVariantList {QStringLiteral("Pelto\fD")};
        QTest::newRow("työkohde, nimessä ohjausmerkit")
            << "tyokohde" << "" << Syotteet {{"DBEditNimi", QStringLiteral("\x01\x02\x1b\x7f\t\r")}}
            << "SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 3" << QVariantList {QStringLiteral("\x01\x02\x1b\x7f\t\r")};
        // 2147483647 is the largest signed 32-bit integer.
        QTest::newRow("työkohde, pisin nimi ja suurin tunnus")
            << "tyokohde" << "2147483647" << Syotteet {{"DBEditNimi", pitka(40)}}
            << "SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 2147483647" << QVariantList {pitka(40)};
        QTest::newRow("yksikkö, pisimmät tekstit ja ääriluvut")
            << "yksikko" << ""
            << Syotteet {{"DBEditLyhenne", pitka(5)}, {"DBEditNimi", pitka(20)}, {"DBEditPaino", suurin},
                         {"DBEditTilavuus", "-" + suurin + ",999"}}
            << "SELECT Lyhenne, Nimi, Paino, Tilavuus FROM VN_PK_Yksikot WHERE Tunnus = 3"
            << QVariantList {pitka(5), pitka(20), suurinLuku, -(suurinLuku + 0.999)};
        QTest::newRow("yksikkö, ohjausmerkit")
            << "yksikko" << "" << Syotteet {{"DBEditLyhenne", QStringLiteral("k\x0bg")}, {"DBEditNimi", QStringLiteral("kilo\x1f")}}
            << "SELECT Lyhenne, Nimi FROM VN_PK_Yksikot WHERE Tunnus = 3"
            << QVariantList {QStringLiteral("k\x0bg"), QStringLiteral("kilo\x1f")};
        QTest::newRow("tapahtumalaji, ääriarvot")
            << "tlaji" << ""
            << Syotteet {{"DBEditNimi", pitka(40)}, {"DBEditOletushinta", suurin}, {"DBMemoSelite", QStringLiteral("Rivi\x0c\x01") + pitka(94)},
                         {"DBEditTaara", "-" + suurin}}
            << "SELECT Nimi, Oletushinta, Selite, Taara FROM VN_PK_TLajit WHERE Tunnus = 3"
            << QVariantList {pitka(40), suurinLuku, QStringLiteral("Rivi\x0c\x01") + pitka(94), -suurinLuku};
        QTest::newRow("tapahtumalaji, suurin tunnus ja negatiivinen hinta")
            << "tlaji" << "2147483647" << Syotteet {{"DBEditNimi", QStringLiteral("Vähennys\x07")}, {"DBEditOletushinta", "-" + suurin}}
            << "SELECT Nimi, Oletushinta FROM VN_PK_TLajit WHERE Tunnus = 2147483647"
            << QVariantList {QStringLiteral("Vähennys\x07"), -suurinLuku};
        // The price list takes no identifier, so the query has no WHERE and step reads whichever
        // row comes first.
        QTest::newRow("hinnasto, suurin hinta")
            << "hinta" << "" << Syotteet {{"DBEditHinta", suurin}} << "SELECT Hinta FROM VN_PK_Hinnasto" << QVariantList {suurinLuku};
        QTest::newRow("hinnasto, negatiivinen hinta")
            << "hinta" << "" << Syotteet {{"DBEditHinta", "-" + suurin + ",999"}} << "SELECT Hinta FROM VN_PK_Hinnasto"
            << QVariantList {-(suurinLuku + 0.999)};
    }

    void tallennettuKelpaaKorjaukselle()
    {
        QFETCH(QString, ikkuna);
        QFETCH(QString, tunnus);
        QFETCH(Syotteet, syotteet);
        QFETCH(QString, kysely);
        QFETCH(QVariantList, odotetut);
        PaivakirjaKehys k;
        // Any ikkuna other than the three named values falls through to the price list. Yksikko
        // and hinta pass nullopt, so no identifier question is answered for them.
        if (ikkuna == "tyokohde") {
            lisaa<TFormPaivakirjaTyokohteet, TFormPaivakirjaTyokohteetEdit>(k, &TFormPaivakirja::Act_AvaaTyokohteet, tunnus, syotteet);
        } else if (ikkuna == "yksikko") {
            lisaa<TFormPaivakirjaYksikot, TFormPaivakirjaYksikotEdit>(k, &TFormPaivakirja::Act_AvaaYksikot, std::nullopt, syotteet);
        } else if (ikkuna == "tlaji") {
            // The event-type dialog also needs "kpl" chosen in ComboYksikko before OK is clicked.
            lisaa<TFormPaivakirjaTLajit, TFormPaivakirjaTLajitEdit>(
                k, &TFormPaivakirja::Act_AvaaTLajit, tunnus, syotteet,
                [](TFormPaivakirjaTLajitEdit &d) { valitse(d.ComboYksikko, QStringLiteral("kpl")); });
        } else {
            lisaa<TFormPaivakirjaHinnasto, TFormPaivakirjaHinnastoEdit>(k, &TFormPaivakirja::Act_AvaaHinnasto, std::nullopt, syotteet);
        }
        // A failed QVERIFY inside lisaa returns only from that helper, so this check stops the
        // test here.
        if (QTest::currentTestFailed())
            return;
        {
            // Opened in an inner block so that Database and Statement are destroyed before the
            // repair tool opens the company.
            Database db;
            db.open(k.yritys);
            Statement s = db.prepare(kysely);
            QVERIFY(s.step());
            for (int i = 0; i < odotetut.size(); ++i) {
                // Double values are compared as doubles with QCOMPARE's fuzzy comparison, and all
                // others as strings.
                if (odotetut.at(i).typeId() == QMetaType::Double)
                    QCOMPARE(s.value(i).toDouble(), odotetut.at(i).toDouble());
                else
                    QCOMPARE(s.value(i).toString(), odotetut.at(i).toString());
            }
        }
        tarkistaKorjaustyokalulla(k);
    }

    // A price beyond what a payroll's numbers reach is refused in its box
    // with a message, nothing is stored, and the company checks clean: the
    // window refuses what the repair tool's check would.
    void ylisuuriHintaTorjutaanNakyvasti()
    {
        PaivakirjaKehys k;
        Viestivahti vahti;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaHinnasto>([&](TFormPaivakirjaHinnasto &w) {
                kunAuki<TFormPaivakirjaHinnastoEdit>([&](TFormPaivakirjaHinnastoEdit &d) {
                    // 1000000000000001 has sixteen digits, one more than ten to the fifteenth.
                    d.DBEditHinta->setFocus();
                    QTest::keyClicks(d.DBEditHinta, QStringLiteral("1000000000000001"));
                    QTest::keyClick(d.DBEditHinta, Qt::Key_Tab);
                    // QTRY_VERIFY keeps polling until Viestivahti has seen a message after Tab.
                    // Peruuta then closes the dialog without saving.
                    QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                    QTest::mouseClick(d.BtnPeruuta, Qt::LeftButton);
                });
                w.Act_Lisaa->trigger();
                w.Act_Poistu->trigger();
            });
            p.Act_AvaaHinnasto->trigger();
        });
        // Exactly one message is expected, and it must name the field Hinta.
        QCOMPARE(vahti.nahdyt.size(), 1);
        QVERIFY2(vahti.nahdyt.first().contains(QStringLiteral("ei mahdu kenttään Hinta")), qPrintable(vahti.nahdyt.first()));
        QCOMPARE(k.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK_Hinnasto")).toInt(), 0);
        tarkistaKorjaustyokalulla(k);
    }

private:
    // The program closed, the repair tool's "Tarkista" over the company
    // finds every table sound and logs no finding; its silent run then
    // exits 0 with nothing moved aside and every table as it was.
    void tarkistaKorjaustyokalulla(PaivakirjaKehys &k)
    {
        // The program's window and dm are released first, so the company is no longer held open
        // when the repair tool uses it.
        k.ikkuna.reset();
        k.dm.reset();
        // cleanPath lets the path match the Memo1 lines compared below. SilentRepair gets the same
        // path with a '/' appended.
        const QString yritys = QDir::cleanPath(k.yritys);
        // Each table's row count taken before the repair tool runs, to be compared after the
        // silent run.
        QMap<QString, int> ennen;
        {
            Database db;
            db.open(yritys);
            Statement s = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (s.step())
                ennen.insert(s.value(0).toString(), 0);
        }
        // Counted after the name query's block has closed its statement. Names are double-quoted
        // so any table name still forms valid SQL.
        for (auto i = ennen.begin(); i != ennen.end(); ++i)
            i.value() = kantalauseet::arvo(yritys, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(i.key())).toInt();
        const AsennusPolut polut = ReadInstallPaths();
        // The running-program check sees an empty process folder: what else
        // runs on the machine is no part of the test.
        const QString proc = yritys + QStringLiteral("-proc");
        // A fresh folder beside the company, removed after the silent run.
        QVERIFY(QDir().mkpath(proc));
        asetaProsessikansio(proc);
        {
            TMainForm tarmelo(polut, false);
            tarmelo.asetaKansio(yritys);
            // Cleared so that only messages shown during the check are compared.
            k.viestit.naytetyt.clear();
            tarmelo.CBPeruste->setChecked(false);
            tarmelo.CBAsetus->setChecked(false);
            tarmelo.CBYritys->setChecked(false);
            tarmelo.AcVerifyAndReBuildExecute(false);
            // Requiring more than 20 rows stops an empty or short list from passing the loop below
            // without checking anything.
            QVERIFY(tarmelo.LVTaulut->topLevelItemCount() > 20);
            for (int i = 0; i < tarmelo.LVTaulut->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *rivi = tarmelo.LVTaulut->topLevelItem(i);
                // On failure, the message shows the table name, its status and its tooltip.
                QVERIFY2(rivi->text(1) == QStringLiteral("Tarkistettu"), qPrintable(rivi->text(0) + ": " + rivi->text(1) + " " + rivi->toolTip(1)));
            }
            // Exactly the start and end lines for this company; any logged finding would add a
            // line and fail the comparison.
            QCOMPARE(tarmelo.Memo1->toPlainText().split(u'\n'),
                     (QStringList {QStringLiteral("Tarkistetaan: ") + yritys, QStringLiteral("Tarkistettu: ") + yritys}));
            QCOMPARE(k.viestit.naytetyt, QStringList());
        }
        // The silent run must return 0. Its log file Tarmelo.log is then read from the company
        // folder.
        QCOMPARE(SilentRepair(yritys + u'/', polut), 0);
        QVERIFY(QDir(proc).removeRecursively());
        QFile loki(yritys + QStringLiteral("/Tarmelo.log"));
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QString teksti = QString::fromUtf8(loki.readAll());
        // The log must say "korjausta ei tarvittu" and must hold no "Korjataan:" line.
        QVERIFY2(teksti.contains(QStringLiteral("korjausta ei tarvittu")) && !teksti.contains(QStringLiteral("Korjataan:")), qPrintable(teksti));
        QCOMPARE(sivutauluja(yritys), 0);
        // Every table that existed before still has the same number of rows.
        for (auto i = ennen.cbegin(); i != ennen.cend(); ++i)
            QCOMPARE(kantalauseet::arvo(yritys, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(i.key())).toInt(), i.value());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstIkkunoidenArvot)
#include "tst_ikkunoidenarvot.moc"
