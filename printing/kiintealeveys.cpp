#include "printing/kiintealeveys.h"

#include "platform/format/composedtext.h"
#include "platform/format/currency.h"
#include "platform/format/latin1.h"
#include "platform/format/ownerfile.h"

#include <algorithm>

QString KiinteatKentat::TaytaKentta(const QString &arvo, int leveys)
{
    const QString teksti = composedText(arvo);
    if (teksti.size() > leveys) {
        pituusvirhe(teksti);
        return QString();
    }
    return teksti.leftJustified(leveys, u' ');
}

QString KiinteatKentat::LisaaValilyonnit(const QString &arvo, int maara)
{
    return arvo + QString(maara, u' ');
}

QString KiinteatKentat::Leikkaa(const QString &arvo, int leveys)
{
    return composedText(arvo).left(leveys).leftJustified(leveys, u' ');
}

qint64 KiinteatKentat::Sentit(double summa)
{
    return Currency::fromDouble(summa).cents();
}

QString KiinteatKentat::NollaTaytto9(double summa)
{
    return NollaTaytto(Sentit(summa), 9);
}

QString KiinteatKentat::NollaTaytto(qint64 sentit, int leveys)
{
    if (sentit < 0) {
        lisaaVirhe(QStringLiteral("Virhe : Negatiivista summaa ei voi kirjoittaa tietueeseen : ")
                   + QString::number(sentit) + QStringLiteral(" !"));
        return QString();
    }
    const QString luku = QString::number(sentit).rightJustified(leveys, u'0');
    if (luku.size() > leveys) {
        pituusvirhe(luku);
        return QString();
    }
    return luku;
}

void KiinteatKentat::pituusvirhe(const QString &arvo)
{
    lisaaVirhe(QStringLiteral("Virhe : Tiedon pituus liian iso. Tarkista tietueen oikea pituus : ") + arvo
               + QStringLiteral(" !"));
}

void KiinteatKentat::lisaaVirhe(const QString &viesti)
{
    if (!m_virheet.contains(viesti))
        m_virheet << viesti;
}

QString KiinteatKentat::Hylkaysviesti() const
{
    return m_virheet.join(u'\n') + QStringLiteral("\n\nAineistoa ei tallennettu. Korjaa tieto ja tee aineisto uudelleen.");
}

bool KiinteatKentat::Tallenna(const QStringList &tietueet, const QString &tiedosto, QString *virhe) const
{
    if (!Virheeton()) {
        if (virhe)
            *virhe = Hylkaysviesti();
        return false;
    }
    for (const QString &tietue : tietueet) {
        if (tietue.size() != Tietueen) {
            if (virhe)
                *virhe = QStringLiteral("Tietueen pituus on %1 merkkiä, kun sen pitää olla %2: %3\n\n"
                                        "Aineistoa ei tallennettu.")
                             .arg(tietue.size()).arg(Tietueen).arg(tietue);
            return false;
        }
    }
    QByteArray tavut;
    for (const QString &tietue : tietueet) {
        if (const QString merkki = Merkkivirhe(tietue); !merkki.isEmpty()) {
            if (virhe)
                *virhe = QStringLiteral("Tietueessa \"%1\" on %2\n\nAineistoa ei tallennettu.").arg(tietue.trimmed(), merkki);
            return false;
        }
        tavut += toLatin1Text(tietue) + "\r\n";
    }
    return writeOwnerOnlyFile(tiedosto, tavut, virhe);
}

bool KiinteatKentat::Mahtuu(qint64 sentit, int leveys)
{
    if (sentit < 0)
        return false;
    int numeroita = 1;
    for (qint64 loput = sentit / 10; loput > 0; loput /= 10)
        ++numeroita;
    return numeroita <= leveys;
}

QString KiinteatKentat::Merkkivirhe(const QString &arvo)
{
    // Most texts are printable ISO 8859-1 throughout: looked at without a copy.
    if (std::all_of(arvo.begin(), arvo.end(), [](QChar c) { return isLatin1Text(c.unicode()); }))
        return {};
    for (const char32_t c : composedText(arvo).toUcs4()) {
        if (isLatin1Text(c))
            continue;
        const QString korvaava = latin1Replacement(c);
        return QStringLiteral("merkki \"%1\" (U+%2), jota ei voi tallentaa ISO-8859-1-merkistöllä. %3")
            .arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, u'0'),
                 korvaava.isEmpty() ? QStringLiteral("Korjaa tieto ja tee aineisto uudelleen.")
                                    : QStringLiteral("Kirjoita sen tilalle \"%1\" ja tee aineisto uudelleen.").arg(korvaava));
    }
    return {};
}

QString TiedostonimenOsa(const QString &teksti)
{
    QString osa;
    for (const QChar c : teksti) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'/' || c == u'\\' || c == u':')
            continue;
        osa += c;
    }
    while (osa.contains(QStringLiteral("..")))
        osa.replace(QStringLiteral(".."), QStringLiteral("."));
    return osa;
}
