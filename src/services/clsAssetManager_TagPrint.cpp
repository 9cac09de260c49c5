// Property tag printing: the clsAssetManager member.
#include <QPrinter>
#include <QWidget>

#include "core/RuntimeState.h"
#include "platform/barcode/BarcodeWidget.h"
#include "platform/ui/Ui.h"
#include "services/TagPrinting.h"
#include "services/clsAssetManager.h"

namespace fa {

bool clsAssetManager::PrintPropertyTag(const QString& strPropName, const QString& strDeptName,
                                       QWidget* frmBarcodesrc, const QString& strCategory,
                                       const QString& strDatePurchased, const QString& strSupplier,
                                       const QString& strLocation, qint16 strFontSize, qint16 marginLeft,
                                       qint16 /*symbology: the barcode control already has it*/,
                                       const QString& strFont, bool blnIsFntBold) {
    try {
        // The window hands over its barcode control, named BarCodeWiz.
        const auto* wiz = qobject_cast<const barcode::BarcodeWidget*>(frmBarcodesrc);
        if (!wiz || wiz->objectName() != QLatin1String("BarCodeWiz"))
            wiz = frmBarcodesrc ? frmBarcodesrc->findChild<barcode::BarcodeWidget*>(QStringLiteral("BarCodeWiz"))
                                : nullptr;
        if (!wiz) throw tagprint::TagPrintError(QStringLiteral("The window has no barcode control BarCodeWiz."));
        // A text the symbology cannot carry gives no barcode: say why. A tag
        // with no barcode text at all prints its texts without a picture.
        if (!wiz->errorText().isEmpty()) throw tagprint::TagPrintError(wiz->errorText());

        tagprint::TagContent content;
        content.companyName = runtime().gCompanyName;
        content.propName = strPropName;
        content.category = strCategory;
        content.datePurchased = strDatePurchased;
        content.supplier = strSupplier;
        content.deptName = strDeptName;
        content.location = strLocation;
        content.barcodeText = wiz->Barcode();
        content.barcode = wiz->symbol();
        content.barcodeHeight = wiz->Height();
        content.printedAt = runtime().gServerDateTime;

        tagprint::TagFont font;
        font.family = strFont;
        font.pointSize = strFontSize;
        font.bold = blnIsFntBold;

        std::unique_ptr<QPrinter> printer = tagprint::makePrinter();
        tagprint::printTag(*printer, content, font, marginLeft);
        return true;
    } catch (const tagprint::TagPrintError& e) {
        runtime().gTagPrintError = e.message();
        ui::message(e.message(), QStringLiteral("Fixed Asset"), ui::Icon::Critical);
        return false;
    }
}

}  // namespace fa
