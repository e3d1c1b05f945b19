#pragma once
// Reading the PDFs tests write with the poppler tools (package poppler-utils).
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace orv::test {

// Runs a poppler tool on a PDF and returns what it printed; a missing tool or a failed run
// fails the test.
inline QString RunPdfTool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << tool.toStdString() << " did not start: install poppler-utils";
        return QString();
    }
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of the whole PDF, or of one page (1-based).
inline QString PdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    return RunPdfTool(QStringLiteral("pdftotext"), args);
}

// The text with runs of white space folded to one space.
inline QString PdfWords(const QString& pdf, int page = 0)
{
    return PdfText(pdf, page).simplified();
}

// The words of a PDF, or of one page (1-based), with their boxes in points (pdftotext -bbox).
struct PdfWord
{
    QString text;
    QRectF box;
};
inline QList<PdfWord> PdfWordBoxes(const QString& pdf, int page = 0)
{
    QStringList args{QStringLiteral("-bbox")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    const QString html = RunPdfTool(QStringLiteral("pdftotext"), args);
    static const QRegularExpression re(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        words << PdfWord{m.captured(5),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

// pdffonts' table rows (below its two heading lines).
inline QStringList PdfFontRows(const QString& pdf)
{
    QStringList rows =
        RunPdfTool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

// pdfimages -list rows (below its two heading lines).
inline QStringList PdfImageRows(const QString& pdf)
{
    QStringList rows = RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return rows.mid(2);
}

// Number of pages and the size in points of each.
inline QList<QSizeF> PdfPageSizes(const QString& pdf)
{
    const QString info =
        RunPdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    QList<QSizeF> sizes;
    static const QRegularExpression re(
        QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    auto it = re.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

} // namespace orv::test
