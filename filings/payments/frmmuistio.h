#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

// The memo window: the lines of a payment file in a fixed-width font, so that
// records of equal length line up. Its size and place are kept between runs.
class TFrmMuistio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMuistio(QWidget *parent = nullptr);

    // Fills the memo with the lines and captions the window "Muistio <file>".
    void asetaRivit(const QStringList &rivit, const QString &tiedosto);
    QPlainTextEdit *MemoMuistio() const { return m_memo; }

    void done(int tulos) override;

private:
    QPlainTextEdit *m_memo;
};
