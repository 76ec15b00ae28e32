/*
 * Implements the ordered element tree and writes it out with QXmlStreamWriter. Each element owns
 * its children through unique_ptr in a vector kept in insertion order. lapsi finds or appends,
 * while lisaa always appends, so repeated siblings such as transfers must be made with lisaa. An
 * attribute keeps the position of its first setting. XmlDokumentti::teksti writes the root
 * recursively through kirjoita.
 */
#include "filings/payments/xmlelementti.h"

#include <QXmlStreamWriter>

XmlElementti::XmlElementti(const QString &nimi)
    : m_nimi(nimi)
{
}

XmlElementti &XmlElementti::lapsi(const QString &nimi)
{
    for (const auto &lapsi : m_lapset) {
        // The first child of the name wins; any later siblings of that name are reached only
        // through lapset(nimi).
        if (lapsi->nimi() == nimi)
            return *lapsi;
    }
    return lisaa(nimi);
}

XmlElementti &XmlElementti::lisaa(const QString &nimi)
{
    m_lapset.push_back(std::make_unique<XmlElementti>(nimi));
    // The reference stays valid as the vector grows, since only the owning pointers move.
    return *m_lapset.back();
}

QList<const XmlElementti *> XmlElementti::lapset() const
{
    QList<const XmlElementti *> tulos;
    for (const auto &lapsi : m_lapset)
        tulos.append(lapsi.get());
    return tulos;
}

QList<const XmlElementti *> XmlElementti::lapset(const QString &nimi) const
{
    QList<const XmlElementti *> tulos;
    for (const auto &lapsi : m_lapset) {
        if (lapsi->nimi() == nimi)
            tulos.append(lapsi.get());
    }
    return tulos;
}

const XmlElementti *XmlElementti::ensimmainen(const QString &nimi) const
{
    for (const auto &lapsi : m_lapset) {
        if (lapsi->nimi() == nimi)
            return lapsi.get();
    }
    return nullptr;
}

QString XmlElementti::attribuutti(const QString &nimi) const
{
    for (const auto &pari : m_attribuutit) {
        if (pari.first == nimi)
            return pari.second;
    }
    return QString();
}

void XmlElementti::asetaAttribuutti(const QString &nimi, const QString &arvo)
{
    for (auto &pari : m_attribuutit) {
        if (pari.first == nimi) {
            pari.second = arvo;
            return;
        }
    }
    m_attribuutit.append({nimi, arvo});
}

void XmlDokumentti::tyhjenna()
{
    m_versio.clear();
    // Destroys the whole tree, so references taken earlier from juuri or lapsi no longer point to
    // live elements.
    m_juuri.reset();
}

XmlElementti &XmlDokumentti::juuri(const QString &nimi)
{
    // The name counts only when the root is created; an existing root keeps its own name.
    if (!m_juuri)
        m_juuri = std::make_unique<XmlElementti>(nimi);
    return *m_juuri;
}

namespace {

void kirjoita(QXmlStreamWriter &kirjoittaja, const XmlElementti &elementti)
{
    const QList<const XmlElementti *> lapset = elementti.lapset();
    // Without children or text the element is written in the empty form; the attributes below
    // still attach to it.
    if (lapset.isEmpty() && elementti.teksti().isEmpty())
        kirjoittaja.writeEmptyElement(elementti.nimi());
    else
        kirjoittaja.writeStartElement(elementti.nimi());
    for (const auto &[nimi, arvo] : elementti.attribuutit())
        kirjoittaja.writeAttribute(nimi, arvo);
    // A leaf writes an end tag here only when it had text, since the empty form needs none.
    if (lapset.isEmpty()) {
        if (!elementti.teksti().isEmpty()) {
            kirjoittaja.writeCharacters(elementti.teksti());
            kirjoittaja.writeEndElement();
        }
        return;
    }
    // An element with children has its own text left out of the file.
    for (const XmlElementti *lapsi : lapset)
        kirjoita(kirjoittaja, *lapsi);
    kirjoittaja.writeEndElement();
}

} // namespace

QByteArray XmlDokumentti::teksti() const
{
    QByteArray tulos;
    if (!m_juuri)
        return tulos;
    QXmlStreamWriter kirjoittaja(&tulos);
    kirjoittaja.setAutoFormatting(true);
    kirjoittaja.setAutoFormattingIndent(2);
    // The writer produces UTF-8 and names it in the declaration.
    if (m_versio.isEmpty())
        kirjoittaja.writeStartDocument();
    else
        kirjoittaja.writeStartDocument(m_versio);
    kirjoita(kirjoittaja, *m_juuri);
    kirjoittaja.writeEndDocument();
    return tulos;
}
