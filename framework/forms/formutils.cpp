#include "framework/forms/formutils.h"
#include <QWidget>
#include <QScreen>
#include <QWindow>
#include <QApplication>
#include <QGuiApplication>

#include "framework/forms/framefit.h"
#include "platform/db/dataset.h"

#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLayout>

QString UniqueFileName(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString dir = info.path();
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const auto variant = [&](const QString &tag) {
        const QString name = base + tag + (suffix.isEmpty() ? QString() : u'.' + suffix);
        return dir == u"." && !fileName.startsWith(u"./") ? name : dir + u'/' + name;
    };
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QString candidate = variant(QString(QChar(c)));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    for (int n = 2;; ++n) {
        const QString candidate = variant(QStringLiteral("A") + QString::number(n));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString LatestUniqueFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const QRegularExpression variant(
        QStringLiteral("^%1(?:[A-Z]|A[2-9]|A[1-9][0-9]+)?%2$")
            .arg(QRegularExpression::escape(base), suffix.isEmpty() ? QString() : QRegularExpression::escape(u'.' + suffix)));
    QFileInfo latest;
    // By name, a later name of the same time wins: "raporttiA.pdf" over "raportti.pdf".
    for (const QFileInfo &file : info.dir().entryInfoList({base + u'*'}, QDir::Files, QDir::Name)) {
        if (variant.match(file.fileName()).hasMatch()
            && (latest.fileName().isEmpty() || file.lastModified() >= latest.lastModified()))
            latest = file;
    }
    return latest.fileName().isEmpty() ? QString() : latest.filePath();
}

QChar VirtualKeyToChar(const QKeyEvent &event)
{
    const QString text = event.text();
    return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

namespace {

bool isReadable(const Field &field)
{
    return field.kind() == FieldKind::Data && field.type() != FieldType::Memo
           && field.type() != FieldType::Binary && field.type() != FieldType::Graphic;
}

} // namespace

void GetFieldValues(Dataset &dataset, QString &fieldNames, QVariant &values)
{
    values = QVariant();
    if (dataset.isEmpty())
        return;
    QVariantList list;
    if (fieldNames.isEmpty()) {
        QStringList names;
        for (const auto &field : dataset.fields()) {
            if (isReadable(*field)) {
                names << field->name();
                list << field->value();
            }
        }
        fieldNames = names.join(u';');
    } else {
        for (const QString &name : fieldNames.split(u';')) {
            const Field &field = dataset.fieldByName(name);
            list << (isReadable(field) ? field.value() : QVariant());
        }
    }
    values = list;
}

QMargins WindowFrameMargins(const QWidget &form)
{
    // The window system's frame of a window on the screen, asked from it
    // each time; before the window is there, it tells no frame.
    const auto reported = [](const QWidget &w) {
        return w.isVisible() && FrameKnown(w) ? w.windowHandle()->frameMargins() : QMargins();
    };
    if (const QMargins own = reported(form); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &form)
            continue;
        if (const QMargins margins = reported(*other); !margins.isNull())
            return margins;
    }
    return {8, 32, 8, 8};
}

bool FrameKnown(const QWidget &form)
{
    const QWindow *window = form.windowHandle();
    return window && window->isExposed() && !window->frameMargins().isNull();
}

bool FramesDrawn()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

namespace {

// The frame the desktop draws around `form`.
QMargins DrawnFrame(const QWidget &form)
{
    return FramesDrawn() ? WindowFrameMargins(form) : QMargins();
}

} // namespace

bool FrameOnScreen(const QWidget &form)
{
    const QRect bounds = form.geometry().marginsAdded(DrawnFrame(form));
    const QScreen *screen = QGuiApplication::screenAt(bounds.center());
    return screen && screen->availableGeometry().contains(bounds);
}

void KeepOnScreen(QWidget &form)
{
    if (form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = DrawnFrame(form);
    QRect bounds = form.geometry().marginsAdded(frame);
    QScreen *screen = QGuiApplication::screenAt(bounds.center());
    if (!screen) {
        // The nearest screen to the form's centre.
        int best = -1;
        for (QScreen *candidate : QGuiApplication::screens()) {
            const QRect g = candidate->geometry();
            const QPoint c = bounds.center();
            const int dx = qMax(0, qMax(g.left() - c.x(), c.x() - g.right()));
            const int dy = qMax(0, qMax(g.top() - c.y(), c.y() - g.bottom()));
            if (best < 0 || dx + dy < best) {
                best = dx + dy;
                screen = candidate;
            }
        }
    }
    if (!screen)
        return;
    const QRect r = screen->availableGeometry();
    constexpr int M = 3;
    const bool sizeable = form.minimumSize() != form.maximumSize();
    int l = bounds.left(), t = bounds.top(), w = bounds.width(), h = bounds.height();
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    if (t < r.top())
        t = r.top() + M;
    if (t + h > bottom) {
        t = qMax(bottom - h - M, r.top() + M);
        if (sizeable && t + h + M > bottom)
            h = bottom - t - M;
    }
    if (l < r.left())
        l = r.left() + M;
    if (l + w > right) {
        l = qMax(right - w - M, r.left() + M);
        if (sizeable && l + w + M > right)
            w = right - l - M;
    }
    form.setGeometry(QRect(l, t, w, h).marginsRemoved(frame));
}

namespace {

// How far inside its screen's work area a form is sized (as KeepOnScreen places it).
constexpr int ScreenMargin = 3;

// The largest size `form` can have with its frame in the work area of `screen`.
QSize RoomOnScreen(const QWidget &form, const QScreen &screen)
{
    return screen.availableGeometry().marginsRemoved(DrawnFrame(form)).size()
        - QSize(2 * ScreenMargin, 2 * ScreenMargin);
}

} // namespace

void ResizeWithinScreen(QWidget &form, const QSize &size)
{
    const QScreen *screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        form.resize(size);
        return;
    }
    form.resize(size.boundedTo(RoomOnScreen(form, *screen)));
}

QString ShownTitle(const QWidget &form)
{
    QString title = form.windowTitle();
    title.remove(QStringLiteral("[*]"));
    // The window system is given the title with the program's display name
    // after it, once the program has named itself so.
    const QString program = QGuiApplication::applicationDisplayName();
    if (program != QCoreApplication::applicationName() && !title.endsWith(program))
        title += (title.isEmpty() ? QString() : QStringLiteral(" \u2014 ")) + program;
    return title;
}

int TitleWidth(const QWidget &form)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QMargins frame = WindowFrameMargins(form);
    // The icon and the three buttons are each about as wide as the bar is high.
    const int napit = 4 * qMax(frame.top(), 24);
    return QFontMetrics(font).horizontalAdvance(ShownTitle(form)) + napit + frame.left() + frame.right();
}

namespace {

// Widens its form again when the form's title or layout changes, when it
// is shown or moved and once its frame is known: the title bar the window manager
// gives may be taller, with wider buttons, than the one it was shown for.
class TitleFitter : public QObject {
public:
    explicit TitleFitter(QWidget &form)
        : QObject(&form)
        , m_wait(form, [&form] { WidenForTitle(form); })
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The frame comes with a move of the window, or with no event at
        // all when the window manager leaves the window where it was.
        const bool changed = type == QEvent::WindowTitleChange || type == QEvent::Show || type == QEvent::LayoutRequest
            || type == QEvent::Move;
        if (!changed || !watched->isWidgetType())
            return false;
        auto &form = *static_cast<QWidget *>(watched);
        WidenForTitle(form);
        if (type == QEvent::Show && !FrameKnown(form) && !DrawnFrame(form).isNull())
            m_wait.start();
        return false;
    }

    static void WidenForTitle(QWidget &form)
    {
        // A minimum width set here replaces the one the layout would give,
        // so it holds the layout's too, as the layout stands when the form
        // is shown and after its contents change.
        // A title longer than the screen is wide is cut rather than the
        // window pushed off the screen.
        const QLayout *layout = form.layout();
        const int laidOut = layout ? layout->totalMinimumSize().width() : form.minimumSizeHint().width();
        const QScreen *screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? RoomOnScreen(form, *screen).width() : QWIDGETSIZE_MAX;
        const int needed = qMax(qMin(TitleWidth(form), room), laidOut);
        if (form.minimumWidth() < needed)
            form.setMinimumWidth(needed);
    }

private:
    FrameWait m_wait;
};

} // namespace

void FitTitle(QWidget &form)
{
    TitleFitter::WidenForTitle(form);
    const QString fitter = QStringLiteral("TitleFitter");
    if (form.findChild<QObject *>(fitter, Qt::FindDirectChildrenOnly))
        return;
    auto *watcher = new TitleFitter(form);
    watcher->setObjectName(fitter);
    form.installEventFilter(watcher);
}
