#include "data/paivitys/palkkalajikorjaukset.h"

#include "data/dmodvn.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/paivitysyksikko.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace {

// A statement whose failure is reported with `etuliite` and does not stop the caller.
bool aja(Database &db, const QString &etuliite, const QString &sql, const QVariantList &arvot = {})
{
    try {
        db.execute(sql, arvot);
        return true;
    } catch (const std::exception &e) {
        IlmoitaPaivitys(etuliite + virheTeksti(e), 0);
        return false;
    }
}

} // namespace

int HaeMalliNro()
{
    bool ok = false;
    const int malli = Paivitys::LueTiedot(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), QStringLiteral("999")).toInt(&ok);
    if (!ok) {
        TDModVN::Ilmoita(QStringLiteral("HaeMalliNro: ") + QStringLiteral("ei ole kokonaisluku"), 0);
        return 999;
    }
    return malli;
}

bool PaivitaUudetPalkkalajit()
{
    Database &db = *Paivitys::dbpv;
    bool ok = false;
    int malli = Paivitys::LueTiedot(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), QStringLiteral("999")).toInt(&ok);
    if (!ok) {
        IlmoitaPaivitys(QStringLiteral("PaivitaUudetPalkkalajit (2): ei ole kokonaisluku"), 0);
        return false;
    }
    QList<int> vuodet;
    try {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM PerusDB.VN_PalkkalajiKartat WHERE MalliNro = ?"), {malli}).toInt() == 0)
            malli = 999;
    } catch (const std::exception &e) {
        IlmoitaPaivitys(QStringLiteral("PaivitaUudetPalkkalajit (3): ") + virheTeksti(e), 0);
        return false;
    }
    QVariant nykyinen;
    try {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_OHJAUSTIEDOT")).toInt() != 1)
            throw std::runtime_error("Virhe luettaessa nykyistä palkkavuotta ohjaustiedoista");
        nykyinen = db.scalar(QStringLiteral("SELECT PalkkaVuosi FROM VN_OHJAUSTIEDOT"));
    } catch (const std::exception &e) {
        IlmoitaPaivitys(QStringLiteral("PaivitaUudetPalkkalajit (2): ") + virheTeksti(e), 0);
        return false;
    }
    try {
        Statement q = db.prepare(QStringLiteral("SELECT DISTINCT PLPalkkaVuosi FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi >= ?"));
        q.bind(1, nykyinen);
        while (q.step())
            vuodet << q.integer(0);
    } catch (const std::exception &e) {
        IlmoitaPaivitys(QStringLiteral("PaivitaUudetPalkkalajit (3): ") + virheTeksti(e), 0);
        return false;
    }
    for (int vuosi : std::as_const(vuodet)) {
        if (!PaivitaUudetPalkkalajitVuodelle(vuosi, malli))
            return false;
    }
    return true;
}

bool PaivitaUudetPalkkalajitVuodelle(int vuosi, int malli)
{
    Database &db = *Paivitys::dbpv;
    try {
        // The columns both tables have, by the company table's real layout.
        const TableDef yritys = Schema::readTable(db, QStringLiteral("VN_PALKKALAJIT"));
        const TableDef *perus = schema::baseDataTable(QStringLiteral("VN_PalkkalajiKartat"));
        QStringList kentat;
        for (const FieldDef &f : yritys.fields) {
            if (f.name.compare(QLatin1String("PLPalkkaVuosi"), Qt::CaseInsensitive) != 0 && perus->fieldIndex(f.name) >= 0)
                kentat << quoteIdentifier(f.name);
        }
        const QString sarakkeet = kentat.join(QStringLiteral(", "));
        Transaction lisays(db);
        db.execute(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, %1) SELECT ?, %1 FROM PerusDB.VN_PalkkalajiKartat "
                                  "WHERE MalliNro = ? AND PLNro NOT IN (SELECT PLNro FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ?)")
                       .arg(sarakkeet),
                   {vuosi, malli, vuosi});
        lisays.commit();
    } catch (const std::exception &e) {
        IlmoitaPaivitys(QStringLiteral("PaivitaUudetPalkkalajitVuodelle (2): ") + virheTeksti(e), 0);
        return false;
    }
    IlmoitaPaivitys(QStringLiteral("Palkkalajit päivitetty vuodelle ") + QString::number(vuosi), 2);
    return true;
}

void PaivitaPalkkalajitPoista3510()
{
    if (aja(*Paivitys::dbpv, QStringLiteral("PaivitaPalkkalajitPoista3510: "),
            QStringLiteral("DELETE FROM VN_PALKKALAJIT WHERE PLNro = 3510")))
        IlmoitaPaivitys(QStringLiteral("Palkkalaji 3510 poistettu."), 2);
}

void PaivitaPalkkalajitRavintoetu2004()
{
    if (aja(*Paivitys::dbpv, QString(),
            QStringLiteral("UPDATE VN_PALKKALAJIT SET PLAHinta = 4.70 WHERE PLNro = 3500 AND PLPalkkaVuosi >= 2004")))
        IlmoitaPaivitys(QStringLiteral("Vuoden 2004 ravintoedun verotusarvo korjattu (->4,70 €)."), 2);
}

bool PaivitaLaskentatiedotOletusSvMaksu()
{
    return aja(*Paivitys::dbpv, QStringLiteral("PaivitaLaskentatiedotOletusSvMaksu: "),
               QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TekijaSvMaksuPros = 1.5"));
}

void VX200711Muunnokset(Database &db, bool ilmoitukset, int alkaen)
{
    struct Muunnos {
        const char *ilmoitus;
        const char *virhe;
        QStringList lauseet;
    };
    const Muunnos muunnokset[] = {
        {"Laitetaan puuttuva henkilöpiiri", "Laitetaan puuttuva henkilöpiiri: ",
         {QStringLiteral("UPDATE VN_PALKAT SET HenkiloPiiri = '1' WHERE PalkkaVuosi = 2007")}},
        {"Laitetaan puuttuva henkilöpiiri ja vak 2&3->1", "Laitetaan puuttuva henkilöpiiri 2&3 vak. ->1: ",
         {QStringLiteral("UPDATE VN_HENKILOT SET HenkiloPiiri = '1'"),
          QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = 1 WHERE ElakeVakuutus = 2 OR ElakeVakuutus = 3")}},
        {"Muutetaan 8210,8220,8230 nimet", "Muutetaan 8210,8220,8230 nimet: ",
         {QStringLiteral("UPDATE VN_PALKKALAJIT SET PLNimi = 'Työntekijän eläkemaksu' WHERE PLPalkkaVuosi = 2007 "
                         "AND (PLNro = 8210 OR PLNro = 8220 OR PLNro = 8230)")}},
        {"Muutetaan PLLaskeSotu = 0, PLLaskeElake = 0, PlLaskeTVM = 0", "pv_VN_PalkaLajit (3200 & 3700): ",
         {QStringLiteral("UPDATE VN_PALKKALAJIT SET PLLaskeSotu = 0, PLLaskeElake = 0, PLLaskeTVM = 0 "
                         "WHERE PLPalkkaVuosi = 2007 AND (PLNro = 3200 OR PLNro = 3700)")}},
    };
    for (int i = alkaen; i < 4; ++i) {
        const Muunnos &m = muunnokset[i];
        if (ilmoitukset)
            IlmoitaPaivitys(QString::fromUtf8(m.ilmoitus), 2);
        for (const QString &lause : m.lauseet)
            aja(db, QString::fromUtf8(m.virhe), lause);
    }
}

void VX200711Fix(Database &db, const QString &yritysHakemisto)
{
    TXIniFile tiedot(TiedotDatPath(yritysHakemisto));
    if (!tiedot.readString(QStringLiteral("VEXARO"), QStringLiteral("VX200711Fix"), QString()).isEmpty())
        return;
    {
        Transaction muunnos(db);
        VX200711Muunnokset(db, false);
        muunnos.commit();
    }
    tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("VX200711Fix"), TiedotDatHetki(Clock::now()));
    IlmoitaPaivitys(QStringLiteral("Tehtiin 2006 -> 2007 vaihtotoimenpiteet ohjaustiedoista"), 2);
}
