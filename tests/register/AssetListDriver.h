#pragma once
// How the window tests work the Fixed Asset List: a search as the clerk runs
// it, and what the list's mode shows, read the same way from any list.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "register/AssetListModel.h"
#include "register/frmAssetManager.h"

namespace register_fixture {

// Searches for `text` under every condition (the blank first entry of "By
// Condition"), with the toolbar's "Search [F5]".
inline void searchAnyCondition(fa::frmAssetManager& list, const QString& text) {
    list.txtItemCode->setText(text);
    list.byCondition->setCurrentIndex(0);
    emit list.byCondition->activated(0);
    list.button(1)->trigger();
}

// What the list shows: the toolbar buttons shown (by position) and those of
// them enabled, button 2's caption and tip, the result area, its rows and
// ticks, and the count label.
inline QString listLayout(const fa::frmAssetManager& list) {
    QString shown, enabled;
    for (int i = 1; i <= 8; ++i)
        if (list.button(i)->isVisible()) {
            shown += QString::number(i);
            if (list.button(i)->isEnabled()) enabled += QString::number(i);
        }
    const fa::AssetListModel& model = *list.model();
    int ticked = 0;
    for (int r = 0; r < model.rowCount(); ++r) ticked += model.isChecked(r) ? 1 : 0;
    const QString area = list.lvwPosted->isVisible() && !list.gridDepartment->isVisible()   ? "check-box list"
                         : list.gridDepartment->isVisible() && !list.lvwPosted->isVisible() ? "grid"
                                                                                            : "both or none";
    return QStringLiteral("buttons %1, enabled %2, button 2 \"%3\" (%4), %5%6, %7 rows, %8 ticked, \"%9\"")
        .arg(shown, enabled, list.button(2)->text(), list.button(2)->toolTip(), area,
             model.isCheckable() ? QStringLiteral(" with check boxes") : QString())
        .arg(model.rowCount())
        .arg(ticked)
        .arg(list.lblCount->text());
}

// The layout of a list opened afresh in the mode (and closed again, so that
// no opener finds it).
inline QString freshListLayout(const QString& mode) {
    fa::frmAssetManager fresh;
    fresh.setModeForm(mode);
    fresh.resize(1400, 800);
    fresh.show();
    const QString layout = listLayout(fresh);
    fresh.close();
    return layout;
}

}  // namespace register_fixture
