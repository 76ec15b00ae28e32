#pragma once

// A company with a few pays for the tests of the main window: the
// installation's registry and folders in a temporary folder, the data module,
// the message boxes and the modal dialogs recorded, the clock at 15.6.2017.

#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "kantalauseet.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/salasanadialogit.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class KehyksenViestit : public KayttajaViestit, public KQViestit {
public:
    void varoitus(const QString &teksti, const QString & = {}) override { naytetyt << teksti; }
    void virhe(const QString &teksti) override { naytetyt << teksti; }
    void tieto(const QString &teksti) override { naytetyt << teksti; }
    bool kysy(const QString &, const QString &kysymys) override
    {
        kysymykset << kysymys;
        return vastaus;
    }
    void virhe(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { naytetyt << teksti; }
    void tieto(QWidget *, const QString &teksti) override { naytetyt << teksti; }
    bool kysy(QWidget *, const QString &kysymys, bool) override
    {
        kysymykset << kysymys;
        return ikkunanVastaus;
    }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }

    QStringList naytetyt;
    QStringList kysymykset;
    bool vastaus = true;
    // The answer to a window's question (Yes/No with No as the default).
    bool ikkunanVastaus = false;
};

class IlmanSalasanaa : public SalasanaDialogit {
public:
    Kysely kysy(QString &) override { return Kysely::Peruuta; }
    bool yritaUudelleen() override { return false; }
    bool vaihda(QString &) override { return false; }
    void ilmoita(const QString &) override {}
};

class PaaIkkunaKehys {
public:
    static constexpr int Vuosi = schema::testdata::SecondYear;

    PaaIkkunaKehys()
        : PaaIkkunaKehys(Vuosi, QDateTime(QDate(Vuosi, 6, 15), QTime(12, 0)), schema::testdata::FarmModel,
                         [](const QString &perus, const QString &) {
                             Database db;
                             db.open(perus);
                             schema::testdata::buildBaseData(db);
                             schema::testdata::buildSettings(db);
                         })
    {
        sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Suorituslaji, HenkiloPiiri, ViimAnsioPvm) "
                           "VALUES (1, 'Aalto', 'Aino', 1100, '1', '2017-05-31'), (2, 'Berg', 'Bo', 1100, '1', '2017-05-31')"));
    }

    // A new company of the chart model `malli` with the pay year `vuosi` and
    // no employees, on the base data and settings that `perusaineisto` builds
    // into the installation's folders; the clock at `nyt`.
    using Perusaineisto = std::function<void(const QString &perus, const QString &asetus)>;
    PaaIkkunaKehys(int vuosi, const QDateTime &nyt, int malli, const Perusaineisto &perusaineisto)
    {
        Clock::setFixed(nyt);
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("kayttaja")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("kone")).toLocal8Bit());
        const QString yritykset = m_tmp.filePath(QStringLiteral("yritykset/"));
        const QString perus = m_tmp.filePath(QStringLiteral("perus"));
        const QString asetus = m_tmp.filePath(QStringLiteral("asetus"));
        for (const QString &k : {yritykset, perus, asetus, ohjelmaHakemisto()})
            QDir().mkpath(k);
        perusaineisto(perus, asetus);
        Registry r(Registry::Root::CurrentUser);
        r.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true);
        r.writeString(QStringLiteral("Yritys"), yritykset);
        r.writeString(QStringLiteral("Peruste32"), perus);
        r.writeString(QStringLiteral("Asetus32"), asetus);
        r.writeString(QStringLiteral("Ohjelma"), ohjelmaHakemisto());
        AsetaKQViestit(&viestit);
        // The pay entry form the pay commands open is counted, not shown.
        PalkkalomakkeenNayttotapa = {[this](TPalkkaKForm &) { ++palkkalomakkeet; }, &viestit};
        AsetaVirheDialogi([](const QString &) {});
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"), nullptr,
                     true);
        dm = std::make_unique<TDModVN>();
        PerusteHakemisto = perus + u'/';
        yritys = yritykset + QStringLiteral("1/");
        QDir().mkpath(yritys);
        ok = PerustaYrityksenAineisto(yritys, vuosi, malli);
    }

    // The installation's program folder.
    QString ohjelmaHakemisto() const { return m_tmp.filePath(QStringLiteral("ohjelma")); }

    ~PaaIkkunaKehys()
    {
        ikkuna.reset();
        dm.reset();
        PalkkalomakkeenNayttotapa = {};
        AsetaKQViestit(nullptr);
        SetLogEvent(nullptr);
        Clock::reset();
    }

    // The standard pays: three of the year in each stage, one approved and
    // transferred, and one of the year before.
    void perusPalkat()
    {
        sql(QStringLiteral("DELETE FROM VN_PALKAT"));
        lisaaPalkka(1, Vuosi, 1, 0, 0, QDate(Vuosi, 1, 15));
        lisaaPalkka(2, Vuosi, 2, 1, 0, QDate(Vuosi, 1, 31));
        lisaaPalkka(3, Vuosi, 1, 2, 1, QDate(Vuosi, 2, 15));
        lisaaPalkka(4, Vuosi, 2, 1, 1, QDate(Vuosi, 3, 15));
        lisaaPalkka(5, Vuosi - 1, 1, 1, 1, QDate(Vuosi - 1, 12, 15));
    }

    void lisaaPalkka(int nro, int vuosi, int tekija, QVariant vaihe, int kpVaihe, const QDate &maksupaiva,
                     const QString &merkki = {}) const
    {
        sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, Pvaihe, KPVaihe, "
                           "Tulostettu, Valittu, AlkaaPvm, LoppuuPvm, KuittausPvm, SaaRahaa) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
            {nro, vuosi, tekija, tekija == 1 ? QStringLiteral("Aalto Aino") : QStringLiteral("Berg Bo"), vaihe, kpVaihe,
             merkki, maksupaiva.addDays(-14), maksupaiva, maksupaiva, 100.0 * nro});
    }

    // Opens the main window on the company and shows it.
    TFormPaa &avaa()
    {
        ikkuna.reset();
        viestit.naytetyt.clear();
        ikkuna = std::make_unique<TFormPaa>(QStringList{QStringLiteral("\\PATH=") + yritys}, &salasanat, &viestit);
        ikkuna->NaytaModaalisti = [this](QDialog &d) {
            dialogit << d.metaObject()->className();
            if (!dialogi)
                return int(QDialog::Rejected);
            d.open();
            const int tulos = dialogi(d);
            d.close();
            return tulos;
        };
        ikkuna->show();
        viestit.naytetyt.clear();
        return *ikkuna;
    }

    void sql(const QString &lause, const QVariantList &arvot = {}) const { kantalauseet::sql(yritys, lause, arvot); }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const
    {
        return kantalauseet::arvo(yritys, lause, arvot);
    }

    // The pay numbers of the marked pays, in order.
    QList<int> merkityt() const
    {
        Database db;
        db.open(yritys);
        QList<int> tulos;
        Statement s = db.prepare(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE Valittu = 'X' ORDER BY PalkkaNro"));
        while (s.step())
            tulos << s.value(0).toInt();
        return tulos;
    }

    // The pay numbers the list shows, in order.
    QList<int> listatut() const
    {
        QList<int> tulos;
        Table &t = *dm->Tb_VN_PALKAT;
        const int nro = t.fieldByName(QStringLiteral("PalkkaNro")).index();
        for (int r = 0; r < t.recordCount(); ++r)
            tulos << t.valueAt(r, nro).toInt();
        return tulos;
    }

    bool ok = false;
    KehyksenViestit viestit;
    int palkkalomakkeet = 0;
    IlmanSalasanaa salasanat;
    std::unique_ptr<TDModVN> dm;
    std::unique_ptr<TFormPaa> ikkuna;
    QString yritys;
    // Answers the modal dialogs of the main window; none: cancelled.
    std::function<int(QDialog &)> dialogi;
    QStringList dialogit;

private:
    QTemporaryDir m_tmp;
};
