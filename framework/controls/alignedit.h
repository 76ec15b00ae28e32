#pragma once

#include "framework/controls/hylkays.h"

#include <QLineEdit>
#include <QStringList>

class Field;

// The program-wide tag of the application object; 2 turns the decimal
// separators off in new amount edits. The program leaves it at 0.
int ApplicationTag();
void SetApplicationTag(int tag);

// Amount entry edit: right-aligned, takes only digits, the minus sign, a
// blank (IsThousandBlank) and, when PilkkuKaytossa, the decimal comma and
// point. While it has the focus
// it shows its amount with the thousands run together ("3640,00"), and
// apart again ("3 640,00") once the focus has gone to another control
// (EditedNumberText, ShownNumberText), so a digit deleted or typed never
// leaves a broken group. It reads an amount as TryStrToFloat does: a blank
// only between whole thousands ("1 290,72").
// A text that is no amount ("3 64-0,00", "1,,5", "71 72") stays as typed and waits
// for correction: Tab and Enter do not take it, leaving the box marks it and
// says what it takes, and each print, file and save command of its window
// asks the box first (KentatKelpaavat). An empty box is taken.
class TAlignEdit : public QLineEdit, public HylkaavaKentta {
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget *parent = nullptr);

    Qt::Alignment textAlignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void setTextAlignment(Qt::Alignment alignment);
    bool pilkkuKaytossa() const { return m_pilkkuKaytossa; }
    void setPilkkuKaytossa(bool on) { m_pilkkuKaytossa = on; }
    // The box's caption, naming it in its refusal ("610 Sairausvakuutusmaksu").
    QString nimi() const { return m_nimi; }
    void setNimi(const QString &nimi) { m_nimi = nimi; }

    // Whether a typed character is taken.
    bool accepts(QChar c) const;
    // What is wrong with the text; empty when it is empty or an amount. A box
    // with a rule of its own on the amount read adds it here.
    virtual QString hylkays() const;
    QString otaKirjoitettu() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Sets the text of an editable box when it differs.
    void naytaMuodossa(const QString &teksti);
    bool m_pilkkuKaytossa;
    QString m_nimi;
};

// `s` without one trailing path separator ("/" or "\").
QString RemoveTrailingBackslash(const QString &s);
// True when the field's text, upper-cased, contains one of `texts` (given in upper case).
bool FieldContainsAny(const QStringList &texts, const Field &field);
// True for a non-empty text of the digits 0-9 only.
bool IsNumberText(const QString &s);
// 2 to the power n.
int Power2(int n);
