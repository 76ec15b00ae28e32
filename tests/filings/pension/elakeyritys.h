#pragma once

// A company for the tests of the pension files: employees of two person
// groups and of the LEL and TaEL insurances, their pays with pension wages,
// the data module open on it, the control data in its folder and the
// message boxes recorded.

#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"
#include "filings/payments/muistio.h"

#include <QDir>
#include <QFile>
#include <memory>

// Records the boxes instead of showing them.
class TallentavaMuistio : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        (laji == MuistioLaji::Virhe ? virheet : ilmoitukset) << viesti;
        return 0x00000400; // QMessageBox::Ok
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
    QStringList virheet, ilmoitukset;
};

struct ElakeTyontekija {
    int nro;
    QString sukunimi, etunimet, hetu, sukupuoli;
    QString piiri;          // person group
    int vakuutus;           // 1 TyEL, 2 LEL, 3 TaEL
    QDate tullut, lopetus, tyelAlkaa;
    QString lisanimi = {};
};

class ElakeYritys {
public:
    ElakeYritys()
    {
        AsetaMuistioEsittaja(&muistio);
        AsetaMuistioLoki([](const QString &, int) {});
        y.sql(QStringLiteral("INSERT INTO VN_HenkiloPiiri (Nro, Nimi, Sopimusnro) VALUES ('1', 'Vakituiset', "
                             "'12-3456789'), ('2', 'Kausi väki', '98-7654321')"));
        y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Testitila Oy', "
                             "'1234567-1')"));
        y.sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET LELNro = '11122233', TaELNro = '44455566'"));
    }

    ~ElakeYritys()
    {
        OhjaustiedotOlio = nullptr;
        ohjaus.reset();
        AsetaMuistioEsittaja(nullptr);
        AsetaMuistioLoki({});
    }

    void lisaa(const ElakeTyontekija &t) const
    {
        y.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Lisanimi, Hetu, Sukupuoli, "
                             "HenkiloPiiri, ElakeVakuutus, Tullut_pvm, Lopetus_pvm, TyELVakAlkaa) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {t.nro, t.sukunimi, t.etunimet, t.lisanimi, t.hetu, t.sukupuoli, t.piiri, t.vakuutus, paiva(t.tullut),
               paiva(t.lopetus), paiva(t.tyelAlkaa)});
    }

    // A pay of the employee with its TyEL, LEL or TaEL wage and contributions
    // (the employee's and the employer's parts), in the employee's group.
    void palkka(int palkkaNro, int tekija, const QDate &maksettu, int vaihe, double elakepalkka,
                double tyontekijanMaksu = 0, double tyonantajanMaksu = 0) const
    {
        const int vakuutus = y.arvo(QStringLiteral("SELECT ElakeVakuutus FROM VN_HENKILOT WHERE TekijaNro = ?"),
                                    {tekija}).toInt();
        const QString piiri = y.arvo(QStringLiteral("SELECT HenkiloPiiri FROM VN_HENKILOT WHERE TekijaNro = ?"),
                                     {tekija}).toString();
        const QString tt = vakuutus == 2 ? QStringLiteral("LELTt") : vakuutus == 3 ? QStringLiteral("TaELtt")
                                                                                     : QStringLiteral("TELTt");
        const QString ta = vakuutus == 2 ? QStringLiteral("LELTa") : vakuutus == 3 ? QStringLiteral("TaELTa")
                                                                                     : QStringLiteral("TELTa");
        y.sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, "
                             "LoppuuPvm, KuittausPvm, Pvaihe, HenkiloPiiri, Brutto, EPA, EPAElakePalkka, %1, %2) "
                             "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(tt, ta),
              {palkkaNro, maksettu.year(), tekija, maksettu.addDays(-13), maksettu, maksettu, vaihe, piiri,
               elakepalkka, elakepalkka, elakepalkka, tyontekijanMaksu, tyonantajanMaksu});
    }

    // Opens the data module and the control data.
    void avaa()
    {
        y.avaa();
        ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
        OhjaustiedotOlio = ohjaus.get();
    }

    // The TyEL folder and a file in it.
    QString kansio() const { return OhjaustiedotOlio->GetTyelIlmoitusPolku(); }
    QString tiedosto(const QString &nimi) const { return QDir(kansio()).filePath(nimi); }
    // The records of a file: its bytes split at CR LF, the last one ended too.
    static QStringList tietueet(const QString &polku)
    {
        QFile f(polku);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<puuttuu>")};
        QString teksti = QString::fromLatin1(f.readAll());
        if (!teksti.endsWith(QStringLiteral("\r\n")))
            return {QStringLiteral("<ei CR LF lopussa>")};
        teksti.chop(2);
        QStringList rivit = teksti.split(QStringLiteral("\r\n"));
        for (QString &rivi : rivit)
            if (rivi.contains(u'\r') || rivi.contains(u'\n'))
                rivi += QStringLiteral("<CR tai LF yksinään>");
        return rivit;
    }

    static QVariant paiva(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

    PalkkaYritys y;
    TallentavaMuistio muistio;
    std::unique_ptr<TVXOhjaustiedot> ohjaus;
};
