#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <vector>

// A small element tree for generated XML files whose element order is the
// order in which the program first touches each child. Texts and attributes
// are kept in the order they were set, so the file text is always the same.
class XmlElementti {
public:
    explicit XmlElementti(const QString &nimi);
    XmlElementti(const XmlElementti &) = delete;
    XmlElementti &operator=(const XmlElementti &) = delete;

    const QString &nimi() const { return m_nimi; }

    // The first child of this name, appended after every existing child when
    // there is none yet.
    XmlElementti &lapsi(const QString &nimi);
    // A new child of this name, always appended after every existing child.
    XmlElementti &lisaa(const QString &nimi);

    // The children in document order, and those of one name.
    QList<const XmlElementti *> lapset() const;
    QList<const XmlElementti *> lapset(const QString &nimi) const;
    // The first child of this name; nullptr when there is none.
    const XmlElementti *ensimmainen(const QString &nimi) const;

    // The element's own text.
    const QString &teksti() const { return m_teksti; }
    void asetaTeksti(const QString &teksti) { m_teksti = teksti; }

    // A simple child's text, creating the child when missing.
    QString lapsenTeksti(const QString &nimi) { return lapsi(nimi).teksti(); }
    void asetaLapsenTeksti(const QString &nimi, const QString &teksti) { lapsi(nimi).asetaTeksti(teksti); }
    // A simple child read and written as a 32-bit integer in decimal.
    qint32 lapsenLuku(const QString &nimi) { return lapsenTeksti(nimi).toInt(); }
    void asetaLapsenLuku(const QString &nimi, qint32 luku) { asetaLapsenTeksti(nimi, QString::number(luku)); }

    // Attributes, an existing one replaced in place.
    QString attribuutti(const QString &nimi) const;
    void asetaAttribuutti(const QString &nimi, const QString &arvo);
    const QList<QPair<QString, QString>> &attribuutit() const { return m_attribuutit; }

private:
    QString m_nimi;
    QString m_teksti;
    QList<QPair<QString, QString>> m_attribuutit;
    std::vector<std::unique_ptr<XmlElementti>> m_lapset;
};

// A document: the declaration's version and one root element. The text is
// always UTF-8 and declares so.
class XmlDokumentti {
public:
    // Forgets the root and the declaration's version.
    void tyhjenna();

    void asetaVersio(const QString &versio) { m_versio = versio; }

    // The root element, created with this name when the document is empty.
    XmlElementti &juuri(const QString &nimi);
    const XmlElementti *juuri() const { return m_juuri.get(); }

    // The file text in UTF-8: the declaration line first, then one element a
    // line indented by two blanks a level; an element without text or
    // children is written in the empty form. Empty for an empty document.
    QByteArray teksti() const;

private:
    QString m_versio;
    std::unique_ptr<XmlElementti> m_juuri;
};
