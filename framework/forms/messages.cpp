#include "framework/forms/messages.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

// Answers the texts of the standard buttons; everything else stays as it is.
class ButtonTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const QByteArray c(context);
        if (c != "QPlatformTheme" && c != "QDialogButtonBox" && c != "QMessageBox")
            return QString();
        return FinnishButtonText(QString::fromUtf8(sourceText));
    }
};

} // namespace

QString FinnishButtonText(const QString &english)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("ok"), QStringLiteral("OK")},
        {QStringLiteral("cancel"), QStringLiteral("Peruuta")},
        {QStringLiteral("yes"), QStringLiteral("Kyllä")},
        {QStringLiteral("no"), QStringLiteral("Ei")},
        {QStringLiteral("yes to all"), QStringLiteral("Kyllä kaikkiin")},
        {QStringLiteral("no to all"), QStringLiteral("Ei kaikkiin")},
        {QStringLiteral("close"), QStringLiteral("Sulje")},
        {QStringLiteral("save"), QStringLiteral("Tallenna")},
        {QStringLiteral("save all"), QStringLiteral("Tallenna kaikki")},
        {QStringLiteral("open"), QStringLiteral("Avaa")},
        {QStringLiteral("apply"), QStringLiteral("Käytä")},
        {QStringLiteral("reset"), QStringLiteral("Palauta")},
        {QStringLiteral("restore defaults"), QStringLiteral("Palauta oletukset")},
        {QStringLiteral("help"), QStringLiteral("Ohje")},
        {QStringLiteral("abort"), QStringLiteral("Keskeytä")},
        {QStringLiteral("retry"), QStringLiteral("Yritä uudelleen")},
        {QStringLiteral("ignore"), QStringLiteral("Ohita")},
        {QStringLiteral("discard"), QStringLiteral("Hylkää")},
        {QStringLiteral("don't save"), QStringLiteral("Älä tallenna")},
        {QStringLiteral("close without saving"), QStringLiteral("Sulje tallentamatta")},
        {QStringLiteral("show details..."), QStringLiteral("Näytä tiedot...")},
        {QStringLiteral("hide details..."), QStringLiteral("Piilota tiedot...")},
    };
    return texts.value(QString(english).remove(u'&').toLower());
}

bool InstallFinnishQtTexts(QCoreApplication &app)
{
    // The translator installed last is asked first: our button texts win.
    auto *qt = new QTranslator(&app);
    const bool loaded = qt->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"),
                                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        app.installTranslator(qt);
    else
        delete qt;
    app.installTranslator(new ButtonTranslator(&app));
    return loaded;
}

bool AskOkCancel(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vahvistus"), question, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Peruuta"), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() != cancel;
}
