#pragma once
#include <QStringList>
#include <QVector>

#include "platform/ui/GridBase.h"

namespace fa {

// The read-only grids of the maintenance windows: a table of the base grid
// whose rows are written at once from a list's answer, never cell by cell,
// and which opens no entry box.
class MaintenanceGrid : public ui::GridBase {
    Q_OBJECT
public:
    using GridBase::GridBase;
    void requestEntry() override {}

    // The data rows replaced by `rows`; with none, one empty row.
    void showRows(const QVector<QStringList>& rows) {
        gridModel()->replaceDataRows(rows.isEmpty() ? QVector<QStringList>{QStringList()} : rows);
    }
    // Empties column 0 (the marker) of every data row.
    void clearColumn0() {
        for (int r = 1; r < gridRows(); ++r)
            if (!cellText(r, 0).isEmpty()) setCellText(r, 0, QString());
    }

protected:
    bool entryKeyPressed(QKeyEvent*) override { return false; }
    void entryFocusLost() override {}
    void browseClicked() override {}
};

}  // namespace fa
