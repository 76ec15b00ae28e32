#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QMessageBox;
class QWidget;

// The message boxes of the payment code and the memo window that shows the
// lines of a finished payment file. While a box is up the mouse cursor is the
// ordinary arrow, whatever a long operation had set; the cursor comes back
// when the box closes.

// The mouse cursor `muoto` for the lifetime of the guard, over any cursor set
// before, where a window system runs.
class KursoriVartija {
public:
    explicit KursoriVartija(Qt::CursorShape muoto)
        : m_kaytossa(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_kaytossa)
            QGuiApplication::setOverrideCursor(QCursor(muoto));
    }
    ~KursoriVartija()
    {
        if (m_kaytossa)
            QGuiApplication::restoreOverrideCursor();
    }
    KursoriVartija(const KursoriVartija &) = delete;
    KursoriVartija &operator=(const KursoriVartija &) = delete;

private:
    bool m_kaytossa;
};

enum class MuistioLaji {
    Virhe,      // error box, OK
    Ilmoitus,   // information box, OK
    Kysymys,    // confirmation box, Yes and No
};

// Shows the boxes and the memo window. The program uses the standard windows;
// tests and callers that must not block put their own presenter in place.
class MuistioEsittaja {
public:
    virtual ~MuistioEsittaja() = default;
    // Shows the box modally; the QMessageBox::StandardButton pressed.
    virtual int naytaLaatikko(MuistioLaji laji, const QString &viesti) = 0;
    // Shows the lines in the memo window modally, `tiedosto` in its caption.
    virtual void naytaMuistio(const QStringList &rivit, const QString &tiedosto) = 0;
};

// Puts `esittaja` in place (not owned); nullptr restores the standard windows.
void AsetaMuistioEsittaja(MuistioEsittaja *esittaja);

// Where `MuistioVirhe` logs its message (text, level 0 = error). The program
// points it at its log; until then the message goes to Qt's critical log.
using MuistioLoki = std::function<void(const QString &viesti, int taso)>;
void AsetaMuistioLoki(MuistioLoki loki);
// The log name of those messages: their box has already been shown, so a log
// hook that shows errors leaves them out.
inline const QString MuistionLokinimi = QStringLiteral("Muistio");

// Error box; the message is also logged at level 0.
void MuistioVirhe(const QString &viesti);
// Information box; the button pressed.
int MuistioIlmoitus(const QString &viesti);
// Yes/No question; QMessageBox::Yes or QMessageBox::No.
int MuistioKysy(const QString &viesti);
// The memo window with the lines, captioned "Muistio" and the file name.
void NaytaMuistio(const QStringList &rivit, const QString &tiedosto);

// The standard box of a kind, not yet shown. A message taller than the box
// may grow on the screen is read in a scrolling part of it
// ("muistionVieritys"), every line there and the buttons on the screen.
QMessageBox *LuoMuistioLaatikko(MuistioLaji laji, const QString &viesti, QWidget *parent = nullptr);
