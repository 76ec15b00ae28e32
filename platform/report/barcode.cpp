/*
 * Turns text into the filled bars of a Code 128 symbol through the zint library, with no
 * human-readable text and ten-module quiet zones. It scales zint's vector output so that the whole
 * symbol fills the given rectangle.
 */
#include "platform/report/barcode.h"

#include <memory>
#include <zint.h>

namespace report {

std::vector<QRectF> code128Bars(const QString &data, const QRectF &rect)
{
    std::vector<QRectF> bars;
    if (data.isEmpty())
        return bars;
    // ZBarcode_Delete frees the symbol on every exit, including the throw.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 10;   // quiet zone of ten modules on both sides
    const QByteArray bytes = data.toLatin1();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                             int(bytes.size()));
    // The vector is built only when encoding succeeded; results below ZINT_ERROR are warnings and
    // go on.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(QStringLiteral("Viivakoodia \"%1\" ei voi muodostaa: %2")
                              .arg(data, QString::fromLatin1(symbol->errtxt)));
    const zint_vector *vector = symbol->vector;
    // The two scales differ, so bars stretch to the rectangle's shape; for example, 10 mm over 50
    // units gives 0.2 mm per unit.
    const double sx = rect.width() / vector->width;
    const double sy = rect.height() / vector->height;
    for (const zint_vector_rect *r = vector->rectangles; r; r = r->next)
        bars.emplace_back(rect.x() + r->x * sx, rect.y() + r->y * sy, r->width * sx, r->height * sy);
    return bars;
}

} // namespace report
