#include "framework/grid/griddelegate.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/db/field.h"
#include "platform/db/memdataset.h"

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

namespace {

struct Solu {
    QString teksti;
    int leveys;
    int korkeus;
    Qt::Alignment tasaus;
    Qt::TextElideMode lyhennys;
    Qt::LayoutDirection suunta;
    bool rivitys;
    bool valittu;
    bool aktiivinen;
    QFont fontti;
};

// The cell painted by `piirtaja` as a table view gives it its options.
QImage piirretty(const QStyledItemDelegate &piirtaja, QTableView &nakyma, QStandardItemModel &malli, const Solu &s)
{
    const QModelIndex solu0 = malli.index(0, 0);
    malli.setData(solu0, s.teksti, Qt::DisplayRole);
    malli.setData(solu0, int(s.tasaus), Qt::TextAlignmentRole);
    malli.setData(solu0, s.fontti, Qt::FontRole);
    QStyleOptionViewItem solu;
    solu.initFrom(&nakyma);
    solu.widget = &nakyma;
    solu.rect = QRect(3, 2, s.leveys, s.korkeus);
    solu.showDecorationSelected = true;
    solu.direction = s.suunta;
    solu.textElideMode = s.lyhennys;
    solu.state = QStyle::State_Enabled;
    if (s.aktiivinen)
        solu.state |= QStyle::State_Active;
    if (s.valittu)
        solu.state |= QStyle::State_Selected;
    if (s.rivitys)
        solu.features |= QStyleOptionViewItem::WrapText;
    QImage kuva(s.leveys + 6, s.korkeus + 4, QImage::Format_ARGB32_Premultiplied);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    piirtaja.paint(&p, solu, solu0);
    p.end();
    return kuva;
}

} // namespace

class TestSolutekstit : public QObject {
    Q_OBJECT
private slots:
    // Every cell the grid draws from a kept layout, painted once and again,
    // is the style's to the pixel: texts of both directions, minus signs,
    // spaces at the ends, control and joining characters, texts far too
    // wide, columns narrower than their margins, rows lower than a line,
    // every alignment and way of eliding, wrapped or not, bold, tiny,
    // large, capitalised and spaced fonts, selected, in an inactive window.
    void cellsAsStyleDrawsThem()
    {
        QStandardItemModel malli(1, 1);
        TKQDBGrid grid;
        QTableView nakyma;
        nakyma.setModel(&malli);
        TKQGridDelegate kept(&grid);
        QStyledItemDelegate styled;
        const QStringList tekstit {
            QStringLiteral("Aho Aino"), QStringLiteral("-1 234 567,89"), QStringLiteral("\u22125,00"),
            QStringLiteral("Virtanen-Korhonen Maria Elisabet ja muut pitkät nimet"), QStringLiteral("שלום עולם"),
            QStringLiteral("مرحبا بالعالم 123"), QStringLiteral("abc שלום 12,50"), QStringLiteral("tab\tbed"),
            QStringLiteral("   alussa"), QStringLiteral("lopussa    "), QStringLiteral("e\u0301e\u0301 Åsa"),
            QStringLiteral("&Alt"), QString(300, u'x'), QStringLiteral("a\u200Bb\u00ADc"), QStringLiteral("W"),
            QStringLiteral("😀 ok"), QStringLiteral("-0,00"), QStringLiteral(" "), QStringLiteral("rivi\u2029toinen"),
            QStringLiteral("a\rb"), QStringLiteral("\u202Eabc def"), QStringLiteral("\u200F-5,00"),
            QStringLiteral("x\u0001y"), QStringLiteral("\uFEFFalku"), QStringLiteral("a\u2028b"),
            QStringLiteral("ab\u009ccd"), QStringLiteral("\u0301"),
        };
        QFont lihava = nakyma.font();
        lihava.setBold(true);
        QFont pieni = nakyma.font();
        pieni.setPixelSize(7);
        QFont iso = nakyma.font();
        iso.setPointSize(22);
        QFont kapiteeli = nakyma.font();
        kapiteeli.setCapitalization(QFont::AllUppercase);
        QFont vali = nakyma.font();
        vali.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        const QList<QFont> fontit {nakyma.font(), lihava, pieni, iso, kapiteeli, vali};
        const QList<Qt::Alignment> tasaukset {
            Qt::AlignLeft | Qt::AlignVCenter,  Qt::AlignRight | Qt::AlignVCenter,
            Qt::AlignHCenter | Qt::AlignTop,   Qt::AlignRight | Qt::AlignBottom,
            Qt::AlignLeading | Qt::AlignTop,   Qt::AlignJustify | Qt::AlignVCenter,
            Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignTrailing | Qt::AlignBaseline};
        int n = 0;
        QStringList erot;
        for (const QString &t : tekstit)
            for (const int l : {4, 20, 45, 90, 400})
                for (const int k : {5, 14, 40})
                    for (const Qt::Alignment a : tasaukset)
                        for (const auto e : {Qt::ElideRight, Qt::ElideLeft, Qt::ElideMiddle, Qt::ElideNone})
                            for (const auto d : {Qt::LeftToRight, Qt::RightToLeft})
                                for (const bool w : {false, true}) {
                                    // Each combination in the grid's own font, every
                                    // seventh in one of the others.
                                    const int f = n % 7 == 0 ? 1 + n / 7 % (fontit.size() - 1) : 0;
                                    const Solu s {t, l, k, a, e, d, w, n % 3 == 0, n % 5 != 0, fontit[f]};
                                    ++n;
                                    const QImage ensin = piirretty(kept, nakyma, malli, s);
                                    const QImage uudelleen = piirretty(kept, nakyma, malli, s);
                                    const QImage tyyli = piirretty(styled, nakyma, malli, s);
                                    if ((ensin != tyyli || uudelleen != tyyli) && erot.size() < 10)
                                        erot << QStringLiteral("%1 %2x%3 a%4 e%5 d%6 w%7 f%8")
                                                    .arg(t.left(12))
                                                    .arg(l)
                                                    .arg(k)
                                                    .arg(int(a), 0, 16)
                                                    .arg(int(e))
                                                    .arg(int(d))
                                                    .arg(w)
                                                    .arg(f);
                                }
        QCOMPARE(erot, QStringList());
    }

    // A grid keeps drawing its cells as the style does while its rows, its
    // columns, its font, its direction and its state change under the
    // layouts it has kept.
    void keptCellsFollowTheGrid()
    {
        MemDataset ds;
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 60);
        ds.addField(QStringLiteral("Maara"), FieldType::Number);
        ds.open();
        ds.fieldByName(QStringLiteral("Maara")).setDisplayFormat(QStringLiteral("#,##0.00"));
        for (int i = 0; i < 30; ++i)
            ds.appendRecord({{"Nimi", QStringLiteral("Nimi %1 Virtanen-Korhonen").arg(i)}, {"Maara", -1234.5 * i}});
        ds.first();
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        TKQDBGrid kept(&window);
        TKQDBGrid styled(&window);
        styled.setItemDelegate(new QStyledItemDelegate(&styled));
        const QList<TKQDBGrid *> gridit {&kept, &styled};
        for (TKQDBGrid *grid : gridit) {
            grid->setDataset(&ds);
            grid->setFixedSize(320, 200);
            layout->addWidget(grid);
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Both grids painted as the kept one stands: with the focus, if it takes it.
        const auto kuva = [](TKQDBGrid &grid) {
            grid.setFocus();
            const bool kohdistettu = QTest::qWaitFor([&] { return grid.hasFocus() || !grid.isEnabled(); });
            return kohdistettu ? grid.viewport()->grab().toImage() : QImage();
        };
        const auto samat = [&](const char *vaihe) {
            const QImage a = kuva(kept);
            const QImage b = kuva(styled);
            QVERIFY2(!a.isNull() && a == b, vaihe);
        };
        samat("first paint");
        ds.edit();
        ds.fieldByName(QStringLiteral("Nimi")).setValue(QStringLiteral("Uusi"));
        ds.post();
        samat("a value changed");
        for (TKQDBGrid *grid : gridit)
            grid->setColumnWidth(0, 40);
        samat("a column narrowed");
        for (TKQDBGrid *grid : gridit)
            grid->setColumnWidth(1, 30);
        samat("numbers elided");
        QFont iso = kept.font();
        iso.setPointSize(iso.pointSize() + 5);
        for (TKQDBGrid *grid : gridit)
            grid->setFont(iso);
        samat("a larger font");
        for (TKQDBGrid *grid : gridit)
            grid->verticalHeader()->setDefaultSectionSize(9);
        samat("rows lower than a line");
        for (TKQDBGrid *grid : gridit)
            grid->setLayoutDirection(Qt::RightToLeft);
        samat("right to left");
        for (TKQDBGrid *grid : gridit)
            grid->setTextElideMode(Qt::ElideLeft);
        samat("elided at the left");
        for (TKQDBGrid *grid : gridit)
            grid->setEnabled(false);
        samat("disabled");
        for (TKQDBGrid *grid : gridit)
            grid->setEnabled(true);
        ds.last();
        samat("the last row current");
        ds.close();
        ds.open();
        samat("the data read again");
    }
};

VX_TEST_MAIN(TestSolutekstit)
#include "tst_solutekstit.moc"
