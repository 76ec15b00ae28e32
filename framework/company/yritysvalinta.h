#pragma once

#include "framework/company/kqyritys.h"
#include "framework/forms/kqformbase.h"
#include "framework/search/kirjoitushaku.h"

#include <QList>

class QAction;
class QLabel;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class TKQYritysRbq;

// The company selection dialog: the company list of the installation, with
// commands to choose, add, lock or delete a company and to leave for the
// backup tool, the print menu or the database repair tool. Every change goes
// through the component's events; the dialog itself touches no database.
// A library form: its size and place are kept in the form storage, and
// "Ohje" opens the help page of the component's help context.
class TYritysvalintaFRM : public TKQFormBase {
    Q_OBJECT
public:
    // The result of a command that leaves for another program: no choice.
    static constexpr int mrIgnore = 5;

    explicit TYritysvalintaFRM(TKQYritys *yritys, QWidget *parent = nullptr);
    ~TYritysvalintaFRM() override;

    virtual bool SelectNumber(int numero);
    virtual void FillList();

    void setHelpContext(int konteksti);
    int helpContext() const;
    // The company open in the host, which may not be deleted.
    void setAvoinYritys(int numero) { m_avoinYritys = numero; }
    int yrityksia() const { return int(m_rivit.size()); }
    const QList<TValikkoItem> &rivit() const { return m_rivit; }
    TValikkoItem valittuRivi() const { return m_valittu; }
    int lajittelu() const { return m_lajittelu; }

    // Commands, also for tests.
    void Hyvaksy();
    void LisaaYritys();
    void PoistaYritys();
    void LukitseYritys();
    void EtsiNimella();
    void Lajittele(int sarake);
    void Varmista();
    void Indeksointi();
    void TulostaYritysvalikko();

    QTableWidget *lista() const { return m_lista; }
    QPushButton *okNappi() const { return m_ok; }
    QPushButton *ohjeNappi() const { return m_ohje; }
    QAction *poistoToiminto() const { return m_poista; }
    QAction *lukitusToiminto() const { return m_lukitse; }
    QAction *hakuToiminto() const { return m_etsi; }
    QString tilarivi() const;

protected:
    // The add step: how to add; the base dialog adds nothing of its own.
    virtual bool lisaysVaihe(TValikkoItem &rivi, TYritysLisaysTapa &tapa);
    virtual QStringList sarakkeet() const;
    virtual QStringList solut(const TValikkoItem &rivi) const;
    virtual QColor rivinVari(const TValikkoItem &rivi, bool *lihavoitu) const;
    // A double click on the list: chooses the row as OK does.
    virtual void kaksoisnapsautus();
    // Starts a program of the installation's program folder unless it is
    // missing, which is told to the user; true when it started.
    bool kaynnistaOhjelma(const QString &tiedosto, const QStringList &parametrit, bool lopeta);
    // Runs a command; an error of it goes to the program's handler and the
    // dialog stays open.
    template <typename Komento> void suorita(Komento komento);
    // Lays out the command buttons on the right, `lopeta` at the bottom.
    void rakennaPainikkeet(const QList<QPushButton *> &painikkeet, QPushButton *lopeta);
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;
    // False, told to the user, while a typed company number is not in the list.
    bool numeroKelpaa();
    // As numeroKelpaa, and false, told to the user, while no row is chosen.
    bool yritysValittu();

    TKQYritys *m_yritys;
    QPushButton *m_ok = nullptr;
    QPushButton *m_sulje = nullptr;
    QPushButton *m_ohje = nullptr;

private:
    void rakenna();
    void naytaRivit();
    void valintaMuuttui();
    void nollaaHaku();
    void numeroNappain(QChar merkki);
    int valittuIndeksi() const;

    QTableWidget *m_lista = nullptr;
    QWidget *m_runko = nullptr;
    QGroupBox *m_ryhma = nullptr;
    QPushButton *m_varmista = nullptr;
    QPushButton *m_indeksointi = nullptr;
    QStatusBar *m_tila = nullptr;
    QLabel *m_kansio = nullptr;
    QAction *m_poista = nullptr;
    QAction *m_lukitse = nullptr;
    QAction *m_etsi = nullptr;
    QList<QAction *> m_poistot;
    QList<QAction *> m_lukitukset;
    QList<QAction *> m_lajittelut;
    QList<TValikkoItem> m_rivit;
    TValikkoItem m_valittu;
    int m_avoinYritys = -1;
    int m_lajittelu = 0;
    QLabel *m_numeroNaytto = nullptr;
    Kirjoitushaku m_numerohaku;
    // The name searched with "Etsi nimellä" and where the next find starts.
    QString m_hakuteksti;
    int m_hakuAlku = 0;
};

// The payroll's selection dialog: buttons that open the chosen company in
// the bookkeeping, the ledgers or this payroll, a column for the data's
// state, and the component's add event as the add step.
class TYritysvalintaRbqFRM : public TYritysvalintaFRM {
    Q_OBJECT
public:
    explicit TYritysvalintaRbqFRM(TKQYritysRbq *yritys, QWidget *parent = nullptr);

    QPushButton *btnKirjanpito = nullptr;
    QPushButton *btnOstoreskontra = nullptr;
    QPushButton *btnLaskutus = nullptr;
    QPushButton *Btnvexarion = nullptr;

    // A program button's command: the notices, then the component's event.
    void OhjelmaPainike(const TValikkoEvent &tapahtuma);

protected:
    bool lisaysVaihe(TValikkoItem &rivi, TYritysLisaysTapa &tapa) override;
    QStringList sarakkeet() const override;
    QStringList solut(const TValikkoItem &rivi) const override;
    QColor rivinVari(const TValikkoItem &rivi, bool *lihavoitu) const override;
    // Chooses the row, then tells of the newer program version.
    void kaksoisnapsautus() override;

private:
    // The notice of the newer program version, when its day has come.
    void uusiVersio();

    TKQYritysRbq *m_rbq;
};

// The notice of the newer program version, shown from 1 September 2017 on.
QString UusiVersioIlmoitus();
