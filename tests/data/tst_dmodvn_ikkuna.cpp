// The data module's tables show the rows as they are stored, whatever wrote them.
#include "palkkayritys.h"

#include "data/vnquery.h"
#include "testimain.h"

class TestDModVNIkkuna : public QObject {
    Q_OBJECT
private:
    // Fresh company data for each test: init builds employees 3 and 7 and pays 1–3, and cleanup
    // releases it so no test sees another's rows.
    std::unique_ptr<PalkkaYritys> m_y;

    // Inserts pay nro for employee tekija in 2017, plus riveja rows numbered 1..riveja with totals
    // of 10 per row number; lisaaPalkka(2, 7, 3) gives rows 1, 2 and 3 totalling 10, 20 and 30.
    void lisaaPalkka(int nro, int tekija, int riveja)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe, KuittausPvm) "
                                "VALUES (?, 2017, ?, 0, 0, '2017-03-31')"),
                 {nro, tekija});
        for (int rivi = 1; rivi <= riveja; ++rivi) {
            m_y->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrYhteensa) "
                                    "VALUES (?, ?, ?, 1000, ?)"),
                     {nro, tekija, rivi, 10.0 * rivi});
        }
    }

    // Walks the table from first to eof and collects PalkkaNro, so the cursor is left past the
    // last row; a caller that needs a current pay locates it afterwards.
    static QList<int> palkat(Table &taulu)
    {
        QList<int> nrot;
        for (taulu.first(); !taulu.eof(); taulu.next())
            nrot << taulu.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        return nrot;
    }

    static QList<int> rivit(Table &taulu)
    {
        QList<int> nrot;
        for (taulu.first(); !taulu.eof(); taulu.next())
            nrot << taulu.fieldByName(QStringLiteral("PrNro")).asInteger();
        return nrot;
    }

    // Saves the current pay's rows as the pay entry form does: the stored rows
    // go with one statement and the rows of the form are appended, in one transaction.
    void tallennaRivit(TDModVN &dm, int riveja)
    {
        Table &rivitTaulu = *dm.tb_VN_PalkkaRivit;
        // Pay and employee are read from the current pay row, so the caller must locate the pay
        // first.
        const int palkka = dm.Tb_VN_PALKAT->fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        const int tekija = dm.Tb_VN_PALKAT->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        Transaction transaktio(*dm.DatabaseVN);
        TVNQuery poisto;
        poisto.setSql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = :PalkkaNro"));
        poisto.setParam(QStringLiteral("PalkkaNro"), palkka);
        poisto.execute();
        // PrPalkkaNro is not set on the appended rows; the second test checks that they are stored
        // under the current pay all the same. Totals are 5 per row number, against the 10 of
        // lisaaPalkka.
        for (int rivi = 1; rivi <= riveja; ++rivi) {
            rivitTaulu.append();
            rivitTaulu.fieldByName(QStringLiteral("PrTekijaNro")).setValue(tekija);
            rivitTaulu.fieldByName(QStringLiteral("PrNro")).setValue(rivi);
            rivitTaulu.fieldByName(QStringLiteral("PrPLNro")).setValue(1000);
            rivitTaulu.fieldByName(QStringLiteral("PrYhteensa")).setValue(5.0 * rivi);
            rivitTaulu.post();
        }
        transaktio.commit();
    }

private slots:
    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        m_y->lisaaHenkilo(3, QStringLiteral("Virtanen"), QStringLiteral("Matti"));
        m_y->lisaaHenkilo(7, QStringLiteral("Äijälä"), QStringLiteral("Liisa"));
        lisaaPalkka(1, 3, 2);
        lisaaPalkka(2, 7, 3);
        lisaaPalkka(3, 3, 1);
    }

    void cleanup() { m_y.reset(); }

    void sqlllaPoistettuPalkkaKatoaaKaikistaTauluista()
    {
        TDModVN &dm = m_y->avaa();
        // A second Table on the same database, apart from the data module's, shows that the delete
        // is seen by another open table and not only by the module's own.
        Table toinen;
        toinen.setDatabaseName(dm.DatabaseVN->name());
        toinen.setTableName(QStringLiteral("VN_PALKAT"));
        toinen.open();
        QCOMPARE(palkat(*dm.Tb_VN_PALKAT), QList<int>({1, 2, 3}));
        // Pay 2 is employee 7's and has three rows, so the row table shows 1, 2, 3.
        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 2));
        QCOMPARE(rivit(*dm.tb_VN_PalkkaRivit), QList<int>({1, 2, 3}));
        TVNQuery poisto;
        poisto.setSql(QStringLiteral("DELETE FROM VN_PALKAT WHERE PalkkaNro = :Nro"));
        poisto.setParam(QStringLiteral("Nro"), 2);
        poisto.execute();
        // The pay goes through a query and its rows through the database directly, so neither step
        // goes through the module's tables.
        dm.DatabaseVN->execute(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2"));
        // The pay-row table follows the pay that took the deleted one's place.
        QCOMPARE(dm.Tb_VN_PALKAT->fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 3);
        QCOMPARE(rivit(*dm.tb_VN_PalkkaRivit), QList<int>({1}));
        QCOMPARE(palkat(*dm.Tb_VN_PALKAT), QList<int>({1, 3}));
        QCOMPARE(palkat(toinen), QList<int>({1, 3}));
        // Both remaining pays are employee 3's, so the looked-up name is Virtanen Matti whichever
        // row the walk in palkat left current.
        QCOMPARE(dm.Tb_VN_PALKAT->fieldByName(QStringLiteral("Tyontekija")).asString(), QStringLiteral("Virtanen Matti"));
    }

    void tallennettuPalkkaNayttaaVainOmatRivinsa()
    {
        TDModVN &dm = m_y->avaa();
        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 2));
        // Saving twice must still leave eight rows, not sixteen: the delete in tallennaRivit
        // removes the first save's rows before the second save appends its own.
        for (int kerta = 0; kerta < 2; ++kerta) {
            tallennaRivit(dm, 8);
            QCOMPARE(rivit(*dm.tb_VN_PalkkaRivit), QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
            QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2")).toInt(), 8);
        }
        // Other pays keep their rows, and the table shows them when their pay is current.
        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 1));
        QCOMPARE(rivit(*dm.tb_VN_PalkkaRivit), QList<int>({1, 2}));
        // Eight rows for pay 2, plus the two of pay 1 and the one of pay 3 from init.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 8 + 2 + 1);
    }
};

VX_TEST_MAIN(TestDModVNIkkuna)
#include "tst_dmodvn_ikkuna.moc"
