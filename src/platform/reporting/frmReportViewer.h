#pragma once
#include <QDialog>
#include <functional>
#include <memory>

namespace fa::reporting {

class Report;
class ReportView;

// The built-in report viewer: one open report, shown modally and maximised at
// its printed size, with the group tree shown or hidden and the print and
// export buttons. Whoever opens it decides what export does and what closing
// releases.
class frmReportViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewer(std::shared_ptr<const Report> report, QWidget* parent = nullptr);

    void setShowGroupTree(bool show);
    // Accepted and not kept: the window always shows the report for viewing.
    void setDirectPrint(bool) {}
    void setExportHandler(std::function<void()> handler) { m_export = std::move(handler); }

    ReportView* CRViewer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<const Report> m_report;
    std::function<void()> m_export;
};

// The viewer of the external path: a window of its own, not modal, with its
// own export button that writes the spreadsheet straight away.
class ExternalReportViewer : public QWidget {
    Q_OBJECT
public:
    ExternalReportViewer(std::shared_ptr<const Report> report, const QString& exportName, QWidget* parent = nullptr);

    ReportView* view = nullptr;

private:
    void exportReport();

    std::shared_ptr<const Report> m_report;
    QString m_exportName;
};

}  // namespace fa::reporting
