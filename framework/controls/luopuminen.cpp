#include "framework/controls/luopuminen.h"

#include "framework/controls/aikaedit.h"
#include "framework/controls/pvmedit.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

LuopumisVastaaja &vastaaja()
{
    static LuopumisVastaaja asetettu;
    return asetettu;
}

QVariantList dataArvot(const Dataset &rivi)
{
    QVariantList tulos;
    for (const auto &kentta : rivi.fields()) {
        if (kentta->kind() == FieldKind::Data)
            tulos << kentta->value();
    }
    return tulos;
}

// The value `laatikko` holds as a person reads it.
QVariant laatikonArvo(const QWidget *laatikko)
{
    if (const auto *aika = qobject_cast<const TAikaEdit *>(laatikko))
        return aika->time();
    if (const auto *pvm = qobject_cast<const TPvmEdit *>(laatikko)) {
        try {
            return pvm->value();
        } catch (const std::exception &) {
            return pvm->text();
        }
    }
    if (const auto *rivi = qobject_cast<const QLineEdit *>(laatikko))
        return rivi->text();
    if (const auto *nappi = qobject_cast<const QAbstractButton *>(laatikko))
        return nappi->isChecked();
    if (const auto *valinta = qobject_cast<const QComboBox *>(laatikko))
        return valinta->currentText();
    if (const auto *luku = qobject_cast<const QAbstractSpinBox *>(laatikko))
        return luku->text();
    if (const auto *muistio = qobject_cast<const QPlainTextEdit *>(laatikko))
        return muistio->toPlainText();
    if (const auto *lista = qobject_cast<const QAbstractItemView *>(laatikko)) {
        QStringList rivit;
        const QAbstractItemModel *malli = lista->model();
        for (int r = 0; malli && r < malli->rowCount(); ++r) {
            QStringList solut;
            for (int c = 0; c < malli->columnCount(); ++c)
                solut << malli->index(r, c).data().toString();
            rivit << solut.join(u'\t');
        }
        return rivit;
    }
    return {};
}

bool kysyLaatikolla(const QString &kysymys)
{
    QMessageBox laatikko(QMessageBox::Question, QStringLiteral("Vahvistus"), kysymys,
                         QMessageBox::Yes | QMessageBox::Cancel, QApplication::activeWindow());
    laatikko.button(QMessageBox::Yes)->setText(QStringLiteral("Kyllä"));
    laatikko.button(QMessageBox::Cancel)->setText(QStringLiteral("Peruuta"));
    laatikko.setDefaultButton(QMessageBox::Cancel);
    // While the box is up the cursor is the ordinary arrow, whatever a long
    // operation had set.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const int vastaus = laatikko.exec();
    QGuiApplication::restoreOverrideCursor();
    return vastaus == QMessageBox::Yes;
}

} // namespace

void KirjoituksenAlku::muista(const Dataset &rivi)
{
    m_arvot = rivi.isActive() ? dataArvot(rivi) : QVariantList();
}

bool KirjoituksenAlku::muutettu(const Dataset &rivi) const
{
    if (!rivi.isActive() || (rivi.state() != Dataset::State::Edit && rivi.state() != Dataset::State::Insert))
        return false;
    const QVariantList nyt = dataArvot(rivi);
    // A row never remembered: whether any field was written.
    if (nyt.size() != m_arvot.size())
        return rivi.modified();
    for (qsizetype i = 0; i < nyt.size(); ++i) {
        // As a field compares a written value: a null differs from every value.
        if (nyt[i].isNull() != m_arvot[i].isNull() || (!nyt[i].isNull() && nyt[i] != m_arvot[i]))
            return true;
    }
    return false;
}

void LaatikoidenAlku::muista(const QList<QWidget *> &laatikot)
{
    m_arvot.clear();
    for (QWidget *laatikko : laatikot)
        m_arvot.append({laatikko, laatikonArvo(laatikko)});
}

bool LaatikoidenAlku::muutettu() const
{
    for (const auto &[laatikko, arvo] : m_arvot) {
        if (laatikko && laatikonArvo(laatikko) != arvo)
            return true;
    }
    return false;
}

bool SaaLuopua(bool muutettu)
{
    if (!muutettu)
        return true;
    return vastaaja() ? vastaaja()(LuopumisKysymys) : kysyLaatikolla(LuopumisKysymys);
}

void AsetaLuopumisVastaaja(LuopumisVastaaja uusi)
{
    vastaaja() = std::move(uusi);
}
