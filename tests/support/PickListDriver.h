#pragma once
// Drives a pick list ("Search Listing") that a picker shows modally: queue one
// of these with UiScript::onModal before the call that opens the list.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <functional>

#include "services/RowSetModel.h"
#include "services/frmSearch_One.h"

namespace pick_driver {

// Replaces the search box's text as the user would: select all, then type
// (an empty text is a Backspace over the selection).
inline void retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

// The texts of one column (1 = the first) of the list, top to bottom.
inline QStringList column(const fa::frmSearch_One& list, int n) {
    QStringList out;
    for (int r = 0; r < list.model()->rowCount(); ++r) out << list.model()->text(r, n - 1);
    return out;
}

inline QStringList headers(const fa::frmSearch_One& list) {
    QStringList out;
    for (int c = 0; c < list.model()->columnCount(); ++c)
        out << list.model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

struct Pick {
    QString typed;       // null: the opener's text stays
    int keyColumn = 1;   // the column `value` is looked for in
    QString value;       // null: Cancel
    QStringList* listed = nullptr;   // receives the key column as listed
    std::function<void(fa::frmSearch_One&)> also;   // further checks while open
};

inline std::function<void(QDialog&)> act(Pick p) {
    return [p](QDialog& d) {
        auto& list = static_cast<fa::frmSearch_One&>(d);
        if (!p.typed.isNull()) retype(list.txtSearchStr, p.typed);
        if (p.listed) *p.listed = column(list, p.keyColumn);
        if (p.also) p.also(list);
        if (p.value.isNull()) {
            QTest::mouseClick(list.cmdCancel, Qt::LeftButton);
            return;
        }
        if (p.value.isEmpty()) {   // Enter in the search box, whatever is listed
            QTest::keyClick(list.txtSearchStr, Qt::Key_Return);
            return;
        }
        const int row = int(column(list, p.keyColumn).indexOf(p.value));
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1 is not listed").arg(p.value)));
        list.grdDispWindow->setCurrentIndex(list.model()->index(row, 0));
        QTest::mouseClick(list.cmdSelect, Qt::LeftButton);
    };
}

// Chooses the row whose key column reads `value`, after typing `typed`.
inline std::function<void(QDialog&)> choose(const QString& value, int keyColumn = 1, const QString& typed = QString()) {
    return act({.typed = typed, .keyColumn = keyColumn, .value = value});
}

inline std::function<void(QDialog&)> cancel() { return act({}); }

}  // namespace pick_driver
