#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace fa::ui {

QSize fittedSize(const QSize& wanted, const QSize& freeArea) {
    return wanted.boundedTo((freeArea - kFrameAllowance).expandedTo(QSize(1, 1)));
}

QSize fittedToScreen(const QWidget& window, const QSize& wanted) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? fittedSize(wanted, screen->availableGeometry().size()) : wanted;
}

QWidget* scrolledContent(QWidget& window) {
    auto* scroller = new QScrollArea(&window);
    scroller->setObjectName(QStringLiteral("scrolledContent"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto* content = new QWidget;
    scroller->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    return content;
}

}  // namespace fa::ui
