#pragma once

#include "data/ohjausavaimet.h"
#include "platform/ini/inifile.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <type_traits>

// Reports a line with a log level (0 error, 1 critical, 2 info, 3 debug).
using OhjausIlmoittaja = std::function<void(const QString &viesti, int taso)>;

// The company's control data: the one gateway to "VXOhjaus.ini" in the
// company folder and to the keys of the periodic tax transfer kept in
// TIEDOT.DAT. Most keys are read and written as they stand through the key
// table (hae, aseta); the rest have methods of their own. No value is cached:
// every read reads the file, and every write writes one key at once after
// logging "VXOhjaustiedot: Section:Key=Value" at level 2. A few getters write
// their default into the file the first time they miss the key, so older
// companies receive the newer keys; the constructor runs those getters once.
//
// A write the file system refuses throws std::runtime_error with the reason.
class TVXOhjaustiedot {
public:
    // `dir` is the company folder, with or without a trailing "/"; `ilmoita`
    // receives the log lines (the program passes the data module's report
    // routine, TDModVN::Ilmoita).
    TVXOhjaustiedot(const QString &dir, OhjausIlmoittaja ilmoita);

    const QString &hakemisto() const { return m_dir; }
    // The file itself, for the routines that edit its keys directly (the
    // payment-file form, the data upgrade).
    IniFile &ini() { return m_ini; }

    // Makes sure a folder exists, creating one level; a folder that cannot be
    // made is reported at level 0.
    bool VarmistaHakemisto(const QString &polku);

    // A key of the table in "data/ohjausavaimet.h", as it stands or its
    // default when missing.
    template <class T>
    T hae(const OhjausAvain<T> &avain) const
    {
        return lue(avain.osio, avain.avain, avain.oletus);
    }
    // Writes the key at once, after the log line.
    template <class T>
    void aseta(const OhjausAvain<T> &avain, const std::type_identity_t<T> &arvo)
    {
        tallenna(avain.osio, avain.avain, arvo);
    }

    // [Tulostus]
    int GetPalkkalaskelmaKopioidenMaara();
    void SetPalkkalaskelmaKopioidenMaara(int arvo);

    // [TunnisteTiedot]: a value shorter than 9 characters empties the key.
    QString GetMaksajanTunnus() const;
    void SetMaksajanTunnus(const QString &arvo);

    // [Aineistopolut]: folders are returned with a trailing "/".
    QString GetSahkoinenIlmoitusPolku();
    void SetSahkoinenIlmoitusPolku(const QString &polku);
    QString GetKausiveroPolku();
    void SetKausiveroPolku(const QString &polku);
    QString GetKuukausiIlmoitusPolku();
    QString GetTyelIlmoitusPolku();
    void SetTyelIlmoitusPolku(const QString &polku);

    // [Paivakirja]
    bool GetPoimijaSyotto();
    void SetPoimijaSyotto(bool arvo);
    QString GetKuittausSelite();
    void SetKuittausSelite(const QString &arvo);

    // [Palkankuittaus]: a missing key gives -10 once and is written as 0.
    int GetYleinenPalkkamalli();
    void SetYleinenPalkkamalli(int arvo);

    // [XXID]: the scrambled start-up password, read and written without any
    // log line (its switch is Ohjausavain::XXIDUse).
    QString LueSalasana() const;
    void TallennaSalasana(const QString &salattu);

    // [KPSiirto]
    bool GetKirjaaSotu();
    void SetKirjaaSotu(bool arvo);

    // [Vaaka]
    double GetNollausraja() const;
    void SetNollausraja(double arvo);

    // TIEDOT.DAT [Kausiverotilisiirto], written without log lines.
    QString GetKausiveroTilinumero() const;
    void SetKausiveroTilinumero(const QString &arvo);
    QString GetKausiveroSaajanNimi() const;
    void SetKausiveroSaajanNimi(const QString &arvo);
    QString GetKausiveroOmaveroviite() const;
    void SetKausiveroOmaveroviite(const QString &arvo);
    QString GetKausiveroViitenro() const;
    void SetKausiveroViitenro(const QString &arvo);
    // The tax administration's receiving account (IBAN) as chosen or typed;
    // empty in a file of the earlier form, which kept only the chosen row
    // of the base data's accounts (GetIbanOletus).
    QString GetKausiveroSaajanIBAN() const;
    void SetKausiveroSaajanIBAN(const QString &arvo);
    // The chosen account as a list index from 0; the file keeps index + 1.
    int GetIbanOletus() const;
    void SetIbanOletus(int indeksi);

    // The receiving account as the slip and the settings page store it.
    struct Verotili {
        QString iban;
        int rivi = -1; // its row among the base data's accounts; -1 typed
    };
    // The account, and a base-data account's row, in one write of the file.
    void TallennaVerotili(const Verotili &tili);

    // What the employer's payment slip keeps for the next slip.
    struct KausiveroTilisiirto {
        QString tilinumero;   // the payer's account
        QString omaveroviite; // the RF reference
        QString viitenro;     // the older national reference
        Verotili verotili;
    };
    // The slip's data in one write of TIEDOT.DAT: all of it or none.
    void TallennaKausiveroTilisiirto(const KausiveroTilisiirto &tiedot);

private:
    void AlustaOletukset();

    QString lue(const QString &osio, const QString &avain, const QString &oletus) const;
    int lue(const QString &osio, const QString &avain, int oletus) const;
    bool lue(const QString &osio, const QString &avain, bool oletus) const;

    void tallenna(const QString &osio, const QString &avain, int arvo);
    void tallenna(const QString &osio, const QString &avain, double arvo);
    void tallenna(const QString &osio, const QString &avain, const QString &arvo);
    void tallenna(const QString &osio, const QString &avain, bool arvo);
    void kirjoita(IniFile &tiedosto, const QString &osio, const QString &avain, const QString &arvo);

    QString LueAineistopolku(const QString &avain);
    void AsetaAineistopolku(const QString &avain, const QString &polku);
    QString OletusAineistopolku(const QString &avain);
    QString OletusSahkoinenPolku(const QString &avain);

    void AsetaOletusKopioidenMaara();
    void AsetaOletusPoimijaSyotto();
    void AsetaOletusKuittausSelite();
    void TyhjennaMaksajanTunnus();

    QString lueTiedot(const QString &avain) const;
    // Writes the keys of [Kausiverotilisiirto] in one replacement of the file.
    void kirjoitaTiedot(const QList<std::pair<QString, QString>> &arvot);
    static QList<std::pair<QString, QString>> verotilinArvot(const Verotili &tili);

    QString m_dir;
    IniFile m_ini;
    OhjausIlmoittaja m_ilmoita;
};

// The control data of the open company, made when the company is opened.
inline TVXOhjaustiedot *OhjaustiedotOlio = nullptr;
