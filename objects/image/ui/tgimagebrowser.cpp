/*
 * Builds and runs the image browser dialog. The place box and folder list choose a folder, the
 * file list shows that folder's picture files, and selecting a file loads it into the preview.
 * SetFolder refills both lists and clears the preview. A file selection stores the loaded picture
 * or the load error, then lays out the preview. Stretch and AutoSize exclude each other and decide
 * whether the scroll area resizes the preview. Execute runs the dialog modally and copies the
 * outcome into the caller's choice, and InstallImageDialogs makes it the image object's browse
 * hook.
 */
#include "objects/image/ui/tgimagebrowser.h"

#include "objects/image/ui/folderlists.h"
#include "objects/image/ui/imagepreview.h"
#include "objects/label/ui/dialogplacement.h"
#include "pictures/picturefile.h"
#include "widgets/dialogbuttons.h"
#include "widgets/helpwindow.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

// This is a replaceable function object; Execute checks that it is set before calling it.
std::function<void(QWidget* parent, const QString& message)> TGImageBrowser::ShowLoadError =
    [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QStringLiteral("Error"), message);
    };

namespace {

// The folder the browser was last left in; it opens there next time.
QString& lastFolder()
{
    // A function-local static, so one folder is shared by every browser in the process and
    // outlives each dialog.
    static QString folder;
    return folder;
}

} // namespace

QStringList TGImageBrowser::FileMask()
{
    // FillFileList compares these by suffix without regard to case, so they also match lowercase
    // names.
    return {QStringLiteral("*.BMP"), QStringLiteral("*.DIB"), QStringLiteral("*.JPG"),
            QStringLiteral("*.JIF"), QStringLiteral("*.GIF"), QStringLiteral("*.PCX"),
            QStringLiteral("*.RLE"), QStringLiteral("*.TGA"), QStringLiteral("*.PNG"),
            QStringLiteral("*.ICO"), QStringLiteral("*.WMF"), QStringLiteral("*.EMF"),
            QStringLiteral("*.SVG")};
}

TGImageBrowser::TGImageBrowser(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Load Image File "));
    setFixedSize(592, 300);

    // Places stand where drives stood.
    m_places = new QComboBox(this);
    m_places->setObjectName(QStringLiteral("DriveComboBox1"));
    FillPlaces(m_places);
    // Each place item's data holds its path, so activating an item opens that folder.
    connect(m_places, &QComboBox::activated, this,
            [this](int i) { SetFolder(m_places->itemData(i).toString()); });

    m_folders = new QListWidget(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // ".." resolves to the parent through absoluteFilePath, and SetFolder then canonicalizes
        // it: "/home/a/.." becomes "/home".
        SetFolder(QDir(m_folder).absoluteFilePath(item->text()));
    });
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    // Every change of current row loads the file. fillFiles blocks this signal while it rebuilds
    // the list, so refilling loads nothing.
    connect(m_files, &QListWidget::currentRowChanged, this, [this] { fileSelected(); });
    // Double-click or Enter on a file accepts the dialog with that file selected.
    connect(m_files, &QListWidget::itemActivated, this, [this] { accept(); });

    m_preview = new TImagePreview;
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_area = new QScrollArea(this);
    m_area->setWidget(m_preview);
    // The scroll area starts out not resizing its widget; layoutPreview switches this according to
    // AutoSize.
    m_area->setWidgetResizable(false);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLine"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: #b00000"));

    auto* options = new QGroupBox(QStringLiteral(" Options "), this);
    m_stretch = new QCheckBox(QStringLiteral("Stretch"), options);
    m_stretch->setToolTip(QStringLiteral("Stretch image to max display size"));
    m_autoSize = new QCheckBox(QStringLiteral("AutoSize"), options);
    m_autoSize->setToolTip(QStringLiteral("AutoSize TImage"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(m_stretch);
    optionsLayout->addWidget(m_autoSize);
    connect(m_stretch, &QCheckBox::clicked, this, [this] { stretchClicked(); });
    connect(m_autoSize, &QCheckBox::clicked, this, [this] { autoSizeClicked(); });

    std::tie(m_ok, m_cancel, m_help, m_whatsThis) = MakeDialogButtons(this, kHelpContext);

    auto* left = new QVBoxLayout;
    left->addWidget(m_places);
    left->addWidget(m_folders, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Files:"), this));
    middle->addWidget(m_files, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addStretch();
    right->addWidget(m_ok);
    right->addWidget(m_cancel);
    right->addWidget(m_help);
    right->addWidget(m_whatsThis->PointerButton(), 0, Qt::AlignRight);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left, 3);
    row->addLayout(middle, 3);
    auto* preview = new QVBoxLayout;
    preview->addWidget(m_area, 1);
    preview->addWidget(m_status);
    row->addLayout(preview, 4);
    row->addLayout(right, 2);

    m_whatsThis->Add({
        {m_stretch, QStringLiteral("Check here to indicate that the image should automatically "
                                   "stretch or shrink to fit the size of the frame")},
        {m_autoSize, QStringLiteral("Check here to indicate that the image should automatically "
                                    "stretch or shrink to its actual size")},
        {m_folders, QStringLiteral("Click here to select a directory")},
        {m_places, QStringLiteral("Click here to select a drive")},
        {m_files, QStringLiteral("Click here to select a file")},
    });

    QApplication::restoreOverrideCursor();
    // The browser opens in the last folder if it still exists, and otherwise in the process's
    // current directory.
    SetFolder(lastFolder().isEmpty() || !QDir(lastFolder()).exists() ? QDir::currentPath()
                                                                     : lastFolder());
    CenterOverParent(this);
}

void TGImageBrowser::SetFolder(const QString& folder)
{
    // canonicalPath is empty for a folder that does not exist, so a bad path leaves the browser
    // where it was.
    const QString path = QDir(folder).canonicalPath();
    if (path.isEmpty())
        return;
    m_folder = path;
    // The folder is remembered at once, so the next browser opens here even when this one is
    // cancelled.
    lastFolder() = path;
    fillFolders();
    fillFiles();
}

void TGImageBrowser::fillFolders()
{
    FillFolderList(m_folders, m_folder);
}

void TGImageBrowser::fillFiles()
{
    // Clearing the list and resetting its row would otherwise run fileSelected for rows of the old
    // or new list.
    m_files->blockSignals(true);
    FillFileList(m_files, m_folder, FileMask());
    m_files->blockSignals(false);
    // The previous file's picture, error and status line belong to the old list, so they are
    // dropped with it.
    m_picture = TPicture();
    m_error.clear();
    m_status->clear();
    m_preview->SetPicture(m_picture);
}

bool TGImageBrowser::SelectFile(const QString& name)
{
    return SelectListedFile(m_files, name);
}

QString TGImageBrowser::SelectedPath() const
{
    return SelectedFilePath(m_files, m_folder);
}

void TGImageBrowser::fileSelected()
{
    const QString path = SelectedPath();
    // The path is empty when no row is current, such as the row -1 that FillFileList leaves.
    if (path.isEmpty())
        return;
    TPictureFile file;
    m_error.clear();
    // A wait cursor shows while the file is decoded and is restored right after, whatever the
    // result.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = LoadPictureFile(path, &file, &m_error);
    QApplication::restoreOverrideCursor();
    if (ok) {
        m_picture = TPicture::FromFile(file);
    } else {
        m_picture = TPicture();
        // LoadPictureFile may fail without giving a reason; a generic one keeps both the status
        // line and Execute's message from being blank.
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file could not be read.");
    }
    // An empty preview alone would look like a picture without content: the reason shows
    // under it while the file is selected.
    m_status->setText(ok ? QString() : QStringLiteral("Cannot read this file: %1").arg(m_error));
    m_preview->SetPicture(m_picture);
    layoutPreview();
}

void TGImageBrowser::stretchClicked()
{
    // Stretch and AutoSize exclude each other: checking one unchecks the other.
    if (m_stretch->isChecked())
        m_autoSize->setChecked(false);
    layoutPreview();
}

void TGImageBrowser::autoSizeClicked()
{
    if (m_autoSize->isChecked())
        m_stretch->setChecked(false);
    layoutPreview();
}

void TGImageBrowser::layoutPreview()
{
    // Auto-sized, the preview keeps the picture's size and the box scrolls; otherwise it
    // fills the box, stretched or drawn at its own size in the corner.
    m_preview->SetStretch(m_stretch->isChecked());
    // Auto-sizing needs a decoded picture with a width. Otherwise the scroll area sizes the
    // preview to fit.
    if (m_autoSize->isChecked() && !m_picture.IsEmpty() && m_picture.Width() > 0) {
        m_area->setWidgetResizable(false);
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("StatusLine"));
        m_status->setWordWrap(true);
        m_status->setStyleSheet(QStringLiteral("color: #b00000"));
        m_preview->resize(m_picture.Width(), m_picture.Height());
    } else {
        m_area->setWidgetResizable(true);
    }
    m_preview->update();
}

bool TGImageBrowser::Execute(QWidget* parent, TImageChoice& choice)
{
    TGImageBrowser dialog(parent);
    // setChecked does not emit clicked, so each handler is called by hand. Because of this order,
    // when both options come in set, AutoSize wins and Stretch ends up unchecked.
    dialog.m_stretch->setChecked(choice.stretch);
    dialog.stretchClicked();
    dialog.m_autoSize->setChecked(choice.autoSize);
    dialog.autoSizeClicked();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // OK with no file selected returns true with fileChosen false and leaves the picture and
    // options in the choice untouched.
    choice.fileChosen = !dialog.SelectedPath().isEmpty();
    if (!choice.fileChosen)
        return true;
    choice.picture = dialog.m_picture;
    // An error is handed back only when no picture came out; a picture that loaded carries no
    // error.
    choice.error = dialog.m_picture.IsEmpty() ? dialog.m_error : QString();
    // The message names only the file, not its folder.
    if (!choice.error.isEmpty() && ShowLoadError)
        ShowLoadError(parent,
                      QStringLiteral("Cannot read \"%1\":\n%2\n\nThe picture stays as it was.")
                          .arg(QFileInfo(dialog.SelectedPath()).fileName(), choice.error));
    // The options are copied back only when a file was chosen.
    choice.stretch = dialog.m_stretch->isChecked();
    choice.autoSize = dialog.m_autoSize->isChecked();
    return true;
}

void InstallImageDialogs()
{
    // The image object passed in is not used; the dialog's parent is whichever window is active.
    TGImage::BrowseHook = [](TGImage&, TImageChoice& choice) {
        return TGImageBrowser::Execute(QApplication::activeWindow(), choice);
    };
}

} // namespace orv
