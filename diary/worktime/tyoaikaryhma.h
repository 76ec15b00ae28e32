#pragma once

#include "diary/worktime/tyoaikarivi.h"
#include "framework/controls/luopuminen.h"
#include "framework/search/duallist.h"

#include <QDate>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTreeWidget;
class TAikaEdit;
class TPvmEdit;
class TRadioGRP;
class TVNQuery;

// The same working time for a group of employees, in three steps in one
// window: 1. the employees (the dual-list chooser), 2. the day or days, the
// times of the day and a comment, 3. the prepared rows checked, changed
// one by one in the record window or removed, and saved together.
// "Sulje" of step 1, Esc and the X close it after asking "Hylätäänkö tehdyt
// muutokset?" when employees chosen, times typed or rows prepared would be
// lost unsaved.
class TFTyoaikaRyhmatapahtuma : public TQZDDualListFRM {
    Q_OBJECT
public:
    explicit TFTyoaikaRyhmatapahtuma(QWidget *owner = nullptr);

    // Step 1.
    QWidget *pnVaihe1;
    TRadioGRP *rdttComboFiltter;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QLineEdit *AlignEdit1;
    QListWidget *ListBox1_;
    // Step 2.
    QWidget *pnVaihe2;
    TRadioGRP *RadioGroup1;
    TPvmEdit *DateEdit971;
    TPvmEdit *dtUseaDate;
    QWidget *pnUseaPaiva;
    TAikaEdit *vaihe2cxTimeEdit1;
    TAikaEdit *vaihe2cxTimeEdit2;
    TAikaEdit *vaihe2cxTimeEdit3;
    TAikaEdit *vaihe2cxTimeEdit4;
    QCheckBox *Vaihe2CheckBox2;
    QLabel *lblVaihe2Kokonaisaika;
    QLineEdit *Vaihe2Edit1;
    QCheckBox *Vaihe2CheckBox1;
    // Step 3.
    QWidget *pnVaihe3;
    QTreeWidget *Vaihe3ListView2;
    QLabel *Vaihe3OhjeLbl;
    QMenu *PopupMenu1;
    QAction *Muokkaavalittua1;
    QAction *Valitsekaikki1;
    QAction *Poistavalinnat1;
    QAction *Poistavalitut1;
    // All steps.
    QPushButton *Button1;
    QPushButton *Button2;
    TVNQuery *QHaeTyontekijat;

    QList<TTYoaikaRecord> Tyontekijat;
    QList<TTYoaikaRecord> Rivit;
    QDate Kirjauspaiva;

    void TaytaTyontekijalista();
    void HaeViimeksiKirjatut();
    void LueOletukset();
    void TallennaOletukset();
    void LaskePaivanTyoaika();
    bool TaukoOikein() const;
    void TaytaTarkistuslista();
    void LaskeTunnit();
    void MuokkaaValittua();
    void PoistaValitut();
    void Button1Click();
    void Button2Click();

    int vaihe() const;
    // "Sulje", Esc and X: asks before what was chosen, typed or prepared is
    // dropped; on "Peruuta" the window stays open as it was.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void vaiheeseen1();
    void vaiheeseen2();
    void vaiheeseen3();
    void tallenna();
    void naytaRivi(int i);
    // The day's moment of a step-2 time field.
    QDateTime hetki(const QDate &paiva, const TAikaEdit &aika) const;
    QDate kirjauspaiva() const;
    // The last day of "Usealle päivälle"; invalid when its box holds no date.
    QDate viimeinenPaiva() const;
    // What the window holds now (the employees chosen, step 2's boxes and
    // step 3's rows) is where typing begins: as first shown, and once saved.
    void muistaAlku();

    QWidget *m_valitsin = nullptr;
    bool m_naytetty = false;
    LaatikoidenAlku m_alku;
};

// The group working-time window shown modally for `omistaja` and freed.
void NaytaTyoaikaRyhma(QWidget *omistaja);
