/*
 * Helpers for the monthly pay tests. They turn a Palkka into the employee record typed into the
 * editor, sum one figure over several pays to the cent, compare the pay form's computed figures
 * with the hand-reckoned ones, and check a pay's slip in the printed text.
 */
#include "kuukausipalkka.h"

#include <QRegularExpression>
#include <QtTest>

Tyontekija Palkka::tyontekija() const
{
    return {sukunimi, etunimi, hetu, iban, aloitti, perusPros, lisaPros, tuloraja, ansaittu};
}

double summa(const QList<const Palkka *> &palkat, double Palkka::*luku)
{
    double s = 0;
    for (const Palkka *p : palkat)
        s += p->*luku;
    // The total is rounded to cents to drop floating-point drift. 0.1 + 0.2 sums to
    // 0.30000000000000004, which becomes 30 cents and gives 0.3.
    return qRound64(s * 100) / 100.0;
}

void vertaaLaskettuun(const QMap<QString, double> &laskettu, const Palkka &p)
{
    // Exact QCOMPARE of doubles: the hand-reckoned figures must be written with the same rounding
    // the form stores.
    QCOMPARE(laskettu.value("Brutto"), p.brutto);
    QCOMPARE(laskettu.value("Vero"), p.vero);
    QCOMPARE(laskettu.value("TELTt"), p.telTt);
    QCOMPARE(laskettu.value("TELTa"), p.telTa);
    QCOMPARE(laskettu.value("TVMTt"), p.tvmTt);
    QCOMPARE(laskettu.value("TVMTa"), p.tvmTa);
    QCOMPARE(laskettu.value("Sotu"), p.sotu);
    QCOMPARE(laskettu.value("PvRahaMaksu"), p.pvRaha);
    QCOMPARE(laskettu.value("KmRahana"), p.kmRaha);
    QCOMPARE(laskettu.value("AyMaksu"), p.ayMaksu);
    QCOMPARE(laskettu.value("SaaRahaa"), p.netto);
    QCOMPARE(laskettu.value("Pvaihe"), 1.0);
}

void laskelmassa(const QString &teksti, const Palkka &p, const QStringList &rivit)
{
    const QString alku = p.sukunimi + u' ' + p.etunimi;
    const qsizetype kohta = teksti.indexOf(alku);
    QVERIFY2(kohta >= 0, qPrintable(alku + QStringLiteral(" puuttuu:\n") + teksti));
    // The slip runs from the employee's name up to the next "Palkkalaskelma" heading after it.
    const QString laskelma = teksti.mid(kohta, teksti.indexOf(QStringLiteral("Palkkalaskelma"), kohta) - kohta);
    for (const QString &rivi : rivit)
        QVERIFY2(QRegularExpression(rivi, QRegularExpression::MultilineOption).match(laskelma).hasMatch(),
                 qPrintable(rivi + QStringLiteral(" puuttuu:\n") + laskelma));
}
