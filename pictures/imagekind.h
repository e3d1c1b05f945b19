#pragma once
// Kinds of image files, told by the file name's extension.
#include <QByteArray>
#include <QString>

namespace orv {

enum TImageFileKind {
    ifkUnknown = 0,
    ifkJPG = 1,
    ifkGIF = 2,
    ifkJIF = 3,
    ifkBMP = 4,
    ifkDIB = 5,
    ifkRLE = 6,
    ifkTGA = 7,
    ifkPCX = 8,
    ifkWMF = 9,
    ifkEMF = 10,
    ifkICO = 11,
    ifkPNG = 12,
    ifkSVG = 13,
};

// The text after the last dot of the file name (the whole name when it has none), compared
// without regard to ASCII case with JPG, GIF, JIF, BMP, DIB, RLE, TGA, PCX, WMF, EMF, ICO, PNG
// and SVG.
TImageFileKind ImageFileKind(const QString& fileName);

// "ifkJPG" and so on.
QByteArray ImageFileKindName(TImageFileKind kind);

} // namespace orv
