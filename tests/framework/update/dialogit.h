#pragma once

#include "framework/dialogfixture.h"
#include "framework/update/kqupdatedialog.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

// Sees every update dialog and message box the client shows, notes its
// text and answers it as a person would, with a click on one of its buttons.
class Dialogit : public QObject {
public:
    struct Nahty {
        bool viesti; // a message box
        QString teksti;
    };

    // The answer to one dialog; by default OK.
    std::function<void(QWidget &)> toimi = [](QWidget &w) { ok(w); };
    QList<Nahty> nahdyt;

    Dialogit() { qApp->installEventFilter(this); }
    ~Dialogit() override { qApp->removeEventFilter(this); }

    static void ok(QWidget &w)
    {
        if (auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w))
            QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
        else if (auto *m = qobject_cast<QMessageBox *>(&w))
            QTest::mouseClick(m->buttons().value(0), Qt::LeftButton);
    }
    static void peruuta(QWidget &w)
    {
        if (auto *d = qobject_cast<TKQUpdateDialogFRM *>(&w))
            QTest::mouseClick(d->ButtonCancel, Qt::LeftButton);
        else
            ok(w);
    }
    static QString teksti(const QWidget &w)
    {
        if (auto *d = qobject_cast<const TKQUpdateDialogFRM *>(&w))
            return d->LabelMessage->text() + u'|' + d->LabelInfo->text();
        if (auto *m = qobject_cast<const QMessageBox *>(&w))
            return m->text();
        return {};
    }
    // How many of the dialogs seen had `osa` in their text.
    int maara(const QString &osa) const
    {
        int n = 0;
        for (const Nahty &d : nahdyt)
            n += d.teksti.contains(osa) ? 1 : 0;
        return n;
    }
    int viesteja() const
    {
        int n = 0;
        for (const Nahty &d : nahdyt)
            n += d.viesti ? 1 : 0;
        return n;
    }

protected:
    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override
    {
        auto *w = qobject_cast<QWidget *>(kohde);
        if (tapahtuma->type() != QEvent::Show || !w || !w->isWindow()
            || !(qobject_cast<TKQUpdateDialogFRM *>(w) || qobject_cast<QMessageBox *>(w)))
            return false;
        nahdyt.append({qobject_cast<QMessageBox *>(w) != nullptr, teksti(*w)});
        const QPointer<QWidget> ikkuna(w);
        kunNakyvissa([ikkuna] { return ikkuna && QApplication::activeModalWidget() == ikkuna ? ikkuna.data() : nullptr; },
                     [this](QWidget &d) { toimi(d); });
        return false;
    }
};
