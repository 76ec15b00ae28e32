#pragma once

#include "framework/controls/alignedit.h"

#include <functional>

// An amount box of a tax administration's form: besides what every amount
// box refuses, a negative amount and, for a deduction, one larger than the
// payment it is deducted from (LomakkeenSummanVirhe, VahennyksenVirhe). The
// refusal names the box, and the payment's box for a deduction; it stops the
// window's print, file and slip commands as any refused box does.
class TLomakkeenSummaEdit : public TAlignEdit {
    Q_OBJECT
public:
    TLomakkeenSummaEdit(const QString &nimi, QWidget *parent = nullptr);

    // The box deducts from the payment `maksu` gives, shown in the box
    // `maksunNimi`. A payment that is no amount is not compared.
    void setVahennettava(const QString &maksunNimi, std::function<bool(double &)> maksu);

    QString hylkays() const override;
    // The amount of a box the form takes: empty is 0. False while refused.
    bool summa(double &arvo) const;

private:
    QString m_maksunNimi;
    std::function<bool(double &)> m_maksu;
};
