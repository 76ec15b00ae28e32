#include "data/paivitys/paivitys.h"

#include "data/dmodvn.h"
#include "data/odotuskursori.h"
#include "data/paivitys/paivitysketju.h"
#include "data/paivitys/paivitysyksikko.h"
#include "data/paivitys/vx_dbcheck.h"
#include "data/tekstiloki.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "framework/company/kqviestit.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "framework/progress/prosinfo.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

const QString Vexaro = QStringLiteral("VEXARO");
const QString Nykyinen = QStringLiteral("2016.41");

// The version a committed step marked in the database, as a number
// (2016.41 -> 201641); 0 when none.
int versioLukuna(const QString &versio)
{
    const qsizetype piste = versio.indexOf(u'.');
    if (piste != 4 || versio.size() != 7)
        return 0;
    bool ok1 = false;
    bool ok2 = false;
    const int vuosi = versio.left(4).toInt(&ok1);
    const int osa = versio.mid(5).toInt(&ok2);
    return ok1 && ok2 ? vuosi * 100 + osa : 0;
}

QString lukuVersioksi(int luku)
{
    return QStringLiteral("%1.%2").arg(luku / 100).arg(luku % 100, 2, 10, QLatin1Char('0'));
}

// Everything one upgrade opens, released however it ends.
struct Avoinna {
    std::unique_ptr<Database> db = std::make_unique<Database>();
    QStringList virheet;
    std::unique_ptr<TXIniFile> tiedot;

    Avoinna(bool perusKanssa)
    {
        AlustaDataBase(perusKanssa);
        Paivitys::dbpv = db.get();
        Paivitys::Virheet = &virheet;
    }
    ~Avoinna()
    {
        Paivitys::dbpv = nullptr;
        Paivitys::Virheet = nullptr;
        Paivitys::Tiedot = nullptr;
    }

    void AlustaDataBase(bool perusKanssa)
    {
        try {
            db->open(Paivitys::YritysHakemisto);
        } catch (const DatabaseError &e) {
            TDModVN::Ilmoita(QStringLiteral("Tietokantaan ei saada yhteyttä. Sulje kaikki ohjelmat ja yritä uudelleen.  ")
                                 + e.message(),
                             0);
            return;
        }
        if (!perusKanssa)
            return;
        try {
            db->attachReadOnly(schema::BaseDataDatabase, Paivitys::PerusHakemisto);
        } catch (const DatabaseError &e) {
            TDModVN::Ilmoita(QStringLiteral("VIRHE VX_Paivitys.AlustaDataBasePeruste / ") + e.message(), 0);
        }
    }
};

void asetaHakemistot(const QString &yritys)
{
    Paivitys::YritysHakemisto = IncludeTrailingPathDelimiter(yritys);
    VX_DBCheck::LokiHakemisto = Paivitys::YritysHakemisto;
}

// The copy of the company database before the first step: written under a
// temporary name and renamed, so that a copy by the name is always whole.
QString teeKopio(Database &db, const QString &versio)
{
    const QString nimi = PaivitysKopionNimi(versio, Clock::today());
    const QString polku = Paivitys::YritysHakemisto + nimi;
    const QString tyo = polku + QStringLiteral(".tmp");
    QFile::remove(tyo);
    // The copy goes into an empty file made owner-only first; a copy that
    // fails (a full disk) leaves nothing behind.
    QFile tyhja(tyo);
    if (!tyhja.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voitu luoda: %2").arg(tyo, tyhja.errorString()));
    tyhja.close();
    try {
        db.execute(QStringLiteral("VACUUM main INTO ?"), {tyo});
    } catch (const DatabaseError &) {
        QFile::remove(tyo);
        throw;
    }
    QFile::remove(polku);
    if (!QFile::rename(tyo, polku)) {
        QFile::remove(tyo);
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voitu nimetä").arg(tyo));
    }
    return polku;
}

// A crash after a step's commit but before TIEDOT.DAT was written: the
// database's mark is the truth.
QString korjaaVersio(Database &db, const QString &V)
{
    if (V == QLatin1String("0") || !db.isOpen())
        return V;
    const int merkitty = db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (merkitty <= 0 || !VersioPienempi(V, lukuVersioksi(merkitty)))
        return V;
    const QString oikea = lukuVersioksi(merkitty);
    Paivitys::KirjoitaTiedot(Vexaro, QStringLiteral("DATA"), oikea);
    return oikea;
}

void kirjoitaVersio(const QString &X)
{
    if (Paivitys::Tiedot->writeString(Vexaro, QStringLiteral("DATA"), X)
        && Paivitys::Tiedot->writeString(Vexaro, QStringLiteral("DBPAIVITYS"), TiedotDatHetki(Clock::now())))
        return;
    const QString teksti = QStringLiteral("Kantojen päivitys ") + X + QStringLiteral(" - muotoon epäonnistui! [TIEDOT.DAT]");
    Paivitys::Virheet->append(teksti);
    TDModVN::Ilmoita(teksti, 0);
}

// Runs one step in a transaction; kept when the step moved the version on.
void ajaAskel(const Ketjurivi &rivi, QString &V)
{
    const QString ennen = V;
    Paivitys::Tallennettu.clear();
    {
        Transaction askel(*Paivitys::dbpv);
        rivi.askel(V);
        if (V == ennen || V == QLatin1String("0")) {
            Paivitys::Tallennettu.clear();
            return;
        }
        askel.commit();
    }
    if (!Paivitys::Tallennettu.isEmpty())
        kirjoitaVersio(Paivitys::Tallennettu);
}

} // namespace

bool VersioPienempi(const QString &a, const QString &b)
{
    return a.toUtf8() < b.toUtf8();
}

QString PaivitysKopionNimi(const QString &versio, const QDate &paiva)
{
    return QStringLiteral("tietokanta_%1_%2.sqlite").arg(versio, paiva.toString(QStringLiteral("yyyyMMdd")));
}

bool KantaEiAvattavissa(const QString &yritysHakemisto, const QString &ohjelmanVersio)
{
    const QString V = TXIniFile(TiedotDatPath(yritysHakemisto)).readString(Vexaro, QStringLiteral("DATA"), QStringLiteral("0"));
    return V == QLatin1String("0") || VersioPienempi(ohjelmanVersio, V);
}

void Paivitys::Edistys(const QString &rivi)
{
    if (TF_ProsInfo *ikkuna = CurrentProsInfo())
        ProsInfoAdd(ikkuna, rivi);
}

bool PaivitaKanta(const QString &yritysHakemisto, const QString &ohjelmanVersio, const QString &perusHakemisto)
{
    Paivitys::OhjelmanVersio = ohjelmanVersio;
    asetaHakemistot(yritysHakemisto);
    Paivitys::PerusHakemisto = IncludeTrailingPathDelimiter(perusHakemisto);
    Avoinna auki(true);
    auki.tiedot = std::make_unique<TXIniFile>(TiedotDatPath(Paivitys::YritysHakemisto));
    Paivitys::Tiedot = auki.tiedot.get();

    QString V = Paivitys::LueTiedot(Vexaro, QStringLiteral("DATA"), QStringLiteral("0"));
    if (VersioPienempi(ohjelmanVersio, V)) {
        const QString alku = QStringLiteral("Avattava kanta on Vexarion ") + V + QStringLiteral(" -versiosta.");
        const QString loppu = QStringLiteral("Kantaa ei voida avata tällä versiolla.");
        kqViestit().tieto(nullptr, alku + u'\n' + loppu);
        TDModVN::Ilmoita(alku + loppu, 0);
        return false;
    }
    V = korjaaVersio(*auki.db, V);
    if (!VersioPienempi(V, Nykyinen)) {
        Paivitys::KirjoitaTiedot(Vexaro, QStringLiteral("VERSIO"), ohjelmanVersio);
        return true;
    }
    const QString O = V;
    QString kopio;
    {
        const OdotusKursori kursori;
        if (VersioPienempi(V, QStringLiteral("2004.10")))
            if (TF_ProsInfo *ikkuna = CurrentProsInfo())
                ProsInfoRefresh(ikkuna);
        const QList<Ketjurivi> &ketju = PaivitysKetju();
        const bool ajettavaa = auki.db->isOpen()
            && std::any_of(ketju.begin(), ketju.end(), [&](const Ketjurivi &r) { return r.ehto(V); });
        if (ajettavaa) {
            try {
                kopio = teeKopio(*auki.db, V);
            } catch (const DatabaseError &e) {
                auki.virheet << QStringLiteral("Tietokannasta ei saatu varmuuskopiota ennen päivitystä: ") + e.message();
            }
        }
        if (!kopio.isEmpty()) {
            for (const Ketjurivi &rivi : ketju) {
                if (rivi.ehto(V))
                    ajaAskel(rivi, V);
            }
        }
    }
    if (V != Nykyinen || !auki.virheet.isEmpty()) {
        auki.virheet << QString() << QStringLiteral("Tietokannan päivityksessä sattui odottamaton virhe!") << QString()
                     << QStringLiteral("Tietokannan versio on:") + O << QString()
                     << QStringLiteral("Jos ohjelma antaa toistuvasti tämän ilmoituksen ota yhteys ohjelman valmistajaan.");
        if (!kopio.isEmpty())
            auki.virheet << QString() << QStringLiteral("Tietokanta ennen päivitystä: ") + QDir::toNativeSeparators(kopio);
        QString teksti;
        for (const QString &rivi : std::as_const(auki.virheet))
            teksti += rivi + QStringLiteral("\r\n");
        TDModVN::Ilmoita(teksti, 0);
        kqViestit().virhe(nullptr, QStringLiteral("Tietokannan päivitysvirhe: ") + teksti);
        return false;
    }
    if (!Paivitys::Hiljainen) {
        const QString teksti = QStringLiteral("Tietokanta on päivitetty ") + O + QStringLiteral(" - versiosta ") + V
            + QStringLiteral(" - versioon");
        kqViestit().tieto(nullptr, teksti);
        TDModVN::Ilmoita(teksti, 2);
    }
    Paivitys::KirjoitaTiedot(Vexaro, QStringLiteral("VERSIO"), ohjelmanVersio);
    return true;
}

void TallennaDataVersio(const QString &versioTeksti, QString &muuttuja)
{
    const QString versio = versioTeksti; // the caller may pass its variable as both
    muuttuja = QStringLiteral("0");
    muuttuja = versio;
    // The mark is part of the step's transaction; TIEDOT.DAT follows its commit.
    Paivitys::dbpv->execute(QStringLiteral("PRAGMA user_version = %1").arg(versioLukuna(versio)));
    Paivitys::Tallennettu = versio;
}

void TarkistaPTilitKentat(Database &db)
{
    asetaHakemistot(db.folder());
    Database *const edellinen = std::exchange(Paivitys::dbpv, &db);
    const auto loppu = qScopeGuard([edellinen] { Paivitys::dbpv = edellinen; });
    LisaaPTilitKentat();
}

void LisaaPTilitKentat()
{
    struct Sarake {
        const char *nimi;
        const char *tyyppi;
        const char *otsikko;
    };
    static const Sarake sarakkeet[] = {
        {"IBANTunniste", "CHAR(11)", "BIC IBANTunniste"},
        {"Factoring", "SmallInt", "Factoring"},
        {"VerkkolaskuOsoite", "CHAR(50)", "VerkkolaskuOsoite"},
        {"VerkkolaskuValittaja", "CHAR(20)", "VerkkolaskuValittaja"},
        {"FactoringSopimus", "CHAR(10)", "FactoringSopimus"},
        {"FactoringTeksti", "Blob(200)", "FactoringTeksti"},
        {"FactoringMyyja", "CHAR(5)", "FactoringMyyja"},
        {"IBANTilinumero", "CHAR(35)", "IBANTilinumero"},
        {"BICKoodi", "CHAR(15)", "BICKoodi"},
        {"TunnusSepa", "CHAR(35)", "TunnusSepa"},
    };
    Database &db = *Paivitys::dbpv;
    Transaction lisays(db);
    Paivitys::Edistys(QString());
    for (const Sarake &s : sarakkeet) {
        const QString nimi = QString::fromLatin1(s.nimi);
        Paivitys::Edistys(QStringLiteral("Lisätään PTILIT ") + QString::fromLatin1(s.otsikko) + QStringLiteral("..."));
        if (!VX_DBCheck::KenttaOlemassa(db, QStringLiteral("PTILIT"), nimi)) {
            VX_DBCheck::LisaaKentta(db, QStringLiteral("PTILIT"), nimi, QString::fromLatin1(s.tyyppi));
            TDModVN::KirjoitaLoki(QStringLiteral("\"PTILIT\".\"") + nimi + u'"');
        }
    }
    lisays.commit();
}

namespace {

void kirjoitaIndeksiloki(const QString &yritysHakemisto, const QString &viesti, TLogLevel taso)
{
    QString virhe;
    KirjoitaTekstiLokiin(yritysHakemisto, TDModVN::HaeKayttajaNimi(), viesti, &virhe);
    LogText(viesti, taso);
}

} // namespace

bool TarkistaIndeksit(Database &db)
{
    try {
        KorjaaIndeksit(db);
        return true;
    } catch (const DatabaseError &e) {
        // The program works without them, only slower on a large company.
        kirjoitaIndeksiloki(db.folder(), QStringLiteral("Tietokannan indeksejä ei voitu lisätä: ") + e.message(),
                            llError);
        return false;
    }
}

void KorjaaIndeksit(Database &db)
{
    // Names in the file compare without regard to case, as SQLite compares them.
    QSet<QString> taulut;
    QSet<QString> indeksit;
    QSet<QString> pelkatNimet;
    {
        Statement nimet = db.prepare(QStringLiteral("SELECT type, lower(name), sql LIKE '% WHERE 0' FROM sqlite_master "
                                                    "WHERE type IN ('table', 'index')"));
        while (nimet.step()) {
            (nimet.text(0) == QLatin1String("table") ? taulut : indeksit).insert(nimet.text(1));
            if (nimet.integer(2) != 0)
                pelkatNimet.insert(nimet.text(1));
        }
    }
    // An index on a column the table does not have yet (a company whose
    // upgrade has not finished) waits for the upgrade.
    const auto kentatOn = [](const TableDef &rakenne, const IndexDef &indeksi) {
        return std::all_of(indeksi.fields.begin(), indeksi.fields.end(),
                           [&](const QString &kentta) { return rakenne.fieldIndex(kentta) >= 0; });
    };
    QList<QPair<QString, IndexDef>> puuttuvat;
    QList<QPair<QString, IndexDef>> kaannettavat;
    for (const TableDef &taulu : schema::companyTables()) {
        if (!taulut.contains(taulu.name.toLower()))
            continue;
        std::optional<TableDef> rakenne;
        for (const IndexDef &indeksi : taulu.indexes) {
            const QString nimi = Schema::physicalIndexName(taulu.name, indeksi.name).toLower();
            if (indeksit.contains(nimi)) {
                // A company made before the descending index became its
                // ascending twin read backwards still updates both.
                if (Schema::ascendingTwin(taulu, indeksi) && !pelkatNimet.contains(nimi))
                    kaannettavat.append({taulu.name, indeksi});
                continue;
            }
            if (!rakenne)
                rakenne = Schema::readTable(db, taulu.name);
            if (kentatOn(*rakenne, indeksi))
                puuttuvat.append({taulu.name, indeksi});
        }
    }
    if (puuttuvat.isEmpty() && kaannettavat.isEmpty())
        return;
    // A descending index is made after its ascending twin, which it is read from.
    std::stable_partition(puuttuvat.begin(), puuttuvat.end(), [](const auto &p) { return !p.second.descending; });
    QStringList lisatyt;
    QStringList kaannetyt;
    Transaction lisays(db);
    for (const auto &[taulu, indeksi] : std::as_const(puuttuvat)) {
        Schema::addIndex(db, taulu, indeksi);
        lisatyt << Schema::physicalIndexName(taulu, indeksi.name);
    }
    for (const auto &[taulu, indeksi] : std::as_const(kaannettavat)) {
        Schema::dropIndex(db, taulu, indeksi.name);
        Schema::addIndex(db, taulu, indeksi);
        kaannetyt << Schema::physicalIndexName(taulu, indeksi.name);
    }
    lisays.commit();
    if (!lisatyt.isEmpty())
        kirjoitaIndeksiloki(db.folder(), QStringLiteral("Lisätty indeksit: ") + lisatyt.join(QStringLiteral(", ")), llInfo);
    if (!kaannetyt.isEmpty())
        kirjoitaIndeksiloki(db.folder(),
                            QStringLiteral("Laskevat indeksit luetaan nousevista takaperin: ") + kaannetyt.join(QStringLiteral(", ")),
                            llInfo);
}

void IlmoitaPaivitys(const QString &viesti, int taso)
{
    if (taso == 0)
        kqViestit().tieto(nullptr, viesti);
    TDModVN::KirjoitaLoki(viesti);
    LogText(viesti, TLogLevel(taso));
}

void LisaaTiedotDatAvain(const QString &osio, const QString &etuliite, const QString &arvo, bool omaTiedosto)
{
    std::unique_ptr<TXIniFile> oma;
    TXIniFile *tiedot = Paivitys::Tiedot;
    if (omaTiedosto) {
        oma = std::make_unique<TXIniFile>(TiedotDatPath(Paivitys::YritysHakemisto));
        tiedot = oma.get();
    }
    int vapaa = 0;
    for (int n = 1; n <= 50; ++n) {
        const QString arvoNyt = tiedot->readString(osio, etuliite + QString::number(n), QString());
        if (arvoNyt.compare(arvo, Qt::CaseInsensitive) == 0)
            return;
        if (vapaa == 0 && arvoNyt.isEmpty())
            vapaa = n;
    }
    const int m = vapaa == 0 ? 51 : vapaa;
    tiedot->writeString(osio, etuliite + QString::number(m), arvo);
    TDModVN::KirjoitaLoki(QStringLiteral("Lisätty: [") + osio + QStringLiteral("] / ") + etuliite + QString::number(m)
                          + u'=' + arvo);
}
