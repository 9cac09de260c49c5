/*
 * Checks the asset register's rules without a window or database: computeDepreciation's six
 * preview figures and the error it stops on, monthBoundaries, stateOf over five row columns, and
 * the round trip between shown MM/dd/yyyy dates and stored ISO text. Each data-driven slot fetches
 * a row from its _data table and compares. Today is passed in as 14 March 2025, so no figure
 * depends on the clock.
 */
#include <QLocale>
#include <QTest>

#include "acknowledgement/AssetRegister.h"
#include "acknowledgement/DepreciationPreview.h"

using namespace fa;

// The depreciation preview and the register's row rules, without a window.
class TestAcknowledgementRules : public QObject {
    Q_OBJECT

private slots:
    // Pins the default locale to US English, the form in which the rows write grouped costs such
    // as 12,500.00 and month-first dates.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Figures: life months, fully depreciated, months left, monthly,
    // accumulated, remaining value. "-" for a box the preview does not reach
    // (its figures are emptied when skipped), with the error it stops on.
    void preview_data() {
        QTest::addColumn<QString>("life");
        QTest::addColumn<QString>("salvage");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("acquired");
        QTest::addColumn<bool>("nonDepreciable");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QString>("error");
        // Today is 03/14/2025.
        QTest::newRow("13 months back") << "5" << "0" << "1500" << "02/15/2024" << false
                                        << QStringList{"60", "02/15/2029", "47", "25", "325", "1175"} << "";
        // In the row above, 02/2024 to 03/2025 crosses 13 month boundaries: 60 - 13 = 47 months
        // left, 1500 / 60 = 25 a month, 25 × 13 = 325 accumulated and 1175 remaining. Here salvage
        // comes off before dividing, (12500 - 500) / 48 = 250, and acquisition this month leaves
        // nothing accumulated.
        QTest::newRow("grouped cost, cents") << "4" << "500" << "12,500.00" << "03/01/2025" << false
                                             << QStringList{"48", "03/01/2029", "48", "250", "0", "12500"} << "";
        // Monthly shows two decimals, 1000 / 36 = 27.78, and two months give 55.56 accumulated,
        // but the remaining value is shown whole: 944.44 becomes 944.
        QTest::newRow("monthly with cents, plain") << "3" << "0" << "1000" << "01/31/2025" << false
                                                   << QStringList{"36", "01/31/2028", "34", "27.78", "55.56", "944"} << "";
        // The remaining value rounds half to even, 0.5 to 0 and 1.5 to 2, while the monthly figure
        // 1.5 / 12 = 0.125 shows as 0.13.
        QTest::newRow("remaining 0.5 shows 0") << "1" << "0" << "0.5" << "03/01/2025" << false
                                               << QStringList{"12", "03/01/2026", "12", "0.04", "0", "0"} << "";
        QTest::newRow("remaining 1.5 shows 2") << "1" << "0" << "1.5" << "03/01/2025" << false
                                               << QStringList{"12", "03/01/2026", "12", "0.13", "0", "2"} << "";
        // A life of 2.5 years gives 24 months, not 30: the years round half to even, to 2, before
        // the twelve months are applied.
        QTest::newRow("half year rounds to even") << "2.5" << "0" << "2400" << "03/14/2025" << false
                                                  << QStringList{"24", "03/14/2027", "24", "80", "0", "2400"} << "";
        // Nothing is capped. 62 months have passed on a 12-month life, so months left is 12 - 62 =
        // -50, accumulated is 100 × 62 = 6200 and remaining is 1300 - 6200 = -4900.
        QTest::newRow("past its date") << "1" << "100" << "1300" << "01/10/2020" << false
                                       << QStringList{"12", "01/10/2021", "-50", "100", "6200", "-4900"} << "";
        // A non-depreciable asset and a zero life both skip the preview without an error, so every
        // box reads empty.
        QTest::newRow("non-depreciable") << "5" << "0" << "1500" << "02/15/2024" << true
                                         << QStringList{"", "", "", "", "", ""} << "";
        QTest::newRow("life 0") << "0" << "0" << "1500" << "02/15/2024" << false << QStringList{"", "", "", "", "", ""}
                                << "";
        // Where the "-" begins shows the order of evaluation: a blank life stops everything, an
        // unfilled date stops after life months, and a cost that is no number stops after months
        // left.
        QTest::newRow("blank life") << "" << "0" << "1500" << "02/15/2024" << false
                                    << QStringList{"-", "-", "-", "-", "-", "-"} << "Type mismatch";
        QTest::newRow("date not filled") << "5" << "0" << "1500" << "__/__/____" << false
                                         << QStringList{"60", "-", "-", "-", "-", "-"} << "Type mismatch";
        QTest::newRow("cost no number") << "5" << "0" << "1.2.3" << "02/15/2024" << false
                                        << QStringList{"60", "02/15/2029", "47", "-", "-", "-"} << "Type mismatch";
        QTest::newRow("life beyond 2730 years") << "2731" << "0" << "1500" << "02/15/2024" << false
                                                << QStringList{"-", "-", "-", "-", "-", "-"} << "Overflow";
    }
    void preview() {
        QFETCH(QString, life);
        QFETCH(QString, salvage);
        QFETCH(QString, cost);
        QFETCH(QString, acquired);
        QFETCH(bool, nonDepreciable);
        QFETCH(QStringList, figures);
        QFETCH(QString, error);
        const DepreciationFigures f =
            computeDepreciation({life, salvage, cost, acquired, nonDepreciable, QDate(2025, 3, 14)});
        const QList<std::optional<QString>> got = {f.lifeMonths, f.dateFullyDepreciated, f.remainingLifeMonths,
                                                   f.monthly,    f.accumulated,          f.remainingValue};
        QStringList shown;
        // A skipped preview shows every box empty, whatever it holds; otherwise an unset figure
        // shows as "-".
        for (const auto& g : got) shown << (f.skipped ? QString() : g.value_or(QStringLiteral("-")));
        QCOMPARE(shown, figures);
        QCOMPARE(f.error, error);
    }

    // An empty salvage is reported as "0" and counted as zero, so the monthly figure is 1500 / 60
    // = 25.
    void emptySalvageBecomesZero() {
        const DepreciationFigures f = computeDepreciation({"5", "", "1500", "02/15/2024", false, QDate(2025, 3, 14)});
        QCOMPARE(f.salvage.value_or("unset"), QStringLiteral("0"));
        QCOMPARE(f.monthly.value_or(""), QStringLiteral("25"));
    }

    // Only the year and month count. 31 March to 1 April is one boundary, the whole of March is
    // none, and going back from March 2025 to December 2024 gives -3.
    void monthBoundariesIgnoreDays() {
        QCOMPARE(monthBoundaries(QDate(2025, 3, 31), QDate(2025, 4, 1)), 1);
        QCOMPARE(monthBoundaries(QDate(2025, 3, 1), QDate(2025, 3, 31)), 0);
        QCOMPARE(monthBoundaries(QDate(2025, 3, 1), QDate(2024, 12, 31)), -3);
    }

    void rowStates_data() {
        QTest::addColumn<QVariantList>("columns");   // Posted, FAStat, isRepair, IsRetired, TransType
        QTest::addColumn<int>("state");
        const QVariant null;
        using S = asset_register::RowState;
        // A NULL or 0 Posted means Received. Posted rows become Counted for FAStat "2",
        // UnderRepair for isRepair 1, Retired for IsRetired 1, and Active otherwise.
        QTest::newRow("received") << QVariantList{null, null, null, null, null} << int(S::Received);
        QTest::newRow("manual insert") << QVariantList{0, null, null, null, null} << int(S::Received);
        QTest::newRow("active") << QVariantList{1, "0", 0, 0, null} << int(S::Active);
        QTest::newRow("counted") << QVariantList{1, "2", null, 0, null} << int(S::Counted);
        QTest::newRow("under repair") << QVariantList{1, "0", 1, 0, null} << int(S::UnderRepair);
        QTest::newRow("retired") << QVariantList{1, "0", 0, 1, null} << int(S::Retired);
        // A TransType of "RET" gives ReturnRecord even when every other column is NULL.
        QTest::newRow("return record") << QVariantList{null, null, null, null, "RET"} << int(S::ReturnRecord);
    }
    void rowStates() {
        QFETCH(QVariantList, columns);
        QFETCH(int, state);
        // The state is compared as an int, the type held in the data column.
        QCOMPARE(int(asset_register::stateOf({columns[0], columns[1], columns[2], columns[3], columns[4]})), state);
    }

    // A date box as stored: "null" for NULL, "refused" when the box's date
    // is refused with its caption.
    void datesStoredIso_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Stored dates are ISO text with a midnight time, and the years 0001 to 9999 are accepted.
        QTest::newRow("a real date") << "03/15/2024" << "2024-03-15 00:00:00";
        QTest::newRow("29 February of a leap year") << "02/29/2024" << "2024-02-29 00:00:00";
        QTest::newRow("the last day kept") << "12/31/9999" << "9999-12-31 00:00:00";
        QTest::newRow("the first") << "01/01/0001" << "0001-01-01 00:00:00";
        // A blank, partly filled or empty mask stores NULL and still counts as storable, unlike a
        // refused date.
        QTest::newRow("blank mask") << "__/__/____" << "null";
        QTest::newRow("partly filled") << "03/__/2024" << "null";
        QTest::newRow("no text") << "" << "null";
        // Impossible days, months past 12, all zeros and five-digit years are refused.
        QTest::newRow("30 February") << "02/30/2026" << "refused";
        QTest::newRow("29 February, no leap year") << "02/29/2025" << "refused";
        QTest::newRow("month 13, day 45") << "13/45/2026" << "refused";
        QTest::newRow("all zeros") << "00/00/0000" << "refused";
        QTest::newRow("year past 9999") << "12/31/10003" << "refused";
    }
    void datesStoredIso() {
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        // storableDate must agree with storedDate: it is true for every row stored as a date or as
        // NULL, and false only where storedDate throws.
        QCOMPARE(asset_register::storableDate(shown), stored != QLatin1String("refused"));
        QString got;
        try {
            const QVariant value = asset_register::storedDate(shown, QStringLiteral("Warranty End"));
            got = value.isNull() ? QStringLiteral("null") : value.toString();
        } catch (const asset_register::DateRefused& refused) {
            // The refusal message is the caption passed in, followed by " is INVALID".
            QCOMPARE(refused.message(), QStringLiteral("Warranty End is INVALID"));
            got = QStringLiteral("refused");
        }
        QCOMPARE(got, stored);
    }

    void datesShownLong() {
        // The reverse direction drops the time, and a null or empty value shows as an empty
        // string.
        QCOMPARE(asset_register::shownDate("2024-03-15 00:00:00"), QStringLiteral("03/15/2024"));
        QCOMPARE(asset_register::shownDate(QVariant()), QString());
        QCOMPARE(asset_register::shownDate(""), QString());
    }
};

// Runs under a QCoreApplication, since no check here opens a widget.
QTEST_GUILESS_MAIN(TestAcknowledgementRules)
#include "tst_acknowledgementrules.moc"
