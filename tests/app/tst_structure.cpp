/*
 * Checks the layer rule across the source tree. It walks every .h and .cpp file under src and
 * takes the first folder of each file's path as that file's layer. It then finds each quoted
 * include whose first folder has a higher layer. Every such include is gathered into one failure
 * message, so a single run reports them all.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The program is built in layers: platform at the bottom, then core (and the
// database's procedures and schema beside it), then services, then the
// subsystems, then app at the top. A file may include its own layer and the
// layers below, never one above.
class TestStructure : public QObject {
    Q_OBJECT

    static int layer(const QString& folder) {
        static const QHash<QString, int> layers = {
            {QStringLiteral("platform"), 0},     {QStringLiteral("core"), 1},         {QStringLiteral("database"), 1},
            {QStringLiteral("services"), 2},     {QStringLiteral("masters"), 3},      {QStringLiteral("acknowledgement"), 3},
            {QStringLiteral("register"), 3},     {QStringLiteral("requests"), 3},     {QStringLiteral("orders"), 3},
            {QStringLiteral("receiving"), 3},    {QStringLiteral("maintenance"), 3},  {QStringLiteral("reports"), 3},
            {QStringLiteral("stock"), 3},        {QStringLiteral("app"), 4},
        };
        // A folder missing from the table gives -1. A file's own folder then fails the check,
        // while an include target never counts as higher.
        return layers.value(folder, -1);
    }

private slots:
    void noFileIncludesAHigherLayer() {
        const QString root = QStringLiteral(FA_SOURCE_DIR "/src");
        // Captures only the first segment of a quoted include written in lowercase letters.
        // Angle-bracket, "../" and same-folder includes such as "ShownWidget.h" do not match.
        const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([a-z]+)/"),
                                         QRegularExpression::MultilineOption);
        QStringList wrong;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            // For example, "core/WindowRegistry.h" gives "core". A file lying directly in src
            // yields its own file name, which has no layer and fails.
            const QString folder = relative.section(QLatin1Char('/'), 0, 0);
            const int own = layer(folder);
            QVERIFY2(own >= 0, qPrintable(QStringLiteral("a folder without a layer: ") + folder));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QString target = matches.next().captured(1);
                const int other = layer(target);
                // For example, a services file (2) including "app/Commands.h" (4) is listed.
                if (other > own) wrong << relative + QStringLiteral(" includes ") + target;
            }
        }
        // Keeps a wrong or empty root from passing with nothing checked.
        QVERIFY(files > 50);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestStructure)
#include "tst_structure.moc"
