/*
 * Makes small PDF forms with the qpdf library and reads their fields back, either through the
 * library or by running the qpdf program and parsing its JSON. TeePdfLomake stacks one widget per
 * field down a single page and registers the same field objects both as the page's annotations and
 * as the AcroForm's fields. LuePdfKentat and QpdfKentat return (full name, value) pairs in the
 * order their reader lists the fields. QpdfTarkistus runs qpdf --check, and both program-based
 * functions go through the qpdf helper, which waits at most 30 seconds.
 */
#include "pdflomakkeet/pdflomakkeet.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

void TeePdfLomake(const QString &tiedosto, const QStringList &tekstikentat, const QStringList &valintaruudut,
                  const QString &paalla, const QString &oletus)
{
    QPDF pdf;
    // Starts from qpdf's empty document, which has a catalog but no pages yet.
    pdf.emptyPDF();
    QPDFObjectHandle sivu = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>"));
    // false appends the page at the end rather than at the front.
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(sivu), false);
    QPDFObjectHandle kentat = QPDFObjectHandle::newArray();
    int y = 800;
    // Each field is both the form field and its widget annotation: a 200 by 14 box at the current
    // y, its full name as /T and its page as /P, then y moves down 20, so the first field sits at
    // [50 800 250 814] and the second at [50 780 250 794].
    const auto lisaa = [&](const QString &nimi, const std::string &maaritys) {
        QPDFObjectHandle kentta = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Annot /Subtype /Widget /Rect [50 " + std::to_string(y) + " 250 " + std::to_string(y + 14)
            + "] " + maaritys + " >>"));
        kentta.replaceKey("/T", QPDFObjectHandle::newUnicodeString(nimi.toStdString()));
        kentta.replaceKey("/P", sivu);
        kentat.appendItem(kentta);
        y -= 20;
    };
    for (const QString &nimi : tekstikentat) {
        lisaa(nimi, "/FT /Tx /DA (/Helv 10 Tf 0 g)");
        // A default text becomes /V of the field just appended; with no default the field has no
        // /V.
        if (!oletus.isEmpty())
            kentat.getArrayItem(kentat.getArrayNItems() - 1)
                .replaceKey("/V", QPDFObjectHandle::newUnicodeString(oletus.toStdString()));
    }
    // Each call makes a new empty 14 by 14 form XObject, so the two states of a check box get
    // separate appearance streams.
    const auto ulkoasu = [&] {
        QPDFObjectHandle virta = QPDFObjectHandle::newStream(&pdf, "");
        virta.replaceDict(QPDFObjectHandle::parse("<< /Type /XObject /Subtype /Form /BBox [0 0 14 14] >>"));
        return virta;
    };
    for (const QString &nimi : valintaruudut) {
        // A check box starts off, with /V and /AS both /Off, and /AP /N holds the on-state named
        // by paalla beside /Off.
        lisaa(nimi, "/FT /Btn /V /Off /AS /Off");
        QPDFObjectHandle tilat = QPDFObjectHandle::newDictionary();
        tilat.replaceKey("/" + paalla.toStdString(), ulkoasu());
        tilat.replaceKey("/Off", ulkoasu());
        QPDFObjectHandle ap = QPDFObjectHandle::newDictionary();
        ap.replaceKey("/N", tilat);
        kentat.getArrayItem(kentat.getArrayNItems() - 1).replaceKey("/AP", ap);
    }
    // A separate array holding the same field objects, so the page's /Annots and the form's
    // /Fields are not one shared direct array.
    sivu.replaceKey("/Annots", kentat.shallowCopy());
    QPDFObjectHandle lomake = QPDFObjectHandle::parse(
        "<< /DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
    lomake.replaceKey("/Fields", kentat);
    pdf.getRoot().replaceKey("/AcroForm", pdf.makeIndirectObject(lomake));
    const QByteArray nimi = QFile::encodeName(tiedosto);
    // Failures while writing are thrown and not caught in this function.
    QPDFWriter kirjoittaja(pdf, nimi.constData());
    kirjoittaja.write();
}

QList<QPair<QString, QString>> LuePdfKentat(const QString &tiedosto)
{
    QList<QPair<QString, QString>> arvot;
    try {
        QPDF pdf;
        // Warnings are not printed; only thrown errors make the result empty.
        pdf.setSuppressWarnings(true);
        const QByteArray nimi = QFile::encodeName(tiedosto);
        pdf.processFile(nimi.constData());
        QPDFAcroFormDocumentHelper lomake(pdf);
        for (QPDFFormFieldObjectHelper &f : lomake.getFormFields()) {
            const QString nimi = QString::fromStdString(f.getFullyQualifiedName());
            QString arvo;
            // A check box whose /V is not a name, for example missing, reads as /Off; getName
            // keeps the leading slash, giving e.g. /Yes.
            if (f.isCheckbox())
                arvo = f.getValue().isName() ? QString::fromStdString(f.getValue().getName()) : QStringLiteral("/Off");
            else
                arvo = QString::fromStdString(f.getValueAsString());
            arvot << qMakePair(nimi, arvo);
        }
    } catch (const std::exception &) {
        // Any failure drops the fields read so far and gives an empty list.
        return {};
    }
    return arvot;
}

namespace {

// What qpdf writes on standard output, with its exit code.
QByteArray qpdf(const QStringList &argumentit, int *koodi = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("qpdf"), argumentit);
    // A qpdf that cannot start or runs over 30 seconds gives empty output and leaves *koodi
    // untouched.
    if (!p.waitForFinished(30000))
        return {};
    if (koodi)
        *koodi = p.exitCode();
    // The result joins standard output and standard error.
    return p.readAllStandardOutput() + p.readAllStandardError();
}

} // namespace

QList<QPair<QString, QString>> QpdfKentat(const QString &tiedosto)
{
    // Output that is not a JSON object, such as empty output, gives an empty object and so an
    // empty list.
    const QJsonObject json =
        QJsonDocument::fromJson(qpdf({QStringLiteral("--json"), QStringLiteral("--json-key=acroform"), tiedosto}))
            .object();
    QList<QPair<QString, QString>> arvot;
    for (const QJsonValue &kentta : json.value(QStringLiteral("acroform")).toObject().value(QStringLiteral("fields")).toArray()) {
        const QJsonObject k = kentta.toObject();
        // qpdf marks a text value "u:" (Unicode) or "b:" (bytes).
        QString arvo = k.value(QStringLiteral("value")).toString();
        if (arvo.startsWith(u"u:") || arvo.startsWith(u"b:"))
            arvo = arvo.mid(2);
        if (k.value(QStringLiteral("ischeckbox")).toBool())
            arvo += u'|' + k.value(QStringLiteral("annotation")).toObject().value(QStringLiteral("appearancestate")).toString();
        arvot << qMakePair(k.value(QStringLiteral("fullname")).toString(), arvo);
    }
    return arvot;
}

QString QpdfTarkistus(const QString &tiedosto)
{
    int koodi = -1;
    const QByteArray tulos = qpdf({QStringLiteral("--check"), tiedosto}, &koodi);
    // Exit code 0 gives an empty string; any other code gives qpdf's combined output as the
    // message.
    return koodi == 0 ? QString() : QString::fromUtf8(tulos);
}
