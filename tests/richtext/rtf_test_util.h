#pragma once
// Helpers of the rich text tests: reading a sample, and describing a document as the list of
// its paragraphs and runs so that two documents can be compared attribute by attribute.
#include "richtext/rtfformat.h"
#include "richtext/rtfreader.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace orv::test {

// A file of tests/data/rtf. The data folder comes from the environment or the build; only
// without both is it looked for next to this file (__FILE__ is relative to the build folder
// when the compiler cache rewrote the paths, so it is the last resort).
inline QString SamplePath(const QString& name)
{
#ifndef ORV_TEST_DATA_DIR
    if (qEnvironmentVariableIsEmpty("ORV_TEST_DATA"))
        return QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../data/rtf/") + name;
#endif
    return DataPath(QStringLiteral("rtf/") + name);
}

inline QByteArray ReadSample(const QString& name)
{
    QFile f(SamplePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// One line per run: text and the attributes the engine keeps; one line per paragraph with its
// alignment, indents, spacing and tabs.
inline QStringList DescribeDocument(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString tabs;
        for (const auto& t : bf.tabPositions())
            tabs += QStringLiteral("%1:%2 ").arg(t.position).arg(int(t.type));
        out << QStringLiteral("P align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 lh=%7/%8 tabs=%9")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(bf.leftMargin())
                   .arg(bf.rightMargin())
                   .arg(bf.textIndent())
                   .arg(bf.topMargin())
                   .arg(bf.bottomMargin())
                   .arg(bf.lineHeight())
                   .arg(bf.lineHeightType())
                   .arg(tabs);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                const QTextImageFormat im = f.toImageFormat();
                out << QStringLiteral("  image %1x%2 kind=%3")
                           .arg(im.width())
                           .arg(im.height())
                           .arg(im.intProperty(kRtfPictureKind));
                continue;
            }
            const QStringList fam = f.fontFamilies().toStringList();
            out << QStringLiteral("  '%1' font=%2 pt=%3 b=%4 i=%5 s=%6 u=%7 fg=%8 bg=%9 v=%10")
                       .arg(fr.text(), fam.value(0))
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight() >= QFont::DemiBold)
                       .arg(f.fontItalic())
                       .arg(f.fontStrikeOut())
                       .arg(int(RtfUnderlineOf(f)))
                       .arg(f.hasProperty(QTextFormat::ForegroundBrush)
                                ? f.foreground().color().name()
                                : QStringLiteral("auto"))
                       .arg(f.hasProperty(QTextFormat::BackgroundBrush)
                                ? f.background().color().name()
                                : QStringLiteral("none"))
                       .arg(int(f.verticalAlignment()));
        }
    }
    return out;
}

// Paragraph texts, with the object replacement character of pictures kept.
inline QStringList Paragraphs(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

} // namespace orv::test
