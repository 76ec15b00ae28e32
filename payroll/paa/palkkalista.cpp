/*
 * Shows the payroll dataset as a read-only table. PalkkaListaMalli maps each dataset record to a
 * row and each entry of PalkkaListanSarakkeet to a column, reading fields through
 * Dataset::withRow. TPalkkaGrid owns the model, its two PalkkaOtsikot headers and the
 * PalkkaSoluPiirtaja delegate. It keeps the view's current row and the dataset's 1-based record
 * number in step in both directions, and m_seurataan stops a move from echoing back. The model
 * resets when rows change or the dataset stops being active, and each reset makes the grid refit
 * its column widths and follow the current record.
 */
#include "payroll/paa/palkkalista.h"

#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

// Picks the text colour and boldness in priority order. A highlighted cell is always yellow;
// otherwise a mark "X" gives bold window text; otherwise the stage picks the colour. A null stage
// counts as 0, so a pay with no stage is red, and stages other than 0, 1 and 2 keep the column
// colour.
SolunKirjain PalkanKirjain(bool valittuTaiKohdalla, const QString &merkki, const QVariant &vaihe,
                           const QColor &sarakkeenVari, const QColor &ikkunanTeksti)
{
    if (valittuTaiKohdalla)
        return {QColor(Qt::yellow), false};
    if (merkki == QStringLiteral("X"))
        return {ikkunanTeksti, true};
    switch (vaihe.isNull() ? 0 : vaihe.toInt()) {
    case 0: return {QColor(Qt::red), false};
    case 1: return {QColor(0, 128, 0), false};
    case 2: return {QColor(0, 0, 128), false};
    default: return {sarakkeenVari, false};
    }
}

QColor KorostuksenTausta(const QPalette &paletti)
{
    const QColor valinta = paletti.color(QPalette::Active, QPalette::Highlight);
    // A light selection colour is darkened so the yellow text stays readable. A lightness above 90
    // is darkened by lightness*100/80: for example, lightness 200 gives darker(250), a colour with
    // 2.5 times less brightness. A lightness of 90 or less is used as it is.
    return valinta.lightness() > 90 ? valinta.darker(100 * valinta.lightness() / 80) : valinta;
}

const QList<PalkkaSarake> &PalkkaListanSarakkeet()
{
    // The list is built once, on the first call, and then shared. A column's index is its position
    // here, a width of 0 means the header's default size, and an empty title means the field's own
    // label is shown.
    static const QList<PalkkaSarake> sarakkeet = {
        {QStringLiteral("PalkkaNro"), QStringLiteral("Nro"), 40},
        {QStringLiteral("Tyontekija"), QString(), 135},
        {QStringLiteral("AlkaaPvm"), QStringLiteral("Alkaa"), 70},
        {QStringLiteral("LoppuuPvm"), QStringLiteral("Loppuu"), 70},
        {QStringLiteral("KuittausPvm"), QStringLiteral("Palkkapäivä"), 70},
        {QStringLiteral("Brutto"), QStringLiteral("Rahapalkka"), 0},
        {QStringLiteral("LuonEdYhteensa"), QStringLiteral("Luon.edut"), 0},
        {QStringLiteral("Vero"), QString(), 0},
        {QStringLiteral("VeroVapYht"), QStringLiteral("Kust.korv."), 0},
        {QStringLiteral("SaaRahaa"), QStringLiteral("Maksetaan"), 0},
        {QStringLiteral("VaiheNimi"), QStringLiteral("Vaihe"), 0},
        {QStringLiteral("KpVaiheNimi"), QStringLiteral("Kirjanpito"), 0},
        {QStringLiteral("Valittu"), QStringLiteral("X"), 15},
    };
    return sarakkeet;
}

// Gives a sample of the widest text a field can show, formatted the way the field formats it, so
// widths can be set before any data is read. A date field uses a date with two-digit day and
// month, and a number or money field uses -999999.99. Other types give an empty string, which adds
// no width.
QString PisinSoluteksti(const Field &kentta)
{
    const QString muoto = kentta.displayFormat();
    switch (kentta.type()) {
    case FieldType::Date: {
        const QDate pisin(2026, 12, 31);
        return muoto.isEmpty() ? DateToStr(pisin) : FormatDateTime(muoto, pisin);
    }
    case FieldType::Number:
    case FieldType::Money: {
        const double pisin = -999999.99;
        return muoto.isEmpty() ? FloatToStr(pisin) : FormatFloat(muoto, pisin);
    }
    default:
        return {};
    }
}

QColor MerkinTausta()
{
    return QColor(238, 199, 160);
}

// ---- model ----------------------------------------------------------------

PalkkaListaMalli::PalkkaListaMalli(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PalkkaListaMalli::setDataset(Dataset *dataset)
{
    // Every connection from the old dataset to this model is dropped first, so a dataset that has
    // been swapped out no longer resets it. The reset runs even for null, which leaves an empty
    // model.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    nollaa();
    if (!dataset)
        return;
    connect(dataset, &Dataset::rowsChanged, this, &PalkkaListaMalli::nollaa);
    connect(dataset, &Dataset::stateChanged, this, [this] {
        // Only an inactive dataset, or a model that still has no fields, causes a reset; other
        // state changes leave the rows as they are.
        if (!m_dataset->isActive() || m_kentat.isEmpty())
            nollaa();
    });
    connect(dataset, &Dataset::fieldChanged, this, [this] {
        // recNo is 1-based and rows are 0-based, so record 1 is row 0. A result of -1 means no
        // row, and then no signal is sent.
        const int rivi = m_dataset->isActive() ? m_dataset->recNo() - 1 : -1;
        if (rivi >= 0)
            emit dataChanged(index(rivi, 0), index(rivi, columnCount() - 1));
    });
    connect(dataset, &Dataset::currentChanged, this,
            [this] { emit nykyinenMuuttui(m_dataset->isActive() ? m_dataset->recNo() - 1 : -1); });
}

// Looks up one field per list column, in the list's order. data(), pisinTeksti and pisimmanPeruste
// each treat a null entry as a column with nothing to show. The list stays empty without an active
// dataset, which makes rowCount 0.
void PalkkaListaMalli::kentatUudelleen()
{
    m_kentat.clear();
    m_merkki = m_vaihe = nullptr;
    if (!m_dataset || !m_dataset->isActive())
        return;
    for (const PalkkaSarake &s : PalkkaListanSarakkeet())
        m_kentat << m_dataset->findField(s.kentta);
    m_merkki = m_dataset->findField(QStringLiteral("Valittu"));
    m_vaihe = m_dataset->findField(QStringLiteral("Pvaihe"));
}

void PalkkaListaMalli::nollaa()
{
    // The table takes in the writes made elsewhere before the view reads it.
    if (m_dataset && m_dataset->isActive())
        m_dataset->recordCount();
    beginResetModel();
    kentatUudelleen();
    endResetModel();
}

int PalkkaListaMalli::rowCount(const QModelIndex &parent) const
{
    // There are no rows until the fields are looked up, so a reset on an inactive dataset shows an
    // empty table.
    if (parent.isValid() || !m_dataset || !m_dataset->isActive() || m_kentat.isEmpty())
        return 0;
    return m_dataset->recordCount();
}

int PalkkaListaMalli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(PalkkaListanSarakkeet().size());
}

// Reads the mark of row `rivi` through withRow. The result is an empty string when the row is out
// of range or there is no Valittu field.
QString PalkkaListaMalli::merkki(int rivi) const
{
    QString tulos;
    if (m_merkki && rivi >= 0 && rivi < rowCount())
        m_dataset->withRow(rivi, [&] { tulos = m_merkki->asString(); });
    return tulos;
}

QVariant PalkkaListaMalli::vaihe(int rivi) const
{
    // Works the same way for Pvaihe. A null QVariant comes back when there is no stage, and
    // PalkanKirjain treats it as stage 0.
    QVariant tulos;
    if (m_vaihe && rivi >= 0 && rivi < rowCount())
        m_dataset->withRow(rivi, [&] { tulos = m_vaihe->value(); });
    return tulos;
}

QString PalkkaListaMalli::pisinTeksti(int sarake) const
{
    const Field *kentta = m_kentat.value(sarake);
    return kentta ? PisinSoluteksti(*kentta) : QString();
}

QString PalkkaListaMalli::pisimmanPeruste(int sarake) const
{
    const Field *kentta = m_kentat.value(sarake);
    // Joins the field type number and the display format into one string, which sovitaSarakkeet
    // compares to notice a type or format change.
    return kentta ? QString::number(int(kentta->type())) + u' ' + kentta->displayFormat() : QString();
}

QVariant PalkkaListaMalli::data(const QModelIndex &index, int role) const
{
    Field *kentta = m_kentat.value(index.column());
    if (!kentta || index.row() >= rowCount())
        return {};
    // Only the display text reads the dataset; the background, font and alignment depend only on
    // the column or the field type.
    switch (role) {
    case Qt::DisplayRole: {
        QString teksti;
        m_dataset->withRow(index.row(), [&] { teksti = kentta->displayText(); });
        return teksti;
    }
    case Qt::BackgroundRole:
        return index.column() == ValittuSarake ? QVariant(MerkinTausta()) : QVariant();
    case Qt::FontRole:
        if (index.column() == MaksetaanSarake) {
            QFont lihava;
            lihava.setBold(true);
            return lihava;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Numeric types are right-aligned so their digits line up.
        switch (kentta->type()) {
        case FieldType::Number:
        case FieldType::Money:
        case FieldType::Short:
        case FieldType::LongInteger:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant PalkkaListaMalli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const PalkkaSarake &s = PalkkaListanSarakkeet().at(section);
        if (!s.otsikko.isEmpty())
            return s.otsikko;
        // With no fixed title, the header shows the field's display label, or the field name when
        // no field was found.
        const Field *kentta = m_kentat.value(section);
        return kentta ? kentta->displayLabel() : s.kentta;
    }
    if (role == Qt::FontRole && section == MaksetaanSarake) {
        QFont lihava;
        lihava.setBold(true);
        return lihava;
    }
    return {};
}

// ---- grid -----------------------------------------------------------------

PalkkaOtsikot::PalkkaOtsikot(Qt::Orientation suunta, QWidget *parent)
    : QHeaderView(suunta, parent)
{
    // As the grid's own headers: a click selects or sorts.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize PalkkaOtsikot::sizeHint() const
{
    // The hint is measured once and kept in m_koko; later calls return it without measuring again.
    if (!m_koko.isValid())
        m_koko = QHeaderView::sizeHint();
    return m_koko;
}

void PalkkaOtsikot::changeEvent(QEvent *event)
{
    // Font and style changes call mitattavaUudelleen before the base class handles the event.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        mitattavaUudelleen();
    QHeaderView::changeEvent(event);
}

TPalkkaGrid::TPalkkaGrid(QWidget *parent)
    : QTableView(parent)
    , m_malli(new PalkkaListaMalli(this))
    , m_otsikot(new PalkkaOtsikot(Qt::Horizontal, this))
    , m_haku(this)
{
    setObjectName(QStringLiteral("DBGridEH_palkat"));
    // m_otsikot replaces the default header, so the grid uses PalkkaOtsikot's stored size hint.
    setHorizontalHeader(m_otsikot);
    setVerticalHeader(new PalkkaOtsikot(Qt::Vertical, this));
    setModel(m_malli);
    setItemDelegate(new PalkkaSoluPiirtaja(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels; for example, a font height of 16
    // gives 22.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(11);
    horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 means no column shows a sort arrow at first.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // After each reset the columns are refit, and the cursor moves to the dataset's current
    // record, or stays where it is when there is none.
    connect(m_malli, &QAbstractItemModel::modelReset, this, [this] {
        sovitaSarakkeet();
        seuraa(m_malli->dataset() && m_malli->dataset()->isActive() ? m_malli->dataset()->recNo() - 1 : -1);
    });
    connect(m_malli, &PalkkaListaMalli::nykyinenMuuttui, this, &TPalkkaGrid::seuraa);
}

// Widths are set again only when something they depend on has changed: the font, the sort column,
// or a column's title, field type or format. If the list matches the last fit, the method returns
// at once.
void TPalkkaGrid::sovitaSarakkeet()
{
    const auto &sarakkeet = PalkkaListanSarakkeet();
    QStringList tekstit{font().toString(), QString::number(horizontalHeader()->sortIndicatorSection())};
    for (int c = 0; c < sarakkeet.size(); ++c)
        tekstit << m_malli->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() << m_malli->pisimmanPeruste(c);
    if (tekstit == m_sovitetut)
        return;
    m_sovitetut = tekstit;
    m_otsikot->mitattavaUudelleen();
    for (int c = 0; c < sarakkeet.size(); ++c) {
        // The width is the largest of the fixed width (the default section size for 0), the
        // header's hint and the sample text's cell width. For example, fixed 70, hint 60 and
        // sample 84 give 84.
        int leveys = sarakkeet[c].leveys > 0 ? sarakkeet[c].leveys : horizontalHeader()->defaultSectionSize();
        // The mark column stays as narrow as its one letter.
        if (c != ValittuSarake)
            leveys = qMax(leveys, horizontalHeader()->sectionSizeHint(c));
        if (const QString pisin = m_malli->pisinTeksti(c); !pisin.isEmpty())
            leveys = qMax(leveys, solunLeveys(pisin));
        setColumnWidth(c, leveys);
    }
}

// Returns how many pixels the columns together exceed the visible area, never below 0; columns
// totalling 900 in an 800-pixel viewport give 100.
int TPalkkaGrid::sarakkeetYli() const
{
    int leveys = 0;
    for (int c = 0; c < m_malli->columnCount(); ++c)
        leveys += columnWidth(c);
    return qMax(0, leveys - viewport()->width());
}

// Narrows the employee column by `maara`, but not below its header hint; for example, width 200,
// hint 80 and maara 150 give 80.
void TPalkkaGrid::kavennaNimisaraketta(int maara)
{
    const int kapein = horizontalHeader()->sectionSizeHint(TyontekijaSarake);
    setColumnWidth(TyontekijaSarake, qMax(kapein, columnWidth(TyontekijaSarake) - maara));
}

int TPalkkaGrid::solunLeveys(const QString &teksti) const
{
    QStyleOptionViewItem solu;
    // The option is built as for a real cell, so the style's padding and margins are counted.
    initViewItemOption(&solu);
    // A marked pay is written in bold in every column.
    solu.font.setBold(true);
    solu.fontMetrics = QFontMetrics(solu.font);
    solu.features |= QStyleOptionViewItem::HasDisplay;
    // Digits take the width of the widest one, whatever the font.
    QChar leveinNumero = u'0';
    for (char16_t n = u'1'; n <= u'9'; ++n) {
        if (solu.fontMetrics.horizontalAdvance(QChar(n)) > solu.fontMetrics.horizontalAdvance(leveinNumero))
            leveinNumero = QChar(n);
    }
    solu.text = teksti;
    for (QChar &merkki : solu.text) {
        if (merkki.isDigit())
            merkki = leveinNumero;
    }
    // One pixel is added when grid lines are shown.
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &solu, QSize(), this).width() + (showGrid() ? 1 : 0);
}

void TPalkkaGrid::setDataset(Dataset *dataset)
{
    m_malli->setDataset(dataset);
}

// Returns the selected rows in ascending order. A selection of only the current row counts as no
// selection and gives an empty list.
QList<int> TPalkkaGrid::valitutRivit() const
{
    QList<int> rivit;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rivit << i.row();
    std::sort(rivit.begin(), rivit.end());
    if (rivit.size() == 1 && rivit.first() == currentIndex().row())
        rivit.clear();
    return rivit;
}

void TPalkkaGrid::seuraa(int rivi)
{
    // Rows out of range, including -1, leave the cursor where it is.
    if (rivi < 0 || rivi >= m_malli->rowCount())
        return;
    // m_seurataan tells currentChanged that this move came from the dataset, so it does not write
    // the record number back.
    m_seurataan = true;
    // The rows selected for marking stay selected.
    selectionModel()->setCurrentIndex(m_malli->index(rivi, qMax(0, currentIndex().column())),
                                      QItemSelectionModel::NoUpdate);
    m_seurataan = false;
}

void TPalkkaGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // m_haku hears only of moves to another row, not of moves between cells of one row.
    if (current.row() != previous.row())
        m_haku.siirtyi();
    QTableView::currentChanged(current, previous);
    Dataset *ds = m_malli->dataset();
    // A cursor move by the user reaches the dataset as a 1-based record number, unless seuraa made
    // it or the record already matches.
    if (!m_seurataan && current.isValid() && ds && ds->isActive() && ds->recNo() - 1 != current.row())
        ds->setRecNo(current.row() + 1);
}

void TPalkkaGrid::keyboardSearch(const QString &search)
{
    m_haku.kirjoita(search);
}

void TPalkkaGrid::keyPressEvent(QKeyEvent *event)
{
    // The typed search sees each key first and may consume it.
    if (m_haku.nappain(*event))
        return;
    // Keypad Enter arrives with KeypadModifier, so both are accepted; with any other modifier the
    // key goes to the table view.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // The pay under the cursor is not the one typed.
            if (!m_haku.haku().hyvaksyy())
                emit hakuHylatty(m_haku.haku().syy(QStringLiteral("palkka")));
            else
                emit enterPainettu();
            return;
        }
        if (event->key() == Qt::Key_Space) {
            emit valilyontiPainettu();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void TPalkkaGrid::mousePressEvent(QMouseEvent *event)
{
    // A pay chosen by a click ends the typed search.
    m_haku.lopeta();
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex i = indexAt(event->position().toPoint());
        // The signal is emitted after the base class has moved the cursor, so the receiver already
        // sees the clicked row as current.
        if (i.isValid())
            emit soluaNapsautettu(i.column(), i.row());
    }
}

// ---- drawing --------------------------------------------------------------

PalkkaSoluPiirtaja::PalkkaSoluPiirtaja(TPalkkaGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

void PalkkaSoluPiirtaja::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Every cell of the current index or a selected row counts as highlighted.
    const bool korostettu = index == m_grid->currentIndex() || (option->state & QStyle::State_Selected);
    const QColor sarakkeen = option->palette.color(QPalette::Text);
    const SolunKirjain kirjain = PalkanKirjain(korostettu, m_grid->malli()->merkki(index.row()),
                                               m_grid->malli()->vaihe(index.row()), sarakkeen,
                                               option->palette.color(QPalette::WindowText));
    option->palette.setColor(QPalette::Text, kirjain.vari);
    // Both roles get the same colour, so the text keeps it whether the cell is drawn selected or
    // not.
    option->palette.setColor(QPalette::HighlightedText, kirjain.vari);
    if (korostettu) {
        // The yellow text stands on the dark selection colour, also on the
        // current cell and while the list has no focus.
        option->state |= QStyle::State_Selected;
        const QColor tausta = KorostuksenTausta(option->palette);
        for (const QPalette::ColorGroup ryhma : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            option->palette.setColor(ryhma, QPalette::Highlight, tausta);
    }
    // Bold comes only from a mark, and only on a cell that is not highlighted, because
    // PalkanKirjain checks the highlight first.
    if (kirjain.lihava)
        option->font.setBold(true);
}
