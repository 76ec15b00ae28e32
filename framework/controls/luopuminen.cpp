#include "framework/controls/luopuminen.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QApplication>
#include <QMessageBox>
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
