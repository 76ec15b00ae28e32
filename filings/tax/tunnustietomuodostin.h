#pragma once

#include "filings/tax/tunnustietorivit.h"
#include "platform/format/currency.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// Builder of the annual notification's identifier-value file. Collects
// "NNN:value" lines in the order the writers are called and saves them as one
// file. The writers are virtual; the money writer writes cents before
// notification year 2016 and a decimal amount from then on.
class TTunnusTietoMuodostin : public QObject {
    Q_OBJECT
    Q_PROPERTY(int IlmoitusVuosi READ IlmoitusVuosi WRITE setIlmoitusVuosi)

public:
    TTunnusTietoMuodostin(QObject *owner, int ilmoitusVuosi);

    int IlmoitusVuosi() const { return m_ilmoitusVuosi; }
    void setIlmoitusVuosi(int vuosi) { m_ilmoitusVuosi = vuosi; }

    // Cents when forced or the amount is greater than 0.01.
    virtual void LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa);
    // From year 2016 on two decimals when forced or above 0.01; before that
    // LisaaSentit with the same arguments.
    virtual void LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa);
    // Always: the value in hundredths.
    virtual void LisaaDesimaali(const QString &tunnus, double arvo);
    // When forced or the value is greater than zero.
    virtual void LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu);
    // When the text is not empty or forced.
    virtual void LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu);
    // "1" for a value above zero, otherwise "0" only when forced.
    virtual void LisaaTotuusarvo(const QString &tunnus, bool pakotettu, qint64 arvo);
    // The date by the pattern when forced or the date-time is not zero.
    virtual void LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu,
                              const QDateTime &aika);
    // The current date and time by the pattern, always.
    virtual void LisaaNyt(const QString &tunnus, const QString &muoto);
    // "000:" followed by the record type.
    virtual void AloitaTietue(const QString &tietuelaji);
    // "999:" with the record's number within this builder.
    virtual void LopetaTietue();

    // Texts for identifiers 048, 014 and 198.
    QString OhjelmistonNimi() const;
    QString TuottajanTunnus() const;
    QString Aikaleima() const;

    // False for an empty name (no file is made), true once saved. A file that
    // cannot be written throws TunnusTietoVirhe with the message that points
    // the user to the paths of the control data.
    bool Tallenna(const QString &tiedostonimi) const;

    const QStringList &Rivit() const { return m_rivit.lines(); }

private:
    int m_ilmoitusVuosi;
    TunnusTietoRivit m_rivit;
};
