#pragma once
// The image browser ("Load Image File "): places and folders on the left, the image files of
// the current folder, a preview with Stretch and AutoSize, and Ok, Cancel, Help and
// "What's this?".
#include "objects/image/tgimage.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;

namespace orv {

class TWhatsThis;
class TImagePreview;

class TGImageBrowser : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40003;
    // The file names listed: every kind of picture file the image object reads.
    static QStringList FileMask();

    explicit TGImageBrowser(QWidget* parent = nullptr);

    // Shows the folder (the browser opens in the folder it was last left in, at first in the
    // current directory).
    void SetFolder(const QString& folder);
    QString Folder() const { return m_folder; }
    // Selects a file of the list by name; false when it is not listed.
    bool SelectFile(const QString& name);
    // The selected file's full path, or empty.
    QString SelectedPath() const;

    // The preview's picture, and why the selected file could not be read (empty when it
    // could), which the browser shows under the preview.
    const TPicture& PreviewPicture() const { return m_picture; }
    QString PreviewError() const { return m_error; }
    QLabel* StatusLine() const { return m_status; }

    QCheckBox* StretchBox() const { return m_stretch; }
    QCheckBox* AutoSizeBox() const { return m_autoSize; }
    QComboBox* PlacesBox() const { return m_places; }
    QListWidget* FolderList() const { return m_folders; }
    QListWidget* FileList() const { return m_files; }
    TImagePreview* Preview() const { return m_preview; }
    QScrollArea* PreviewArea() const { return m_area; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }
    QPushButton* OkButton() const { return m_ok; }

    // Runs the browser for an image object (the image's LoadImageFromDisk flow). OK on a file
    // that cannot be read says so once, naming the file and the reason, and hands back the
    // options with the error.
    static bool Execute(QWidget* parent, TImageChoice& choice);

    // Shows that a chosen file cannot be read (an error box); tests replace it.
    static std::function<void(QWidget* parent, const QString& message)> ShowLoadError;

private:
    void fillFolders();
    void fillFiles();
    void fileSelected();
    void stretchClicked();
    void autoSizeClicked();
    void layoutPreview();

    QString m_folder;
    TPicture m_picture;
    QString m_error;
    QComboBox* m_places;
    QListWidget* m_folders;
    QListWidget* m_files;
    QScrollArea* m_area;
    TImagePreview* m_preview;
    QLabel* m_status;
    QCheckBox* m_stretch;
    QCheckBox* m_autoSize;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;
};

// Installs the browser as the image object's dialog.
void InstallImageDialogs();

} // namespace orv
