/*
 * Checks that a start date or date-time is not after its end. When it is, the start box is handed
 * back for correction with the message built by AikavalinHylkays. An invalid start or end is never
 * refused here: the check passes and clears the mark, leaving an empty or unreadable box to its
 * own checks. On a refusal, a QDateTimeEdit start box is also hooked once so that its next date
 * change clears the mark.
 */
#include "framework/controls/aikavali.h"

#include "framework/controls/hylkays.h"
#include "platform/format/datetimeformat.h"

#include <QDateTimeEdit>
#include <QWidget>

namespace {

// A date box that is no refusing box of ours loses the mark when its date changes.
void poistaMerkkiMuuttuessa(QWidget *kentta)
{
    auto *paiva = qobject_cast<QDateTimeEdit *>(kentta);
    // The dynamic property marks a box that is already connected, so repeated refusals add only
    // one connection.
    if (!paiva || paiva->property("vxAikavaliSeurattu").toBool())
        return;
    paiva->setProperty("vxAikavaliSeurattu", true);
    // The box itself is the connection's context, so the connection goes away when the box is
    // destroyed.
    QObject::connect(paiva, &QDateTimeEdit::dateTimeChanged, paiva, [paiva] { PoistaHylkays(paiva); });
}

bool kelpaa(QWidget *alkuKentta, bool eteenpain, const QString &hylkays)
{
    // A period that passes clears any earlier mark on the start box.
    if (eteenpain) {
        PoistaHylkays(alkuKentta);
        return true;
    }
    poistaMerkkiMuuttuessa(alkuKentta);
    PalautaKorjattavaksi(alkuKentta, hylkays);
    return false;
}

} // namespace

QString AikavalinHylkays(const QDate &alku, const QDate &loppu)
{
    return QStringLiteral("Alkupäivä %1 on loppupäivän %2 jälkeen. Korjaa päivämäärät niin, ettei alkupäivä ole "
                          "loppupäivän jälkeen.")
        .arg(DateToStr(alku), DateToStr(loppu));
}

QString AikavalinHylkays(const QDateTime &alku, const QDateTime &loppu)
{
    return QStringLiteral("Alku %1 on lopun %2 jälkeen. Korjaa päivämäärät ja kellonajat niin, ettei alku ole "
                          "lopun jälkeen.")
        .arg(DateTimeToStr(alku), DateTimeToStr(loppu));
}

bool AikavaliKelpaa(QWidget *alkuKentta, const QDate &alku, const QDate &loppu)
{
    // A start equal to its end passes, as does a period with either end invalid.
    const bool eteenpain = !alku.isValid() || !loppu.isValid() || alku <= loppu;
    return kelpaa(alkuKentta, eteenpain, eteenpain ? QString() : AikavalinHylkays(alku, loppu));
}

bool AikavaliKelpaa(QWidget *alkuKentta, const QDateTime &alku, const QDateTime &loppu)
{
    // The same rule as the date version, compared down to the time of day.
    const bool eteenpain = !alku.isValid() || !loppu.isValid() || alku <= loppu;
    return kelpaa(alkuKentta, eteenpain, eteenpain ? QString() : AikavalinHylkays(alku, loppu));
}
