/*
 * Decides which menu, toolbar or drop-down item names open the property acknowledgement window,
 * and opens it. Before showing the window modally, it sets the manual-posting flag in the runtime
 * state and the lookup window's action according to the item.
 */
#include "acknowledgement/AcknowledgementOpeners.h"

#include <QStringList>

#include "acknowledgement/frmAssetManagerLookUp.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"

namespace fa {

namespace {
// Each name here has a branch in openAcknowledgement. A name added here without one would pass
// isAcknowledgementOpener yet open nothing.
const QStringList kOpeners = {QStringLiteral("addManual"), QStringLiteral("PAR"),   QStringLiteral("MANUALPOST"),
                              QStringLiteral("POST"),      QStringLiteral("PRINT"), QStringLiteral("PTRANS"),
                              QStringLiteral("mnu_propAcceptance")};
}  // namespace

bool isAcknowledgementOpener(const QString& item) { return kOpeners.contains(item); }

void openAcknowledgement(const QString& item, QWidget* owner) {
    RuntimeState& rt = runtime();
    if (item == QLatin1String("addManual") || item == QLatin1String("MANUALPOST")) {
        rt.gManualPostMode = true;
        frmAssetManagerLookUp::setAction(QStringLiteral("POST"));
    } else if (item == QLatin1String("PAR")) {
        // gManualPostMode is left as the previous opener set it.
        frmAssetManagerLookUp::setAction(QStringLiteral("POST"));
    } else if (item == QLatin1String("POST") || item == QLatin1String("PRINT") || item == QLatin1String("PTRANS")) {
        rt.gManualPostMode = false;
        frmAssetManagerLookUp::setAction(item);
    } else if (item != QLatin1String("mnu_propAcceptance")) {
        return;
    }
    openWindow<frmAssetManagerLookUp>(OpenAs::Modal, Instances::One, owner, nullptr);
}

}  // namespace fa
