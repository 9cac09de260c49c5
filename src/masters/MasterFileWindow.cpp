/*
 * Base of the master-file windows: the caption given at construction titles the window and every
 * error box, guarded() hands a step to the global guard with that caption, and the first showing
 * places the window at the top centre.
 */
#include "masters/MasterFileWindow.h"

#include "core/ErrorText.h"
#include "core/SlotGuard.h"
#include "core/mod_Global.h"
#include "platform/ui/Ui.h"

namespace fa {

MasterFileWindow::MasterFileWindow(const char* objectName, const QString& caption, QWidget* parent,
                                   Qt::WindowFlags flags)
    : QWidget(parent, flags), m_caption(caption) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
}

void MasterFileWindow::showError(const std::exception& e) {
    ui::message(errorText(e), m_caption, ui::Icon::Critical, ui::Buttons::Ok, this);
}

bool MasterFileWindow::guarded(const std::function<void()>& step) { return fa::guarded(this, step, m_caption); }

void MasterFileWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later showings leave the window where it is.
    if (m_placed) return;
    m_placed = true;
    CenterFormTop(this);
}

}  // namespace fa
