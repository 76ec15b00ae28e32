#include "data/paivitys/vx_dbcheck.h"
#include "data/schema/tablebuilders.h"
#include "data/schema/tabledefs.h"
#include "payroll/virheviestit.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

TableDef rahataulu()
{
    using namespace schema::build;
    return table("Rahat", 1, {longInt("Nro"), money("Palkka"), money("Vero"), number("Tunnit"), alpha("Nimi", 10)},
                 {index("INimi", {"Nimi"})});
}

FieldDef kentta(const TableDef &t, const QString &nimi)
{
    return t.fields.at(t.fieldIndex(nimi));
}

} // namespace

class TestVxDbCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Database m_db;
    VirheViestit m_laatikot;

private slots:
    void init()
    {
        QFile::remove(m_dir.filePath(Database::FileName));
        m_db.open(m_dir.path());
        VX_DBCheck::LokiHakemisto = m_dir.path() + u'/';
        AsetaKQViestit(&m_laatikot);
        m_laatikot.virheet.clear();
        Schema::createTable(m_db, schema::tables::ptilit());
        Schema::createTable(m_db, rahataulu());
        m_db.execute("INSERT INTO Rahat (Nro, Palkka, Vero, Tunnit, Nimi) VALUES (1, 1234.56, 300.5, 7.5, 'Aho')");
        m_db.execute("INSERT INTO Rahat (Nro, Palkka, Vero, Tunnit, Nimi) VALUES (2, 99.99, 0, 1, 'Berg')");
    }

    void cleanup()
    {
        m_db.close();
        AsetaKQViestit(nullptr);
    }

    void kenttaLoytyyKirjainkoostaRiippumatta()
    {
        QVERIFY(VX_DBCheck::KenttaOlemassa(m_db, "PTILIT", "ibantunniste"));
        QVERIFY(VX_DBCheck::KenttaOlemassa(m_db, "PTILIT.DB", "IBANTunniste"));
        QVERIFY(!VX_DBCheck::KenttaOlemassa(m_db, "PTILIT", "Puuttuva"));
        QVERIFY(m_laatikot.virheet.isEmpty());
    }

    void puuttuvaTauluIlmoitetaan()
    {
        QVERIFY(!VX_DBCheck::KenttaOlemassa(m_db, "EiTaulua", "Nimi"));
        QCOMPARE(m_laatikot.virheet.size(), 1);
        QVERIFY(m_laatikot.virheet[0].startsWith("VIRHE VX_DBCheck.KenttaOlemassa / "));
        // The unit's own text log names its fixed version.
        QFile loki(m_dir.filePath("Vexaro_LOG.TXT"));
        QVERIFY(loki.open(QIODevice::ReadOnly));
        QVERIFY(loki.readAll().contains("Tapahtumat (versio 2006.11)"));
    }

    void indeksinNimenKirjainkokoRatkaisee()
    {
        VX_DBCheck::LisaaIndeksi(m_db, "Rahat", "TXSukunimi", "Nimi");
        QVERIFY(VX_DBCheck::IndeksiOlemassa(m_db, "Rahat", "TXSukunimi"));
        QVERIFY(!VX_DBCheck::IndeksiOlemassa(m_db, "Rahat", "txsukunimi"));
    }

    void olemassaOlevaIndeksiJaaEnnalleen()
    {
        const int ennen = Schema::readTable(m_db, "Rahat").indexes.size();
        VX_DBCheck::LisaaIndeksi(m_db, "Rahat", "INimi", "Tunnit");
        VX_DBCheck::LisaaLaskevaIndeksi(m_db, "Rahat", "INimi", "Tunnit");
        const TableDef t = Schema::readTable(m_db, "Rahat");
        QCOMPARE(t.indexes.size(), ennen);
        QCOMPARE(t.indexes[0].fields, QStringList{"Nimi"});
        QVERIFY(m_laatikot.virheet.isEmpty());
        QVERIFY(!VX_DBCheck::LuoIndeksi(m_db, "Rahat", "INimi", "Tunnit"));
    }

    void laskevaJaMonenKentanIndeksi()
    {
        QVERIFY(VX_DBCheck::LuoLaskevaIndeksi(m_db, "Rahat", "ITunnitDesc", "Tunnit;Nimi"));
        const TableDef t = Schema::readTable(m_db, "Rahat");
        const IndexDef &i = t.indexes.last();
        QCOMPARE(i.name, QStringLiteral("ITunnitDesc"));
        QCOMPARE(i.fields, (QStringList{"Tunnit", "Nimi"}));
        QVERIFY(i.descending);
    }

    void rahaKentatLiukuluvuiksi()
    {
        VX_DBCheck::ChangeField_Cur2Float(m_db, "Rahat");
        const TableDef t = Schema::readTable(m_db, "Rahat");
        QCOMPARE(kentta(t, "Palkka").type, FieldType::Number);
        QCOMPARE(kentta(t, "Vero").type, FieldType::Number);
        QCOMPARE(kentta(t, "Tunnit").type, FieldType::Number);
        QCOMPARE(t.indexes.size(), 1);
        QCOMPARE(m_db.scalar("SELECT Palkka FROM Rahat WHERE Nro = 1").toDouble(), 1234.56);
        QCOMPARE(m_db.scalar("SELECT Vero FROM Rahat WHERE Nro = 1").toDouble(), 300.5);
        QCOMPARE(m_db.scalar("SELECT SUM(Palkka) FROM Rahat").toDouble(), 1334.55);
        QVERIFY(m_laatikot.virheet.isEmpty());
    }

    void rahatonTauluEiMuutu()
    {
        const TableDef ennen = Schema::readTable(m_db, "PTILIT");
        VX_DBCheck::ChangeField_Cur2Float(m_db, "PTILIT");
        QCOMPARE(Schema::readTable(m_db, "PTILIT").fields.size(), ennen.fields.size());
    }

    void levennysSailyttaaRivitJaIndeksit()
    {
        VX_DBCheck::ChangeFieldByName(m_db, "Rahat", "Nimi", {.nimi = {}, .tyyppi = {}, .pituus = 30});
        const TableDef t = Schema::readTable(m_db, "Rahat");
        QCOMPARE(kentta(t, "Nimi").size, 30);
        QCOMPARE(kentta(t, "Palkka").type, FieldType::Money);
        QCOMPARE(t.indexes.size(), 1);
        QCOMPARE(t.primaryKeyFieldCount, 1);
        m_db.execute("UPDATE Rahat SET Nimi = ? WHERE Nro = 2", {QString(30, u'x')});
        QCOMPARE(m_db.scalar("SELECT Nimi FROM Rahat WHERE Nro = 1").toString(), QStringLiteral("Aho"));
    }

    void nimellaMuutosPaastaaVirheenLapi()
    {
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 VX_DBCheck::ChangeFieldByName(m_db, "Rahat", "Puuttuva", {.nimi = {}, .tyyppi = {}, .pituus = 30}));
        QVERIFY(m_laatikot.virheet.isEmpty());
    }

    // Another user holding the write lock is the counterpart of a table not
    // opened exclusively: the change is reported and nothing changes.
    void toisenKirjoittajanAikanaEiMuutu()
    {
        Database toinen;
        toinen.open(m_dir.path());
        toinen.execute("BEGIN IMMEDIATE");
        VX_DBCheck::ChangeField(m_db, "Rahat", "Palkka", {.nimi = {}, .tyyppi = FieldType::Number, .pituus = 0});
        toinen.execute("ROLLBACK");
        QCOMPARE(m_laatikot.virheet.size(), 1);
        QVERIFY(m_laatikot.virheet[0].startsWith("VIRHE VX_DBCheck.ChangeField / "));
        QCOMPARE(kentta(Schema::readTable(m_db, "Rahat"), "Palkka").type, FieldType::Money);
    }

    void olemassaOlevaKenttaIlmoitetaan()
    {
        QVERIFY(VX_DBCheck::LisaaKentta(m_db, "Rahat", "Nimi", "CHAR(10)"));
        QCOMPARE(m_laatikot.virheet.size(), 1);
        QVERIFY(m_laatikot.virheet[0].startsWith("Tietokantaan ei saada yhteyttä. Sulje kaikki ohjelmat ja yritä uudelleen. "));
    }

    void uusiKenttaSaaLuettelonTyypin()
    {
        m_db.execute("DROP TABLE PTILIT");
        using namespace schema::build;
        Schema::createTable(m_db, table("PTILIT", 1, {alpha("TilinNro", 20)}));
        QVERIFY(VX_DBCheck::LisaaKentta(m_db, "PTILIT", "IBANTunniste", "CHAR(11)"));
        QVERIFY(VX_DBCheck::LisaaKentta(m_db, "PTILIT", "Uusi", "SmallInt"));
        const TableDef t = Schema::readTable(m_db, "PTILIT");
        QCOMPARE(kentta(t, "IBANTunniste").size, 11);
        QCOMPARE(kentta(t, "Uusi").type, FieldType::Short);
    }

    void tyyppiteksti_data()
    {
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<int>("tyyppi");
        QTest::addColumn<int>("koko");
        QTest::newRow("char") << "CHAR(11)" << int(FieldType::Alpha) << 11;
        QTest::newRow("smallint") << "SmallInt " << int(FieldType::Short) << 0;
        QTest::newRow("integer") << "INTEGER" << int(FieldType::LongInteger) << 0;
        QTest::newRow("float") << "FLOAT(10,2) " << int(FieldType::Number) << 0;
        QTest::newRow("blob") << "Blob(200)" << int(FieldType::Binary) << 200;
        QTest::newRow("date") << "Date" << int(FieldType::Date) << 0;
        QTest::newRow("boolean") << "boolean" << int(FieldType::Logical) << 0;
    }

    void tyyppiteksti()
    {
        QFETCH(QString, teksti);
        QFETCH(int, tyyppi);
        QFETCH(int, koko);
        const FieldDef f = VX_DBCheck::KenttaTyyppiteksti("K", teksti);
        QCOMPARE(int(f.type), tyyppi);
        QCOMPARE(f.size, koko);
    }
};

VX_TEST_MAIN(TestVxDbCheck)
#include "tst_vx_dbcheck.moc"
