/*
 * Implements the window-free rules of receiving reports: the transaction-type texts, a provisional
 * line key, RTF specifications reduced to plain text, reading and writing of numbers in cells, the
 * checks run when an item line is added or its received quantity edited, and the cost and footer
 * arithmetic. The number helpers build on each other. readNumber parses in the workstation's
 * locale, numberOf turns a failure into 0, and wholePart and plainNumber give the truncated and
 * trimmed texts that checkReceived and computeFooter use. No state is kept apart from the static
 * list of type texts.
 */
#include "receiving/ReceivingReports.h"

#include <QLocale>

#include "core/mod_Global.h"
#include "platform/db/Database.h"

namespace fa::receiving {

const QStringList& transTypeTexts() {
    // Built once on the first call; the index equals the TransType code, so FreeGoods (4) gives
    // "FREE GOODS".
    static const QStringList texts = {QStringLiteral("[Select Trans Type]"), QStringLiteral("REGULAR"),
                                      QStringLiteral("JOB ORDER"),           QStringLiteral("EMERGENCY"),
                                      QStringLiteral("FREE GOODS"),          QStringLiteral("DONATIONS"),
                                      QStringLiteral("IN HOUSE ACQUISITION")};
    return texts;
}

QString provisionalLineKey(Database& db) {
    const QVariant last = db.scalar(QStringLiteral("SELECT CASequence FROM tbFALastSequence"));
    // A missing or null counter starts at 1, otherwise the counter plus one (41 gives 42). Nothing
    // advances the counter here, so repeated calls give the same key.
    return numbering::lineKey(numbering::numberDate(db), last.isNull() ? 1 : last.toLongLong() + 1);
}

QString plainSpecification(const QString& stored) {
    // Only text beginning "{\rtf" is parsed; any other text, blank included, comes back unchanged.
    if (!stored.startsWith(QLatin1String("{\\rtf"))) return stored;
    // Control words go, \par and \line become line breaks, \'hh is the
    // character hh; groups of fonts, colours, styles and "\*" extras go whole.
    QString out;
    // depth counts open braces. skipFrom is the depth of the group being dropped (-1 for none), so
    // groups nested inside it are dropped too until the brace closing that depth.
    int depth = 0, skipFrom = -1;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c == QLatin1Char('{')) {
            ++depth;
            // Twelve characters reach past the longest marker tested, "\stylesheet".
            const QString ahead = stored.mid(i + 1, 12);
            if (skipFrom < 0 && (ahead.startsWith(QLatin1String("\\*")) || ahead.startsWith(QLatin1String("\\fonttbl")) ||
                                 ahead.startsWith(QLatin1String("\\colortbl")) ||
                                 ahead.startsWith(QLatin1String("\\stylesheet"))))
                skipFrom = depth;
            continue;
        }
        if (c == QLatin1Char('}')) {
            if (depth == skipFrom) skipFrom = -1;
            --depth;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            const QChar next = i + 1 < stored.size() ? stored[i + 1] : QChar();
            // An escaped backslash or brace is literal text.
            if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
                if (skipFrom < 0) out += next;
                ++i;
                continue;
            }
            if (next == QLatin1Char('\'')) {
                if (skipFrom < 0) out += QChar(stored.mid(i + 2, 2).toInt(nullptr, 16));
                // Together with the loop's ++i this passes the backslash, the quote and both hex
                // digits.
                i += 3;
                continue;
            }
            // A control word is letters, an optional signed number and one delimiting space.
            // "\fs24 Hi" reads word "fs", passes "24 " and resumes at 'H'.
            qsizetype j = i + 1;
            while (j < stored.size() && stored[j].isLetter()) ++j;
            const QString word = stored.mid(i + 1, j - i - 1);
            if (j < stored.size() && (stored[j] == QLatin1Char('-') || stored[j].isDigit())) {
                ++j;
                while (j < stored.size() && stored[j].isDigit()) ++j;
            }
            if (j < stored.size() && stored[j] == QLatin1Char(' ')) ++j;
            if (skipFrom < 0 && (word == QLatin1String("par") || word == QLatin1String("line"))) out += QLatin1Char('\n');
            if (skipFrom < 0 && word == QLatin1String("tab")) out += QLatin1Char('\t');
            // The loop's ++i then lands on j, the first character after the control word.
            i = j - 1;
            continue;
        }
        // Raw CR and LF in RTF source are only layout; text breaks come from \par and \line alone.
        if (skipFrom >= 0 || c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
        out += c;
    }
    // Trimming drops the newline a final \par leaves.
    return out.trimmed();
}

// ---- Numbers ----------------------------------------------------------------------

std::optional<Decimal> readNumber(const QString& text) {
    // Blank text is no number without trying to parse it.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return Decimal::parse(text, QLocale());
}

Decimal numberOf(const QString& text) { return readNumber(text).value_or(Decimal()); }

Decimal leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    // An optional sign, digits and at most one point, parsed in the C locale, so "." is always the
    // point. "1,000.00" stops at the comma and gives 1; "abc" leaves empty text, which gives 0.
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        if (t[end] == QLatin1Char('.')) point = true;
        ++end;
    }
    return Decimal::parse(t.left(end), QLocale::c()).value_or(Decimal());
}

QString plainNumber(const Decimal& value) {
    // Formatted at its own scale without grouping; then trailing zeros and a bare point go. At
    // scale 2, 12.50 gives "12.5" and 100.00 gives "100". A scale-0 "100" keeps its zeros because
    // the chop needs scale > 0 and a point.
    QString text = value.format(value.scale(), false);
    const QString point = QLocale().decimalPoint();
    if (value.scale() > 0 && text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

QString wholePart(const QString& text) {
    const Decimal whole = numberOf(text).round(0, Rounding::HalfAwayFromZero);
    // round() would carry 4.7 to 5; the whole part is cut towards zero.
    const Decimal value = numberOf(text);
    Decimal cut = whole;
    // Undo a rounding that went away from zero. 4.7 rounds to 5, which is above 4.7, so 4; -4.7
    // rounds to -5, so -4; 4.2 rounds to 4 and stays. Non-number text reads 0 and gives "0".
    if (value >= Decimal() && whole > value) cut = whole - Decimal(1);
    if (value < Decimal() && whole < value) cut = whole + Decimal(1);
    return plainNumber(cut);
}

int wholePercent(const QString& text) {
    const std::optional<Decimal> value = readNumber(text);
    if (!value) return 0;
    const Decimal whole = value->round(0, Rounding::HalfEven);
    // Out of range gives 0 rather than the nearest bound.
    if (whole > Decimal(32767) || whole < Decimal(-32768)) return 0;
    return plainNumber(whole).toInt();
}

QString groupedView(const QString& cell, int decimals) {
    const std::optional<Decimal> value = readNumber(cell);
    // Text that is no number is shown as it stands.
    return value ? value->format(decimals, true) : cell;
}

// ---- Item lines --------------------------------------------------------------------

AddCheck checkAdd(const QString& itemCode, const QString& itemName, const QString& quantity,
                  const QString& unitCost, int transType, bool isJobOrder) {
    // The boxes come back as given unless a step below replaces them.
    AddCheck check{AddRefusal::None, quantity, unitCost};
    if (itemCode.isEmpty()) {
        check.refusal = AddRefusal::NoItemCode;
        return check;
    }
    const QString zero = QStringLiteral("0.00");
    // A job order keeps its unit-cost text even when it is no number; the zero-cost check below
    // lets it through.
    if (!isJobOrder && !readNumber(unitCost)) check.unitCost = zero;
    if (!readNumber(quantity)) check.quantity = zero;
    // Quantity is checked before cost: quantity "abc" becomes "0.00" and is refused as
    // ZeroQuantity.
    if (numberOf(check.quantity) <= Decimal()) {
        check.refusal = AddRefusal::ZeroQuantity;
        return check;
    }
    const bool zeroCostAllowed = isJobOrder || transType == FreeGoods || transType == Donations;
    if (!zeroCostAllowed && numberOf(check.unitCost).isZero()) {
        check.refusal = AddRefusal::ZeroUnitCost;
        return check;
    }
    // Tested last, without an early return, so the normalized boxes still come back with this
    // refusal.
    if (itemName.trimmed().isEmpty()) check.refusal = AddRefusal::NoItemName;
    return check;
}

QString addRefusalText(AddRefusal refusal) {
    switch (refusal) {
        case AddRefusal::ZeroQuantity: return QStringLiteral("Unable to add Zero Quantity to grid.");
        case AddRefusal::ZeroUnitCost: return QStringLiteral("Unable to add Zero Unit Cost to grid.");
        case AddRefusal::NoItemName: return QStringLiteral("Unable to add Itemname to grid.");
        case AddRefusal::None:
        // NoItemCode refuses silently, so it shares None's empty text.
        case AddRefusal::NoItemCode: break;
    }
    return {};
}

QString isFreeFor(int transType) { return transType == FreeGoods ? QStringLiteral("1") : QStringLiteral("0"); }

ReceivedCheck checkReceived(const QString& ordered, const QString& received) {
    ReceivedCheck check;
    const Decimal got = numberOf(received);
    // Blank or non-number text reads 0 and lands here too; the cell gets the ordered text back
    // untouched.
    if (got <= Decimal()) {
        check.kind = ReceivedCheck::Zero;
        check.received = ordered;
        return check;
    }
    // Compared against the full ordered value, not its whole part.
    if (got > numberOf(ordered)) {
        check.kind = ReceivedCheck::AboveOrdered;
        check.received = wholePart(ordered);
        return check;
    }
    check.received = wholePart(received);
    // Ordered 10.5 and received 3.9 give received "3" and back order 10 - 3 = "7".
    check.backOrder = plainNumber(numberOf(wholePart(ordered)) - numberOf(check.received));
    return check;
}

QString receivedRefusalText(ReceivedCheck::Kind kind) {
    switch (kind) {
        case ReceivedCheck::Zero: return QStringLiteral("Quantity of zero is not allowed");
        case ReceivedCheck::AboveOrdered:
            return QStringLiteral("The quantity received is greater than the quantity ordered.");
        case ReceivedCheck::Accepted: break;
    }
    return {};
}

// ---- Totals -------------------------------------------------------------------------

Decimal totalCost(const QVector<LineCells>& lines) {
    Decimal goods, labor;
    for (const LineCells& line : lines) {
        goods += numberOf(line.unitCost) * numberOf(line.received);
        // Labor counts once per line, not times the quantity; cells that are no number add 0.
        labor += numberOf(line.laborCost);
    }
    return goods + labor;
}

Footer computeFooter(const Decimal& gross, const QString& vatPercent, const QString& discountPercent,
                     const QString& fixedDiscount) {
    constexpr auto even = Rounding::HalfEven;
    Footer f;
    f.gross = gross.round(kMoneyScale, even);
    f.vatPercent = wholePercent(vatPercent);
    f.discountPercent = wholePercent(discountPercent);
    const Decimal fixed = numberOf(fixedDiscount).round(kFixedDiscountScale, even);
    // The whole percentage taken as a fraction of the gross, plus the fixed amount. Gross 1000.00,
    // 10 % and fixed 5 give a discount of 105.00.
    f.discount = (f.gross * Decimal::fromUnits(f.discountPercent, 2) + fixed).round(kMoneyScale, even);
    const Decimal discounted = f.gross - f.discount;
    const Decimal divisor = Decimal::fromUnits(f.vatPercent, 2) + Decimal(1);
    // A VAT of -100 % would divide by zero; nothing is contained then.
    f.vat = divisor.isZero() ? Decimal().round(kMoneyScale)
                             : (discounted - discounted.divide(divisor, 12, even)).round(kMoneyScale, even);
    // The net keeps the VAT inside it; it is not reduced by f.vat.
    f.net = discounted.round(kMoneyScale, even);
    return f;
}

}  // namespace fa::receiving
