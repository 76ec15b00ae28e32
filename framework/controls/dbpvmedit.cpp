#include "framework/controls/dbpvmedit.h"

#include "framework/controls/kentanotsikko.h"
#include "framework/controls/popupcal.h"
#include "platform/db/datalink.h"
#include "platform/db/dberror.h"
#include "platform/format/parse.h"

#include <QApplication>
#include <QKeyEvent>

TDBPvmEdit::TDBPvmEdit(QWidget *parent)
    : TPvmEdit(parent)
    , m_link(new DataLink(this))
{
    setReadOnly(true);
    connect(m_link, &DataLink::recordChanged, this, &TDBPvmEdit::dataChanged);
    connect(m_link, &DataLink::stateChanged, this, &TDBPvmEdit::editingChanged);
}

Dataset *TDBPvmEdit::dataset() const
{
    return m_link->dataset();
}

void TDBPvmEdit::setDataset(Dataset *dataset)
{
    m_link->setDataset(dataset);
    editingChanged();
}

QString TDBPvmEdit::dataField() const
{
    return m_link->fieldName();
}

void TDBPvmEdit::setDataField(const QString &name)
{
    m_link->setFieldName(name);
    // Whether the box can be typed into depends on the field too.
    editingChanged();
}

Field *TDBPvmEdit::field() const
{
    return m_link->field();
}

void TDBPvmEdit::setLinkReadOnly(bool readOnly)
{
    m_linkReadOnly = readOnly;
    editingChanged();
}

bool TDBPvmEdit::canModify() const
{
    return !m_linkReadOnly && m_link->canModify();
}

void TDBPvmEdit::dataChanged()
{
    m_loading = true;
    const Field *f = field();
    if (!f || f->isNull())
        setValue(QDateTime());
    else if (editStyle() == EdStyle::edTime)
        setValue(QDateTime(QDate(1899, 12, 30), f->asTime()));
    else
        setDate(f->asDate());
    m_modified = false;
    m_loading = false;
    PoistaHylkays(this);
}

void TDBPvmEdit::editingChanged()
{
    const Dataset *ds = dataset();
    const bool editing = ds && (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert);
    setReadOnly(!editing || !canModify());
}

bool TDBPvmEdit::startEditing()
{
    if (!canModify())
        return false;
    Dataset *ds = dataset();
    if (ds->state() != Dataset::State::Edit && ds->state() != Dataset::State::Insert)
        ds->edit();
    return true;
}

void TDBPvmEdit::textChangedHook()
{
    if (!m_loading)
        m_modified = true;
}

void TDBPvmEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc takes back what was typed: the field's value shown again. With
    // nothing typed it is the window's (its "Peruuta").
    if (event->key() == Qt::Key_Escape) {
        if (!m_modified && !OnHylatty(this)) {
            event->ignore();
            return;
        }
        dataChanged();
        selectAll();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const QString typed = event->text();
    const bool printable = typed.size() == 1 && typed[0].isPrint() && !(mods & Qt::ControlModifier);
    const bool changing = printable || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace
                          || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
                          || ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && mods == Qt::NoModifier);
    if (changing) {
        if (printable && !isDateCharacter(typed[0])) {
            rejectKey();
            event->accept();
            return;
        }
        if (!startEditing()) {
            event->accept();
            return;
        }
    }
    TPvmEdit::keyPressEvent(event);
}

void TDBPvmEdit::acceptCalendarDate(const QDate &date)
{
    if (startEditing())
        TPvmEdit::acceptCalendarDate(date);
}

QString TDBPvmEdit::otaKirjoitettu()
{
    Field *f = field();
    if (!m_modified || !f)
        return {};
    // A date still being typed is completed as leaving the box would.
    if (hasFocus() && !text().isEmpty())
        completeText();
    QDateTime v;
    try {
        v = value();
    } catch (const ConvertError &e) {
        // The stored value stays; the text waits for the person to mend it.
        return e.message();
    }
    try {
        const OtsikkoKentanNimena nimi(f, this);
        startEditing();
        m_loading = true;
        if (!v.isValid())
            f->clear();
        else if (editStyle() == EdStyle::edTime)
            f->setAsTime(v.time());
        else
            f->setAsDate(v.date());
        m_loading = false;
    } catch (const DatabaseError &e) {
        m_loading = false;
        return e.message();
    }
    m_modified = false;
    PoistaHylkays(this);
    return {};
}

void TDBPvmEdit::focusOutEvent(QFocusEvent *event)
{
    TPvmEdit::focusOutEvent(event);
    if (TPopUpCal::isShownFor(this) || !SiirtyyToiseenKenttaan(event->reason()))
        return;
    if (const QString viesti = otaKirjoitettu(); !viesti.isEmpty())
        NaytaHylkaysMyohemmin(this, viesti);
}
