/*
 * Links a view to its typed search: every character typed is added to the `Kirjoitushaku`, whose
 * finder makes the first matching cell of the current column current and whose change handler
 * shows the text in a label over the view. Keys pass through `nappain` first, where Backspace and
 * Space may be taken by the search, and clicks and row moves end it.
 */
#include "framework/grid/nakymanhaku.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>

NakymanHaku::NakymanHaku(QAbstractItemView *nakyma)
    : m_nakyma(nakyma)
    , m_kirjoitettu(new QLabel(nakyma))
{
    m_kirjoitettu->setObjectName(QStringLiteral("Kirjoitettu"));
    m_kirjoitettu->setFrameShape(QFrame::Box);
    m_kirjoitettu->setAutoFillBackground(true);
    m_kirjoitettu->setBackgroundRole(QPalette::ToolTipBase);
    m_kirjoitettu->setForegroundRole(QPalette::ToolTipText);
    // The label lies over the cells, so clicks reach the view beneath it.
    m_kirjoitettu->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kirjoitettu->hide();
    m_haku.setNaytot({nakyma});
    m_haku.setHakija([this](const QString &teksti) { return hae(teksti); });
    m_haku.setMuuttui([this] { nayta(); });
}

void NakymanHaku::kirjoita(const QString &teksti)
{
    for (const QChar merkki : teksti)
        m_haku.lisaa(merkki);
}

bool NakymanHaku::nappain(const QKeyEvent &nappain)
{
    // With an empty search Backspace goes on to the view.
    if (nappain.key() == Qt::Key_Backspace && !m_haku.isEmpty()) {
        m_haku.poista();
        return true;
    }
    // A blank within a search is typed into it (a name's first name, an
    // amount's group); Ctrl+Space and a Space with no search go on to the
    // view, which chooses or marks rows with them.
    if (nappain.key() == Qt::Key_Space && !(nappain.modifiers() & Qt::ControlModifier) && !m_haku.isEmpty()) {
        m_haku.lisaa(u' ');
        return true;
    }
    if (Kirjoitushaku::paattaa(nappain.key()))
        m_haku.tyhjenna();
    return false;
}

void NakymanHaku::lopeta()
{
    m_haku.tyhjenna();
}

void NakymanHaku::siirtyi()
{
    // Every row change comes here, including the one `hae` makes; while the search is moving the
    // row itself (`hakee`), the typed text is kept.
    if (!m_haku.hakee())
        m_haku.tyhjenna();
}

bool NakymanHaku::hae(const QString &teksti)
{
    const QAbstractItemModel *malli = m_nakyma->model();
    if (!malli)
        return false;
    const QModelIndex nykyinen = m_nakyma->currentIndex();
    // Without a current cell the first column is searched; rows are always tried from the top, not
    // from the current row.
    const int sarake = nykyinen.isValid() ? nykyinen.column() : 0;
    for (int rivi = 0; rivi < malli->rowCount(); ++rivi) {
        const QModelIndex solu = malli->index(rivi, sarake);
        if (HakuAlkaa(solu.data(Qt::DisplayRole).toString(), teksti)) {
            m_nakyma->setCurrentIndex(solu);
            m_nakyma->scrollTo(solu);
            return true;
        }
    }
    return false;
}

void NakymanHaku::nayta()
{
    m_kirjoitettu->setVisible(!m_haku.isEmpty());
    if (m_haku.isEmpty())
        return;
    m_kirjoitettu->setText(m_haku.teksti());
    m_kirjoitettu->adjustSize();
    const QRect alue = m_nakyma->viewport()->geometry();
    // The label sits 2 pixels in from the left and 1 above the viewport's bottom, but never above
    // its top when taller than the viewport.
    m_kirjoitettu->move(alue.left() + 2, qMax(alue.top(), alue.bottom() - m_kirjoitettu->height() - 1));
    m_kirjoitettu->raise();
}
