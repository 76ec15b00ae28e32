#include "data/ohjaustiedot.h"

#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QDir>
#include <stdexcept>

namespace {

const QString tulostus = QStringLiteral("Tulostus");
const QString tunnisteTiedot = QStringLiteral("TunnisteTiedot");
const QString yhteyshenkilo = QStringLiteral("VerotusYhteyshenkilo");
const QString aineistopolut = QStringLiteral("Aineistopolut");
const QString paivakirja = QStringLiteral("Paivakirja");
const QString palkankuittaus = QStringLiteral("Palkankuittaus");
const QString ryhmalisays = QStringLiteral("Tyoaikaryhmalisays");
const QString otsikko = QStringLiteral("Otsikko");
const QString xxid = QStringLiteral("XXID");
const QString kpSiirto = QStringLiteral("KPSiirto");
const QString tyel = QStringLiteral("TYEL");
const QString vaaka = QStringLiteral("Vaaka");
const QString ilmoitukset = QStringLiteral("Ilmoitukset");
const QString suoritukset = QStringLiteral("TyonAntajaSuoritukset");
const QString kausivero = QStringLiteral("Kausiverotilisiirto");

const QString sahkoinenAvain = QStringLiteral("SahkoinenIlmoitus");
const QString kausiveroAvain = QStringLiteral("Kausivero");
const QString tyhjaMerkki = QStringLiteral("[tyhjä]");
const QString oletusSelite = QStringLiteral("Päiväansiot");

QString kauttaviivalla(const QString &polku)
{
    return polku.endsWith(u'/') ? polku : polku + u'/';
}

// True only for text that is the integer 1.
bool onYksi(const QString &teksti)
{
    bool ok = false;
    return teksti.toInt(&ok, 10) == 1 && ok;
}

} // namespace

TVXOhjaustiedot::TVXOhjaustiedot(const QString &dir, OhjausIlmoittaja ilmoita)
    : m_dir(kauttaviivalla(dir))
    , m_ini(m_dir + QStringLiteral("VXOhjaus.ini"))
    , m_ilmoita(std::move(ilmoita))
{
    AlustaOletukset();
}

void TVXOhjaustiedot::AlustaOletukset()
{
    LueAineistopolku(sahkoinenAvain);
    GetPalkkalaskelmaKopioidenMaara();
    GetYleinenPalkkamalli();
    GetMaksajanTunnus();
    GetKausiveroTilinumero();
    GetKausiveroOmaveroviite();
    GetKausiveroSaajanNimi();
    GetPoimijaSyotto();
    GetKuittausSelite();
    GetKirjaaSotu();
    GetTulosteOhjelmaNimi();
    GetXXIDUse();
}

// ---- reading and writing --------------------------------------------------

QString TVXOhjaustiedot::lueTeksti(const QString &osio, const QString &avain, const QString &oletus) const
{
    return m_ini.readString(osio, avain, oletus);
}

int TVXOhjaustiedot::lueLuku(const QString &osio, const QString &avain, int oletus) const
{
    return m_ini.readInteger(osio, avain, oletus);
}

bool TVXOhjaustiedot::lueTotuus(const QString &osio, const QString &avain, bool oletus) const
{
    return m_ini.readBool(osio, avain, oletus);
}

void TVXOhjaustiedot::kirjoita(IniFile &tiedosto, const QString &osio, const QString &avain, const QString &arvo)
{
    if (!tiedosto.writeString(osio, avain, arvo))
        throw std::runtime_error(tiedosto.errorString().toStdString());
}

void TVXOhjaustiedot::TallennaString(const QString &osio, const QString &avain, const QString &arvo)
{
    kirjoita(m_ini, osio, avain, arvo);
    m_ilmoita(QStringLiteral("VXOhjaustiedot: ") + osio + u':' + avain + u'=' + arvo, 2);
}

void TVXOhjaustiedot::TallennaInteger(const QString &osio, const QString &avain, int arvo)
{
    TallennaString(osio, avain, QString::number(arvo));
}

void TVXOhjaustiedot::TallennaFloat(const QString &osio, const QString &avain, double arvo)
{
    TallennaString(osio, avain, FloatToStr(arvo));
}

void TVXOhjaustiedot::TallennaBool(const QString &osio, const QString &avain, bool arvo)
{
    kirjoita(m_ini, osio, avain, arvo ? QStringLiteral("1") : QStringLiteral("0"));
    m_ilmoita(QStringLiteral("VXOhjaustiedot: ") + osio + u':' + avain + u'='
                  + (arvo ? QStringLiteral("True") : QStringLiteral("False")),
              2);
}

// ---- folders --------------------------------------------------------------

bool TVXOhjaustiedot::VarmistaHakemisto(const QString &polku)
{
    if (QDir(polku).exists())
        return true;
    if (!polku.isEmpty() && QDir(QFileInfo(QDir::cleanPath(polku)).absolutePath()).exists() && LuoOmaHakemisto(polku)) {
        m_ilmoita(QStringLiteral("VXOhjaustiedot: Hakemisto ") + polku + QStringLiteral(" luotu."), 2);
        return true;
    }
    m_ilmoita(QStringLiteral("Levylle ei voida luoda hakemistoa. Tarkasta onko tarpeeksi käyttöoikeuksia luoda se?"),
              0);
    return false;
}

QString TVXOhjaustiedot::LueAineistopolku(const QString &avain)
{
    QString polku = lueTeksti(aineistopolut, avain, QString());
    if (polku.isEmpty())
        polku = avain == sahkoinenAvain ? OletusSahkoinenPolku(avain) : OletusAineistopolku(avain);
    return kauttaviivalla(polku);
}

QString TVXOhjaustiedot::OletusAineistopolku(const QString &avain)
{
    const QString polku = m_dir + AineistoHakemistonNimi + QLatin1Char('/');
    VarmistaHakemisto(polku);
    TallennaString(aineistopolut, avain, polku);
    return polku;
}

QString TVXOhjaustiedot::OletusSahkoinenPolku(const QString &avain)
{
    const QString aineisto = m_dir + AineistoHakemistonNimi;
    LuoOmaHakemisto(aineisto);
    const QString polku = aineisto + QStringLiteral("/Sahkoiset_aineistot/");
    VarmistaHakemisto(polku);
    TallennaString(aineistopolut, avain, polku);
    return polku;
}

void TVXOhjaustiedot::AsetaAineistopolku(const QString &avain, const QString &polku)
{
    if (VarmistaHakemisto(kauttaviivalla(polku)))
        TallennaString(aineistopolut, avain, polku);
    else
        OletusAineistopolku(avain);
}

// ---- [Tulostus] -----------------------------------------------------------

void TVXOhjaustiedot::AsetaOletusKopioidenMaara()
{
    TallennaInteger(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), 1);
}

int TVXOhjaustiedot::GetPalkkalaskelmaKopioidenMaara()
{
    const int maara = lueLuku(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), 0);
    if (maara != 0)
        return maara;
    AsetaOletusKopioidenMaara();
    return 1;
}

void TVXOhjaustiedot::SetPalkkalaskelmaKopioidenMaara(int arvo)
{
    TallennaInteger(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), arvo);
}

bool TVXOhjaustiedot::GetPalkkalaskelmakuittaus() const
{
    return lueTotuus(tulostus, QStringLiteral("Palkkalaskelmakuittaus"), false);
}

void TVXOhjaustiedot::SetPalkkalaskelmakuittaus(bool arvo)
{
    TallennaBool(tulostus, QStringLiteral("Palkkalaskelmakuittaus"), arvo);
}

bool TVXOhjaustiedot::GetPaivaTapahtumaKeskihinta() const
{
    return lueTotuus(tulostus, QStringLiteral("PaivaTapahtumaKeskihinta"), false);
}

void TVXOhjaustiedot::SetPaivaTapahtumaKeskihinta(bool arvo)
{
    TallennaBool(tulostus, QStringLiteral("PaivaTapahtumaKeskihinta"), arvo);
}

// ---- [TunnisteTiedot], [VerotusYhteyshenkilo] -----------------------------

QString TVXOhjaustiedot::GetMaksajanTunnus() const
{
    return lueTeksti(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), QString());
}

void TVXOhjaustiedot::TyhjennaMaksajanTunnus()
{
    TallennaString(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), QString());
}

void TVXOhjaustiedot::SetMaksajanTunnus(const QString &arvo)
{
    if (arvo.size() >= 9)
        TallennaString(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), arvo.left(9));
    else
        TyhjennaMaksajanTunnus();
}

QString TVXOhjaustiedot::GetVerotusYhteyshenkiloNimi() const
{
    return lueTeksti(yhteyshenkilo, QStringLiteral("Nimi"), QString());
}

void TVXOhjaustiedot::SetVerotusYhteyshenkiloNimi(const QString &arvo)
{
    TallennaString(yhteyshenkilo, QStringLiteral("Nimi"), arvo);
}

QString TVXOhjaustiedot::GetVerotusYhteyshenkiloPuhelin() const
{
    return lueTeksti(yhteyshenkilo, QStringLiteral("Puhelin"), QString());
}

void TVXOhjaustiedot::SetVerotusYhteyshenkiloPuhelin(const QString &arvo)
{
    TallennaString(yhteyshenkilo, QStringLiteral("Puhelin"), arvo);
}

// ---- [Aineistopolut] ------------------------------------------------------

QString TVXOhjaustiedot::GetSahkoinenIlmoitusPolku()
{
    const QString polku = lueTeksti(aineistopolut, sahkoinenAvain, QString());
    return polku.isEmpty() ? GetKausiveroPolku() : kauttaviivalla(polku);
}

void TVXOhjaustiedot::SetSahkoinenIlmoitusPolku(const QString &polku)
{
    AsetaAineistopolku(sahkoinenAvain, polku);
}

QString TVXOhjaustiedot::GetKausiveroPolku()
{
    return LueAineistopolku(kausiveroAvain);
}

void TVXOhjaustiedot::SetKausiveroPolku(const QString &polku)
{
    AsetaAineistopolku(kausiveroAvain, polku);
}

QString TVXOhjaustiedot::GetKuukausiIlmoitusPolku()
{
    return LueAineistopolku(QStringLiteral("KuukausiIlmoitus"));
}

QString TVXOhjaustiedot::GetTyelIlmoitusPolku()
{
    return LueAineistopolku(QStringLiteral("TyelIlmoitus"));
}

void TVXOhjaustiedot::SetTyelIlmoitusPolku(const QString &polku)
{
    AsetaAineistopolku(QStringLiteral("TyelIlmoitus"), polku);
}

bool TVXOhjaustiedot::GetSahkoinenKopio() const
{
    return lueTotuus(aineistopolut, QStringLiteral("sahkoinenKopio"), true);
}

void TVXOhjaustiedot::SetSahkoinenKopio(bool arvo)
{
    TallennaBool(aineistopolut, QStringLiteral("sahkoinenKopio"), arvo);
}

int TVXOhjaustiedot::GetTallennaAineistoTyyppi() const
{
    return lueLuku(aineistopolut, QStringLiteral("TallennaAineistoTyyppi"), 1);
}

void TVXOhjaustiedot::SetTallennaAineistoTyyppi(int arvo)
{
    TallennaInteger(aineistopolut, QStringLiteral("TallennaAineistoTyyppi"), arvo);
}

int TVXOhjaustiedot::GetMaksuaineisto() const
{
    return lueLuku(aineistopolut, QStringLiteral("Maksuaineisto"), 0);
}

void TVXOhjaustiedot::SetMaksuaineisto(int arvo)
{
    TallennaInteger(aineistopolut, QStringLiteral("Maksuaineisto"), arvo);
}

// ---- [Paivakirja], [Palkankuittaus] ---------------------------------------

void TVXOhjaustiedot::AsetaOletusPoimijaSyotto()
{
    TallennaBool(paivakirja, QStringLiteral("PoimijaSyotto"), true);
}

bool TVXOhjaustiedot::GetPoimijaSyotto()
{
    const QString teksti = lueTeksti(paivakirja, QStringLiteral("PoimijaSyotto"), QStringLiteral("0"));
    if (teksti.isEmpty()) {
        AsetaOletusPoimijaSyotto();
        return false;
    }
    return onYksi(teksti);
}

void TVXOhjaustiedot::SetPoimijaSyotto(bool arvo)
{
    TallennaBool(paivakirja, QStringLiteral("PoimijaSyotto"), arvo);
}

void TVXOhjaustiedot::AsetaOletusKuittausSelite()
{
    TallennaString(paivakirja, QStringLiteral("KuittausSelite"), oletusSelite);
}

QString TVXOhjaustiedot::GetKuittausSelite()
{
    const QString selite = lueTeksti(paivakirja, QStringLiteral("KuittausSelite"), tyhjaMerkki);
    if (selite != tyhjaMerkki)
        return selite;
    AsetaOletusKuittausSelite();
    return QString();
}

void TVXOhjaustiedot::SetKuittausSelite(const QString &arvo)
{
    TallennaString(paivakirja, QStringLiteral("KuittausSelite"), arvo.left(20));
}

int TVXOhjaustiedot::GetYleinenPalkkamalli()
{
    const int malli = lueLuku(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), -10);
    if (malli == -10)
        TallennaInteger(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), 0);
    return malli;
}

void TVXOhjaustiedot::SetYleinenPalkkamalli(int arvo)
{
    TallennaInteger(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), arvo);
}

// ---- [Tyoaikaryhmalisays] -------------------------------------------------

bool TVXOhjaustiedot::GetMuistaValinnatRasti() const
{
    return lueTotuus(ryhmalisays, QStringLiteral("MuistaValinnatRasti"), false);
}

void TVXOhjaustiedot::SetMuistaValinnatRasti(bool arvo)
{
    TallennaBool(ryhmalisays, QStringLiteral("MuistaValinnatRasti"), arvo);
}

QString TVXOhjaustiedot::GetOletusAloitusAika() const
{
    return lueTeksti(ryhmalisays, QStringLiteral("Oletus_AloitusAika"), QString());
}

void TVXOhjaustiedot::SetOletusAloitusAika(const QString &arvo)
{
    TallennaString(ryhmalisays, QStringLiteral("Oletus_AloitusAika"), arvo);
}

QString TVXOhjaustiedot::GetOletusKommentti() const
{
    return lueTeksti(ryhmalisays, QStringLiteral("Oletus_Kommentti"), QString());
}

void TVXOhjaustiedot::SetOletusKommentti(const QString &arvo)
{
    TallennaString(ryhmalisays, QStringLiteral("Oletus_Kommentti"), arvo);
}

QString TVXOhjaustiedot::GetOletusLopetusAika() const
{
    return lueTeksti(ryhmalisays, QStringLiteral("Oletus_LopetusAika"), QString());
}

void TVXOhjaustiedot::SetOletusLopetusAika(const QString &arvo)
{
    TallennaString(ryhmalisays, QStringLiteral("Oletus_LopetusAika"), arvo);
}

QString TVXOhjaustiedot::GetOletusTaukoalkoi() const
{
    return lueTeksti(ryhmalisays, QStringLiteral("Oletus_Taukoalkoi"), QString());
}

void TVXOhjaustiedot::SetOletusTaukoalkoi(const QString &arvo)
{
    TallennaString(ryhmalisays, QStringLiteral("Oletus_Taukoalkoi"), arvo);
}

QString TVXOhjaustiedot::GetOletusTaukoLoppui() const
{
    return lueTeksti(ryhmalisays, QStringLiteral("Oletus_TaukoLoppui"), QString());
}

void TVXOhjaustiedot::SetOletusTaukoLoppui(const QString &arvo)
{
    TallennaString(ryhmalisays, QStringLiteral("Oletus_TaukoLoppui"), arvo);
}

// ---- [Otsikko], [XXID] ----------------------------------------------------

bool TVXOhjaustiedot::GetTulosteOhjelmaNimi() const
{
    return lueTotuus(otsikko, QStringLiteral("TulosteOhjelmaNimi"), true);
}

void TVXOhjaustiedot::SetTulosteOhjelmaNimi(bool arvo)
{
    TallennaBool(otsikko, QStringLiteral("TulosteOhjelmaNimi"), arvo);
}

bool TVXOhjaustiedot::GetXXIDUse() const
{
    return lueTotuus(xxid, QStringLiteral("Use"), false);
}

void TVXOhjaustiedot::SetXXIDUse(bool arvo)
{
    TallennaBool(xxid, QStringLiteral("Use"), arvo);
}

QString TVXOhjaustiedot::LueSalasana() const
{
    return lueTeksti(xxid, QStringLiteral("xxid1"), QString());
}

void TVXOhjaustiedot::TallennaSalasana(const QString &salattu)
{
    kirjoita(m_ini, xxid, QStringLiteral("xxid1"), salattu);
}

// ---- [KPSiirto] -----------------------------------------------------------

bool TVXOhjaustiedot::GetKirjaaSotu()
{
    const QString teksti = lueTeksti(kpSiirto, QStringLiteral("KirjaaSotu"), QString());
    if (teksti.isEmpty()) {
        TallennaBool(kpSiirto, QStringLiteral("KirjaaSotu"), HaeVexaroTila(m_dir) != 1);
        return false;
    }
    return onYksi(teksti);
}

void TVXOhjaustiedot::SetKirjaaSotu(bool arvo)
{
    TallennaBool(kpSiirto, QStringLiteral("KirjaaSotu"), arvo);
}

int TVXOhjaustiedot::GetOletusTositeLaji() const
{
    return lueLuku(kpSiirto, QStringLiteral("OletusTositeLaji"), 0);
}

void TVXOhjaustiedot::SetOletusTositeLaji(int arvo)
{
    TallennaInteger(kpSiirto, QStringLiteral("OletusTositeLaji"), arvo);
}

// ---- [TYEL] ---------------------------------------------------------------

QString TVXOhjaustiedot::GetTyelohjaustiedot() const
{
    return lueTeksti(tyel, QStringLiteral("Tyelohjaustiedot"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetTyelohjaustiedot(const QString &arvo)
{
    TallennaString(tyel, QStringLiteral("Tyelohjaustiedot"), arvo);
}

// The key has always been spelled without its leading "I".
QString TVXOhjaustiedot::GetIlmoitustekniikka() const
{
    return lueTeksti(tyel, QStringLiteral("lmoitustekniikka"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetIlmoitustekniikka(const QString &arvo)
{
    TallennaString(tyel, QStringLiteral("lmoitustekniikka"), arvo);
}

QString TVXOhjaustiedot::GetTyelSopNro() const
{
    return lueTeksti(tyel, QStringLiteral("TyelSopNro"), QString());
}

// ---- [Vaaka] --------------------------------------------------------------

QString TVXOhjaustiedot::GetVaakaId() const
{
    return lueTeksti(vaaka, QStringLiteral("Vaaka_id"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetVaakaId(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("Vaaka_id"), arvo);
}

bool TVXOhjaustiedot::GetVaakaIsanta() const
{
    return lueTotuus(vaaka, QStringLiteral("Isanta"), true);
}

void TVXOhjaustiedot::SetVaakaIsanta(bool arvo)
{
    TallennaBool(vaaka, QStringLiteral("Isanta"), arvo);
}

bool TVXOhjaustiedot::GetVaakaKaytossa() const
{
    return lueTotuus(vaaka, QStringLiteral("Kaytossa"), true);
}

void TVXOhjaustiedot::SetVaakaKaytossa(bool arvo)
{
    TallennaBool(vaaka, QStringLiteral("Kaytossa"), arvo);
}

QString TVXOhjaustiedot::GetLaatuKorj1() const
{
    return lueTeksti(vaaka, QStringLiteral("LaatuKorj1"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetLaatuKorj1(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("LaatuKorj1"), arvo);
}

QString TVXOhjaustiedot::GetLaatuKorj2() const
{
    return lueTeksti(vaaka, QStringLiteral("LaatuKorj2"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetLaatuKorj2(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("LaatuKorj2"), arvo);
}

QString TVXOhjaustiedot::GetLaatuKorj3() const
{
    return lueTeksti(vaaka, QStringLiteral("LaatuKorj3"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetLaatuKorj3(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("LaatuKorj3"), arvo);
}

QString TVXOhjaustiedot::GetLaatuKorj4() const
{
    return lueTeksti(vaaka, QStringLiteral("LaatuKorj4"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetLaatuKorj4(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("LaatuKorj4"), arvo);
}

bool TVXOhjaustiedot::GetMuutosprosKaytossa() const
{
    return lueTotuus(vaaka, QStringLiteral("Muutospros_kaytossa"), false);
}

void TVXOhjaustiedot::SetMuutosprosKaytossa(bool arvo)
{
    TallennaBool(vaaka, QStringLiteral("Muutospros_kaytossa"), arvo);
}

QString TVXOhjaustiedot::GetMuutosPros() const
{
    return lueTeksti(vaaka, QStringLiteral("MuutosPros"), QStringLiteral("0"));
}

void TVXOhjaustiedot::SetMuutosPros(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("MuutosPros"), arvo);
}

bool TVXOhjaustiedot::GetNollausKaytossa() const
{
    return lueTotuus(vaaka, QStringLiteral("Nollaus_kaytossa"), false);
}

void TVXOhjaustiedot::SetNollausKaytossa(bool arvo)
{
    TallennaBool(vaaka, QStringLiteral("Nollaus_kaytossa"), arvo);
}

double TVXOhjaustiedot::GetNollausraja() const
{
    return StrToFloatDef(lueTeksti(vaaka, QStringLiteral("Nollausraja"), QString()), 0);
}

void TVXOhjaustiedot::SetNollausraja(double arvo)
{
    TallennaFloat(vaaka, QStringLiteral("Nollausraja"), arvo);
}

QString TVXOhjaustiedot::GetVaakaportti() const
{
    return lueTeksti(vaaka, QStringLiteral("Vaakaportti"), QStringLiteral("COM1"));
}

void TVXOhjaustiedot::SetVaakaportti(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("Vaakaportti"), arvo);
}

QString TVXOhjaustiedot::GetVarmuuskopiointiHakemisto() const
{
    return lueTeksti(vaaka, QStringLiteral("Varmuuskopiointi_hakemisto"), QString());
}

void TVXOhjaustiedot::SetVarmuuskopiointiHakemisto(const QString &arvo)
{
    TallennaString(vaaka, QStringLiteral("Varmuuskopiointi_hakemisto"), arvo);
}

bool TVXOhjaustiedot::GetVarmuuskopiointiKaytossa() const
{
    return lueTotuus(vaaka, QStringLiteral("Varmuuskopiointi_kaytossa"), false);
}

void TVXOhjaustiedot::SetVarmuuskopiointiKaytossa(bool arvo)
{
    TallennaBool(vaaka, QStringLiteral("Varmuuskopiointi_kaytossa"), arvo);
}

int TVXOhjaustiedot::GetPoimintaAika() const
{
    return lueLuku(vaaka, QStringLiteral("PoimintaAika"), 0);
}

void TVXOhjaustiedot::SetPoimintaAika(int arvo)
{
    TallennaInteger(vaaka, QStringLiteral("PoimintaAika"), arvo);
}

// The key has always been spelled "PaivitusTila".
int TVXOhjaustiedot::GetPaivitysTila() const
{
    return lueLuku(vaaka, QStringLiteral("PaivitusTila"), 0);
}

void TVXOhjaustiedot::SetPaivitysTila(int arvo)
{
    TallennaInteger(vaaka, QStringLiteral("PaivitusTila"), arvo);
}

int TVXOhjaustiedot::GetOletusTlaji() const
{
    return lueLuku(vaaka, QStringLiteral("OletusTlaji"), 0);
}

void TVXOhjaustiedot::SetOletusTlaji(int arvo)
{
    TallennaInteger(vaaka, QStringLiteral("OletusTlaji"), arvo);
}

int TVXOhjaustiedot::GetOletusMaara() const
{
    return lueLuku(vaaka, QStringLiteral("OletusMaara"), 0);
}

void TVXOhjaustiedot::SetOletusMaara(int arvo)
{
    TallennaInteger(vaaka, QStringLiteral("OletusMaara"), arvo);
}

// ---- [Ilmoitukset], [TyonAntajaSuoritukset] -------------------------------

bool TVXOhjaustiedot::GetNaytaSotumaksuAlenee() const
{
    return lueTotuus(ilmoitukset, QStringLiteral("nayta_sotumaksu_alenee"), false);
}

void TVXOhjaustiedot::SetNaytaSotumaksuAlenee(bool arvo)
{
    TallennaBool(ilmoitukset, QStringLiteral("nayta_sotumaksu_alenee"), arvo);
}

bool TVXOhjaustiedot::GetSatunnainen() const
{
    return lueTotuus(suoritukset, QStringLiteral("Satunnainen"), false);
}

void TVXOhjaustiedot::SetSatunnainen(bool arvo)
{
    TallennaBool(suoritukset, QStringLiteral("Satunnainen"), arvo);
}

// ---- TIEDOT.DAT -----------------------------------------------------------

QString TVXOhjaustiedot::lueTiedot(const QString &avain) const
{
    return IniFile(TiedotDatPath(m_dir)).readString(kausivero, avain, QString());
}

void TVXOhjaustiedot::kirjoitaTiedot(const QString &avain, const QString &arvo)
{
    IniFile tiedot(TiedotDatPath(m_dir));
    kirjoita(tiedot, kausivero, avain, arvo);
}

QString TVXOhjaustiedot::GetKausiveroTilinumero() const
{
    return lueTiedot(QStringLiteral("Tilinumero"));
}

void TVXOhjaustiedot::SetKausiveroTilinumero(const QString &arvo)
{
    kirjoitaTiedot(QStringLiteral("Tilinumero"), arvo);
}

QString TVXOhjaustiedot::GetKausiveroSaajanNimi() const
{
    return lueTiedot(QStringLiteral("SaajanNimi"));
}

void TVXOhjaustiedot::SetKausiveroSaajanNimi(const QString &arvo)
{
    kirjoitaTiedot(QStringLiteral("SaajanNimi"), arvo);
}

QString TVXOhjaustiedot::GetKausiveroOmaveroviite() const
{
    return lueTiedot(QStringLiteral("Omaveroviite"));
}

void TVXOhjaustiedot::SetKausiveroOmaveroviite(const QString &arvo)
{
    kirjoitaTiedot(QStringLiteral("Omaveroviite"), arvo);
}

QString TVXOhjaustiedot::GetKausiveroViitenro() const
{
    return lueTiedot(QStringLiteral("Viitenro"));
}

void TVXOhjaustiedot::SetKausiveroViitenro(const QString &arvo)
{
    kirjoitaTiedot(QStringLiteral("Viitenro"), arvo);
}

int TVXOhjaustiedot::GetIbanOletus() const
{
    return IniFile(TiedotDatPath(m_dir)).readInteger(kausivero, QStringLiteral("ibanOletus"), 1) - 1;
}

void TVXOhjaustiedot::SetIbanOletus(int indeksi)
{
    kirjoitaTiedot(QStringLiteral("ibanOletus"), QString::number(indeksi + 1));
}
