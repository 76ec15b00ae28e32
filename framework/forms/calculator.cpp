#include "framework/forms/calculator.h"

#include "framework/grid/kqdbgrid.h"
#include "platform/db/datalink.h"
#include "platform/db/field.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

CalculatorEngine::CalculatorEngine(double start)
    : m_display(FloatToStr(start))
{
}

double CalculatorEngine::value() const
{
    return StrToFloatDef(m_display, 0);
}

void CalculatorEngine::apply()
{
    const double entry = value();
    double result = entry;
    if (m_pending == u'+')
        result = m_accumulator + entry;
    else if (m_pending == u'-')
        result = m_accumulator - entry;
    else if (m_pending == u'*')
        result = m_accumulator * entry;
    else if (m_pending == u'/') {
        if (entry == 0) {
            m_error = true;
            m_display = QStringLiteral("0");
            m_accumulator = 0;
            return;
        }
        result = m_accumulator / entry;
    }
    m_accumulator = result;
    m_display = FloatToStr(result);
}

void CalculatorEngine::press(QChar key)
{
    if (key == u'.')
        key = u',';
    if (key.isDigit()) {
        if (m_newEntry || m_display == u"0")
            m_display.clear();
        m_display += key;
        m_newEntry = false;
        m_error = false;
    } else if (key == u',') {
        if (m_newEntry)
            m_display = QStringLiteral("0");
        if (!m_display.contains(u','))
            m_display += u',';
        m_newEntry = false;
    } else if (key == u'\b') {
        if (!m_newEntry)
            m_display.chop(1);
        if (m_display.isEmpty() || m_display == u"-")
            m_display = QStringLiteral("0");
    } else if (key == u'C') {
        *this = CalculatorEngine();
    } else if (QStringView(u"+-*/=").contains(key)) {
        if (!m_newEntry || m_pending.isNull())
            apply();
        m_pending = key == u'=' ? QChar() : key;
        m_newEntry = true;
    }
}

CalculatorDialog::CalculatorDialog(double start, QWidget *parent)
    : QDialog(parent)
    , m_engine(start)
    , m_display(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Laskin"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setText(m_engine.display());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    auto *keys = new QGridLayout;
    const QString rows[] = {QStringLiteral("789/"), QStringLiteral("456*"), QStringLiteral("123-"),
                            QStringLiteral("0,=+")};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QChar key = rows[r][c];
            auto *button = new QPushButton(QString(key), this);
            button->setFocusPolicy(Qt::NoFocus);
            button->setFixedSize(36, 28);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            keys->addWidget(button, r, c);
        }
    }
    auto *clear = new QPushButton(QStringLiteral("C"), this);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(u'C'); });
    keys->addWidget(clear, 4, 0, 1, 4);
    layout->addLayout(keys);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        press(u'=');
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CalculatorDialog::press(QChar key)
{
    m_engine.press(key);
    m_display->setText(m_engine.display());
}

void CalculatorDialog::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press(u'=');
        accept();
    } else if (event->key() == Qt::Key_Backspace) {
        press(u'\b');
    } else if (event->key() == Qt::Key_Delete) {
        press(u'C');
    } else if (t.size() == 1 && QStringView(u"0123456789,.+-*/=").contains(t[0])) {
        press(t[0]);
    } else {
        QDialog::keyPressEvent(event);
    }
}

bool IsNumericField(const Field &field)
{
    switch (field.type()) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return true;
    default:
        return false;
    }
}

namespace {

Field *linkedField(QWidget *control)
{
    const auto *link = control->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link ? link->field() : nullptr;
}

bool isDataAware(QWidget *control)
{
    return control->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void startEditing(Dataset &dataset)
{
    if (dataset.state() != Dataset::State::Edit && dataset.state() != Dataset::State::Insert)
        dataset.edit();
}

} // namespace

bool TKQCalculator::handles(QWidget *control)
{
    if (!control)
        return false;
    if (isDataAware(control)) {
        const Field *field = linkedField(control);
        return field && IsNumericField(*field)
               && (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control));
    }
    if (qobject_cast<QLineEdit *>(control))
        return true;
    if (auto *grid = qobject_cast<TKQDBGrid *>(control)) {
        const Field *field = grid->selectedField();
        return field && IsNumericField(*field);
    }
    return false;
}

bool TKQCalculator::execute(QWidget *control)
{
    if (!handles(control))
        return false;
    if (isDataAware(control))
        return calculateDBEdit(control, *linkedField(control));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return calculateEdit(edit);
    return calculateDBGrid(*qobject_cast<TKQDBGrid *>(control)->selectedField());
}

bool TKQCalculator::run(QWidget *parent, double &value)
{
    CalculatorDialog dialog(value, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.value();
    return true;
}

bool TKQCalculator::calculateEdit(QLineEdit *edit)
{
    double value = StrToFloatDef(edit->text(), 0);
    if (!run(edit, value))
        return false;
    edit->setText(FloatToStr(value));
    return true;
}

bool TKQCalculator::calculateDBEdit(QWidget *control, Field &field)
{
    double value = field.asFloat();
    if (!run(control, value))
        return false;
    startEditing(field.dataset());
    auto *link = control->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly);
    link->setText(FloatToStr(value));
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(link->text());
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentText(link->text());
    return true;
}

bool TKQCalculator::calculateDBGrid(Field &field)
{
    double value = field.asFloat();
    if (!run(nullptr, value))
        return false;
    startEditing(field.dataset());
    field.setAsFloat(value);
    return true;
}
