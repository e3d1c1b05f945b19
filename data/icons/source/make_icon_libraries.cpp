// Makes the icon libraries that come with the program from the colour emoji of the Noto Color
// Emoji font (SIL Open Font License 1.1): every icon gets a 16 and a 32 pixel image of 32 bits
// per pixel, readable by any icon reader, and a 96 pixel PNG image that prints crisp at a
// third of an inch.
//
//     make_icon_libraries OUTPUT_FOLDER
//
// writes activity.icl, events.icl, holiday.icl, misc1.icl and misc2.icl into the folder and
// the bonus sets into OUTPUT_FOLDER/BonusIcons. scripts/make-icon-libraries builds and runs it.
#include "core/safefile.h"
#include "iconlib/iconlibrarywriter.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

namespace {

// The name is read as Latin-1 into the icon's resource name; the text is the UTF-8 character
// sequence drawn with the colour font.
struct Icon
{
    const char* name;
    const char* text; // UTF-8
};

// The file name is relative to the output folder, and its icons are rendered and written in list
// order.
struct Library
{
    const char* file;
    std::initializer_list<Icon> icons;
};

// Written straight into the output folder by main; an entry that draws nothing stops the whole run
// with an error naming it, so every text must be one the font can draw.
const Library kLibraries[] = {
    {"activity.icl",
     {{"SOCCER", "⚽"},       {"BASKETBALL", "🏀"},    {"FOOTBALL", "🏈"},      {"BASEBALL", "⚾"},
      {"TENNIS", "🎾"},       {"VOLLEYBALL", "🏐"}, {"BOWLING", "🎳"},       {"GOLF", "⛳"},
      {"FISHING", "🎣"},      {"CYCLING", "🚴"},       {"SWIMMING", "🏊"},      {"RUNNING", "🏃"},
      {"SKIING", "⛷️"},  {"CLIMBING", "🧗"},   {"ROWING", "🚣"},        {"YOGA", "🧘"},
      {"ICEHOCKEY", "🏒"}, {"PINGPONG", "🏓"},   {"BADMINTON", "🏸"},  {"DARTS", "🎯"},
      {"CHESS", "♟️"},   {"DICE", "🎲"},          {"PUZZLE", "🧩"},     {"PAINTING", "🎨"},
      {"THEATER", "🎭"},      {"MOVIE", "🎬"},         {"SINGING", "🎤"},       {"GUITAR", "🎸"},
      {"PIANO", "🎹"},        {"VIOLIN", "🎻"},        {"DRUM", "🥁"},       {"READING", "📚"},
      {"KNITTING", "🧶"},  {"KITE", "🪁"},       {"CAMPING", "🏕️"}, {"GARDENING", "🌱"}}},
    {"events.icl",
     {{"BIRTHDAY", "🎂"},     {"PARTY", "🎉"},      {"CONFETTI", "🎊"},     {"GIFT", "🎁"},
      {"BALLOON", "🎈"},      {"RING", "💍"},       {"WEDDING", "💒"},      {"GRADUATION", "🎓"},
      {"TROPHY", "🏆"},       {"TOAST", "🥂"},   {"CHAMPAGNE", "🍾"}, {"BABY", "👶"},
      {"MEETING", "💼"},      {"PHONECALL", "📞"},  {"LETTER", "✉️"},  {"ALARM", "⏰"},
      {"DOCTOR", "🩺"},    {"DENTIST", "🦷"}, {"VACCINE", "💉"},      {"HAIRCUT", "💇"},
      {"FLIGHT", "✈️"},  {"CARSERVICE", "🚗"}, {"MOVING", "🏠"},       {"SHOPPING", "🛒"},
      {"DINNER", "🍽️"}, {"COFFEE", "☕"},     {"PET", "🐶"},          {"TICKET", "🎟️"},
      {"CONCERT", "🎼"},      {"PHOTO", "📸"},   {"FLOWERS", "💐"},      {"REMINDER", "🔔"},
      {"NOTE", "📝"},         {"PAYDAY", "💰"},     {"SCHOOL", "🏫"},       {"IDEA", "💡"}}},
    {"holiday.icl",
     {{"CHRISTMASTREE", "🎄"},  {"SANTA", "🎅"},        {"SNOWMAN", "⛄"},        {"STAR", "🌟"},
      {"BELL", "🔔"},           {"CANDLE", "🕯️"}, {"MENORAH", "🕎"},     {"DIYA", "🪔"},
      {"PUMPKIN", "🎃"},        {"GHOST", "👻"},        {"TURKEY", "🦃"},      {"PIE", "🥧"},
      {"BUNNY", "🐰"},          {"EGG", "🥚"},       {"CHICK", "🐣"},          {"HEART", "💘"},
      {"HEARTBOX", "💝"},       {"ROSE", "🌹"},         {"SHAMROCK", "☘️"},  {"CLOVER", "🍀"},
      {"FIREWORKS", "🎆"},      {"SPARKLER", "🎇"},     {"FIRECRACKER", "🧨"}, {"LANTERN", "🏮"},
      {"REDENVELOPE", "🧧"}, {"TANABATA", "🎋"},     {"PINE", "🎍"},           {"CARP", "🎏"},
      {"CROWN", "👑"},          {"MOON", "🌙"},         {"SUN", "☀️"},       {"BEACH", "🏖️"},
      {"MAPLELEAF", "🍁"},      {"WREATH", "🎀"},       {"CAKE", "🍰"},           {"MOTHER", "🤱"}}},
    {"misc1.icl",
     {{"SUNNY", "☀️"},   {"PARTLYSUNNY", "⛅"}, {"RAIN", "🌧️"}, {"THUNDER", "⛈️"},
      {"SNOW", "❄️"},    {"RAINBOW", "🌈"},     {"WIND", "🌬️"}, {"UMBRELLA", "☂️"},
      {"TULIP", "🌷"},        {"SUNFLOWER", "🌻"},   {"BLOSSOM", "🌸"},    {"AUTUMN", "🍂"},
      {"TREE", "🌳"},         {"CACTUS", "🌵"},      {"WAVE", "🌊"},       {"FIRE", "🔥"},
      {"DROP", "💧"},         {"LIGHTNING", "⚡"},   {"EARTH", "🌍"},      {"MOUNTAIN", "⛰️"},
      {"CAT", "🐱"},          {"DOG", "🐕"},         {"BIRD", "🐦"},       {"FISH", "🐟"},
      {"BUTTERFLY", "🦋"}, {"LADYBUG", "🐞"},     {"HORSE", "🐴"},      {"TURTLE", "🐢"},
      {"APPLE", "🍎"},        {"STRAWBERRY", "🍓"},  {"SMILE", "😀"},      {"WINK", "😉"},
      {"LOVE", "😍"},         {"SAD", "😢"},         {"THUMBSUP", "👍"},   {"CLAP", "👏"}}},
    {"misc2.icl",
     {{"CHECK", "✅"},          {"CROSS", "❌"},       {"EXCLAMATION", "❗"}, {"QUESTION", "❓"},
      {"WARNING", "⚠️"},   {"PIN", "📌"},         {"PAPERCLIP", "📎"},   {"KEY", "🔑"},
      {"MONEY", "💵"},          {"PACKAGE", "📦"},     {"WRENCH", "🔧"},      {"HAMMER", "🔨"},
      {"PILL", "💊"},           {"BUS", "🚌"},         {"TRAIN", "🚆"},       {"BICYCLE", "🚲"},
      {"FUEL", "⛽"},           {"CAMERA", "📷"},      {"COMPUTER", "💻"},    {"MOBILE", "📱"},
      {"PRINTER", "🖨️"},  {"TRASH", "🗑️"}, {"BROOM", "🧹"},    {"LAUNDRY", "🧺"},
      {"BED", "🛏️"},      {"PIZZA", "🍕"},       {"BURGER", "🍔"},      {"WINE", "🍷"},
      {"TELEPHONE", "☎️"}, {"BOOK", "📖"},        {"CALENDAR", "📅"},    {"CLOCK", "🕒"},
      {"LOCK", "🔒"},           {"MAIL", "📬"},        {"GLOBE", "🌐"},       {"FLAG", "🚩"}}},
};

// Written into OUTPUT_FOLDER/BonusIcons, which main creates before any library is written.
const Library kBonusSets[] = {
    {"Animals.icl",
     {{"LION", "🦁"}, {"TIGER", "🐯"},    {"BEAR", "🐻"},       {"PANDA", "🐼"},    {"KOALA", "🐨"},
      {"MONKEY", "🐵"},  {"ELEPHANT", "🐘"}, {"GIRAFFE", "🦒"}, {"ZEBRA", "🦓"}, {"FOX", "🦊"},
      {"WOLF", "🐺"},    {"RABBIT", "🐇"},   {"MOUSE", "🐭"},      {"FROG", "🐸"},     {"OWL", "🦉"},
      {"PENGUIN", "🐧"}, {"DOLPHIN", "🐬"},  {"WHALE", "🐳"},      {"OCTOPUS", "🐙"},  {"BEE", "🐝"}}},
    {"Food.icl", {{"BREAD", "🍞"},    {"CHEESE", "🧀"}, {"EGGS", "🍳"},   {"PANCAKES", "🥞"},
                  {"SALAD", "🥗"}, {"SOUP", "🍲"},      {"PASTA", "🍝"},  {"SUSHI", "🍣"},
                  {"TACO", "🌮"},  {"HOTDOG", "🌭"}, {"FRIES", "🍟"},  {"CARROT", "🥕"},
                  {"CORN", "🌽"},     {"GRAPES", "🍇"},    {"BANANA", "🍌"}, {"CHERRIES", "🍒"},
                  {"ICECREAM", "🍦"}, {"DONUT", "🍩"},     {"COOKIE", "🍪"}, {"TEA", "🍵"}}},
};

// kGlyphPixels is the font's pixel size and kCanvas the side of the square it is drawn on;
// RenderEmoji then trims to the pixels actually drawn, so the side of the result depends on the
// glyph, not on these numbers.
constexpr int kCanvas = 160;
constexpr int kGlyphPixels = 109;

// The emoji drawn large on a transparent square, cut to the square around what was drawn.
QImage RenderEmoji(const QString& text)
{
    QImage canvas(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(kGlyphPixels);
    QPainter p(&canvas);
    p.setFont(font);
    p.drawText(canvas.rect(), Qt::AlignCenter, text);
    p.end();
    // Uniting a one-pixel rectangle for each pixel with any alpha gives the bounding box of the
    // drawing; a null QRect united with another yields the other, so the first hit starts the box.
    QRect used;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (qAlpha(canvas.pixel(x, y)) > 0)
                used |= QRect(x, y, 1, 1);
    // A text the font cannot draw leaves every pixel transparent; Write turns the null image into
    // an error.
    if (used.isEmpty())
        return {};
    // The square takes the longer side around the centre of the drawn box: a box 80 wide and 100
    // high gives a 100-pixel square with transparent margin added left and right, and the fill
    // below keeps that margin clear.
    const int side = qMax(used.width(), used.height());
    const QRect square(used.center().x() - side / 2, used.center().y() - side / 2, side, side);
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter q(&out);
    q.drawImage(QPoint(0, 0), canvas, square);
    q.end();
    return out;
}

// The aspect ratio is kept (the input is square), and the result is converted to non-premultiplied
// ARGB32, the format the encoders are given here.
QImage Scaled(const QImage& image, int side)
{
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Every icon is rendered before the file is opened, so an icon that draws nothing returns false
// before anything is written; a failing write is reported through WriteFileSafely and leaves an
// existing library unchanged.
bool Write(const QString& fileName, const Library& library, QTextStream& err)
{
    QList<orv::IconResourceImages> icons;
    for (const Icon& icon : library.icons) {
        const QImage big = RenderEmoji(QString::fromUtf8(icon.text));
        if (big.isNull()) {
            err << fileName << ": nothing drawn for " << icon.name << Qt::endl;
            return false;
        }
        orv::IconResourceImages r;
        r.name = QString::fromLatin1(icon.name);
        // All three sizes are scaled from the one trimmed rendering, so each shows the same crop
        // of the emoji.
        r.images = {orv::EncodeIconImage(Scaled(big, 16), 32),
                    orv::EncodeIconImage(Scaled(big, 32), 32),
                    orv::EncodeIconImagePng(Scaled(big, 96))};
        icons.append(r);
    }
    // The module name is the file name without its folder and extensions, e.g. misc1 for
    // misc1.icl.
    const QString module = QFileInfo(fileName).baseName();
    QString error;
    const bool ok = orv::WriteFileSafely(
        fileName,
        [&](QIODevice& device, QString* reason) {
            return orv::WriteNeIconLibrary(device, icons, module, reason);
        },
        &error);
    if (!ok)
        err << error << Qt::endl;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the tool draw without a display; a platform the caller has set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before fonts are used or QFontDatabase is asked.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_icon_libraries OUTPUT_FOLDER" << Qt::endl;
        return 2;
    }
    // Qt falls back to another family when the one asked for is missing, so this check stops the
    // run instead of writing libraries drawn with another font.
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"))) {
        err << "the font Noto Color Emoji is not installed (fonts-noto-color-emoji)" << Qt::endl;
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath makes both the output folder and BonusIcons in one call and also succeeds when they
    // already exist.
    if (!out.mkpath(QStringLiteral("BonusIcons"))) {
        err << "cannot make " << out.path() << Qt::endl;
        return 1;
    }
    // The first library that fails ends the run with status 1; libraries written before it stay on
    // disk.
    for (const Library& l : kLibraries)
        if (!Write(out.filePath(QString::fromLatin1(l.file)), l, err))
            return 1;
    for (const Library& l : kBonusSets)
        if (!Write(out.filePath(QStringLiteral("BonusIcons/") + QString::fromLatin1(l.file)), l,
                   err))
            return 1;
    return 0;
}
