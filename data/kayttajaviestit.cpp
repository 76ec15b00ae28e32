#include "data/kayttajaviestit.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString otsikkoTai(const QString &otsikko)
{
    return otsikko.isEmpty() ? QApplication::applicationDisplayName() : otsikko;
}

} // namespace

void ViestiLaatikot::varoitus(const QString &teksti, const QString &otsikko)
{
    QMessageBox::warning(QApplication::activeWindow(), otsikkoTai(otsikko), teksti);
}

void ViestiLaatikot::virhe(const QString &teksti)
{
    QMessageBox::critical(QApplication::activeWindow(), otsikkoTai({}), teksti);
}

void ViestiLaatikot::tieto(const QString &teksti)
{
    QMessageBox::information(QApplication::activeWindow(), otsikkoTai({}), teksti);
}

bool ViestiLaatikot::kysy(const QString &otsikko, const QString &kysymys)
{
    return QMessageBox::warning(QApplication::activeWindow(), otsikkoTai(otsikko), kysymys,
                                QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

bool ViestiLaatikot::kysyTallennus(const QString &otsikko, const QString &kysymys)
{
    return QMessageBox::warning(QApplication::activeWindow(), otsikkoTai(otsikko), kysymys,
                                QMessageBox::Yes | QMessageBox::Cancel)
        == QMessageBox::Yes;
}

KayttajaViestit &OletusViestit()
{
    static ViestiLaatikot laatikot;
    return laatikot;
}
