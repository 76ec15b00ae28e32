#pragma once

// A company with a bank account, a bank program and two employees with marked
// approved pays, the data module opened on it and the payment code's message
// boxes recorded.

#include "data/palkkayritys.h"
#include "filings/payments/muistio.h"
#include "framework/controls/luopuminen.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Records the boxes and the question before typed changes are given up; a
// question is answered Yes unless its text starts with one of `ei` (then No,
// or "Peruuta" for giving typed changes up).
class MuistioKirjaaja : public MuistioEsittaja {
public:
    MuistioKirjaaja()
    {
        AsetaMuistioEsittaja(this);
        AsetaLuopumisVastaaja([this](const QString &kysymys) {
            kysymykset << kysymys;
            return !kielletty(kysymys);
        });
    }
    ~MuistioKirjaaja() override
    {
        AsetaMuistioEsittaja(nullptr);
        AsetaLuopumisVastaaja(nullptr);
    }

    int naytaLaatikko(MuistioLaji laji, const QString &viesti) override
    {
        if (laji == MuistioLaji::Virhe)
            virheet << viesti;
        else if (laji == MuistioLaji::Ilmoitus)
            ilmoitukset << viesti;
        else
            kysymykset << viesti;
        if (laji != MuistioLaji::Kysymys)
            return QMessageBox::Ok;
        return kielletty(viesti) ? QMessageBox::No : QMessageBox::Yes;
    }
    void naytaMuistio(const QStringList &rivit, const QString &) override { muistio = rivit; }

    QStringList virheet;
    QStringList ilmoitukset;
    QStringList kysymykset;
    QStringList ei;
    QStringList muistio;

private:
    bool kielletty(const QString &kysymys) const
    {
        for (const QString &alku : ei) {
            if (kysymys.startsWith(alku))
                return true;
        }
        return false;
    }
};

// Runs `tyo` in a child process in which no file may grow beyond 1000 bytes,
// as on a full disk; `valmistele` runs there first, without the limit. The
// child's answer; false when it did not end normally.
inline bool TaydellaLevylla(const std::function<void()> &valmistele, const std::function<bool()> &tyo)
{
    const pid_t lapsi = fork();
    if (lapsi == 0) {
        // The child never returns into the test runner.
        try {
            signal(SIGXFSZ, SIG_IGN);
            valmistele();
            const rlimit raja{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &raja);
            _exit(tyo() ? 0 : 1);
        } catch (const std::exception &e) {
            fprintf(stderr, "%s\n", e.what());
            _exit(2);
        }
    }
    int tila = 0;
    return lapsi > 0 && waitpid(lapsi, &tila, 0) == lapsi && WIFEXITED(tila) && WEXITSTATUS(tila) == 0;
}

class MaksuYritys : public PalkkaYritys {
public:
    static inline const QString TiliIBAN = QStringLiteral("FI2112345600000785");
    static inline const QString IBAN1 = QStringLiteral("FI5350000120000010");
    static inline const QString IBAN2 = QStringLiteral("FI0380001700000012");

    MaksuYritys()
        : m_ulos(QDir::tempPath() + QStringLiteral("/ma-XXXXXX"))
    {
        sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Testitila Oy')"));
        sql(QStringLiteral("INSERT INTO PTILIT (TilinNro, TilinNimi, IBANTilinumero, BICKoodi, TunnusSepa, MAPolku, "
                           "PankkiOhjelma) VALUES ('123456-785', 'Käyttötili', ?, 'NDEAFIHH', '123456789', ?, 9)"),
            {TiliIBAN, ulos()});
        sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Pankkitili = 1"));
        Database asetus;
        asetus.open(QDir(yritysHakemisto()).filePath(QStringLiteral("../asetus")));
        asetus.execute(QStringLiteral("INSERT INTO OR_POhj (Nro, Nimi, Ohjelma, MAPolku, MANimi, LMPTyyppi) "
                                      "VALUES (9, 'Verkkopankki', '', ?, 'palkat.xml', 0)"),
                       {ulos()});
        lisaaTyontekija(1, QStringLiteral("Aalto"), QStringLiteral("Aino"), IBAN1, QStringLiteral("010180-1232"));
        lisaaTyontekija(2, QStringLiteral("Berg"), QStringLiteral("Bertil"), IBAN2, QStringLiteral("020280-4568"));
    }

    QString ulos() const { return m_ulos.path(); }

    void lisaaTyontekija(int nro, const QString &suku, const QString &etu, const QString &iban, const QString &hetu) const
    {
        sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, IBANTilinumero, maatunnus, Hetu, "
                           "Lahios, Postinro, PostiPaikka) VALUES (?, ?, ?, ?, 'FI', ?, 'Tie 1', '00100', 'Helsinki')"),
            {nro, suku, etu, iban, hetu});
    }

    // A pay of the employee, approved and marked unless told otherwise.
    void lisaaPalkka(int palkkaNro, int tekijaNro, const QDate &maksupaiva, double netto, int vaihe = 1,
                     const QString &valittu = QStringLiteral("X")) const
    {
        sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, KuittausPvm, AlkaaPvm, LoppuuPvm, "
                           "SaaRahaa, PVaihe, Valittu) VALUES (?, 2017, ?, ?, ?, ?, ?, ?, ?)"),
            {palkkaNro, tekijaNro, maksupaiva, QDate(2017, 6, 1), QDate(2017, 6, 15), netto, vaihe, valittu});
    }

    MuistioKirjaaja muistio;

private:
    QTemporaryDir m_ulos;
};
