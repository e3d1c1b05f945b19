#pragma once
// The lists of the recurring date dialogs, drawn by the program: each item shows the display
// text of a store line (EntryDisplayText), in Arial 9 pt on 16-pixel rows.
//
// A plain list (the editor's) draws the text at the item's left edge on the normal or the
// selection colours. A check list (holiday picker, selection dialog) lets several items be
// selected: a selected item shows a 16 x 16 check mark at its left edge, the text starts
// 5 pixels right of it, and the item that has the focus is drawn white on black (with the
// check mark inverted) while all others are black on the window colour.
#include <QListWidget>
#include <QPixmap>

namespace orv {

// The check-mark pictures: black on clear, and white on clear for the black focused row.
QPixmap CheckMarkPicture(bool inverted);

class RecurringListBox : public QListWidget
{
    Q_OBJECT
public:
    enum class Style { Plain, CheckList };
    static constexpr int kRowHeight = 16;
    static constexpr int kPictureSize = 16;
    static constexpr int kTextGap = 5;

    explicit RecurringListBox(Style style, QWidget* parent = nullptr);

    // Replaces the items by store lines; each item keeps its line (Qt::UserRole) and shows
    // its display text.
    void SetLines(const QStringList& lines);
    QString LineAt(int row) const;
    // The lines of the selected items, in list order.
    QStringList SelectedLines() const;
    bool AnySelected() const;
    void SetAllSelected(bool selected);

    Style ListStyle() const { return m_style; }

private:
    Style m_style;
};

} // namespace orv
