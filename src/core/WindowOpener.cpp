#include "core/WindowOpener.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <optional>

#include "core/ErrorText.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {

// A dialog around a window that is not a dialog itself, so that it can be
// shown modally. The window closing (or going away) ends the dialog; the
// dialog's own close box asks the window to close. The keys are the window's
// own: Esc closes it only where the window takes Esc itself, and Enter
// presses only a button the window made its default.
class ModalHost : public QDialog {
public:
    ModalHost(QWidget& window, QWidget* owner) : QDialog(owner), m_window(&window) {
        ui::keepOpenOnEscape(*this);
        setWindowTitle(window.windowTitle());
        setWindowIcon(window.windowIcon());
        const QSize size = window.size();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        window.setParent(this, Qt::Widget);
        layout->addWidget(&window);
        window.show();
        resize(size.expandedTo(window.minimumSizeHint()));
        window.installEventFilter(this);
        connect(&window, &QObject::destroyed, this, [this] {
            if (isVisible()) done(QDialog::Accepted);
        });
    }

    // Takes the window back out of the dialog, unless it is gone.
    void release() {
        if (!m_window) return;
        m_window->removeEventFilter(this);
        m_window->hide();
        m_window->setParent(nullptr, Qt::Window);
    }

    void reject() override {
        if (m_window && !m_window->isHidden()) {
            m_window->close();
            if (m_window && !m_window->isHidden()) return;   // the window refused to close
        }
        QDialog::reject();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window hid itself (its own Close button): the dialog ends too.
        // A hide that comes from the dialog hiding leaves the window unhidden.
        if (watched == m_window && event->type() == QEvent::Hide && m_window->isHidden() && isVisible())
            done(QDialog::Accepted);
        return QDialog::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
};

WindowAccessRule& accessRule() {
    static WindowAccessRule rule;
    return rule;
}

// Closes a child window's frame when its content closes or hides itself (its
// own Close or Exit button), so that no empty frame stays in the document
// area. The frame is hidden and deleted without asking the content again.
class FrameCloser : public QObject {
public:
    FrameCloser(QMdiSubWindow& frame, QWidget& content) : QObject(&frame), m_frame(&frame), m_content(&content) {
        content.installEventFilter(this);
        connect(&content, &QObject::destroyed, this, [this] { closeFrameLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A hide that comes from the frame hiding leaves the content unhidden.
        if (watched == m_content && event->type() == QEvent::Hide && m_content->isHidden() && m_frame &&
            m_frame->isVisible())
            closeFrameLater();
        return QObject::eventFilter(watched, event);
    }

private:
    // After the event at hand: the frame may be closing itself already.
    void closeFrameLater() { QMetaObject::invokeMethod(this, [this] { closeFrame(); }, Qt::QueuedConnection); }

    void closeFrame() {
        if (!m_frame || m_frame->isHidden()) return;
        // The content came back (shown again before the queued close ran).
        if (m_content && !m_content->isHidden()) return;
        m_frame->hide();
        m_frame->deleteLater();
    }

    QPointer<QMdiSubWindow> m_frame;
    QPointer<QWidget> m_content;
};

// A window of one fixed size has a frame without minimise and maximise
// buttons: there is nothing to show larger.
bool hasFixedSize(const QWidget& window) {
    return window.minimumSize() == window.maximumSize() && !window.minimumSize().isEmpty();
}

Qt::WindowFlags fixedFrameFlags(Qt::WindowType kind) {
    return kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// The widget that is shown, raised and hidden: the frame of a child window, or
// the window itself.
QWidget* frameOf(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

void bringForward(QWidget* window, QMdiArea* area) {
    QWidget* frame = frameOf(window);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        if (area) area->setActiveSubWindow(sub);
        return;
    }
    ui::bringToFront(*frame);
}

}  // namespace

QWidget* findOpenWindow(const QMetaObject& type, QMdiArea* area) {
    if (area) {
        for (QMdiSubWindow* sub : area->subWindowList()) {
            QWidget* w = sub->widget();
            if (w && type.cast(w) && !sub->isHidden()) return w;
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (type.cast(w) && !w->isHidden()) return w;
    return nullptr;
}

void setWindowAccessRule(WindowAccessRule rule) { accessRule() = std::move(rule); }

namespace {

QWidget* openChecked(const QMetaObject& type, const std::function<QWidget*()>& create,
                     const std::function<void(QWidget&)>& prepare, OpenAs how, Instances instances, QWidget* owner,
                     QMdiArea* area, QPointer<QWidget>& made) {
    if (how != OpenAs::Modal && instances == Instances::One) {
        if (QWidget* open = findOpenWindow(type, how == OpenAs::Child ? area : nullptr)) {
            if (prepare) prepare(*open);
            bringForward(open, area);
            return open;
        }
    }

    QWidget* window = create();
    made = window;
    switch (how) {
        case OpenAs::Child: {
            window->setAttribute(Qt::WA_DeleteOnClose);
            if (prepare) prepare(*window);
            const bool maximised = window->windowState() & Qt::WindowMaximized;
            // A window that set its own size opens at that size: its frame is
            // not cut to what a part of it (shown later) asks for.
            const std::optional<QSize> ownSize =
                window->testAttribute(Qt::WA_Resized) ? std::optional<QSize>(window->size()) : std::nullopt;
            QMdiSubWindow* sub = hasFixedSize(*window) ? area->addSubWindow(window, fixedFrameFlags(Qt::SubWindow))
                                                        : area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            if (ownSize) sub->resize(ownSize->grownBy(sub->contentsMargins()).expandedTo(sub->minimumSizeHint()));
            new FrameCloser(*sub, *window);
            made = sub;
            if (maximised) sub->showMaximized();
            else sub->show();
            ui::fitIntoDocumentArea(*sub);
            area->setActiveSubWindow(sub);
            return window;
        }
        case OpenAs::Free:
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setParent(owner, hasFixedSize(*window) ? fixedFrameFlags(Qt::Window)
                                                           : window->windowFlags() | Qt::Window);
            if (prepare) prepare(*window);
            ui::bringToFront(*window);
            return window;
        case OpenAs::Modal: {
            if (prepare) prepare(*window);
            showModal(*window, owner);
            delete made.data();
            return nullptr;
        }
    }
    return window;
}

}  // namespace

QWidget* openWindow(const QMetaObject& type, const std::function<QWidget*()>& create,
                    const std::function<void(QWidget&)>& prepare, OpenAs how, Instances instances,
                    QWidget* owner, QMdiArea* area) {
    // What was made so far (the window, or its frame), deleted when opening fails.
    QPointer<QWidget> made;
    try {
        if (accessRule() && !accessRule()(type, owner)) return nullptr;
        return openChecked(type, create, prepare, how, instances, owner, area, made);
    } catch (const std::exception& e) {
        if (made) {
            made->hide();
            made->deleteLater();
        }
        ui::message(errorText(e), ui::kAppTitle, ui::Icon::Critical, ui::Buttons::Ok, owner);
        return nullptr;
    }
}

int showModal(QWidget& window, QWidget* owner) {
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        if (owner && !dialog->parentWidget()) dialog->setParent(owner, dialog->windowFlags() | Qt::Dialog);
        return ui::execModal(*dialog);
    }
    ModalHost host(window, owner);
    const int result = ui::execModal(host);
    host.release();
    return result;
}

}  // namespace fa
