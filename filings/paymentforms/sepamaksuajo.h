#pragma once

#include "filings/paymentforms/maksutili.h"
#include "filings/payments/xmlelementti.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Database;

// The SEPA payment run of the marked approved pays on the company's
// connection: the payment rows made from the pays, the file written and
// entered in the register of payment files and the pays marked paid, in one
// transaction; the file takes its name only after the commit. The questions
// of the run go to the handlers, which the dialog gives its boxes.
class SepaMaksuajo {
public:
    SepaMaksuajo(Database &db, const MaksuTili &tili);

    QDate yhteinenPaiva;        // one pay day for every pay; invalid: each pay's own
    QString tiedosto;           // the file name offered
    QString maksajanNimi;
    // Yes to the question; without a handler every question is answered No.
    std::function<bool(const QString &kysymys)> kysy;
    // The message identifier, `oletus` offered; nullopt or empty cancels.
    std::function<std::optional<QString>(const QString &oletus)> kysyTunniste;
    // Called once the pays have passed their checks and the run goes on to the file.
    std::function<void()> tarkistettu;

    // True when the file was made and the pays marked paid. False when the
    // user stopped the run or a step failed (the user has been told which;
    // nothing was changed). A pay without an IBAN, a path that does not lead
    // to a folder, and values the file cannot be made with are thrown.
    bool aja();

    const QString &tehty() const { return m_tehty; }        // the file made
    const QString &tunniste() const { return m_tunniste; }  // its message identifier

private:
    Database &m_db;
    MaksuTili m_tili;
    XmlDokumentti m_dokumentti;
    QString m_tehty;
    QString m_tunniste;
};
