#include "framework/forms/messages.h"

#include <QAbstractButton>
#include <QMessageBox>

void SetFinnishButtonTexts(QMessageBox &box)
{
    const struct {
        QMessageBox::StandardButton button;
        const char16_t *text;
    } texts[] = {
        {QMessageBox::Ok, u"OK"},          {QMessageBox::Cancel, u"Peruuta"}, {QMessageBox::Yes, u"Kyllä"},
        {QMessageBox::No, u"Ei"},          {QMessageBox::Close, u"Sulje"},    {QMessageBox::Abort, u"Keskeytä"},
        {QMessageBox::Retry, u"Yritä uudelleen"}, {QMessageBox::Ignore, u"Ohita"},
        {QMessageBox::YesToAll, u"Kyllä kaikkiin"}, {QMessageBox::NoToAll, u"Ei kaikkiin"},
        {QMessageBox::Save, u"Tallenna"},  {QMessageBox::Help, u"Ohje"},
    };
    for (const auto &t : texts) {
        if (QAbstractButton *b = box.button(t.button))
            b->setText(QString::fromUtf16(t.text));
    }
}

bool AskOkCancel(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vahvistus"), question,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    SetFinnishButtonTexts(box);
    return box.exec() != QMessageBox::Cancel;
}
