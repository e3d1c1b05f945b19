// Draws the pictures of the help pages: each dialog as the user meets it, offscreen, into PNG
// files of the given folder.   orv_help_shots data/help/images
#include "calendar/ui/calprop.h"
#include "objects/image/ui/tgimagebrowser.h"
#include "objects/label/tgplabel.h"
#include "objects/label/ui/tgetlabeltext.h"
#include "objects/label/ui/tgfont3deffects.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QSaveFile>
#include <QTest>

#include <cstdio>

using namespace orv;

namespace {

// Shows the widget, waits 50 ms for its pending events, grabs it and writes name.png through
// QSaveFile, so a failed write leaves any earlier file in place; on failure it returns false and
// the widget stays shown.
bool shoot(QWidget& w, const QString& folder, const char* name)
{
    w.show();
    QTest::qWait(50);
    const QImage image = w.grab().toImage();
    QSaveFile out(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    if (image.isNull() || !out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") ||
        !out.flush() || !out.commit()) {
        out.cancelWriting();
        std::fprintf(stderr, "orv_help_shots: cannot write %s.png\n", name);
        return false;
    }
    w.hide();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, because the platform plugin is chosen at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument count is checked only after QApplication has removed the arguments Qt handles
    // itself from argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: orv_help_shots OUTPUT_FOLDER PICTURE_FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    bool ok = true;

    TCalendarProperties properties;
    // A fixed date makes the example calendar the same on every run.
    properties.ExampleCalendar()->ResetToDefaults(QDate(2027, 3, 1));
    properties.ExampleCalendar()->SetZoom(0.5f);
    // Empty placement hooks mean no window position is restored or saved.
    properties.RestorePlacement = [](QWidget*) {};
    properties.SavePlacement = [](QWidget*) {};
    properties.Activate();
    // shoot comes first in the && so that every picture is still attempted after a failure.
    ok = shoot(properties, folder, "properties") && ok;

    TGetLabelText text;
    text.LabelText()->setText(QStringLiteral("Happy Birthday!"));
    ok = shoot(text, folder, "labeltext") && ok;

    TGPLabel label;
    label.SetCaption(QStringLiteral("Summer"));
    TGFont3DEffects effects;
    effects.SetTargetLabel(&label);
    ok = shoot(effects, folder, "effects") && ok;

    // The browser lists the current folder.
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    // Built after the working folder has changed to PICTURE_FOLDER.
    TGImageBrowser browser;
    ok = shoot(browser, folder, "imagebrowser") && ok;
    // Exit codes: 0 when every picture was written, 1 when any failed, 2 for wrong usage.
    return ok ? 0 : 1;
}
