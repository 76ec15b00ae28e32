/*
 * Qt Test cases for the main window's pay list, run against one PaaIkkunaKehys fixture that is
 * built once and reset to the base pays before each test. Some tests call the list's free helpers
 * directly with table-driven rows: SuodatinTeksti, TilarivinTeksti, PalkanKirjain,
 * KorostuksenTausta and PalkkaListanIndeksi. Other tests open the form with avaa(), act through
 * its actions, clicks, keys and wheel events, and then check the pay table's filter and index, the
 * listed and marked pay numbers, and the status text. Dialogs are answered by the fixture's
 * dialogi callback, and the messages shown are compared through viestit.naytetyt.
 */
#include "paaikkunakehys.h"

#include "payroll/paa/palkkalista.h"
#include "payroll/paa/palkkasuodatin.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QMenu>
#include <QWheelEvent>
#include "kirjoitanappaimin.h"
#include "testimain.h"

#include <cmath>

// The main window's pay list: the filter text, the status bar, the order,
// the marks, the colours and the pop-up menu.
class TestPalkkaLista : public QObject {
    Q_OBJECT

    std::unique_ptr<PaaIkkunaKehys> m_k;

    // Every check on the filter, the current record, the index and field values reads this table
    // from the fixture's data module.
    Table &palkat() const { return *m_k->dm->Tb_VN_PALKAT; }
    // Reads panel 1 of the fixture's main window, where the pay list's count, marks and active
    // conditions appear.
    QString tila() const { return m_k->ikkuna->StatusPaneeli1->text(); }

private slots:
    void initTestCase()
    {
        // The fixture is shared by every test function. If this QVERIFY fails, Qt Test skips the
        // remaining functions instead of running them on an unusable fixture.
        m_k = std::make_unique<PaaIkkunaKehys>();
        QVERIFY(m_k->ok);
    }

    // Destroys the fixture and its windows once all tests have run.
    void cleanupTestCase() { m_k.reset(); }

    void init()
    {
        // Restores the base pays before each test, so no test depends on another's edits. The
        // later checks expect pays 1 to 4 in the current year.
        m_k->perusPalkat();
        // An empty callback makes the next dialog end as cancelled, which the last step of
        // yksiTyontekija relies on.
        m_k->dialogi = {};
        // Clears the recorded dialogs, so a test can show that an action opened none.
        m_k->dialogit.clear();
    }

    void suodatinTeksti_data()
    {
        QTest::addColumn<bool>("merkityt");
        QTest::addColumn<bool>("vuosi");
        QTest::addColumn<int>("vaihe");
        QTest::addColumn<int>("kpVaihe");
        QTest::addColumn<int>("tekija");
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QString>("teksti");
        // An empty or -1 value adds no condition, and an invalid QDate adds no date bound. Stage 0
        // does count, so "stage 0" yields PVaihe=0. Conditions join with AND in a fixed order:
        // mark, year, stage, kp-stage, employee, start date, end date. Dates are quoted as
        // dd.MM.yyyy.
        QTest::newRow("none") << false << false << -1 << -1 << -1 << QDate() << QDate() << "";
        QTest::newRow("year only") << false << true << -1 << -1 << -1 << QDate() << QDate() << "Palkkavuosi=2017";
        QTest::newRow("stage 0") << false << false << 0 << -1 << -1 << QDate() << QDate() << "PVaihe=0";
        QTest::newRow("date range") << false << false << -1 << -1 << -1 << QDate(2017, 1, 1) << QDate(2017, 1, 31)
                                    << "KuittausPvm >= '01.01.2017' AND KuittausPvm <= '31.01.2017'";
        QTest::newRow("all in order")
            << true << true << 1 << 0 << 5 << QDate(2015, 2, 7) << QDate(2015, 12, 31)
            << "Valittu='X' AND Palkkavuosi=2017 AND PVaihe=1 AND KPVaihe=0 AND TekijaNro=5 AND KuittausPvm >= "
               "'07.02.2015' AND KuittausPvm <= '31.12.2015'";
    }

    void suodatinTeksti()
    {
        QFETCH(bool, merkityt);
        QFETCH(bool, vuosi);
        PalkkaSuodatin s;
        s.merkityt = merkityt;
        s.nykyinenVuosi = vuosi;
        // The year is always set, but the "none" row shows it enters the text only when
        // nykyinenVuosi is true.
        s.vuosi = 2017;
        QFETCH(int, vaihe);
        QFETCH(int, kpVaihe);
        QFETCH(int, tekija);
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        s.vaihe = vaihe;
        s.kpVaihe = kpVaihe;
        s.tekijaNro = tekija;
        s.alku = alku;
        s.loppu = loppu;
        QTEST(SuodatinTeksti(s), "teksti");
    }

    void tilarivi_data()
    {
        QTest::addColumn<int>("naytolla");
        QTest::addColumn<int>("merkitty");
        QTest::addColumn<QString>("jakso");
        QTest::addColumn<QString>("vaihe");
        QTest::addColumn<QString>("teksti");
        // The singular "palkka" is used only for exactly one, so 0 takes the plural. The marked
        // part is appended only when at least one pay is marked, and it follows the same singular
        // rule.
        QTest::newRow("none") << 0 << 0 << "" << "" << "Näytöllä yhteensä 0 palkkaa";
        QTest::newRow("one") << 1 << 0 << "" << "" << "Näytöllä yhteensä 1 palkka";
        QTest::newRow("one marked") << 5 << 1 << "" << "" << "Näytöllä yhteensä 5 palkkaa, 1 palkka merkitty";
        QTest::newRow("two marked") << 5 << 2 << "" << "" << "Näytöllä yhteensä 5 palkkaa, 2 palkkaa merkitty";
        QTest::newRow("period") << 2 << 0 << "01.01.2017 - 31.01.2017" << ""
                                << "Näytöllä yhteensä 2 palkkaa (jakso 01.01.2017 - 31.01.2017)";
        QTest::newRow("stage") << 2 << 0 << "" << "Kesken" << "Näytöllä yhteensä 2 palkkaa (vaihe: Kesken)";
    }

    void tilarivi()
    {
        QFETCH(int, naytolla);
        QFETCH(int, merkitty);
        QFETCH(QString, jakso);
        QFETCH(QString, vaihe);
        TilarivinTiedot t;
        t.naytolla = naytolla;
        t.merkitty = merkitty;
        // Each flag is derived from whether its text is empty, so the rows only need to give
        // strings.
        t.jakso = !jakso.isEmpty();
        t.jaksoTeksti = jakso;
        t.vaihe = !vaihe.isEmpty();
        t.vaiheNimi = vaihe;
        QTEST(TilarivinTeksti(t), "teksti");
    }

    void tilariviKaikillaEhdoilla()
    {
        // The aggregate follows the struct's member order: on screen 3, marked 2, then a flag and
        // text for the employee, the period, the stage and the kp-stage. The text lists them in
        // that same order, each in its own parentheses.
        TilarivinTiedot t{3, 2, true, QStringLiteral("Aalto Aino"), true, QStringLiteral("01.01.2017 - 31.01.2017"),
                          true, QStringLiteral("Hyväksytty"), true, QStringLiteral("Siirretty")};
        QCOMPARE(TilarivinTeksti(t), QStringLiteral("Näytöllä yhteensä 3 palkkaa, 2 palkkaa merkitty (vain työntekijä "
                                                    "Aalto Aino) (jakso 01.01.2017 - 31.01.2017) (vaihe: Hyväksytty) "
                                                    "(kp-vaihe: Siirretty)"));
    }

    void kirjain_data()
    {
        QTest::addColumn<bool>("korostettu");
        QTest::addColumn<QString>("merkki");
        QTest::addColumn<QVariant>("vaihe");
        QTest::addColumn<QColor>("vari");
        QTest::addColumn<bool>("lihava");
        const QColor sarake(Qt::darkCyan);
        const QColor teksti(Qt::black);
        // The rows fix the precedence. Focused or selected cells are yellow whatever their mark or
        // stage. Otherwise a marked pay takes the text colour in bold. Otherwise the stage
        // decides: 0 or null gives red, 1 gives green, 2 gives navy, and any other value falls
        // back to the column colour. Only the marked row is bold.
        QTest::newRow("focused or selected") << true << "X" << QVariant(0) << QColor(Qt::yellow) << false;
        QTest::newRow("marked") << false << "X" << QVariant(1) << teksti << true;
        QTest::newRow("in progress") << false << "" << QVariant(0) << QColor(Qt::red) << false;
        QTest::newRow("no stage") << false << "" << QVariant() << QColor(Qt::red) << false;
        QTest::newRow("approved") << false << "" << QVariant(1) << QColor(0, 128, 0) << false;
        QTest::newRow("paid") << false << "" << QVariant(2) << QColor(0, 0, 128) << false;
        QTest::newRow("stage 3") << false << "" << QVariant(3) << sarake << false;
    }

    void kirjain()
    {
        QFETCH(bool, korostettu);
        QFETCH(QString, merkki);
        QFETCH(QVariant, vaihe);
        // The column and text colours passed here match sarake and teksti in the data rows, so the
        // "stage 3" and "marked" rows can expect them.
        const SolunKirjain k = PalkanKirjain(korostettu, merkki, vaihe, QColor(Qt::darkCyan), QColor(Qt::black));
        QTEST(k.vari, "vari");
        QTEST(k.lihava, "lihava");
    }

    void korostuksenTausta_data()
    {
        QTest::addColumn<QColor>("valinta");
        // Yellow on white scores (0.9278+0.05)/(1+0.05) ≈ 0.93 by the formula below. So the white
        // and light blue rows pass only if KorostuksenTausta returns a darker background than the
        // palette holds.
        QTest::newRow("the style's own") << QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        QTest::newRow("light blue") << QColor(0xcc, 0xe8, 0xff);
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("navy") << QColor(0, 0, 128);
    }

    // Yellow text stays readable on the selection colour: a contrast of at least 4.5.
    void korostuksenTausta()
    {
        QFETCH(QColor, valinta);
        QPalette paletti;
        paletti.setColor(QPalette::Active, QPalette::Highlight, valinta);
        const auto luminanssi = [](const QColor &c) {
            // This is sRGB linearisation of one channel, followed by the relative luminance
            // weights used for contrast ratios.
            const auto osa = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * osa(c.redF()) + 0.7152 * osa(c.greenF()) + 0.0722 * osa(c.blueF());
        };
        // Yellow is the lighter colour, so it goes on top. For navy the blue channel 0.502
        // linearises to about 0.216, giving luminance ≈ 0.0156 and a ratio ≈ 0.978/0.0656 ≈ 14.9.
        const double kontrasti = (luminanssi(QColor(Qt::yellow)) + 0.05) / (luminanssi(KorostuksenTausta(paletti)) + 0.05);
        QVERIFY2(kontrasti >= 4.5, qPrintable(QString::number(kontrasti)));
    }

    // The current cell is drawn on the dark selection colour also while the
    // list has no focus and the cell is not selected.
    void kohdistettuSoluTummalla()
    {
        TFormPaa &paa = m_k->avaa();
        TPalkkaGrid &lista = *paa.DBGridEH_palkat;
        // Record 2 is row 1, because recNo is 1-based (see rulla). Clearing the selection and
        // focus removes the usual reasons for a highlight, so only the current-cell rule can
        // colour the cell.
        palkat().setRecNo(2);
        lista.clearSelection();
        lista.clearFocus();
        QVERIFY(lista.currentIndex().isValid());
        QVERIFY(!lista.selectionModel()->isSelected(lista.currentIndex()));
        const QRect solu = lista.visualRect(lista.currentIndex());
        const QImage kuva = lista.viewport()->grab().toImage();
        // The pixel is sampled just inside the cell's top-left corner, away from its edge, and
        // compared with the colour KorostuksenTausta derives from the list's own palette.
        const QColor tausta = kuva.pixelColor(solu.left() + 2, solu.top() + 2);
        QCOMPARE(tausta.rgb(), KorostuksenTausta(lista.palette()).rgb());
    }

    // The wheel over any other view scrolls it; only the pay list turns it into arrow keys.
    void rullaMuuallaVierittaa()
    {
        TFormPaa &paa = m_k->avaa();
        palkat().setRecNo(2);
        // 200 rows in a 100-pixel-high widget overflow it, so its scroll bar has room to move.
        QListWidget muu;
        for (int i = 0; i < 200; ++i)
            muu.addItem(QString::number(i));
        muu.resize(200, 100);
        muu.show();
        muu.setCurrentRow(0);
        muu.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&muu));
        // An angle delta of -120 is one notch towards the user. The list must scroll without
        // moving its current row, and the pay table must stay on record 2, so the pay list's wheel
        // handling does not reach other views.
        QWheelEvent rulla(QPointF(5, 5), muu.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(muu.viewport(), &rulla);
        QVERIFY(muu.verticalScrollBar()->value() > 0);
        QCOMPARE(muu.currentRow(), 0);
        QCOMPARE(palkat().recNo(), 2);
        // paa is only held so the main window stays open while the event is sent.
        Q_UNUSED(paa);
    }

    void indeksi_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("nouseva");
        QTest::addColumn<QString>("laskeva");
        // Ascending PalkkaNro maps to an empty index name, the table's default order, while
        // descending has a named index. Display-only fields map to the index of the field they
        // show, and other fields use Index plus the field name plus Asc or Desc.
        QTest::newRow("number") << "PalkkaNro" << "" << "PalkkaNroDesc";
        QTest::newRow("stage") << "VaiheNimi" << "IndexPvaiheAsc" << "IndexPvaiheDesc";
        QTest::newRow("bookkeeping") << "KpVaiheNimi" << "IndexKPVaiheAsc" << "IndexKPVaiheDesc";
        QTest::newRow("employee") << "Tyontekija" << "IndexTekijaNimiAsc" << "IndexTekijaNimiDesc";
        QTest::newRow("other") << "SaaRahaa" << "IndexSaaRahaaAsc" << "IndexSaaRahaaDesc";
    }

    void indeksi()
    {
        QFETCH(QString, kentta);
        QTEST(PalkkaListanIndeksi(kentta, false), "nouseva");
        QTEST(PalkkaListanIndeksi(kentta, true), "laskeva");
    }

    void ensimmainenNaytto()
    {
        // Pay 6 belongs to the previous year and carries the mark "X". The year filter must hide
        // it, and the merkityt check below expects no mark left after opening.
        m_k->lisaaPalkka(6, PaaIkkunaKehys::Vuosi - 1, 2, 0, 0, QDate(PaaIkkunaKehys::Vuosi - 1, 11, 1), QStringLiteral("X"));
        TFormPaa &paa = m_k->avaa();
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=%1").arg(PaaIkkunaKehys::Vuosi));
        QCOMPARE(m_k->listatut(), (QList<int>{1, 2, 3, 4}));
        // The list stands on its last pay; every mark was cleared.
        QCOMPARE(palkat().fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 4);
        QCOMPARE(m_k->merkityt(), QList<int>());
        QCOMPARE(paa.StatusPaneeli0->text(), QStringLiteral("Palkkavuosi %1").arg(PaaIkkunaKehys::Vuosi));
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 4 palkkaa"));
        QVERIFY(!Kuukausiraportti2007Kaytossa);
        QVERIFY(!paa.Act_Valvontailmoitus->isVisible());
        // Column 12 is the mark column titled "X" and column 9 is the amount paid out.
        // otsikonNapsautus sorts column 9 by the SaaRahaa index.
        QCOMPARE(paa.DBGridEH_palkat->model()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("X"));
        QCOMPARE(paa.DBGridEH_palkat->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Maksetaan"));
        // Columns without a title of their own show their fields' labels, never the names.
        QCOMPARE(paa.DBGridEH_palkat->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Työntekijä"));
        QCOMPARE(paa.DBGridEH_palkat->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Vero"));
    }

    // The window keeps its place and size between runs.
    void paikkaJaKokoSailyvat()
    {
        TFormPaa &paa = m_k->avaa();
        const QRect paikka(40, 30, 720, 500);
        // The form must close successfully, and the next avaa() must come back with exactly this
        // geometry.
        paa.setGeometry(paikka);
        QVERIFY(paa.close());
        TFormPaa &uusi = m_k->avaa();
        QCOMPARE(uusi.geometry(), paikka);
    }

    // The date and amount columns show a year's last day and six-figure sums
    // whole, in bold on a marked pay too, and every title fits its column.
    void sarakkeetMahtuvat_data()
    {
        QTest::addColumn<int>("sarake");
        const auto &sarakkeet = PalkkaListanSarakkeet();
        // Each column except the mark column gets one row, named after its field.
        for (int c = 0; c < sarakkeet.size(); ++c) {
            if (c != ValittuSarake)
                QTest::newRow(qPrintable(sarakkeet[c].kentta)) << c;
        }
    }

    void sarakkeetMahtuvat()
    {
        QFETCH(int, sarake);
        const int vuosi = PaaIkkunaKehys::Vuosi;
        // A pay dated on the year's last day with six-figure amounts is the widest content these
        // columns are expected to hold.
        m_k->lisaaPalkka(6, vuosi, 1, 1, 0, QDate(vuosi, 12, 31));
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET AlkaaPvm = ?, Brutto = 888888.88, LuonEdYhteensa = 888888.88, "
                                "Vero = 888888.88, VeroVapYht = 888888.88, SaaRahaa = 888888.88 WHERE PalkkaNro = 6"),
                 {QDate(vuosi, 12, 28)});
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 6));
        // Clicking the mark cell marks pay 6, and a marked pay is drawn in bold (see kirjain). The
        // widths must allow for the wider bold text.
        paa.DBGridEH_palkatCellClick(ValittuSarake);
        QCOMPARE(m_k->merkityt(), QList<int>{6});
        TPalkkaGrid *grid = paa.DBGridEH_palkat;
        const int leveys = grid->columnWidth(sarake);
        const Field &kentta = palkat().fieldByName(PalkkaListanSarakkeet().at(sarake).kentta);
        if (kentta.type() == FieldType::Date)
            QVERIFY(leveys >= grid->fontMetrics().horizontalAdvance(QStringLiteral("31.12.2026")));
        // The widest cell the grid holds.
        const int solut = static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(sarake);
        // Only date and number columns must fit their widest cell; text columns may be cut.
        if (kentta.type() == FieldType::Date || kentta.type() == FieldType::Number)
            QVERIFY2(solut <= leveys, qPrintable(QStringLiteral("%1 > %2").arg(solut).arg(leveys)));
        // Every column's header title must fit its width.
        QVERIFY2(grid->horizontalHeader()->sectionSizeHint(sarake) <= leveys,
                 qPrintable(QStringLiteral("%1 > %2").arg(grid->horizontalHeader()->sectionSizeHint(sarake)).arg(leveys)));
    }

    void vaiheenSuodatin()
    {
        TFormPaa &paa = m_k->avaa();
        // The stage condition is added after the year condition, and the stage submenu's action
        // becomes checked.
        paa.Act_NaytaHyvaksytty->trigger();
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=%1 AND PVaihe=1").arg(PaaIkkunaKehys::Vuosi));
        QCOMPARE(m_k->listatut(), (QList<int>{2, 4}));
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 2 palkkaa (vaihe: Hyväksytty)"));
        QVERIFY(paa.miVaiheenPerusteella->menuAction()->isChecked());
        // The kp-stage condition narrows the list further, leaving only pay 4.
        paa.Act_KirjanpitoValmis->trigger();
        QCOMPARE(m_k->listatut(), (QList<int>{4}));
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 1 palkka (vaihe: Hyväksytty) (kp-vaihe: Siirretty)"));
        // Triggering the checked stage again keeps it.
        paa.Act_KirjanpitoValmis->trigger();
        QVERIFY(paa.Act_KirjanpitoValmis->isChecked());
        // Clearing the stage keeps the kp-stage condition, so two pays remain.
        paa.Act_NaytaKaikkiVaiheet->trigger();
        QVERIFY(!paa.Act_NaytaHyvaksytty->isChecked());
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 2 palkkaa (kp-vaihe: Siirretty)"));
        // "Show all" drops both stage conditions, leaving only the year filter, and checks "all
        // kp-stages".
        paa.Act_NaytaKaikki->trigger();
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=%1").arg(PaaIkkunaKehys::Vuosi));
        QVERIFY(!paa.miKPVaiheenPerusteella->menuAction()->isChecked());
        QVERIFY(paa.Act_NaytaKaikkiKPVaiheet->isChecked());
    }

    void tamanPalkanVaihe()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 3));
        // Opening the pop-up menu rewrites three action texts from the current pay, pay 3: its
        // stage, its kp-stage and its employee's name.
        paa.GridPopupMenuPopup();
        QCOMPARE(paa.Act_NaytaTamaVaihe->text(), QStringLiteral("Näytä palkat, jotka on maksettu"));
        QCOMPARE(paa.Act_NaytaTamaKPVaihe->text(), QStringLiteral("Näytä kirjanpitoon siirretyt palkat"));
        QCOMPARE(paa.Act_NaytaTamaTyontekija->text(), QStringLiteral("Näytä työntekijän 'Aalto Aino' palkat"));
        // This filters on the current pay's stage and checks that stage's own action.
        paa.Act_NaytaTamaVaihe->trigger();
        QVERIFY(paa.Act_NaytaMaksettu->isChecked());
        QCOMPARE(m_k->listatut(), QList<int>{3});
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 1 palkka (vaihe: Maksettu)"));
        // After choosing the employee, the stage action is no longer checked.
        paa.Act_NaytaTamaTyontekija->trigger();
        QVERIFY(paa.Act_NaytaYksiTyontekija->isChecked());
        QVERIFY(!paa.Act_NaytaMaksettu->isChecked());
        QCOMPARE(paa.Act_NaytaYksiTyontekija->text(), QStringLiteral("Työntekijä: Aalto Aino"));
        QVERIFY(tila().contains(QStringLiteral(" (vain työntekijä Aalto Aino)")));
    }

    void yksiTyontekija()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        int esivalinta = 0;
        // The callback records the employee the picker was preselected with, then picks employee 1
        // and accepts. The check below expects the preselection to be 2 while pay 2 is current.
        m_k->dialogi = [&](QDialog &d) {
            auto &valinta = dynamic_cast<TFormTyontekijanValinta &>(d);
            esivalinta = valinta.TekijaNro;
            valinta.TekijaNro = 1;
            return int(QDialog::Accepted);
        };
        paa.Act_NaytaYksiTyontekija->trigger();
        QCOMPARE(esivalinta, 2);
        // Employee 1, shown as Aalto Aino, owns pays 1 and 3.
        QCOMPARE(m_k->listatut(), (QList<int>{1, 3}));
        QCOMPARE(paa.Act_NaytaYksiTyontekija->text(), QStringLiteral("Työntekijä: Aalto Aino"));
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 2 palkkaa (vain työntekijä Aalto Aino)"));
        // Unchecking it shows every employee again without a dialog.
        m_k->dialogit.clear();
        paa.Act_NaytaYksiTyontekija->trigger();
        QCOMPARE(m_k->dialogit, QStringList());
        QCOMPARE(paa.Act_NaytaYksiTyontekija->text(), QStringLiteral("Yksi työntekijä..."));
        QCOMPARE(m_k->listatut().size(), 4);
        // A cancelled picker leaves it unchecked.
        m_k->dialogi = {};
        paa.Act_NaytaYksiTyontekija->trigger();
        QVERIFY(!paa.Act_NaytaYksiTyontekija->isChecked());
        QCOMPARE(m_k->listatut().size(), 4);
    }

    void paivamaaraJakso()
    {
        TFormPaa &paa = m_k->avaa();
        // The end time is the last millisecond of 31 January. The filter still compares whole
        // dates, with both bounds inclusive.
        m_k->dialogi = [](QDialog &d) {
            auto &jakso = dynamic_cast<TFormNaytaPaivamaaralla &>(d);
            jakso.AlkuPvm = QDateTime(QDate(2017, 1, 1), QTime(0, 0));
            jakso.LoppuPvm = QDateTime(QDate(2017, 1, 31), QTime(23, 59, 59, 999));
            return int(QDialog::Accepted);
        };
        paa.Act_NaytaPvmPerusteella->trigger();
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=2017 AND KuittausPvm >= '01.01.2017' AND "
                                                   "KuittausPvm <= '31.01.2017'"));
        // Of the four current-year pays, only pays 1 and 2 fall in January.
        QCOMPARE(m_k->listatut(), (QList<int>{1, 2}));
        // The action text and status use d.M.yyyy without zero padding, while the filter uses
        // dd.MM.yyyy.
        QCOMPARE(paa.Act_NaytaPvmPerusteella->text(), QStringLiteral("Ajalta 1.1.2017 - 31.1.2017"));
        QVERIFY(tila().endsWith(QStringLiteral(" (jakso 1.1.2017 - 31.1.2017)")));
        // Triggering the action again drops the period: the text is restored and all four pays are
        // listed.
        paa.Act_NaytaPvmPerusteella->trigger();
        QCOMPARE(paa.Act_NaytaPvmPerusteella->text(), QStringLiteral("Päivämäärän perusteella..."));
        QCOMPARE(m_k->listatut().size(), 4);
    }

    void otsikonNapsautus()
    {
        TFormPaa &paa = m_k->avaa();
        // The first click on a column sorts it ascending and sets an up marker. A second click on
        // the same column sorts it descending.
        paa.DBGridEH_palkatTitleClick(9);
        QCOMPARE(palkat().indexName(), QStringLiteral("IndexSaaRahaaAsc"));
        QCOMPARE(paa.SarakkeenMerkki(9), TKQSortMarker::smUp);
        paa.DBGridEH_palkatTitleClick(9);
        QCOMPARE(palkat().indexName(), QStringLiteral("IndexSaaRahaaDesc"));
        QCOMPARE(paa.SarakkeenMerkki(9), TKQSortMarker::smDown);
        // The descending order 4, 3, 2, 1 means the base pays' SaaRahaa values rise with their
        // numbers.
        QCOMPARE(m_k->listatut(), (QList<int>{4, 3, 2, 1}));
        // Clicking another column clears the previous column's marker and starts the new one
        // ascending.
        paa.DBGridEH_palkatTitleClick(1);
        QCOMPARE(paa.SarakkeenMerkki(9), TKQSortMarker::smNone);
        QCOMPARE(paa.SarakkeenMerkki(1), TKQSortMarker::smUp);
        QCOMPARE(palkat().indexName(), QStringLiteral("IndexTekijaNimiAsc"));
        // The mark's title does nothing.
        paa.DBGridEH_palkatTitleClick(12);
        QCOMPARE(paa.SarakkeenMerkki(1), TKQSortMarker::smUp);
        QCOMPARE(palkat().indexName(), QStringLiteral("IndexTekijaNimiAsc"));
        // Every column's index exists.
        for (int sarake = 0; sarake < 12; ++sarake) {
            paa.DBGridEH_palkatTitleClick(sarake);
            paa.DBGridEH_palkatTitleClick(sarake);
        }
        QCOMPARE(m_k->viestit.naytetyt, QStringList());
        // Column 0 had just been left descending, so this third click turns it ascending. Among
        // the fields tested in indeksi, only ascending PalkkaNro gives an empty index name.
        paa.DBGridEH_palkatTitleClick(0);
        QCOMPARE(palkat().indexName(), QString());
    }

    // Keys typed into the pay list find the pay the column shows them on:
    // an amount grouped by a no-break space typed with the group blank
    // (either no-break space) or without, an employee by the letters and
    // apostrophe of the name. Enter opens the pay found and no other pay
    // when the text finds none.
    void kirjoitettuHaku_data()
    {
        QTest::addColumn<int>("sarake");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("palkka");
        // Pay 3 is set to 1234.5 below. "1234" matches its grouped amount, while "1235" matches
        // nothing, and "400" finds pay 4 without any grouping.
        QTest::newRow("maksetaan ilman väliä") << MaksetaanSarake << "1234" << 3;
        QTest::newRow("maksetaan sitovalla välillä") << MaksetaanSarake << QStringLiteral("1\u00A0234,5") << 3;
        QTest::newRow("maksetaan kapealla sitovalla välillä") << MaksetaanSarake << QStringLiteral("1\u202F234") << 3;
        QTest::newRow("maksetaan välilyönnillä") << MaksetaanSarake << "1 234,5" << 3;
        QTest::newRow("maksetaan ei ole") << MaksetaanSarake << "1235" << 0;
        QTest::newRow("maksetaan alle tuhat") << MaksetaanSarake << "400" << 4;
        // õ and ö are different letters, so "Tõn" finds Tõnisson but "Tön" finds nobody.
        QTest::newRow("viron kirjain") << TyontekijaSarake << QStringLiteral("Tõn") << 3;
        QTest::newRow("heittomerkki") << TyontekijaSarake << "O'N" << 4;
        QTest::newRow("sukunimi ja etunimen alku") << TyontekijaSarake << QStringLiteral("Tõnisson T") << 3;
        QTest::newRow("kirjain ei ole") << TyontekijaSarake << QStringLiteral("Tön") << 0;
    }

    void kirjoitettuHaku()
    {
        QFETCH(int, sarake);
        QFETCH(QString, kirjoitettu);
        QFETCH(int, palkka);
        // Pays of seasonal workers with letters beyond the Finnish alphabet
        // and an apostrophe, one of them over a thousand.
        m_k->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, Suorituslaji, HenkiloPiiri) "
                                "VALUES (3, 'Tõnisson', 'Tõnu', '010190-333K', 1100, '1'), "
                                "(4, ?, 'Seán', '020291-444L', 1100, '1')"),
                 {QStringLiteral("O'Neill")});
        // The guard deletes the added employees even when a failed QCOMPARE returns early, so
        // later tests see only employees 1 and 2.
        const auto poista = qScopeGuard([this] { m_k->sql(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro > 2")); });
        // Pay 3 gets the thousand-plus amount and employee 3, and pay 4 gets the employee with the
        // apostrophe.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = 1234.5, TekijaNro = 3 WHERE PalkkaNro = 3"));
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNro = 4 WHERE PalkkaNro = 4"));
        TFormPaa &paa = m_k->avaa();
        TPalkkaGrid &lista = *paa.DBGridEH_palkat;
        QCOMPARE(m_k->listatut(), (QList<int>{1, 2, 3, 4}));
        // Clicking a cell in the first row makes the tested column current; typed text searches
        // that column.
        QTest::mouseClick(lista.viewport(), Qt::LeftButton, {},
                          lista.visualRect(lista.model()->index(0, sarake)).center());
        QCOMPARE(lista.currentIndex().column(), sarake);
        // The form count is taken before Enter, so only the forms opened by this search are
        // counted.
        const int lomakkeita = m_k->palkkalomakkeet;
        lista.setFocus();
        KirjoitaNappaimin(&lista, kirjoitettu);
        // The typed text is shown in a child label of the grid, named "Kirjoitettu".
        auto *naytto = lista.findChild<QLabel *>(QStringLiteral("Kirjoitettu"));
        QVERIFY(naytto && naytto->isVisible());
        QCOMPARE(naytto->text(), kirjoitettu);
        // A blank typed into the search marks no pay.
        QCOMPARE(m_k->merkityt(), QList<int>());
        if (palkka > 0)
            QCOMPARE(palkat().fieldByName(QStringLiteral("PalkkaNro")).asInteger(), palkka);
        // Enter opens exactly one pay form when the search found a pay. Otherwise it shows a
        // message quoting the typed text and opens nothing.
        QTest::keyClick(&lista, Qt::Key_Return);
        QCOMPARE(m_k->palkkalomakkeet - lomakkeita, palkka > 0 ? 1 : 0);
        const QStringList viestit = palkka > 0 ? QStringList()
                                               : QStringList {QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella "
                                                                             "tai valitse palkka listasta.")
                                                                  .arg(kirjoitettu)};
        QCOMPARE(m_k->viestit.naytetyt, viestit);
    }

    void merkitseKaikkiVaiheella()
    {
        m_k->avaa();
        // Pays 1 and 5 are marked straight in the database, outside the current stage filter.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 5)"));
        m_k->ikkuna->Act_NaytaHyvaksytty->trigger();
        m_k->ikkuna->Act_MerkitseKaikki->trigger();
        // Only the listed pays: not the pay in progress, nor the approved pay of another year.
        QCOMPARE(m_k->merkityt(), (QList<int>{2, 4}));
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 2 palkkaa, 2 palkkaa merkitty (vaihe: Hyväksytty)"));
        m_k->ikkuna->Act_PoistaMerkinnat->trigger();
        QCOMPARE(m_k->merkityt(), QList<int>());
    }

    void merkitseJaPoista()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        // The action toggles the current pay's mark, and the status gains the marked count.
        paa.Act_Valitse->trigger();
        QCOMPARE(m_k->merkityt(), QList<int>{2});
        QCOMPARE(tila(), QStringLiteral("Näytöllä yhteensä 4 palkkaa, 1 palkka merkitty"));
        // Space and a click on the mark's cell toggle the same way.
        QTest::keyClick(paa.DBGridEH_palkat, Qt::Key_Space);
        QCOMPARE(m_k->merkityt(), QList<int>());
        paa.DBGridEH_palkatCellClick(ValittuSarake);
        QCOMPARE(m_k->merkityt(), QList<int>{2});
        // A click on any other column leaves the marks unchanged.
        paa.DBGridEH_palkatCellClick(3);
        QCOMPARE(m_k->merkityt(), QList<int>{2});
    }

    void merkitseValitutRivit()
    {
        TFormPaa &paa = m_k->avaa();
        // Pay 3 is marked in the database, and refresh makes the table see the change.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro = 3"));
        palkat().refresh();
        QItemSelectionModel *valinta = paa.DBGridEH_palkat->selectionModel();
        valinta->clearSelection();
        // Rows 0, 2 and 3 (pays 1, 3 and 4) are selected, and then pay 2, which is not selected,
        // is made current.
        for (int rivi : {0, 2, 3})
            valinta->select(paa.DBGridEH_palkat->model()->index(rivi, 0),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        // Several rows are selected, so Valitse marks those rows rather than toggling them: pay 3
        // stays marked. The current pay is neither marked nor moved.
        paa.Valitse();
        QCOMPARE(m_k->merkityt(), (QList<int>{1, 3, 4}));
        QCOMPARE(palkat().fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 2);
    }

    void vainMerkitytF7()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 3));
        paa.Act_Valitse->trigger();
        // The marked-only view puts Valittu='X' in front of the year condition.
        paa.Act_NaytaValitut->trigger();
        QVERIFY(paa.Act_NaytaValitut->isChecked());
        QCOMPARE(palkat().filter(), QStringLiteral("Valittu='X' AND Palkkavuosi=2017"));
        QCOMPARE(m_k->listatut(), QList<int>{3});
        // Unmarking the only listed pay switches the marked-only view off and restores the year
        // filter.
        paa.Act_Valitse->trigger();
        QVERIFY(!paa.Act_NaytaValitut->isChecked());
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=2017"));
        QCOMPARE(m_k->listatut().size(), 4);
        QCOMPARE(m_k->merkityt(), QList<int>());
    }

    void vainMerkitytIlmanMerkintoja()
    {
        TFormPaa &paa = m_k->avaa();
        // With no pay marked, the view refuses with a message, stays unchecked and leaves the
        // filter as it was.
        paa.Act_NaytaValitut->trigger();
        QCOMPARE(m_k->viestit.naytetyt, QStringList{QStringLiteral("Yhtään palkkaa ei ole merkitty!")});
        QVERIFY(!paa.Act_NaytaValitut->isChecked());
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=2017"));
    }

    void rulla_data()
    {
        QTest::addColumn<int>("kulma");
        QTest::addColumn<int>("rivi");
        // The list starts on record 2 (row 1). A notch towards the user moves one row down to row
        // 2, and a notch away moves up to row 0.
        QTest::newRow("towards the user") << -120 << 2;
        QTest::newRow("away") << 120 << 0;
    }

    void rulla()
    {
        QFETCH(int, kulma);
        TFormPaa &paa = m_k->avaa();
        palkat().setRecNo(2);
        paa.DBGridEH_palkat->setFocus();
        // The list is given focus and its window made active before the wheel event is sent, so
        // the event reaches the list as it would in use.
        QApplication::setActiveWindow(&paa);
        QWheelEvent rulla(QPointF(5, 5), paa.DBGridEH_palkat->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, kulma),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(paa.DBGridEH_palkat->viewport(), &rulla);
        QTEST(palkat().recNo() - 1, "rivi");
    }

    void ctrlAltNappaimet()
    {
        TFormPaa &paa = m_k->avaa();
        QApplication::setActiveWindow(&paa);
        // The test waits for the window to be active before typing the key combinations.
        QVERIFY(QTest::qWaitForWindowActive(&paa));
        paa.Act_NaytaHyvaksytty->trigger();
        paa.DBGridEH_palkat->setFocus();
        // Ctrl+Alt+K is "Näytä kaikki".
        QTest::keyClick(paa.DBGridEH_palkat, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=2017"));
        // The other service keys reach the key commands.
        QTest::keyClick(paa.DBGridEH_palkat, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        // Ctrl+Alt+1 must resize the window frame to 1024×768.
        QCOMPARE(paa.frameGeometry().size(), QSize(1024, 768));
    }

    void kokoRuudulle()
    {
        TFormPaa &paa = m_k->avaa();
        // The action must leave the form maximised.
        paa.Act_KokoRuudulle->trigger();
        QVERIFY(paa.isMaximized());
    }
};

// The macro supplies main() for this test class. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
VX_TEST_MAIN(TestPalkkaLista)
#include "tst_palkkalista.moc"
