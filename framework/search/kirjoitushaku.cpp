#include "framework/search/kirjoitushaku.h"

#include "framework/controls/hylkays.h"
#include "platform/db/dataset.h"

#include <QLabel>
#include <QScopeGuard>

HakuMerkki HakuMerkinLaji(QChar merkki)
{
    const char16_t c = merkki.unicode();
    if (c >= u'0' && c <= u'9')
        return HakuMerkki::Numero;
    // Enter, Tab, Backspace and Escape type control characters.
    if (!merkki.isPrint())
        return HakuMerkki::Ei;
    // Every alphabet's letters with their accents, other scripts' digits and
    // every kind of blank: names of workers from anywhere.
    if (merkki.isLetterOrNumber() || merkki.isMark() || merkki.isSpace())
        return HakuMerkki::Kirjain;
    // Whatever the lists show between them: dates, times, decimal commas,
    // codes' hyphens, names' apostrophes, the euro sign.
    if (merkki.isPunct() || merkki.isSymbol())
        return HakuMerkki::Valimerkki;
    return HakuMerkki::Ei;
}

bool RyhmaVali(QStringView teksti, qsizetype i)
{
    qsizetype jalkeen = 0;
    while (i + 1 + jalkeen < teksti.size() && teksti[i + 1 + jalkeen].isDigit())
        ++jalkeen;
    if (jalkeen != 3)
        return false;
    qsizetype alku = i;
    while (alku > 0 && teksti[alku - 1].isDigit())
        --alku;
    if (i - alku < 1 || i - alku > 3)
        return false;
    // Digits after a sign that follows a digit are a decimal part, a date's
    // year or a time's minutes ("1,5 100", "1.6.17 100", "7:30 100"), not a
    // first group; after a blank or a leading minus they are a first group.
    const bool numeronJatko = alku >= 2 && !teksti[alku - 1].isSpace() && teksti[alku - 2].isDigit();
    return !numeronJatko;
}

namespace {

// A text as the search compares it: a blank of any kind (space, no-break
// space, narrow no-break space) as a space; without `ryhmat` the blanks that
// group a number's digits left out.
QString vertailtava(QStringView teksti, bool ryhmat)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        if (!teksti[i].isSpace())
            tulos += teksti[i];
        else if (ryhmat || !RyhmaVali(teksti, i))
            tulos += u' ';
    }
    return tulos;
}

} // namespace

bool HakuAlkaa(const QString &naytetty, const QString &haettu)
{
    // The typed text as it stands: a blank typed between digits is one the
    // shown text has there, never one it lacks.
    const QString haku = vertailtava(haettu, true);
    const QStringView nakyva = QStringView(naytetty).trimmed();
    return vertailtava(nakyva, true).startsWith(haku, Qt::CaseInsensitive)
           || vertailtava(nakyva, false).startsWith(haku, Qt::CaseInsensitive);
}

int HakuRivi(const Dataset &lista, const QString &kentta, const QString &haettu, int alku)
{
    const int sarake = lista.fieldByName(kentta).index();
    for (int rivi = alku; rivi < lista.recordCount(); ++rivi) {
        if (HakuAlkaa(lista.valueAt(rivi, sarake).toString(), haettu))
            return rivi;
    }
    return -1;
}

Kirjoitushaku::Kirjoitushaku(const QList<QWidget *> &naytot, Hakija hakija)
    : m_hakija(std::move(hakija))
{
    setNaytot(naytot);
}

void Kirjoitushaku::setNaytot(const QList<QWidget *> &naytot)
{
    m_naytot.clear();
    for (QWidget *naytto : naytot)
        m_naytot << naytto;
    nayta();
}

void Kirjoitushaku::setHakija(Hakija hakija)
{
    m_hakija = std::move(hakija);
}

void Kirjoitushaku::setMuuttui(std::function<void()> muuttui)
{
    m_muuttui = std::move(muuttui);
}

bool Kirjoitushaku::lisaa(QChar merkki)
{
    // No text the lists show begins with a blank.
    if (HakuMerkinLaji(merkki) == HakuMerkki::Ei || (m_teksti.isEmpty() && merkki.isSpace()))
        return false;
    m_teksti += merkki;
    hae();
    return true;
}

bool Kirjoitushaku::poista()
{
    m_teksti.chop(1);
    hae();
    return !m_teksti.isEmpty();
}

void Kirjoitushaku::tyhjenna()
{
    m_teksti.clear();
    m_osui = true;
    nayta();
}

void Kirjoitushaku::aseta(const QString &teksti)
{
    m_teksti = teksti;
    hae();
}

void Kirjoitushaku::haeUudelleen()
{
    hae();
}

void Kirjoitushaku::hae()
{
    m_osui = true;
    if (!m_teksti.isEmpty() && m_hakija && !m_hakee) {
        m_hakee = true;
        const auto valmis = qScopeGuard([this] { m_hakee = false; });
        m_osui = m_hakija(m_teksti);
    }
    nayta();
}

QString Kirjoitushaku::syy(const QString &rivi, const QString &piilossa) const
{
    if (!piilossa.isEmpty())
        return QStringLiteral("%1 ei ole tässä listassa. Vaihda listan rajausta tai korjaa haku askelpalauttimella.")
            .arg(piilossa);
    return QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella tai valitse %2 listasta.").arg(m_teksti, rivi);
}

bool Kirjoitushaku::paattaa(int nappain)
{
    switch (nappain) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

void Kirjoitushaku::nayta()
{
    for (QWidget *naytto : std::as_const(m_naytot)) {
        if (!naytto)
            continue;
        if (auto *teksti = qobject_cast<QLabel *>(naytto))
            teksti->setText(m_teksti);
        // A mark with its own reason (a pattern that cannot be read) stays.
        if (osui())
            PoistaHylkays(naytto);
        else if (!OnHylatty(naytto))
            MerkitseHylatyksi(naytto, QStringLiteral("Listassa ei ole haettua. Korjaa haku askelpalauttimella."));
    }
    if (m_muuttui)
        m_muuttui();
}
