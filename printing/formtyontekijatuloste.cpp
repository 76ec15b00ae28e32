#include "printing/formtyontekijatuloste.h"
#include "framework/forms/formutils.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/virheteksti.h"
#include "framework/files/filedialogs.h"
#include "framework/forms/formstorage.h"
#include "framework/grid/griddelegate.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/log/logengine.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/rtf/rtfreader.h"
#include "platform/shell/programs.h"
#include "printing/tagarvot.h"
#include "printing/tagreplace.h"
#include "printing/tulosta.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid's columns: "Nro", "Kenttä" and the value typed, "Arvo".
constexpr int ArvoSarake = 2;

// The value's editor takes as many characters as the column holds.
class ArvoDelegaatti : public TKQGridDelegate {
public:
    using TKQGridDelegate::TKQGridDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = TKQGridDelegate::createEditor(parent, option, index);
        if (auto *rivi = qobject_cast<QLineEdit *>(editor))
            rivi->setMaxLength(50);
        return editor;
    }
};

// The number and the field's name are the program's, not the user's: grey.
class HarmaaDelegaatti : public TKQGridDelegate {
public:
    using TKQGridDelegate::TKQGridDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKQGridDelegate::initStyleOption(option, index);
        option->backgroundBrush = TFormTyontekijaTuloste::HarmaaSarake;
    }
};

QPushButton *painike(const QString &teksti, QWidget *omistaja)
{
    auto *p = new QPushButton(teksti, omistaja);
    // Enter belongs to the grid: no button is pressed by it.
    p->setAutoDefault(false);
    return p;
}

} // namespace

TFormTyontekijaTuloste::TFormTyontekijaTuloste(QWidget *owner)
    : QDialog(owner)
    , LuoTulosta([this] { return std::make_unique<TFormTulosta>(this); })
    , Viestit(&OletusViestit())
    , QueryTyontekijat(new Query(this))
    , TableTagReplace(new Table(this))
    , m_tags(new TTagReplace(this))
{
    setObjectName(QStringLiteral("FormTyontekijaTuloste"));
    setWindowTitle(QStringLiteral("Työntekijätuloste"));

    QueryTyontekijat->setDatabase(DModVN->DatabaseVN);
    QueryTyontekijat->setSql(QStringLiteral("SELECT COALESCE(Sukunimi, '') || ' ' || COALESCE(Etunimet, '') AS Nimet, TekijaNro\n"
                                            "FROM VN_HENKILOT\n"
                                            "ORDER BY Nimet COLLATE FINNISH"));
    TableTagReplace->setDatabase(DModVN->DatabasePeruste);
    TableTagReplace->setTableName(QStringLiteral("VN_TagReplace"));
    m_arvot = std::make_unique<TTagArvot>(*DModVN->DatabaseVN, *TableTagReplace,
                                          [this](const QString &teksti) { NaytaVirhe(teksti); });

    comboTyontekija = new QComboBox(this);
    comboTyontekija->setObjectName(QStringLiteral("comboTyontekija"));
    ComboTulostepohja = new QComboBox(this);
    ComboTulostepohja->setObjectName(QStringLiteral("ComboTulostepohja"));
    btnMuokkaa = painike(QStringLiteral("&Muokkaa"), this);
    auto *pohjaRivi = new QHBoxLayout;
    pohjaRivi->addWidget(ComboTulostepohja, 1);
    pohjaRivi->addWidget(btnMuokkaa);
    auto *valinnat = new QFormLayout;
    valinnat->addRow(QStringLiteral("&Työntekijä"), comboTyontekija);
    valinnat->addRow(QStringLiteral("Tulostepohja"), pohjaRivi);

    auto *sisalto = new QGroupBox(QStringLiteral("Tulosteen sisältö"), this);
    RichEditEsikatselu = new QTextEdit(sisalto);
    RichEditEsikatselu->setObjectName(QStringLiteral("RichEditEsikatselu"));
    RichEditEsikatselu->setReadOnly(true);
    RichEditEsikatselu->setLineWrapMode(QTextEdit::NoWrap);
    RichEditEsikatselu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditEsikatselu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(sisalto))->addWidget(RichEditEsikatselu);

    auto *arvot = new QGroupBox(QStringLiteral("Käyttäjän antamat arvot"), this);
    GridKorvaus = new TKQDBGrid(arvot);
    GridKorvaus->setObjectName(QStringLiteral("GridKorvaus"));
    GridKorvaus->setItemDelegateForColumn(0, new HarmaaDelegaatti(GridKorvaus));
    GridKorvaus->setItemDelegateForColumn(1, new HarmaaDelegaatti(GridKorvaus));
    GridKorvaus->setItemDelegateForColumn(ArvoSarake, new ArvoDelegaatti(GridKorvaus));
    GridKorvaus->installEventFilter(this);
    (new QVBoxLayout(arvot))->addWidget(GridKorvaus);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->addWidget(sisalto);
    Splitter->addWidget(arvot);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 2);

    btnTallenna = painike(QStringLiteral("T&allenna"), this);
    btnTulosta = painike(QStringLiteral("T&ulosta"), this);
    btnPoistu = painike(QStringLiteral("&Poistu"), this);
    auto *painikkeet = new QHBoxLayout;
    painikkeet->addWidget(btnTallenna);
    painikkeet->addWidget(btnTulosta);
    painikkeet->addStretch(1);
    painikkeet->addWidget(btnPoistu);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(valinnat);
    asettelu->addWidget(Splitter, 1);
    asettelu->addLayout(painikkeet);
    resize(760, 640);

    connect(ComboTulostepohja, &QComboBox::activated, this, &TFormTyontekijaTuloste::ComboTulostepohjaSelect);
    connect(comboTyontekija, &QComboBox::activated, this, &TFormTyontekijaTuloste::ComboTulostepohjaSelect);
    connect(btnMuokkaa, &QPushButton::clicked, this, &TFormTyontekijaTuloste::Act_MuokkaaExecute);
    connect(btnTallenna, &QPushButton::clicked, this, &TFormTyontekijaTuloste::Act_TallennaExecute);
    connect(btnTulosta, &QPushButton::clicked, this, &TFormTyontekijaTuloste::Act_TulostaExecute);
    connect(btnPoistu, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the value's editor writes the value and goes to the next row.
    connect(GridKorvaus->itemDelegateForColumn(ArvoSarake), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint vihje) {
                if (vihje == QAbstractItemDelegate::SubmitModelCache)
                    QTimer::singleShot(0, this, &TFormTyontekijaTuloste::seuraavaRivi);
            });

    Dataset *tagit = m_tags->TagDataSet();
    m_tags->SetTagDataSetAfterScroll([this](Dataset &) { PohjaTagDataSetAfterScroll(); });
    // A value the user wrote shows in the preview.
    tagit->afterPost = [this](Dataset &d) {
        if (!d.controlsDisabled())
            QTimer::singleShot(0, this, &TFormTyontekijaTuloste::Korvaa);
    };
    GridKorvaus->setDataset(tagit);

    QueryTyontekijat->open();
    taytaTyontekijat();
    FormStorage(objectName()).restorePlacement(*this);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

TFormTyontekijaTuloste::~TFormTyontekijaTuloste() = default;

void TFormTyontekijaTuloste::taytaTyontekijat()
{
    comboTyontekija->clear();
    const Field &nimet = QueryTyontekijat->fieldByName(QStringLiteral("Nimet"));
    const Field &nro = QueryTyontekijat->fieldByName(QStringLiteral("TekijaNro"));
    for (QueryTyontekijat->first(); !QueryTyontekijat->eof(); QueryTyontekijat->next())
        comboTyontekija->addItem(nimet.asString().trimmed(), nro.asInteger());
}

// The templates of the folder in the order the folder lists them.
void TFormTyontekijaTuloste::taytaPohjat()
{
    ComboTulostepohja->clear();
    const QDir kansio(PohjaHakemisto);
    for (const QString &nimi : kansio.entryList({QStringLiteral("*.rtf")}, QDir::Files | QDir::Hidden | QDir::System,
                                                QDir::Unsorted))
        ComboTulostepohja->addItem(nimi.left(nimi.size() - 4));
}

void TFormTyontekijaTuloste::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_naytetty)
        return;
    m_naytetty = true;
    comboTyontekija->setCurrentIndex(comboTyontekija->findData(TyontekijaNro));
    taytaPohjat();
    ComboTulostepohja->setCurrentIndex(PohjaIndeksi < ComboTulostepohja->count() ? PohjaIndeksi : -1);
    if (!ComboTulostepohja->currentText().isEmpty())
        ComboTulostepohjaSelect();
}

void TFormTyontekijaTuloste::done(int tulos)
{
    FormStorage(objectName()).savePlacement(*this);
    QDialog::done(tulos);
}

void TFormTyontekijaTuloste::ComboTulostepohjaSelect()
{
    if (ComboTulostepohja->currentText().isEmpty())
        return;
    ValitsePohja(QDir(PohjaHakemisto).filePath(ComboTulostepohja->currentText() + QStringLiteral(".rtf")));
}

void TFormTyontekijaTuloste::ValitsePohja(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile()) {
        NaytaVirhe(QStringLiteral("ValitsePohja: Pohjatiedostoa ") + FileName + QStringLiteral(" ei löydy!"));
        return;
    }
    Dataset &tagit = *m_tags->TagDataSet();
    try {
        m_pohja.clear();
        m_tags->LoadFromFile(FileName);
        m_pohja = FileName;
        asetaSarakkeet();
        tagit.disableControls();
        const auto salli = qScopeGuard([&tagit] { tagit.enableControls(); });
        const int tyontekija = comboTyontekija->currentData().isValid() ? comboTyontekija->currentData().toInt() : TyontekijaNro;
        m_arvot->HaeTagArvot(tagit, {QStringLiteral("TekijaNro=") + QString::number(tyontekija),
                                     QStringLiteral("Palkkavuosi=") + QString::number(NykyinenPalkkavuosi)});
    } catch (const TagVirhe &virhe) {
        NaytaVirhe(virhe.viesti());
    } catch (const std::exception &e) {
        NaytaVirhe(QStringLiteral("ValitsePohja: ") + virheTeksti(e));
    }
    if (tagit.isActive())
        tagit.first();
    GridKorvaus->setCurrentIndex(GridKorvaus->model()->index(0, ArvoSarake));
    Korvaa();
}

// The grid's titles; the fields are made anew with every template.
void TFormTyontekijaTuloste::asetaSarakkeet()
{
    Dataset &tagit = *m_tags->TagDataSet();
    tagit.fieldByName(QStringLiteral("ID")).setDisplayLabel(QStringLiteral("Nro"));
    tagit.fieldByName(QStringLiteral("Tag")).setDisplayLabel(QStringLiteral("Kenttä"));
    tagit.fieldByName(QStringLiteral("Value")).setDisplayLabel(QStringLiteral("Arvo"));
    tagit.fieldByName(QStringLiteral("ReplacedValue")).setVisible(false);
    GridKorvaus->setDataset(&tagit);
    GridKorvaus->setColumnWidth(1, 220);
    GridKorvaus->setColumnWidth(ArvoSarake, 350);
}

void TFormTyontekijaTuloste::Korvaa()
{
    try {
        rtf::readInto(*RichEditEsikatselu->document(), m_tags->PreviewLines().join(QStringLiteral("\r\n")).toLatin1());
    } catch (const std::exception &e) {
        NaytaVirhe(QStringLiteral("TFormTyontekijaTuloste.Korvaa: ") + virheTeksti(e));
    }
    // The current tag stays selected in the new preview.
    PohjaTagDataSetAfterScroll();
}

void TFormTyontekijaTuloste::seuraavaRivi()
{
    Dataset &tagit = *m_tags->TagDataSet();
    if (tagit.isActive())
        tagit.next();
    Korvaa();
}

bool TFormTyontekijaTuloste::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GridKorvaus && event->type() == QEvent::KeyPress && !GridKorvaus->openEditor()) {
        const int nappain = static_cast<QKeyEvent *>(event)->key();
        if (nappain == Qt::Key_Return || nappain == Qt::Key_Enter) {
            seuraavaRivi();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormTyontekijaTuloste::PohjaTagDataSetAfterScroll()
{
    Dataset &tagit = *m_tags->TagDataSet();
    if (tagit.controlsDisabled() || !tagit.isActive() || tagit.isEmpty() || !tagit.findField(QStringLiteral("ID")))
        return;
    const QString id = tagit.fieldByName(QStringLiteral("ID")).asString();
    const QString arvo = tagit.fieldByName(QStringLiteral("Value")).asString();
    const QString merkki = arvo.isEmpty() ? QStringLiteral("\u00AB") : QStringLiteral("\u00BB");
    const qsizetype pituus = arvo.isEmpty() ? tagit.fieldByName(QStringLiteral("Tag")).asString().size() : arvo.size();
    QTextCursor kohta = RichEditEsikatselu->document()->find(merkki + id + QStringLiteral(": "));
    if (kohta.isNull())
        return;
    kohta.setPosition(kohta.selectionEnd());
    kohta.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, int(pituus));
    RichEditEsikatselu->setTextCursor(kohta);
    RichEditEsikatselu->ensureCursorVisible();
}

void TFormTyontekijaTuloste::Act_MuokkaaExecute()
{
    if (m_pohja.isEmpty())
        return;
    if (!Shell::openDocument(m_pohja))
        NaytaVirhe(QStringLiteral("Pohjaa ") + m_pohja + QStringLiteral(" ei voi avata: sen tiedostotyypille ei ole ohjelmaa."));
}

void TFormTyontekijaTuloste::Act_TallennaExecute()
{
    QString tiedosto = ChooseSaveFile(this, QStringLiteral("Tallenna tuloste"), QString(),
                                      QStringLiteral("Rich Text Format (*.rtf)"));
    if (tiedosto.isEmpty())
        return;
    if (QFileInfo(tiedosto).suffix().isEmpty())
        tiedosto += QStringLiteral(".rtf");
    try {
        m_tags->SaveReplaced(tiedosto);
    } catch (const TagVirhe &virhe) {
        NaytaVirhe(virhe.viesti());
    }
}

void TFormTyontekijaTuloste::Act_TulostaExecute()
{
    try {
        std::unique_ptr<TFormTulosta> tulostus = LuoTulosta();
        tulostus->TulostaTyontekijaTuloste(m_tags->ReplacedLines().join(QStringLiteral("\r\n")));
    } catch (const std::exception &e) {
        NaytaVirhe(QStringLiteral("TFormTyontekijaTuloste.Act_TulostaExecute: ") + virheTeksti(e));
    }
}

void TFormTyontekijaTuloste::NaytaVirhe(const QString &teksti)
{
    LogText(teksti, llError);
    Viestit->virhe(teksti);
}
