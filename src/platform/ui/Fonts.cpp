#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace fa::ui {

namespace {

struct StandIn {
    const char* named;
    const char* drawnBy;
};

// Each named face with the face of the same widths that draws it.
constexpr StandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
};

bool installed(const QString& family) {
    static const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

// Run once when the application object is made, before any window: the
// stand-ins for every font asked for, and the windows' default font.
void useProgramFonts() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (const StandIn& s : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(s.named), QString::fromLatin1(s.drawnBy));
    QFont windows(QString::fromLatin1(kWindowFontFamily));
    windows.setPointSizeF(kWindowFontPoints);
    QApplication::setFont(windows);
}

Q_COREAPP_STARTUP_FUNCTION(useProgramFonts)

}  // namespace

QString drawingFamily(const QString& family) {
    if (installed(family)) return family;
    for (const StandIn& s : kStandIns)
        if (family.compare(QLatin1String(s.named), Qt::CaseInsensitive) == 0 &&
            installed(QLatin1String(s.drawnBy)))
            return QString::fromLatin1(s.drawnBy);
    return {};
}

QFont printFont(QFont font) {
    // A ligature glyph reads back from the PDF as its one character (U+FB01
    // for "fi"), which no search for the typed word finds. Qt's text shaping
    // forms no ligatures in a font with a letter spacing set, and a spacing
    // of 100 % places every letter where it was. (Turning shaping off
    // instead, QFont::PreferNoShaping, would drop the fonts' kerning too and
    // change the widths of the texts.) The printing tests read the PDFs back.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

}  // namespace fa::ui
