#include "masters/BuildFileWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/EntryBehaviour.h"
#include "core/mod_Global.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"

namespace fa {

const QString BuildFileWindow::kCaption = QStringLiteral("BUILD FILE");

BuildFileWindow::BuildFileWindow(const char* objectName, const QString& heading, const QString& hint,
                                 const QString& exitCaption, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblHeading = named(new QLabel(heading), "lblHeading");
    QFont font = lblHeading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    lblHeading->setFont(font);
    lblHint = named(new QLabel(hint), "lblHint");
    lblHint->setWordWrap(true);
    auto* band = new QWidget;
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Base);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(lblHeading);
    bandLayout->addWidget(lblHint);

    tab3 = named(new QTabWidget, "tab3");
    pageList = named(new QWidget, "pageList");
    pageEntry = named(new QWidget, "pageEntry");
    tab3->addTab(pageList, QStringLiteral("List"));
    tab3->addTab(pageEntry, QStringLiteral("Add/Edit"));

    cmdClose = named(new QPushButton(exitCaption), "cmdClose");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(tab3, 1);
    layout->addLayout(bottom);

    installBackquoteRule(this);
    showListPage();
}

void BuildFileWindow::showListPage() {
    tab3->setTabEnabled(0, true);
    tab3->setCurrentIndex(0);
    tab3->setTabEnabled(1, false);
}

void BuildFileWindow::showEntryPage() {
    tab3->setTabEnabled(1, true);
    tab3->setCurrentIndex(1);
    tab3->setTabEnabled(0, false);
}

void BuildFileWindow::showError(const std::exception& e) {
    ui::message(errorText(e), kCaption, ui::Icon::Critical, ui::Buttons::Ok, this);
}

ui::EntryGrid* BuildFileWindow::listGrid(const char* objectName) {
    auto* grid = named(new ui::EntryGrid, objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void BuildFileWindow::upperCaseTyping(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

void BuildFileWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    CenterFormTop(this);
}

}  // namespace fa
