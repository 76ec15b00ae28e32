#pragma once

// What the end-to-end tests share: typing into the program's edits as a
// person does, pictures of windows to look at, reading printed PDF files, and
// answering the program's modal windows.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>

class QComboBox;
class QDate;
class QWidget;
class TDBEdit;
class TDBPvmEdit;
class TKenttaEdit;
class TPalkkaKForm;

// A file of the source tree.
QString lahde(const QString &polku);

// Text written into an edit and the edit left.
void kirjoita(TDBEdit *edit, const QString &teksti);
void kirjoita(TKenttaEdit *edit, const QString &teksti);
// A date picked from the calendar, then the field left.
void valitse(TDBPvmEdit *paiva, const QDate &pvm);
// The list's item of the value chosen.
void valitse(QComboBox *lista, const QVariant &arvo);

// A row typed on a page of the pay entry form as a person types it: on the
// pay type's row when the form already offers one, else on a row added with
// "Lisää rivi" and the pay type picked in the picker; the quantity and the
// price typed into their cells, Enter after each, then a click away.
void kirjoitaRivi(TPalkkaKForm &lomake, int sivu, int plNro, double maara, double ahinta);

// A number as it is typed: "20,5".
QString luku(double arvo);
// "1 549,66" as the printouts show money.
QString euroa(double summa);

// With VEXARO_KUVAKANSIO set, a window as it stands is saved there as a
// picture to look at.
void kuvaa(QWidget &ikkuna, const QString &nimi);
// The text of a PDF file as pdftotext lays it out; empty when it cannot.
QString pdfTeksti(const QString &pdf);
// The first line of a printout's text that holds `merkki`, trimmed.
QString tekstinRivi(const QString &teksti, const QString &merkki);

// Esc typed into each open drop-down list and date box calendar of `ikkuna`
// in turn, as a person closes a list opened by mistake: a list whose Esc
// closed the window too is named ("<class>: Esc avoimessa listassa <list>
// sulki ikkunan"); empty when every Esc closed its list only.
QString escSulkiIkkunan(QWidget &ikkuna);

// Answers the program's modal windows as the user does. A step queues what
// to do with the next window of a class; the print setup always sends the
// print to a new PDF file of the test's folder; any other window is recorded
// and closed, so nothing waits for a person.
class Modaalit : public QObject {
public:
    explicit Modaalit(const QString &kansio);

    template <class D>
    void seuraava(const std::function<void(D &)> &toimi)
    {
        m_jono << Vastaus{&D::staticMetaObject, [toimi](QWidget &w) { toimi(static_cast<D &>(w)); }};
    }

    bool jonoTyhja() const { return m_jono.isEmpty(); }
    // The next `kpl` message boxes answered with their OK button, their
    // texts added to `tekstit`.
    void hyvaksy(QStringList &tekstit, int kpl = 1);
    // The next folder dialog answered with the folder `kansio`.
    void kansioksi(const QString &kansio);

    QStringList pdf;            // the printed files in order
    QStringList odottamattomat; // the windows nobody expected

private:
    struct Vastaus {
        const QMetaObject *luokka;
        std::function<void(QWidget &)> toimi;
    };

    void katso();
    void vastaa(QWidget &w);
    static void sulje(QWidget &w);

    QString m_kansio;
    QTimer m_ajastin;
    QList<Vastaus> m_jono;
    QList<QPointer<QWidget>> m_vastatut;
};
