/*
 * Builds a test company fixture in the company directory. The constructor sets NykyinenPalkkavuosi
 * to 2017, creates and seeds ledger tables, adds VN_LASKENTATIEDOT rows for 2017 and 2016, one
 * person, and four VN_PALKKALAJIT rows, then writes the TK period to the ini file. Tests add
 * records with lisaaPalkka, read the vien table back as text with viennit, and use kesakuu to fill
 * a TDmKPSiirto for June 2017. The destructor sets NykyinenPalkkavuosi back to 0.
 */
#include "kirjanpitoyritys.h"

#include "framework/company/tiedotdat.h"
#include "platform/ini/inifile.h"

KirjanpitoYritys::KirjanpitoYritys()
{
    NykyinenPalkkavuosi = 2017;
    luoKirjanpito(yritysHakemisto());
    sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (Palkkavuosi, TantajaSotuTili) VALUES (2017, '6410')"));
    sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (Palkkavuosi, TantajaSotuTili) VALUES (2016, '6400')"));
    lisaaHenkilo(1, QStringLiteral("Aho"), QStringLiteral("Anna"));
    const QList<std::tuple<int, QString, QString>> lajit = {
        {Tuntipalkka, QStringLiteral("Tuntipalkka"), QStringLiteral("4000")},
        {Ennakonpidatys, QStringLiteral("Ennakonpidätys"), QStringLiteral("2930")},
        {Myyntipalkkio, QStringLiteral("Myyntipalkkio"), QStringLiteral("4100")},
        {Paivaraha, QStringLiteral("Päiväraha"), QString()},
    };
    // An empty account string is stored as NULL, so only the Paivaraha type is inserted with no
    // PLTiliNro.
    for (const auto &[nro, nimi, tili] : lajit)
        sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTiliNro) VALUES (2017, ?, ?, ?)"),
            {nro, nimi, tili.isEmpty() ? QVariant() : QVariant(tili)});
    asetaTilikausi(QStringLiteral("TK"), 2017, 1, 2017, 12);
}

KirjanpitoYritys::~KirjanpitoYritys()
{
    NykyinenPalkkavuosi = 0;
}

void KirjanpitoYritys::luoKirjanpito(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    // Each table is created only when it is absent, so an existing table in the directory is kept.
    for (const char *nimi : {"vien", "toslaji"}) {
        if (!Schema::tableExists(db, QLatin1String(nimi)))
            Schema::createTable(db, *schema::bookkeepingTable(QLatin1String(nimi)));
    }
    for (const char *nimi : {"TiliK", "ALV"}) {
        if (!Schema::tableExists(db, QLatin1String(nimi)))
            Schema::createTable(db, *schema::bookkeepingTable(QLatin1String(nimi)));
    }
    // All seed rows below go in one transaction and are committed together at the end.
    Transaction t(db);
    // Account 4100 points at ALVTili 2939 and ALVRyhmaID 1, which matches the ALV row inserted
    // below (group 1, 24 percent). Account 6410 has Vtili 2940.
    const QList<QVariantList> tilit = {
        // TiliNro, Selite, Vtili, ALVTili, ALVRyhmaID, Kaytossa, D_k, TaseL, RiviLaji (0 account), TS
        {"1910", "Pankkitili", {}, {}, {}, "K", {}, "1", 0, 1},
        {"2930", "Ennakonpidätysvelka", {}, {}, {}, "K", {}, "2", 0, 1},
        {"2939", "Arvonlisäverovelka", {}, {}, {}, "E", {}, "2", 0, 1},
        {"2940", "Sotuvelka", {}, {}, {}, "E", {}, "2", 0, 1},
        {"3100", "Myyntituotot", {}, {}, {}, "K", "K", {}, 0, 8},
        {"4000", "Palkat", {}, {}, {}, "K", "D", {}, 0, 1},
        {"4100", "Myyntipalkkiot", {}, "2939", 1, "K", "D", {}, 0, 1},
        {"6410", "Sosiaaliturvamaksut", "2940", {}, {}, "K", "D", {}, 0, 1},
    };
    for (const QVariantList &t : tilit)
        db.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, Vtili, ALVTili, ALVRyhmaID, Kaytossa, D_k, TaseL, "
                                  "RiviLaji, TS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   t);
    db.execute(QStringLiteral("INSERT INTO ALV (N, ALVPro, Nimi, VoimassaoloAlku, ALVRyhmaID) "
                              "VALUES ('A', 24, 'Yleinen', '2013-01-01', 1)"));
    // Both toslaji rows go in one statement: type 1 starts at 100 and type 2 starts at 500.
    db.execute(QStringLiteral("INSERT INTO toslaji (TLaji, Selite, Alku) VALUES (1, 'Muistio', 100), (2, 'Palkat', 500)"));
    t.commit();
}

// Opens its own connection and runs the inner overload and the UPDATE in one transaction. The
// UPDATE replaces the PVaihe 2 and KPVaihe 0 that the inner insert writes. An empty valittu is
// stored as NULL.
void KirjanpitoYritys::lisaaPalkka(int palkkaNro, const QDate &kuittaus, const QList<QPair<int, double>> &rivit,
                                   double sotu, int pVaihe, int kpVaihe, const QString &valittu)
{
    Database db;
    db.open(yritysHakemisto());
    Transaction t(db);
    lisaaPalkka(db, palkkaNro, kuittaus, rivit, sotu);
    db.execute(QStringLiteral("UPDATE VN_PALKAT SET PVaihe = ?, KPVaihe = ?, Valittu = ? WHERE PalkkaNro = ?"),
               {pVaihe, kpVaihe, valittu.isEmpty() ? QVariant() : valittu, palkkaNro});
    t.commit();
}

void KirjanpitoYritys::lisaaPalkka(Database &db, int palkkaNro, const QDate &kuittaus,
                                   const QList<QPair<int, double>> &rivit, double sotu)
{
    // netto adds up the row amounts as they are given. For example, rows (Tuntipalkka, 1000) and
    // (Ennakonpidatys, -200) give 800, which is written as both SaaRahaa and Brutto.
    double netto = 0;
    int nro = 0;
    // PrNro counts from 1 in list order. PrTekijaNro is always 1, the person added in the
    // constructor.
    for (const auto &[laji, summa] : rivit) {
        db.execute(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrYhteensa) "
                                  "VALUES (?, 1, ?, ?, ?)"),
                   {palkkaNro, ++nro, laji, summa});
        netto += summa;
    }
    db.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, KuittausPvm, SaaRahaa, "
                              "Brutto, Sotu, PVaihe, KPVaihe) VALUES (?, 2017, 1, 'Aho Anna', ?, ?, ?, ?, 2, 0)"),
               {palkkaNro, kuittaus, netto, netto, sotu});
}

// Each argument becomes an integer key named with the prefix. For example, with "TK" the keys are
// TKAlkuVuosi=2017, TKAlkuKuukausi=1, TKLoppuVuosi=2017 and TKLoppuKuukausi=12, all in the fixed
// section.
void KirjanpitoYritys::asetaTilikausi(const QString &etuliite, int alkuVuosi, int alkuKk, int loppuVuosi,
                                      int loppuKk) const
{
    IniFile ini(TiedotDatPath(YritysHakemisto));
    const QString osio = QStringLiteral("Fenmora");
    ini.writeInteger(osio, etuliite + QStringLiteral("AlkuVuosi"), alkuVuosi);
    ini.writeInteger(osio, etuliite + QStringLiteral("AlkuKuukausi"), alkuKk);
    ini.writeInteger(osio, etuliite + QStringLiteral("LoppuVuosi"), loppuVuosi);
    ini.writeInteger(osio, etuliite + QStringLiteral("LoppuKuukausi"), loppuKk);
}

QStringList KirjanpitoYritys::viennit(const QString &hakemisto) const
{
    Database db;
    db.open(hakemisto.isEmpty() ? yritysHakemisto() : hakemisto);
    Statement s = db.prepare(QStringLiteral("SELECT TL, TNro, RNro, Tilinro, Summa, ALVSumma, Bruttosumma, Selite "
                                            "FROM vien ORDER BY TL, TNro, RNro"));
    QStringList tulos;
    while (s.step())
        tulos << QStringLiteral("%1/%2/%3 %4 %5 %6 %7 %8")
                     .arg(s.text(0), s.text(1), s.text(2), s.text(3), QString::number(s.real(4), 'f', 2),
                          QString::number(s.real(5), 'f', 2), QString::number(s.real(6), 'f', 2), s.text(7));
    return tulos;
}

// Sets a Jakso selection covering all of June 2017, dates the document on the last day, and pays
// from account 1910, which is seeded by luoKirjanpito.
void KirjanpitoYritys::kesakuu(TDmKPSiirto &siirto)
{
    siirto.TositePvm = QDate(2017, 6, 30);
    siirto.Maksutili = QStringLiteral("1910");
    siirto.Ehto.valinta = KPSiirtoEhto::Valinta::Jakso;
    siirto.Ehto.alku = QDate(2017, 6, 1);
    siirto.Ehto.loppu = QDate(2017, 6, 30);
}
