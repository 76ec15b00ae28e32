/*
 * Builds the update client's dialog on top of TKQDialog: two rich-text labels for the message and
 * the information, a hidden panel with the update mode, a hidden panel with the credentials, and
 * two extra buttons placed ahead of the dialog's own. The dialog starts with only the message
 * showing, and showSettings, showCredentials and showOpenFolder reveal the rest before it is run.
 * Each extra button drives a QAction, and those actions close the dialog with their own results,
 * Retry or Ignore, which the caller tells apart from OK and Cancel. After the dialog closes,
 * mode(), asiakasId() and nettiSalasana() read back what the user left in the widgets.
 */
#include "framework/update/kqupdatedialog.h"
#include "framework/forms/formutils.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/lukukentat.h"
#include "framework/controls/radiogrp.h"
#include "framework/forms/kqactions.h"
#include "platform/shell/programs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel *htmlLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Only our own texts carry links, and only mail links are opened.
    label->setOpenExternalLinks(false);
    // With external opening turned off, a clicked link only emits linkActivated, so this handler
    // is the one place where a link can lead anywhere; a link with any other scheme does nothing.
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString &link) {
        if (QUrl(link).scheme() == QLatin1String("mailto"))
            Shell::openDocument(link);
    });
    return label;
}

QLineEdit *numberEdit(const char *name, QWidget *parent)
{
    // The box is given the bounds 0 and 2147483647, the non-negative int range, which matches what
    // toInt() in asiakasId() and nettiSalasana() can return.
    auto *edit = new TKokonaislukuRivi(0, 2147483647, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(140);
    return edit;
}

QPushButton *dialogButton(QAction *action, QWidget *parent)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setMinimumWidth(75);
    button->setFixedHeight(25);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The button follows its action on every later change, so other code only enables or hides the
    // action, as the constructor does with ActionCheck and as showSettings later undoes.
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    });
    // The changed signal reports only later changes, so the action's current state is copied now;
    // ActionOpenFolder, for one, is already hidden at this point.
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
    return button;
}

} // namespace

TKQUpdateDialogFRM::TKQUpdateDialogFRM(QWidget *owner)
    : TKQDialog(owner)
{
    setObjectName(QStringLiteral("KQUpdateDialogFRM"));
    setWindowTitle(QStringLiteral("Quenvikin päivityspalvelu"));
    ToolBarMain->hide();
    ToolBarPanelMain->hide();
    ButtonHelp->setEnabled(false);
    ActionHelpContext->setEnabled(false);

    auto *layout = new QVBoxLayout(mainArea());
    LabelMessage = htmlLabel("LabelMessage", mainArea());
    LabelInfo = htmlLabel("LabelInfo", mainArea());
    layout->addWidget(LabelMessage);
    layout->addWidget(LabelInfo);

    PanelBottom = new QWidget(mainArea());
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    RadioGroupPaivitystapa = new TRadioGRP(PanelBottom);
    RadioGroupPaivitystapa->setObjectName(QStringLiteral("RadioGroupPaivitystapa"));
    RadioGroupPaivitystapa->setTitle(QStringLiteral("Päivitystapa"));
    RadioGroupPaivitystapa->setItems({QStringLiteral("Päivityspalvelu ei käytössä"),
                                      QStringLiteral("Ilmoita uusista päivityksistä (<=suositus)"),
                                      QStringLiteral("Lataa uudet päivitykset automaattisesti "),
                                      QStringLiteral("Lataa ja asenna päivitykset automaattisesti")});
    RadioGroupPaivitystapa->setEnabledItems(0b0011);
    RadioGroupPaivitystapa->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    bottom->addWidget(RadioGroupPaivitystapa, 1);
    PanelTunnukset = new QWidget(mainArea());
    PanelTunnukset->setObjectName(QStringLiteral("PanelTunnukset"));
    auto *tunnukset = new QFormLayout(PanelTunnukset);
    EditAsiakasID = numberEdit("EditAsiakasID", PanelTunnukset);
    EditNettiSalasana = numberEdit("EditNettiSalasana", PanelTunnukset);
    EditNettiSalasana->setEchoMode(QLineEdit::Password);
    tunnukset->addRow(QStringLiteral("&Asiakasnumero"), EditAsiakasID);
    tunnukset->addRow(QStringLiteral("&Salasana"), EditNettiSalasana);
    layout->addWidget(PanelBottom);
    layout->addWidget(PanelTunnukset);
    layout->addStretch(1);
    // Both panels stay hidden until showSettings or showCredentials reveals them, so a plain
    // message dialog shows only the labels.
    PanelBottom->hide();
    PanelTunnukset->hide();

    ActionCheck = new QAction(QStringLiteral("Tarkista päivitykset"), this);
    ActionCheck->setObjectName(QStringLiteral("ActionCheck"));
    // ActionCheck starts hidden and disabled, and its button with it; only showSettings turns both
    // on.
    ActionCheck->setVisible(false);
    ActionCheck->setEnabled(false);
    // A number typed that a box refuses is neither sent nor kept: the box
    // says so and waits for its correction.
    connect(ActionCheck, &QAction::triggered, this, [this] {
        if (KentatKelpaavat(this))
            done(Retry);
    });
    ActionOpenFolder = new QAction(QStringLiteral("&Avaa kansio"), this);
    ActionOpenFolder->setObjectName(QStringLiteral("ActionOpenFolder"));
    ActionOpenFolder->setVisible(false);
    // Ignore is the result the caller gets for this button, distinct from OK, Cancel and Retry.
    connect(ActionOpenFolder, &QAction::triggered, this, [this] { done(Ignore); });
    ButtonCheck = dialogButton(ActionCheck, PanelButtonsRight);
    ButtonCheck->setObjectName(QStringLiteral("ButtonCheck"));
    ButtonOpenFolder = dialogButton(ActionOpenFolder, PanelButtonsRight);
    ButtonOpenFolder->setObjectName(QStringLiteral("ButtonOpenFolder"));
    // Inserting both buttons at index 0 puts ButtonCheck first and ButtonOpenFolder second, ahead
    // of the buttons the base dialog already placed; the cast relies on that panel's layout being
    // a QHBoxLayout.
    auto *buttons = static_cast<QHBoxLayout *>(PanelButtonsRight->layout());
    buttons->insertWidget(0, ButtonOpenFolder);
    buttons->insertWidget(0, ButtonCheck);
    PanelButtonsRight->setMinimumWidth(305);
    resize(620, 340);
    // Its title shows whole in the title bar.
    FitTitle(*this);
}

void TKQUpdateDialogFRM::setTexts(const QString &messageHtml, const QString &infoHtml)
{
    LabelMessage->setText(messageHtml);
    LabelInfo->setText(infoHtml);
    // An empty information text hides its label, so no blank space is left below the message.
    LabelInfo->setVisible(!infoHtml.isEmpty());
}

void TKQUpdateDialogFRM::showSettings(int mode, int asiakasId, int nettiSalasana)
{
    // Modes 1 and 2 map to items 0 and 1; any other value, such as 0 for a mode not yet chosen,
    // preselects item 1, so pressing OK without a change makes mode() return 2.
    RadioGroupPaivitystapa->setItemIndex(mode >= 1 && mode <= 2 ? mode - 1 : 1);
    PanelBottom->show();
    ActionCheck->setVisible(true);
    ActionCheck->setEnabled(true);
    showCredentials(asiakasId, nettiSalasana);
}

void TKQUpdateDialogFRM::showCredentials(int asiakasId, int nettiSalasana)
{
    // A zero is shown as an empty box, and an empty box reads back as 0 through toInt(), so an
    // unset figure survives the round trip.
    EditAsiakasID->setText(asiakasId ? QString::number(asiakasId) : QString());
    EditNettiSalasana->setText(nettiSalasana ? QString::number(nettiSalasana) : QString());
    PanelTunnukset->show();
}

void TKQUpdateDialogFRM::showOpenFolder()
{
    ActionOpenFolder->setVisible(true);
    // The folder button becomes the default, so Enter chooses it instead of OK.
    ButtonOpenFolder->setDefault(true);
    ButtonOK->setDefault(false);
}

int TKQUpdateDialogFRM::mode() const
{
    // Item 0 gives 1 and item 1 gives 2, which are the client's modes for not in use and for
    // notify.
    return RadioGroupPaivitystapa->itemIndex() + 1;
}

int TKQUpdateDialogFRM::asiakasId() const
{
    // toInt() also yields 0 when the text is not a number or does not fit an int.
    return EditAsiakasID->text().toInt();
}

int TKQUpdateDialogFRM::nettiSalasana() const
{
    return EditNettiSalasana->text().toInt();
}
