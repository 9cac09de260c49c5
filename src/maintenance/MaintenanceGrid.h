#pragma once
#include <QStringList>
#include <QVector>

#include "platform/ui/GridBase.h"
#include "services/WindowParts.h"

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
    // The colour of a row's status in column 0: open ('0', '1') green,
    // cancelled ('2') orange, done ('3') blue; none for any other status.
    static QColor statusColour(const QString& status) {
        const QString s = status.trimmed();
        if (s == QLatin1String("0") || s == QLatin1String("1")) return parts::kOpenColour;
        if (s == QLatin1String("2")) return parts::kCancelledColour;
        if (s == QLatin1String("3")) return parts::kPostedColour;
        return {};
    }
    // Colours column 0 of every data row by the status in `statusColumn`.
    void colourByStatus(int statusColumn) {
        for (int r = 1; r < gridRows(); ++r) {
            const QColor colour = statusColour(cellText(r, statusColumn));
            if (colour.isValid()) setCellBackground(r, 0, colour);
        }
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
