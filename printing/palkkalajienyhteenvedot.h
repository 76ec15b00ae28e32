#pragma once

#include "framework/forms/kqform.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormTulosta;
class TPvmEdit;

// The pay-type summaries: the pay rows' quantities and amounts summed by pay
// type, per employee (by worker) or over everyone (by period), of the
// approved and paid pays.
namespace palkkalajienyhteenveto {

enum Tapa { Tyontekijoittain = 0, Ajalta = 1 };

// The summary's statement with the values it binds, and the description of
// its conditions for the printout.
struct Lause {
    QString sql;
    QList<QPair<QString, QVariant>> arvot;
    QString kuvaus;
};

// The conditions of the pays summed, each when its box is ticked.
struct Ehdot {
    int tekijaNro = 0;                // 0: none
    bool maksupaiva = false;
    QDate pvm1, pvm2;
    bool palkkalajit = false;
    std::optional<int> plNro1, plNro2;   // none: from the first, to the last
};

// The pay years of a payment-day range: the first date's year alone, the
// two years, or every year from the first to the second when they are two
// or more apart.
QList<int> Vuodet(const QDate &pvm1, const QDate &pvm2);

// The summary of the marked pays of `vuosi`.
Lause Merkityista(Tapa tapa, int vuosi);
// The summary of the pays the conditions choose; without the payment days
// those of the pay year `vuosi`.
Lause Ehdoin(Tapa tapa, const Ehdot &ehdot, int vuosi);

// The report of each way.
QString Raportti(Tapa tapa);

} // namespace palkkalajienyhteenveto

// "Tulosta palkkalajien yhteenvedot": chooses the marked pays or pays by
// payment days, employee and pay types, and prints their pay-type summary
// by worker or by period through the report hub.
class TFormTulostaPalkkalajienYhteenvedot : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormTulostaPalkkalajienYhteenvedot(QWidget *owner = nullptr);
    ~TFormTulostaPalkkalajienYhteenvedot() override;

    palkkalajienyhteenveto::Tapa Mode = palkkalajienyhteenveto::Tyontekijoittain;

    QRadioButton *rbMerkitytPalkat;
    QRadioButton *rbKaikkiPalkat;
    QCheckBox *cbRajausMaksupaiva;
    TPvmEdit *EditMaksupaiva1;
    TPvmEdit *EditMaksupaiva2;
    QWidget *gbRajausTyontekija;
    QCheckBox *cbRajausTyontekija;
    QComboBox *comboTyontekija1;
    QPushButton *B_AsHaku;
    QCheckBox *cbRajausPalkkalaji;
    QLineEdit *AlignEditPalkkalaji1;
    QLineEdit *AlignEditPalkkalaji2;
    QPushButton *cmdValitsePalkkalaji1;
    QPushButton *cmdValitsePalkkalaji2;
    QPushButton *btnTulosta;
    QPushButton *btnPeruuta;

    // Makes the hub a print uses.
    std::function<std::unique_ptr<TFormTulosta>(QWidget *omistaja)> LuoTulosta;

    // Enables or disables the conditions together; enabling puts the pay
    // year's first and last payment day into the date edits.
    void AsetaRajaukset(bool paalla);
    void FormShow();
    void btnTulostaClick();
    void B_AsHakuClick();
    void cmdValitsePalkkalajiClick(QLineEdit *kohde);

    // Keeps the dialog's placement for the next time.
    void done(int tulos) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tulostaMerkityt();
    void tulostaEhdoin();
    void tulosta(const palkkalajienyhteenveto::Lause &lause, const QString &otsikko, const QString &hakuehdot);
    void taytaTyontekijat();
};

// The main window's entry: the dialog by worker (0) or by period (1); the
// dialog's result.
int TulostaPalkkalajienYhteenvedot(int Mode);
