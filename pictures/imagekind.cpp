/*
 * Maps a file name's extension to an image kind by upper-casing its ASCII letters and comparing it
 * with the table's names minus their three-letter prefix, and maps a kind back to its full name.
 * Both functions index one table by enum value.
 */
#include "pictures/imagekind.h"

#include <QFileInfo>

namespace orv {

namespace {
// The order must match TImageFileKind, because the value is the index in both directions.
constexpr const char* kNames[] = {"ifkUnknown", "ifkJPG", "ifkGIF", "ifkJIF", "ifkBMP",
                                  "ifkDIB",     "ifkRLE", "ifkTGA", "ifkPCX", "ifkWMF",
                                  "ifkEMF",     "ifkICO", "ifkPNG", "ifkSVG"};
constexpr int kLast = ifkSVG;
} // namespace

TImageFileKind ImageFileKind(const QString& fileName)
{
    QString rest = QFileInfo(fileName).fileName();
    const qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        rest = rest.mid(dot + 1);
    // Only ASCII letters change case: a Turkish dotless i must not turn into an I.
    QByteArray upper;
    for (const QChar c : rest) {
        if (c.unicode() > 127)
            return ifkUnknown;
        char a = char(c.unicode());
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        upper.append(a);
    }
    for (int k = ifkJPG; k <= kLast; ++k)
        if (upper == QByteArray(kNames[k] + 3))
            return TImageFileKind(k);
    return ifkUnknown;
}

QByteArray ImageFileKindName(TImageFileKind kind)
{
    const int k = int(kind);
    return k >= 0 && k <= kLast ? QByteArray(kNames[k]) : QByteArray(kNames[0]);
}

} // namespace orv
