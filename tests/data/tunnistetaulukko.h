#pragma once

#include <QList>
#include <QString>

// The one table of identities every writer that carries a person's identity
// is tried with: what each kind of file carries for it, empty where the file
// refuses the person. The tax administration's payee itemisation takes an
// identity code (any century sign, also a temporary code) or a business ID;
// its itemisation of payees taxed at source also a birth date; the pension
// insurers (TyEL notices, start notice, LEL/TaEL) the code, or the birth
// date with the sex; the bank's salary payment carries a personal identity
// code only (no identity for a blank, a temporary code, a business ID or a
// birth date) and refuses what the tax files refuse.
struct TunnisteRivi {
    QString nimi;
    QString hetu, sukupuoli;
    QString saajat;   // the payee itemisation's 083
    QString lahde;    // the source-tax itemisation's 083 or 021
    QString tyel;     // the TyEL record's identity
    QString leltael;  // the LEL/TaEL record's identity field (11 characters)
    QString sepa;     // the salary payment's SclSctyNb, empty for no identity
};

inline QList<TunnisteRivi> Tunnistetaulukko()
{
    QList<TunnisteRivi> rivit;
    // One birth date and individual number with each century sign: the check
    // character does not depend on the sign.
    for (const QChar merkki : QStringLiteral("+-YXWVUABCDEF")) {
        const QString hetu = QStringLiteral("010203") + merkki + QStringLiteral("456R");
        rivit.append({QStringLiteral("century sign ") + merkki, hetu, QStringLiteral("N"), hetu, hetu, hetu, hetu, hetu});
    }
    const QString tilapainen = QStringLiteral("131052-UUUU");
    rivit.append({QStringLiteral("temporary code with the sex"), tilapainen, QStringLiteral("M"), tilapainen, tilapainen,
                  QStringLiteral("131052-M"), QStringLiteral("131052M    ")});
    rivit.append({QStringLiteral("temporary code without the sex"), tilapainen, QString(), tilapainen, tilapainen,
                  QString(), QString()});
    rivit.append({QStringLiteral("temporary code without a birth date"), QStringLiteral("abcdefgUUUU"),
                  QStringLiteral("M"), QString(), QString(), QString(), QString()});
    rivit.append({QStringLiteral("temporary code of an impossible date"), QStringLiteral("310252-UUUU"),
                  QStringLiteral("M"), QString(), QString(), QString(), QString()});
    rivit.append({QStringLiteral("business ID"), QStringLiteral("0737546-2"), QString(), QStringLiteral("0737546-2"),
                  QStringLiteral("0737546-2"), QString(), QString()});
    rivit.append({QStringLiteral("blank"), QString(), QStringLiteral("M"), QString(), QString(), QString(), QString()});
    rivit.append({QStringLiteral("birth date with the sex"), QStringLiteral("01011985"), QStringLiteral("N"), QString(),
                  QStringLiteral("01011985"), QStringLiteral("010185-N"), QStringLiteral("010185N    ")});
    rivit.append({QStringLiteral("birth date only"), QStringLiteral("01011985"), QString(), QString(),
                  QStringLiteral("01011985"), QString(), QString()});
    rivit.append({QStringLiteral("wrong check character"), QStringLiteral("131052-308U"), QStringLiteral("M"), QString(),
                  QString(), QString(), QString()});
    rivit.append({QStringLiteral("lower-case century sign"), QStringLiteral("010203a456R"), QStringLiteral("N"),
                  QString(), QString(), QString(), QString()});
    rivit.append({QStringLiteral("31 February"), QStringLiteral("310203-4563"), QStringLiteral("N"), QString(), QString(),
                  QString(), QString()});
    rivit.append({QStringLiteral("day 00"), QStringLiteral("000203-4563"), QStringLiteral("N"), QString(), QString(),
                  QString(), QString()});
    rivit.append({QStringLiteral("letters only"), QStringLiteral("ABCDEFGHIJK"), QStringLiteral("M"), QString(), QString(),
                  QString(), QString()});
    rivit.append({QStringLiteral("unknown sex"), QStringLiteral("01011985"), QStringLiteral("X"), QString(),
                  QStringLiteral("01011985"), QString(), QString()});
    return rivit;
}
