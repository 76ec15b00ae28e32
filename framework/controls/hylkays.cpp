#include "framework/controls/hylkays.h"

#include "framework/controls/kentanotsikko.h"
#include "framework/controls/komentoportti.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr const char *Merkki = "vxHylatty";
// The number of the refusal whose box still waits; a box shown meanwhile
// for the same field makes the waiting one needless.
constexpr const char *Jonossa = "vxHylkaysJonossa";

void merkitse(QWidget *kentta)
{
    if (!kentta->property(Merkki).toBool()) {
        kentta->setProperty(Merkki, true);
        kentta->setProperty("vxPaletti", QVariant::fromValue(kentta->palette()));
    }
    QPalette p = kentta->palette();
    p.setColor(QPalette::Base, QColor(0xff, 0xd6, 0xd6));
    p.setColor(QPalette::Text, QColor(0x8b, 0x00, 0x00));
    // A label (a list's typed search) has its text in the window colour.
    p.setColor(QPalette::WindowText, QColor(0x8b, 0x00, 0x00));
    kentta->setPalette(p);
}

// The message last shown for the marked text.
constexpr const char *Naytetty = "vxHylkaysNaytetty";
// Set while the box is taken when the value taken stops the command.
constexpr const char *Pysaytetty = "vxKomentoPysaytetty";
// Whether the box was marked already when it began to leave.
constexpr const char *MerkittyEnnen = "vxMerkittyEnnen";

// Whether `sanat` stand in `teksti` as whole words, in any case unless the case
// is to match. A caption
// may end in a sign ("Taara (kg)"): its ends are told by the characters
// beside it, not by a word boundary.
bool sanoina(const QString &sanat, const QString &teksti, bool kirjainkoostaVapaa = true)
{
    const QRegularExpression haku(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(sanat)
                                      + QStringLiteral("(?!\\w)"),
                                  (kirjainkoostaVapaa ? QRegularExpression::CaseInsensitiveOption
                                                      : QRegularExpression::NoPatternOption)
                                      | QRegularExpression::UseUnicodePropertiesOption);
    return haku.match(teksti).hasMatch();
}

} // namespace

// The message names the box already when the caption's words are in it
// ("Ennakonpidätyksen liikaa suoritetun maksun vähennys" for "Liikaa
// suoritetun maksun vähennys"); a caption of one word only as it is written
// (not the word "tili" of an advice for the caption "Tili"). Or it begins
// with a name the caption holds ("Ennakonpidätys: ..." in "602
// Ennakonpidätys").
QString NimettyViesti(const QString &otsikko, const QString &viesti)
{
    if (otsikko.isEmpty() || sanoina(otsikko, viesti, otsikko.contains(u' ')))
        return viesti;
    const qsizetype nimenLoppu = viesti.indexOf(QStringLiteral(": "));
    if (nimenLoppu > 0 && sanoina(viesti.left(nimenLoppu), otsikko))
        return viesti;
    return otsikko + QStringLiteral(": ") + viesti;
}

namespace {

// Where the cursor and the selection of a box's line stand while the box is
// taken.
class Kohdistin {
public:
    explicit Kohdistin(QWidget *laatikko)
        : m_rivi(qobject_cast<QLineEdit *>(laatikko))
    {
        if (!m_rivi)
            m_rivi = laatikko->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        if (!m_rivi)
            return;
        m_teksti = m_rivi->text();
        m_paikka = m_rivi->cursorPosition();
        m_valinnanAlku = m_rivi->selectionStart();
        m_valinnanPituus = int(m_rivi->selectedText().size());
    }

    // Puts them back. In a text the take changed (a date completed, a
    // number formatted) a cursor at the end stays at the end, another where
    // it was.
    void palauta() const
    {
        if (!m_rivi)
            return;
        const int pituus = int(m_rivi->text().size());
        if (m_rivi->text() != m_teksti) {
            m_rivi->setCursorPosition(m_paikka == m_teksti.size() ? pituus : qMin(m_paikka, pituus));
        } else if (m_valinnanAlku < 0) {
            m_rivi->setCursorPosition(m_paikka);
        } else if (m_paikka == m_valinnanAlku) {
            m_rivi->setSelection(m_valinnanAlku + m_valinnanPituus, -m_valinnanPituus);
        } else {
            m_rivi->setSelection(m_valinnanAlku, m_valinnanPituus);
        }
    }

private:
    QPointer<QLineEdit> m_rivi;
    QString m_teksti;
    int m_paikka = 0;
    int m_valinnanAlku = -1;
    int m_valinnanPituus = 0;
};

void naytaLaatikko(QWidget *kentta, const QString &viesti)
{
    kentta->setProperty(Jonossa, 0);
    kentta->setProperty(Naytetty, viesti);
    QWidget *ikkuna = kentta->isVisible() ? kentta->window() : QApplication::activeWindow();
    QMessageBox laatikko(QMessageBox::Warning, QApplication::applicationDisplayName(),
                         NimettyViesti(KentanOtsikko(kentta), viesti), QMessageBox::Ok, ikkuna);
    laatikko.setInformativeText(LuopumisOhje(kentta->window()));
    laatikko.exec();
    // Read, the refused text waits selected, so that the correction typed
    // next replaces it; the focus may come back to it only as its window is
    // active again.
    if (kentta->hasFocus() || kentta->window()->focusWidget() == kentta)
        ValitseKaikki(kentta);
}

// Set on a command that leaves its window without storing.
constexpr const char *Luopuva = "vxLuopuva";
// The text a line box showed as the person began typing into it, entered
// unmarked or after it last took a text: what giving up a text typed since
// shows again.
constexpr const char *Ennen = "vxEnnenKirjoitusta";
// Set from the first key typed until the text is taken or given up.
constexpr const char *Kirjoitetaan = "vxKirjoitetaan";

// Set on a window whose closing stores what is typed in it.
constexpr const char *TallentaaSuljettaessa = "vxTallentaaSuljettaessa";

QString ilmanPikanappainta(QString teksti)
{
    return teksti.remove(u'&').trimmed();
}

// Whether closing the window of `kohde` (a window, a control of it or an
// action of it) stores what is typed.
bool sulkeminenTallentaa(const QObject *kohde)
{
    while (kohde && !kohde->isWidgetType())
        kohde = kohde->parent();
    const auto *w = static_cast<const QWidget *>(kohde);
    return w && w->window()->property(TallentaaSuljettaessa).toBool();
}

bool luopuvaKohde(const QObject *kohde)
{
    if (!kohde)
        return false;
    if (kohde->property(Luopuva).toBool())
        return true;
    QString teksti;
    if (const auto *nappi = qobject_cast<const QAbstractButton *>(kohde))
        teksti = nappi->text();
    else if (const auto *toiminto = qobject_cast<const QAction *>(kohde))
        teksti = toiminto->text();
    else
        return false;
    teksti = ilmanPikanappainta(teksti);
    return teksti == QLatin1String("Peruuta") || (teksti == QLatin1String("Poistu") && !sulkeminenTallentaa(kohde));
}

// Gives up the text of `kentta`, marked or not.
void luovu(QWidget *kentta)
{
    if (auto *hylkaava = dynamic_cast<HylkaavaKentta *>(kentta))
        hylkaava->luovu();
    kentta->setProperty(Pysaytetty, false);
    PoistaHylkays(kentta);
}

// As PalautaKorjattavaksi, the refusal `viesti` (none when empty) shown by
// `nayta`.
void korjattavaksi(QWidget *kentta, const QString &viesti, void (*nayta)(QWidget *, const QString &))
{
    if (!kentta->hasFocus())
        kentta->setFocus(Qt::OtherFocusReason);
    if (!viesti.isEmpty())
        nayta(kentta, viesti);
    ValitseKaikki(kentta);
}

} // namespace

HylkaavaKentta::HylkaavaKentta()
{
    AsennaKomentoportti();
}

void HylkaavaKentta::luovu()
{
    auto *rivi = dynamic_cast<QLineEdit *>(this);
    if (!rivi)
        return;
    if (rivi->property(Kirjoitetaan).toBool()) {
        rivi->setProperty(Kirjoitetaan, false);
        if (const QString ennen = rivi->property(Ennen).toString(); rivi->text() != ennen)
            rivi->setText(ennen);
        return;
    }
    while (rivi->isUndoAvailable())
        rivi->undo();
}

void MuistaEnnenKirjoitusta(QWidget *laatikko)
{
    if (!OnHylatty(laatikko))
        laatikko->setProperty(Kirjoitetaan, false);
}

void AlkaaKirjoittaa(QWidget *laatikko)
{
    auto *rivi = qobject_cast<QLineEdit *>(laatikko);
    if (!rivi || !dynamic_cast<HylkaavaKentta *>(laatikko) || rivi->property(Kirjoitetaan).toBool())
        return;
    rivi->setProperty(Ennen, rivi->text());
    rivi->setProperty(Kirjoitetaan, true);
}

QString LuopumisOhje(const QWidget *ikkuna)
{
    QString nappi;
    for (const QAbstractButton *b : ikkuna ? ikkuna->findChildren<QAbstractButton *>() : QList<QAbstractButton *>()) {
        if (b->window() == ikkuna && b->isVisibleTo(ikkuna) && b->isEnabled() && luopuvaKohde(b)) {
            nappi = ilmanPikanappainta(b->text());
            break;
        }
    }
    const QString tapa = nappi.isEmpty() ? QStringLiteral("Esc-näppäimellä")
                                         : QStringLiteral("Esc-näppäimellä tai \"%1\"-painikkeella").arg(nappi);
    return QStringLiteral("Korjaa kirjoittamasi, tai luovu siitä %1: siitä ei silloin tallenneta mitään.").arg(tapa);
}

void MerkitseLuopuvaksi(QObject *komento)
{
    komento->setProperty(Luopuva, true);
}

void MerkitseSulkeminenTallentavaksi(QWidget *ikkuna)
{
    ikkuna->setProperty(TallentaaSuljettaessa, true);
}

bool LuopuvaKomento(QObject *kohde, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        return !sulkeminenTallentaa(kohde);
    case QEvent::KeyPress:
        return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    case QEvent::Shortcut:
        return static_cast<QShortcutEvent *>(event)->key() == QKeySequence(Qt::Key_Escape) || luopuvaKohde(kohde);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return luopuvaKohde(kohde);
    default:
        return false;
    }
}

bool OtaTaiLuovu(QWidget *laatikko, bool lahtenyt)
{
    if (SoluillaKirjoitettava *lista = SolunLista(laatikko))
        return lista->otaSolu();
    bool kelpaa = false;
    if (lahtenyt || OnHylatty(laatikko)) {
        auto *kentta = dynamic_cast<HylkaavaKentta *>(laatikko);
        kelpaa = !OnHylatty(laatikko) && (!kentta || kentta->otaKirjoitettu().isEmpty());
    } else {
        kelpaa = OtaKirjoitettava(laatikko);
    }
    laatikko->setProperty(Pysaytetty, false);
    if (!kelpaa)
        luovu(laatikko);
    LuovuHylatyista(laatikko->window());
    return true;
}

void LuovuHylatyista(QWidget *ikkuna)
{
    for (QWidget *w : ikkuna->findChildren<QWidget *>()) {
        if (OnHylatty(w) && dynamic_cast<HylkaavaKentta *>(w))
            luovu(w);
    }
}

void NaytaHylkays(QWidget *kentta, const QString &viesti)
{
    merkitse(kentta);
    naytaLaatikko(kentta, viesti);
}

void NaytaHylkaysMyohemmin(QWidget *kentta, const QString &viesti)
{
    // The same refusal of a text not touched since is not shown twice.
    if (OnHylatty(kentta) && kentta->property(Naytetty).toString() == viesti)
        return;
    merkitse(kentta);
    static int numero = 0;
    const int tama = ++numero;
    kentta->setProperty(Jonossa, tama);
    QTimer::singleShot(0, kentta, [kentta, viesti, tama] {
        if (kentta->property(Jonossa).toInt() == tama && OnHylatty(kentta) && kentta->isVisible())
            naytaLaatikko(kentta, viesti);
    });
}

void MerkitseHylatyksi(QWidget *kentta, const QString &viesti)
{
    merkitse(kentta);
    if (!kentta->property("vxVihje").isValid())
        kentta->setProperty("vxVihje", kentta->toolTip());
    kentta->setToolTip(viesti);
    if (kentta->isVisible())
        QToolTip::showText(kentta->mapToGlobal(QPoint(0, kentta->height())), viesti, kentta);
}

void PoistaHylkays(QWidget *kentta)
{
    if (!kentta->property(Merkki).toBool())
        return;
    kentta->setProperty(Merkki, false);
    kentta->setProperty(Jonossa, 0);
    kentta->setProperty(Naytetty, QVariant());
    if (kentta->property("vxVihje").isValid())
        kentta->setToolTip(kentta->property("vxVihje").toString());
    kentta->setPalette(kentta->property("vxPaletti").value<QPalette>());
}

void ValitseKaikki(QWidget *kentta)
{
    if (auto *edit = qobject_cast<QLineEdit *>(kentta))
        edit->selectAll();
    else if (auto *luku = qobject_cast<QAbstractSpinBox *>(kentta))
        luku->selectAll();
    else if (auto *valinta = qobject_cast<QComboBox *>(kentta); valinta && valinta->lineEdit())
        valinta->lineEdit()->selectAll();
}

SoluillaKirjoitettava *SolunLista(const QWidget *w)
{
    for (QWidget *p = w ? w->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget()) {
        if (!qobject_cast<QAbstractItemView *>(p))
            continue;
        auto *lista = dynamic_cast<SoluillaKirjoitettava *>(p);
        const QWidget *editori = lista ? lista->solunEditori() : nullptr;
        return editori && (editori == w || editori->isAncestorOf(w)) ? lista : nullptr;
    }
    return nullptr;
}

bool PysyyHylattyna(QWidget *kentta, const QString &viesti)
{
    if (viesti.isEmpty())
        return false;
    ValitseKaikki(kentta);
    NaytaHylkays(kentta, viesti);
    return true;
}

bool EnterHylattyyn(QWidget *kentta, const QString &viesti, QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !PysyyHylattyna(kentta, viesti))
        return false;
    event->accept();
    return true;
}

void JataHylatty(QWidget *kentta, const QString &viesti, const QFocusEvent *event)
{
    if (SiirtyyToiseenKenttaan(event->reason()))
        NaytaHylkaysMyohemmin(kentta, viesti);
}

bool SiirtyyToiseenKenttaan(int focusReason)
{
    return focusReason != Qt::ActiveWindowFocusReason && focusReason != Qt::PopupFocusReason;
}

bool OnHylatty(const QWidget *kentta)
{
    return kentta->property(Merkki).toBool();
}

bool KentatKelpaavat(QWidget *ikkuna)
{
    for (QWidget *w : ikkuna->findChildren<QWidget *>()) {
        auto *kentta = dynamic_cast<HylkaavaKentta *>(w);
        if (!kentta || !w->isVisibleTo(ikkuna) || !w->isEnabled())
            continue;
        const QString viesti = kentta->otaKirjoitettu();
        if (viesti.isEmpty())
            continue;
        PalautaKorjattavaksi(w, viesti);
        return false;
    }
    return true;
}

QWidget *HylattyIkkunassa(QWidget *ikkuna, const QWidget *paitsi)
{
    for (QWidget *w : ikkuna->findChildren<QWidget *>()) {
        auto *kentta = dynamic_cast<HylkaavaKentta *>(w);
        if (!kentta || w == paitsi || !OnHylatty(w) || !w->isEnabled() || w->window() != ikkuna)
            continue;
        const QString viesti = kentta->otaKirjoitettu();
        if (viesti.isEmpty())
            continue;
        // A box on a page not shown: its page comes up.
        for (QWidget *sivu = w; sivu && sivu != ikkuna; sivu = sivu->parentWidget()) {
            if (auto *pino = qobject_cast<QStackedWidget *>(sivu->parentWidget()))
                pino->setCurrentWidget(sivu);
        }
        // Shown again, as the command it stopped was asked anew.
        w->setProperty(Naytetty, QVariant());
        korjattavaksi(w, viesti, NaytaHylkaysMyohemmin);
        return w;
    }
    return nullptr;
}

void PalautaKorjattavaksi(QWidget *kentta, const QString &viesti)
{
    korjattavaksi(kentta, viesti, NaytaHylkays);
}

void PysaytaKomento(QWidget *laatikko)
{
    laatikko->setProperty(Pysaytetty, true);
}

void LahteeKomentoon(QWidget *laatikko)
{
    laatikko->setProperty(MerkittyEnnen, OnHylatty(laatikko));
    laatikko->setProperty(Pysaytetty, false);
}

bool LahtoKelpasi(QWidget *laatikko)
{
    if (SoluillaKirjoitettava *lista = SolunLista(laatikko))
        return lista->otaSolu();
    auto *kentta = dynamic_cast<HylkaavaKentta *>(laatikko);
    const QString viesti = kentta ? kentta->otaKirjoitettu() : QString();
    const bool pysaytetty = laatikko->property(Pysaytetty).toBool();
    laatikko->setProperty(Pysaytetty, false);
    if (!pysaytetty && viesti.isEmpty()
        && (kentta || laatikko->property(MerkittyEnnen).toBool() || !OnHylatty(laatikko)))
        return true;
    // The refusal is shown again, as the command it stopped was asked anew.
    if (!viesti.isEmpty())
        laatikko->setProperty(Naytetty, QVariant());
    korjattavaksi(laatikko, viesti, NaytaHylkaysMyohemmin);
    return false;
}

bool OtaKirjoitettava(QWidget *laatikko)
{
    if (SoluillaKirjoitettava *lista = SolunLista(laatikko))
        return lista->otaSolu();
    LahteeKomentoon(laatikko);
    const QPointer<QWidget> vartija(laatikko);
    const Kohdistin kohdistin(laatikko);
    // The box leaves and comes back: what leaving writes is written by the
    // box's own rule and the window's handlers of it, and the focus stays.
    QFocusEvent pois(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(laatikko, &pois);
    if (!vartija)
        return true;
    if (laatikko->hasFocus()) {
        QFocusEvent takaisin(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(laatikko, &takaisin);
    }
    if (!LahtoKelpasi(laatikko))
        return false;
    MuistaEnnenKirjoitusta(laatikko);
    // Typing goes on where it was: a box selects its whole text as it takes
    // the focus, which only a refused text is to be.
    kohdistin.palauta();
    return true;
}
