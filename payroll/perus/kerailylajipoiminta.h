#pragma once

#include "framework/search/duallist.h"

#include <QList>
#include <QPair>

// The pay types linked to the collection kind `klTunnus` in the current pay
// year, as number and name; a link whose pay type the year lacks is left out.
QList<QPair<int, QString>> KerailylajinPalkkalajit(int klTunnus);

// The links of one collection kind on the dual-list chooser: the pay types
// that may be linked on the left, those linked on the right; OK stores the
// right-hand list in its order for the current pay year.
class TfrmKerailylajipoiminta : public TQZDDualListFRM {
    Q_OBJECT
public:
    explicit TfrmKerailylajipoiminta(QWidget *owner = nullptr);

    void SetKerailylaji(int klTunnus) { m_kl = klTunnus; }
    void SetKerailylajiTeksti(const QString &teksti) { m_teksti = teksti; }
    // The numbers already linked when the dialog was filled.
    const QList<int> &liitetyt() const { return m_liitetyt; }
    // Fills the two lists (done when the dialog is shown).
    void Tayta();

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_kl = 0;
    QString m_teksti;
    QList<int> m_liitetyt;
    bool m_taytetty = false;
};
