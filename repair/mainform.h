#pragma once

#include "repair/asennuspolut.h"
#include "repair/korjausistunto.h"

#include <QMainWindow>
#include <QHash>
#include <QSet>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TKQIniCombo;

// The repair tool's window: a data folder's tables (those of its own
// database and, for a company folder, of its immediate sub-folders'
// databases) in a list with check boxes, verified or rebuilt in one run that
// can also cover the base-data and settings folders. Created hidden, the same
// window carries the silent repair of a folder given on the command line.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char *TilaTarkistetaan = "Tarkistetaan";
    static constexpr const char *TilaTarkistettu = "Tarkistettu";
    static constexpr const char *TilaKorjattu = "Korjattu";
    static constexpr const char *TilaViallinen = "Viallinen";
    static constexpr const char *TilaEiKorjattu = "Ei voitu korjata";
    static constexpr const char *TilaEiTarkistettu = "Ei tarkistettu";

    TMainForm(const AsennusPolut &polut, bool hiljainen, QWidget *parent = nullptr);
    ~TMainForm() override;

    bool Silent = false;

    QGroupBox *GBHakemisto;
    TKQIniCombo *KQICHakemisto;
    QToolButton *SBHakemisto;
    QPushButton *Button1;
    QCheckBox *CBPeruste;
    QCheckBox *CBAsetus;
    QCheckBox *CBYritys;
    QCheckBox *CBAlihakemistot;
    QProgressBar *PBRebuild;
    QPlainTextEdit *Memo1;
    QTreeWidget *LVTaulut;
    QAction *AcVerifyAndReBuild;
    QAction *RebuildwithBorrow1;

    QString kansio() const;
    void asetaKansio(const QString &kansio);

    void AcGetTablesExecute();
    void AcVerifyExecute();
    void AcRebuildExecute();
    // One run over the scope; `pakotettu` rebuilds without verifying (Ctrl).
    void AcVerifyAndReBuildExecute(bool pakotettu);
    // True when the table could not be rebuilt or lost rows; the reason is
    // logged and kept in syy(). No failure goes past it.
    bool RebuildTable(const QString &taulupolku);
    QString syy() const { return m_syy; }
    // The whole database file checked after its tables; its unused pages
    // given back (after the backup) when that is all it lacks and they hold
    // no rows of a table that was not rebuilt (`taulutRakennettu`). False
    // (and the findings logged) when it is not sound.
    bool tarkistaTietokanta(const QString &tietokanta, bool taulutRakennettu);
    void FixAutoIncClick();
    void RebuildWithBorrow(const QString &lahdeTietokanta);
    void Nyttauluntiedot1Click();

    static bool IsAineistoRikki(const QString &kansio);
    static void SetAineistoRikki(const QString &kansio, bool rikki);

    // The silent run's check before "Korjaa", which only reads: whether any
    // ticked table is not sound, a sub-folder still carries the mark of an
    // unfinished repair, or a database file is not sound. Each finding is
    // logged; with none the log says that nothing needed repair. A database
    // another program holds cannot be checked: nothing is repaired then.
    enum class Tarve { EiTarvita, Korjattava, EiTarkistettu };
    Tarve tarvitseeKorjauksen();

    // True when any rebuild of the last "Korjaa" failed.
    bool korjausEpaonnistui() const { return m_epaonnistui; }
    // The progress bar the runs use (the silent repair's window has its own).
    void asetaEdistymispalkki(QProgressBar *palkki) { m_palkki = palkki; }

    void loki(const QString &rivi);

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override;

private:
    bool rakennaTaulu(const QString &taulupolku);
    // A header whose page count does not match the file is set right (after
    // the backup) before the file's tables are checked.
    bool valmisteleTietokanta(const QString &tietokanta);
    // The database backed up before the run's first change to it (what that
    // mended in its header logged).
    bool varmista(const QString &tietokanta, QString &virhe);
    void eiKorjattu(QTreeWidgetItem *rivi, const QString &syy);
    void luoValikot();
    void lisaaTaulut(const QString &tietokantaKansio, const QString &etuliite);
    QString rivinPolku(const QTreeWidgetItem *rivi) const;
    int valittujenMaara() const;
    void vieritaRiville(int rivi);
    void naytaEdistyminen(int arvo);
    void valitseKaikki(bool valittu);
    void RebuildwithBorrow1Click();
    void SBHakemistoClick();
    void paivitaPainike(Qt::KeyboardModifiers napit);

    AsennusPolut m_polut;
    TBDEUtil m_util;
    QProgressBar *m_palkki;
    bool m_epaonnistui = false;
    QString m_syy;
    bool m_rakennettu = false; // the last RebuildTable rebuilt its table (rows lost or not)
    // Per database, the pages this run's rebuilds took out of the schema.
    QHash<QString, QSet<quint32>> m_irrotetut;
};
