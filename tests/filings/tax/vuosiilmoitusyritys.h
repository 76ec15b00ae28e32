#pragma once

// The small company of the annual notification's tests, the same pays in
// each pay year asked for (the figures below are those of one year):
//
//  1 Aalto Aino, 010170-123F, wages (1100): pays on 31.3. (approved) and
//    30.6. (paid), and one in progress on 31.7. that does not count.
//    Gross 4100,50, tax 820,10, employee's payments 307,54, car benefit
//    300,00, exempt 95,80 of which 52,80 km allowance (120 km), full-day
//    allowance 43,00, wages free of the employer's contribution 250,00;
//    car benefit marks: free car (VuosiIlm24), age group "b".
//  2 Berg Bo, born 15.3.1985 ("15031985"), taxed at source (1310), a
//    foreign address in Sweden: gross 3000,00, benefits 200,00, tax
//    1120,00, health insurance 50,00, pension 180,00 and unemployment
//    insurance 40,00, 20 days.
//  3 Cruz Carlos, "150385-UUUU", taxed at source (1320), a Finnish address:
//    gross 1500,00, tax 525,00, foreign-work deduction 100,00.
//  4 Urakointi Oy, business ID 7654321-2, not in the prepayment register,
//    work compensation (4122): 1000,00 with 130,00 withheld on 10.3. and
//    500,00 without withholding on 20.5.
//  5, 6 Mäkinen Matti, both rows 120480-456A (1200): 800,00 / 160,00 on
//    28.2. and 700,00 / 140,00 on 31.8.
//
//  7 Rekisteri Oy, business ID 2345678-9, in the prepayment register (4121):
//    800,00 without withholding on 12.4., which the notification leaves out.
//
// The payment kinds and their codes are those shipped in the base data.
// The payer is 1234567-1, the tax contact Liisa Laskija, 040 123.

#include "toimitetutsuorituslajit.h"
#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

class VuosiIlmoitusYritys {
public:
    explicit VuosiIlmoitusYritys(const QList<int> &vuodet = {2015, 2016, 2017})
    {
        m_nimi = QCoreApplication::applicationName();
        m_versio = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2016.41.0.0"));
        toimitetutSuorituslajit(yritys.perusHakemisto());
        yritys.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila Oy', '1234567-1')"));
        const QString henkilo = QStringLiteral(
            "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, LahiOs, PostiNro, PostiPaikka, UlkomLahiOs, "
            "UlkomPostiNro, UlkomKaupunki, UlkomHetu, Maatunnus, VuosiIlm23, VuosiIlm24) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const QVariant e;
        yritys.sql(henkilo, {1, "Aalto", "Aino", "010170-123F", "Kotitie 1", "60100", "Seinäjoki", e, e, e, e, "FI", "b", 1});
        yritys.sql(henkilo, {2, "Berg", "Bo", "15031985", e, e, e, "Storgatan 1", "11122", "Stockholm", "850315-1234", "SE",
                             e, 0});
        yritys.sql(henkilo, {3, "Cruz", "Carlos", "150385-UUUU", "Peltotie 3", "61800", "Kauhajoki", e, e, e, e, e, e, 0});
        yritys.sql(henkilo, {4, "Urakointi Oy", e, "7654321-2", e, e, e, e, e, e, e, e, e, 0});
        yritys.sql(henkilo, {5, "Mäkinen", "Matti", "120480-456A", e, e, e, e, e, e, e, e, e, 0});
        yritys.sql(henkilo, {6, "Mäkinen", "Matti", "120480-456A", e, e, e, e, e, e, e, e, e, 0});
        yritys.sql(henkilo, {7, "Rekisteri Oy", e, "2345678-9", e, e, e, e, e, e, e, e, e, 0});
        for (int vuosi : vuodet)
            lisaaVuodenPalkat(vuosi);
        yritys.avaa();
        ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
        OhjaustiedotOlio = ohjaus.get();
        ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloNimi, QStringLiteral("Liisa Laskija"));
        ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, QStringLiteral("040 123"));
    }

    ~VuosiIlmoitusYritys()
    {
        OhjaustiedotOlio = nullptr;
        ohjaus.reset();
        QCoreApplication::setApplicationName(m_nimi);
        QCoreApplication::setApplicationVersion(m_versio);
    }

    void lisaaPalkka(int nro, int tekija, int laji, int vaihe, const QDate &pvm, const QMap<QString, double> &summat)
    {
        QString sarakkeet = QStringLiteral("PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm");
        QString paikat = QStringLiteral("?, ?, ?, ?, ?, ?");
        QVariantList arvot{nro, pvm.year(), tekija, laji, vaihe, pvm};
        for (auto it = summat.cbegin(); it != summat.cend(); ++it) {
            sarakkeet += QStringLiteral(", ") + it.key();
            paikat += QStringLiteral(", ?");
            arvot << it.value();
        }
        yritys.sql(QStringLiteral("INSERT INTO VN_PALKAT (%1) VALUES (%2)").arg(sarakkeet, paikat), arvot);
    }

    PalkkaYritys yritys;
    std::unique_ptr<TVXOhjaustiedot> ohjaus;

private:
    void lisaaVuodenPalkat(int y)
    {
        const int n = y * 100;
        lisaaPalkka(n + 1, 1, 1100, 1, QDate(y, 3, 31),
                    {{"Brutto", 2000.00}, {"Vero", 400.00}, {"Tja16", 150.00}, {"AutoEtu", 300.00}, {"KmYhteensa", 120},
                     {"KmRahana", 52.80}, {"VeroVapYht", 95.80}, {"KokoPvRaha", 43.00}, {"EPASotuton", 250.00},
                     {"Sotu", 43.20}});
        lisaaPalkka(n + 2, 1, 1100, 2, QDate(y, 6, 30), {{"Brutto", 2100.50}, {"Vero", 420.10}, {"Tja16", 157.54}});
        lisaaPalkka(n + 3, 1, 1100, 0, QDate(y, 7, 31), {{"Brutto", 999.00}, {"Vero", 99.00}});
        lisaaPalkka(n + 4, 2, 1310, 1, QDate(y, 4, 15),
                    {{"Brutto", 3000.00}, {"LuonEdYhteensa", 200.00}, {"Vero", 1120.00}, {"SvMaksu", 50.00},
                     {"TELTt", 180.00}, {"TVMTt", 40.00}, {"Pvm_kpl", 20}});
        lisaaPalkka(n + 5, 3, 1320, 1, QDate(y, 5, 15), {{"Brutto", 1500.00}, {"Vero", 525.00}, {"UlkOpVah", 100.00}});
        lisaaPalkka(n + 6, 4, 4122, 1, QDate(y, 3, 10), {{"Brutto", 1000.00}, {"Vero", 130.00}});
        lisaaPalkka(n + 7, 4, 4122, 1, QDate(y, 5, 20), {{"Brutto", 500.00}, {"Vero", 0.0}});
        lisaaPalkka(n + 10, 7, 4121, 1, QDate(y, 4, 12), {{"Brutto", 800.00}, {"Vero", 0.0}});
        lisaaPalkka(n + 8, 5, 1200, 1, QDate(y, 2, 28), {{"Brutto", 800.00}, {"Vero", 160.00}});
        lisaaPalkka(n + 9, 6, 1200, 1, QDate(y, 8, 31), {{"Brutto", 700.00}, {"Vero", 140.00}});
    }

    QString m_nimi;
    QString m_versio;
};
