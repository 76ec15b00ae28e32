#include "data/basedata/basedatabuilder.h"
#include "platform/db/tablecopy.h"

#include "kaatumiskoe.h"
#include "testimain.h"

// Writes of whole files killed at evenly spaced write calls: the base data
// built again, a table exported to a file of its own.
class TestKaatumiskoeTiedostot : public QObject {
    Q_OBJECT
    KaatumisYritys m_k;

private slots:
    // The base data and settings built again replace the old file in one step.
    void perustietojenUusiminen()
    {
        const QString resurssit = QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")) + QStringLiteral("/resources");
        const QString kohde = m_k.kansio(QStringLiteral("uusiperus"));
        const QString kanta = QDir(kohde).filePath(Database::FileName);
        const QString vanha = m_k.kansio(QStringLiteral("vanhaperus.sqlite"));
        basedata::buildSettings(resurssit, kohde);
        QFile::remove(vanha);
        QVERIFY(QFile::copy(kanta, vanha));
        KaatumisYritys::kokeile({[=] {
                                     QDir(kohde).removeRecursively();
                                     QDir().mkpath(kohde);
                                     QFile::copy(vanha, kanta);
                                 },
                                 [=] { basedata::buildBaseData(resurssit, kohde); },
                                 [=] { return crashtrial::fileState(kanta); }});
        // Built for reading without write access.
        Database db;
        db.openReadOnly(kohde);
        QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }

    // A table written to a file of its own replaces the old file by a rename.
    void taulunVienti()
    {
        const QString tiedosto = m_k.kansio(QStringLiteral("henkilot.db"));
        KaatumisYritys::kokeile({[&] {
                                     m_k.palauta();
                                     KaatumisYritys::korvaa(m_k.mallinKanta(), tiedosto);
                                 },
                                 [&] {
                                     Database db;
                                     db.open(m_k.y.yritysHakemisto());
                                     TableCopy::exportTable(db, QStringLiteral("VN_HENKILOT"), tiedosto);
                                 },
                                 [&] { return crashtrial::fileState(tiedosto); }});
    }
};

VX_TEST_MAIN(TestKaatumiskoeTiedostot)
#include "tst_kaatumiskoe_tiedostot.moc"
