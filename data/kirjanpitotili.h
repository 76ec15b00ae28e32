#pragma once

#include <QString>
#include <QVariant>

class Database;

// The one rule of a ledger account typed anywhere in the program (the
// transfer's payment account, a bank account's ledger account, a pay type's
// account, the employer's contribution account, the account the pay types
// are moved onto) and of the account picker: an account number, read
// without its surrounding blanks, that the chart the bookkeeping transfer
// posts on holds on a row that is no heading.

// The row kind of a heading in the chart (RiviLaji).
constexpr int OtsikonRiviLaji = 1;

// A heading has no account number, or is of the heading kind: the shipped
// charts number their headings to keep them before their accounts.
bool OnOtsikkorivi(const QString &tiliNro, const QVariant &riviLaji);

// An account number as typed, without its surrounding blanks.
QString TilinNumero(const QString &teksti);

// The bookkeeping the transfer posts on: the company's own tables, or, while
// the next fiscal year's bookkeeping is in use (STVKirjaus), those of the
// folder "stv" under the company folder, attached to the company database as
// "stv" for as long as this lives (unless attached already). A folder that
// cannot be attached raises DatabaseError naming it.
class SiirronKirjanpito {
public:
    explicit SiirronKirjanpito(Database &yritys);
    ~SiirronKirjanpito();
    SiirronKirjanpito(const SiirronKirjanpito &) = delete;
    SiirronKirjanpito &operator=(const SiirronKirjanpito &) = delete;

    // "main" or "stv".
    const QString &skeema() const { return m_skeema; }
    bool seuraavaTilikausi() const { return m_seuraava; }
    // A bookkeeping table as the catalogue names it, in its schema: "stv.TiliK".
    QString taulu(const QString &nimi) const;

private:
    Database &m_db;
    QString m_skeema;
    bool m_seuraava = false;
    bool m_liitetty = false;
};

// The folder of the next fiscal year's bookkeeping.
QString SeuraavanTilikaudenKansio();
// The chart as a refusal names it: "tilikartassa" or "seuraavan tilikauden tilikartassa".
QString TilikartanNimi(bool seuraavaTilikausi);

// What is wrong with `tili` as an account of the chart of `kirjanpito`: the
// refusal naming the account and the chart, or an empty text when it is
// one. An empty text is not judged here: each place says whether its
// account may be left out.
QString KirjanpitotilinVirhe(Database &db, const SiirronKirjanpito &kirjanpito, const QString &tili);
// The same in the chart the transfer posts on, reached from the company
// database `yritys`; a bookkeeping that cannot be opened refuses the
// account with the reason.
QString KirjanpitotilinVirhe(Database &yritys, const QString &tili);
