#include "payroll/perus/tilinvalinta.h"

#include "data/dmodvn.h"
#include "data/kirjanpitotili.h"

#include "payroll/perus/dbkentat.h"
#include "payroll/perus/perustietopalvelut.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// "+" typed in the edit opens the picker instead.
class PlusAvaaValinnan : public QObject {
public:
    PlusAvaaValinnan(QAction *toiminto, QObject *parent)
        : QObject(parent)
        , m_toiminto(toiminto)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == QLatin1String("+")
            && m_toiminto->isEnabled()) {
            m_toiminto->trigger();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAction *m_toiminto;
};

} // namespace

QWidget *TilinValintaRivi(TDBEdit *edit, QAction *toiminto)
{
    edit->setTarkistus([](const QString &tili) { return KirjanpitotilinVirhe(*DModVN->DatabaseVN, tili); });
    edit->setLukutapa(&TilinNumero);
    toiminto->setEnabled(bool(Perustietopalvelut().ValitseTili));
    QObject::connect(toiminto, &QAction::triggered, edit, [edit] { ValitseTiliKenttaan(edit); });
    edit->installEventFilter(new PlusAvaaValinnan(toiminto, edit));
    auto *rivi = new QWidget;
    // The button is the box's own: it opens the picker on a refused text.
    rivi->setProperty("vxLaatikonRivi", true);
    auto *asettelu = new QHBoxLayout(rivi);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(edit);
    toiminto->setIconText(toiminto->text());   // the button shows the dots themselves
    auto *nappi = new QToolButton;
    nappi->setDefaultAction(toiminto);
    asettelu->addWidget(nappi);
    return rivi;
}

void ValitseTiliKenttaan(TDBEdit *edit)
{
    const auto &valitse = Perustietopalvelut().ValitseTili;
    if (!valitse || edit->isReadOnly())
        return;
    // An account the chart holds is stored first; a refused one stays as
    // typed, and the picker, where its refusal points, opens on it.
    edit->otaKirjoitettu();
    const QString alussa = TilinNumero(edit->text());
    QString tili = alussa;
    valitse(tili);
    if (tili != alussa) {
        edit->setText(tili);
        edit->setModified(true);
        edit->kirjoita();
    }
    edit->setFocus();
}
