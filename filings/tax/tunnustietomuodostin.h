#pragma once

#include "filings/tax/tunnustietopohja.h"

// Builder of the annual notification's identifier-value file. Its money
// writer writes cents before notification year 2016 and a decimal amount from
// then on; cents are written above one cent.
class TTunnusTietoMuodostin : public TunnusTietoPohja {
    Q_OBJECT
    Q_PROPERTY(int IlmoitusVuosi READ IlmoitusVuosi WRITE setIlmoitusVuosi)

public:
    TTunnusTietoMuodostin(QObject *owner, int ilmoitusVuosi);

    int IlmoitusVuosi() const { return m_ilmoitusVuosi; }
    void setIlmoitusVuosi(int vuosi) { m_ilmoitusVuosi = vuosi; }

    // From year 2016 on two decimals when forced or above 0.01; before that
    // LisaaSentit with the same arguments.
    void LisaaRaha(const QString &tunnus, bool pakotettu, const Currency &summa) override;
    // Always: the value in hundredths.
    virtual void LisaaDesimaali(const QString &tunnus, double arvo);
    // "1" for a value above zero, otherwise "0" only when forced.
    virtual void LisaaTotuusarvo(const QString &tunnus, bool pakotettu, qint64 arvo);

    QString OhjelmistonNimi() const override;

    // False for an empty name (no file is made), true once saved. A file that
    // cannot be written throws TunnusTietoVirhe with the message that points
    // the user to the paths of the control data.
    bool Tallenna(const QString &tiedostonimi) const;

private:
    int m_ilmoitusVuosi;
};
