/*
 * Fills the browser's place box, folder list and file list from the file system, and turns the
 * file list's selection back into a full path. The folder and file fills clear their widget first,
 * so each call replaces what was shown. The place box is not cleared; a path that is already an
 * item's data is skipped instead. The file list keeps only names that end in a mask's suffix,
 * compared without regard to case.
 */
#include "objects/image/ui/folderlists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>
#include <QStorageInfo>

namespace orv {

void FillPlaces(QComboBox* places)
{
    // A place is added only when its path is non-empty, exists and is not yet any item's data, so
    // an unset standard location adds nothing and a location equal to Home is not listed twice.
    auto addPlace = [places](const QString& label, const QString& path) {
        if (!path.isEmpty() && QDir(path).exists() && places->findData(path) < 0)
            places->addItem(label, path);
    };
    addPlace(QStringLiteral("Home"), QDir::homePath());
    addPlace(QStringLiteral("Pictures"),
             QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    addPlace(QStringLiteral("Documents"),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    addPlace(QStringLiteral("Desktop"),
             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    addPlace(QStringLiteral("/"), QDir::rootPath());
    // Only valid, ready volumes mounted under /media are listed, each labelled with its display
    // name.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && volume.rootPath().startsWith("/media"))
            addPlace(volume.displayName(), volume.rootPath());
}

void FillFolderList(QListWidget* list, const QString& folder)
{
    list->clear();
    QDir dir(folder);
    // The root has no parent to go up to, so it gets no ".." entry.
    if (!dir.isRoot())
        list->addItem(QStringLiteral(".."));
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        list->addItem(name);
}

void FillFileList(QListWidget* list, const QString& folder, const QStringList& mask)
{
    list->clear();
    // Linux names keep their case: the mask matches any case, as on the systems the pictures
    // come from.
    QStringList names;
    const QStringList all = QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : all)
        for (const QString& pattern : mask)
            if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive)) {
                names << name;
                break;
            }
    list->addItems(names);
    // With row -1 no file is current, so nothing counts as chosen until the user picks one.
    list->setCurrentRow(-1);
}

bool SelectListedFile(QListWidget* list, const QString& name)
{
    const auto found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.first());
    return true;
}

QString SelectedFilePath(const QListWidget* list, const QString& folder)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? QDir(folder).absoluteFilePath(item->text()) : QString();
}

} // namespace orv
