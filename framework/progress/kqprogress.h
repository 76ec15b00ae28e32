#pragma once

#include <QDialog>
#include <QList>
#include <QObject>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TKQProgress;

// The shared progress window of all live progress handles: its bar shows
// the product of their fractions, its text the innermost handle's message.
class TKQProgressFRM : public QDialog {
    Q_OBJECT
public:
    static constexpr int BarMaximum = 10000;

    explicit TKQProgressFRM(QWidget *parent = nullptr);

    QLabel *LabelMsg;
    QProgressBar *ProgressBar1;
    QPushButton *ButtonCancel;

    // The shared window, nullptr while no handle lives.
    static TKQProgressFRM *instance();
    // Sets the text and bar from the handles; repaints only on a change.
    void redrawProgress();
    int repaintCount() const { return m_repaints; }

private:
    friend class TKQProgress;
    QList<TKQProgress *> m_handles;
    int m_repaints = 0;
};

// One level of progress: Min..Max with a Position and a message. Until the
// first setProgress() the position creeps forward once a second.
class TKQProgress : public QObject {
    Q_OBJECT
public:
    // Values of setProgress() that leave the old value.
    static constexpr int KeepMin = -2147483647;
    static constexpr int KeepMax = 2147483647;

    TKQProgress(QObject *owner, int min, int max, const QString &text, const QString &caption);
    // The caption is the application's name.
    TKQProgress(QObject *owner, int min, int max, const QString &text);
    ~TKQProgress() override;

    // Stops the creeping; an empty text, KeepMin and KeepMax leave the old values.
    void setProgress(const QString &text, int position, int min = KeepMin, int max = KeepMax);

    QString text() const { return m_text; }
    int position() const { return m_position; }
    // (Position - Min) / (Max - Min); 0 when Max equals Min.
    double fraction() const;
    // One step of the creeping timer.
    void tick();

private:
    QString m_text;
    int m_min;
    int m_max;
    int m_position;
    QTimer *m_timer;
};
