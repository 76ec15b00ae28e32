#pragma once

#include "filings/tax/tunnustietomuodostin.h"

#include <QStringList>

class Dataset;

// The annual notification of a pay year in its three parts: the payee
// itemisation ("VSPSERIE", monthly records for work compensation, income
// type H, to a business ID), the itemisation of payees taxed at source
// ("VSRAERIE") and the summary ("VSPSVYHT"). Muodosta collects the year into
// the data module's memory tables RxMdSaajakohtainen, RxMdLahdevero and
// RxMdYhteenveto, where the user may correct them; Kirjoita turns the chosen
// parts of those tables into records, and the caller saves each part with
// Tallenna under TiedostoNimi. The pay year decides the identifiers (older
// ones before 2016); every record carries the creation time from 2017 on and
// in any file made from 13.6.2017; the notification year decides how amounts
// are written. Payments to payees in the prepayment register are left out, and
// so are those of payment kinds that have no income-type code on the
// itemisations (rents, a cooperative's surplus); the user is told of these.
class TVuosiIlmoitus : public TTunnusTietoMuodostin {
    Q_OBJECT
    Q_PROPERTY(int PalkkaVuosi MEMBER PalkkaVuosi)
    Q_PROPERTY(bool Konekielinen MEMBER Konekielinen)
    Q_PROPERTY(QString MaksajanTunnus MEMBER MaksajanTunnus)

public:
    // The pay year is the current one of the control data, the payer's
    // business ID that of the company details and the telephone that of the
    // tax contact person.
    TVuosiIlmoitus(QObject *owner, int ilmoitusVuosi);

    int PalkkaVuosi = 0;
    bool Konekielinen = false;
    QString MaksajanTunnus;
    QString Puhelin;

    // Fills the three memory tables from the year's approved pays. A query
    // that fails is reported and its table left as the query held it.
    void Muodosta();
    // Sets the summary's amounts paid and taxes of each income-type code
    // (the printout's "Maksettu (114/317)" and "Vero (115/318)") from the
    // itemisations' rows as the user corrected them.
    void KoostaYhteenveto();
    // "vuosiilm-2016-saajakohtaiset-1234567-8.txt"; without a part or an ID
    // those pieces and their hyphens are left out.
    QString TiedostoNimi(const QString &osa) const;
    // Empties the lines and writes the chosen parts of the memory tables as
    // records. Payees without a valid identifier (an identity code or a
    // business ID; on the source-tax part also a birth date) are in
    // Virheet() and shown to the user with the parts left unwritten, and
    // then no lines are left: the receiver cannot match such a record to a
    // payee. Payments whose kind has no income-type code
    // are not collected; the lines of Huomautus() name them. `tiedostot` are
    // the files the caller saves these parts in: when the parts are left
    // unwritten, the message names those of them an earlier run left.
    void Kirjoita(bool Saajakohtainen, bool Lahdevero, bool Yhteenveto, bool EiPalkkoja,
                  const QStringList &tiedostot = {});
    // The monthly records of one payee identified by a business ID for work
    // compensation (income type H): one record for each month with a
    // gross amount above zero, withheld or not (the payee is outside the
    // prepayment register, or the payments would not be here). Other codes
    // write nothing.
    void KirjoitaKuukausittain(const QString &tunniste, int tekijaNro, const QString &koodi, int vuosi);

    // The payees of the last Kirjoita lacking a valid identifier and the
    // amounts refused, one line each, naming the row of "Korjaa tietoja" to
    // correct.
    const QStringList &Virheet() const { return m_virheet; }
    // The user's message of those payees; empty when there are none.
    QString Virheilmoitus() const;
    // The user's message of the payments the last Kirjoita left out for
    // want of an income-type code, one line each; empty when there are none.
    QString Huomautus() const;

private:
    void taydennaKohta36();
    // The payments of the payee part (or the source-tax part) that the
    // itemisation leaves out, into the lines of Huomautus().
    void luePoisjatetyt(bool lahdevero);
    // The monthly records of KirjoitaKuukausittain: the months of the pays
    // of the employees with the identifier `haku`, naming the payee by
    // `tunniste` and `nimi` (`kuka` in the user's messages).
    void kirjoitaKuukaudet(const QString &haku, const QString &tunniste, const QString &nimi, const QString &kuka,
                           const QString &koodi, int vuosi);
    void kirjoitaSaaja(Dataset &rivi);
    void kirjoitaLahdevero(Dataset &rivi);
    void kirjoitaYhteenveto(Dataset &rivi, bool eiPalkkoja);
    void yhteystiedot(const QString &vanhaNimi, const QString &vanhaPuhelin);
    void ohjelmisto();
    QString yhteyshenkilo() const;

    // Adds to Virheet() each amount of the row `rivi` of the correction
    // page `sivu` that the notification's boxes do not take (a negative one).
    void tarkistaSummat(const Dataset &rivi, const QString &sivu);

    QStringList m_virheet;
    // Whether a line of m_virheet is of a payee's identifier.
    bool m_tunnusVirheita = false;
    // The parts of the last Kirjoita left unwritten for those payees, as
    // the dialog names them.
    QStringList m_hylatytOsat;
    QStringList m_poisjatetyt;
};
