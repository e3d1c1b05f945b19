#include "iconlib/ui/icontool_list.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace orv {

namespace {

const QString kIconMime = QStringLiteral("application/x-orvanel-icon");
// Pictures larger than this from outside a drag are no icon of ours.
constexpr int kMaxDropSide = 1024;

// Fits an image into a square of `side` pixels, keeping its proportions; smaller images stay.
QImage fitted(const QImage& image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QMimeData* MakeIconMimeData(const IconDrop& drop)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The process id tells this program's drags from another program's.
    out << quint64(QCoreApplication::applicationPid()) << drop.pageSize << drop.image;
    auto* mime = new QMimeData;
    mime->setData(kIconMime, bytes);
    return mime;
}

std::optional<IconDrop> IconDropFromMime(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kIconMime))
        return std::nullopt;
    QDataStream in(mime->data(kIconMime));
    quint64 pid = 0;
    IconDrop drop;
    in >> pid >> drop.pageSize >> drop.image;
    if (in.status() != QDataStream::Ok || pid != quint64(QCoreApplication::applicationPid()) ||
        drop.image.isNull() || drop.image.width() > kMaxDropSide ||
        drop.image.height() > kMaxDropSide || drop.pageSize.isEmpty())
        return std::nullopt;
    return drop;
}

namespace {

// Draws an item as its icon centred in its cell, on a light frame when it is selected.
class IconDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QRect cell = option.rect.adjusted(1, 1, -1, -1);
        if (option.state & QStyle::State_Selected) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            QColor c = option.palette.color(QPalette::Highlight);
            c.setAlpha(60);
            p->setBrush(c);
            p->setPen(option.palette.color(QPalette::Highlight));
            p->drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p->restore();
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QSize size = option.decorationSize;
        icon.paint(p, QRect(cell.center() - QPoint(size.width() / 2, size.height() / 2), size));
    }
};

} // namespace

TIconListBox::TIconListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new IconDelegate(this));
    setObjectName(QStringLiteral("IconListBox"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(kIconSize, kIconSize));
    setUniformItemSizes(true);
    setSpacing(0);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setDragEnabled(false); // the drag starts on the press, not after a move
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

QString TIconListBox::IconTitle(const QString& resourceName, int index)
{
    // A library names its icons by resource name ("BIRTHDAY_CAKE") or only by number.
    bool number = false;
    resourceName.toInt(&number);
    if (resourceName.isEmpty() || number)
        return QStringLiteral("Icon %1").arg(index + 1);
    QString title = resourceName.toLower();
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    title[0] = title[0].toUpper();
    return title;
}

void TIconListBox::SetFileName(const QString& fileName)
{
    m_fileName = fileName;
    clear();
    m_images.clear();
    m_library.Close();
    if (fileName.isEmpty() || !m_library.OpenFile(fileName))
        return;
    const QSize size(kIconSize, kIconSize);
    for (int i = 0; i < m_library.NumberOfIcons(); ++i) {
        QImage image = m_library.DecodeBest(i, size);
        if (image.isNull())
            continue;
        if (image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString(), this);
        item->setData(Qt::UserRole, i);
        item->setToolTip(IconTitle(m_library.Icons().at(i).name, i));
        item->setSizeHint(gridSize());
        m_images.append(image);
    }
}

QImage TIconListBox::IconImage(int index) const
{
    return m_images.value(index);
}

IconDrop TIconListBox::DropFor(int index) const
{
    const QImage listed = IconImage(index);
    if (listed.isNull())
        return {};
    const QListWidgetItem* it = item(index);
    const int icon = it->data(Qt::UserRole).toInt();
    // Twice the listed size: sharp on paper (a third of an inch at 192 dots per inch), while
    // a note stays small (its RTF carries every picture twice: as PNG and as a metafile).
    QImage image =
        m_library.DecodeBest(icon, QSize(kDropScale * kIconSize, kDropScale * kIconSize));
    image = image.isNull() ? listed : fitted(image, kDropScale * kIconSize);
    if (image.width() < listed.width())
        image = listed;
    return {image, listed.size()};
}

void TIconListBox::StartIconDrag(int index)
{
    const IconDrop drop = DropFor(index);
    if (drop.image.isNull())
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeIconMimeData(drop));
    drag->setPixmap(QPixmap::fromImage(IconImage(index)));
    drag->setHotSpot(QPoint(kIconSize / 2, kIconSize / 2));
    drag->exec(Qt::CopyAction);
}

void TIconListBox::mousePressEvent(QMouseEvent* e)
{
    QListWidgetItem* it = itemAt(e->position().toPoint());
    if (!it || e->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(e);
        return;
    }
    setCurrentItem(it);
    StartIconDrag(row(it));
}

void TIconListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // Three columns and three rows fill the view.
    const QSize cell(viewport()->width() / 3, viewport()->height() / 3);
    if (cell.isValid() && cell != gridSize()) {
        setGridSize(cell);
        for (int i = 0; i < count(); ++i)
            item(i)->setSizeHint(cell);
    }
}

} // namespace orv
