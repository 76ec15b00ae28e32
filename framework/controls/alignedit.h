#pragma once

#include <QLineEdit>
#include <QStringList>

class Field;

// The program-wide tag of the application object; 2 turns the decimal
// separators off in new amount edits. The program leaves it at 0.
int ApplicationTag();
void SetApplicationTag(int tag);

// Numeric entry edit: right-aligned, takes only digits, the minus sign and,
// when PilkkuKaytossa, the decimal comma and point.
class TAlignEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TAlignEdit(QWidget *parent = nullptr);

    Qt::Alignment textAlignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void setTextAlignment(Qt::Alignment alignment);
    bool pilkkuKaytossa() const { return m_pilkkuKaytossa; }
    void setPilkkuKaytossa(bool on) { m_pilkkuKaytossa = on; }

    // Whether a typed character is taken.
    bool accepts(QChar c) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_pilkkuKaytossa;
};

// `s` without one trailing path separator ("/" or "\").
QString RemoveTrailingBackslash(const QString &s);
// True when the field's text, upper-cased, contains one of `texts` (given in upper case).
bool FieldContainsAny(const QStringList &texts, const Field &field);
// True for a non-empty text of the digits 0-9 only.
bool IsNumberText(const QString &s);
// 2 to the power n.
int Power2(int n);
