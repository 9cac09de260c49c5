#pragma once
#include <QIcon>
#include <QWidget>

namespace fa {

// The background child window of the main window: no border and no caption,
// white, with the program's picture. It keeps itself centred across the
// screen, its bottom edge at the screen's middle, each time it is shown or
// activated.
class frmCenter : public QWidget {
    Q_OBJECT
public:
    explicit frmCenter(QWidget* parent = nullptr);

    // Left: centred on the screen; top: half the screen height minus its height.
    void placeOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_watchingActivation = false;
};

// The program's icon, drawn from the same picture.
QIcon ProgramIcon();

}  // namespace fa
