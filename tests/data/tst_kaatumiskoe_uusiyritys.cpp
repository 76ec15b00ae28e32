#include "data/uusiyritys.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"

#include "kaatumiskoe.h"
#include "testimain.h"

// Creating a company's data killed at evenly spaced write calls.
class TestKaatumiskoeUusiYritys : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

private slots:
    // Without the data version in its descriptor a folder is no payroll
    // company, whatever its database holds: the start-up refuses it and the
    // creation can be run again. The descriptor is written once, whole.
    void uusiYritys()
    {
        const QString kansio = m_k.kansio(QStringLiteral("uusi")) + u'/';
        const QString tiedot = TiedotDatPath(kansio);
        const QString kanta = kansio + Database::FileName;
        KaatumisYritys::kokeile({[=] {
                                     QDir(kansio).removeRecursively();
                                     QDir().mkpath(kansio);
                                 },
                                 [=] { PerustaYrityksenAineisto(kansio, 2017, schema::testdata::FarmModel); },
                                 [=] {
                                     const QString versio = TXIniFile(tiedot).readString(QStringLiteral("VEXARO"),
                                                                                         QStringLiteral("DATA"), QString());
                                     if (versio.isEmpty())
                                         return QStringLiteral("<ei palkanlaskentaa>");
                                     QStringList taulut;
                                     for (const TableDef &t : schema::companyTables())
                                         taulut << t.name;
                                     return crashtrial::fileState(tiedot) + crashtrial::dump(kanta, taulut);
                                 }},
                                60);
        QCOMPARE(HaeVexaroTila(kansio), schema::testdata::FarmModel);
    }
};

VX_TEST_MAIN(TestKaatumiskoeUusiYritys)
#include "tst_kaatumiskoe_uusiyritys.moc"
