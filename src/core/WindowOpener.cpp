#include "core/WindowOpener.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/ui/Ui.h"

namespace fa {

namespace {

// A dialog around a window that is not a dialog itself, so that it can be
// shown modally. The window closing (or going away) ends the dialog; the
// dialog's own close box and Esc ask the window to close.
class ModalHost : public QDialog {
public:
    ModalHost(QWidget& window, QWidget* owner) : QDialog(owner), m_window(&window) {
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
    if (frame->isMinimized()) frame->showNormal();
    frame->show();
    frame->raise();
    frame->activateWindow();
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

QWidget* openWindow(const QMetaObject& type, const std::function<QWidget*()>& create,
                    const std::function<void(QWidget&)>& prepare, OpenAs how, Instances instances,
                    QWidget* owner, QMdiArea* area) {
    if (how != OpenAs::Modal && instances == Instances::One) {
        if (QWidget* open = findOpenWindow(type, how == OpenAs::Child ? area : nullptr)) {
            if (prepare) prepare(*open);
            bringForward(open, area);
            return open;
        }
    }

    QWidget* window = create();
    switch (how) {
        case OpenAs::Child: {
            window->setAttribute(Qt::WA_DeleteOnClose);
            if (prepare) prepare(*window);
            QMdiSubWindow* sub = area->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            area->setActiveSubWindow(sub);
            return window;
        }
        case OpenAs::Free:
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setParent(owner, window->windowFlags() | Qt::Window);
            if (prepare) prepare(*window);
            window->show();
            window->raise();
            window->activateWindow();
            return window;
        case OpenAs::Modal: {
            QPointer<QWidget> modal = window;
            if (prepare) prepare(*window);
            showModal(*window, owner);
            delete modal.data();
            return nullptr;
        }
    }
    return window;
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
