#pragma once

#include <QString>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QObject;
class QWidget;

// A refused entry shown so that the person sees it. The field is marked
// (red) and keeps the typed text for correction; a warning box over its
// window says what was wrong. While the box is open it takes the keys typed
// meanwhile, so they reach neither the refused field nor the next one.

// An entry box that can refuse what was typed into it. A window's command
// asks every such box of the window (KentatKelpaavat) before it acts.
class HylkaavaKentta {
public:
    // Every command of the window then takes the box first (Komentoportti).
    HylkaavaKentta();
    virtual ~HylkaavaKentta() = default;
    // Takes the typed text into use (writes it to its field); the message
    // of the refusal, marked on the box, or an empty text when taken.
    virtual QString otaKirjoitettu() = 0;
    // Gives the typed text up: the box shows again what it held before it
    // was typed in (a line's typing undone), and nothing of the text is
    // taken. A box that reads its value from a field or keeps the value it
    // took shows that instead.
    virtual void luovu();
};

// A list that edits its cells in place (the data grid): a command takes the
// open cell's editor through its list, by the cell's own rule, as it takes
// any other box.
class SoluillaKirjoitettava {
public:
    virtual ~SoluillaKirjoitettava() = default;
    // The open cell editor, nullptr without one.
    virtual QWidget *solunEditori() const = 0;
    // Writes what the open editor holds into its row and closes it. A text
    // the cell refuses stays in the open editor, selected, with the focus;
    // the refusal, naming the column, is shown once the event being handled
    // is over; false then.
    virtual bool otaSolu() = 0;
};

// The list whose open cell editor `w` is or lies in; nullptr otherwise.
SoluillaKirjoitettava *SolunLista(const QWidget *w);

// `viesti` named by the caption `otsikko` ("Määrä: ..."), unless it names
// the field already.
QString NimettyViesti(const QString &otsikko, const QString &viesti);

// Whether a focus change leaves the box for another control of its window
// (not for another window or a menu, after which the person comes back).
bool SiirtyyToiseenKenttaan(int focusReason);

// How a person gives a refused text up in `ikkuna`, said under every refusal
// shown in a box: Esc, and the window's button that leaves it without
// storing ("Peruuta", a "Poistu" or a "Sulje" that only closes) when it has one.
QString LuopumisOhje(const QWidget *ikkuna);

// Marks `kentta` and shows `viesti` in a warning box at once.
void NaytaHylkays(QWidget *kentta, const QString &viesti);
// As NaytaHylkays, but the box opens once the event being handled (a focus
// change, a click) is over; not at all when the mark is gone by then or a
// command showed the refusal already.
void NaytaHylkaysMyohemmin(QWidget *kentta, const QString &viesti);
// Marks `kentta` and puts `viesti` in its tool tip, shown at once, without a
// box: for a text the person is still typing (a search pattern).
void MerkitseHylatyksi(QWidget *kentta, const QString &viesti);
// Selects the whole text of a line edit or a number box, so that the
// correction typed next replaces the refused text.
void ValitseKaikki(QWidget *kentta);
// Removes the mark (the text was mended or read again from the field).
void PoistaHylkays(QWidget *kentta);
bool OnHylatty(const QWidget *kentta);

// The keys and the focus of a refusing box, given the message of the text
// it holds (empty when it takes the text):
// Tab or Enter in a box with a refused text shows the refusal there; the
// text stays, selected, and neither the next control nor the window's
// default button is reached. True when the box keeps the focus.
bool PysyyHylattyna(QWidget *kentta, const QString &viesti);
// As PysyyHylattyna for Enter; true (the key taken) when refused.
bool EnterHylattyyn(QWidget *kentta, const QString &viesti, QKeyEvent *event);
// Leaving a box with a refused text keeps the text and marks the box; the
// refusal is shown when the focus went to another control of the window.
void JataHylatty(QWidget *kentta, const QString &viesti, const QFocusEvent *event);

// A command stopped by the refused text of `kentta`: the focus goes back into
// the box, `viesti` is shown at once (NaytaHylkays) and the text is selected,
// so that the correction typed next replaces it.
void PalautaKorjattavaksi(QWidget *kentta, const QString &viesti);

// Asks every visible, enabled refusing box under `ikkuna` to take its typed
// text. At the first refusal it shows the message, puts the focus into that
// box with its text selected and answers false.
bool KentatKelpaavat(QWidget *ikkuna);

// A box of `ikkuna` other than `paitsi` (the box a command took already)
// that was left holding a text it refused (marked), wherever the focus went
// since: the box reads its text again, and one it still refuses is put back
// for correction (the focus in it, its page shown, the text selected) with
// its refusal, shown once the event being handled is over; that box, or
// nullptr when none refuses.
QWidget *HylattyIkkunassa(QWidget *ikkuna, const QWidget *paitsi = nullptr);

// The box being typed in takes its text as leaving it would (its own rule
// and the window's handlers of its leaving write it) and keeps the focus,
// its cursor where it was. False when it refused the text: the refusal is
// shown once the event being handled is over, the text stays, selected, for
// correction. An open cell editor is taken by its list (otaSolu).
// The same in two steps, for a box that a click on a command has taken the
// focus from: LahteeKomentoon as it begins to leave, LahtoKelpasi when the
// command comes (a refusal puts the focus back into the box).
void LahteeKomentoon(QWidget *laatikko);
bool LahtoKelpasi(QWidget *laatikko);
// False also when the window's handler of the taken value stopped the
// command (PysaytaKomento).
bool OtaKirjoitettava(QWidget *laatikko);
// A command that leaves its window without storing what is typed: Esc, the
// window's X, and a button or an action captioned "Peruuta" or "Poistu" or
// marked so (MerkitseLuopuvaksi: a "Sulje" that only closes); not the X nor
// "Poistu" of a window whose closing stores (MerkitseSulkeminenTallentavaksi).
// Such a command is never stopped by a box: a text the box takes is taken,
// as the window may still ask to store it, and a refused one is given up
// (Luovu), as are the refused texts of the window's other boxes.
bool LuopuvaKomento(QObject *kohde, QEvent *event);
void MerkitseLuopuvaksi(QObject *komento);
// A window whose closing stores what is typed in it without asking (its X
// and its "Poistu" post the edits): closing it is a storing command, which
// a refused text stops, as any other, with its refusal. Esc and "Peruuta"
// still give the text up.
void MerkitseSulkeminenTallentavaksi(QWidget *ikkuna);
// `laatikko` before a command that leaves its window: takes its text or
// gives it up, and gives up every other refused text of the window. With
// `lahtenyt` the box has left by its own rule already (a click moved the
// focus to the command). An open cell is taken by its list, whose own Esc
// gives its text up: false when it refuses, which stops the command.
bool OtaTaiLuovu(QWidget *laatikko, bool lahtenyt);
// Gives up the refused texts of the boxes of `ikkuna`.
void LuovuHylatyista(QWidget *ikkuna);
// What giving a line box's text up shows again (HylkaavaKentta::luovu): the
// text it showed as the first key was typed into it (AlkaaKirjoittaa) since
// it was entered unmarked or took its text (MuistaEnnenKirjoitusta).
void MuistaEnnenKirjoitusta(QWidget *laatikko);
void AlkaaKirjoittaa(QWidget *laatikko);

// For a window's handler of a box's taken value that changes what the window
// shows (another month's figures): the command that took the value stops
// there, so that the person sees what a command would act on first. A
// command that leaves the window (LuopuvaKomento) goes on.
void PysaytaKomento(QWidget *laatikko);
