#pragma once

#include "framework/forms/kqform.h"

#include <QDate>

class TPvmEdit;

// Asks the end date of an employment: preset by the caller, read back on OK.
class TFormPoistaTyontekija : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormPoistaTyontekija(QWidget *owner = nullptr);

    QDate paiva() const { return m_paiva; }
    void setPaiva(const QDate &paiva) { m_paiva = paiva; }
    // Where OK writes the chosen date (may be null).
    QDate *tulos = nullptr;

    TPvmEdit *DateEdit1;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QDate m_paiva;
};
