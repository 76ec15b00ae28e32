#pragma once

// A company for the tests of the data module's pay, year and diary routines:
// every company table beside the small test base data and settings, the data
// module opened on them and its reports recorded.

#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/oletukset.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "kantalauseet.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Records the message boxes and answers every question with `vastaus`.
class TallentavatViestit : public KayttajaViestit {
public:
    void varoitus(const QString &teksti, const QString &otsikko = {}) override
    {
        varoitukset << teksti;
        otsikot << otsikko;
    }
    void virhe(const QString &teksti) override { virheet << teksti; }
    void tieto(const QString &teksti) override { tiedot << teksti; }
    bool kysy(const QString &otsikko, const QString &kysymys) override
    {
        kysymykset << otsikko + u'|' + kysymys;
        return vastaus;
    }
    // Asked as the question before closing ("Kyllä" / "Peruuta").
    bool kysyTallennus(const QString &otsikko, const QString &kysymys) override
    {
        ++tallennuksenKysymyksia;
        return kysy(otsikko, kysymys);
    }
    QStringList varoitukset;
    QStringList otsikot;
    QStringList virheet;
    QStringList tiedot;
    QStringList kysymykset;
    int tallennuksenKysymyksia = 0;
    bool vastaus = true;
};

// The installation's registry, kept in settings files below `asetukset`,
// naming the test installation of the data folders in `juuri`: its program
// and company folders, the base data in "perus" and the settings in "asetus".
inline void AsennaRekisteriin(const QString &asetukset, const QDir &juuri)
{
    qputenv("XDG_CONFIG_HOME", QDir(asetukset).filePath(QStringLiteral("kayttaja")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", QDir(asetukset).filePath(QStringLiteral("kone")).toLocal8Bit());
    Registry asennus(Registry::Root::CurrentUser);
    asennus.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true);
    asennus.writeString(QStringLiteral("Ohjelma"), juuri.path());
    asennus.writeString(QStringLiteral("Yritys"), juuri.path());
    asennus.writeString(QStringLiteral("Peruste32"), juuri.filePath(QStringLiteral("perus")));
    asennus.writeString(QStringLiteral("Asetus32"), juuri.filePath(QStringLiteral("asetus")));
}

class PalkkaYritys {
public:
    PalkkaYritys()
    {
        AsetaOhjelmanOletukset();
        AsetaVirheDialogi([](const QString &) {});
        QDir juuri(m_dir.path());
        schema::testdata::buildDataFolders(juuri);
        // The installation's registry lives in settings files of the test run.
        static QTemporaryDir rekisteri;
        AsennaRekisteriin(rekisteri.path(), juuri);
        YritysHakemisto = juuri.filePath(QStringLiteral("yritys")) + u'/';
        SetLogEngine(llDebug, juuri.filePath(QStringLiteral("loki.xml")), QString(),
                     [this](QString &, QString &teksti, TLogLevel &taso) {
                         if (taso <= llCritical)
                             virheet << teksti;
                         else if (taso == llInfo)
                             tiedot << teksti;
                     },
                     true);
        Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
        sql(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2017)"));
    }

    ~PalkkaYritys()
    {
        dm.reset();
        Clock::reset();
        YritysHakemisto.clear();
    }

    void sql(const QString &lause, const QVariantList &arvot = {}) const
    {
        kantalauseet::sql(yritysHakemisto(), lause, arvot);
    }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const
    {
        return kantalauseet::arvo(yritysHakemisto(), lause, arvot);
    }

    QString yritysHakemisto() const { return m_dir.filePath(QStringLiteral("yritys")); }
    QString perusHakemisto() const { return m_dir.filePath(QStringLiteral("perus")); }

    // Opens the data module on the company.
    TDModVN &avaa()
    {
        dm = std::make_unique<TDModVN>();
        dm->KaynnistaYritys(YritysHakemisto);
        dm->AvaaTaulut();
        dm->LuePalkkavuosi();
        return *dm;
    }

    void lisaaHenkilo(int nro, const QString &suku, const QString &etu) const
    {
        sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, ?)"),
            {nro, suku, etu});
    }

    std::unique_ptr<TDModVN> dm;
    QStringList virheet;
    QStringList tiedot;

private:
    QTemporaryDir m_dir;
};
