#include "framework/forms/kqformbase.h"

#include "framework/controls/hylkays.h"
#include "framework/forms/aboutdialog.h"
#include "framework/forms/formsimages.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/forms/framefit.h"
#include "framework/forms/helpcontext.h"
#include "framework/forms/kqactions.h"

#include <QApplication>
#include <QHideEvent>
#include <QToolBar>
#include <QVBoxLayout>

TKQFormBase::TKQFormBase(QWidget *owner)
    : TCustomKQForm(owner)
    , m_layout(new QVBoxLayout(this))
    , m_frameFit(new FrameFit(*this, [this] { keepOnScreen(); }))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    ToolBarMain = new QToolBar(this);
    ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    ToolBarMain->setIconSize(QSize(32, 32));
    m_layout->addWidget(ToolBarMain);

    FileNew1 = addStandardAction(new QAction(this), "FileNew1", QStringLiteral("&Uusi..."),
                                 QStringLiteral("Luo uusi tiedosto"), QKeySequence(Qt::CTRL | Qt::Key_N));
    FileOpen1 = addStandardAction(new QAction(this), "FileOpen1", QStringLiteral("&Avaa"),
                                  QStringLiteral("Avaa tiedosto"), QKeySequence(Qt::CTRL | Qt::Key_O),
                                  FormsImages::Open);
    FileSave1 = addStandardAction(new QAction(this), "FileSave1", QStringLiteral("&Tallenna"),
                                  QStringLiteral("Tallenna tiedosto"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                  FormsImages::Save);
    FileSaveAs1 = addStandardAction(new QAction(this), "FileSaveAs1", QStringLiteral("Tallenna ni&mellä..."),
                                    QStringLiteral("Tallenna nykyinen tiedosto uudella nimellä"));
    FileSend1 = addStandardAction(new QAction(this), "FileSend1", QStringLiteral("La&heta"),
                                  QStringLiteral("Lähetä nykyinen tiedosto sähköpostiin"));
    FileExit1 = addStandardAction(new QAction(this), "FileExit1", QStringLiteral("S&ulje"),
                                  QStringLiteral("Lopeta sovellus"), {}, FormsImages::Exit);
    ActionEditCut = new TKQActionEditCut(this);
    addStandardAction(ActionEditCut, "ActionEditCut", QStringLiteral("&Leikkaa"),
                      QStringLiteral("Leikkaa tiedosto leikepäöydälle"), QKeySequence(Qt::CTRL | Qt::Key_X),
                      FormsImages::Cut);
    ActionEditCopy = new TKQActionEditCopy(this);
    addStandardAction(ActionEditCopy, "ActionEditCopy", QStringLiteral("K&opioi"),
                      QStringLiteral("Kopioi valittu alue leikepöydälle"), QKeySequence(Qt::CTRL | Qt::Key_C),
                      FormsImages::Copy);
    ActionEditPaste = new TKQActionEditPaste(this);
    addStandardAction(ActionEditPaste, "ActionEditPaste", QStringLiteral("L&iitä"),
                      QStringLiteral("Liitä leikepöydältä"), QKeySequence(Qt::CTRL | Qt::Key_V),
                      FormsImages::Paste);
    ActionHelpAbout = addStandardAction(new QAction(this), "ActionHelpAbout", QStringLiteral("&Tietoja..."),
                                        QStringLiteral("Näytä ohjelman informaatio, versio numero ja tekijänoikeudet"));
    ActionHelpContext = new TKQActionHelpContext(this);
    addStandardAction(ActionHelpContext, "ActionHelpContext", QStringLiteral("&Ohje..."),
                      QStringLiteral("Ohje"), {}, FormsImages::Help);
    ActionHelpContext->setEnabled(false);
    ActionOK = addStandardAction(new QAction(this), "ActionOK", QStringLiteral("OK"), QStringLiteral("OK"), {},
                                 FormsImages::Ok);
    ActionCancel = addStandardAction(new QAction(this), "ActionCancel", QStringLiteral("&Peruuta"),
                                     QStringLiteral("Peruuta"), {}, FormsImages::Cancel);
    ActionHelpContents = addStandardAction(new QAction(this), "ActionHelpContents",
                                           QStringLiteral("&Ohjeen sisällysluttelo"), QStringLiteral("Help Contents"));
    ActionHelpTopicSearch = addStandardAction(new QAction(this), "ActionHelpTopicSearch",
                                              QStringLiteral("&Haku ohjeesta"), QStringLiteral("Pääkohtien haku"));
    ActionHelpOnHelp = addStandardAction(new QAction(this), "ActionHelpOnHelp", QStringLiteral("&Ohjeen käyttö"),
                                         QStringLiteral("Help on help"));
    SearchFind1 = addStandardAction(new QAction(this), "SearchFind1", QStringLiteral("&Etsi..."),
                                    QStringLiteral("Finds the specified text"), QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchFindNext1 = addStandardAction(new QAction(this), "SearchFindNext1", QStringLiteral("Etsi &seuraava"),
                                        QStringLiteral("Repeats the last find"), QKeySequence(Qt::Key_F3));
    SearchReplace1 = addStandardAction(new QAction(this), "SearchReplace1", QStringLiteral("&Korvaa"),
                                       QStringLiteral("Replaces specific text with different text"));
    SearchFindFirst1 = addStandardAction(new QAction(this), "SearchFindFirst1", QStringLiteral("E&tsi ensimmäinen"),
                                         QStringLiteral("Finds the first occurance of specified text"));
    ActionClose = addStandardAction(new QAction(this), "ActionClose", QStringLiteral("&Sulje"), QStringLiteral("OK"),
                                    {}, FormsImages::Close);
    ActionParentHelpContext = new TKQActionParentHelpContext(this);
    addStandardAction(ActionParentHelpContext, "ActionParentHelpContext", QStringLiteral("Ohje"), QString(), {},
                      FormsImages::Help);
    ActionParentPopUp = new TKQActionParentPopUp(this);
    addStandardAction(ActionParentPopUp, "ActionParentPopUp", QStringLiteral("Toimintovalikko"),
                      QStringLiteral("Avaa toimintovalikko.\r\nSaat sen esiin myös hiiren oikealla näppäimellä."),
                      {}, FormsImages::FunctionMenu);

    ToolBarMain->addAction(ActionHelpContext);
    // Actions that have no handler here stay off until a descendant gives them one.
    for (QAction *a : {FileNew1, FileOpen1, FileSave1, FileSaveAs1, FileSend1, ActionHelpOnHelp, SearchFind1,
                       SearchFindNext1, SearchReplace1, SearchFindFirst1})
        a->setEnabled(false);

    connect(FileExit1, &QAction::triggered, this, &TKQFormBase::fileExit1Execute);
    connect(ActionOK, &QAction::triggered, this, &TKQFormBase::actionOKExecute);
    connect(ActionCancel, &QAction::triggered, this, &TKQFormBase::actionCancelExecute);
    connect(ActionClose, &QAction::triggered, this, &TKQFormBase::actionCloseExecute);
    connect(ActionHelpAbout, &QAction::triggered, this, &TKQFormBase::actionHelpAboutExecute);
    connect(ActionHelpContents, &QAction::triggered, this, &TKQFormBase::actionHelpContentsExecute);
    connect(ActionHelpTopicSearch, &QAction::triggered, this, &TKQFormBase::actionHelpContentsExecute);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this] {
        if (isVisible())
            updateActions();
    });
}

TKQFormBase::~TKQFormBase()
{
    // Children losing the focus while the form is destroyed must not update it.
    disconnect(m_focusConnection);
}

QAction *TKQFormBase::addStandardAction(QAction *action, const char *name, const QString &caption,
                                        const QString &hint, const QKeySequence &shortcut, int image)
{
    action->setObjectName(QString::fromLatin1(name));
    action->setText(caption);
    action->setToolTip(hint.isEmpty() ? QString(caption).remove(u'&') : hint);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (image >= 0)
        action->setIcon(FormsImages::big(image));
    addAction(action);
    return action;
}

QString TKQFormBase::storageName() const
{
    return QString::fromLatin1(metaObject()->className());
}

void TKQFormBase::formCreate()
{
    FormStorage(storageName()).restorePlacement(*this);
    initForm();
}

bool TKQFormBase::focusControl(QWidget *control)
{
    if (!isVisible() || !isEnabled() || !control || !control->isVisible() || !control->isEnabled()
        || control->focusPolicy() == Qt::NoFocus)
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

void TKQFormBase::keepOnScreen()
{
    KeepOnScreen(*this);
}

void TKQFormBase::updateActions()
{
    for (KQAction *action : findChildren<KQAction *>(QString(), Qt::FindDirectChildrenOnly))
        action->updateTarget();
}

void TKQFormBase::fileExit1Execute()
{
    close();
}

void TKQFormBase::actionOKExecute()
{
    // A number or a date typed that the form cannot take stops the OK.
    if (KentatKelpaavat(this))
        accept();
}

void TKQFormBase::actionCancelExecute()
{
    reject();
}

void TKQFormBase::actionCloseExecute()
{
    accept();
}

void TKQFormBase::actionHelpAboutExecute()
{
    TCustomKQForm::execute<TKQAboutDialog>(this);
}

void TKQFormBase::actionHelpContentsExecute()
{
    HelpPages::open(0);
}

void TKQFormBase::showEvent(QShowEvent *event)
{
    TCustomKQForm::showEvent(event);
    m_frameFit->fit();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    updateActions();
}

void TKQFormBase::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        doneForm();
        FormStorage(storageName()).savePlacement(*this);
    }
    TCustomKQForm::hideEvent(event);
}
