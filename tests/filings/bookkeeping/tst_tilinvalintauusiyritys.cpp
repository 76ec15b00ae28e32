// The account picker "Tilin valinta" on a company made as the program makes
// one, from the shipped base data: the farm charts 311 and 210 and the
// general business chart 1. Each filter is set with the mouse or its key and
// shows the accounts it names: the expense accounts the pay types post to
// under "Menot", the income statement without the balance sheet, each
// production line's own accounts; Alt+K gives the whole chart on every
// press, with its headings. "Otsikot" and Alt+O take every heading of the
// chart out and back, and a heading is never taken as the account.

#include "data/basedata/basedatabuilder.h"
#include "data/palkkayritys.h"
#include "data/uusiyritys.h"
#include "filings/bookkeeping/tilinhaku.h"
#include "filings/bookkeeping/valitsetili.h"
#include "framework/controls/radiogrp.h"
#include "framework/forms/kqdialog.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/table.h"
#include "../../framework/dialogfixture.h"
#include "tuplaklikkaus.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include "testimain.h"

namespace {

// The account numbers the picker shows, in their order.
QStringList naytetyt(const TTilinHakuF &d)
{
    QStringList tilit;
    const int sarake = d.QTilit->fieldByName(QStringLiteral("TiliNro")).index();
    for (int rivi = 0; rivi < d.QTilit->recordCount(); ++rivi)
        tilit << d.QTilit->valueAt(rivi, sarake).toString();
    return tilit;
}

// A click on a check box's or radio button's own mark, where a person clicks it.
void napsauta(QAbstractButton *painike)
{
    QTest::mouseClick(painike, Qt::LeftButton, {}, QPoint(6, painike->height() / 2));
}

} // namespace

class TestTilinvalintaUusiYritys : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PalkkaYritys> m_yritys;

    // The company of the chart model, made from the shipped base data.
    void perusta(int malli)
    {
        m_yritys = std::make_unique<PalkkaYritys>();
        const QByteArray lahde = qgetenv("VEXARO_SOURCE_DIR");
        QVERIFY2(!lahde.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
        const QString resources = QDir(QString::fromLocal8Bit(lahde)).filePath(QStringLiteral("resources"));
        const QString perus = m_yritys->perusHakemisto();
        basedata::buildBaseData(resources, perus);
        basedata::buildSettings(resources, QFileInfo(perus).dir().filePath(QStringLiteral("asetus")));
        PerusteHakemisto = perus + u'/';
        QVERIFY(QDir(YritysHakemisto).removeRecursively());
        QVERIFY(QDir().mkpath(YritysHakemisto));
        QVERIFY(PerustaYrityksenAineisto(YritysHakemisto, 2017, malli));
        m_yritys->avaa();
        QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    }

    // The chart's headings, in the picker's order.
    QStringList otsikot() const
    {
        return m_yritys
            ->arvo(QStringLiteral(
                "SELECT group_concat(TiliNro, ' ') FROM (SELECT TiliNro FROM TiliK WHERE RiviLaji = 1 ORDER BY TiliNro)"))
            .toString()
            .split(u' ', Qt::SkipEmptyParts);
    }

    // Opens the picker on `alku` as the program does and runs `toimi` in
    // it; the dialog is cancelled after unless `toimi` closed it. Gives the
    // account text as the picker leaves it.
    QString valitse(const std::function<void(TTilinHakuF &)> &toimi, const QString &alku = QString())
    {
        kunAuki<TTilinHakuF>([toimi](TTilinHakuF &d) {
            const auto sulje = qScopeGuard([&d] {
                if (d.isVisible())
                    d.reject();
            });
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.DBGrid1->setFocus();
            toimi(d);
        });
        QString tili = alku;
        ValitseTili(tili);
        return tili;
    }

private slots:
    void cleanup()
    {
        m_yritys.reset();
        PerusteHakemisto.clear();
    }

    // Each filter on all accounts: the accounts it must show and those it
    // must leave out.
    void suodattimet_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<QString>("suodatin");
        QTest::addColumn<QStringList>("mukana");
        QTest::addColumn<QStringList>("pois");
        const QStringList palkat311 = {"6010", "6020", "6030", "6300", "7800"};
        const QStringList palkat210 = {"6010", "6020", "6030", "6220", "7800"};
        const QStringList palkat1 = {"5010", "5020", "5030", "5040", "7800"};
        QTest::newRow("311 expenses") << 311 << "Menot" << palkat311 << QStringList {"3010", "2910", "2950"};
        QTest::newRow("210 expenses") << 210 << "Menot" << palkat210 << QStringList {"3600", "2910"};
        QTest::newRow("1 expenses") << 1 << "Menot" << palkat1 << QStringList {"3010", "2910"};
        QTest::newRow("311 income") << 311 << "Tulot" << QStringList {"3010", "3500", "2910"}
                                    << QStringList {"6010", "6300", "4010"};
        QTest::newRow("210 income") << 210 << "Tulot" << QStringList {"3600", "2950"} << QStringList {"6010", "4600"};
        QTest::newRow("311 no balance sheet") << 311 << "Tasetilit" << (palkat311 + QStringList {"3010"})
                                              << QStringList {"1910", "2910", "2060"};
        QTest::newRow("1 no balance sheet") << 1 << "Tasetilit" << (palkat1 + QStringList {"3010"})
                                            << QStringList {"1910", "2910"};
        QTest::newRow("311 farming") << 311 << "Maatalous" << (palkat311 + QStringList {"3010", "1910", "2910"})
                                     << QStringList {};
        QTest::newRow("210 farming") << 210 << "Maatalous" << (palkat210 + QStringList {"3010", "1910"})
                                     << QStringList {"3600", "4600"};
        QTest::newRow("210 forestry") << 210 << "Metsätalous" << QStringList {"3600", "4600"}
                                      << QStringList {"6010", "3010", "1910"};
        QTest::newRow("1 other business") << 1 << "Muu yritystoiminta" << (palkat1 + QStringList {"3010", "1910"})
                                          << QStringList {};
    }
    void suodattimet()
    {
        QFETCH(int, malli);
        QFETCH(QString, suodatin);
        QFETCH(QStringList, mukana);
        QFETCH(QStringList, pois);
        perusta(malli);
        if (QTest::currentTestFailed())
            return;
        QStringList tilit;
        QString maara;
        valitse([&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            if (suodatin == QLatin1String("Tasetilit")) {
                napsauta(d.TasetilitCB);
                QVERIFY(!d.TasetilitCB->isChecked());
            } else if (const int kohta = d.RadioGroup2->items().indexOf(suodatin); kohta >= 0) {
                napsauta(d.RadioGroup2->button(kohta));
                QCOMPARE(d.RadioGroup2->itemIndex(), kohta);
            } else {
                const int linja = d.TuotantosuuntaRG->items().indexOf(suodatin);
                QVERIFY(linja > 0);
                napsauta(d.TuotantosuuntaRG->button(linja));
                QCOMPARE(d.TuotantosuuntaRG->itemIndex(), linja);
            }
            tilit = naytetyt(d);
            maara = d.Label2->text();
        });
        QVERIFY2(!tilit.isEmpty(), qPrintable(suodatin));
        QCOMPARE(maara, QString::number(tilit.size()));
        for (const QString &tili : mukana)
            QVERIFY2(tilit.contains(tili), qPrintable(tili + QStringLiteral(" puuttuu: ") + tilit.join(u' ')));
        for (const QString &tili : pois)
            QVERIFY2(!tilit.contains(tili), qPrintable(tili + QStringLiteral(" mukana: ") + tilit.join(u' ')));
    }

    // The wage and social security accounts are red as expenses, the sales
    // navy as income, forest income green.
    void palkkatilitKulujenVarilla_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QColor>("vari");
        QTest::newRow("311 wages") << 311 << "6010" << QColor(Qt::red);
        QTest::newRow("311 social security") << 311 << "6300" << QColor(Qt::red);
        QTest::newRow("210 wages") << 210 << "6010" << QColor(Qt::red);
        QTest::newRow("210 sales") << 210 << "3010" << QColor(0, 0, 128);
        QTest::newRow("210 timber") << 210 << "3600" << QColor(0, 128, 0);
        QTest::newRow("210 forest care") << 210 << "4600" << QColor(128, 0, 0);
    }
    void palkkatilitKulujenVarilla()
    {
        QFETCH(int, malli);
        QFETCH(QString, tili);
        perusta(malli);
        if (QTest::currentTestFailed())
            return;
        QColor vari;
        valitse([&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            vari = d.RivinVari(naytetyt(d).indexOf(tili));
        });
        QTEST(vari, "vari");
    }

    // Alt+K after each production line shows the whole chart again, the
    // second time as the first.
    void kokoTilikarttaJokaPainalluksella()
    {
        perusta(210);
        if (QTest::currentTestFailed())
            return;
        const int kaikki = m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt();
        QStringList nakyma;
        QStringList linjat;
        valitse([&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            const auto kirjaa = [&] {
                nakyma << d.windowTitle() + u'|' + d.Label2->text();
                linjat << d.TuotantosuuntaRG->items().value(d.TuotantosuuntaRG->itemIndex());
            };
            for (const int linja : {2, 1, 2}) {
                napsauta(d.TuotantosuuntaRG->button(linja));
                kirjaa();
                QTest::keyClick(d.DBGrid1, Qt::Key_K, Qt::AltModifier);
                kirjaa();
            }
        });
        // A production line leaves the headings out.
        const int maatalous =
            m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK WHERE RiviLaji <> 1 AND TS NOT IN (8, 72)")).toInt();
        const QString koko = QStringLiteral("Tilin valinta  [ Kaikki tilit ] |%1").arg(kaikki);
        const QString metsa = QStringLiteral("Tilin valinta Metsätalous [ Kaikki tilit ] |2");
        QCOMPARE(nakyma, (QStringList {metsa, koko, QStringLiteral("Tilin valinta Maatalous [ Kaikki tilit ] |%1").arg(maatalous),
                                       koko, metsa, koko}));
        // The production line shows that the whole chart is on.
        QCOMPARE(linjat, (QStringList {"Metsätalous", "Kaikki", "Maatalous", "Kaikki", "Metsätalous", "Kaikki"}));
    }

    // "Otsikot" clicked off leaves out every heading of the chart and
    // nothing else, in the favourites and in all accounts; Alt+O brings them
    // back and takes them out again.
    void otsikotPois_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<bool>("kaikki");
        for (const int malli : {311, 210, 1}) {
            QTest::addRow("%d favourites", malli) << malli << false;
            QTest::addRow("%d all", malli) << malli << true;
        }
    }
    void otsikotPois()
    {
        QFETCH(int, malli);
        QFETCH(bool, kaikki);
        perusta(malli);
        if (QTest::currentTestFailed())
            return;
        const QStringList otsikkorivit = otsikot();
        QVERIFY(otsikkorivit.size() >= 5);
        QStringList mukana;
        QStringList ilman;
        QStringList takaisin;
        QStringList taasIlman;
        QStringList maarat;
        valitse([&](TTilinHakuF &d) {
            if (kaikki)
                QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            QVERIFY(d.OtsikkoCB->isVisible());
            QVERIFY(d.OtsikkoCB->isChecked());
            mukana = naytetyt(d);
            maarat << d.Label2->text();
            napsauta(d.OtsikkoCB);
            QVERIFY(!d.OtsikkoCB->isChecked());
            ilman = naytetyt(d);
            maarat << d.Label2->text();
            for (const bool paalla : {true, false}) {
                QTest::keyClick(d.DBGrid1, Qt::Key_O, Qt::AltModifier);
                // The box's key clicks it as the mouse would, a moment later.
                QTRY_COMPARE(d.OtsikkoCB->isChecked(), paalla);
                QTRY_VERIFY(d.DBGrid1->hasFocus());
                (paalla ? takaisin : taasIlman) = naytetyt(d);
                maarat << d.Label2->text();
            }
        });
        for (const QString &otsikko : otsikkorivit) {
            QVERIFY2(mukana.contains(otsikko), qPrintable(otsikko));
            QVERIFY2(!ilman.contains(otsikko), qPrintable(otsikko));
        }
        QStringList odotetut = mukana;
        for (const QString &otsikko : otsikkorivit)
            odotetut.removeAll(otsikko);
        QCOMPARE(ilman, odotetut);
        QCOMPARE(takaisin, mukana);
        QCOMPARE(taasIlman, ilman);
        QCOMPARE(maarat, (QStringList {QString::number(mukana.size()), QString::number(ilman.size()),
                                       QString::number(mukana.size()), QString::number(ilman.size())}));
    }

    // Every heading of the chart, reached as a person does, is refused as
    // the account with a message and the picker stays open on it, whether
    // chosen with Enter, a double click, OK or Alt+V; the account below the
    // last heading is then taken.
    void otsikkoaEiValita_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<QString>("tapa");
        for (const int malli : {311, 210, 1})
            for (const char *tapa : {"Enter", "tuplaklikkaus", "OK", "Alt+V"})
                QTest::addRow("%d %s", malli, tapa) << malli << QString::fromLatin1(tapa);
    }
    void otsikkoaEiValita()
    {
        QFETCH(int, malli);
        QFETCH(QString, tapa);
        perusta(malli);
        if (QTest::currentTestFailed())
            return;
        const QStringList otsikkorivit = otsikot();
        QVERIFY(!otsikkorivit.isEmpty());
        Viestivahti vahti;
        QStringList kieltamatta;
        QString seuraava;
        const QString alku = QStringLiteral("1910");
        const QString valittu = valitse(
            [&](TTilinHakuF &d) {
                QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
                for (const QString &otsikko : otsikkorivit) {
                    const int ennen = vahti.nahdyt.size();
                    if (tapa == QLatin1String("tuplaklikkaus")) {
                        const QModelIndex solu = d.DBGrid1->model()->index(naytetyt(d).indexOf(otsikko), 1);
                        d.DBGrid1->scrollTo(solu);
                        tuplaklikkaa(*d.DBGrid1, solu);
                    } else {
                        // Home ends the last search; the number finds the heading.
                        QTest::keyClick(d.DBGrid1, Qt::Key_Home);
                        QTest::keyClicks(d.DBGrid1, otsikko);
                        QCOMPARE(d.ValittuTili(), otsikko);
                        if (tapa == QLatin1String("Enter"))
                            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
                        else if (tapa == QLatin1String("OK"))
                            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
                        else
                            QTest::keyClick(d.DBGrid1, Qt::Key_V, Qt::AltModifier);
                    }
                    QTRY_COMPARE(vahti.nahdyt.size(), ennen + 1);
                    QTRY_VERIFY(d.isActiveWindow());
                    if (!d.isVisible() || d.ValittuTili() != otsikko)
                        kieltamatta << otsikko;
                }
                d.DBGrid1->setFocus();
                QTest::keyClick(d.DBGrid1, Qt::Key_Down);
                seuraava = d.ValittuTili();
                QTest::keyClick(d.DBGrid1, Qt::Key_Return);
            },
            alku);
        QCOMPARE(kieltamatta, QStringList());
        QCOMPARE(vahti.nahdyt, QStringList(otsikkorivit.size(),
                                           QStringLiteral("Otsikkoriviä ei voi valita tiliksi. Valitse tili otsikon alta.")));
        QVERIFY(!otsikkorivit.contains(seuraava));
        QCOMPARE(valittu, seuraava);
    }

    // After a production line, which leaves the headings and their box
    // out, Alt+K gives the whole chart with its headings and the box checked
    // to take them out.
    void kokoTilikarttaOtsikoineen_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<int>("linja");
        QTest::newRow("311 farming") << 311 << 1;
        QTest::newRow("210 farming") << 210 << 1;
        QTest::newRow("210 forestry") << 210 << 2;
        QTest::newRow("1 other business") << 1 << 3;
    }
    void kokoTilikarttaOtsikoineen()
    {
        QFETCH(int, malli);
        QFETCH(int, linja);
        perusta(malli);
        if (QTest::currentTestFailed())
            return;
        const int kaikki = m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt();
        const QStringList otsikkorivit = otsikot();
        QList<bool> naky;
        QList<int> maarat;
        QStringList linjalla;
        valitse([&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            napsauta(d.TuotantosuuntaRG->button(linja));
            naky << d.OtsikkoCB->isVisible();
            linjalla = naytetyt(d);
            QTest::keyClick(d.DBGrid1, Qt::Key_K, Qt::AltModifier);
            naky << d.OtsikkoCB->isVisible() << d.OtsikkoCB->isChecked();
            maarat << d.QTilit->recordCount();
            napsauta(d.OtsikkoCB);
            naky << d.OtsikkoCB->isChecked();
            maarat << d.QTilit->recordCount();
        });
        QVERIFY(!linjalla.isEmpty());
        for (const QString &otsikko : otsikkorivit)
            QVERIFY2(!linjalla.contains(otsikko), qPrintable(otsikko));
        QCOMPARE(naky, (QList<bool> {false, true, true, false}));
        QCOMPARE(maarat, (QList<int> {kaikki, kaikki - int(otsikkorivit.size())}));
    }

    // The VAT rate's column has a Finnish title as the others.
    void sarakkeidenOtsikot()
    {
        perusta(311);
        if (QTest::currentTestFailed())
            return;
        QStringList otsikot;
        valitse([&](TTilinHakuF &d) {
            for (int sarake = 0; sarake < d.DBGrid1->model()->columnCount(); ++sarake)
                otsikot << d.DBGrid1->model()->headerData(sarake, Qt::Horizontal).toString();
        });
        QCOMPARE(otsikot, (QStringList {"Tili", "Selite", "Debet/kredit", "Tase", "Alv", "Käytössä", "Alv %"}));
    }

    // The row numbers show whole past 9: the number column is wider than
    // the last row's number.
    void rivinumerot()
    {
        perusta(311);
        if (QTest::currentTestFailed())
            return;
        int leveys = 0;
        int tarve = 0;
        int riveja = 0;
        valitse([&](TTilinHakuF &d) {
            QTest::keyClick(d.DBGrid1, Qt::Key_A, Qt::AltModifier);
            QHeaderView *numerot = d.DBGrid1->verticalHeader();
            riveja = d.QTilit->recordCount();
            leveys = numerot->width();
            tarve = numerot->fontMetrics().horizontalAdvance(QString::number(riveja));
        });
        QVERIFY(riveja > 9);
        QVERIFY2(leveys > tarve, qPrintable(QStringLiteral("%1 <= %2").arg(leveys).arg(tarve)));
    }
};

VX_TEST_MAIN(TestTilinvalintaUusiYritys)
#include "tst_tilinvalintauusiyritys.moc"
