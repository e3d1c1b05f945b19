// orvanel-cli objects: the page objects of a document as the program holds them right after
// loading it, before any painting, each with every published property of its class.
//
// The listing is built from the properties each object kind declares for the object stream,
// so every kind is listed without code of its own here: each value is written as the stream
// would write it and read back as a plain value.
#include "cli/command.h"
#include "cli/docfile.h"
#include "cli/json.h"
#include "core/colors.h"
#include "pictures/imageread.h"
#include "pictures/metafile.h"
#include "richtext/rtfreader.h"
#include "surface/stream.h"
#include "surface/streamprops.h"
#include "surface/tggraphiccontrol.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QtEndian>
#include <cmath>

namespace orv::cli {

namespace {

QString sha256(const QByteArray& bytes)
{
    return Json::str(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
}

// {"class","sha256","width","height"} of a picture's "Data"; null for none.
QString pictureJson(const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("null");
    const int nameLength = uchar(data[0]);
    const QByteArray className = data.mid(1, nameLength);
    const QByteArray graphic = data.mid(1 + nameLength);
    QSize size;
    if (graphic.size() > 4) {
        const QByteArray bytes = graphic.mid(4);
        if (className == "TBitmap")
            size = ReadQtImage(bytes, "bmp", nullptr).size();
        else if (className == "TMetafile")
            if (const auto m = TMetafile::FromBytes(bytes, nullptr))
                size = m->size();
    }
    Json j;
    j.add(QStringLiteral("class"), Json::str(QString::fromLatin1(className)))
        .add(QStringLiteral("sha256"), sha256(graphic))
        .add(QStringLiteral("width"), Json::num(std::max(0, size.width())))
        .add(QStringLiteral("height"), Json::num(std::max(0, size.height())));
    return j.text();
}

// {"sha256","width","height"} of a bitmap's "Data" (a 4-byte length, then a bitmap file);
// null for none.
QString bitmapJson(const QByteArray& data)
{
    if (data.size() <= 4)
        return QStringLiteral("null");
    const QByteArray file = data.mid(4);
    const QSize size = ReadQtImage(file, "bmp", nullptr).size();
    Json j;
    j.add(QStringLiteral("sha256"), sha256(file))
        .add(QStringLiteral("width"), Json::num(std::max(0, size.width())))
        .add(QStringLiteral("height"), Json::num(std::max(0, size.height())));
    return j.text();
}

// {"sha256","text"} of a rich text holder's "Data" (RTF and four zero bytes); null for none.
QString richTextJson(const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("null");
    QByteArray rtf = data;
    if (rtf.endsWith(QByteArray(4, '\0')))
        rtf.chop(4);
    Json j;
    j.add(QStringLiteral("sha256"), sha256(rtf))
        .add(QStringLiteral("text"), Json::str(RtfPlainText(rtf)));
    return j.text();
}

QString valueJson(const TStreamProperty& p, const TStreamValue& v)
{
    switch (p.kind) {
    case TPropertyKind::Color:
        if (v.type == vaIdent)
            if (const auto c = IdentToColor(QString::fromLatin1(v.bytes)))
                return Json::num(static_cast<long long>(qint32(*c)));
        return Json::num(static_cast<long long>(qint32(v.integer)));
    case TPropertyKind::Cursor:
        if (v.type == vaIdent)
            if (const auto c = IdentToCursor(v.bytes))
                return Json::num(*c);
        return Json::num(static_cast<long long>(v.integer));
    case TPropertyKind::Integer:
        return Json::num(static_cast<long long>(v.integer));
    case TPropertyKind::Boolean:
        return Json::boolean(v.isTrue());
    case TPropertyKind::Enumeration:
        return Json::str(QString::fromLatin1(v.bytes));
    case TPropertyKind::Set: {
        QStringList members;
        for (const QByteArray& m : v.set)
            members << Json::str(QString::fromLatin1(m));
        return Json::array(members);
    }
    case TPropertyKind::Float:
        return std::isfinite(v.real) ? Json::num(v.real) : QStringLiteral("null");
    case TPropertyKind::String:
        return Json::str(v.text);
    case TPropertyKind::Picture:
        return pictureJson(v.bytes);
    case TPropertyKind::RichText:
        return richTextJson(v.bytes);
    case TPropertyKind::Bitmap:
        return bitmapJson(v.bytes);
    case TPropertyKind::Bytes:
        return v.bytes.isEmpty() ? QStringLiteral("null")
                                 : Json::str(QString::fromLatin1(v.bytes.toBase64()));
    case TPropertyKind::Unknown:
        break;
    }
    // A property with an encoding of its own: told by the value's tag.
    switch (v.type) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
        return Json::num(static_cast<long long>(v.integer));
    case vaExtended:
        return std::isfinite(v.real) ? Json::num(v.real) : QStringLiteral("null");
    case vaString:
    case vaLString:
    case vaUTF8String:
        return Json::str(v.text);
    case vaFalse:
    case vaTrue:
        return Json::boolean(v.type == vaTrue);
    case vaIdent:
        return Json::str(QString::fromLatin1(v.bytes));
    case vaBinary:
        return v.bytes.isEmpty() ? QStringLiteral("null")
                                 : Json::str(QString::fromLatin1(v.bytes.toBase64()));
    case vaSet: {
        QStringList members;
        for (const QByteArray& m : v.set)
            members << Json::str(QString::fromLatin1(m));
        return Json::array(members);
    }
    default:
        return QStringLiteral("null");
    }
}

// The value of a property as the stream writes it, read back as a plain value. Empty byte
// properties are written as no bytes at all.
TStreamValue currentValue(const TStreamProperty& p, const TGGraphicControl& o)
{
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        TStreamWriter w(&out);
        p.write(w, o);
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TStreamReader r(&in);
    return r.readAnyValue();
}

QString stateJson(const TGGraphicControl& o)
{
    // A font's parts make one object, shown in the order Name, Height, Style, Color.
    static const QList<QByteArray> fontOrder = {"Name", "Height", "Style", "Color"};
    Json state;
    QList<QByteArray> groupsDone;
    const QList<TStreamProperty>& props = o.StreamProperties().list();
    for (const TStreamProperty& p : props) {
        if (!p.write)
            continue;
        if (p.group.isEmpty()) {
            // A picture, bitmap or rich text is listed under its own name, not its "Data".
            QByteArray key = p.name;
            if ((p.kind == TPropertyKind::Picture || p.kind == TPropertyKind::RichText ||
                 p.kind == TPropertyKind::Bitmap) &&
                key.endsWith(".Data"))
                key.chop(5);
            state.add(QString::fromLatin1(key), valueJson(p, currentValue(p, o)));
            continue;
        }
        if (groupsDone.contains(p.group))
            continue;
        groupsDone << p.group;
        Json group;
        for (const QByteArray& part : fontOrder)
            for (const TStreamProperty& q : props)
                if (q.group == p.group && q.write && q.name == p.group + '.' + part)
                    group.add(QString::fromLatin1(part), valueJson(q, currentValue(q, o)));
        state.add(QString::fromLatin1(p.group), group.text());
    }
    return state.text();
}

int run(Args& args, QTextStream& out)
{
    const QStringList files = args.positionals();
    if (files.size() != 1)
        throw UsageError("one FILE.QVF is required");
    QObject owner;
    DocFile doc;
    try {
        doc = ReadDocFile(files.first(), &owner);
    } catch (const EStreamError& e) {
        QTextStream(stderr) << "orvanel-cli objects: cannot read \"" << files.first()
                            << "\": " << e.message() << Qt::endl;
        return 1;
    }
    QStringList objects;
    for (const TGGraphicControl* o : doc.page->Objects()) {
        Json j;
        j.add(QStringLiteral("class"), Json::str(QString::fromLatin1(o->ClassName())))
            .add(QStringLiteral("name"), Json::str(o->Name()))
            .add(QStringLiteral("state"), stateJson(*o));
        objects << j.text();
    }
    Json j;
    j.add(QStringLiteral("objects"), Json::array(objects))
        .add(QStringLiteral("error"),
             doc.objectError ? Json::str(*doc.objectError) : QStringLiteral("null"));
    out << j.text() << Qt::endl;
    return 0;
}

const CommandRegistration reg("objects", "objects FILE.QVF", run);

} // namespace

} // namespace orv::cli
