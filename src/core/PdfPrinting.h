#pragma once
#include <QPrinterInfo>
#include <QString>
#include <optional>

// Saving the open report as a PDF file, for the sites that keep their
// purchase orders as PDF. The per-user settings "UsePDF" and "PDFPrinter" are
// read from QSettings("FixedAsset", "FixedAsset"), group "Settings"; the
// program never writes them.
namespace fa {

// Called by the main window when it loads at site VOLK. The PDF is written by
// the program itself, so there is nothing to set up; kept so the main window
// reads as it always has.
void registerPDFCreator();

// Prints gReport as a PDF and releases it. "UsePDF" 0 (or absent): writes
// <program folder>/PDF/<name>.pdf, the name made safe for a file name, and
// says where once the file is there. Any other value: prints on the installed
// printer "PDFCreator". With no open report it does nothing.
void PrintReportToPDF(const QString& name);

// The workstation's default printer, none when there is none.
std::optional<QPrinterInfo> GetDefaultPrinter();
// The installed printer of exactly this name, none when there is none.
std::optional<QPrinterInfo> FindPDFPrinter(const QString& name);

// The folder PDF files go to: the program folder's "PDF".
QString pdfFolder();
// `name` as a file name inside that folder: separators and characters a
// file name cannot hold become "_".
QString pdfFileName(const QString& name);

}  // namespace fa
