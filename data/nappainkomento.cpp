/*
 * Turns a key code into a service action on a window: a fixed outer size, a near-full-screen
 * placement, a message box with the size, or a line sent through TDModVN::Ilmoita. The key-event
 * overload checks the modifiers and then passes the key code to the integer overload. That
 * overload returns false for any other key, so the caller can still handle the event.
 */
#include "data/nappainkomento.h"

#include "data/dmodvn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace {

// Sets the outer size of the window: the frame is taken off the client area.
void asetaKoko(QWidget *lomake, int leveys, int korkeus)
{
    // The frame is the outer size minus the client size. For example, an outer 1040 x 807 around a
    // client of 1024 x 768 gives a frame of 16 x 39, so asking for 1024 x 768 resizes the client
    // to 1008 x 729.
    const QSize kehys = lomake->frameGeometry().size() - lomake->size();
    lomake->resize(leveys - kehys.width(), korkeus - kehys.height());
}

} // namespace

bool KasitteleNappainKomento(int nappain, QWidget *lomake)
{
    switch (nappain) {
    case Qt::Key_1:
        asetaKoko(lomake, 1024, 768);
        return true;
    case Qt::Key_2:
        asetaKoko(lomake, 1280, 1024);
        return true;
    case Qt::Key_6:
        asetaKoko(lomake, 640, 480);
        return true;
    case Qt::Key_8:
        asetaKoko(lomake, 800, 600);
        return true;
    case Qt::Key_J:
        asetaKoko(lomake, 960, 520);
        return true;
    case Qt::Key_F: {
        const QRect naytto = QGuiApplication::primaryScreen()->geometry();
        lomake->move(naytto.left() + 5, naytto.top() + 5);
        // On a 1920 x 1080 primary screen at 0,0 the window moves to 5,5 and gets an outer size of
        // 1910 x 1030.
        asetaKoko(lomake, naytto.width() - 10, naytto.height() - 50);
        return true;
    }
    case Qt::Key_K:
        TDModVN::Ilmoita(QStringLiteral("Aineisto huollettu QUENVIKILLA by :") + TDModVN::HaeKayttajaNimi(), 0);
        return true;
    case Qt::Key_R: {
        const QSize koko = lomake->frameGeometry().size();
        QMessageBox::information(lomake, QApplication::applicationDisplayName(),
                                 QStringLiteral("Formin koko = %1 * %2").arg(koko.width()).arg(koko.height()));
        return true;
    }
    case Qt::Key_V:
        TDModVN::Ilmoita(QStringLiteral("Testivirhe MAIN-formista"), 0);
        return true;
    default:
        return false;
    }
}

bool KasitteleNappainKomento(const QKeyEvent &tapahtuma, QWidget *lomake)
{
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // The mask tests only Ctrl and Alt, so an added Shift still passes. Because of the
    // short-circuit, the key is looked at only when both are held.
    return (tapahtuma.modifiers() & ctrlAlt) == ctrlAlt && KasitteleNappainKomento(tapahtuma.key(), lomake);
}
