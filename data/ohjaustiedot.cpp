/*
 * Implements TVXOhjaustiedot over two files. VXOhjaus.ini is held open as m_ini; TIEDOT.DAT is
 * opened again for each access. Typed reads go straight to IniFile. Every write goes through
 * kirjoita, which throws on a refused write, and tallenna logs only after the write succeeds.
 * Several getters seed themselves: when their key is missing they write a default, and the
 * constructor calls them through AlustaOletukset so an opened company receives those keys. Folder
 * getters create and store a default folder under the company folder when the key is empty. Writes
 * to TIEDOT.DAT are gathered between holdChanges and commitChanges so that a batch is written
 * together.
 */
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
const QString aineistopolut = QStringLiteral("Aineistopolut");
const QString paivakirja = QStringLiteral("Paivakirja");
const QString palkankuittaus = QStringLiteral("Palkankuittaus");
const QString xxid = QStringLiteral("XXID");
const QString kpSiirto = QStringLiteral("KPSiirto");
const QString vaaka = QStringLiteral("Vaaka");
// This section lives in TIEDOT.DAT, not in VXOhjaus.ini. Only lueTiedot, kirjoitaTiedot and
// GetIbanOletus use it.
const QString kausivero = QStringLiteral("Kausiverotilisiirto");

// The one folder key whose default is the Sahkoiset_aineistot subfolder rather than the data
// folder itself.
const QString sahkoinenAvain = QStringLiteral("SahkoinenIlmoitus");
const QString kausiveroAvain = QStringLiteral("Kausivero");
// A sentinel default for KuittausSelite: a read that returns it is taken as a missing key, so a
// stored empty text stays distinct from a missing one.
const QString tyhjaMerkki = QStringLiteral("[tyhjä]");
const QString oletusSelite = QStringLiteral("Päiväansiot");

QString kauttaviivalla(const QString &polku)
{
    // For example, "C:/Yritys" becomes "C:/Yritys/", and "C:/Yritys/" stays as it is.
    return polku.endsWith(u'/') ? polku : polku + u'/';
}

// True only for text that is the integer 1.
bool onYksi(const QString &teksti)
{
    bool ok = false;
    // "1" and "01" give true; "True", "2" and text that is not a number give false.
    return teksti.toInt(&ok, 10) == 1 && ok;
}

} // namespace

// m_dir must be declared before m_ini, as it is, because m_ini's path is built from the already
// normalised m_dir.
TVXOhjaustiedot::TVXOhjaustiedot(const QString &dir, OhjausIlmoittaja ilmoita)
    : m_dir(kauttaviivalla(dir))
    , m_ini(m_dir + QStringLiteral("VXOhjaus.ini"))
    , m_ilmoita(std::move(ilmoita))
{
    // Only for the side effect of writing missing defaults; the values read are discarded.
    AlustaOletukset();
}

void TVXOhjaustiedot::AlustaOletukset()
{
    // Creates and stores the Sahkoiset_aineistot default when the key is empty. Because of this,
    // GetSahkoinenIlmoitusPolku normally finds the key and does not fall back to the Kausivero
    // folder.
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
}

// ---- reading and writing --------------------------------------------------

QString TVXOhjaustiedot::lue(const QString &osio, const QString &avain, const QString &oletus) const
{
    return m_ini.readString(osio, avain, oletus);
}

int TVXOhjaustiedot::lue(const QString &osio, const QString &avain, int oletus) const
{
    return m_ini.readInteger(osio, avain, oletus);
}

bool TVXOhjaustiedot::lue(const QString &osio, const QString &avain, bool oletus) const
{
    return m_ini.readBool(osio, avain, oletus);
}

void TVXOhjaustiedot::kirjoita(IniFile &tiedosto, const QString &osio, const QString &avain, const QString &arvo)
{
    // A refused write throws with the file's own error text. Nothing is logged for it, and callers
    // above stop at the throw.
    if (!tiedosto.writeString(osio, avain, arvo))
        throw std::runtime_error(tiedosto.errorString().toStdString());
}

void TVXOhjaustiedot::tallenna(const QString &osio, const QString &avain, const QString &arvo)
{
    kirjoita(m_ini, osio, avain, arvo);
    // The log line follows the write, so a thrown write leaves no line. Example: "VXOhjaustiedot:
    // Tulostus:PalkkalaskelmaKopioidenMaara=1".
    m_ilmoita(QStringLiteral("VXOhjaustiedot: ") + osio + u':' + avain + u'=' + arvo, 2);
}

void TVXOhjaustiedot::tallenna(const QString &osio, const QString &avain, int arvo)
{
    tallenna(osio, avain, QString::number(arvo));
}

void TVXOhjaustiedot::tallenna(const QString &osio, const QString &avain, double arvo)
{
    tallenna(osio, avain, FloatToStr(arvo));
}

void TVXOhjaustiedot::tallenna(const QString &osio, const QString &avain, bool arvo)
{
    // Stored as "1"/"0" so that onYksi and readBool read it back, but logged as True/False.
    kirjoita(m_ini, osio, avain, arvo ? QStringLiteral("1") : QStringLiteral("0"));
    m_ilmoita(QStringLiteral("VXOhjaustiedot: ") + osio + u':' + avain + u'='
                  + (arvo ? QStringLiteral("True") : QStringLiteral("False")),
              2);
}

// ---- folders --------------------------------------------------------------

bool TVXOhjaustiedot::VarmistaHakemisto(const QString &polku)
{
    // An existing folder returns true without any log line.
    if (QDir(polku).exists())
        return true;
    // cleanPath drops a trailing "/", so "D:/A/B/" gives the parent "D:/A". The folder is
    // attempted only when that parent exists, so at most one level is made. An empty path skips
    // straight to the error report.
    if (!polku.isEmpty() && QDir(QFileInfo(QDir::cleanPath(polku)).absolutePath()).exists() && LuoOmaHakemisto(polku)) {
        m_ilmoita(QStringLiteral("VXOhjaustiedot: Hakemisto ") + polku + QStringLiteral(" luotu."), 2);
        return true;
    }
    // Every failure, whether an empty path, a missing parent or a refused creation, is reported at
    // level 0 and returns false.
    m_ilmoita(QStringLiteral("Levylle ei voida luoda hakemistoa. Tarkasta onko tarpeeksi käyttöoikeuksia luoda se?"),
              0);
    return false;
}

QString TVXOhjaustiedot::LueAineistopolku(const QString &avain)
{
    QString polku = lue(aineistopolut, avain, QString());
    if (polku.isEmpty())
        polku = avain == sahkoinenAvain ? OletusSahkoinenPolku(avain) : OletusAineistopolku(avain);
    return kauttaviivalla(polku);
}

QString TVXOhjaustiedot::OletusAineistopolku(const QString &avain)
{
    const QString polku = m_dir + AineistoHakemistonNimi + QLatin1Char('/');
    // The result is not checked: the path is stored even when the folder could not be made, and
    // the failure shows only as the level-0 report.
    VarmistaHakemisto(polku);
    tallenna(aineistopolut, avain, polku);
    return polku;
}

QString TVXOhjaustiedot::OletusSahkoinenPolku(const QString &avain)
{
    const QString aineisto = m_dir + AineistoHakemistonNimi;
    // The data folder is made first because VarmistaHakemisto creates only one level, and
    // Sahkoiset_aineistot sits below it.
    LuoOmaHakemisto(aineisto);
    const QString polku = aineisto + QStringLiteral("/Sahkoiset_aineistot/");
    VarmistaHakemisto(polku);
    tallenna(aineistopolut, avain, polku);
    return polku;
}

void TVXOhjaustiedot::AsetaAineistopolku(const QString &avain, const QString &polku)
{
    // The "/" is added only for the check; the path is stored as given. For a folder that cannot
    // be made, the key gets the default data folder instead.
    if (VarmistaHakemisto(kauttaviivalla(polku)))
        tallenna(aineistopolut, avain, polku);
    else
        OletusAineistopolku(avain);
}

// ---- [Tulostus] -----------------------------------------------------------

void TVXOhjaustiedot::AsetaOletusKopioidenMaara()
{
    tallenna(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), 1);
}

int TVXOhjaustiedot::GetPalkkalaskelmaKopioidenMaara()
{
    const int maara = lue(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), 0);
    // A stored 0 counts as missing: it is overwritten with 1, and 1 is returned.
    if (maara != 0)
        return maara;
    AsetaOletusKopioidenMaara();
    return 1;
}

void TVXOhjaustiedot::SetPalkkalaskelmaKopioidenMaara(int arvo)
{
    tallenna(tulostus, QStringLiteral("PalkkalaskelmaKopioidenMaara"), arvo);
}

// ---- [TunnisteTiedot] ----------------------------------------------------

QString TVXOhjaustiedot::GetMaksajanTunnus() const
{
    return lue(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), QString());
}

void TVXOhjaustiedot::TyhjennaMaksajanTunnus()
{
    tallenna(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), QString());
}

void TVXOhjaustiedot::SetMaksajanTunnus(const QString &arvo)
{
    // For example, "123456789X" stores "123456789", while an eight-character value empties the
    // key.
    if (arvo.size() >= 9)
        tallenna(tunnisteTiedot, QStringLiteral("MaksajanTunnus"), arvo.left(9));
    else
        TyhjennaMaksajanTunnus();
}

// ---- [Aineistopolut] ------------------------------------------------------

QString TVXOhjaustiedot::GetSahkoinenIlmoitusPolku()
{
    const QString polku = lue(aineistopolut, sahkoinenAvain, QString());
    // An empty key falls back to the Kausivero folder, which may itself create and store its
    // default.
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

// ---- [Paivakirja], [Palkankuittaus] ---------------------------------------

void TVXOhjaustiedot::AsetaOletusPoimijaSyotto()
{
    tallenna(paivakirja, QStringLiteral("PoimijaSyotto"), true);
}

bool TVXOhjaustiedot::GetPoimijaSyotto()
{
    // With the default "0", a missing key reads false and writes nothing. Only a key stored empty
    // writes the default true, and it still returns false that one time.
    const QString teksti = lue(paivakirja, QStringLiteral("PoimijaSyotto"), QStringLiteral("0"));
    if (teksti.isEmpty()) {
        AsetaOletusPoimijaSyotto();
        return false;
    }
    return onYksi(teksti);
}

void TVXOhjaustiedot::SetPoimijaSyotto(bool arvo)
{
    tallenna(paivakirja, QStringLiteral("PoimijaSyotto"), arvo);
}

void TVXOhjaustiedot::AsetaOletusKuittausSelite()
{
    tallenna(paivakirja, QStringLiteral("KuittausSelite"), oletusSelite);
}

QString TVXOhjaustiedot::GetKuittausSelite()
{
    const QString selite = lue(paivakirja, QStringLiteral("KuittausSelite"), tyhjaMerkki);
    // When the key is missing, "Päiväansiot" is stored, but this call returns empty; later calls
    // return the stored text.
    if (selite != tyhjaMerkki)
        return selite;
    AsetaOletusKuittausSelite();
    return QString();
}

void TVXOhjaustiedot::SetKuittausSelite(const QString &arvo)
{
    // Longer text is cut to its first 20 characters before it is stored.
    tallenna(paivakirja, QStringLiteral("KuittausSelite"), arvo.left(20));
}

int TVXOhjaustiedot::GetYleinenPalkkamalli()
{
    const int malli = lue(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), -10);
    if (malli == -10)
        tallenna(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), 0);
    return malli;
}

void TVXOhjaustiedot::SetYleinenPalkkamalli(int arvo)
{
    tallenna(palkankuittaus, QStringLiteral("YleinenPalkkamalli"), arvo);
}

// ---- [XXID] --------------------------------------------------------------

QString TVXOhjaustiedot::LueSalasana() const
{
    return lue(xxid, QStringLiteral("xxid1"), QString());
}

void TVXOhjaustiedot::TallennaSalasana(const QString &salattu)
{
    kirjoita(m_ini, xxid, QStringLiteral("xxid1"), salattu);
}

// ---- [KPSiirto] -----------------------------------------------------------

bool TVXOhjaustiedot::GetKirjaaSotu()
{
    const QString teksti = lue(kpSiirto, QStringLiteral("KirjaaSotu"), QString());
    if (teksti.isEmpty()) {
        // A missing key stores true unless HaeVexaroTila gives 1, yet this first call returns
        // false either way.
        tallenna(kpSiirto, QStringLiteral("KirjaaSotu"), HaeVexaroTila(m_dir) != 1);
        return false;
    }
    return onYksi(teksti);
}

void TVXOhjaustiedot::SetKirjaaSotu(bool arvo)
{
    tallenna(kpSiirto, QStringLiteral("KirjaaSotu"), arvo);
}

// ---- [Vaaka] --------------------------------------------------------------

double TVXOhjaustiedot::GetNollausraja() const
{
    // The text is converted with StrToFloatDef, with 0 as its fallback value.
    return StrToFloatDef(lue(vaaka, QStringLiteral("Nollausraja"), QString()), 0);
}

void TVXOhjaustiedot::SetNollausraja(double arvo)
{
    tallenna(vaaka, QStringLiteral("Nollausraja"), arvo);
}

// The key has always been spelled "PaivitusTila".
// ---- TIEDOT.DAT -----------------------------------------------------------

QString TVXOhjaustiedot::lueTiedot(const QString &avain) const
{
    // Each read opens TIEDOT.DAT anew, so values written through another route are seen at once.
    return IniFile(TiedotDatPath(m_dir)).readString(kausivero, avain, QString());
}

void TVXOhjaustiedot::kirjoitaTiedot(const QList<std::pair<QString, QString>> &arvot)
{
    IniFile tiedot(TiedotDatPath(m_dir));
    // All writes are held until commitChanges. A throw from any kirjoita in the loop skips the
    // commit.
    if (!tiedot.holdChanges())
        throw std::runtime_error(tiedot.errorString().toStdString());
    for (const auto &[avain, arvo] : arvot)
        kirjoita(tiedot, kausivero, avain, arvo);
    if (!tiedot.commitChanges())
        throw std::runtime_error(tiedot.errorString().toStdString());
}

QList<std::pair<QString, QString>> TVXOhjaustiedot::verotilinArvot(const Verotili &tili)
{
    // A typed account (rivi -1) writes only the IBAN and leaves ibanOletus as it was. Row 0 is
    // stored as "1".
    QList<std::pair<QString, QString>> arvot{{QStringLiteral("SaajanIBAN"), tili.iban}};
    // The row too, as the earlier form of the file kept it.
    if (tili.rivi >= 0)
        arvot.append({QStringLiteral("ibanOletus"), QString::number(tili.rivi + 1)});
    return arvot;
}

void TVXOhjaustiedot::TallennaVerotili(const Verotili &tili)
{
    kirjoitaTiedot(verotilinArvot(tili));
}

void TVXOhjaustiedot::TallennaKausiveroTilisiirto(const KausiveroTilisiirto &tiedot)
{
    // The three slip keys and the account keys go into one list, so they are written by a single
    // commit.
    kirjoitaTiedot(QList<std::pair<QString, QString>>{{QStringLiteral("Tilinumero"), tiedot.tilinumero},
                                                      {QStringLiteral("Omaveroviite"), tiedot.omaveroviite},
                                                      {QStringLiteral("Viitenro"), tiedot.viitenro}}
                   + verotilinArvot(tiedot.verotili));
}

QString TVXOhjaustiedot::GetKausiveroTilinumero() const
{
    return lueTiedot(QStringLiteral("Tilinumero"));
}

void TVXOhjaustiedot::SetKausiveroTilinumero(const QString &arvo)
{
    kirjoitaTiedot({{QStringLiteral("Tilinumero"), arvo}});
}

QString TVXOhjaustiedot::GetKausiveroSaajanNimi() const
{
    return lueTiedot(QStringLiteral("SaajanNimi"));
}

void TVXOhjaustiedot::SetKausiveroSaajanNimi(const QString &arvo)
{
    kirjoitaTiedot({{QStringLiteral("SaajanNimi"), arvo}});
}

QString TVXOhjaustiedot::GetKausiveroOmaveroviite() const
{
    return lueTiedot(QStringLiteral("Omaveroviite"));
}

void TVXOhjaustiedot::SetKausiveroOmaveroviite(const QString &arvo)
{
    kirjoitaTiedot({{QStringLiteral("Omaveroviite"), arvo}});
}

QString TVXOhjaustiedot::GetKausiveroViitenro() const
{
    return lueTiedot(QStringLiteral("Viitenro"));
}

void TVXOhjaustiedot::SetKausiveroViitenro(const QString &arvo)
{
    kirjoitaTiedot({{QStringLiteral("Viitenro"), arvo}});
}

QString TVXOhjaustiedot::GetKausiveroSaajanIBAN() const
{
    return lueTiedot(QStringLiteral("SaajanIBAN"));
}

void TVXOhjaustiedot::SetKausiveroSaajanIBAN(const QString &arvo)
{
    kirjoitaTiedot({{QStringLiteral("SaajanIBAN"), arvo}});
}

int TVXOhjaustiedot::GetIbanOletus() const
{
    // The file keeps index + 1, so a stored 3 gives 2, and a missing key reads 1 and gives index
    // 0.
    return IniFile(TiedotDatPath(m_dir)).readInteger(kausivero, QStringLiteral("ibanOletus"), 1) - 1;
}

void TVXOhjaustiedot::SetIbanOletus(int indeksi)
{
    // Index 2 is stored as "3", matching GetIbanOletus.
    kirjoitaTiedot({{QStringLiteral("ibanOletus"), QString::number(indeksi + 1)}});
}
