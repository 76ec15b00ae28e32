#include "printing/raportintulostus.h"

#include "platform/format/windows1252.h"
#include "platform/report/reporterror.h"
#include "platform/rtf/rtfreader.h"
#include "printing/tulosta.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextDocument>

#include <stdexcept>

void TulostaAsiakirja(TFormTulosta &tulostus, const QString &html)
{
    tulostus.GlobalMuuttujat();
    report::Item *muistio =
        tulostus.RvProject->component(QStringLiteral("TyontekijaTuloste.Page1"), QStringLiteral("DataMemo1"));
    if (!muistio || muistio->kind != report::ItemKind::Memo) {
        tulostus.SuljeProjekti();
        throw report::ReportError(QStringLiteral("Raporttiprojektin sivulta TyontekijaTuloste.Page1 puuttuu muistio DataMemo1."));
    }
    // The document goes to the memo as its value, never as an expression.
    muistio->rich = true;
    muistio->setText(html);
    tulostus.AjaRaportti(QStringLiteral("TyontekijaTuloste"));
    tulostus.SuljeProjekti();
}

QString RaporttiHtmlksi(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Raporttia %1 ei voi lukea: %2").arg(tiedosto, f.errorString()).toStdString());
    const QByteArray tavut = f.readAll();
    if (QFileInfo(tiedosto).suffix().compare(u"rtf", Qt::CaseInsensitive) == 0)
        return rtf::toHtml(tavut);
    QString teksti;
    QStringDecoder utf8(QStringDecoder::Utf8);
    if (QStringConverter::encodingForHtml(tavut) == QStringConverter::Utf8)
        teksti = utf8.decode(tavut);
    if (utf8.hasError() || teksti.isNull())
        teksti = fromWindows1252(tavut);
    QTextDocument dokumentti;
    dokumentti.setHtml(teksti);
    return dokumentti.toHtml();
}
