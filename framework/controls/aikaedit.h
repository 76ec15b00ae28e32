#pragma once

#include "framework/controls/kokonaisedit.h"

#include <QTime>

// A time of day typed whole, the Finnish way whatever the desktop's locale:
// hours and minutes with a colon or a point ("7:00", "07:00", "7.00"), the
// digits run together ("0700", "700") or whole hours alone ("7"). Coming
// in selects the whole text, so that a time typed replaces the one shown;
// a text that is no time stays as typed, refused (TKokonaisEdit) with a
// message that says what the box takes (shown named by the box's caption).
// time() is the time taken last, shown as "07:00".
class TAikaEdit : public TKokonaisEdit {
    Q_OBJECT
public:
    explicit TAikaEdit(QWidget *parent = nullptr);

    // The time taken last (hours and minutes).
    QTime time() const { return m_aika; }
    // Shows `aika` (its seconds dropped) and takes it.
    void setTime(const QTime &aika);

    // What is wrong with the typed text; empty when it is a time.
    QString hylkays() const override;

    // A time as the box shows it: "07:00".
    static QString teksti(const QTime &aika);
    // The time `teksti` names; invalid when it names none.
    static QTime lue(const QString &teksti);

signals:
    // A time other than the one before was taken.
    void timeChanged(const QTime &aika);

protected:
    void otaKelpaava() override;

private:
    void ota(const QTime &aika);

    QTime m_aika;
};
