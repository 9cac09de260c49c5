#include "platform/ui/ColumnFit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVector>
#include <algorithm>

namespace fa::ui {

namespace {

const char* const kKeeperName = "columnKeeper";

// A figure longer than this is no number or date but a text of digits.
constexpr qsizetype kLongestFigure = 40;

// A word a date or a time may hold beside its figures: a month's name, long
// or short (in the workstation's language or in English), AM or PM.
bool isDateWord(QStringView word) {
    static QLocale wordsOf;   // the language the words were gathered for
    static QSet<QString> words;
    const QLocale here;
    if (words.isEmpty() || here != wordsOf) {
        wordsOf = here;
        words = {QStringLiteral("am"), QStringLiteral("pm")};
        for (const QLocale& locale : {here, QLocale::c()})
            for (int month = 1; month <= 12; ++month)
                for (const QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat})
                    words << locale.monthName(month, form).toCaseFolded()
                          << locale.standaloneMonthName(month, form).toCaseFolded();
    }
    return word.size() <= 12 && words.contains(word.toString().toCaseFolded());
}

// Watches one table and widens the columns whose headings or figures it
// would cut. Figures are measured in the rows in view, as they come into
// view (a list loaded, scrolled, a cell written, the view grown), so that a
// long list costs no more than a screenful.
class ColumnKeeper : public QObject {
public:
    explicit ColumnKeeper(QTableView* view) : QObject(view), m_viewObject(view), m_header(view->horizontalHeader()) {
        setObjectName(QLatin1String(kKeeperName));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        m_header->installEventFilter(this);
        connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int) { fit(section); });
        connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { refitAll(); });
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureInView(); });
        // Rows made lower bring more rows into view; a fill sets many heights
        // at once, so they are looked at once, after it.
        connect(view->verticalHeader(), &QHeaderView::sectionResized, this, [this] { measureInViewLater(); });
        if (QAbstractItemModel* model = view->model()) {
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation orientation, int first, int last) {
                        if (orientation != Qt::Horizontal) return;
                        for (int s = first; s <= last; ++s) fit(s);
                    });
            connect(model, &QAbstractItemModel::modelReset, this, [this] { refitAll(); });
            connect(model, &QAbstractItemModel::layoutChanged, this, [this] { refitAll(); });
            connect(model, &QAbstractItemModel::rowsInserted, this, [this] { measureInView(); });
            connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { measureInView(); });
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                        if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::FontRole))
                            return;
                        for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
                            take(c, topLeft.row(), bottomRight.row());
                            widen(c);
                        }
                    });
        }
        refitAll();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Polish:
            case QEvent::Show:
                if (const QTableView* v = view(); v && (watched == v || watched == v->horizontalHeader())) refitAll();
                break;
            case QEvent::Resize:
                if (const QTableView* v = view(); v && watched == v->viewport()) measureInView();
                break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The view while it is still a whole table; nullptr once its destruction
    // has begun. The keeper is the view's child and goes with its children,
    // after the table's own part (the viewport and the headers before it):
    // the events and signals that still come then must not reach the view as
    // a table, so the keeper asks what the object still is before it looks.
    QTableView* view() const { return qobject_cast<QTableView*>(m_viewObject); }

    // The section the header stretches to its end, if it does.
    int stretchedSection() const {
        if (!m_header->stretchLastSection()) return -1;
        for (int visual = m_header->count() - 1; visual >= 0; --visual) {
            const int logical = m_header->logicalIndex(visual);
            if (!m_header->isSectionHidden(logical)) return logical;
        }
        return -1;
    }

    // Whether the keeper sizes the column: shown, of a width given by the
    // window or the default.
    bool sized(int section) const {
        if (section < 0 || section >= m_header->count() || m_header->isSectionHidden(section)) return false;
        if (m_header->sectionSize(section) <= 0) return false;   // a column of width 0 stays hidden
        const QHeaderView::ResizeMode mode = m_header->sectionResizeMode(section);
        if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents) return false;
        return section != stretchedSection();
    }

    // The first and last rows in view (last < first for none).
    static std::pair<int, int> rowsInView(const QTableView& view) {
        const int count = view.model()->rowCount();
        if (count == 0) return {0, -1};
        const int first = std::max(view.rowAt(0), 0);
        const int bottom = view.viewport()->height() - 1;
        const int last = bottom < 0 ? first : view.rowAt(bottom);
        return {first, last < 0 ? count - 1 : last};
    }

    // Takes the figures of rows first .. last of a shown column, those in
    // view, into its widest.
    void take(int section, int first, int last) {
        const QTableView* v = view();
        if (!v || !v->model() || !sized(section)) return;
        if (section >= m_widest.size()) m_widest.resize(section + 1, 0);
        const auto [top, bottom] = rowsInView(*v);
        const QAbstractItemModel* model = v->model();
        int& widest = m_widest[section];
        for (int row = std::max(first, top); row <= std::min(last, bottom); ++row) {
            const QModelIndex index = model->index(row, section);
            if (isFigure(model->data(index, Qt::DisplayRole).toString()))
                widest = std::max(widest, cellWidth(*v, index));
        }
    }

    // Widens a shown column to its heading and its widest figure seen.
    void widen(int section) {
        const QTableView* v = view();
        if (m_fitting || !v || !v->model() || !sized(section)) return;
        const int needed = std::max(headingWidth(*m_header, section), m_widest.value(section));
        if (m_header->sectionSize(section) >= needed) return;
        m_fitting = true;
        m_header->resizeSection(section, needed);
        m_fitting = false;
    }

    // A column shown, given a width or a heading: measured in view, widened.
    void fit(int section) {
        const QTableView* v = view();
        if (m_fitting || !v || !v->model()) return;
        const auto [first, last] = rowsInView(*v);
        take(section, first, last);
        widen(section);
    }

    void measureInView() {
        const QTableView* v = view();
        if (!v || !v->model()) return;
        for (int s = 0; s < m_header->count(); ++s) fit(s);
    }

    void measureInViewLater() {
        if (m_measureQueued) return;
        m_measureQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_measureQueued = false;
                measureInView();
            },
            Qt::QueuedConnection);
    }

    // Forgets the figures seen (new rows, a new font) and measures again.
    void refitAll() {
        if (!view()) return;
        m_widest.fill(0);
        measureInView();
    }

    QObject* const m_viewObject;   // the view, to be asked what it still is
    QHeaderView* const m_header;
    QVector<int> m_widest;   // by column: the widest figure in the rows seen
    bool m_fitting = false;
    bool m_measureQueued = false;
};

}  // namespace

int headingWidth(const QHeaderView& header, int section) {
    const QAbstractItemModel* model = header.model();
    if (!model || section < 0 || section >= header.count()) return 0;
    const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (text.trimmed().isEmpty()) return 0;
    QFont font = header.font();
    const QVariant own = model->headerData(section, header.orientation(), Qt::FontRole);
    if (own.isValid() && own.canConvert<QFont>()) font = own.value<QFont>().resolve(font);
    // The header draws its text inside a margin on either side (and leaves
    // room for a sort arrow when it shows one); a narrower column cuts it.
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int width = QFontMetrics(font).size(0, text).width() + 2 * margin;
    if (header.isSortIndicatorShown()) width += header.height() / 2 + 2 * margin;
    // One pixel either side for the line between two headings.
    return width + 2;
}

bool isFigure(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty() || text.size() > kLongestFigure) return false;
    // Most texts of a list are names: no digit, no figure.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isLetter()) {
            qsizetype end = i;
            while (end < text.size() && text[end].isLetter()) ++end;
            if (!isDateWord(text.mid(i, end - i))) return false;
            i = end;
            continue;
        }
        if (!c.isDigit() && !QStringView(u",.-+/:()% ").contains(c)) return false;
        ++i;
    }
    return true;
}

int cellWidth(const QTableView& view, const QModelIndex& index) {
    const QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
    if (!delegate) return 0;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = &view;
    option.textElideMode = view.textElideMode();
    if (view.wordWrap()) option.features |= QStyleOptionViewItem::WrapText;
    // The grid line takes a pixel of the column.
    return delegate->sizeHint(option, index).width() + (view.showGrid() ? 1 : 0);
}

void keepColumnsWhole(QTableView* view) {
    if (!view || view->findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly)) return;
    new ColumnKeeper(view);
}

}  // namespace fa::ui
