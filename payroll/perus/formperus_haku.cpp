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

// Typed characters go to the search only on the employee and pay-type pages; on any other page
// this returns false, so eventFilter passes the key on to the base filter.
bool TFormPerus::KeyPressEnterMuokkaus(QChar merkki)
{
    const int sivu = pc_Perustiedot->currentIndex();
    if (sivu != Tyontekijat && sivu != Palkkalajit)
        return false;
    return m_haku.lisaa(merkki);
}

// Digits are a number, any other text the start of a name.
bool TFormPerus::hae(const QString &teksti)
{
    // For example, "123" is searched as a number and "Vir" as the start of a name.
    return IsDigits(teksti) ? haeNumerolla(teksti) : haeNimella(teksti);
}

bool TFormPerus::haeNimella(const QString &teksti)
{
    const LocateOptions alku {true, true};
    try {
        // An employee's surname is tried first, and the first names only when no surname matches.
        if (pc_Perustiedot->currentIndex() == Tyontekijat)
            return QueryGridHenkilot->locate(QStringLiteral("Sukunimi"), teksti, alku)
                   || QueryGridHenkilot->locate(QStringLiteral("Etunimet"), teksti, alku);
        // Any page other than employees searches the pay-type table.
        return DModVN->Tb_PL->locate(QStringLiteral("PLNimi"), teksti, alku);
    } catch (const std::exception &) {
        // A failed search leaves the list where it was.
        return false;
    }
}

// An employee by worker or picker number; a pay type by its number, three
// digits or fewer as the start of the first number of the list that begins so.
bool TFormPerus::haeNumerolla(const QString &teksti)
{
    try {
        bool ok = false;
        const int numero = teksti.toInt(&ok);
        // toInt also fails when a digit string is too long for an int, and that search then finds
        // nothing.
        if (!ok)
            return false;
        // The worker number is tried before the picker number.
        if (pc_Perustiedot->currentIndex() == Tyontekijat)
            return QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), numero)
                   || QueryGridHenkilot->locate(QStringLiteral("PoimijaNro"), numero);
        Table &pl = *DModVN->Tb_PL;
        // Four or more digits are taken as a whole pay-type number and located exactly.
        if (teksti.size() > 3)
            return pl.locate(QStringLiteral("PLNro"), numero);
        // For "12", the query lists this pay year's numbers that start with 12, in ascending
        // order. Each is tried in the table, and the first one that locate finds wins, so a number
        // missing from the table does not end the search.
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT PLNro FROM VN_Palkkalajit WHERE PLPalkkaVuosi = :Vuosi "
                                "AND CAST(PLNro AS TEXT) LIKE :Alku ORDER BY PLNro"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.setParam(QStringLiteral("Alku"), teksti + u'%');
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            if (pl.locate(QStringLiteral("PLNro"), q.fieldByName(QStringLiteral("PLNro")).value()))
                return true;
        }
        return false;
    } catch (const std::exception &) {
        // A failed search leaves the list where it was.
        return false;
    }
}

bool TFormPerus::GridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // True means the key was consumed; false lets the grid or eventFilter handle it as well.
    switch (key) {
    case Qt::Key_Backspace:
        m_haku.poista();
        return true;
    // Moving the cursor clears the typed text but returns false, so the grid still moves.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_haku.tyhjenna();
        return false;
    case Qt::Key_Delete:
        // Ctrl+Delete passes through with the typed text kept, while plain Delete clears the text
        // and is consumed.
        if (modifiers & Qt::ControlModifier)
            return false;
        m_haku.tyhjenna();
        return true;
    case Qt::Key_F:
        // A plain F returns false, so eventFilter can still feed it to the typed search as a
        // character.
        if (!(modifiers & Qt::ControlModifier))
            return false;
        m_haku.tyhjenna();
        if (Act_etsi->isEnabled())
            Act_etsi->trigger();
        return true;
    case Qt::Key_Escape:
        // Escape first closes an open find dialog and only otherwise rejects the form.
        if (m_etsiAvattu && m_etsi) {
            m_etsi->close();
            m_etsiAvattu = false;
        } else {
            reject();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The row under the cursor is not what was typed.
        if (!m_haku.hyvaksyy()) {
            Viestit().virhe(m_haku.syy(pc_Perustiedot->currentIndex() == Tyontekijat ? QStringLiteral("työntekijä")
                                                                                   : QStringLiteral("palkkalaji")));
            return true;
        }
        Act_muokkaa->trigger();
        return true;
    default:
        return false;
    }
}

bool TFormPerus::eventFilter(QObject *watched, QEvent *event)
{
    // Focus entering a line edit stores its current text.
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched))
        talletaVanhaTeksti(static_cast<QWidget *>(watched));
    // Only keys on widgets other than line edits are filtered. Grid keys are handled first, then
    // single characters typed without Ctrl or Alt go to the typed search.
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
    // The dialog and its callback are created once and reused on later opens.
    if (!m_etsi) {
        m_etsi = new TEtsiDialogi(this);
        m_etsi->onEtsi = [this](const QString &teksti, bool alas) { FindDialog1Find(teksti, alas); };
    }
    // Each opening resets the direction to downward.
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
    // Employees are searched in the query's "Nimet" field, pay types in "PLNimi".
    const bool loytyi = sivu == Tyontekijat
        ? SearchField(*QueryGridHenkilot, QStringLiteral("Nimet"), teksti, valinnat)
        : SearchField(*DModVN->Tb_PL, QStringLiteral("PLNimi"), teksti, valinnat);
    if (!loytyi)
        Viestit().viesti(QStringLiteral("Ei löydy \"") + teksti + QStringLiteral("\"."));
    (sivu == Tyontekijat ? DBG_hloList : DBGridEH_pl)->setFocus();
}
