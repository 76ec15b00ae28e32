#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

// The message boxes and questions of the company choice. The program shows
// real boxes; tests put a recorder of their own in place with
// AsetaKQViestit and answer the questions themselves.
class KQViestit {
public:
    virtual ~KQViestit() = default;
    virtual void virhe(QWidget *parent, const QString &teksti) = 0;
    virtual void varoitus(QWidget *parent, const QString &otsikko, const QString &teksti) = 0;
    virtual void tieto(QWidget *parent, const QString &teksti) = 0;
    // Yes/No with No as the default; `varoitus` shows the warning icon
    // instead of the question.
    virtual bool kysy(QWidget *parent, const QString &teksti, bool varoitus) = 0;
    // The input dialog; false when cancelled.
    virtual bool syote(QWidget *parent, const QString &otsikko, const QString &kehote, QString &arvo) = 0;
};

KQViestit &kqViestit();

// A command that cannot be done for a reason the user can act on (a program
// that is not installed): its text is shown as it stands, as information.
class KomentoEste : public std::runtime_error {
public:
    explicit KomentoEste(const QString &teksti) : std::runtime_error(teksti.toStdString()) {}
};

// Where an error of a dialog's command goes: to the program's exception
// handler once it has one, otherwise to an error box; a KomentoEste is shown
// as information. The dialog stays open.
using KomentoVirheKasittelija = std::function<void(const std::exception &e)>;
void AsetaKomentoVirheKasittelija(KomentoVirheKasittelija kasittelija);
void KomentoVirhe(QWidget *parent, const std::exception &e);
// Puts `viestit` in place (not owned); nullptr puts the message boxes back.
void AsetaKQViestit(KQViestit *viestit);
