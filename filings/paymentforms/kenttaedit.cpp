/*
 * Binds a line edit and a combo box to a dataset field through a DataLink each. A record change
 * shows the field again, and leaving the edit or choosing an item writes back through the link.
 * Also holds small form helpers: setting a field in edit state, an edit-and-button row, and a
 * folder chooser.
 */
#include "filings/paymentforms/kenttaedit.h"

#include "framework/files/filedialogs.h"
#include "platform/db/datalink.h"
#include "platform/db/field.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

TKenttaEdit::TKenttaEdit(QWidget *parent)
    : TTarkistettuEdit(parent)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &TKenttaEdit::nayta);
    connect(this, &QLineEdit::editingFinished, this, &TKenttaEdit::kirjoita);
}

void TKenttaEdit::sido(Dataset *dataset, const QString &kentta)
{
    m_link->setDataset(dataset);
    m_link->setFieldName(kentta);
    nayta();
}

Field *TKenttaEdit::field() const
{
    return m_link->field();
}

void TKenttaEdit::nayta()
{
    const Field *f = m_link->field();
    // Never more than a text field takes; a narrower limit of the form stays.
    if (f && f->type() == FieldType::Alpha && f->size() > 0 && maxLength() > f->size())
        setMaxLength(f->size());
    const QString arvo = m_link->text();
    if (text() != arvo)
        setText(arvo);
}

void TKenttaEdit::kirjoita()
{
    otaKirjoitettu();
}

QString TKenttaEdit::otaKirjoitettu()
{
    if (!m_link->field())
        return {};
    // When arvo() already equals the field's text, nothing is written or reported. Only the shown
    // text is replaced by arvo() if the two differ.
    if (arvo() == m_link->text()) {
        if (text() != arvo())
            setText(arvo());
        return {};
    }
    // The base class applies its rule. Only an empty message lets the text reach the field;
    // otherwise the message is returned and the field keeps its value.
    const QString virhe = TTarkistettuEdit::otaKirjoitettu();
    if (virhe.isEmpty())
        m_link->setText(text());
    return virhe;
}

TKenttaValinta::TKenttaValinta(QComboBox *combo, QObject *parent)
    : QObject(parent)
    , m_combo(combo)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &TKenttaValinta::nayta);
    // activated is emitted only on a user's choice, so the setCurrentIndex calls in nayta never
    // write back. The item's data is written as text.
    connect(combo, &QComboBox::activated, this, [this](int indeksi) {
        if (m_link->field())
            m_link->setText(m_combo->itemData(indeksi).toString());
    });
}

void TKenttaValinta::sido(Dataset *dataset, const QString &kentta)
{
    m_link->setDataset(dataset);
    m_link->setFieldName(kentta);
    nayta();
}

void TKenttaValinta::nayta()
{
    const Field *f = m_link->field();
    // A missing or null field clears the selection, and so does a value with no matching item,
    // because findData then returns -1.
    m_combo->setCurrentIndex(f && !f->isNull() ? m_combo->findData(f->asInteger()) : -1);
}

void AsetaKentta(Dataset &dataset, const QString &kentta, const QVariant &arvo)
{
    // Edit and Insert states are left as they are, so a pending insert is not turned into an edit
    // of another row.
    if (dataset.state() != Dataset::State::Edit && dataset.state() != Dataset::State::Insert)
        dataset.edit();
    dataset.fieldByName(kentta).setValue(arvo);
}

QWidget *KenttaJaNappi(QWidget *edit, QToolButton *nappi)
{
    // The row takes the edit's parent, and the layout moves the edit and the button into it. Zero
    // margins keep the edit aligned with other rows of the form.
    auto *rivi = new QWidget(edit->parentWidget());
    auto *asettelu = new QHBoxLayout(rivi);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(edit);
    asettelu->addWidget(nappi);
    return rivi;
}

QString ValitseKansio(QWidget *parent, const QString &polku)
{
    // A path that is not an existing folder opens the dialog with an empty start path.
    return ChooseFolder(parent, QStringLiteral("Valitse hakemisto"), QFileInfo(polku).isDir() ? polku : QString());
}
