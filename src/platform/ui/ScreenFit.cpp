#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace fa::ui {

namespace {

const QScreen* screenOf(const QWidget& window) {
    return window.screen() ? window.screen() : QApplication::primaryScreen();
}

// The outer rectangle of a window of its own: its frame once it is shown,
// before that its content with the room a frame takes (none without one).
QRect outerRect(const QWidget& window) {
    if (window.isVisible()) return window.frameGeometry();
    const QSize frame = window.windowFlags() & Qt::FramelessWindowHint ? QSize(0, 0) : kFrameAllowance;
    return {window.pos(), window.size() + frame};
}

}  // namespace

QSize fittedSize(const QSize& wanted, const QSize& freeArea) {
    return wanted.boundedTo((freeArea - kFrameAllowance).expandedTo(QSize(1, 1)));
}

QSize fittedToScreen(const QWidget& window, const QSize& wanted) {
    const QScreen* screen = screenOf(window);
    return screen ? fittedSize(wanted, screen->availableGeometry().size()) : wanted;
}

QWidget* scrolledContent(QWidget& window, QLayout* below) {
    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("scrolledContent"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The fields in it take the focus, never the area itself.
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    scroller->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller, 1);
    if (below) {
        auto* row = new QWidget(&window);
        row->setObjectName(QStringLiteral("fixedBelow"));
        row->setLayout(below);
        layout->addWidget(row);
    }
    return content;
}

QRect keptInside(const QRect& frame, const QRect& area) {
    QRect kept = frame;
    if (kept.right() > area.right()) kept.moveRight(area.right());
    if (kept.bottom() > area.bottom()) kept.moveBottom(area.bottom());
    if (kept.left() < area.left()) kept.moveLeft(area.left());
    if (kept.top() < area.top()) kept.moveTop(area.top());
    return kept;
}

QRect screenFreeArea(const QWidget& window) {
    const QScreen* screen = screenOf(window);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void keepOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const QRect outer = outerRect(window);
    const QRect kept = keptInside(outer, screenFreeArea(window));
    if (kept.topLeft() != outer.topLeft()) window.move(kept.topLeft());
}

void centreOnScreen(QWidget& window) {
    if (!window.isWindow()) return;
    const QRect free = screenFreeArea(window);
    QRect outer = outerRect(window);
    outer.moveCenter(free.center());
    window.move(keptInside(outer, free).topLeft());
}

int titleBarWidth(const QWidget& window) {
    // The icon at the left, the minimise, maximise and close buttons at the
    // right and the space between them.
    constexpr int kIconAndButtons = 150;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kIconAndButtons;
}

void fitIntoDocumentArea(QMdiSubWindow& frame) {
    QMdiArea* area = frame.mdiArea();
    // The area has its size once the main window is shown.
    if (!area || !area->isVisible() || frame.isMaximized() || frame.isMinimized()) return;
    const QRect room = area->viewport()->rect();
    if (room.isEmpty()) return;
    if (QWidget* content = frame.widget(); content && (frame.width() > room.width() || frame.height() > room.height())) {
        const QMargins m = frame.contentsMargins();
        const QSize around(m.left() + m.right(), m.top() + m.bottom());
        const QSize least = content->minimumSizeHint().expandedTo(QSize(1, 1));
        const QSize bounded = (room.size() - around).expandedTo(least).boundedTo(content->size());
        if (content->minimumSize() == content->maximumSize()) {
            // A window of one size keeps one size: a smaller one.
            content->setFixedSize(bounded);
        } else {
            content->setMinimumSize(content->minimumSize().boundedTo(bounded));
        }
        frame.resize(bounded + around);
    }
    const QRect kept = keptInside(frame.geometry(), room);
    if (kept.topLeft() != frame.pos()) frame.move(kept.topLeft());
}

}  // namespace fa::ui
