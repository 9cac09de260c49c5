#pragma once
#include <QObject>

namespace fa {

// What a window tells the main window without knowing it: the main window
// connects to these signals when it opens; with no main window open, nobody
// listens and a notification does nothing.
class AppEvents : public QObject {
    Q_OBJECT
public:
    static AppEvents& instance();

    // A purchase request or order was saved: the main window checks again for
    // requests waiting for an order.
    void requestCheck() { emit requestCheckWanted(); }
    // A user's rights were saved: the main window remembers whose.
    void userRightsSaved(const QString& userId) { emit rightsSaved(userId); }
    // The user settings window saved: the main window applies the program
    // settings and the signed-in user's rights again at once.
    void settingsSaved() { emit settingsChanged(); }

signals:
    void requestCheckWanted();
    void rightsSaved(const QString& userId);
    void settingsChanged();
};

}  // namespace fa
