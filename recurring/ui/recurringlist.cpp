/*
 * Shows store lines in a list widget. Each item displays the line's EntryDisplayText and carries
 * the untouched line in Qt::UserRole, so LineAt and SelectedLines return lines exactly as given. A
 * private delegate paints in one of two styles. Plain uses the palette's highlight colors.
 * CheckList draws a CheckMarkPicture tick on selected rows and paints the current row white on
 * black. The check-list style also switches the widget to multiple selection, where a click
 * toggles a single row.
 */
#include "recurring/ui/recurringlist.h"

#include "recurring/formula.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace orv {

namespace {

// A tick, row by row: '#' is ink.
constexpr const char* kCheckMark[16] = {
    "................", "................", "................", "............##..",
    "...........###..", "..........###...", ".........###....", "..##....###.....",
    "..###..###......", "...######.......", "....####........", ".....##.........",
    "................", "................", "................", "................",
};

// Sizes and paints rows for one style; the list creates it with itself as parent.
class ItemDelegate : public QStyledItemDelegate
{
public:
    ItemDelegate(RecurringListBox::Style style, QObject* parent)
        : QStyledItemDelegate(parent), m_style(style)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Keyword lines show all their 120 columns; the blanks at the end take no room.
        QString text = index.data(Qt::DisplayRole).toString();
        while (text.endsWith(u' '))
            text.chop(1);
        // The 4 pixels are a margin; the check-list style adds room for the tick and the gap, the
        // same offset paint uses for the text.
        int width = option.fontMetrics.horizontalAdvance(text) + 4;
        if (m_style == RecurringListBox::Style::CheckList)
            width += RecurringListBox::kPictureSize + RecurringListBox::kTextGap;
        // Row height is fixed whatever the font, which fits the uniform item sizes the list sets.
        return QSize(width, RecurringListBox::kRowHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        if (m_style == RecurringListBox::Style::Plain) {
            const QPalette::ColorGroup group =
                option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
            painter->fillRect(
                r, option.palette.brush(group, selected ? QPalette::Highlight : QPalette::Base));
            painter->setPen(
                option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        } else {
            const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
            // The view's current index, not the selection, decides the inverted look, and a
            // delegate used outside a view never inverts.
            const bool focused = view && view->currentIndex() == index;
            painter->fillRect(r,
                              focused ? QColor(Qt::black) : option.palette.color(QPalette::Base));
            if (selected)
                painter->drawPixmap(r.left(), r.top() + (r.height() - 16) / 2,
                                    CheckMarkPicture(focused));
            // The pen follows the fill: white on the black current row, black elsewhere.
            painter->setPen(focused ? Qt::white : Qt::black);
            const QRect textRect =
                r.adjusted(RecurringListBox::kPictureSize + RecurringListBox::kTextGap, 0, 0, 0);
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              text);
        }
        painter->restore();
    }

private:
    RecurringListBox::Style m_style;
};

} // namespace

QPixmap CheckMarkPicture(bool inverted)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A transparent background lets only the inked cells cover the row's fill.
    image.fill(Qt::transparent);
    const QRgb ink = inverted ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (kCheckMark[y][x] == '#')
                image.setPixel(x, y, ink);
    return QPixmap::fromImage(image);
}

RecurringListBox::RecurringListBox(Style style, QWidget* parent)
    : QListWidget(parent), m_style(style)
{
    setItemDelegate(new ItemDelegate(style, this));
    // Single selection in the plain style keeps at most one row chosen.
    setSelectionMode(style == Style::CheckList ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    QPalette pal = palette();
    // Text is fixed to black, matching the pen of the check-list painting.
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
}

void RecurringListBox::SetLines(const QStringList& lines)
{
    // Clearing first makes each call replace the rows rather than add to them.
    clear();
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(EntryDisplayText(line), this);
        // The raw line is kept because the displayed text is trimmed and described and cannot be
        // turned back into it.
        item->setData(Qt::UserRole, line);
    }
}

QString RecurringListBox::LineAt(int row) const
{
    const QListWidgetItem* it = item(row);
    // A row outside the list gives an empty string.
    return it ? it->data(Qt::UserRole).toString() : QString();
}

QStringList RecurringListBox::SelectedLines() const
{
    QStringList lines;
    // Walking the rows makes the result follow list order.
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            lines << LineAt(row);
    return lines;
}

bool RecurringListBox::AnySelected() const
{
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            return true;
    return false;
}

void RecurringListBox::SetAllSelected(bool selected)
{
    // selectAll only selects in multiple or extended selection, so in the plain style this selects
    // nothing.
    if (selected)
        selectAll();
    else
        clearSelection();
}

} // namespace orv
