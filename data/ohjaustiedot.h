#pragma once

#include "platform/ini/inifile.h"

#include <QString>
#include <functional>

// Reports a line with a log level (0 error, 1 critical, 2 info, 3 debug).
using OhjausIlmoittaja = std::function<void(const QString &viesti, int taso)>;

// The company's control data: the one gateway to "VXOhjaus.ini" in the
// company folder and to the keys of the periodic tax transfer kept in
// TIEDOT.DAT. No value is cached: every getter reads the file, and every
// setter writes one key at once after logging "VXOhjaustiedot: Section:Key=Value"
// at level 2. A few getters write their default into the file the first
// time they miss the key, so older companies receive the newer keys; the
// constructor runs those getters once.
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

    // [Tulostus]
    int GetPalkkalaskelmaKopioidenMaara();
    void SetPalkkalaskelmaKopioidenMaara(int arvo);
    bool GetPalkkalaskelmakuittaus() const;
    void SetPalkkalaskelmakuittaus(bool arvo);
    bool GetPaivaTapahtumaKeskihinta() const;
    void SetPaivaTapahtumaKeskihinta(bool arvo);

    // [TunnisteTiedot]: a value shorter than 9 characters empties the key.
    QString GetMaksajanTunnus() const;
    void SetMaksajanTunnus(const QString &arvo);

    // [VerotusYhteyshenkilo]
    QString GetVerotusYhteyshenkiloNimi() const;
    void SetVerotusYhteyshenkiloNimi(const QString &arvo);
    QString GetVerotusYhteyshenkiloPuhelin() const;
    void SetVerotusYhteyshenkiloPuhelin(const QString &arvo);

    // [Aineistopolut]: folders are returned with a trailing "/".
    QString GetSahkoinenIlmoitusPolku();
    void SetSahkoinenIlmoitusPolku(const QString &polku);
    QString GetKausiveroPolku();
    void SetKausiveroPolku(const QString &polku);
    QString GetKuukausiIlmoitusPolku();
    QString GetTyelIlmoitusPolku();
    void SetTyelIlmoitusPolku(const QString &polku);
    bool GetSahkoinenKopio() const;
    void SetSahkoinenKopio(bool arvo);
    int GetTallennaAineistoTyyppi() const;
    void SetTallennaAineistoTyyppi(int arvo);
    int GetMaksuaineisto() const;
    void SetMaksuaineisto(int arvo);

    // [Paivakirja]
    bool GetPoimijaSyotto();
    void SetPoimijaSyotto(bool arvo);
    QString GetKuittausSelite();
    void SetKuittausSelite(const QString &arvo);

    // [Palkankuittaus]: a missing key gives -10 once and is written as 0.
    int GetYleinenPalkkamalli();
    void SetYleinenPalkkamalli(int arvo);

    // [Tyoaikaryhmalisays]
    bool GetMuistaValinnatRasti() const;
    void SetMuistaValinnatRasti(bool arvo);
    QString GetOletusAloitusAika() const;
    void SetOletusAloitusAika(const QString &arvo);
    QString GetOletusKommentti() const;
    void SetOletusKommentti(const QString &arvo);
    QString GetOletusLopetusAika() const;
    void SetOletusLopetusAika(const QString &arvo);
    QString GetOletusTaukoalkoi() const;
    void SetOletusTaukoalkoi(const QString &arvo);
    QString GetOletusTaukoLoppui() const;
    void SetOletusTaukoLoppui(const QString &arvo);

    // [Otsikko]
    bool GetTulosteOhjelmaNimi() const;
    void SetTulosteOhjelmaNimi(bool arvo);

    // [XXID]: the start-up password switch, and the scrambled password,
    // which is read and written without any log line.
    bool GetXXIDUse() const;
    void SetXXIDUse(bool arvo);
    QString LueSalasana() const;
    void TallennaSalasana(const QString &salattu);

    // [KPSiirto]
    bool GetKirjaaSotu();
    void SetKirjaaSotu(bool arvo);
    int GetOletusTositeLaji() const;
    void SetOletusTositeLaji(int arvo);

    // [TYEL]
    QString GetTyelohjaustiedot() const;
    void SetTyelohjaustiedot(const QString &arvo);
    QString GetIlmoitustekniikka() const;
    void SetIlmoitustekniikka(const QString &arvo);
    QString GetTyelSopNro() const;

    // [Vaaka]
    QString GetVaakaId() const;
    void SetVaakaId(const QString &arvo);
    bool GetVaakaIsanta() const;
    void SetVaakaIsanta(bool arvo);
    bool GetVaakaKaytossa() const;
    void SetVaakaKaytossa(bool arvo);
    QString GetLaatuKorj1() const;
    void SetLaatuKorj1(const QString &arvo);
    QString GetLaatuKorj2() const;
    void SetLaatuKorj2(const QString &arvo);
    QString GetLaatuKorj3() const;
    void SetLaatuKorj3(const QString &arvo);
    QString GetLaatuKorj4() const;
    void SetLaatuKorj4(const QString &arvo);
    bool GetMuutosprosKaytossa() const;
    void SetMuutosprosKaytossa(bool arvo);
    QString GetMuutosPros() const;
    void SetMuutosPros(const QString &arvo);
    bool GetNollausKaytossa() const;
    void SetNollausKaytossa(bool arvo);
    double GetNollausraja() const;
    void SetNollausraja(double arvo);
    QString GetVaakaportti() const;
    void SetVaakaportti(const QString &arvo);
    QString GetVarmuuskopiointiHakemisto() const;
    void SetVarmuuskopiointiHakemisto(const QString &arvo);
    bool GetVarmuuskopiointiKaytossa() const;
    void SetVarmuuskopiointiKaytossa(bool arvo);
    int GetPoimintaAika() const;
    void SetPoimintaAika(int arvo);
    int GetPaivitysTila() const;
    void SetPaivitysTila(int arvo);
    int GetOletusTlaji() const;
    void SetOletusTlaji(int arvo);
    int GetOletusMaara() const;
    void SetOletusMaara(int arvo);

    // [Ilmoitukset]
    bool GetNaytaSotumaksuAlenee() const;
    void SetNaytaSotumaksuAlenee(bool arvo);

    // [TyonAntajaSuoritukset]
    bool GetSatunnainen() const;
    void SetSatunnainen(bool arvo);

    // TIEDOT.DAT [Kausiverotilisiirto], written without log lines.
    QString GetKausiveroTilinumero() const;
    void SetKausiveroTilinumero(const QString &arvo);
    QString GetKausiveroSaajanNimi() const;
    void SetKausiveroSaajanNimi(const QString &arvo);
    QString GetKausiveroOmaveroviite() const;
    void SetKausiveroOmaveroviite(const QString &arvo);
    QString GetKausiveroViitenro() const;
    void SetKausiveroViitenro(const QString &arvo);
    // The chosen account as a list index from 0; the file keeps index + 1.
    int GetIbanOletus() const;
    void SetIbanOletus(int indeksi);

private:
    void AlustaOletukset();

    QString lueTeksti(const QString &osio, const QString &avain, const QString &oletus) const;
    int lueLuku(const QString &osio, const QString &avain, int oletus) const;
    bool lueTotuus(const QString &osio, const QString &avain, bool oletus) const;

    void TallennaInteger(const QString &osio, const QString &avain, int arvo);
    void TallennaFloat(const QString &osio, const QString &avain, double arvo);
    void TallennaString(const QString &osio, const QString &avain, const QString &arvo);
    void TallennaBool(const QString &osio, const QString &avain, bool arvo);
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
    void kirjoitaTiedot(const QString &avain, const QString &arvo);

    QString m_dir;
    IniFile m_ini;
    OhjausIlmoittaja m_ilmoita;
};

// The control data of the open company, made when the company is opened.
inline TVXOhjaustiedot *OhjaustiedotOlio = nullptr;
