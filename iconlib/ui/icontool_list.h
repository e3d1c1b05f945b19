#pragma once
// The icon list of the icon tool: every icon of one file at the icon size of the screen, three
// by three in view, and a drag started as soon as an icon is pressed.
//
// A drag carries the icon as a picture for a note: the icon's image for twice the list size
// (so that it prints sharp) and the size it takes on the page (the list size). Drops
// accept only drags of this program's icon list.
#include "iconlib/iconlibrary.h"

#include <QListWidget>
#include <optional>

class QMimeData;

namespace orv {

// What a dropped icon puts into a note.
struct IconDrop
{
    QImage image;   // the picture's pixels
    QSize pageSize; // its size on the page, page pixels
};

// The drag data of an icon, and the icon of drag data that came from this program's list
// (nullopt for anything else).
QMimeData* MakeIconMimeData(const IconDrop& drop);
std::optional<IconDrop> IconDropFromMime(const QMimeData* mime);

class TIconListBox : public QListWidget
{
    Q_OBJECT
public:
    // The icon size of the screen, in pixels: the size icons are listed and dropped at.
    static constexpr int kIconSize = 32;
    // A dropped icon holds this many times the pixels of its size on the page.
    static constexpr int kDropScale = 2;

    explicit TIconListBox(QWidget* parent = nullptr);

    // Lists the icons of a file; none when it holds none or cannot be read.
    void SetFileName(const QString& fileName);
    QString FileName() const { return m_fileName; }
    int NumberOfIcons() const { return count(); }
    // The name an icon is shown with (its tooltip): its resource name as words, else its number.
    static QString IconTitle(const QString& resourceName, int index);
    int ItemIndex() const { return currentRow(); }

    // The icon as listed, and what dropping it gives.
    QImage IconImage(int index) const;
    IconDrop DropFor(int index) const;

    // Starts the drag of an icon (a press on it does); returns when it ends.
    void StartIconDrag(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_fileName;
    IconLibrary m_library;
    QList<QImage> m_images;
};

} // namespace orv
