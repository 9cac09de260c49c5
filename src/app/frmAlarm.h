#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace fa {

// The small blinking alert of the main window, one per kind of alert
// (AlertType "MAINTENANCE" or "WARRANTYEND"): a red-then-blinking
// ":: ATTENTION ::" line and a notice to click, which the main window answers
// by opening the list behind the alert. The window stays open after a click.
// The maintenance due opens for every user; for a user who may not open the
// Fixed Asset List the warranty notice says so instead of inviting the
// click. The notice shows whole in the window's fixed size, whatever the
// line above it shows.
class frmAlarm : public QWidget {
    Q_OBJECT
public:
    explicit frmAlarm(QWidget* parent = nullptr);

    QString AlertType;   // set by the opener before Form_Load

    QLabel* lblAttention1 = nullptr;   // the blinking line
    QLabel* lblNotice = nullptr;       // the notice; a click on it opens the list
    QTimer* Timer2 = nullptr;          // blinks a maintenance alert
    QTimer* tmrWarranty = nullptr;     // blinks a warranty alert

    // Places the window (in the main window of `mainHeight` pixels) and, by
    // AlertType, sets the notice and starts its blinking timer.
    void Form_Load(int mainHeight);

    // Whether the user may open the list behind a warranty alert (set before
    // Form_Load, and again whenever it changes): the notice follows it.
    void setListAllowed(bool allowed);
    bool listAllowed() const { return m_listAllowed; }

    // The line's colour after a tick that left the blink counter at `counter`.
    static QColor blinkColour(int counter);

    static const QString kMaintenanceNotice;
    static const QString kWarrantyNotice;
    // The warranty notice for a user who may not open the Fixed Asset List.
    static const QString kWarrantyNoticeNoRight;

signals:
    void noticeClicked(const QString& alertType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void blink(QTimer* timer, int& counter);
    // The notice of the alert type, as large as the room below the line lets it.
    void showNotice();

    bool m_listAllowed = true;

    int m_maintenanceBlinks = 0;
    int m_warrantyBlinks = 0;
};

}  // namespace fa
