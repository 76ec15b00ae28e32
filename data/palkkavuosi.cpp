#include "data/palkkavuosi.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/odotuskursori.h"
#include "data/paivitys/palkkalajikorjaukset.h"
#include "data/palkkatoiminnot.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "data/vuosihinnat.h"
#include "data/vnquery.h"
#include "framework/files/kqfileutils.h"

#include <QMap>
#include <QSet>

namespace {

// Benefit and allowance pay types whose unit prices a zeroed year starts from 0.
const QList<int> &perusHinnat()
{
    static const QList<int> lista = {3400, 3500, 6110, 6120, 6130, 6200, 6300};
    return lista;
}

// What a year the base data lacks starts from 0 in its copy of the
// calculation data: every rate and limit (each number column), so that none
// is carried over from the year before while the others wait to be entered.
QStringList laskentaLuvut()
{
    QStringList nimet;
    if (const TableDef *def = schema::companyTable(QStringLiteral("VN_LASKENTATIEDOT"))) {
        for (const FieldDef &f : def->fields) {
            if (f.type == FieldType::Number)
                nimet << f.name;
        }
    }
    return nimet;
}

// The unit-price fields of mdLaskentaTiedot and their pay types.
const QList<QPair<const char *, int>> &laskentaHinnat()
{
    static const QList<QPair<const char *, int>> lista = {
        {"Asuntoetu", 3300}, {"Autotallietu", 3610}, {"Puhelinetu", 3400}, {"Ravintoetu", 3500},
        {"VautoKKa", 3111},  {"KautoKKa", 3112},     {"VautoKKb", 3113},   {"KautoKKb", 3114},
        {"VautoKKc", 3115},  {"KautoKKc", 3116},     {"VautoKMa", 3121},   {"KautoKMa", 3122},
        {"VautoKMb", 3123},  {"KautoKMb", 3124},     {"VautoKMc", 3125},   {"KautoKMc", 3126},
        {"Kokopv", 6110},    {"Osapv", 6120},        {"ulkopv", 6130},     {"ateriakorv", 6200},
        {"kmkorvaus", 6300},
    };
    return lista;
}

// The quoted stored columns of a company table, from the catalogue.
QStringList sarakkeet(const QString &taulu)
{
    QStringList nimet;
    if (const TableDef *def = schema::companyTable(taulu)) {
        for (const FieldDef &f : def->fields)
            nimet << f.name;
    }
    return nimet;
}

bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

int rivejaVuodelle(const QString &taulu, const QString &vuosiKentta, int vuosi)
{
    TVNQuery q;
    q.setSql(QStringLiteral("SELECT COUNT(*) c FROM ") + quoteIdentifier(taulu) + QStringLiteral(" WHERE ")
             + quoteIdentifier(vuosiKentta) + QStringLiteral(" = :Vuosi"));
    q.setParam(QStringLiteral("Vuosi"), vuosi);
    q.open();
    return q.fieldByName(QStringLiteral("c")).asInteger();
}

} // namespace

TPalkkavuosi::TPalkkavuosi(TDModVN &dm, KayttajaViestit *viestit)
    : m_dm(dm)
    , m_viestit(viestit ? *viestit : OletusViestit())
{
}

void TPalkkavuosi::VaihdaPalkkavuosi(int vuosi)
{
    const int nykyinen = NykyinenPalkkavuosi;
    // The copies' notes wait for the commit: a change that is rolled back
    // copied nothing.
    m_huomautukset.clear();
    m_lykkaaHuomautukset = true;
    bool vaihdettu = false;
    try {
        // One transaction for the whole change, the year-to-date sums of the
        // new year included: an interruption leaves the company wholly in
        // the old year or wholly in the new.
        Transaction transaktio(*m_dm.DatabaseVN);
        m_dm.Tb_PL->setFiltered(false);
        m_dm.tb_KerailyPalkkaLajit->setFiltered(false);
        if (rivejaVuodelle(QStringLiteral("VN_PALKKALAJIT"), QStringLiteral("PLPalkkaVuosi"), vuosi) == 0)
            KopioiVuodenPalkkalajit(nykyinen, vuosi);
        if (rivejaVuodelle(QStringLiteral("VN_KerailyPalkkaLajit"), QStringLiteral("PLPalkkavuosi"), vuosi) == 0)
            KopioiVuodenKerailyPalkkalajit(nykyinen, vuosi);
        if (rivejaVuodelle(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("PalkkaVuosi"), vuosi) == 0) {
            LaskentatiedotLuotu = true;
            if (LisaaLaskentatiedotPerustekannasta(vuosi)) {
                KopioiLaskentatiedotPerustekannasta(vuosi, QString());
            } else {
                // A year the base data lacks takes none of its figures from
                // another year: the contribution rates and the yearly unit
                // prices alike start from 0 for the user to enter, and new
                // pays wait for the rates.
                KopioiVuodenLaskentatiedot(nykyinen, vuosi);
                NollaaPalkkalajienHinnat(vuosi);
                TaytaLaskentaTiedot(vuosi);
            }
        }
        Table &ohjaus = *m_dm.tb_OHJAUSTIEDOT;
        ohjaus.edit();
        ohjaus.fieldByName(QStringLiteral("Palkkavuosi")).setValue(vuosi);
        ohjaus.post();
        TPalkkaToiminnot(m_dm, &m_viestit).PaivitaKumuloituvatTiedot(0, TPalkkaToiminnot::KaikkiPalkat());
        transaktio.commit();
        NykyinenPalkkavuosi = vuosi;
        vaihdettu = true;
    } catch (const std::exception &e) {
        if (muokataan(*m_dm.tb_OHJAUSTIEDOT))
            m_dm.tb_OHJAUSTIEDOT->cancel();
        TDModVN::Ilmoita(QStringLiteral("VIRHE VaihdaPalkkavuosi: / ") + virheTeksti(e), 0);
    }
    m_lykkaaHuomautukset = false;
    if (vaihdettu && nykyinen == 2006 && vuosi == 2007)
        VX200711Fix(*m_dm.DatabaseVN, YritysHakemisto);
    try {
        m_dm.Tb_LASKENTATIEDOT->refresh();
        m_dm.Tb_PL->refresh();
        m_dm.tb_KerailyPalkkaLajit->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE VaihdaPalkkavuosi: / ") + virheTeksti(e), 0);
    }
    m_dm.AsetaPalkkavuosiFiltterit();
    // A change that failed rolled the year-to-date sums back with the rest:
    // nothing is written after it (on a full disk it would fail again).
    if (vaihdettu) {
        for (const auto &[teksti, otsikko] : std::as_const(m_huomautukset))
            m_viestit.varoitus(teksti, otsikko);
    }
    m_huomautukset.clear();
}

// Copies the rows of year `mista` as rows of `mihin` in one statement, the
// columns in `nollattavat` as 0.
int TPalkkavuosi::kopioiVuosi(const QString &taulu, const QString &vuosiKentta, int mista, int mihin,
                              const QStringList &nollattavat)
{
    const QStringList nimet = sarakkeet(taulu);
    QStringList kohde;
    QStringList valinta;
    for (const QString &nimi : nimet) {
        kohde << quoteIdentifier(nimi);
        if (nimi.compare(vuosiKentta, Qt::CaseInsensitive) == 0)
            valinta << QStringLiteral(":Mihin");
        else if (nollattavat.contains(nimi, Qt::CaseInsensitive))
            valinta << QStringLiteral("0");
        else
            valinta << quoteIdentifier(nimi);
    }
    TVNQuery q;
    q.setSql(QStringLiteral("INSERT INTO ") + quoteIdentifier(taulu) + QStringLiteral(" (") + kohde.join(u',')
             + QStringLiteral(")"));
    q.addSql(QStringLiteral("SELECT ") + valinta.join(u',') + QStringLiteral(" FROM ") + quoteIdentifier(taulu)
             + QStringLiteral(" WHERE ") + quoteIdentifier(vuosiKentta) + QStringLiteral(" = :Mista"));
    q.setParam(QStringLiteral("Mihin"), mihin);
    q.setParam(QStringLiteral("Mista"), mista);
    return q.execute();
}

bool TPalkkavuosi::KopioiVuodenPalkkalajit(int mista, int mihin)
{
    try {
        kopioiVuosi(QStringLiteral("VN_PALKKALAJIT"), QStringLiteral("PLPalkkaVuosi"), mista, mihin, {});
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE KopioiVuodenPalkkalajit (2): / ") + virheTeksti(e), 0);
    }
    try {
        m_dm.Tb_PL->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE KopioiVuodenPalkkalajit (1): / ") + virheTeksti(e), 0);
    }
    KopioiPLSelite(mista, mihin);
    return true;
}

void TPalkkavuosi::KopioiPLSelite(int mista, int mihin)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLSelite = (SELECT l.PLSelite FROM VN_PALKKALAJIT l "
                                "WHERE l.PLPalkkaVuosi = :Mista AND l.PLNro = VN_PALKKALAJIT.PLNro)\n"
                                "WHERE PLPalkkaVuosi = :Mihin AND PLNro IN "
                                "(SELECT PLNro FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = :Mista)"));
        q.setParam(QStringLiteral("Mista"), mista);
        q.setParam(QStringLiteral("Mihin"), mihin);
        q.execute();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Kopioiplselite uudelleen  / ") + virheTeksti(e), 0);
    }
}

bool TPalkkavuosi::KopioiVuodenKerailyPalkkalajit(int mista, int mihin)
{
    try {
        kopioiVuosi(QStringLiteral("VN_KerailyPalkkaLajit"), QStringLiteral("PLPalkkavuosi"), mista, mihin, {});
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE Kopioikeräilypalkkalajit (2): / ") + virheTeksti(e), 0);
    }
    try {
        m_dm.tb_KerailyPalkkaLajit->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE Kopioikeräilypalkkalajit (1): / ") + virheTeksti(e), 0);
    }
    return true;
}

bool TPalkkavuosi::LisaaLaskentatiedotPerustekannasta(int vuosi)
{
    try {
        TVNQueryPer32 q;
        q.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi);
        q.open();
        if (q.fieldByName(QStringLiteral("c")).asInteger() == 0)
            return false;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE LisaaLaskentatiedotPerustekannasta: ") + virheTeksti(e), 0);
    }
    try {
        const QString nimet = sarakkeet(QStringLiteral("VN_LASKENTATIEDOT")).join(u',');
        TVNQuery q;
        q.setSql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (") + nimet + QStringLiteral(") SELECT ") + nimet
                 + QStringLiteral(" FROM PerusDB.VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi);
        q.execute();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE LisaaLaskentatiedotPerustekannasta: ") + virheTeksti(e), 0);
    }
    return true;
}

bool TPalkkavuosi::KopioiLaskentatiedotPerustekannasta(int vuosi, const QString &sotuTili)
{
    try {
        TVNQueryPer32 onko;
        onko.setSql(QStringLiteral("SELECT COUNT(*) c FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        onko.setParam(QStringLiteral("Vuosi"), vuosi);
        onko.open();
        if (onko.fieldByName(QStringLiteral("c")).asInteger() == 0)
            return false;

        const int edellinen = sotuTili.isEmpty() ? HaeEdellisenVuodenSotuTili(vuosi) : 0;
        QString hintahuomautus;
        Transaction transaktio(*m_dm.DatabaseVN);
        TVNQuery poisto;
        poisto.setSql(QStringLiteral("DELETE FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        poisto.setParam(QStringLiteral("Vuosi"), vuosi);
        poisto.execute();
        const QString nimet = sarakkeet(QStringLiteral("VN_LASKENTATIEDOT")).join(u',');
        TVNQuery lisays;
        lisays.setSql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (") + nimet + QStringLiteral(") SELECT ") + nimet
                      + QStringLiteral(" FROM PerusDB.VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        lisays.setParam(QStringLiteral("Vuosi"), vuosi);
        lisays.execute();
        const QString tili = sotuTili.isEmpty() ? (edellinen > 0 ? QString::number(edellinen) : QString()) : sotuTili;
        if (!tili.isEmpty()) {
            TVNQuery paivitys;
            paivitys.setSql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = :Tili "
                                           "WHERE PalkkaVuosi = :Vuosi"));
            paivitys.setParam(QStringLiteral("Tili"), tili);
            paivitys.setParam(QStringLiteral("Vuosi"), vuosi);
            paivitys.execute();
        }
        hintahuomautus = KopioiPLAHinnatPerustekannasta(vuosi);
        transaktio.commit();
        naytaHintahuomautus(hintahuomautus);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("KopioiLaskentatiedotPerustekannasta: ") + virheTeksti(e), 0);
        return true;
    }
    try {
        m_dm.Tb_LASKENTATIEDOT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("KopioiLaskentatiedotPerustekannasta: ") + virheTeksti(e), 0);
    }
    return true;
}

int TPalkkavuosi::HaeEdellisenVuodenSotuTili(int vuosi)
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT DISTINCT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi - 1);
        q.open();
        return q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("TantajaSotuTili")).asString().trimmed().toInt();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.sotu ") + virheTeksti(e), 0);
        return 0;
    }
}

QString TPalkkavuosi::KopioiPLAHinnatPerustekannasta(int vuosi)
{
    Transaction transaktio(*m_dm.DatabaseVN);
    // The names of the prices taken from an earlier year, by that year.
    const QMap<int, QStringList> aiemmat = AsetaVuodenHinnat(*m_dm.DatabaseVN, vuosi);
    transaktio.commit();
    m_dm.Tb_PL->refresh();

    QStringList osat;
    for (auto i = aiemmat.cbegin(); i != aiemmat.cend(); ++i)
        osat << QStringLiteral("%1 vuodelta %2").arg(i.value().join(QStringLiteral(", "))).arg(i.key());
    if (osat.isEmpty())
        return {};
    return QStringLiteral("Palkkavuodelle %1 ei vielä ole kaikkia vuosiarvoja, joten palkkalajien à-hinnat on "
                          "otettu lähimmältä aiemmalta vuodelta: %2. Tarkista hinnat, kun uudet arvot ovat "
                          "saatavilla.")
        .arg(vuosi)
        .arg(osat.join(QStringLiteral("; ")));
}

void TPalkkavuosi::naytaHintahuomautus(const QString &huomautus)
{
    if (!huomautus.isEmpty())
        varoita(huomautus, QStringLiteral("AIEMMAN VUODEN HINNAT"));
}

void TPalkkavuosi::varoita(const QString &teksti, const QString &otsikko)
{
    if (m_lykkaaHuomautukset)
        m_huomautukset.append({teksti, otsikko});
    else
        m_viestit.varoitus(teksti, otsikko);
}

bool TPalkkavuosi::KopioiVuodenLaskentatiedot(int mista, int mihin)
{
    QStringList nollattavat = laskentaLuvut();
    if (mihin > 2011)
        nollattavat << QStringLiteral("SotuVapautus");
    bool onnistui = false;
    try {
        kopioiVuosi(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("PalkkaVuosi"), mista, mihin, nollattavat);
        onnistui = true;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE KopioiVuodenLaskentatiedot (2): / ") + virheTeksti(e), 0);
    }
    if (onnistui) {
        varoita(QStringLiteral("HUOMIO , Uudelle palkkavuodelle ei vielä löytynyt uusia arvoja, joten "
                                          "arvot on nollattu. Käy laittamassa laskentatiedot käsin tai päivitä "
                                          "ohjelma kun uudet arvot ovat saatavilla!"),
               QStringLiteral("EI  LASKENTATIETOJA"));
    }
    try {
        m_dm.Tb_LASKENTATIEDOT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE KopioiVuodenLaskentatiedot (1): / ") + virheTeksti(e), 0);
    }
    return true;
}

void TPalkkavuosi::NollaaPalkkalajienHinnat(int vuosi)
{
    TVNQuery q;
    q.setSql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLAHinta = 0.00 WHERE PLPalkkaVuosi = :Vuosi AND PLNro = :Nro"));
    q.setParam(QStringLiteral("Vuosi"), vuosi);
    for (int plNro : perusHinnat()) {
        q.setParam(QStringLiteral("Nro"), plNro);
        q.execute();
    }
    m_dm.Tb_PL->refresh();
}

void TPalkkavuosi::TaytaLaskentaTiedot(int vuosi)
{
    try {
        Table &laskenta = *m_dm.Tb_LASKENTATIEDOT;
        if (!laskenta.isActive())
            laskenta.open();
        laskenta.locate(QStringLiteral("PalkkaVuosi"), vuosi);
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLNro, PLAHinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), vuosi);
        q.open();
        QHash<int, QVariant> hinnat;
        for (q.first(); !q.eof(); q.next())
            hinnat.insert(q.fieldByName(QStringLiteral("PLNro")).asInteger(), q.fieldByName(QStringLiteral("PLAHinta")).value());
        MemDataset &md = *m_dm.mdLaskentaTiedot;
        md.close();
        md.open();
        QVariantMap rivi;
        for (const auto &[kentta, plNro] : laskentaHinnat()) {
            if (hinnat.contains(plNro))
                rivi.insert(QString::fromLatin1(kentta), hinnat.value(plNro));
        }
        md.appendRecord(rivi);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TaytaLaskentaTiedot: ") + virheTeksti(e), 0);
    }
}

double TPalkkavuosi::HaePerusSotuPros(int vuosi)
{
    TVNQueryPer32 q;
    q.setSql(QStringLiteral("SELECT TantajaSotuPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
    q.setParam(QStringLiteral("Vuosi"), vuosi);
    q.open();
    return q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("TantajaSotuPros")).asFloat();
}

void TPalkkavuosi::NollaaHloJoMaksetut()
{
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("UPDATE VN_HENKILOT SET JoMaksettu = NULL, KumPidPalkka = NULL"));
        q.execute();
        TDModVN::Ilmoita(QStringLiteral("KumPidPalkka ja JoMaksettu nollattu hlo:ltä"), 2);
        m_dm.Tb_HENKILOT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("DModVN.NollaaHloJoMaksetut: ") + virheTeksti(e), 0);
    }
}

void TPalkkavuosi::KopioLaskentatiedot()
{
    OdotusKursori kursori;
    int uusin = 0;
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT MAX(PalkkaVuosi) pv FROM VN_LASKENTATIEDOT"));
        q.open();
        uusin = q.fieldByName(QStringLiteral("pv")).asInteger();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: KopioLaskentatiedot (1) / ") + virheTeksti(e), 0);
        return;
    }
    try {
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT * FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = :Vuosi"));
        q.setParam(QStringLiteral("Vuosi"), uusin);
        q.open();
        Table &laskenta = *m_dm.Tb_LASKENTATIEDOT;
        laskenta.append();
        for (const auto &kentta : q.fields()) {
            if (kentta->name().toUpper() == QLatin1String("PALKKAVUOSI"))
                continue;
            if (Field *kohde = laskenta.findField(kentta->name()); kohde && kohde->kind() == FieldKind::Data)
                kohde->setValue(kentta->value());
        }
        laskenta.fieldByName(QStringLiteral("PalkkaVuosi")).setValue(uusin + 1);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE: KopioLaskentatiedot (2) / ") + virheTeksti(e), 0);
    }
}

int TPalkkavuosi::KopioidunOtsikonTyyppi(int uusiNro)
{
    switch (QString::number(uusiNro).at(0).digitValue()) {
    case 1:
    case 2:
    case 3: return 3;
    case 4:
    case 5:
    case 6:
    case 8: return 4;
    case 9: return 2;
    default: return 1;
    }
}

void TPalkkavuosi::KopioiPalkkalaji(int plNro)
{
    OdotusKursori kursori;
    Table &pl = *m_dm.Tb_PL;
    pl.disableControls();
    try {
        const int uusi = m_dm.HaeVapaaPLNro(plNro);
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT * FROM VN_PALKKALAJIT WHERE (PLNro = :Nro) AND (PLPalkkaVuosi = :Vuosi)"));
        q.setParam(QStringLiteral("Nro"), plNro);
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.open();
        if (uusi < 1 || q.isEmpty()) {
            TDModVN::Ilmoita(QStringLiteral("Virhe TDModVN.KopioiPalkkalaji: palkkalajia %1 ei ole palkkavuonna %2")
                                 .arg(plNro)
                                 .arg(NykyinenPalkkavuosi),
                             0);
            pl.enableControls();
            return;
        }
        pl.append();
        const QSet<QString> ohitetut = {QStringLiteral("PLNRO"), QStringLiteral("MUOKATTU"), QStringLiteral("MUOKKAAJA"),
                                        QStringLiteral("PLEDIT"), QStringLiteral("PLPAIVITYSKOODI")};
        for (const auto &kentta : q.fields()) {
            if (ohitetut.contains(kentta->name().toUpper()))
                continue;
            if (Field *kohde = pl.findField(kentta->name()); kohde && kohde->kind() == FieldKind::Data) {
                kohde->setReadOnly(false);
                kohde->setValue(kentta->value());
            }
        }
        Field &tyyppi = pl.fieldByName(QStringLiteral("PLTyyppi"));
        if (tyyppi.asInteger() == 1)
            tyyppi.setValue(KopioidunOtsikonTyyppi(uusi));
        pl.fieldByName(QStringLiteral("PLPalkkaVuosi")).setValue(NykyinenPalkkavuosi);
        pl.fieldByName(QStringLiteral("PLNro")).setValue(uusi);
        pl.fieldByName(QStringLiteral("PLEdit")).setValue(9);
        pl.fieldByName(QStringLiteral("PLPaivitysKoodi")).setValue(0);
        // The name keeps room for the mark of the copy.
        Field &nimi = pl.fieldByName(QStringLiteral("PLNimi"));
        const QString merkki = QStringLiteral(" KOPIO");
        nimi.setValue(nimi.asString().left(qMax(0, nimi.size() - int(merkki.size()))) + merkki);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe TDModVN.KopioiPalkkalaji (2): ") + virheTeksti(e), 1);
    }
    pl.enableControls();
}
