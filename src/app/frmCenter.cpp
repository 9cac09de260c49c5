/*
 * Draws the white background child of the main window and the program's icon from one shared
 * painter of a navy tag with a teal barcode. frmCenter gets its fixed size from twips. It places
 * its MDI frame on the screen each time it is shown and each time that frame is activated. On
 * activation it also sends itself to the back and queues handing the activation to the topmost
 * other visible child. ProgramIcon reuses the same emblem at four pixmap sizes. placeOnScreen
 * takes the horizontal position from CenterFormNearTop and then replaces the vertical one.
 */
#include "app/frmCenter.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "core/mod_Global.h"

namespace fa {

namespace {

const QColor kNavy(0x1F, 0x3A, 0x68);
const QColor kTeal(0x2A, 0x9D, 0x8F);

// The emblem: a property tag with a barcode on it, drawn into `box`.
void drawEmblem(QPainter& p, const QRectF& box) {
    // Saving and restoring keeps the antialiasing, pen and brush set here out of the caller's
    // painter, which paintEvent goes on to use for the title.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    const qreal h = box.height();
    QPainterPath tag;
    // The outline is a rectangle inset 12% at the top and bottom, whose left end narrows to a
    // point at mid-height.
    tag.moveTo(box.left() + w * 0.28, box.top() + h * 0.12);
    tag.lineTo(box.right() - w * 0.06, box.top() + h * 0.12);
    tag.lineTo(box.right() - w * 0.06, box.bottom() - h * 0.12);
    tag.lineTo(box.left() + w * 0.28, box.bottom() - h * 0.12);
    tag.lineTo(box.left() + w * 0.04, box.center().y());
    tag.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPath(tag);
    // The tag's hole.
    p.setBrush(Qt::white);
    const qreal r = h * 0.08;
    p.drawEllipse(QPointF(box.left() + w * 0.22, box.center().y()), r, r);
    // The barcode.
    p.setBrush(kTeal);
    const qreal barsLeft = box.left() + w * 0.38;
    const qreal barsWidth = w * 0.5;
    // Each bar's width is in units, and each bar is followed by a gap of one unit.
    const int widths[] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 3, 1, 1, 2};
    int units = 0;
    // The bars take 21 units and the 13 gaps take 13 more, so there are 34 units. Because the last
    // gap is counted, the bars end one unit short of the barcode's right edge.
    for (int u : widths) units += u + 1;
    const qreal unit = barsWidth / units;
    qreal x = barsLeft;
    for (int u : widths) {
        p.drawRect(QRectF(x, box.top() + h * 0.28, unit * u, h * 0.44));
        x += unit * (u + 1);
    }
    p.restore();
}

}  // namespace

frmCenter::frmCenter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCenter"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    const double tpp = twipsPerPixel(this);
    // At 15 twips per pixel (96 dpi), 6885 by 3165 twips gives 459 by 211 pixels.
    setFixedSize(int(6885 / tpp), int(3165 / tpp));
}

void frmCenter::placeOnScreen() {
    CenterFormNearTop(this);
    // When the widget sits in an MDI frame, the frame is moved. Moving the widget itself would
    // only shift it inside its frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    // 768 is used only when neither the frame's screen nor a primary screen is known.
    const int screenHeight = screen ? screen->geometry().height() : 768;
    // For a 1080-pixel screen and a 211-pixel frame, y = 540 - 211 = 329, which puts the frame's
    // bottom edge at the screen's middle.
    frame->move(frame->x(), screenHeight / 2 - frame->height());
}

void frmCenter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeOnScreen();
    // The activation handler is connected only once. Later shows only place the window again.
    if (m_watchingActivation) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea()) return;
    m_watchingActivation = true;
    // The connection is bound to this widget, so it ends when the widget is destroyed.
    connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
        if (active != sub) return;
        placeOnScreen();
        // The background stays behind every other window: activated (a child
        // window closed, or a click on it), it goes to the back and hands the
        // activation on to the window on top, once the area has settled.
        QMetaObject::invokeMethod(this, [sub] {
            QMdiArea* area = sub->mdiArea();
            if (!area) return;
            sub->lower();
            // StackingOrder lists the windows from back to front, so walking it in reverse finds
            // the topmost other visible window first. If there is none, the background stays
            // active.
            const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
            for (auto it = stack.crbegin(); it != stack.crend(); ++it)
                if (*it != sub && (*it)->isVisible()) {
                    area->setActiveSubWindow(*it);
                    return;
                }
        }, Qt::QueuedConnection);
    });
}

void frmCenter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRectF area = rect();
    // The emblem is 62% of the window's height tall and 1.3 times that wide, centred vertically at
    // 5% from the left.
    const qreal side = area.height() * 0.62;
    drawEmblem(p, QRectF(area.left() + area.width() * 0.05, area.center().y() - side / 2, side * 1.3, side));

    // The title box starts just right of the emblem (a gap of 0.1 of its height) and ends at 95%
    // of the width.
    QRectF text(area.left() + area.width() * 0.05 + side * 1.4, area.top(), area.width() * 0.9 - side * 1.4,
                area.height());
    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.6);
    p.setFont(title);
    p.setPen(kNavy);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Fixed Asset and Management System"));
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each of the four sizes gets its own pixmap. The emblem fills the full width and the middle
    // 80% of the height.
    for (int size : {16, 32, 48, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        drawEmblem(p, QRectF(0, size * 0.1, size, size * 0.8));
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace fa
