// orvanel-cli dump: the content of a calendar document or a style sheet as JSON.
#include "cli/command.h"
#include "cli/docfile.h"
#include "cli/json.h"
#include "core/colors.h"
#include "richtext/rtfreader.h"
#include "surface/stream.h"

#include <QTextDocument>
#include <cmath>

namespace orv::cli {

namespace {

// Writes the font's parts as one JSON object. The colour is written as its plain number.
QString fontJson(const TFont& f)
{
    Json j;
    j.add(QStringLiteral("Name"), Json::str(f.Name()))
        .add(QStringLiteral("Size"), Json::num(f.Size()))
        .add(QStringLiteral("Bold"), Json::boolean(f.Bold()))
        .add(QStringLiteral("Italic"), Json::boolean(f.Italic()))
        .add(QStringLiteral("Underline"), Json::boolean(f.Underline()))
        .add(QStringLiteral("StrikeOut"), Json::boolean(f.StrikeOut()))
        .add(QStringLiteral("Color"), Json::num(f.Color()));
    return j.text();
}

// Margins are stored in hundredths of an inch: shown with two decimals at most.
QString marginJson(float inches)
{
    // Rounds to the nearest hundredth, so a stored 0.7499999 is written as 0.75 and not as a long
    // float.
    return Json::num(std::round(double(inches) * 100.0) / 100.0);
}

// Month names are read for 1 to 12 and day names for 1 to 7, so both arrays are in calendar order,
// starting at index 1 of the page's accessors.
QString styleJson(const TCalendarPanel32& p)
{
    QStringList months, days;
    for (int m = 1; m <= 12; ++m)
        months << Json::str(p.MonthName(m));
    for (int d = 1; d <= 7; ++d)
        days << Json::str(p.DayName(d));
    Json j;
    j.add(QStringLiteral("PaperA4"), Json::boolean(p.PaperA4()))
        .add(QStringLiteral("CalendarOrientation"), Json::num(int(p.CalendarOrientation())))
        .add(QStringLiteral("LeftMarginInch"), marginJson(p.LeftMarginInch()))
        .add(QStringLiteral("TopMarginInch"), marginJson(p.TopMarginInch()))
        .add(QStringLiteral("RightMarginInch"), marginJson(p.RightMarginInch()))
        .add(QStringLiteral("BottomMarginInch"), marginJson(p.BottomMarginInch()))
        .add(QStringLiteral("CalendarLayout"), Json::num(int(p.CalendarLayout())))
        .add(QStringLiteral("CalendarBorder"), Json::num(int(p.CalendarBorder())))
        .add(QStringLiteral("CalendarLineLayout"), Json::num(int(p.CalendarLineLayout())))
        .add(QStringLiteral("MonthNames"), Json::array(months))
        .add(QStringLiteral("DayNames"), Json::array(days))
        .add(QStringLiteral("TitleBGColor"), Json::num(p.TitleBGColor()))
        .add(QStringLiteral("TitleFont"), fontJson(p.TitleFont()))
        .add(QStringLiteral("TitleShowYear"), Json::boolean(p.TitleShowYear()))
        .add(QStringLiteral("HeadersFont"), fontJson(p.HeadersFont()))
        .add(QStringLiteral("HeadersBorder"), Json::num(int(p.HeadersBorder())))
        .add(QStringLiteral("HeadersStyle"), Json::num(int(p.HeadersStyle())))
        .add(QStringLiteral("HeadersBGColor"), Json::num(p.HeadersBGColor()))
        .add(QStringLiteral("CellFont"), fontJson(p.CellFont()))
        .add(QStringLiteral("CellBorder"), Json::num(int(p.CellBorder())))
        .add(QStringLiteral("MiniCalendarLineLayout"), Json::num(int(p.MiniCalendarLineLayout())))
        .add(QStringLiteral("MiniCalBorder"), Json::num(int(p.MiniCalBorder())))
        .add(QStringLiteral("MiniCalBGColor"), Json::num(p.MiniCalBGColor()))
        .add(QStringLiteral("MiniShowYear"), Json::boolean(p.MiniShowYear()))
        .add(QStringLiteral("MiniTitleFont"), fontJson(p.MiniTitleFont()))
        .add(QStringLiteral("MiniHeadersFont"), fontJson(p.MiniHeadersFont()))
        .add(QStringLiteral("MiniHeadersBGColor"), Json::num(p.MiniHeadersBGColor()))
        .add(QStringLiteral("MiniHeadersStyle"), Json::num(int(p.MiniHeadersStyle())))
        .add(QStringLiteral("MiniHeadersBorder"), Json::num(int(p.MiniHeadersBorder())))
        .add(QStringLiteral("MiniCellBorder"), Json::num(int(p.MiniCellBorder())))
        .add(QStringLiteral("MiniCellFont"), fontJson(p.MiniCellFont()))
        .add(QStringLiteral("NumberPosition"), Json::num(int(p.NumberPosition())));
    return j.text();
}

// A stored value as JSON: colours by name become their integer, other identifiers strings.
QString valueJson(const TStreamValue& v)
{
    // Each case returns directly. A tag missing from the switch falls through to the null at the
    // end.
    switch (v.type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
        return Json::num(static_cast<long long>(v.integer));
    case vaExtended:
        // JSON has no form for infinity or NaN, so a non-finite value is written as its text in a
        // string instead of as a number.
        return std::isfinite(v.real) ? Json::num(v.real) : Json::str(QString::number(v.real));
    case vaString:
    case vaLString:
    case vaUTF8String:
        return Json::str(v.text);
    case vaFalse:
        return Json::boolean(false);
    case vaTrue:
        return Json::boolean(true);
    case vaNil:
    case vaNull:
        return QStringLiteral("null");
    case vaIdent:
        if (const auto c = IdentToColor(QString::fromLatin1(v.bytes)))
            return Json::num(*c);
        return Json::str(QString::fromLatin1(v.bytes));
    case vaBinary:
        // Binary data has no JSON form, so it is written as a Base64 string.
        return Json::str(QString::fromLatin1(v.bytes.toBase64()));
    case vaSet: {
        QStringList members;
        for (const QByteArray& m : v.set)
            members << Json::str(QString::fromLatin1(m));
        return Json::array(members);
    }
    case vaList: {
        QStringList items;
        for (const TStreamValue& item : v.items)
            items << valueJson(item);
        return Json::array(items);
    }
    case vaCollection: {
        QStringList items;
        // Each collection item becomes one JSON object of its name and value pairs, written in
        // stored order.
        for (const auto& item : v.collection) {
            Json j;
            for (const auto& [name, value] : item)
                j.add(QString::fromLatin1(name), valueJson(value));
            items << j.text();
        }
        return Json::array(items);
    }
    }
    return QStringLiteral("null");
}

// The properties are written as they were read from the file, with no knowledge of the class's
// declared properties.
QString objectJson(const TRawComponent& c)
{
    Json props;
    for (const auto& [name, value] : c.properties)
        props.add(QString::fromLatin1(name), valueJson(value));
    Json j;
    j.add(QStringLiteral("class"), Json::str(QString::fromLatin1(c.className)))
        .add(QStringLiteral("name"), Json::str(c.name))
        .add(QStringLiteral("properties"), props.text());
    return j.text();
}

int run(Args& args, QTextStream& out)
{
    // dump takes no options, so any "--" argument fails here as an unknown option.
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("one FILE is required");
    DocFile doc;
    try {
        // A damaged file is a read error, not a usage error. Its message goes to standard error
        // and the command exits with status 1, not the status 2 used for wrong arguments.
        doc = ReadDocFile(files.first());
    } catch (const EStreamError& e) {
        QTextStream(stderr) << e.message() << Qt::endl;
        return 1;
    }
    // doc.page is dereferenced without a check; a successful ReadDocFile is relied on to set it.
    const TCalendarPanel32& p = *doc.page;
    Json j;
    j.add(QStringLiteral("version"), Json::num(doc.version))
        .add(QStringLiteral("kind"), Json::num(doc.kind))
        .add(QStringLiteral("style"), styleJson(p));
    // A style sheet has only the style. The date, the cells, the planner start and the objects are
    // written for a calendar document alone.
    if (!doc.styleSheet) {
        // The planner start is a fraction of a day. 0.375 × 1440 rounds to 540 minutes, shown as
        // "09:00". The % 1440 turns a full day, 1.0, into 00:00.
        const int minutes = int(std::llround(p.PlannerStartTime() * 1440.0)) % 1440;
        QStringList cells;
        // The cells run from 1 to 42. Empty cells are skipped, but each written cell keeps its own
        // index, so gaps in the numbers mark empty cells.
        for (int i = 1; i <= 42; ++i) {
            if (p.CellStorage(i).IsEmpty())
                continue;
            // A note the rich text engine cannot read shows as empty in the program; say why
            // rather than show it as an empty note.
            QTextDocument note;
            QString error;
            // ReadRtf fills note and reports failure through error. On failure the text stays
            // empty, and rtfError carries the reason.
            const bool read = ReadRtf(p.CellStorage(i).Rtf(), &note, &error);
            Json c;
            c.add(QStringLiteral("index"), Json::num(i))
                .add(QStringLiteral("text"), Json::str(read ? note.toPlainText() : QString()));
            if (!read)
                c.add(QStringLiteral("rtfError"), Json::str(error));
            cells << c.text();
        }
        QStringList objects;
        for (const TRawComponent& o : doc.objects)
            objects << objectJson(o);
        j.add(QStringLiteral("day"), Json::num(p.MainCalDay()))
            .add(QStringLiteral("month"), Json::num(p.MainCalMonth()))
            .add(QStringLiteral("year"), Json::num(p.MainCalYear()))
            .add(QStringLiteral("startOfWeek"), Json::num(p.StartOfWeek()))
            .add(QStringLiteral("plannerStart"),
                 Json::str(QStringLiteral("%1:%2")
                               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                               .arg(minutes % 60, 2, 10, QLatin1Char('0'))))
            .add(QStringLiteral("cells"), Json::array(cells))
            .add(QStringLiteral("userTitle"), Json::str(p.UserTitle()))
            .add(QStringLiteral("objects"), Json::array(objects));
        // The program drops what follows a damaged object record; say so rather than hide it.
        if (doc.objectError)
            j.add(QStringLiteral("objectListError"), Json::str(*doc.objectError));
    }
    // The page's options, only where it has any: the output of other files stays as it was.
    if (p.HasPageOptions()) {
        Json o;
        o.add(QStringLiteral("WeekNumbers"), Json::boolean(p.WeekNumbers()))
            .add(QStringLiteral("MoonPhases"), Json::boolean(p.MoonPhases()))
            .add(QStringLiteral("NamesLocale"), Json::str(p.NamesLocale()));
        j.add(QStringLiteral("options"), o.text());
    }
    // The whole result is one line of JSON, and the status is 0 even when rtfError or
    // objectListError was added.
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("dump", "dump FILE.QVF|FILE.QVS", run);

} // namespace
} // namespace orv::cli
