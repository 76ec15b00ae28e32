#include "data/uusiyritys.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "data/vuosihinnat.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/files/versioninfo.h"
#include "framework/ini/xinifile.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

const QString perus = QStringLiteral("PerusDB");
const QString tiedostotOsio = QStringLiteral("VEXARO TIEDOSTOT");

// The general chart model, used where the base data lacks the chosen one.
constexpr int yleinenMalli = 999;

void ilmoita(const QString &teksti)
{
    TDModVN::Ilmoita(teksti, 0);
}

// The fields of the company table `taulu` that the base table `perusTaulu`
// also has, quoted and joined for a column list.
QStringList yhteisetKentat(const QString &taulu, const QString &perusTaulu)
{
    const TableDef *yritys = schema::companyTable(taulu);
    const TableDef *lahde = schema::baseDataTable(perusTaulu);
    QStringList kentat;
    for (const FieldDef &f : yritys->fields) {
        if (lahde->fieldIndex(f.name) >= 0)
            kentat += f.name;
    }
    return kentat;
}

void poistaKentta(QStringList &kentat, const QString &kentta)
{
    kentat.removeIf([&](const QString &k) { return k.compare(kentta, Qt::CaseInsensitive) == 0; });
}

QString sarakkeet(const QStringList &kentat)
{
    QStringList lainatut;
    for (const QString &k : kentat)
        lainatut += quoteIdentifier(k);
    return lainatut.join(QStringLiteral(", "));
}

QString perusTaulu(const QString &nimi)
{
    return perus + QLatin1Char('.') + quoteIdentifier(schema::baseDataTable(nimi)->name);
}

QString yritysTaulu(const QString &nimi)
{
    return quoteIdentifier(schema::companyTable(nimi)->name);
}

int rivimaara(Database &db, const QString &taulu, int malli)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MalliNro = ?").arg(perusTaulu(taulu)), {malli}).toInt();
}

// Runs `tyo` as a savepoint of the creation: a failure undoes only its own
// rows, is reported with `etuliite` and gives false.
template <typename Tyo> bool siemen(Database &db, const QString &etuliite, Tyo tyo)
{
    try {
        Transaction osa(db);
        tyo();
        osa.commit();
        return true;
    } catch (const std::exception &e) {
        ilmoita(etuliite + virheTeksti(e));
        return false;
    }
}

} // namespace

void LisaaAlkurivit(Database &db, const QString &taulu)
{
    if (taulu == QLatin1String("VN_PK_Tyokohteet")) {
        db.execute(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (?, ?)"),
                   {0, QStringLiteral("(Kohdistamaton)")});
    } else if (taulu == QLatin1String("VN_PM_Mallit")) {
        // The row has its whole key, so that the repair tool finds it sound.
        db.execute(QStringLiteral("INSERT INTO VN_PM_Mallit (MalliNro, Yleinen, TekijaNro, MalliNimi) VALUES (?, ?, ?, ?)"),
                   {0, 0, 0, QStringLiteral("Ei valittu")});
    } else if (taulu == QLatin1String("VN_HenkiloPiiri")) {
        const QList<QPair<QString, QString>> ryhmat = {
            {QStringLiteral("1"), QStringLiteral("Oletus, muuta nimi")},
            {QStringLiteral("9"), QStringLiteral("Ei vakuutusta")},
            {QStringLiteral("2"), QString()}, {QStringLiteral("3"), QString()}, {QStringLiteral("4"), QString()},
            {QStringLiteral("5"), QString()}, {QStringLiteral("6"), QString()}, {QStringLiteral("7"), QString()},
            {QStringLiteral("8"), QString()},
        };
        const TableDef *piiri = schema::companyTable(taulu);
        const QString avain = quoteIdentifier(piiri->fields[0].name);
        const QString nimi = quoteIdentifier(piiri->fields[1].name);
        for (const auto &r : ryhmat)
            db.execute(QStringLiteral("INSERT INTO VN_HenkiloPiiri (%1, %2) VALUES (?, ?)").arg(avain, nimi),
                       {r.first, r.second});
    }
}

namespace {

// The bookkeeping tables: each made and filled from the base data only when
// the company has none.
struct Kirjanpitotaulu {
    QString taulu;
    std::function<void(Database &, int)> kopioi;
};

void kopioiTilikartta(Database &db, int malli)
{
    const QVariant versio =
        db.scalar(QStringLiteral("SELECT MAX(Versio) FROM %1 WHERE MalliNro = ?").arg(perusTaulu(QStringLiteral("PTILIK"))),
                  {malli});
    const QStringList kentat = yhteisetKentat(QStringLiteral("TiliK"), QStringLiteral("PTILIK"));
    db.execute(QStringLiteral("INSERT INTO TiliK (%1) SELECT %1 FROM %2 WHERE MalliNro = ? AND Versio = ? ORDER BY TiliNro")
                   .arg(sarakkeet(kentat), perusTaulu(QStringLiteral("PTILIK"))),
               {malli, versio});
}

void kopioiKaikki(Database &db, const QString &taulu)
{
    const QStringList kentat = yhteisetKentat(taulu, taulu);
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                   .arg(yritysTaulu(taulu), sarakkeet(kentat), perusTaulu(taulu)));
}

// The company type's text of the model, as the company list shows it;
// "VEXARO" for the general model.
QString yritystyyppi(Database &db, int malliNro)
{
    if (malliNro == yleinenMalli)
        return QStringLiteral("VEXARO");
    return db.scalar(QStringLiteral("SELECT YritysTyyppi FROM %1 WHERE MalliNro = ?").arg(perusTaulu(QStringLiteral("Yritystyypit"))),
                     {malliNro})
        .toString();
}

// Every key is changed in memory and the file replaced once, so that it is
// never seen without the data version.
void kirjoitaTiedotDat(const QString &dir, int malliNro, const QString &kuvaus, const QStringList &taulut)
{
    TXIniFile tiedot(TiedotDatPath(dir));
    auto kirjoita = [&](bool ok) {
        if (!ok)
            throw std::runtime_error(tiedot.errorString().toStdString());
    };
    kirjoita(tiedot.holdChanges());
    const QString yleiset = QStringLiteral("YLEISET");
    kirjoita(tiedot.writeString(yleiset, QStringLiteral("YRITYS"),
                                tiedot.readString(yleiset, QStringLiteral("YRITYS"), QString())));
    kirjoita(tiedot.writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), malliNro));
    QString avain;
    for (const QString &taulu : taulut) {
        if (!TiedotDatArvoOlemassa(tiedot, tiedostotOsio, taulu))
            kirjoita(tiedot.WriteNumberedValue(tiedostotOsio, QStringLiteral("TAULU"), avain, taulu));
    }
    for (const char *tiedosto : {"Vexaro_LOG.xml", "Vexaro_LOG.TXT", "VXOhjaus.ini"}) {
        kirjoita(tiedot.WriteNumberedValue(tiedostotOsio, QStringLiteral("TIEDOSTOT"), avain,
                                           QString::fromLatin1(tiedosto)));
    }
    kirjoita(tiedot.WriteNumberedValue(tiedostotOsio, QStringLiteral("Hakemisto"), avain, AineistoHakemistonNimi));

    const QString osio = QStringLiteral("VEXARO");
    const QString versio = GetOwnFileVersion();
    kirjoita(tiedot.writeString(osio, QStringLiteral("VERSIO"), versio));
    kirjoita(tiedot.writeString(osio, QStringLiteral("TEHTY"), versio));
    kirjoita(tiedot.writeString(osio, QStringLiteral("TEHTY PVM"), TiedotDatPaiva(Clock::today())));
    kirjoita(tiedot.writeInteger(osio, QStringLiteral("TYYPPI"), malliNro));
    if (!kuvaus.isEmpty())
        kirjoita(tiedot.writeString(osio, QStringLiteral("kuvaus"), kuvaus));
    kirjoita(tiedot.writeString(osio, QStringLiteral("DATA"), OhjelmanDataVersio()));
    kirjoita(tiedot.commitChanges());
}

QString sotuTili(int malliNro)
{
    switch (malliNro) {
    case 311:
    case 312:
    case 313:
        return QStringLiteral("6300");
    case 210:
        return QStringLiteral("6220");
    case 1:
        return QStringLiteral("5040");
    default:
        return {};
    }
}

class OdotusKursori {
public:
    OdotusKursori()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~OdotusKursori()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
};

} // namespace

QString OhjelmanDataVersio()
{
    return QStringLiteral("2016.41");
}

bool TiedotDatArvoOlemassa(const TXIniFile &tiedotDat, const QString &section, const QString &name)
{
    const QStringList arvot = tiedotDat.readSectionValues(section);
    for (const QString &rivi : arvot) {
        if (rivi.mid(rivi.indexOf(QLatin1Char('=')) + 1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool PerustaLASKENTATIEDOT(Database &db, int vuosi)
{
    return siemen(db, QStringLiteral("PerustaLASKENTATIEDOT: "), [&] {
        const QString lahde = perusTaulu(QStringLiteral("VN_LASKENTATIEDOT"));
        int y = vuosi;
        while (y >= 2004
               && db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PalkkaVuosi = ?").arg(lahde), {y}).toInt() == 0)
            --y;
        QStringList kentat = yhteisetKentat(QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("VN_LASKENTATIEDOT"));
        poistaKentta(kentat, QStringLiteral("PalkkaVuosi"));
        // The rates of the nearest earlier year, relabelled with the start year.
        const int lisatty = db.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, %1) SELECT ?, %1 FROM %2 "
                                                      "WHERE PalkkaVuosi = ?")
                                           .arg(sarakkeet(kentat), lahde),
                                       {vuosi, y});
        if (lisatty == 0
            && db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"), {vuosi}).toInt() == 0)
            db.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi) VALUES (?)"), {vuosi});
    });
}

bool AsetaOhjausPalkkavuosi(Database &db, int vuosi)
{
    return siemen(db, QString(), [&] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_OHJAUSTIEDOT")).toInt() == 0)
            db.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (PalkkaVuosi) VALUES (?)"), {vuosi});
        else
            db.execute(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET PalkkaVuosi = ?"), {vuosi});
    });
}

bool PerustaPalkkalajit(Database &db, int aloitusVuosi, int malliNro)
{
    return siemen(db, QStringLiteral("PerustaPalkkalajit (insert) / "), [&] {
        const int malli = rivimaara(db, QStringLiteral("VN_PalkkalajiKartat"), malliNro) < 10 ? yleinenMalli : malliNro;
        QStringList kentat = yhteisetKentat(QStringLiteral("VN_PALKKALAJIT"), QStringLiteral("VN_PalkkalajiKartat"));
        poistaKentta(kentat, QStringLiteral("PLPalkkaVuosi"));
        db.execute(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, %1) SELECT ?, %1 FROM %2 WHERE MalliNro = ?")
                       .arg(sarakkeet(kentat), perusTaulu(QStringLiteral("VN_PalkkalajiKartat"))),
                   {aloitusVuosi, malli});
        // The chart's prices are of one year; the start year's own come from
        // the yearly values, as at the change of pay year.
        AsetaVuodenHinnat(db, aloitusVuosi);
    });
}

namespace {

bool perustaPaivakirjanKartta(Database &db, const QString &taulu, const QString &lahde, int malliNro)
{
    return siemen(db, taulu + QStringLiteral(" (insert) / "), [&] {
        const int malli = rivimaara(db, lahde, malliNro) == 0 ? yleinenMalli : malliNro;
        const QString kentat = sarakkeet(yhteisetKentat(taulu, lahde));
        db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE MalliNro = ?")
                       .arg(yritysTaulu(taulu), kentat, perusTaulu(lahde)),
                   {malli});
    });
}

} // namespace

bool PerustaTLajit(Database &db, int malliNro)
{
    return perustaPaivakirjanKartta(db, QStringLiteral("VN_PK_TLajit"), QStringLiteral("VN_PK_TLajit_P"), malliNro);
}

bool PerustaYksikot(Database &db, int malliNro)
{
    return perustaPaivakirjanKartta(db, QStringLiteral("VN_PK_Yksikot"), QStringLiteral("VN_PK_Yksikot_P"), malliNro);
}

bool KopioiKerailyPalkkaLajit(Database &db, int malliNro, bool poista)
{
    try {
        Transaction osa(db);
        const QVariant vuosi = db.scalar(QStringLiteral("SELECT PalkkaVuosi FROM VN_OHJAUSTIEDOT"));
        if (poista)
            db.execute(QStringLiteral("DELETE FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = ?"), {vuosi});
        const QString lahde = perusTaulu(QStringLiteral("VN_KerailyPalkkaLajit"));
        const int malli = rivimaara(db, QStringLiteral("VN_KerailyPalkkaLajit"), malliNro) == 0 ? yleinenMalli : malliNro;
        db.execute(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) "
                                  "SELECT D1.PLPalkkavuosi, D1.PLNro, D1.KLTunnus FROM %1 D1 WHERE D1.MalliNro = ?")
                       .arg(lahde),
                   {malli});
        db.execute(QStringLiteral("UPDATE VN_KerailyPalkkaLajit SET PLPalkkavuosi = ? WHERE PLPalkkavuosi IS NULL"), {vuosi});
        osa.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

namespace {

bool taytaKirjanpitotaulu(Database &db, const QString &taulu, int malliNro)
{
    const int kartta = malliNro >= 1 && malliNro <= 510 ? malliNro : 311;
    return siemen(db, QStringLiteral("Create_%1_Table : %2,%3 / ").arg(taulu, db.folder(), PerusteHakemisto), [&] {
        if (taulu == QLatin1String("TiliK"))
            kopioiTilikartta(db, kartta);
        else
            kopioiKaikki(db, taulu);
    });
}

} // namespace

bool LuoKirjanpitotaulu(Database &db, const QString &taulu, int malliNro)
{
    const TableDef *kuvaus = schema::companyTable(taulu);
    Transaction luonti(db);
    Schema::createTable(db, *kuvaus);
    const bool ok = taytaKirjanpitotaulu(db, kuvaus->name, malliNro);
    luonti.commit();
    return ok;
}

bool PerustaYrityksenAineisto(const QString &dir, int aloitusVuosi, int malliNro)
{
    const OdotusKursori kursori;
    if (!QFileInfo(dir).isDir())
        throw std::runtime_error((QStringLiteral("Yrityshakemisto \"") + dir
                                  + QStringLiteral("\" puuttuu! Aineiston muodostus peruutettu!"))
                                     .toStdString());

    // The database holds identity codes, bank accounts and wages: a new one
    // is its owner's only, and SQLite gives its journals the same permissions.
    const QString tiedosto = IncludeTrailingPathDelimiter(dir) + Database::FileName;
    if (!QFileInfo::exists(tiedosto)) {
        QFile uusi(tiedosto);
        if (!uusi.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw std::runtime_error(QStringLiteral("Tiedostoa %1 ei voi luoda: %2").arg(tiedosto, uusi.errorString()).toStdString());
    }
    Database db;
    db.open(dir);
    db.attachReadOnly(perus, PerusteHakemisto);
    QStringList rekisteroitavat;
    {
        Transaction luonti(db);
        for (const TableDef &taulu : schema::companyTables()) {
            const bool kirjanpito = taulu.name == QLatin1String("TiliK") || taulu.name == QLatin1String("ALV")
                                    || taulu.name == QLatin1String("ALVRyhma");
            rekisteroitavat += taulu.name;
            if (Schema::tableExists(db, taulu.name)) {
                if (kirjanpito)
                    continue;
            } else {
                Schema::createTable(db, taulu);
                if (kirjanpito) {
                    taytaKirjanpitotaulu(db, taulu.name, malliNro);
                    continue;
                }
                LisaaAlkurivit(db, taulu.name);
            }
            if (taulu.name == QLatin1String("VN_LASKENTATIEDOT"))
                PerustaLASKENTATIEDOT(db, aloitusVuosi);
            else if (taulu.name == QLatin1String("VN_OHJAUSTIEDOT"))
                AsetaOhjausPalkkavuosi(db, aloitusVuosi);
            else if (taulu.name == QLatin1String("VN_PALKKALAJIT"))
                PerustaPalkkalajit(db, aloitusVuosi, malliNro);
            else if (taulu.name == QLatin1String("VN_PK_TLajit"))
                PerustaTLajit(db, malliNro);
            else if (taulu.name == QLatin1String("VN_PK_Yksikot"))
                PerustaYksikot(db, malliNro);
            else if (taulu.name == QLatin1String("VN_KerailyPalkkaLajit"))
                KopioiKerailyPalkkaLajit(db, malliNro, false);
        }
        const QString tili = sotuTili(malliNro);
        if (!tili.isEmpty())
            db.execute(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = ? WHERE PalkkaVuosi = ?"),
                       {tili, aloitusVuosi});
        luonti.commit();
    }
    const QString kuvaus = yritystyyppi(db, malliNro);
    db.close();
    kirjoitaTiedotDat(dir, malliNro, kuvaus, rekisteroitavat);
    return true;
}
