#pragma once
#include <QWidget>
#include <exception>
#include <functional>

namespace fa {

// What every master-file window does alike: its caption titles the window
// and the messages of the database errors it reports, and it is placed at
// the top centre of the screen on its first showing.
class MasterFileWindow : public QWidget {
    Q_OBJECT
protected:
    MasterFileWindow(const char* objectName, const QString& caption, QWidget* parent,
                     Qt::WindowFlags flags = {});

    // A database error of a step the window has no message of its own for:
    // the error's text, titled with the window's caption.
    void showError(const std::exception& e);
    // Runs a step that reads or writes the database; an error shows as
    // above. False when it failed.
    bool guarded(const std::function<void()>& step);

    void showEvent(QShowEvent* event) override;

private:
    QString m_caption;
    bool m_placed = false;
};

}  // namespace fa
