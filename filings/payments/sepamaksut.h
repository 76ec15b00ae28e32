#pragma once

#include "filings/payments/xmlelementti.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A value the payment file cannot be made with; the message is for the user.
class SepaVirhe : public std::runtime_error {
public:
    explicit SepaVirhe(const QString &viesti);
    const QString &viesti() const { return m_viesti; }

private:
    QString m_viesti;
};

// An address line is at most this long: the schema's length.
constexpr int SepaOsoiterivinPituus = 70;

// An address line as the file carries it: converted as the banks read it
// (SepaTeksti), runs of blanks as one, cut at SepaOsoiterivinPituus.
QString SepaOsoiterivi(const QString &rivi);
// A name or message as the bank reads it: converted (SepaTeksti), without
// blanks at its ends and runs of blanks as one.
QString SepaNimi(const QString &nimi);

// Why the banks would refuse `tunniste` as the identifier of a file, a
// payment block or a payment (`MsgId`, `PmtInfId`, `InstrId`, `EndToEndId`);
// empty when they accept it. The SEPA rulebooks' implementation guidelines
// of the European Payments Council (Latin character set) and the Finnish
// banks' pain.001 notes allow only the letters a-z and A-Z, the digits, the
// blank and / - ? : ( ) . , ' +, at most 35 characters, and no identifier
// may begin or end with "/" or hold "//".
QString SepaTunnisteenVirhe(const QString &tunniste);

// Fills a pain.001.001.02 credit transfer document: one group header, one
// payment information block per execution date and one credit transfer per
// payment. The caller sets the values with the setters and calls the Lisaa
// operations in the document's order; values persist between calls, so a
// transfer inherits every value not set again for it. Setters that check
// their value throw SepaVirhe and leave the value unchanged.
class TSepaMaksut {
public:
    enum Maksutyyppi : quint8 {
        Palkat = 0,     // salary payments: category SALA in Finland, creditor's identity code
        MuutMaksut = 1, // other payments
    };

    TSepaMaksut() = default;

    // The document to fill (not owned).
    void setDokumentti(XmlDokumentti *dokumentti) { m_dokumentti = dokumentti; }

    // Names, address lines and the message are written as the banks read
    // them (SepaTeksti): control characters and line breaks become one
    // blank, characters outside the banks' set are converted.
    void setAloittajanNimi(const QString &arvo);
    void setVeloitusPaiva(const QDate &arvo) { m_veloitusPaiva = arvo; }
    void setMaksajanNimi(const QString &arvo);
    // The IBANs are taken without blanks and in upper case, and checked so.
    void setMaksajanIBAN(const QString &arvo);
    // The BIC stored with the paying account, used when its institution code
    // is not in the table and it is of the BIC's form.
    void setMaksajanBIC(const QString &arvo) { m_maksajanBIC = arvo; }
    void setSaajanNimi(const QString &arvo);
    // A wrong Finnish IBAN is refused naming the payment (setMaksunTunnistus).
    void setSaajanIBAN(const QString &arvo);
    // The BIC stored with the employee, used as the payer's one is.
    void setSaajanBIC(const QString &arvo) { m_saajanBIC = arvo; }
    // The pay and employee a refusal of the payment names ("Palkka 11,
    // työntekijä 1 Aalto Aino").
    void setMaksunTunnistus(const QString &arvo) { m_maksunTunnistus = arvo; }
    void setSumma(double arvo) { m_summa = arvo; }
    void setViesti(const QString &arvo);
    // An identifier holding a character the banks refuse is refused with
    // the message of SepaTunnisteenVirhe; its length is checked with the
    // finished document.
    void setSanomaTunnus(const QString &arvo);
    void setEndToEndTunnus(const QString &arvo);
    void setMaksuTunnus(const QString &arvo);
    // The payee's street address and post office, given as the creditor's
    // address lines, as the banks recommend for salaries; blank lines are
    // left out.
    void setSaajanOsoite(const QString &katuosoite, const QString &postiosoite);
    void setMaksajanMaakoodi(const QString &arvo);
    void setSaajanMaakoodi(const QString &arvo);
    void setTunnusSepa(const QString &arvo);
    void setViitetapa(qint16 arvo) { m_viitetapa = arvo; }
    void setViite(const QString &arvo) { m_viite = arvo; }
    void setMaksujenLkm(int arvo) { m_maksujenLkm = arvo; }
    void setMaksutyyppi(quint8 arvo) { m_maksutyyppi = arvo; }
    // The payee's personal identity code; a salary payee without one (empty)
    // goes without an identity.
    void setHenkilotunnus(const QString &arvo) { m_henkilotunnus = arvo; }

    QDate VeloitusPaiva() const { return m_veloitusPaiva; }
    QString MaksajanIBAN() const { return m_maksajanIBAN; }
    QString SaajanIBAN() const { return m_saajanIBAN; }
    QString MaksajanMaakoodi() const { return m_maksajanMaakoodi; }
    QString SaajanMaakoodi() const { return m_saajanMaakoodi; }
    QString TunnusSepa() const { return m_tunnusSepa; }

    // Clears the document and binds its root `Document`; version "1.0", UTF-8.
    void AloitaDokumentti();
    // The namespaces and the group header.
    void LisaaGrpHdr();
    // A new payment information block at the end; it becomes the current one.
    // Salary payments are of category SALA when the payee's IBAN set is a
    // Finnish one: the caller gives payees abroad blocks of their own.
    // Its identifier is the file's with the block's number ("-1", "-2" ...),
    // the file's cut so that the whole fits in 35 characters. Charges are
    // shared by the service level (SLEV), as SEPA payments must be.
    void LisaaPmtInf();
    // A new credit transfer at the end of the current block.
    void LisaaCdtTrfTxInf();

private:
    XmlElementti &sanoma();
    QString maksajanPankinBIC() const;
    QString saajanPankinBIC() const;
    void lisaaMaksunTiedot(XmlElementti &rmtInf) const;

    XmlDokumentti *m_dokumentti = nullptr;
    XmlElementti *m_nykyinenLohko = nullptr;
    int m_lohkoja = 0;

    QString m_aloittajanNimi;
    QDate m_veloitusPaiva;
    QString m_maksajanNimi;
    QString m_maksajanIBAN;
    QString m_maksajanBIC;
    QString m_saajanNimi;
    QString m_saajanIBAN;
    QString m_saajanBIC;
    QStringList m_saajanOsoite;
    double m_summa = 0.0;
    QString m_viesti;
    QString m_sanomaTunnus;
    QString m_endToEndTunnus;
    QString m_maksuTunnus;
    QString m_maksajanMaakoodi;
    QString m_saajanMaakoodi;
    QString m_tunnusSepa;
    qint16 m_viitetapa = 0;
    QString m_viite;
    int m_maksujenLkm = 0;
    quint8 m_maksutyyppi = Palkat;
    QString m_henkilotunnus;
    QString m_maksunTunnistus;
};
