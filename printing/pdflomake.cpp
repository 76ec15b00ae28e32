#include "printing/pdflomake.h"

#include "platform/format/ownerfile.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <set>
#include <stdexcept>
#include <utility>

struct PdfLomake::Tiedot {
    QPDF pdf;
    std::unique_ptr<QPDFAcroFormDocumentHelper> lomake;

    std::set<QPDFObjGen> kentat(const QString &nimi) const
    {
        return lomake->getFieldsWithQualifiedName(nimi.toUtf8().toStdString());
    }

    // Ticks or clears a check box. Ticked, each of its widgets shows its
    // own on-state (the state of its appearances other than "/Off": "/Yes",
    // "/1", "/On" ...), and the field's value is the first widget's.
    void rasti(QPDFFormFieldObjectHelper &kentta, bool paalla) const
    {
        std::string arvo = paalla ? "/Yes" : "/Off";
        bool ensimmainen = true;
        for (QPDFAnnotationObjectHelper &widget : lomake->getAnnotationsForField(kentta)) {
            std::string tila = "/Off";
            QPDFObjectHandle tilat = widget.getAppearanceDictionary().getKey("/N");
            if (paalla) {
                tila = "/Yes";
                if (tilat.isDictionary()) {
                    for (const std::string &nimi : tilat.getKeys()) {
                        if (nimi != "/Off") {
                            tila = nimi;
                            break;
                        }
                    }
                }
            }
            widget.getObjectHandle().replaceKey("/AS", QPDFObjectHandle::newName(tila));
            if (std::exchange(ensimmainen, false))
                arvo = tila;
        }
        kentta.setFieldAttribute("/V", QPDFObjectHandle::newName(arvo));
    }
};

PdfLomake::PdfLomake(const QString &pohja)
    : d(std::make_unique<Tiedot>())
{
    d->pdf.setSuppressWarnings(true);
    const QByteArray nimi = QFile::encodeName(pohja);
    d->pdf.processFile(nimi.constData());
    d->lomake = std::make_unique<QPDFAcroFormDocumentHelper>(d->pdf);
}

PdfLomake::~PdfLomake() = default;

bool PdfLomake::OnKentta(const QString &kentta) const
{
    try {
        return !d->kentat(kentta).empty();
    } catch (const std::exception &) {
        return false;
    }
}

bool PdfLomake::AsetaKentta(const QString &kentta, const QString &arvo)
{
    bool asetettu = false;
    try {
        for (const QPDFObjGen &tunnus : d->kentat(kentta)) {
            QPDFFormFieldObjectHelper f(d->pdf.getObject(tunnus));
            if (f.isCheckbox()) {
                d->rasti(f, arvo == u"Yes");
            } else if (f.isText() || f.isChoice()) {
                f.setV(arvo.toUtf8().toStdString());
            } else {
                continue;
            }
            asetettu = true;
        }
    } catch (const std::exception &) {
        // A field the form cannot take is left as the template has it.
        return false;
    }
    return asetettu;
}

void PdfLomake::Tallenna(const QString &tiedosto)
{
    QByteArray tavut;
    try {
        d->lomake->generateAppearancesIfNeeded();
        QPDFWriter kirjoittaja(d->pdf);
        kirjoittaja.setOutputMemory();
        kirjoittaja.write();
        const std::shared_ptr<Buffer> puskuri = kirjoittaja.getBufferSharedPointer();
        tavut = QByteArray(reinterpret_cast<const char *>(puskuri->getBuffer()), qsizetype(puskuri->getSize()));
    } catch (const std::exception &e) {
        throw std::runtime_error(QStringLiteral("Lomaketta %1 ei voitu muodostaa: %2")
                                     .arg(tiedosto, QString::fromUtf8(e.what()))
                                     .toStdString());
    }
    QString virhe;
    if (!writeOwnerOnlyFile(tiedosto, tavut, &virhe))
        throw std::runtime_error(virhe.toStdString());
}
