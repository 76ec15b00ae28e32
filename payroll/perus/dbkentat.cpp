/*
 * Binds Qt edit widgets to dataset fields through a DataLink that each widget owns. The link's
 * record and state signals make the widget read its field. The widget writes back through
 * kirjoitaLinkkiin, which turns a thrown exception into the refusal's text. TDBEdit reads in lue
 * and writes in otaKirjoitettu; it keeps a refused text under the refusal mark of the hylkays
 * helpers until the row changes or the user types, and it shows a number in edit or display form
 * depending on focus. The combo box and the check box bracket their reads with m_luetaan, so
 * setting the value is not taken as a user choice.
 */
#include "payroll/perus/dbkentat.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "framework/controls/kentanotsikko.h"

#include "platform/db/datalink.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/numbertext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// Writes the text of `laatikko` to its field; a refusal names the box by
// its caption.
bool kirjoitaLinkkiin(DataLink &link, const QWidget *laatikko, const QString &teksti, QString &virhe)
{
    // Nothing is written when no field is bound or the text is unchanged, so a box left as it was
    // never puts the dataset into editing.
    if (!link.field() || link.text() == teksti)
        return true;
    const OtsikkoKentanNimena nimi(link.field(), laatikko);
    try {
        link.setText(teksti);
        return true;
    } catch (const std::exception &e) {
        virhe = QString::fromUtf8(e.what());
        return false;
    }
}

// The text of the field's value: a number without an edit format of its own
// in the form it is shown in, its thousands run together while it is edited
// so that no digit deleted or typed leaves a broken group.
QString kentanTeksti(const DataLink &link, bool muokataan)
{
    const Field *kentta = link.field();
    // Only Number and Money fields get number handling; any other field, or an unbound link, gives
    // the link's plain text.
    if (!kentta || (kentta->type() != FieldType::Number && kentta->type() != FieldType::Money))
        return link.text();
    // The shown form is used only when the field has a display format and no edit format of its
    // own; otherwise the link's text is used.
    const QString teksti = kentta->editFormat().isEmpty() && !kentta->displayFormat().isEmpty()
                               ? link.displayText()
                               : link.text();
    return muokataan ? EditedNumberText(teksti) : teksti;
}

} // namespace

TDBEdit::TDBEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(new DataLink(this))
{
    // A new row drops any refusal mark before reading, so the old row's refused text is replaced.
    connect(m_link, &DataLink::recordChanged, this, [this] {
        PoistaHylkays(this);
        lue();
    });
    // A refused text waits for its correction while the row stays.
    connect(m_link, &DataLink::stateChanged, this, [this] {
        if (!OnHylatty(this))
            lue();
    });
    // Typing ends the refusal; from then on, lue's own focus-and-modified check guards the typed
    // text.
    connect(this, &QLineEdit::textEdited, this, [this] { PoistaHylkays(this); });
}

void TDBEdit::sido(Dataset *dataset, const QString &kentta)
{
    // The field name is set before the dataset, so the link already has its field name when the
    // dataset is attached.
    m_link->setFieldName(kentta);
    m_link->setDataset(dataset);
}

Field *TDBEdit::kentta() const
{
    return m_link->field();
}

void TDBEdit::setLukittu(bool lukittu)
{
    m_lukittu = lukittu;
    lue();
}

void TDBEdit::lue()
{
    // A focused box with unsaved typing is left alone, so a record or state signal cannot
    // overwrite what the user is entering.
    if (hasFocus() && isModified())
        return;
    const Field *f = m_link->field();
    // Never more than a text field takes; a narrower limit of the form stays.
    if (f && f->type() == FieldType::Alpha && f->size() > 0 && maxLength() > f->size())
        setMaxLength(f->size());
    // A box that already shows the text as setting it would leave it (the
    // cursor at its end, nothing selected, nothing to undo) is not set
    // again: it is not painted again for nothing.
    if (const QString teksti = kentanTeksti(*m_link, hasFocus());
        teksti != text() || hasSelectedText() || cursorPosition() != teksti.size() || isUndoAvailable()
        || isRedoAvailable())
        setText(teksti);
    setModified(false);
    // Read-only is set again on every read from the lock and canModify, so a change in either is
    // followed.
    setReadOnly(m_lukittu || !m_link->canModify());
}

QString TDBEdit::otaKirjoitettu()
{
    if (isReadOnly() || !isModified())
        return {};
    const QString teksti = text();
    // When set, m_lukutapa normalises the text before both the rule and the write see it.
    const QString kirjoitettu = m_lukutapa ? m_lukutapa(teksti) : teksti;
    QString virhe;
    // The rule runs only on a text that differs from the field's, so a value already stored is
    // never refused again.
    if (m_tarkistus && m_link->field() && m_link->text() != kirjoitettu)
        virhe = m_tarkistus(kirjoitettu);
    // A rule's refusal skips the write entirely; a refused write fills virhe from the exception.
    if (!virhe.isEmpty() || !kirjoitaLinkkiin(*m_link, this, kirjoitettu, virhe)) {
        // The failed write may have read the field back into the edit (its
        // dataset went into editing): the refused text stays for correction.
        setText(teksti);
        setModified(true);
        return virhe;
    }
    // On success the box shows the normalised text, which is what the field took.
    if (teksti != kirjoitettu)
        setText(kirjoitettu);
    setModified(false);
    PoistaHylkays(this);
    return {};
}

bool TDBEdit::kirjoita()
{
    const QString virhe = otaKirjoitettu();
    if (!virhe.isEmpty())
        NaytaHylkays(this, virhe);
    return virhe.isEmpty();
}

void TDBEdit::luovu()
{
    // The modified flag is cleared first; otherwise lue would skip a focused box that has typing.
    setModified(false);
    lue();
}

void TDBEdit::focusInEvent(QFocusEvent *event)
{
    // On entry the field is read again, now with focus, so a number arrives in its edit form; a
    // box with typing or a refused text is left as it is.
    if (!isModified() && !OnHylatty(this))
        lue();
    QLineEdit::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent *event)
{
    // Only focus reasons that SiirtyyToiseenKenttaan accepts cause a write; for the others the
    // text stays unwritten and modified.
    if (SiirtyyToiseenKenttaan(event->reason())) {
        // A refusal is shown later, outside the focus change; on success the field is read back
        // without focus, in its display form.
        if (const QString virhe = otaKirjoitettu(); !virhe.isEmpty())
            NaytaHylkaysMyohemmin(this, virhe);
        else
            lue();
    }
    QLineEdit::focusOutEvent(event);
}

TDBComboBox::TDBComboBox(QWidget *parent)
    : TValueComboBox(parent)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &TDBComboBox::lue);
    connect(m_link, &DataLink::stateChanged, this, &TDBComboBox::lue);
    connect(this, &QComboBox::activated, this, [this] {
        // activated comes from user choices; a box being read, a locked box or an unmodifiable
        // link writes nothing.
        if (m_luetaan || m_lukittu || !m_link->canModify())
            return;
        QString virhe;
        // muuttui is emitted only after a successful write; a refused choice is dropped, and the
        // read below shows the field's value again.
        if (kirjoitaLinkkiin(*m_link, this, value(), virhe))
            emit muuttui();
        lue();
    });
}

void TDBComboBox::sido(Dataset *dataset, const QString &kentta)
{
    m_link->setFieldName(kentta);
    m_link->setDataset(dataset);
}

void TDBComboBox::setLukittu(bool lukittu)
{
    m_lukittu = lukittu;
    lue();
}

void TDBComboBox::lue()
{
    m_luetaan = true;
    setValue(m_link->text());
    // Enabled follows canModify only; a locked box stays enabled so it still gets double clicks,
    // and its palette greys it instead.
    setEnabled(m_link->canModify());
    QPalette paletti = palette();
    // When locked, the button takes the application's Window colour and disabled text colour; when
    // unlocked, the normal Button and active text colours.
    paletti.setColor(QPalette::Button, QApplication::palette().color(m_lukittu ? QPalette::Window : QPalette::Button));
    paletti.setColor(QPalette::ButtonText,
                     QApplication::palette().color(m_lukittu ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText));
    setPalette(paletti);
    m_luetaan = false;
}

void TDBComboBox::showPopup()
{
    if (!m_lukittu)
        TValueComboBox::showPopup();
}

void TDBComboBox::keyPressEvent(QKeyEvent *event)
{
    // Ignored events go on to the parent, so keys cannot change a locked choice.
    if (m_lukittu)
        event->ignore();
    else
        TValueComboBox::keyPressEvent(event);
}

void TDBComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_lukittu)
        event->ignore();
    else
        TValueComboBox::wheelEvent(event);
}

void TDBComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Emitted whether or not the box is locked.
    emit tuplaklikattu();
    TValueComboBox::mouseDoubleClickEvent(event);
}

TDBCheckBox::TDBCheckBox(const QString &teksti, QWidget *parent)
    : QCheckBox(teksti, parent)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &TDBCheckBox::lue);
    connect(m_link, &DataLink::stateChanged, this, &TDBCheckBox::lue);
    // A user toggle writes m_paalla or m_pois; toggles caused by lue are skipped through
    // m_luetaan.
    connect(this, &QCheckBox::toggled, this, [this](bool paalla) {
        if (m_luetaan || !m_link->canModify())
            return;
        QString virhe;
        kirjoitaLinkkiin(*m_link, this, paalla ? m_paalla : m_pois, virhe);
    });
}

void TDBCheckBox::sido(Dataset *dataset, const QString &kentta, const QString &paalla, const QString &pois)
{
    // The two values are stored before the link is bound, so the first read compares against them.
    m_paalla = paalla;
    m_pois = pois;
    m_link->setFieldName(kentta);
    m_link->setDataset(dataset);
}

void TDBCheckBox::lue()
{
    m_luetaan = true;
    // Checked only when the field's text equals m_paalla ignoring case (for example "1"); m_pois,
    // an empty field or any other text leaves the box unchecked.
    setChecked(m_link->text().compare(m_paalla, Qt::CaseInsensitive) == 0);
    m_luetaan = false;
}

TDBMemo::TDBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &TDBMemo::lue);
    connect(m_link, &DataLink::stateChanged, this, &TDBMemo::lue);
}

void TDBMemo::sido(Dataset *dataset, const QString &kentta)
{
    m_link->setFieldName(kentta);
    m_link->setDataset(dataset);
}

void TDBMemo::setLukittu(bool lukittu)
{
    m_lukittu = lukittu;
    lue();
}

void TDBMemo::lue()
{
    // A focused memo with unsaved typing is not overwritten by a record or state signal.
    if (hasFocus() && document()->isModified())
        return;
    setPlainText(m_link->text());
    document()->setModified(false);
    setReadOnly(m_lukittu || !m_link->canModify());
}

void TDBMemo::focusOutEvent(QFocusEvent *event)
{
    // Writes on any focus loss once the text is modified; the modified flag is cleared whether or
    // not the write is taken.
    if (!isReadOnly() && document()->isModified()) {
        QString virhe;
        kirjoitaLinkkiin(*m_link, this, toPlainText(), virhe);
        document()->setModified(false);
    }
    QPlainTextEdit::focusOutEvent(event);
}

QList<QPair<QString, QString>> KyselynKohdat(Query &q, const QString &teksti, const QString &arvo)
{
    QList<QPair<QString, QString>> tulos;
    try {
        // Rows are read from first to eof as pairs of the teksti and arvo columns; on an error the
        // error is reported and the pairs read before it are returned.
        q.open();
        for (q.first(); !q.eof(); q.next())
            tulos.append({q.fieldByName(teksti).asString(), q.fieldByName(arvo).asString()});
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    return tulos;
}
