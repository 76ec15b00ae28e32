/*
 * Builds small AcroForm PDFs with qpdf and reads their field values back. TeePdfLomake makes one
 * page whose text fields and check boxes are widget annotations stacked down the page; the same
 * widgets are both the page's /Annots and the form's /Fields. LuePdfKentat opens a file and lists
 * each field's fully qualified name with its value, where a check box gives its state name.
 */
#include "pdflomake.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

void TeePdfLomake(const QString &tiedosto, const QStringList &tekstikentat, const QStringList &valintaruudut)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle sivu = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(sivu), false);
    QPDFObjectHandle kentat = QPDFObjectHandle::newArray();
    // Each widget is 14 high and the next starts 20 lower: the first is at 800–814, the second at
    // 780–794.
    int y = 800;
    const auto lisaa = [&](const QString &nimi, const std::string &maaritys) {
        QPDFObjectHandle kentta = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Annot /Subtype /Widget /Rect [50 " + std::to_string(y) + " 250 " + std::to_string(y + 14)
            + "] " + maaritys + " >>"));
        // The name is set after parsing, so any characters in it stay out of the parsed dictionary
        // text.
        kentta.replaceKey("/T", QPDFObjectHandle::newUnicodeString(nimi.toStdString()));
        kentta.replaceKey("/P", sivu);
        kentat.appendItem(kentta);
        y -= 20;
    };
    for (const QString &nimi : tekstikentat)
        lisaa(nimi, "/FT /Tx /DA (/Helv 10 Tf 0 g)");
    const auto ulkoasu = [&] {
        QPDFObjectHandle virta = QPDFObjectHandle::newStream(&pdf, "");
        virta.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 14 14] >>"));
        return virta;
    };
    for (const QString &nimi : valintaruudut) {
        lisaa(nimi, "/FT /Btn /V /Off /AS /Off");
        QPDFObjectHandle tilat = QPDFObjectHandle::newDictionary();
        tilat.replaceKey("/Yes", ulkoasu());
        tilat.replaceKey("/Off", ulkoasu());
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", tilat);
        // lisaa has just appended this check box, so it is the array's last item; /Yes and /Off
        // are the two states a reader can report.
        kentat.getArrayItem(kentat.getArrayNItems() - 1).replaceKey("/AP", ap);
    }
    // A shallow copy gives /Annots its own array that holds the same widget objects as /Fields.
    sivu.replaceKey("/Annots", kentat.shallowCopy());
    // The text fields' /DA names /Helv, which this /DR resource defines.
    QPDFObjectHandle lomake = QPDFObjectHandle::parse(
        "<< /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
    lomake.replaceKey("/Fields", kentat);
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(lomake));
    const QByteArray nimi = QFile::encodeName(tiedosto);
    QPDFWriter kirjoittaja(pdf, nimi.constData());
    kirjoittaja.write();
}

QList<QPair<QString, QString>> LuePdfKentat(const QString &tiedosto)
{
    QList<QPair<QString, QString>> arvot;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const QByteArray nimi = QFile::encodeName(tiedosto);
        pdf.processFile(nimi.constData());
        QPDFAcroFormDocumentHelper lomake(pdf);
        for (QPDFFormFieldObjectHelper &f : lomake.getFormFields()) {
            const QString nimi = QString::fromStdString(f.getFullyQualifiedName());
            QString arvo;
            if (f.isCheckbox())
                arvo = f.getValue().isName() ? QString::fromStdString(f.getValue().getName()) : QStringLiteral("/Off");
            else
                arvo = QString::fromStdString(f.getValueAsString());
            arvot << qMakePair(nimi, arvo);
        }
    } catch (const std::exception &) {
        // Any qpdf error yields an empty list rather than partial results.
        return {};
    }
    return arvot;
}
