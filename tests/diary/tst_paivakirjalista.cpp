/*
 * Checks TPaivakirjaLista against k's company database: the query plan of its row statement for
 * each filter, the order of its rows for each sort field, and how paivita takes in rows written
 * after the list was opened. Each test opens its own Database on k.yritys and sets a
 * PaivakirjaRajaus through asetaRajaus before open. The plan check bypasses the list: it prepares
 * rivitLause itself behind EXPLAIN QUERY PLAN.
 */
#include "diary/paivakirjalista.h"
#include "paivakirjakehys.h"

// The statements of the diary's list: each condition on the growing diary
// table has an index, and the list reads its values a page at a time.
class TestPaivakirjaLista : public QObject {
    Q_OBJECT

    static QString suunnitelma(Database &db, const PaivakirjaRajaus &r)
    {
        // rivitLause fills arvot with the values for its placeholders. Binding them 1-based and in
        // order makes the plan that of the very statement the list runs.
        QVariantList arvot;
        Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + TPaivakirjaLista::rivitLause(r, arvot));
        for (int i = 0; i < arvot.size(); ++i)
            s.bind(i + 1, arvot[i]);
        QStringList rivit;
        // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the detail text. Joining every step with
        // '|' lets contains() find the index in any of them.
        while (s.step())
            rivit << s.text(3);
        return rivit.join(u'|');
    }

private slots:
    void ehdoillaOnIndeksi_data()
    {
        QTest::addColumn<int>("ehto");
        QTest::addColumn<QString>("indeksi");
        // ehto picks the filter: 0 a worker, 1 a date range, 2 an entry day. indeksi is a
        // substring that the plan must contain.
        QTest::newRow("tyontekija") << 0 << "USING INDEX VN_PK.ITekijaSyottoaika (TekijaNro=?)";
        QTest::newRow("jakso") << 1 << "USING INDEX VN_PK.IPvm (Pvm>? AND Pvm<?)";
        QTest::newRow("syottopaiva") << 2 << "USING INDEX VN_PK.ISyottoaika (Syottoaika>? AND Syottoaika<?)";
    }

    void ehdoillaOnIndeksi()
    {
        QFETCH(int, ehto);
        QFETCH(QString, indeksi);
        PaivakirjaKehys k;
        Database db;
        db.open(k.yritys);
        PaivakirjaRajaus r;
        // VainKuittaamattomat is on in every row, so each index must still be chosen with that
        // extra condition present.
        r.VainKuittaamattomat = true;
        if (ehto == 0)
            r.TekijaNro = 1;
        else if (ehto == 1) {
            r.Alku = QDate(2017, 6, 1);
            r.Loppu = QDate(2017, 6, 30);
        } else {
            // A single entry day is expected as a range on Syottoaika, Syottoaika > ? AND
            // Syottoaika < ?, which lets ISyottoaika serve it.
            r.Syottopaiva = QDate(2017, 6, 15);
        }
        const QString plan = suunnitelma(db, r);
        // On failure the whole plan is printed, so the index actually chosen can be seen.
        QVERIFY2(plan.contains(indeksi), qPrintable(plan));
    }

    // Every listed field sorts, ties by date, type, site, picker, worker, number.
    void lajittelu_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<bool>("nouseva");
        QTest::addColumn<QList<int>>("jarjestys");
        // jarjestys is the expected sequence of the Tunnus values of k's five events, read from
        // first to eof.
        QTest::newRow("Pvm") << "Pvm" << true << QList<int>{1, 3, 2, 4, 5};
        QTest::newRow("Pvm laskeva") << "Pvm" << false << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("TLajiNimi") << "TLajiNimi" << true << QList<int>{3, 5, 1, 2, 4};
        QTest::newRow("Maara laskeva") << "Maara" << false << QList<int>{1, 3, 2, 5, 4};
        QTest::newRow("Kuitattu") << "Kuitattu" << true << QList<int>{2, 4, 3, 5, 1};
        QTest::newRow("LookupTyokohde") << "LookupTyokohde" << true << QList<int>{4, 1, 2, 5, 3};
    }

    void lajittelu()
    {
        QFETCH(QString, kentta);
        QFETCH(bool, nouseva);
        QFETCH(QList<int>, jarjestys);
        PaivakirjaKehys k;
        Database db;
        db.open(k.yritys);
        TPaivakirjaLista lista;
        lista.setDatabase(&db);
        PaivakirjaRajaus r;
        r.Lajittelu = kentta;
        r.Nouseva = nouseva;
        lista.asetaRajaus(r);
        lista.open();
        QList<int> tunnukset;
        // The list is walked with first/next until eof, so every row is read in the list's order.
        for (lista.first(); !lista.eof(); lista.next())
            tunnukset << lista.fieldByName(QStringLiteral("Tunnus")).asInteger();
        QCOMPARE(tunnukset, jarjestys);
        // The event number is found without reading the list through.
        QVERIFY(lista.locate(QStringLiteral("Tunnus"), 2));
        QCOMPARE(lista.fieldByName(QStringLiteral("TekijaNimi")).asString(), QStringLiteral("Berg Bo"));
        // 99 is not among k's events, so locate must report false rather than stop on some other
        // row.
        QVERIFY(!lista.locate(QStringLiteral("Tunnus"), 99));
    }

    // Events written on the list's connection after it was read are taken
    // in where a fresh reading puts them: added, changed, deleted, and
    // those the filter leaves out; the current event stays current.
    void paivitysOttaaKirjoitetut_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<bool>("nouseva");
        QTest::addColumn<bool>("kuittaamattomat");
        QTest::newRow("Pvm") << "Pvm" << true << false;
        QTest::newRow("Pvm laskeva, kuittaamattomat") << "Pvm" << false << true;
        QTest::newRow("TekijaNimi") << "TekijaNimi" << true << false;
        QTest::newRow("LookupTyokohde laskeva") << "LookupTyokohde" << false << true;
        QTest::newRow("Maara") << "Maara" << true << false;
    }

    void paivitysOttaaKirjoitetut()
    {
        QFETCH(QString, kentta);
        QFETCH(bool, nouseva);
        QFETCH(bool, kuittaamattomat);
        PaivakirjaKehys k;
        Database db;
        db.open(k.yritys);
        PaivakirjaRajaus r;
        r.Lajittelu = kentta;
        r.Nouseva = nouseva;
        r.VainKuittaamattomat = kuittaamattomat;
        TPaivakirjaLista lista;
        lista.setDatabase(&db);
        lista.asetaRajaus(r);
        lista.open();
        // Event 4 is made current before the writes; after paivita it must still be current, and
        // this is checked below.
        QVERIFY(lista.locate(QStringLiteral("Tunnus"), 4));
        const QString lisays = QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Kuitattu) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Events 6 to 8 are added: 6 and 8 fall on the same day, 7 has no site and a NULL
        // Kuitattu, and 8 has Kuitattu 1. So the rows the filter keeps differ between the data
        // rows.
        db.execute(lisays, {6, 2, QDate(2017, 6, 2), 1, 2, 8.0, 0});
        db.execute(lisays, {7, 1, QDate(2017, 5, 30), 2, QVariant(), 1.0, QVariant()});
        db.execute(lisays, {8, 2, QDate(2017, 6, 2), 2, 1, 6.0, 1});
        // Event 3 moves both in date and in amount, so sorts on Pvm and on Maara must move it.
        db.execute(QStringLiteral("UPDATE VN_PK SET Pvm = '2017-06-20', Maara = 20 WHERE Tunnus = 3"));
        db.execute(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus = 2"));
        lista.paivita();
        // A list opened afresh with the same filter gives the order that paivita must match row
        // for row.
        TPaivakirjaLista uusi;
        uusi.setDatabase(&db);
        uusi.asetaRajaus(r);
        uusi.open();
        // Reads the Tunnus of every buffered row by index through valueAt, without moving the
        // current record. So the check of the current event that follows is not disturbed.
        const auto tunnukset = [](Dataset &d) {
            QList<int> t;
            for (int rivi = 0; rivi < d.recordCount(); ++rivi)
                t << d.valueAt(rivi, d.fieldByName(QStringLiteral("Tunnus")).index()).toInt();
            return t;
        };
        QCOMPARE(tunnukset(lista), tunnukset(uusi));
        QCOMPARE(lista.fieldByName(QStringLiteral("Tunnus")).asInteger(), 4);
        // 3.0 is event 4's amount in k's data, so the row under the cursor is the same event and
        // not merely the same position.
        QCOMPARE(lista.fieldByName(QStringLiteral("Maara")).asFloat(), 3.0);
        QVERIFY(lista.locate(QStringLiteral("Tunnus"), 3));
        // 20 is the amount that the UPDATE gave event 3, so paivita took in the changed values as
        // well as the new order.
        QCOMPARE(lista.fieldByName(QStringLiteral("Maara")).asFloat(), 20.0);
        // A name changed, or a write of another connection, reads the list again.
        db.execute(QStringLiteral("UPDATE VN_PK_Tyokohteet SET Nimi = 'A-pelto' WHERE Tunnus = 2"));
        // k.sql writes through k's own connection, not through db, the list's connection.
        k.sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara) "
                             "VALUES (9, 1, '2017-06-05', 1, 1, 2)"));
        lista.paivita();
        // uusi is closed and opened again, so the reference reflects the renamed site and event 9.
        uusi.close();
        uusi.open();
        QCOMPARE(tunnukset(lista), tunnukset(uusi));
        // Checking for 9 keeps the comparison above from passing with both lists lacking the new
        // event.
        QVERIFY(tunnukset(lista).contains(9));
    }
};

QTEST_MAIN(TestPaivakirjaLista)
#include "tst_paivakirjalista.moc"
