/*
 * A dialog for choosing a texture picture. The places box and the folder list both move through
 * folders with SetFolder, and the file list shows only files that match FileMask. Picking a file
 * loads it into the example decorated text, so the preview shows the letters filled with it, and
 * activating a file accepts the dialog. SelectPath sets the starting choice and SelectedPath reads
 * back the result.
 */
#include "objects/supertext/ui/tsupertextbrushimagebrowser.h"

#include "objects/image/ui/folderlists.h"
#include "objects/label/ui/dialogplacement.h"
#include "objects/supertext/ui/supertextpreview.h"
#include "pictures/picturefile.h"
#include "widgets/dialogbuttons.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

// Can be replaced or emptied; fileSelected calls it only when it is set.
std::function<void(QWidget* parent)> TSuperTextBrushImageBrowser::ShowLoadError =
    [](QWidget* parent) {
        QMessageBox::critical(parent, QStringLiteral("Error"),
                              QStringLiteral("Error loading file!"));
    };

QStringList TSuperTextBrushImageBrowser::FileMask()
{
    return {QStringLiteral("*.BMP"), QStringLiteral("*.DIB"), QStringLiteral("*.JPG"),
            QStringLiteral("*.JIF"), QStringLiteral("*.PCX"), QStringLiteral("*.RLE"),
            QStringLiteral("*.TGA"), QStringLiteral("*.ICO")};
}

TSuperTextBrushImageBrowser::TSuperTextBrushImageBrowser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Load Texture Image"));
    setFixedSize(596, 285);

    // Places stand where drives stood.
    m_places = new QComboBox(this);
    FillPlaces(m_places);
    // Each place entry keeps its folder path in its item data.
    connect(m_places, &QComboBox::activated, this,
            [this](int i) { SetFolder(m_places->itemData(i).toString()); });
    m_folders = new QListWidget(this);
    // The entry's text is taken relative to the current folder, and SetFolder turns the result
    // into a canonical path.
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        SetFolder(QDir(m_folder).absoluteFilePath(item->text()));
    });
    m_files = new QListWidget(this);
    // Every change of the current row loads the picture, so moving through the list previews each
    // file in turn.
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { fileSelected(); });
    connect(m_files, &QListWidget::itemActivated, this, [this] { accept(); });

    // The example needs bounds before the preview first paints it.
    m_example.SetBounds(0, 0, 100, 100);
    m_example.Loaded();
    m_preview = new TSuperTextPreview(&m_example, this);
    m_preview->setMinimumSize(220, 120);

    std::tie(m_ok, m_cancel, m_help, m_whatsThis) = MakeDialogButtons(this, kHelpContext);

    auto* left = new QVBoxLayout;
    left->addWidget(m_places);
    left->addWidget(m_folders, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Files:"), this));
    middle->addWidget(m_files, 1);
    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(m_ok);
    right->addWidget(m_cancel);
    right->addWidget(m_help);
    right->addWidget(m_whatsThis->PointerButton(), 0, Qt::AlignRight);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 3);
    row->addLayout(middle, 3);
    row->addWidget(m_preview, 5);
    row->addLayout(right, 2);

    m_whatsThis->Add({
        {m_folders, QStringLiteral("Click here to select a directory")},
        {m_places, QStringLiteral("Click here to select a drive")},
        {m_files, QStringLiteral("Click here to select a file")},
    });

    // Opens in the process's current folder.
    SetFolder(QDir::currentPath());
    CenterOverParent(this);
    // Undoes the most recent application override cursor, so the dialog does not show under it.
    QApplication::restoreOverrideCursor();
}

void TSuperTextBrushImageBrowser::SetFolder(const QString& folder)
{
    // canonicalPath is empty for a folder that does not exist, and then the view stays as it was.
    const QString path = QDir(folder).canonicalPath();
    if (path.isEmpty())
        return;
    m_folder = path;
    FillFolderList(m_folders, m_folder);
    // Blocking signals keeps the refill from changing the current row and loading a picture before
    // the user picks one.
    m_files->blockSignals(true);
    FillFileList(m_files, m_folder, FileMask());
    m_files->blockSignals(false);
}

bool TSuperTextBrushImageBrowser::SelectPath(const QString& path)
{
    const QFileInfo info(path);
    // Moves to the file's folder first, so the result is true only when that name is listed there.
    SetFolder(info.absolutePath());
    return SelectFile(info.fileName());
}

bool TSuperTextBrushImageBrowser::SelectFile(const QString& name)
{
    return SelectListedFile(m_files, name);
}

QString TSuperTextBrushImageBrowser::SelectedPath() const
{
    return SelectedFilePath(m_files, m_folder);
}

void TSuperTextBrushImageBrowser::fileSelected()
{
    const QString path = SelectedPath();
    if (path.isEmpty())
        return;
    // Every kind the mask lists is a bitmap; an icon becomes a bitmap of its own size.
    TPictureFile file;
    QString error;
    // A wait cursor is shown for the load and removed before any error message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A file that loads but gives a null bitmap counts as a failure.
    const bool ok = LoadPictureFile(path, &file, &error) && !file.bitmap.isNull();
    QApplication::restoreOverrideCursor();
    if (ok) {
        m_example.SetImage(TSuperTextBitmap::FromImage(file.bitmap));
    } else {
        m_example.SetImage(TSuperTextBitmap());
        // Every file that cannot be read says so, not only bitmaps: an empty texture alone
        // would look like a picture without content.
        if (ShowLoadError)
            ShowLoadError(this);
    }
    // The example's picture changed, so the preview must repaint.
    m_preview->update();
    // Gives focus back to the list, for example after the error box closes, but only while the
    // dialog is visible and the list is enabled.
    if (m_files->isEnabled() && isVisible())
        m_files->setFocus();
}

} // namespace orv
