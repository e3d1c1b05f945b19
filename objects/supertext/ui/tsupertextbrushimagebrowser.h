#pragma once
// The texture browser ("Load Texture Image"): places, folders and the picture files of the
// current folder, and a decorated text example showing the selected file as its texture.
#include "objects/supertext/tgsupertext.h"

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace orv {

class TSuperTextPreview;
class TWhatsThis;

class TSuperTextBrushImageBrowser : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kHelpContext = 40012;
    static QStringList FileMask();

    explicit TSuperTextBrushImageBrowser(QWidget* parent = nullptr);

    // The example the texture is shown on; the caller copies its sample into it first.
    TGSuperText& SuperTextExample() { return m_example; }

    void SetFolder(const QString& folder);
    QString Folder() const { return m_folder; }
    // Shows the file's folder and selects the file.
    bool SelectPath(const QString& path);
    // Selects a file of the list by name; false when it is not listed.
    bool SelectFile(const QString& name);
    // The selected file's full path, or empty.
    QString SelectedPath() const;

    QComboBox* PlacesBox() const { return m_places; }
    QListWidget* FolderList() const { return m_folders; }
    QListWidget* FileList() const { return m_files; }
    TWhatsThis* WhatsThis() const { return m_whatsThis; }

    // Shows "Error loading file!"; tests replace it.
    static std::function<void(QWidget* parent)> ShowLoadError;

private:
    void fileSelected();

    TGSuperText m_example;
    QString m_folder;
    QComboBox* m_places;
    QListWidget* m_folders;
    QListWidget* m_files;
    TSuperTextPreview* m_preview;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;
    TWhatsThis* m_whatsThis;
};

} // namespace orv
