#pragma once

#include "filings/tax/vntunnustietomuodostin.h"

#include <QString>

// One periodic employer's return: the payments of one month or quarter with
// the business identity code and the period. Every datum is a text named after
// its identifier; amounts are held as the return form shows them ("1234,50").
// The same data becomes either the official VSRTASKV record for electronic
// filing or the archive text stored of every return the program produced.
class TKausiveroilmoitus : public TvnTunnusTietoMuodostin {
    Q_OBJECT

public:
    explicit TKausiveroilmoitus(QObject *owner = nullptr);

    QString _010;   // business identity code
    QString _042;   // telephone of the contact person
    QString _050;   // period length: "K" month, "Q" quarter
    QString _052;   // month 1..12 or quarter 1..4
    QString _053;   // year of the period
    QString _601;   // wages subject to withholding
    QString _602;   // withholding made
    QString _603;   // low-pay subsidy deducted from the withholding
    QString _604;   // withholding payable
    QString _605;   // wages subject to tax at source
    QString _606;   // tax at source
    QString _607;   // low-pay subsidy deducted from the tax at source
    QString _608;   // tax at source payable
    QString _609;   // wages subject to the health insurance contribution
    QString _610_1; // contribution computed from the wages
    QString _610_2; // items deducted from the contribution
    QString _610;   // contribution payable
    QString _054;
    QString _055;
    QString _056;   // "1": no wages paid in the period
    QString _057;
    QString _332;   // correction reason: calculation or filling error
    QString _333;   // correction reason: guidance from a tax audit
    QString _334;   // correction reason: change in legal practice
    QString _335;   // correction reason: error in interpreting the law

    // Empties the lines and writes the official record. The year and the
    // amounts 601, 602, 605, 606, 609 and 610 must be numbers, the other
    // amounts numbers when given; otherwise ConvertError is thrown before
    // any line is written. An amount the form does not take (SummienVirhe)
    // throws TunnusTietoVirhe, and no line is left.
    void MuodostaAineisto();
    // Empties the lines and writes the archive text: every given datum as it
    // is held, without the software lines and the zero rules of the record.
    // The amounts are checked as for the record.
    void MuodostaArkisto();
    // What the form refuses of the given amounts, naming the boxes: a
    // negative amount, a deduction (603, 607, the items deducted from the
    // contribution) larger than its payment (602, 606, the contribution
    // reckoned from the wages). Empty when all are taken; an amount that is
    // no number is left to the builders.
    QString SummienVirhe() const;
    // The lines as one text, each ended by CR LF: what the archive stores.
    QString Teksti() const;

private:
    // Throws TunnusTietoVirhe with SummienVirhe when it is not empty.
    void tarkistaSummat();
};

// Sets the return's data from an archive text. A line's identifier is the
// text before its first colon and the value all after it; lines without a
// colon and identifiers the archive does not hold are skipped.
void LueKausiveroilmoitus(const QString &arkisto, TKausiveroilmoitus &ilmoitus);
