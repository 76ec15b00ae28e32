#include "filings/payments/sepamaksut.h"

#include "banking/bic.h"
#include "banking/iban.h"
#include "banking/tekstikentat.h"
#include "filings/payments/sepadokumentti.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

namespace {

const QString EiMuodostettu = QStringLiteral("\rMaksuaineistoa ei muodostettu.");

// A country code without blanks; it must then have exactly two characters.
QString tarkistettuMaakoodi(const QString &arvo, const QString &virhe)
{
    const QString koodi = PoistaMerkki(QLatin1Char(' '), arvo);
    if (koodi.size() != 2)
        throw SepaVirhe(virhe + EiMuodostettu);
    return koodi;
}

// An amount as XML carries it: two decimals, a full stop, no grouping.
QString xmlSumma(double summa)
{
    return FormatFloat(QStringLiteral("0.00"), summa).replace(DecimalSeparator, QLatin1Char('.'));
}

// A bank's BIC is needed for every account of the file.
QString vaadittuBIC(const QString &bic, const QString &kenelta)
{
    if (bic.isEmpty())
        throw SepaVirhe(QStringLiteral("Maksulta puuttuu pankin BIC.\r") + kenelta + QStringLiteral("\r")
                        + QStringLiteral("Maksuaineistoa ei muodostettu."));
    return bic;
}

// The BIC of a Finnish account: the table's for an institution in it, else
// the one stored with the account when it is of the BIC's form.
QString suomalaisenTilinBIC(const QString &iban, const QString &tallennettu, const QString &kenelta)
{
    const QString taulusta = RahalaitosIBANista(iban).bic;
    if (!taulusta.isEmpty())
        return taulusta;
    return vaadittuBIC(OnkoBICOikein(tallennettu) ? tallennettu : QString(), kenelta);
}

// Identifiers of the file, its blocks and its payments can be at most this long.
constexpr int TunnisteenPituus = 35;

// The identifier's characters and slashes as the banks allow them.
bool merkitKelpaavat(const QString &tunniste)
{
    static const QString sallitut = QStringLiteral("/-?:().,'+ ");
    if (tunniste.startsWith(u'/') || tunniste.endsWith(u'/') || tunniste.contains(QLatin1String("//")))
        return false;
    for (const QChar c : tunniste) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || sallitut.contains(c)))
            return false;
    }
    return true;
}

// A missing or too long identifier is left to the finished document's check,
// which names the payment; a character the banks refuse is refused at once.
QString tarkistettuTunniste(const QString &arvo)
{
    if (!merkitKelpaavat(arvo))
        throw SepaVirhe(SepaTunnisteenVirhe(arvo));
    return arvo;
}

} // namespace

QString SepaOsoiterivi(const QString &rivi)
{
    return SepaNimi(rivi).left(SepaOsoiterivinPituus);
}

QString SepaNimi(const QString &nimi)
{
    return SepaTeksti(nimi).simplified();
}

QString SepaTunnisteenVirhe(const QString &tunniste)
{
    if (!tunniste.trimmed().isEmpty() && tunniste.size() <= TunnisteenPituus && merkitKelpaavat(tunniste))
        return {};
    return QStringLiteral("Tunniste \"%1\" ei kelpaa pankille. Tunnisteessa saa olla 1-35 merkkiä: kirjaimia A-Z ja "
                          "a-z (ei ääkkösiä), numeroita, välilyöntejä sekä merkkejä / - ? : ( ) . , ' +. "
                          "Tunniste ei saa alkaa eikä päättyä kauttaviivaan, eikä siinä saa olla kahta kauttaviivaa "
                          "peräkkäin.\rMaksuaineistoa ei muodostettu.")
        .arg(tunniste);
}

SepaVirhe::SepaVirhe(const QString &viesti)
    : std::runtime_error(viesti.toStdString())
    , m_viesti(viesti)
{
}

void TSepaMaksut::setMaksajanIBAN(const QString &arvo)
{
    const QString iban = NormalisoituIBAN(arvo);
    if (IBANTarkiste(iban) != 1)
        throw SepaVirhe(QStringLiteral("Maksajan IBAN-tilinumero on väärin.") + EiMuodostettu);
    m_maksajanIBAN = iban;
}

void TSepaMaksut::setSaajanIBAN(const QString &arvo)
{
    const QString iban = NormalisoituIBAN(arvo);
    if (!SaajanIBANVirhe(iban).isEmpty())
        throw SepaVirhe(QStringLiteral("Maksunsaajan IBAN-tilinumero on väärin.")
                        + (m_maksunTunnistus.isEmpty() ? QString() : u'\r' + m_maksunTunnistus) + EiMuodostettu);
    m_saajanIBAN = iban;
}

void TSepaMaksut::setAloittajanNimi(const QString &arvo)
{
    m_aloittajanNimi = SepaNimi(arvo);
}

void TSepaMaksut::setMaksajanNimi(const QString &arvo)
{
    m_maksajanNimi = SepaNimi(arvo);
}

void TSepaMaksut::setSaajanNimi(const QString &arvo)
{
    m_saajanNimi = SepaNimi(arvo);
}

void TSepaMaksut::setViesti(const QString &arvo)
{
    m_viesti = SepaNimi(arvo);
}

void TSepaMaksut::setSanomaTunnus(const QString &arvo)
{
    m_sanomaTunnus = tarkistettuTunniste(arvo);
}

void TSepaMaksut::setEndToEndTunnus(const QString &arvo)
{
    m_endToEndTunnus = tarkistettuTunniste(arvo);
}

void TSepaMaksut::setMaksuTunnus(const QString &arvo)
{
    m_maksuTunnus = tarkistettuTunniste(arvo);
}

void TSepaMaksut::setSaajanOsoite(const QString &katuosoite, const QString &postiosoite)
{
    m_saajanOsoite.clear();
    for (const QString &rivi : {katuosoite, postiosoite}) {
        const QString teksti = SepaOsoiterivi(rivi);
        if (!teksti.isEmpty())
            m_saajanOsoite << teksti;
    }
}

void TSepaMaksut::setMaksajanMaakoodi(const QString &arvo)
{
    m_maksajanMaakoodi = tarkistettuMaakoodi(arvo, QStringLiteral("Maksajalta puuttuu maakoodi tai se on virheellinen."));
}

void TSepaMaksut::setSaajanMaakoodi(const QString &arvo)
{
    m_saajanMaakoodi = tarkistettuMaakoodi(
        arvo, QStringLiteral("Maksunsaajalta ja laskulta puuttuu maakoodi tai se on virheellinen."));
}

void TSepaMaksut::setTunnusSepa(const QString &arvo)
{
    if (arvo.isEmpty())
        throw SepaVirhe(QStringLiteral("Tililtä puuttuu tilin tunnus.") + EiMuodostettu);
    m_tunnusSepa = arvo;
}

void TSepaMaksut::AloitaDokumentti()
{
    if (!m_dokumentti)
        throw std::logic_error("TSepaMaksut: no document");
    m_dokumentti->tyhjenna();
    m_nykyinenLohko = nullptr;
    m_lohkoja = 0;
    Sepa::Juuri(*m_dokumentti);
    m_dokumentti->asetaVersio(QStringLiteral("1.0"));
}

XmlElementti &TSepaMaksut::sanoma()
{
    if (!m_dokumentti)
        throw std::logic_error("TSepaMaksut: no document");
    return Sepa::Juuri(*m_dokumentti).lapsi(Sepa::Sanoma);
}

void TSepaMaksut::LisaaGrpHdr()
{
    XmlElementti &juuri = Sepa::Juuri(*m_dokumentti);
    juuri.asetaAttribuutti(QStringLiteral("xmlns"), Sepa::Nimiavaruus);
    juuri.asetaAttribuutti(QStringLiteral("xmlns:xsi"), Sepa::SkeemaInstanssi);
    juuri.asetaAttribuutti(QStringLiteral("xsi:schemaLocation"), Sepa::SkeemanSijainti);

    XmlElementti &otsake = sanoma().lapsi(QStringLiteral("GrpHdr"));
    otsake.asetaLapsenTeksti(QStringLiteral("MsgId"), m_sanomaTunnus);
    otsake.asetaLapsenTeksti(QStringLiteral("CreDtTm"),
                             FormatDateTime(QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss"), Clock::now()));
    otsake.asetaLapsenLuku(QStringLiteral("NbOfTxs"), m_maksujenLkm);
    otsake.asetaLapsenTeksti(QStringLiteral("Grpg"), QStringLiteral("MIXD"));
    XmlElementti &aloittaja = otsake.lapsi(QStringLiteral("InitgPty"));
    aloittaja.asetaLapsenTeksti(QStringLiteral("Nm"), m_aloittajanNimi);
    aloittaja.lapsi(QStringLiteral("PstlAdr")).asetaLapsenTeksti(QStringLiteral("Ctry"), m_maksajanMaakoodi);
}

void TSepaMaksut::LisaaPmtInf()
{
    XmlElementti &lohko = sanoma().lisaa(QStringLiteral("PmtInf"));
    const QString numero = u'-' + QString::number(++m_lohkoja);
    lohko.asetaLapsenTeksti(QStringLiteral("PmtInfId"), m_sanomaTunnus.left(TunnisteenPituus - numero.size()) + numero);
    lohko.asetaLapsenTeksti(QStringLiteral("PmtMtd"), QStringLiteral("TRF"));
    // The Finnish banks take SALA as the category of salary payments made
    // as recurring SEPA payments within Finland (Aktia, "SEPA-toistuvaissuoritukset
    // tunnistetaan erätasolla annettavasta arvosta SALA", https://aktia.fi/fi/yritysasiakkaat/maksut;
    // OP, C2B Services Pain 02, "Recurring SEPA credit transfers ... only used in Finland",
    // https://docplayer.net/20800785-Op-s-c2b-services-pain-02-payment-transfer-products.html):
    // a block of payees abroad is an ordinary SEPA credit transfer.
    if (m_maksutyyppi == Palkat && m_saajanIBAN.startsWith(QLatin1String("FI")))
        lohko.lapsi(QStringLiteral("PmtTpInf")).lisaa(QStringLiteral("CtgyPurp")).asetaTeksti(QStringLiteral("SALA"));
    lohko.asetaLapsenTeksti(QStringLiteral("ReqdExctnDt"), FormatDateTime(QStringLiteral("yyyy-mm-dd"), m_veloitusPaiva));

    XmlElementti &maksaja = lohko.lapsi(QStringLiteral("Dbtr"));
    maksaja.asetaLapsenTeksti(QStringLiteral("Nm"), m_maksajanNimi);
    maksaja.lapsi(QStringLiteral("PstlAdr")).asetaLapsenTeksti(QStringLiteral("Ctry"), m_maksajanMaakoodi);
    maksaja.lapsi(QStringLiteral("Id")).lapsi(QStringLiteral("OrgId")).asetaLapsenTeksti(QStringLiteral("BkPtyId"), m_tunnusSepa);

    lohko.lapsi(QStringLiteral("DbtrAcct")).lapsi(QStringLiteral("Id")).asetaLapsenTeksti(QStringLiteral("IBAN"), m_maksajanIBAN);
    lohko.lapsi(QStringLiteral("DbtrAgt")).lapsi(QStringLiteral("FinInstnId"))
        .asetaLapsenTeksti(QStringLiteral("BIC"), maksajanPankinBIC());
    lohko.asetaLapsenTeksti(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
    m_nykyinenLohko = &lohko;
}

QString TSepaMaksut::maksajanPankinBIC() const
{
    // The payer's account is always a Finnish IBAN (setMaksajanIBAN).
    return suomalaisenTilinBIC(m_maksajanIBAN, m_maksajanBIC, QStringLiteral("Maksaja : ") + m_maksajanNimi);
}

QString TSepaMaksut::saajanPankinBIC() const
{
    const QString palkansaaja = QStringLiteral("Palkansaaja : ") + m_saajanNimi;
    if (m_maksutyyppi != Palkat)
        return vaadittuBIC(m_saajanBIC, palkansaaja);
    // The institution code of a Finnish account tells its BIC; the one stored
    // with the employee serves an institution the table does not have.
    if (m_saajanIBAN.startsWith(QLatin1String("FI")))
        return suomalaisenTilinBIC(m_saajanIBAN, m_saajanBIC, palkansaaja);
    if (m_saajanBIC.isEmpty())
        throw SepaVirhe(QStringLiteral("Ulkomaan maksulta puuttuu pankin BIC. Lisää se laskulle.\rMaksun saaja : ")
                        + m_saajanNimi + QStringLiteral("\r") + QStringLiteral("Maksuaineistoa ei muodostettu."));
    return m_saajanBIC;
}

void TSepaMaksut::lisaaMaksunTiedot(XmlElementti &rmtInf) const
{
    if (m_viitetapa == 1) {
        XmlElementti &viite = rmtInf.lapsi(QStringLiteral("Strd")).lapsi(QStringLiteral("CdtrRefInf"));
        viite.lapsi(QStringLiteral("CdtrRefTp")).asetaLapsenTeksti(QStringLiteral("Cd"), QStringLiteral("SCOR"));
        viite.lisaa(QStringLiteral("CdtrRef")).asetaTeksti(m_viite);
    } else if (m_viitetapa == 5 || m_viitetapa == 7) {
        rmtInf.lisaa(QStringLiteral("Ustrd")).asetaTeksti(m_viesti);
    }
}

void TSepaMaksut::LisaaCdtTrfTxInf()
{
    if (!m_nykyinenLohko)
        throw std::logic_error("TSepaMaksut: no payment information block");
    // The creditor's BIC is checked before anything is added.
    const QString saajanBIC = saajanPankinBIC();

    XmlElementti &siirto = m_nykyinenLohko->lisaa(QStringLiteral("CdtTrfTxInf"));
    XmlElementti &tunnus = siirto.lapsi(QStringLiteral("PmtId"));
    tunnus.asetaLapsenTeksti(QStringLiteral("InstrId"), m_maksuTunnus);
    tunnus.asetaLapsenTeksti(QStringLiteral("EndToEndId"), m_endToEndTunnus);

    XmlElementti &summa = siirto.lapsi(QStringLiteral("Amt")).lapsi(QStringLiteral("InstdAmt"));
    summa.asetaAttribuutti(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    summa.asetaTeksti(xmlSumma(m_summa));

    siirto.lapsi(QStringLiteral("CdtrAgt")).lapsi(QStringLiteral("FinInstnId")).asetaLapsenTeksti(QStringLiteral("BIC"), saajanBIC);

    XmlElementti &saaja = siirto.lapsi(QStringLiteral("Cdtr"));
    saaja.asetaLapsenTeksti(QStringLiteral("Nm"), m_saajanNimi);
    XmlElementti &osoite = saaja.lapsi(QStringLiteral("PstlAdr"));
    for (const QString &rivi : m_saajanOsoite)
        osoite.lisaa(QStringLiteral("AdrLine")).asetaTeksti(rivi);
    osoite.asetaLapsenTeksti(QStringLiteral("Ctry"), m_saajanMaakoodi);
    // A payee without a personal identity code goes without an identity:
    // the bank pays the salary by the account.
    if (m_maksutyyppi == Palkat && !m_henkilotunnus.isEmpty())
        saaja.lisaa(QStringLiteral("Id")).lisaa(QStringLiteral("PrvtId")).lisaa(QStringLiteral("SclSctyNb")).asetaTeksti(m_henkilotunnus);

    siirto.lapsi(QStringLiteral("CdtrAcct")).lapsi(QStringLiteral("Id")).asetaLapsenTeksti(QStringLiteral("IBAN"), m_saajanIBAN);
    lisaaMaksunTiedot(siirto.lapsi(QStringLiteral("RmtInf")));
}
