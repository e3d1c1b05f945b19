#pragma once
// The lists of the picture browsers: places where drives stood, the folders of a folder and
// the picture files in it.
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace orv {

// The home folder, the usual picture folders, the root and the mounted volumes; each item's
// data is its path.
void FillPlaces(QComboBox* places);
// ".." (except at the root) and the folder's subfolders by name.
void FillFolderList(QListWidget* list, const QString& folder);
// The folder's files whose names end like one of the masks ("*.BMP"), in any case, by name;
// nothing selected.
void FillFileList(QListWidget* list, const QString& folder, const QStringList& mask);

// Selects the listed file of that name; false when it is not listed.
bool SelectListedFile(QListWidget* list, const QString& name);
// The full path of the selected file of a folder's list, or empty.
QString SelectedFilePath(const QListWidget* list, const QString& folder);

} // namespace orv
