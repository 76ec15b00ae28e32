#include "framework/grid/solutekstit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLine>

namespace {

// So many cell texts are kept at most: a grid shows some hundreds of cells at once.
constexpr qsizetype Enintaan = 2000;

// The margin the style leaves on both sides of a cell's text: the focus
// frame's and a pixel.
int tekstinReuna(const QStyleOptionViewItem &solu)
{
    const QStyle *tyyli = solu.widget ? solu.widget->style() : QApplication::style();
    return tyyli->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, solu.widget) + 1;
}

QTextOption tekstinAsetus(const QStyleOptionViewItem &solu)
{
    QTextOption asetus;
    asetus.setWrapMode(solu.features & QStyleOptionViewItem::WrapText ? QTextOption::WordWrap
                                                                       : QTextOption::ManualWrap);
    asetus.setTextDirection(solu.direction);
    asetus.setAlignment(QStyle::visualAlignment(solu.direction, solu.displayAlignment));
    return asetus;
}

// The text laid out in lines of `leveys` from the top, as the style lays
// it; the number of lines.
int asettele(QTextLayout &teksti, int leveys)
{
    int rivit = 0;
    qreal korkeus = 0;
    teksti.beginLayout();
    for (QTextLine rivi = teksti.createLine(); rivi.isValid(); rivi = teksti.createLine()) {
        rivi.setLineWidth(leveys);
        rivi.setPosition(QPointF(0, korkeus));
        korkeus += rivi.height();
        ++rivit;
    }
    teksti.endLayout();
    return rivit;
}

// A cell of a text alone. The style draws the others whole: a check box,
// an icon, an editor's frame, the focus frame over the text, the items of
// a style sheet.
bool tavallinen(const QStyleOptionViewItem &solu)
{
    const QStyle *tyyli = solu.widget ? solu.widget->style() : QApplication::style();
    const auto tavalliset =
        QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText;
    return !solu.text.isEmpty() && !(solu.features & ~tavalliset)
           && solu.decorationPosition == QStyleOptionViewItem::Left
           && !(solu.state & (QStyle::State_Editing | QStyle::State_HasFocus))
           && !solu.text.contains(QChar::LineSeparator) && !solu.text.contains(QChar(0x9c))
           && qstrcmp(tyyli->metaObject()->className(), "QStyleSheetStyle") != 0;
}

} // namespace

class SolunTekstit::Asettelu {
public:
    QTextLayout teksti;
    QPointF paikka; // of the line in the text's rectangle
};

const SolunTekstit::Asettelu *SolunTekstit::asettelu(const QStyleOptionViewItem &solu, const QRect &alue)
{
    if (!tavallinen(solu))
        return nullptr;
    const int reuna = tekstinReuna(solu);
    const QRect tekstille = alue.adjusted(reuna, 0, -reuna, 0);
    const int leveys = tekstille.width();
    if (m_fontinAvain.isEmpty() || !(solu.font == m_fontti)) {
        m_fontti = solu.font;
        m_fontinAvain = solu.font.key();
    }
    const int tapa = int(solu.displayAlignment) | int(solu.features & QStyleOptionViewItem::WrapText) << 16
                     | int(solu.textElideMode) << 20 | int(solu.direction) << 24;
    Avain avain {solu.text, m_fontinAvain, alue.width(), alue.height(), tapa};
    if (const auto loytyi = m_asettelut.constFind(avain); loytyi != m_asettelut.cend())
        return loytyi->get();
    if (m_asettelut.size() >= Enintaan)
        m_asettelut.clear();
    const QTextOption asetus = tekstinAsetus(solu);
    // The text measured whole: one line too wide is elided; its height
    // places it in the rectangle as the alignment says.
    QTextLayout mitattu(solu.text, solu.font);
    mitattu.setTextOption(asetus);
    if (asettele(mitattu, leveys) != 1)
        return m_asettelut.insert(std::move(avain), nullptr)->get();
    const QRect rivinAlue = QStyle::alignedRect(Qt::LayoutDirectionAuto, solu.displayAlignment,
                                                mitattu.boundingRect().size().toSize(), tekstille);
    const QString naytetty = mitattu.lineAt(0).naturalTextWidth() > leveys
                                 ? QFontMetrics(solu.font).elidedText(solu.text, solu.textElideMode, leveys)
                                 : solu.text;
    auto uusi = std::make_shared<Asettelu>();
    uusi->teksti.setText(naytetty);
    uusi->teksti.setFont(solu.font);
    uusi->teksti.setTextOption(asetus);
    if (asettele(uusi->teksti, leveys) != 1)
        return m_asettelut.insert(std::move(avain), nullptr)->get();
    uusi->paikka = QPointF(reuna, rivinAlue.top() - tekstille.top());
    return m_asettelut.insert(std::move(avain), std::move(uusi))->get();
}

void SolunTekstit::piirra(QPainter &piirtaja, const Asettelu &teksti, const QRect &alue)
{
    teksti.teksti.draw(&piirtaja, alue.topLeft() + teksti.paikka);
}
