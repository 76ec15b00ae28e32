#include "kyselysuunnitelma.h"
#include "paaikkunakehys.h"

#include "payroll/paa/palkkalista.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"

#include <QAction>
#include <QMenu>

// Every statement the main window runs on the pays, from its opening through
// the filters, the orders and the marks, finds its pays by an index: none
// reads the pay or pay-row table whole.
class TestPaaikkunanKyselyt : public QObject {
    Q_OBJECT

    std::unique_ptr<PaaIkkunaKehys> m_k;

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<PaaIkkunaKehys>();
        QVERIFY(m_k->ok);
        m_k->perusPalkat();
    }

    void cleanupTestCase() { m_k.reset(); }

    void eiKokoTaulunLukuja()
    {
        // Marks left from the last session are cleared at the opening.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 5)"));
        KyselyTallenne tallenne;
        TFormPaa &paa = m_k->avaa();
        QCOMPARE(m_k->merkityt(), QList<int>());

        paa.Act_NaytaHyvaksytty->trigger();
        paa.Act_KirjanpitoValmis->trigger();
        paa.Act_NaytaKaikkiKPVaiheet->trigger();
        paa.Act_MerkitseKaikki->trigger();
        QCOMPARE(m_k->merkityt(), (QList<int>{2, 4}));
        paa.Act_NaytaValitut->trigger();
        QCOMPARE(m_k->listatut(), (QList<int>{2, 4}));
        paa.Act_NaytaKaikki->trigger();

        m_k->dialogi = [](QDialog &d) {
            auto &jakso = dynamic_cast<TFormNaytaPaivamaaralla &>(d);
            jakso.AlkuPvm = QDateTime(QDate(PaaIkkunaKehys::Vuosi, 1, 1), QTime(0, 0));
            jakso.LoppuPvm = QDateTime(QDate(PaaIkkunaKehys::Vuosi, 1, 31), QTime(23, 59, 59, 999));
            return int(QDialog::Accepted);
        };
        paa.Act_NaytaPvmPerusteella->trigger();
        QCOMPARE(m_k->listatut(), (QList<int>{1, 2}));
        // A command on the marked pays clears the marks the list does not show.
        paa.Act_KuittaaMaksetuiksi->trigger();
        QCOMPARE(m_k->merkityt(), QList<int>{2});
        paa.Act_NaytaPvmPerusteella->trigger();
        m_k->dialogi = [](QDialog &d) {
            dynamic_cast<TFormTyontekijanValinta &>(d).TekijaNro = 1;
            return int(QDialog::Accepted);
        };
        paa.Act_NaytaYksiTyontekija->trigger();
        QCOMPARE(m_k->listatut(), (QList<int>{1, 3}));
        paa.Act_KuittaaMaksetuiksi->trigger();
        QCOMPARE(m_k->merkityt(), QList<int>());
        paa.Act_NaytaYksiTyontekija->trigger();
        m_k->dialogi = {};

        // Every order of the list, both ways.
        for (int sarake = 0; sarake < PalkkaListanSarakkeet().size(); ++sarake) {
            paa.DBGridEH_palkatTitleClick(sarake);
            paa.DBGridEH_palkatTitleClick(sarake);
        }
        paa.DBGridEH_palkatTitleClick(0);

        QVERIFY(m_k->dm->Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 3));
        paa.Act_Valitse->trigger();
        paa.Act_Valitse->trigger();
        paa.Act_PoistaMerkinnat->trigger();
        QCOMPARE(m_k->merkityt(), QList<int>());

        QVERIFY(!tallenne.lauseet().filter(QStringLiteral("VN_PALKAT"), Qt::CaseInsensitive).isEmpty());
        const QStringList luvut = tallenne.taydetLuvut();
        QVERIFY2(luvut.isEmpty(), qPrintable(luvut.join(u'\n')));
    }
};

QTEST_MAIN(TestPaaikkunanKyselyt)
#include "tst_paaikkunankyselyt.moc"
