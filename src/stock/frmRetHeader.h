#pragma once
#include <QWidget>

class QAction;
class QLineEdit;
class QToolBar;

namespace fa {

namespace ui { class EntryGrid; }

// "Purchase Returns": the list of the stored purchase returns, a child window
// of the main window. New and Edit open the entry window, and the list is
// read again once it saved; Post applies the selected return to the register
// and the on-hand quantities; Cancel flags it cancelled. A posted or
// cancelled return is neither edited, posted nor cancelled again.
class frmRetHeader : public QWidget {
    Q_OBJECT
public:
    explicit frmRetHeader(QWidget* parent = nullptr);

    enum Column { ColFixed = 0, ColRTNum, ColInvoice, ColSupplierID, ColSupplier, ColTransDate, ColPurpose,
                  ColumnCount };

    QToolBar* Toolbar1 = nullptr;
    QLineEdit* txtSupplier = nullptr;
    ui::EntryGrid* gridCA = nullptr;

    // A toolbar button by its key.
    QAction* button(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);

    void Initialize_Grid();
    void Load_CAHeader();

private:
    void buildLayout();
    void reload();
    void openEntry(const QString& mode, const QString& number);
    void editSelected();
    void postSelected();
    void cancelSelected();
    void refuse(const QString& action, const QString& state);
    QString selectedNumber() const;
};

}  // namespace fa
