#pragma once

#include "filings/tax/tunnustietopohja.h"

// Builder of the periodic employer's return and the monthly notice. Unlike
// the annual notification's builder it writes any cent above zero, always
// writes money with two decimals and can empty its lines.
class TvnTunnusTietoMuodostin : public TunnusTietoPohja {
    Q_OBJECT

public:
    explicit TvnTunnusTietoMuodostin(QObject *owner = nullptr);

    QString OhjelmistonNimi() const override;

    // Empties the lines; the record number keeps running.
    void Tyhjenna();
    // Frees the lines when the builder is no longer used; nothing may be
    // written afterwards.
    void Vapauta();

    // Saves the lines; a file that cannot be written throws TunnusTietoVirhe
    // with the message that points the user to the paths of the control data
    // followed by the reason.
    void Tallenna(const QString &tiedostonimi) const;
};
