#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QStyleOptionViewItem;

// The texts of a grid's cells laid out once: a cell's text is shaped,
// elided to its column and placed as the style places it the first time
// it is painted at that size, and drawn from the layout kept after that.
// Only texts of one line without check box or icon are kept; the style
// draws the other cells whole. Shaping a text is most of the cost of
// painting a cell.
class SolunTekstit {
public:
    // The text of `solu` laid out for `alue`, the rectangle the style gives
    // the cell's text; nullptr for a cell the style draws itself.
    class Asettelu;
    const Asettelu *asettelu(const QStyleOptionViewItem &solu, const QRect &alue);
    // Draws the text laid out in `alue` with the painter's pen.
    static void piirra(QPainter &piirtaja, const Asettelu &teksti, const QRect &alue);

private:
    struct Avain {
        QString teksti;
        QString fontti;
        int leveys = 0;
        int korkeus = 0;
        int tapa = 0; // alignment, wrapping, eliding and direction
        friend bool operator==(const Avain &, const Avain &) = default;
        friend size_t qHash(const Avain &a, size_t siemen = 0)
        {
            return qHashMulti(siemen, a.teksti, a.fontti, a.leveys, a.korkeus, a.tapa);
        }
    };

    // Texts seen; a null one is the style's to draw.
    QHash<Avain, std::shared_ptr<const Asettelu>> m_asettelut;
    // The key of the font last seen: cells of a grid share one.
    QFont m_fontti;
    QString m_fontinAvain;
};
