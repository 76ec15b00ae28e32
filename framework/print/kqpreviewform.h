#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStatusBar;
namespace report {
class PageView;
class ReportSystem;
} // namespace report

// The report preview: the pages of the print system's last job at a zoom,
// with paging, zooming, saving in the render formats and printing.
class TKQPreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit TKQPreviewForm(report::ReportSystem *system, QWidget *owner = nullptr);

    report::ReportSystem *ReportSystem;
    report::PageView *ScreenRenderer;
    QScrollArea *ScrollBox;
    QLineEdit *editPage, *editZoom;
    QLabel *labelPageCount;
    QStatusBar *StatusBar;
    QAction *ActionSave, *ActionPrint, *ActionExit, *ActionFirst, *ActionPrior, *ActionNext, *ActionLast,
        *ActionGoto, *ActionZoomIn, *ActionZoomOut, *ActionPageWidth, *ActionWholePage;
    bool Closed = false;

    // Shows the print system's pages from the first.
    void StartPreview();
    // Saves the pages into a file in the format of its dialog's filter.
    void Tallenna(const QString &fileName, int formatIndex);
    // Takes the size and position the preview had when last closed; false
    // when none is kept.
    bool PalautaPaikka();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sivuMuuttui();
    // Scrolls for a moving key; false when the key is not one.
    bool liiku(int key, Qt::KeyboardModifiers modifiers);
    // Runs the action of a typed letter or sign; false for other keys.
    bool merkki(QKeyEvent *event);
    QString kirjoitin() const;

    const QString m_otsikko;
};
