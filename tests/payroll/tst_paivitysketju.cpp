// A company made at the earliest data version is brought to the current one
// in one opening, and its pays calculate again to the figures they were
// stored with; an upgrade killed at any point is finished by the next.

#include "kokopalkka.h"
#include "laskentakehys.h"

#include "banking/iban.h"
#include "crashtrial/crashtrial.h"
#include "data/paivitys/vanhayritys.h"
#include "data/palkkayritys.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QMap>
#include "testimain.h"

namespace {

const QString Vanhin = QStringLiteral("2003.00");
constexpr int Vuosi = 2003;

// The tables, columns (name, type, size), keys and indexes of a database,
// without regard to column order or the case of names.
QString rakenteet(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    QStringList rivit;
    for (const QString &taulu : Schema::tableNames(db)) {
        const TableDef t = Schema::readTable(db, taulu);
        QStringList kentat;
        for (const FieldDef &f : t.fields)
            kentat << QStringLiteral("%1:%2:%3").arg(f.name.toLower()).arg(int(f.type)).arg(f.size);
        kentat.sort();
        QStringList indeksit;
        for (const IndexDef &i : t.indexes)
            indeksit << QStringLiteral("%1(%2)%3").arg(i.name, i.fields.join(u',').toLower()).arg(i.descending ? " desc" : "");
        indeksit.sort();
        rivit << t.name.toLower() + QStringLiteral(" key %1\n  ").arg(t.primaryKeyFieldCount) + kentat.join(QStringLiteral("\n  "))
                + QStringLiteral("\n  ") + indeksit.join(QStringLiteral("\n  "));
    }
    rivit.sort();
    return rivit.join(u'\n');
}

// A new company's tables as an upgraded company has them.
QString uudenYrityksenRakenteet(const QString &juuri)
{
    const QString hakemisto = juuri + QStringLiteral("/uusi/");
    QDir().mkpath(hakemisto);
    Database db;
    db.open(hakemisto);
    for (const TableDef &t : schema::companyTablesAt(OhjelmanDataVersio()))
        Schema::createTable(db, t);
    db.close();
    return rakenteet(hakemisto);
}

// The contribution percentages of the pay year. The earliest version has
// no columns for the later ones (over 53, part-owner, daily allowance,
// health insurance).
Laskentatiedot vuodenProsentit()
{
    Laskentatiedot l;
    l.tekijaElaVakPros = 4.60;
    l.tantajaTEL = l.tantajaLEL = l.tantajaTaEL = 16.80;
    l.tekijaTVMpros = 0.40;
    l.tantajaTVMpros = 0.70;
    l.tantajaSotuPros = 2.97;
    return l;
}

// An employee as the earliest version holds one. That version charged every
// employee the unemployment insurance and knew no monthly-pay choice; the
// upgrade records both so.
struct Tyontekija {
    int nro;
    const char *sukunimi;
    const char *etunimet;
    const char *hetu;
    const char *tiliNro;
    double maksettuEpa;
    LaskennanTyontekija tiedot;
};

Tyontekija tyontekija(int nro, const char *sukunimi, const char *etunimet, const char *hetu, const QDate &syntynyt,
                      const char *tiliNro, double maksettuEpa)
{
    Tyontekija t{nro, sukunimi, etunimet, hetu, tiliNro, maksettuEpa, {}};
    t.tiedot.nimi = QStringLiteral("%1 %2").arg(QLatin1String(sukunimi), QString::fromUtf8(etunimet));
    t.tiedot.syntymaaika = syntynyt;
    t.tiedot.elakeVakuutus = 1;
    t.tiedot.hloLaskeTVM = 1;
    return t;
}

const QList<Tyontekija> &tyontekijat()
{
    static const QList<Tyontekija> kaikki = [] {
        // A plain 20 % tax card.
        Tyontekija aho = tyontekija(1, "Aho", "Aino", "010180-123A", QDate(1980, 1, 1), "159030-776", 1000.5);
        aho.tiedot.perusPros = 20;
        // The birth date alone, as the earliest version took it: 2.2.1960.
        // The annual limit 20 000.00 at 15 %, 35 % above it, 19 000.00 paid already.
        Tyontekija berg = tyontekija(2, "Berg", "Bo", "020260", QDate(1960, 2, 2), "", 0);
        berg.tiedot.perusPros = 15;
        berg.tiedot.vuosiRaja = 20000;
        berg.tiedot.lisaPros = 35;
        berg.tiedot.kumPidPalkka = 19000;
        return QList<Tyontekija>{aho, berg};
    }();
    return kaikki;
}

// The pay types the pays use: money pay, kilometre allowance, union fee and
// the withholding, pension and unemployment rows.
struct Laji {
    Palkkalaji laji;
    const char *nimi;
};

const QList<Laji> &lajit()
{
    static const QList<Laji> kaikki = [] {
        Palkkalaji km;
        km.nro = 6300;
        km.tyyppi = 4;
        km.vuosiIlmKoodi = 5600;
        Palkkalaji ay = km;
        ay.nro = 7100;
        ay.plusMiinus = -1;
        ay.vuosiIlmKoodi = 0;
        return QList<Laji>{{rahapalkka(1110), "Tuntipalkka"}, {km, "Kilometrikorvaus"}, {ay, "Ay-jäsenmaksu"},
                           {kiinteaVahennys(8110, 1500), "Ennakonpidätys"}, {kiinteaVahennys(8210), "TyEL-maksu"},
                           {kiinteaVahennys(8300), "Työttömyysvakuutusmaksu"}};
    }();
    return kaikki;
}

const Palkkalaji &laji(int nro)
{
    for (const Laji &l : lajit()) {
        if (l.laji.nro == nro)
            return l.laji;
    }
    qFatal("palkkalaji %d", nro);
}

struct Palkka {
    int nro;
    int tekija;
    QDate alkaa;
    QList<kokopalkka::Rivi> rivit;   // income and deduction rows typed in; the fixed rows come with the calculation
};

const QList<Palkka> &palkat()
{
    static const QList<Palkka> kaikki = {
        {1, 1, QDate(Vuosi, 1, 1), {{true, 1110, 160, 12.5}, {false, 6300, 120, 0.26}, {false, 7100, 1, 25}}},
        {2, 1, QDate(Vuosi, 2, 1), {{true, 1110, 168, 12.5}}},
        {3, 2, QDate(Vuosi, 1, 1), {{true, 1110, 150, 11.75}, {false, 7100, 1, 21.5}}},
    };
    return kaikki;
}

// The figures of a pay compared before and after.
const QStringList palkkojenLuvut = {"Brutto", "EPA", "EPASotu", "Vero", "TELTt", "TELTa", "TVMTt",
                                    "TVMTa",  "Sotu", "KmYhteensa", "SaaRahaa"};

QString luvutTekstina(const std::function<double(const QString &)> &luku)
{
    QStringList arvot;
    for (const QString &kentta : palkkojenLuvut)
        arvot << kentta + u'=' + QString::number(luku(kentta), 'f', 2);
    return arvot.join(u' ');
}

// The stored figures of every pay, a line a pay.
QString palkkojenLuvutTekstina(const VanhaYritys &y)
{
    Database db;
    db.open(y.hakemisto());
    Statement q = db.prepare(QStringLiteral("SELECT %1 FROM VN_PALKAT ORDER BY PalkkaNro").arg(palkkojenLuvut.join(u',')));
    QStringList rivit;
    while (q.step())
        rivit << luvutTekstina([&](const QString &kentta) { return q.value(int(palkkojenLuvut.indexOf(kentta))).toDouble(); });
    return rivit.join(u'\n');
}

TableDef vanhaTaulu(const QString &nimi)
{
    for (const TableDef &t : schema::companyTablesAt(Vanhin)) {
        if (t.name.compare(nimi, Qt::CaseInsensitive) == 0)
            return t;
    }
    qFatal("taulu %s", qPrintable(nimi));
}

// Stores the current values of `lahde` (with `muut` over them) as a row of
// `taulu` in the columns the earliest version has.
void tallennaVanhana(const VanhaYritys &y, const QString &taulu, const Dataset &lahde, const QVariantMap &muut = {})
{
    QStringList kentat;
    QVariantList arvot;
    for (const FieldDef &f : vanhaTaulu(taulu).fields) {
        const Field *kentta = lahde.findField(f.name);
        const QVariant arvo = muut.contains(f.name) ? muut.value(f.name) : kentta ? kentta->value() : QVariant();
        if (arvo.isNull())
            continue;
        kentat << f.name;
        arvot << arvo;
    }
    y.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(taulu, kentat.join(u','), QStringList(kentat.size(), QStringLiteral("?")).join(u',')),
          arvot);
}

// A pay as the earliest version stored it: its rows calculated by the engine
// with the employee's and the year's values, and the figures that gave.
void tallennaPalkka(const VanhaYritys &y, const Palkka &p)
{
    const Tyontekija &t = tyontekijat().at(p.tekija - 1);
    Laskentakehys k;
    k.lahteet.vuosi = Vuosi;
    k.lahteet.tekija = t.tiedot;
    k.lahteet.tiedot = {{Vuosi, vuodenProsentit()}};
    for (const kokopalkka::Rivi &r : p.rivit) {
        MemDataset &rivit = r.tulo ? *k.tulot : *k.kulut;
        lisaaRivi(rivit, laji(r.plNro), r.maara, r.ahinta, 0);
        rivit.last();
        k.laskenta.LaskeRivi(rivit);
        rivit.post();
    }
    k.lisaaKiinteatRivit();
    Dataset &otsake = *k.otsakeRivi;
    otsake.fieldByName(QStringLiteral("PalkkaNro")).setValue(p.nro);
    otsake.fieldByName(QStringLiteral("PalkkaVuosi")).setValue(Vuosi);
    otsake.fieldByName(QStringLiteral("TekijaNro")).setValue(p.tekija);
    otsake.fieldByName(QStringLiteral("TekijaNimi")).setValue(t.tiedot.nimi);
    otsake.fieldByName(QStringLiteral("AlkaaPvm")).setValue(p.alkaa);
    otsake.fieldByName(QStringLiteral("LoppuuPvm")).setValue(p.alkaa.addMonths(1).addDays(-1));
    otsake.fieldByName(QStringLiteral("KuittausPvm")).setValue(p.alkaa.addMonths(1).addDays(4));
    const Laskentatulos tulos = k.laske();
    QVERIFY2(tulos.huomautukset.isEmpty() && k.lahteet.virheet.isEmpty(),
             qPrintable((tulos.huomautukset + k.lahteet.virheet).join(u'\n')));
    QVERIFY(otsake.fieldByName(QStringLiteral("Vero")).asFloat() > 0);

    tallennaVanhana(y, QStringLiteral("VN_PALKAT"), otsake, {{QStringLiteral("Pvaihe"), 1}});
    for (MemDataset *rivit : {k.tulot.get(), k.kulut.get()}) {
        const int alku = rivit == k.tulot.get() ? 0 : 2000;
        for (int i = 0; i < rivit->recordCount(); ++i) {
            rivit->withRow(i, [&] {
                tallennaVanhana(y, QStringLiteral("VN_PalkkaRivit"), *rivit,
                                {{QStringLiteral("PrPalkkaNro"), p.nro}, {QStringLiteral("PrTekijaNro"), p.tekija},
                                 {QStringLiteral("PrNro"), alku + i + 1}});
            });
        }
    }
}

// The employees, pay types, percentages and pays above, and two bank
// accounts, as the earliest data version holds them.
void taytaYritys(const VanhaYritys &y)
{
    y.sql("UPDATE VN_OHJAUSTIEDOT SET PalkkaVuosi = ?", {Vuosi});
    const Laskentatiedot l = vuodenProsentit();
    y.sql("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TekijaElaVakPros, TantajaTEL, TantajaLEL, TantajaTaEL, TekijaTVMpros, "
          "TantajaTVMpros, TantajaSotuPros) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
          {Vuosi, l.tekijaElaVakPros, l.tantajaTEL, l.tantajaLEL, l.tantajaTaEL, l.tekijaTVMpros, l.tantajaTVMpros,
           l.tantajaSotuPros});
    for (const Tyontekija &t : tyontekijat()) {
        const LaskennanTyontekija &v = t.tiedot;
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, TiliNro, MaksettuEPA, ElakeVakuutus, Pvraja_e, "
              "VuosiRaja_e, VuosiRaja2_e, EnnakonPpros, EnnakonPLisaPros, EnnakonPLisaPros2, JoMaksettu, KumPidPalkka) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {t.nro, t.sukunimi, QString::fromUtf8(t.etunimet), t.hetu, t.tiliNro, t.maksettuEpa, v.elakeVakuutus, v.pvRaja,
               v.vuosiRaja, v.vuosiRaja2, v.perusPros, v.lisaPros, v.lisaPros2, v.joMaksettu, v.kumPidPalkka});
    }
    for (const Laji &l : lajit()) {
        const Palkkalaji &p = l.laji;
        const int perusteisiin = p.perusteisiin ? 1 : 0;
        y.sql("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLEnnpid, PLLaskeSotu, "
              "PLLaskeElake, PLLaskeTVM, PLVuosiIlmKoodi, PLRiviEdit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {Vuosi, p.nro, QString::fromUtf8(l.nimi), p.tyyppi, p.plusMiinus, perusteisiin, perusteisiin, perusteisiin,
               perusteisiin, p.vuosiIlmKoodi, p.riviEdit});
    }
    for (const Palkka &p : palkat())
        tallennaPalkka(y, p);
    y.sql("INSERT INTO PTILIT (TilinNro) VALUES ('159030-776'), ('800012-70213')");
}

// Every pay calculated again as the pay entry form calculates it, on the
// company the data module opens: the stored rows with their pay types'
// attributes, the employee and the year's percentages from the tables.
QString uudelleenLasketut(const VanhaYritys &y)
{
    AsennaRekisteriin(y.juuri(), QDir(y.juuri()));
    TDModVN dm;
    dm.KaynnistaYritys(y.hakemisto());
    dm.AvaaTaulut();
    dm.LuePalkkavuosi();
    DModVNLahteet lahteet(dm);
    PalkanLaskenta laskenta(lahteet);
    QStringList tulokset;
    for (const Palkka &p : palkat()) {
        std::unique_ptr<MemDataset> tulot = uudetRivit();
        std::unique_ptr<MemDataset> kulut = uudetRivit();
        Database db;
        db.open(y.hakemisto());
        Statement q = db.prepare(QStringLiteral("SELECT PrNro, PrPLNro, PrMaara, PrAhinta FROM VN_PalkkaRivit "
                                                "WHERE PrPalkkaNro = ? ORDER BY PrNro"));
        q.bind(1, p.nro);
        while (q.step()) {
            const kokopalkka::Rivi rivi{q.integer(0) < 2000, int(q.integer(1)), q.real(2), q.real(3)};
            if (!dm.HaePLRecord(rivi.plNro))
                return QStringLiteral("palkkalaji %1 puuttuu").arg(rivi.plNro);
            kokopalkka::lisaaRivi(laskenta, rivi.tulo ? *tulot : *kulut, *dm.Tb_PL, dm.HaeKLT(rivi.plNro), rivi);
        }
        Table &otsake = *dm.Tb_VN_PALKAT;
        if (!otsake.locate(QStringLiteral("PalkkaNro"), p.nro))
            return QStringLiteral("palkka %1 puuttuu").arg(p.nro);
        const Laskentatulos tulos = laskenta.LaskeHloPalkka(*tulot, *kulut, otsake);
        if (!tulos.huomautukset.isEmpty())
            return tulos.huomautukset.join(u'\n');
        tulokset << luvutTekstina([&](const QString &kentta) { return otsake.fieldByName(kentta).asFloat(); });
        otsake.checkBrowseMode();
    }
    return tulokset.join(u'\n');
}

} // namespace

class TestPaivitysKetju : public QObject {
    Q_OBJECT

private slots:
    void vanhinYritysYhdellaAvauksella()
    {
        VanhaYritys y(Vanhin);
        taytaYritys(y);
        if (QTest::currentTestFailed())
            return;
        const QString luvut = palkkojenLuvutTekstina(y);
        QVERIFY(y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2016.41"));
        QVERIFY(y.laatikot.virheet.isEmpty());
        QCOMPARE(y.laatikot.tiedot, QStringList{"Tietokanta on päivitetty 2003.00 - versiosta 2016.41 - versioon"});
        QCOMPARE(rakenteet(y.hakemisto()), uudenYrityksenRakenteet(y.juuri()));
        QCOMPARE(palkkojenLuvutTekstina(y), luvut);
        QCOMPARE(y.arvo("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 1").toDouble(), 1000.5);
        QCOMPARE(y.arvo("SELECT IBANTilinumero FROM VN_HENKILOT WHERE TekijaNro = 1").toString(), IBANTilinumerosta("159030-776"));
        // An account number that fails its check digit gets no IBAN.
        QCOMPARE(y.arvo("SELECT COUNT(*) FROM PTILIT WHERE IBANTilinumero <> ''").toInt(), 1);
        QCOMPARE(y.arvo("SELECT Hetu FROM VN_HENKILOT WHERE TekijaNro = 2").toString(), QStringLiteral("02021960"));

        // The daily-allowance contribution is left out: the upgrade gives
        // every year the rate that came in 2006, so a pay of an earlier year
        // calculated again shows one beside its unchanged money.
        QCOMPARE(uudelleenLasketut(y), luvut);
        QVERIFY2(y.lokivirheet.isEmpty(), qPrintable(y.lokivirheet.join(u'\n')));
    }

    // Killed anywhere, the company opens at some version with an intact
    // database, and the next opening finishes the walk.
    void kaatuminenKeskenPaivityksen()
    {
        VanhaYritys y(Vanhin);
        taytaYritys(y);
        if (QTest::currentTestFailed())
            return;
        const QString malli = y.juuri() + QStringLiteral("/malli");
        QDir().mkpath(malli);
        const QStringList tiedostot = {Database::FileName, QStringLiteral("TIEDOT.DAT")};
        for (const QString &t : tiedostot)
            QVERIFY(QFile::copy(y.hakemisto() + t, malli + u'/' + t));
        const auto palauta = [&] {
            QDir(y.hakemisto()).removeRecursively();
            QDir().mkpath(y.hakemisto());
            for (const QString &t : tiedostot)
                QFile::copy(malli + u'/' + t, y.hakemisto() + t);
        };
        const auto paivita = [&] {
            if (!y.paivita())
                throw std::runtime_error("päivitys epäonnistui");
        };
        palauta();
        const crashtrial::ChildRun koko = crashtrial::runInChild(paivita, 0);
        QVERIFY(koko.finished);
        const QString valmis = rakenteet(y.hakemisto());
        const QList<long> pisteet = crashtrial::killPoints(koko.calls, 32);
        QVERIFY(pisteet.size() >= 30);
        QStringList versiot;
        for (long piste : pisteet) {
            palauta();
            const crashtrial::ChildRun ajo = crashtrial::runInChild(paivita, piste);
            // The last points may fall after the run's end when it wrote a little less this time.
            QVERIFY2(ajo.killed || ajo.finished, qPrintable(QString::number(piste)));
            const QString versio = y.data();
            QVERIFY2(versio == Vanhin || !VersioPienempi(versio, QStringLiteral("2004.10")), qPrintable(versio));
            versiot << versio;
            QCOMPARE(y.arvo("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
            y.laatikot.tyhjenna();
            QVERIFY2(y.paivita(), qPrintable(versio + u' ' + y.laatikot.virheet.join(u'|')));
            QCOMPARE(y.data(), QStringLiteral("2016.41"));
            QCOMPARE(rakenteet(y.hakemisto()), valmis);
        }
        versiot.removeDuplicates();
        QVERIFY2(versiot.size() > 3, qPrintable(versiot.join(u' ')));
    }
};

VX_TEST_MAIN(TestPaivitysKetju)
#include "tst_paivitysketju.moc"
