#include "framework/print/kqpreviewform.h"
#include "framework/print/kqsetupform.h"

#include "framework/controls/lukukentat.h"
#include "framework/files/filedialogs.h"
#include "framework/forms/formstorage.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"
#include "platform/report/pageview.h"
#include "platform/report/renderers.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportsystem.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputDialog>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The form's key in the form storage: its placement and the save dialog's last folder.
FormStorage varasto()
{
    return FormStorage(QStringLiteral("TKQPreviewForm"));
}

const QString TallennusKansio = QStringLiteral("SaveDialogDir");

// A zoom in per cent with at most one decimal after a point or a comma, read
// as the program reads numbers whatever the desktop's language.
class ZoomValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression muoto(QStringLiteral("^[0-9]*([.,][0-9]?)?$"));
        if (!muoto.match(input).hasMatch())
            return Invalid;
        double zoom = 0;
        if (!TryStrToFloat(input, zoom, DecimalPoint::CommaOrPoint) || input.endsWith(u'.') || input.endsWith(u','))
            return Intermediate;
        return zoom >= 10 && zoom <= 800 ? Acceptable : Intermediate;
    }
};

} // namespace

TKQPreviewForm::TKQPreviewForm(report::ReportSystem *system, QWidget *owner)
    : QDialog(owner), ReportSystem(system),
      m_otsikko(system->previewTitle.isEmpty() ? QStringLiteral("Esikatselu") : system->previewTitle)
{
    setWindowTitle(m_otsikko + kirjoitin());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *menut = new QMenuBar(this);
    auto *tyokalut = new QToolBar(this);
    ScreenRenderer = new report::PageView;
    ScrollBox = new QScrollArea;
    ScrollBox->setWidget(ScreenRenderer);
    ScrollBox->setAlignment(Qt::AlignHCenter);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    StatusBar = new QStatusBar;
    layout->setMenuBar(menut);
    layout->addWidget(tyokalut);
    layout->addWidget(ScrollBox, 1);
    layout->addWidget(StatusBar);

    auto toiminto = [this](const QString &teksti, const QList<QKeySequence> &pikanapit, const QString &vihje,
                           auto tee) {
        auto *a = new QAction(teksti, this);
        a->setShortcuts(pikanapit);
        a->setToolTip(vihje);
        a->setStatusTip(vihje);
        connect(a, &QAction::triggered, this, tee);
        addAction(a);
        return a;
    };
    ActionSave = toiminto(QStringLiteral("Tallenna ni&mellä..."), {QKeySequence(QStringLiteral("Ctrl+S"))},
                          QStringLiteral("Tallenna raportti"), [this] {
                              QStringList suodattimet;
                              for (const report::RenderFormat &f : report::renderFormats())
                                  suodattimet << f.filter;
                              QString valittu;
                              QString nimi = ChooseSaveFile(this, QStringLiteral("Tallenna nimellä"),
                                                            varasto().readString(TallennusKansio),
                                                            suodattimet.join(QStringLiteral(";;")), &valittu);
                              if (nimi.isEmpty())
                                  return;
                              const int muoto = qMax(0, int(suodattimet.indexOf(valittu)));
                              // A name typed without an extension gets the chosen format's.
                              if (QFileInfo(nimi).suffix().isEmpty())
                                  nimi += u'.' + report::renderFormats().at(muoto).extension;
                              varasto().writeString(TallennusKansio, QFileInfo(nimi).absolutePath());
                              Tallenna(nimi, muoto);
                          });
    ActionPrint = toiminto(QStringLiteral("Tu&losta"), {QKeySequence(QStringLiteral("Ctrl+P"))},
                           QStringLiteral("Tulosta raportti"), [this] {
                               if (!ReportSystem->allowPrintFromPreview)
                                   return;
                               QList<int> sivut;
                               if (ReportSystem->allowSetupFromPreview) {
                                   TKQSetupForm asetukset(this, ReportSystem, true, ScreenRenderer->pageCount());
                                   if (asetukset.exec() != QDialog::Accepted)
                                       return;
                                   sivut = asetukset.ChosenPages(ScreenRenderer->pageCount());
                               }
                               ReportSystem->printPages(sivut);
                               setWindowTitle(m_otsikko + kirjoitin());
                               sivuMuuttui();
                           });
    ActionExit = toiminto(QStringLiteral("&Lopeta"), {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_X)},
                          QStringLiteral("Poistu esikatselusta"), [this] { close(); });
    auto siirry = [this](int sivu) { ScreenRenderer->setPage(sivu); };
    ActionFirst = toiminto(QStringLiteral("Ensimmäinen"), {QKeySequence(QStringLiteral("Ctrl+Home")), QKeySequence(Qt::Key_B)},
                           QStringLiteral("Siirry ensimmäiselle sivulle"), [=, this] { siirry(1); });
    ActionPrior = toiminto(QStringLiteral("Edellinen"), {QKeySequence(QStringLiteral("Ctrl+PgUp")), QKeySequence(Qt::Key_P)},
                           QStringLiteral("Siirry edelliselle sivulle"), [=, this] { siirry(ScreenRenderer->page() - 1); });
    ActionNext = toiminto(QStringLiteral("Seuraava"), {QKeySequence(QStringLiteral("Ctrl+PgDown")), QKeySequence(Qt::Key_N)},
                          QStringLiteral("Siirry seuraavalle sivulle"), [=, this] { siirry(ScreenRenderer->page() + 1); });
    ActionLast = toiminto(QStringLiteral("Viimeinen"), {QKeySequence(QStringLiteral("Ctrl+End")), QKeySequence(Qt::Key_E)},
                          QStringLiteral("Siirry viimeiselle sivulle"), [=, this] { siirry(ScreenRenderer->pageCount()); });
    ActionGoto = toiminto(QStringLiteral("S&iirry sivulle..."), {QKeySequence(QStringLiteral("Ctrl+G"))},
                          QStringLiteral("Mene tietylle sivulle"), [this] {
                              bool ok = false;
                              const int sivu = QInputDialog::getInt(this, QStringLiteral("Siirry sivulle"),
                                                                    QStringLiteral("Siirry sivulle:"),
                                                                    ScreenRenderer->page(), 0, 99999, 1, &ok);
                              if (ok && sivu != ScreenRenderer->page())
                                  ScreenRenderer->setPage(sivu);
                          });
    ActionZoomIn = toiminto(QStringLiteral("Suurenna"), {QKeySequence(Qt::Key_Plus)}, QStringLiteral("Suurenna (+)"),
                            [this] { ScreenRenderer->setZoom(ScreenRenderer->zoom() * 1.25); });
    ActionZoomOut = toiminto(QStringLiteral("Pienennä"), {QKeySequence(Qt::Key_Minus)}, QStringLiteral("Pienennä (-)"),
                             [this] { ScreenRenderer->setZoom(ScreenRenderer->zoom() / 1.25); });
    auto sovita = [this](bool koko) {
        const QSize ala = ScrollBox->viewport()->size();
        const QSize sivu = ScreenRenderer->size();
        double kerroin = double(ala.width()) / qMax(1, sivu.width());
        if (koko)
            kerroin = qMin(kerroin, double(ala.height()) / qMax(1, sivu.height()));
        ScreenRenderer->setZoom(ScreenRenderer->zoom() * kerroin);
    };
    ActionPageWidth = toiminto(QStringLiteral("Sivun leveys"), {QKeySequence(QStringLiteral("Ctrl+W")), QKeySequence(Qt::Key_W)},
                               QStringLiteral("Zoomaa sivun leveyteen"), [=, this] { sovita(false); });
    ActionWholePage = toiminto(QStringLiteral("Koko sivu"), {QKeySequence(QStringLiteral("Ctrl+F")), QKeySequence(Qt::Key_F)},
                               QStringLiteral("Zoomaa koko sivu näkyviin"), [=, this] { sovita(true); });

    QMenu *tiedosto = menut->addMenu(QStringLiteral("&Tiedosto"));
    tiedosto->addActions({ActionSave, ActionPrint, ActionExit});
    QMenu *sivu = menut->addMenu(QStringLiteral("&Sivu"));
    sivu->addActions({ActionFirst, ActionPrior, ActionNext, ActionLast, ActionGoto});
    QMenu *zoom = menut->addMenu(QStringLiteral("&Zoomaus"));
    zoom->addActions({ActionZoomIn, ActionZoomOut, ActionWholePage, ActionPageWidth});

    editPage = new TKokonaislukuRivi(0, 99999);
    editPage->setMaximumWidth(50);
    labelPageCount = new QLabel;
    editZoom = new QLineEdit;
    editZoom->setMaximumWidth(60);
    editZoom->setValidator(new ZoomValidator(editZoom));
    tyokalut->addActions({ActionSave, ActionPrint});
    tyokalut->addSeparator();
    tyokalut->addActions({ActionFirst, ActionPrior, ActionNext, ActionLast});
    tyokalut->addWidget(new QLabel(QStringLiteral(" Sivu ")));
    tyokalut->addWidget(editPage);
    tyokalut->addWidget(labelPageCount);
    tyokalut->addSeparator();
    tyokalut->addActions({ActionZoomIn, ActionZoomOut, ActionPageWidth, ActionWholePage});
    tyokalut->addWidget(new QLabel(QStringLiteral(" Zoom ")));
    tyokalut->addWidget(editZoom);
    tyokalut->addWidget(new QLabel(QStringLiteral("%")));
    tyokalut->addSeparator();
    tyokalut->addAction(ActionExit);

    connect(editPage, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int sivu = editPage->text().toInt(&ok);
        if (ok && sivu != ScreenRenderer->page())
            ScreenRenderer->setPage(sivu);
    });
    connect(editZoom, &QLineEdit::editingFinished, this, [this] {
        double zoom = 0;
        if (TryStrToFloat(editZoom->text(), zoom, DecimalPoint::CommaOrPoint) && !qFuzzyCompare(zoom, ScreenRenderer->zoom()))
            ScreenRenderer->setZoom(zoom);
    });
    connect(ScreenRenderer, &report::PageView::pageChanged, this, &TKQPreviewForm::sivuMuuttui);
    connect(ScreenRenderer, &report::PageView::zoomChanged, this,
            [this](double zoom) { editZoom->setText(QString::number(zoom, 'f', 1)); });
    connect(ScreenRenderer, &report::PageView::clicked, this, [this](Qt::MouseButton nappi) {
        ScreenRenderer->setPage(ScreenRenderer->page() + (nappi == Qt::RightButton ? -1 : 1));
    });
    ScrollBox->installEventFilter(this);
    ScrollBox->viewport()->installEventFilter(this);
    ScreenRenderer->installEventFilter(this);
    editPage->installEventFilter(this);
    editZoom->installEventFilter(this);
    ScreenRenderer->setZoom(system->previewZoom);
    editZoom->setText(QString::number(ScreenRenderer->zoom(), 'f', 1));
}

QString TKQPreviewForm::kirjoitin() const
{
    return QStringLiteral("  Kirjoitin-->") + (ReportSystem->hasPrinter() ? ReportSystem->printer().printerName() : QString());
}

void TKQPreviewForm::StartPreview()
{
    ScreenRenderer->setDocument(&ReportSystem->document());
    sivuMuuttui();
}

void TKQPreviewForm::sivuMuuttui()
{
    const int sivu = ScreenRenderer->page();
    const int sivuja = ScreenRenderer->pageCount();
    editPage->setText(QString::number(sivu));
    labelPageCount->setText(QStringLiteral("/%1").arg(sivuja));
    StatusBar->showMessage(QStringLiteral("Sivu %1 / %2%3").arg(sivu).arg(sivuja).arg(kirjoitin()));
    ActionFirst->setEnabled(sivu > 1);
    ActionPrior->setEnabled(sivu > 1);
    ActionNext->setEnabled(sivu < sivuja);
    ActionLast->setEnabled(sivu < sivuja);
}

void TKQPreviewForm::Tallenna(const QString &fileName, int formatIndex)
{
    const auto &muodot = report::renderFormats();
    const report::RenderFormat &muoto = muodot.at(qBound(0, formatIndex, int(muodot.size()) - 1));
    try {
        report::writeDocument(ReportSystem->document(), muoto.format, fileName, ReportSystem->title);
    } catch (const report::ReportError &e) {
        QMessageBox::critical(this, windowTitle(), e.message());
    }
}

bool TKQPreviewForm::PalautaPaikka()
{
    return varasto().restorePlacement(*this);
}

void TKQPreviewForm::closeEvent(QCloseEvent *event)
{
    varasto().savePlacement(*this);
    Closed = true;
    QDialog::closeEvent(event);
}

void TKQPreviewForm::keyPressEvent(QKeyEvent *event)
{
    if (!liiku(event->key(), event->modifiers()) && !merkki(event))
        QDialog::keyPressEvent(event);
}

bool TKQPreviewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == ScrollBox->viewport() || watched == ScreenRenderer)) {
        const int askelia = static_cast<QWheelEvent *>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        for (int i = 0; i < qAbs(askelia); ++i)
            liiku(askelia > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == ScrollBox) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Sideways keys without Ctrl do nothing in the page area.
        return liiku(key->key(), key->modifiers()) || merkki(key) || key->key() == Qt::Key_Left
               || key->key() == Qt::Key_Right;
    }
    if (watched == editZoom && !editZoom->hasAcceptableInput()) {
        // A zoom outside what the view can show is refused, not left in the
        // box as if it were in force: Enter says so and keeps it for
        // correction, leaving the box shows the zoom in force again.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QMessageBox::warning(this, windowTitle(), QStringLiteral("Zoomaus voi olla 10–800 %. Korjaa luku."));
                editZoom->setFocus();
                editZoom->selectAll();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            editZoom->setText(QString::number(ScreenRenderer->zoom(), 'f', 1));
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == editPage || watched == editZoom)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (liiku(key->key(), key->modifiers()) || merkki(key))
            return true;
        // Only digits and the decimal point or comma reach the edits as typed text.
        const QString teksti = key->text();
        return teksti.size() == 1 && teksti.at(0).isPrint() && !QStringLiteral("0123456789.,").contains(teksti);
    }
    return QDialog::eventFilter(watched, event);
}

bool TKQPreviewForm::merkki(QKeyEvent *event)
{
    const QString teksti = event->text();
    if (teksti.size() != 1)
        return false;
    QAction *toiminto = nullptr;
    switch (teksti.at(0).toLower().unicode()) {
    case 'e': toiminto = ActionLast; break;
    case 'b': toiminto = ActionFirst; break;
    case 'w': toiminto = ActionPageWidth; break;
    case 'f': toiminto = ActionWholePage; break;
    case 'n': toiminto = ActionNext; break;
    case 'p': toiminto = ActionPrior; break;
    case '+': toiminto = ActionZoomIn; break;
    case '-': toiminto = ActionZoomOut; break;
    default: return false;
    }
    toiminto->trigger();
    editPage->selectAll();
    editZoom->selectAll();
    return true;
}

bool TKQPreviewForm::liiku(int key, Qt::KeyboardModifiers modifiers)
{
    QScrollBar *pysty = ScrollBox->verticalScrollBar();
    QScrollBar *vaaka = ScrollBox->horizontalScrollBar();
    const int sivu = ScreenRenderer->page();
    // At the edge of a page the scroll goes on onto the next or the previous page.
    auto alas = [&](QAbstractSlider::SliderAction askel) {
        if (pysty->value() >= pysty->maximum() && sivu < ScreenRenderer->pageCount()) {
            ScreenRenderer->setPage(sivu + 1);
            pysty->setValue(0);
        } else {
            pysty->triggerAction(askel);
        }
    };
    auto ylos = [&](QAbstractSlider::SliderAction askel) {
        if (pysty->value() <= 0 && sivu > 1) {
            ScreenRenderer->setPage(sivu - 1);
            pysty->setValue(pysty->maximum());
        } else {
            pysty->triggerAction(askel);
        }
    };
    const Qt::KeyboardModifiers muut = modifiers & ~(Qt::ControlModifier | Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (muut != Qt::NoModifier)
            return false;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!(modifiers & Qt::ControlModifier))
            return false;
        break;
    default:
        return false;
    }
    switch (key) {
    case Qt::Key_PageDown:
        alas(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        ylos(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_Down:
        alas(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Up:
        ylos(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Home:
        pysty->setValue(0);
        break;
    case Qt::Key_End:
        pysty->setValue(pysty->maximum());
        break;
    case Qt::Key_Left:
        vaaka->triggerAction(modifiers & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepSub
                                                           : QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        vaaka->triggerAction(modifiers & Qt::ShiftModifier ? QAbstractSlider::SliderPageStepAdd
                                                           : QAbstractSlider::SliderSingleStepAdd);
        break;
    }
    return true;
}
