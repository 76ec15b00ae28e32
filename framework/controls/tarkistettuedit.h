#pragma once

#include "framework/controls/hylkays.h"

#include <QLineEdit>

#include <functional>

// A line edit whose text a rule judges (an account the chart of accounts
// must hold). A refused text stays as typed and waits for correction: Tab
// and Enter do not take it, leaving the box marks it and says why, and each
// command of its window asks the box first (KentatKelpaavat). A box without
// a rule takes every text. A box may read its text its own way (an account
// number without its surrounding blanks): the rule judges the text so read,
// and a text taken is shown so.
class TTarkistettuEdit : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    // The refusal of a text, empty when it is taken.
    using Tarkistus = std::function<QString(const QString &teksti)>;
    // The text as the box reads it.
    using Lukutapa = std::function<QString(const QString &teksti)>;

    explicit TTarkistettuEdit(QWidget *parent = nullptr);
    void setTarkistus(Tarkistus tarkistus) { m_tarkistus = std::move(tarkistus); }
    void setLukutapa(Lukutapa lukutapa) { m_lukutapa = std::move(lukutapa); }
    // The text as the box reads it.
    QString arvo() const;

    // What is wrong with the text; empty when it is taken.
    QString hylkays() const;
    QString otaKirjoitettu() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Tarkistus m_tarkistus;
    Lukutapa m_lukutapa;
};
