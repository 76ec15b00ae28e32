#pragma once

#include "filings/tax/tunnustietorivit.h"
#include "platform/format/currency.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

// Builder of the periodic employer's return and the monthly notice. Collects
// "NNN:value" lines in the order the writers are called and saves them as one
// file. Unlike the annual notification's builder it writes any cent above
// zero, always writes money with two decimals and can empty its lines.
class TvnTunnusTietoMuodostin : public QObject {
    Q_OBJECT

public:
    explicit TvnTunnusTietoMuodostin(QObject *owner = nullptr);

    // Cents when forced or the amount is greater than zero.
    void LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa);
    // Two decimals when forced or the amount is greater than 0.01.
    void LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa);
    // When forced or the value is greater than zero.
    void LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu);
    // When the text is not empty or forced.
    void LisaaTeksti(const QString &tunnus, const QString &teksti, bool pakotettu);
    // The date by the pattern when forced or the date-time is not zero.
    void LisaaPaivays(const QString &tunnus, const QString &muoto, bool pakotettu, const QDateTime &aika);
    // The current date and time by the pattern, always.
    void LisaaNyt(const QString &tunnus, const QString &muoto);
    // "000:" followed by the record type.
    void AloitaTietue(const QString &tietuelaji);
    // "999:" with the record's number within this builder.
    void LopetaTietue();

    // Texts for identifiers 048, 014 and 198.
    QString OhjelmistonNimi() const;
    QString TuottajanTunnus() const;
    QString Aikaleima() const;

    // Empties the lines; the record number keeps running.
    void Tyhjenna();
    // Frees the lines when the builder is no longer used; nothing may be
    // written afterwards.
    void Vapauta();

    // Saves the lines; a file that cannot be written throws TunnusTietoVirhe
    // with the message that points the user to the paths of the control data
    // followed by the reason.
    void Tallenna(const QString &tiedostonimi) const;

    const QStringList &Rivit() const { return m_rivit.lines(); }

private:
    TunnusTietoRivit m_rivit;
};
