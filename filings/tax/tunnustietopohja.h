#pragma once

#include "filings/tax/tunnustietorivit.h"
#include "platform/format/currency.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// What the builders of the tax administration's identifier-value files have
// in common: they collect "NNN:value" lines in the order the writers are
// called, each record opened with "000:" and closed with "999:" and its
// number. The builders differ in the smallest cent amount they write, in how
// they write money and in how they save.
class TunnusTietoPohja : public QObject {
    Q_OBJECT

public:
    // Cents are written when forced or above `sentitYli`.
    TunnusTietoPohja(QObject *owner, const Currency &sentitYli);

    // Cents when forced or the amount is above the builder's smallest.
    virtual void LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa);
    // Two decimals when forced or the amount is greater than 0.01.
    virtual void LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa);
    // When forced or the value is greater than zero.
    virtual void LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu);
    // When the text is not empty or forced.
    virtual void LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu);
    // The date by the pattern when forced or the date-time is not zero.
    virtual void LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu, const QDateTime &aika);
    // The current date and time by the pattern, always.
    virtual void LisaaNyt(const QString &tunnus, const QString &muoto);
    // "000:" followed by the record type.
    virtual void AloitaTietue(const QString &tietuelaji);
    // "999:" with the record's number within this builder; the record's
    // subject (TunnusTietoRivit::setSubject) ends with it.
    virtual void LopetaTietue();

    // Texts for identifiers 048, 014 and 198.
    virtual QString OhjelmistonNimi() const = 0;
    QString TuottajanTunnus() const;
    QString Aikaleima() const;
    // "198:" with the creation time when a record of the reported year made
    // today must carry it.
    void LisaaAikaleima(int ilmoitettuVuosi);

    const QStringList &Rivit() const { return m_rivit.lines(); }

protected:
    TunnusTietoRivit m_rivit;

private:
    Currency m_sentitYli;
};
