/*
 * Reads the pay types linked to a collection kind for the current pay year, and runs the dual-list
 * dialog that edits those links. The dialog fills itself once, on its first show. The linked pay
 * types go to the right-hand list in their stored order, and the other eligible pay types of the
 * year go to the left. OK takes the leading number of each right-hand item and stores the numbers
 * in list order. A failed store reports the error and keeps the dialog open.
 */
#include "payroll/perus/kerailylajipoiminta.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "payroll/perus/vuositallennus.h"

#include <QLabel>
#include <QListWidget>

QList<QPair<int, QString>> KerailylajinPalkkalajit(int klTunnus)
{
    TVNQuery q;
    // ORDER BY k.rowid returns the links in the order they were stored, which is the order accept
    // writes them in.
    q.setSql(QStringLiteral("SELECT k.PLNro, p.PLNimi FROM VN_KerailyPalkkaLajit k\n"
                            "JOIN VN_Palkkalajit p ON p.PLNro = k.PLNro AND p.PLPalkkaVuosi = k.PLPalkkavuosi\n"
                            "WHERE k.PLPalkkavuosi = :plpalkkavuosi AND k.KLTunnus = :KLTunnus\n"
                            "ORDER BY k.rowid"));
    q.setParam(QStringLiteral("plpalkkavuosi"), NykyinenPalkkavuosi);
    q.setParam(QStringLiteral("KLTunnus"), klTunnus);
    q.open();
    QList<QPair<int, QString>> tulos;
    for (q.first(); !q.eof(); q.next())
        tulos.append({q.fieldByName(QStringLiteral("PLNro")).asInteger(), q.fieldByName(QStringLiteral("PLNimi")).asString()});
    return tulos;
}

TfrmKerailylajipoiminta::TfrmKerailylajipoiminta(QWidget *owner)
    : TQZDDualListFRM(owner)
{
}

void TfrmKerailylajipoiminta::showEvent(QShowEvent *event)
{
    TQZDDualListFRM::showEvent(event);
    if (!m_taytetty)
        Tayta();
}

void TfrmKerailylajipoiminta::Tayta()
{
    // The flag is set before the queries, so a fill that fails is not retried on the next show.
    m_taytetty = true;
    const QString nimi = m_teksti.trimmed();
    setWindowTitle(QStringLiteral("Keräilylajin ") + nimi + QStringLiteral(" ylläpito"));
    LabelSrc->setText(QStringLiteral("Liitettävät palkkalajit"));
    LabelDst->setText(QStringLiteral("Keräilylajille ") + nimi + QStringLiteral(" liitetyt palkkalajit"));
    QFont lihava = LabelDst->font();
    lihava.setBold(true);
    LabelDst->setFont(lihava);
    ListBoxDst->clear();
    m_liitetyt.clear();
    try {
        for (const auto &[nro, plNimi] : KerailylajinPalkkalajit(m_kl)) {
            ListBoxDst->addItem(QString::number(nro) + u' ' + plNimi);
            m_liitetyt.append(nro);
        }
        TVNQuery q;
        QString lause = QStringLiteral("SELECT PLNro, PLNimi FROM VN_PALKKALAJIT WHERE PLPalkkavuosi = :Vuosi "
                                       "AND PLRiviEdit = 1 AND NOT PLEdit = 1 AND NOT PLTyyppi = 1 AND NOT PLTyyppi = 2");
        // Each linked number gets its own placeholder so the left list leaves it out. For example,
        // two links add :Nro0 and :Nro1. With no links, no exclusion is added.
        for (int i = 0; i < m_liitetyt.size(); ++i)
            lause += QStringLiteral(" AND NOT (PLNro = :Nro%1)").arg(i);
        q.setSql(lause + QStringLiteral(" ORDER BY PLNro"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        for (int i = 0; i < m_liitetyt.size(); ++i)
            q.setParam(QStringLiteral("Nro%1").arg(i), m_liitetyt.at(i));
        q.open();
        QStringList lahde;
        for (q.first(); !q.eof(); q.next())
            lahde << q.fieldByName(QStringLiteral("PLNro")).asString() + u' ' + q.fieldByName(QStringLiteral("PLNimi")).asString();
        AddItems(lahde);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
}

void TfrmKerailylajipoiminta::accept()
{
    QList<int> numerot;
    for (const auto &[teksti, olio] : GetDstItems())
        numerot.append(teksti.section(u' ', 0, 0).trimmed().toInt());
    try {
        TallennaKerailylajinPalkkalajit(*DModVN->DatabaseVN, NykyinenPalkkavuosi, m_kl, numerot);
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
        // Returning before the base accept keeps the dialog open with both lists as the person
        // left them.
        return;
    }
    TQZDDualListFRM::accept();
}
