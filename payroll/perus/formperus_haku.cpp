// The typed search, the keys and the find dialog of the employee and pay-type lists.

#include "data/dmodvn.h"
#include "data/vnquery.h"
#include "payroll/perus/etsidialogi.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/tietolista.h"
#include "payroll/yhteiset/searchfield.h"
#include "platform/db/query.h"
#include "platform/format/digits.h"
#include "platform/db/table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

QString TFormPerus::hakuteksti() const
{
    return m_haku.teksti();
}

bool TFormPerus::KeyPressEnterMuokkaus(QChar merkki)
{
    const int sivu = pc_Perustiedot->currentIndex();
    if (sivu != Tyontekijat && sivu != Palkkalajit)
        return false;
    if (!m_haku.lisaa(merkki))
        return false;
    if (HakuMerkinLaji(merkki) == HakuMerkki::Numero)
        haeNumerolla();
    else
        haeNimella();
    return true;
}

void TFormPerus::haeNimella()
{
    const LocateOptions alku {true, true};
    try {
        if (pc_Perustiedot->currentIndex() == Tyontekijat) {
            if (!QueryGridHenkilot->locate(QStringLiteral("Sukunimi"), m_haku.teksti(), alku))
                QueryGridHenkilot->locate(QStringLiteral("Etunimet"), m_haku.teksti(), alku);
        } else {
            DModVN->Tb_PL->locate(QStringLiteral("PLNimi"), m_haku.teksti(), alku);
        }
    } catch (const std::exception &) {
        // A failed search leaves the list where it was.
    }
}

void TFormPerus::haeNumerolla()
{
    try {
        bool ok = false;
        const int numero = m_haku.teksti().toInt(&ok);
        if (!ok)
            return;
        if (pc_Perustiedot->currentIndex() == Tyontekijat) {
            if (!QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), numero))
                QueryGridHenkilot->locate(QStringLiteral("PoimijaNro"), numero);
            return;
        }
        Table &pl = *DModVN->Tb_PL;
        if (m_haku.teksti().size() > 3) {
            pl.locate(QStringLiteral("PLNro"), numero);
            return;
        }
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLNro FROM VN_Palkkalajit WHERE PLPalkkaVuosi = :Vuosi "
                                "AND CAST(PLNro AS TEXT) LIKE :Alku ORDER BY PLNro"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.setParam(QStringLiteral("Alku"), m_haku.teksti() + u'%');
        q.open();
        pl.locate(QStringLiteral("PLNro"), q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("PLNro")).asInteger());
    } catch (const std::exception &) {
        // A failed search leaves the list where it was.
    }
}

bool TFormPerus::GridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
        if (!m_haku.poista())
            return true;
        if (IsDigits(m_haku.teksti()))
            haeNumerolla();
        else
            haeNimella();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_haku.tyhjenna();
        return false;
    case Qt::Key_Delete:
        if (modifiers & Qt::ControlModifier)
            return false;
        m_haku.tyhjenna();
        return true;
    case Qt::Key_F:
        if (!(modifiers & Qt::ControlModifier))
            return false;
        m_haku.tyhjenna();
        if (Act_etsi->isEnabled())
            Act_etsi->trigger();
        return true;
    case Qt::Key_Escape:
        if (m_etsiAvattu && m_etsi) {
            m_etsi->close();
            m_etsiAvattu = false;
        } else {
            reject();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Act_muokkaa->trigger();
        return true;
    default:
        return false;
    }
}

bool TFormPerus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched))
        talletaVanhaTeksti(static_cast<QWidget *>(watched));
    if (event->type() == QEvent::KeyPress && !qobject_cast<QLineEdit *>(watched)) {
        auto *nappain = static_cast<QKeyEvent *>(event);
        if (GridKeyDown(nappain->key(), nappain->modifiers()))
            return true;
        if (!(nappain->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && nappain->text().size() == 1
            && KeyPressEnterMuokkaus(nappain->text().at(0)))
            return true;
    }
    return TFormEdit::eventFilter(watched, event);
}

void TFormPerus::Act_etsiExecute()
{
    if (!m_etsi) {
        m_etsi = new TEtsiDialogi(this);
        m_etsi->onEtsi = [this](const QString &teksti, bool alas) { FindDialog1Find(teksti, alas); };
    }
    m_etsi->Alas->setChecked(true);
    m_etsi->show();
    m_etsiAvattu = true;
}

void TFormPerus::FindDialog1Find(const QString &teksti, bool alas)
{
    const int sivu = pc_Perustiedot->currentIndex();
    if (sivu != Tyontekijat && sivu != Palkkalajit)
        return;
    TFindOptions valinnat;
    valinnat.frDown = alas;
    const bool loytyi = sivu == Tyontekijat
        ? SearchField(*QueryGridHenkilot, QStringLiteral("Nimet"), teksti, valinnat)
        : SearchField(*DModVN->Tb_PL, QStringLiteral("PLNimi"), teksti, valinnat);
    if (!loytyi)
        Viestit().viesti(QStringLiteral("Ei löydy \"") + teksti + QStringLiteral("\"."));
    (sivu == Tyontekijat ? DBG_hloList : DBGridEH_pl)->setFocus();
}
