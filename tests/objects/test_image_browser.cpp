// The image browser: what it lists, its preview and options, and what it hands back.
#include "objects/image/ui/imagepreview.h"
#include "objects/image/ui/tgimagebrowser.h"
#include "tests/support/testdata.h"
#include "widgets/whatsthis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Each test gets a temporary folder of copied pictures under new names in mixed case, a file with
// a picture extension but no picture in it, a JPEG named notes.txt and an empty subfolder; load
// errors are collected in messages instead of being shown.
class Browser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto copy = [this](const char* from, const char* to) {
            // An assertion inside the lambda returns only from the lambda, so a failed copy is
            // reported but SetUp carries on.
            ASSERT_TRUE(QFile::copy(test::DataPath(QStringLiteral("images/") + QLatin1String(from)),
                                    dir.filePath(QLatin1String(to))));
        };
        copy("bmp8.bmp", "a.bmp");
        copy("pcx24.pcx", "B.PCX");
        copy("gif.gif", "c.gif");
        copy("shapes.wmf", "d.Wmf");
        copy("shapes.emf", "e.emf");
        copy("photo.ref.png", "f.png");
        copy("flower.svg", "g.svg");
        // JPEG content behind a .txt name stays out of the list, so listing goes by extension, not
        // content.
        copy("photo.jpg", "notes.txt");
        QFile bad(dir.filePath(QStringLiteral("broken.tga")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture at all");
        bad.close();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        // ShowLoadError is a static hook shared by every browser; the old value is kept so
        // TearDown can put it back for later tests.
        previous = TGImageBrowser::ShowLoadError;
        TGImageBrowser::ShowLoadError = [this](QWidget*, const QString& message) {
            messages << message;
        };
    }
    void TearDown() override { TGImageBrowser::ShowLoadError = previous; }

    // Item texts in list order, so the expectations also check sorting.
    QStringList listed(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QTemporaryDir dir;
    QStringList messages;
    std::function<void(QWidget*, const QString&)> previous;
};

} // namespace

TEST_F(Browser, ListsImageFilesOfAnyCaseAndTheFolders)
{
    TGImageBrowser b;
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Load Image File "));
    EXPECT_EQ(b.size(), QSize(592, 300));
    // The expected order ignores case: B.PCX sorts between a.bmp and broken.tga, and broken.tga is
    // listed although it cannot be read.
    b.SetFolder(dir.path());
    // Every kind of picture file the object reads.
    EXPECT_EQ(listed(b.FileList()), (QStringList{"a.bmp", "B.PCX", "broken.tga", "c.gif", "d.Wmf",
                                                 "e.emf", "f.png", "g.svg"}));
    EXPECT_EQ(listed(b.FolderList()), (QStringList{"..", "sub"}));
    EXPECT_GE(b.PlacesBox()->count(), 2); // home and the root at least
    // Entering a folder from the list.
    emit b.FolderList()->itemActivated(b.FolderList()->item(1));
    // Compared as canonical paths, since the temporary folder's path may differ in form from the
    // one the browser resolves.
    EXPECT_EQ(b.Folder(), QDir(dir.filePath(QStringLiteral("sub"))).canonicalPath());
    EXPECT_TRUE(listed(b.FileList()).isEmpty());
}

TEST_F(Browser, PreviewFollowsTheSelectionAndTheOptions)
{
    TGImageBrowser b;
    b.SetFolder(dir.path());
    ASSERT_TRUE(b.SelectFile(QStringLiteral("B.PCX")));
    EXPECT_EQ(b.PreviewPicture().Width(), 7);
    EXPECT_EQ(b.Preview()->Picture(), b.PreviewPicture());
    // Sizes in picture units for each readable file; metafile is true for the WMF, EMF and SVG
    // files.
    const struct
    {
        const char* file;
        QSize size;
        bool metafile;
    } readable[] = {
        {"c.gif", {7, 5}, false},   {"d.Wmf", {200, 100}, true}, {"e.emf", {200, 100}, true},
        {"f.png", {16, 16}, false}, {"g.svg", {300, 150}, true},
    };
    for (const auto& r : readable) {
        SCOPED_TRACE(r.file);
        ASSERT_TRUE(b.SelectFile(QString::fromLatin1(r.file)));
        EXPECT_EQ(QSize(b.PreviewPicture().Width(), b.PreviewPicture().Height()), r.size);
        EXPECT_EQ(b.PreviewPicture().IsMetafile(), r.metafile);
        EXPECT_TRUE(b.StatusLine()->text().isEmpty());
    }
    // A file that cannot be read says why under the empty preview, without a message box
    // while the user browses.
    ASSERT_TRUE(b.SelectFile(QStringLiteral("broken.tga")));
    EXPECT_TRUE(b.PreviewPicture().IsEmpty());
    EXPECT_FALSE(b.PreviewError().isEmpty());
    EXPECT_TRUE(b.StatusLine()->text().contains(b.PreviewError()))
        << b.StatusLine()->text().toStdString();
    EXPECT_TRUE(messages.isEmpty());
    // Named as an enhanced metafile, it is said to be none.
    QFile fake(dir.filePath(QStringLiteral("fake.emf")));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a metafile at all");
    fake.close();
    // The folder is set again so the newly written fake.emf appears in the list.
    b.SetFolder(dir.path());
    ASSERT_TRUE(b.SelectFile(QStringLiteral("fake.emf")));
    EXPECT_TRUE(b.PreviewError().contains(QStringLiteral("enhanced metafile")))
        << b.PreviewError().toStdString();

    ASSERT_TRUE(b.SelectFile(QStringLiteral("a.bmp")));
    b.StretchBox()->click();
    EXPECT_TRUE(b.Preview()->Stretch());
    // a.bmp is 7 x 5, so the preview has taken the picture's own size.
    b.AutoSizeBox()->click(); // clears Stretch; the preview keeps the picture's size
    EXPECT_FALSE(b.StretchBox()->isChecked());
    EXPECT_EQ(b.Preview()->size(), QSize(7, 5));
    // A second click only clears AutoSize; Stretch stays off.
    b.AutoSizeBox()->click(); // both may be clear
    EXPECT_FALSE(b.StretchBox()->isChecked());
    EXPECT_FALSE(b.AutoSizeBox()->isChecked());
}

TEST_F(Browser, WhatsThisTextsOfTheControls)
{
    TGImageBrowser b;
    TWhatsThis* w = b.WhatsThis();
    EXPECT_EQ(w->TextOf(b.FileList()), QStringLiteral("Click here to select a file"));
    EXPECT_EQ(w->TextOf(b.FolderList()), QStringLiteral("Click here to select a directory"));
    EXPECT_EQ(w->TextOf(b.PlacesBox()), QStringLiteral("Click here to select a drive"));
    EXPECT_EQ(w->TextOf(b.OkButton()),
              QStringLiteral("Click to accept and return to the previous screen"));
    EXPECT_EQ(w->TextOf(b.AutoSizeBox()),
              QStringLiteral("Check here to indicate that the image should automatically "
                             "stretch or shrink to its actual size"));
    EXPECT_EQ(b.StretchBox()->toolTip(), QStringLiteral("Stretch image to max display size"));
}

// Execute runs a modal dialog, so answer must be called first: its zero-delay timer fires inside
// the dialog's event loop, finds the browser as the active modal widget, picks the file if any,
// toggles AutoSize and presses OK.
TEST_F(Browser, OkHandsBackThePictureAndTheOptions)
{
    auto answer = [this](const char* file) {
        QTimer::singleShot(0, [this, file] {
            auto* b = qobject_cast<TGImageBrowser*>(QApplication::activeModalWidget());
            ASSERT_NE(b, nullptr);
            b->SetFolder(dir.path());
            if (file)
                b->SelectFile(QString::fromLatin1(file));
            // AutoSize starts clear, so this click sets it and clears Stretch, turning the stretch
            // = true passed in into false.
            b->AutoSizeBox()->click();
            b->OkButton()->click();
        });
    };
    TImageChoice choice;
    choice.stretch = true;
    answer("B.PCX");
    ASSERT_TRUE(TGImageBrowser::Execute(nullptr, choice));
    EXPECT_TRUE(choice.fileChosen);
    EXPECT_EQ(choice.picture.Width(), 7);
    EXPECT_TRUE(choice.autoSize);
    EXPECT_FALSE(choice.stretch);
    // OK with no file selected: nothing chosen.
    TImageChoice none;
    // With no file, nothing is selected before OK.
    answer(nullptr);
    ASSERT_TRUE(TGImageBrowser::Execute(nullptr, none));
    EXPECT_FALSE(none.fileChosen);
    EXPECT_TRUE(messages.isEmpty());
    // OK on a file that cannot be read: one message naming it and why; the options come back
    // with the error.
    TImageChoice broken;
    broken.stretch = true;
    answer("broken.tga");
    // Here OK shows one load message through the hook, unlike browsing, and still returns true
    // with the options.
    ASSERT_TRUE(TGImageBrowser::Execute(nullptr, broken));
    EXPECT_TRUE(broken.fileChosen);
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_TRUE(broken.autoSize);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("broken.tga")));
    EXPECT_TRUE(messages[0].contains(broken.error));
}
