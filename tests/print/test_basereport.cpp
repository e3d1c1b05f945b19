// The print layer: inch and pixel conversions, drawing on printer pixels (checked on an image
// device), and what reaches a PDF file (checked with the poppler tools).
#include "print/basereport.h"
#include "tests/support/pdftools.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using orv::test::PdfFontRows;
using orv::test::PdfImageRows;
using orv::test::PdfPageSizes;
using orv::test::PdfWords;
using orv::test::RunPdfTool;

namespace {

// An image device of `inches` at `dpi`, white, with a report drawing on it.
struct ImageSheet
{
    // The members are declared as image, painter, report, so they are destroyed report first and
    // image last. The report keeps a pointer to the painter, and the painter draws on the image.
    QImage image;
    QPainter painter;
    std::unique_ptr<TBaseReport> report;

    ImageSheet(double widthInches, double heightInches, int dpi)
        : image(int(widthInches * dpi), int(heightInches * dpi), QImage::Format_RGB32)
    {
        // The resolution is stored in dots per metre. For example, 100 dpi / 0.0254 ≈ 3937, so the
        // image's own resolution matches the dpi given to the report.
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        image.fill(Qt::white);
        painter.begin(&image);
        report = std::make_unique<TBaseReport>(&painter, dpi, dpi);
    }
    // Painting is ended before the image is handed out, so every draw has reached it.
    QImage finish()
    {
        painter.end();
        return image;
    }
};

// The bounding box of every pixel that is not white.
QRect inkBounds(const QImage& image, const QRect& within)
{
    // Unites one 1 × 1 rectangle for each non-white pixel inside `within`, with both edges
    // inclusive. With no ink it returns a null rectangle, which the callers assert against.
    QRect ink;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A PDF of Letter sheets at `dpi` with margins the report must ignore.
struct PdfSheet
{
    // The folder is declared before the writer, so the writer is destroyed first and is done with
    // its file before the temporary folder is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<QPdfWriter> writer;

    explicit PdfSheet(int dpi = 600)
    {
        path = dir.filePath(QStringLiteral("sheet.pdf"));
        writer = std::make_unique<QPdfWriter>(path);
        writer->setResolution(dpi);
        writer->setPageSize(QPageSize(QPageSize::Letter));
        // Sets half-inch margins (36 points) on a 612 × 792 point Letter sheet. The PDF position
        // test shows that the report draws from the sheet's corner regardless.
        writer->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    }
};

} // namespace

TEST(ReportConversions, InchesToPrinterPixelsAndBack)
{
    struct Case
    {
        double dpi;
        double inch;
        int pixel;
    };
    // Each report gets a y dpi twice its x dpi, so halved inches in y land on the same pixel.
    // Values round to nearest: 100/96 in × 600 = 625, 1/3 in × 96 = 32, 0.0005 in × 1200 = 0.6 →
    // 1, and −0.5 in × 300 = −150.
    const Case cases[] = {
        {600, 0, 0},      {600, 1, 600},     {600, 0.25, 150},  {600, 100.0 / 96, 625},
        {300, 8.5, 2550}, {300, -0.5, -150}, {96, 1.0 / 3, 32}, {1200, 0.0005, 1},
    };
    for (const Case& c : cases) {
        TBaseReport r(nullptr, c.dpi, c.dpi * 2);
        EXPECT_EQ(r.XToPixel(c.inch), c.pixel) << c.dpi << " dpi, " << c.inch << " in";
        EXPECT_EQ(r.YToPixel(c.inch / 2), c.pixel) << c.dpi << " dpi, " << c.inch << " in";
        EXPECT_DOUBLE_EQ(r.XToInch(c.pixel), c.pixel / c.dpi);
        EXPECT_DOUBLE_EQ(r.YToInch(c.pixel), c.pixel / (2 * c.dpi));
    }
    // Right and bottom are excluded, as in every rectangle of the page.
    TBaseReport r(nullptr, 600, 600);
    // The arguments are left, top, right and bottom in inches: 0.25 → 150, 0.5 → 300, 1.25 → 750
    // and 1.0 → 600. That gives a width of 750 − 150 = 600 and a height of 600 − 300 = 300.
    EXPECT_EQ(r.RectToPixels(0.25, 0.5, 1.25, 1.0), QRect(150, 300, 600, 300));
}

TEST(ReportPen, NegativeWidthsAreHundredthsOfAnInchAndAtLeastOnePixel)
{
    struct Case
    {
        double dpi;
        int width;
        int pixels;
    };
    // kPenHundredthInch and negative widths scale with the dpi and are rounded. One hundredth is
    // 0.72 px at 72 dpi, raised to 1, and 1.5 px at 150 dpi, giving 2. A width of −3 at 300 dpi is
    // 9 px. A positive width is taken as pixels.
    const Case cases[] = {{72, kPenHundredthInch, 1},
                          {96, kPenHundredthInch, 1},
                          {150, kPenHundredthInch, 2},
                          {300, kPenHundredthInch, 3},
                          {600, kPenHundredthInch, 6},
                          {300, -3, 9},
                          {96, -3, 3},
                          {600, 4, 4}};
    for (const Case& c : cases) {
        TBaseReport r(nullptr, c.dpi, c.dpi);
        r.SetPen(clBlack, Qt::SolidLine, c.width);
        EXPECT_EQ(r.PenWidthPixels(), c.pixels) << c.dpi << " " << c.width;
    }
}

TEST(ReportClip, NestedClipsShowOnlyWhereAllOverlapAndEndInOrder)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TBaseReport r(&painter, 100, 100);
    QPainterPath left, top;
    left.addRect(0, 0, 100, 100);
    top.addRect(0, 0, 200, 50);
    // NoPen keeps the fills free of outlines, so only the brush colours the checked pixels.
    r.SetPen(clBlack, Qt::NoPen, 1);
    r.SetBrush(clRed, Qt::SolidPattern);
    r.BeginClip(left);
    r.BeginClip(top);
    // Drawn under both clips, the red lands only where 0–100 × 0–100 and 0–200 × 0–50 overlap. So
    // (10,10) turns red and (150,10) stays white.
    r.FillRect(QRect(0, 0, 200, 100));
    r.EndClip();
    r.SetBrush(clBlue, Qt::SolidPattern);
    // With the inner clip ended the outer one still holds, so the blue band stops at x = 100 and
    // (120,80) stays white.
    r.FillRect(QRect(0, 60, 200, 40));
    r.EndClip();
    r.EndClip(); // one too many: ignored
    r.SetBrush(clLime, Qt::SolidPattern);
    // All clips have ended, so the lime fill at x 150–199 is drawn unclipped.
    r.FillRect(QRect(150, 60, 50, 40));
    painter.end();
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 80), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(120, 80), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(180, 80), qRgb(0, 255, 0));
}

TEST(ReportJob, DrawingOutsideARunningJobThrowsButMeasuringWorks)
{
    // A report on a null painter has no running job. Drawing calls throw EReportError, while font
    // measurements still answer in inches.
    TBaseReport idle(nullptr, 600, 600);
    EXPECT_FALSE(idle.Printing());
    EXPECT_THROW(idle.FillRect(QRect(0, 0, 10, 10)), EReportError);
    EXPECT_THROW(idle.LineTo(1, 1), EReportError);
    EXPECT_THROW(idle.PrintCenter(QStringLiteral("x"), 1), EReportError);
    idle.SetFont(QStringLiteral("Arial"), 10);
    EXPECT_GT(idle.TextWidth(QStringLiteral("January")), 0.3);
    // The font height in inches is the point size over 72, here 10 / 72.
    EXPECT_DOUBLE_EQ(idle.FontHeight(), 10.0 / 72);

    PdfSheet pdf;
    // A paged report's job starts at its first BeginPage and finishes at EndJob. Drawing before
    // the start or after the end throws.
    TPagedReport paged(pdf.writer.get());
    EXPECT_THROW(paged.Rectangle(0, 0, 1, 1), EReportError);
    paged.BeginPage();
    EXPECT_TRUE(paged.Printing());
    EXPECT_NO_THROW(paged.Rectangle(0, 0, 1, 1));
    EXPECT_TRUE(paged.EndJob());
    EXPECT_THROW(paged.Rectangle(0, 0, 1, 1), EReportError);
}

TEST(ReportImage, LinesFillsAndOutlinesLandOnPrinterPixels)
{
    ImageSheet s(2, 2, 100);
    TBaseReport& r = *s.report;
    r.SetPen(clBlack, Qt::SolidLine, 1);
    r.MoveTo(0.5, 0.1);
    // A one-pixel vertical line at 0.5 in, which is pixel 50 at 100 dpi. It is checked black at x
    // 50 and white two pixels to the right.
    r.LineTo(0.5, 1.5);
    r.SetBrush(clRed, Qt::SolidPattern);
    // FillRect takes pixels. The span 1–1.2 in becomes pixels 100–119 inclusive, so (119,119) is
    // red while (120,120) and (99,99) stay white.
    r.FillRect(r.RectToPixels(1, 1, 1.2, 1.2));
    r.SetBrush(clWhite, Qt::NoBrush);
    r.SetPen(clBlue, Qt::SolidLine, 1);
    // The outline covers 140–180 × 20–60 px, and its top edge is checked at (160,20).
    r.Rectangle(1.4, 0.2, 1.8, 0.6);
    const QImage img = s.finish();

    EXPECT_EQ(img.pixel(50, 100), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(52, 100), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(119, 119), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(120, 120), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(99, 99), qRgb(255, 255, 255));
    // A clear brush leaves the inside of the outline untouched.
    EXPECT_EQ(img.pixel(160, 20), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(160, 40), qRgb(255, 255, 255));
}

TEST(ReportImage, TextLinesArePlacedByTopOrBottomCentredOrRightAligned)
{
    ImageSheet s(3, 3, 100);
    TBaseReport& r = *s.report;
    // 36 points is half an inch, which is 50 px at 100 dpi.
    r.SetFont(QStringLiteral("Arial"), 36);
    r.SetFontColor(clBlack);

    r.SetLineTop(0.2);
    EXPECT_NEAR(r.Baseline(), 0.2 + r.FontAscent(), 1e-9);
    // The text is centred on x = 1.0 in, pixel 100. PrintRight below ends its text at 2.5 in,
    // pixel 250.
    r.PrintCenter(QStringLiteral("H"), 1.0);
    r.SetLineBottom(2.5);
    EXPECT_NEAR(r.Baseline(), 2.5 - r.FontDescent(), 1e-9);
    r.PrintRight(QStringLiteral("H"), 2.5);
    const QImage img = s.finish();

    // The sheet is split at y = 150 so that each line's ink is measured on its own.
    const QRect top = inkBounds(img, QRect(0, 0, 300, 150));
    ASSERT_FALSE(top.isNull());
    // The capital sits below the line's top and on the baseline.
    EXPECT_GE(top.top(), 20);
    // bottom() is the last inked row, and adding 1 gives the row of the baseline, within one
    // pixel.
    EXPECT_NEAR(top.bottom() + 1, r.YToPixel(0.2 + r.FontAscent()), 1);
    EXPECT_NEAR((top.left() + top.right() + 1) / 2.0, 100, 2);

    const QRect bottom = inkBounds(img, QRect(0, 150, 300, 150));
    ASSERT_FALSE(bottom.isNull());
    EXPECT_NEAR(bottom.bottom() + 1, r.YToPixel(2.5 - r.FontDescent()), 1);
    EXPECT_LE(bottom.right(), 250);
    // The H's right side bearing lets its ink end up to six pixels short of 250.
    EXPECT_GE(bottom.right(), 244);
}

TEST(ReportImage, OpaqueTextBackgroundFillsBehindTheTextOnly)
{
    ImageSheet s(2, 1, 100);
    TBaseReport& r = *s.report;
    r.SetFont(QStringLiteral("Arial"), 20);
    // With false and yellow, the first line's text gets a yellow fill behind it. After the switch
    // with true, the second line at 0.6 in must show none.
    r.SetTextBackground(false, clYellow);
    r.SetLineTop(0.1);
    r.PrintLeft(QStringLiteral("ii"), 0.2);
    r.SetTextBackground(true);
    r.SetLineTop(0.6);
    r.PrintLeft(QStringLiteral("ii"), 0.2);
    const QImage img = s.finish();
    // Just right of the start, between the dots' line and the baseline.
    EXPECT_EQ(img.pixel(21, 12), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(21, 62), qRgb(255, 255, 255));
    // x = 100 lies past the two narrow letters, so the fill covers only the width of the text, not
    // the whole line.
    EXPECT_EQ(img.pixel(100, 12), qRgb(255, 255, 255));
}

TEST(ReportImage, StretchDrawFillsExactlyTheTargetRectangle)
{
    QPicture picture;
    {
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 50, 20), Qt::red);
        p.fillRect(QRect(0, 0, 25, 10), Qt::blue);
    }
    picture.setBoundingRect(QRect(0, 0, 50, 20));

    ImageSheet s(2, 1, 100);
    TBaseReport& r = *s.report;
    // The target spans 0.2–1.2 × 0.2–0.6 in, which is 20–119 × 20–59 px, a 100 × 40 box. The 50 ×
    // 20 picture is therefore scaled by 2, and its blue 25 × 10 corner covers 20–69 × 20–39.
    const QRect target = r.RectToPixels(0.2, 0.2, 1.2, 0.6);
    r.StretchDraw(target, picture);
    const QImage img = s.finish();

    // The ink must match the target exactly: nothing falls outside it and it is filled to its
    // edges.
    EXPECT_EQ(inkBounds(img, img.rect()), target);
    EXPECT_EQ(img.pixel(21, 21), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(68, 38), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(71, 41), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(118, 58), qRgb(255, 0, 0));
}

TEST(ReportPdf, TextStaysSearchableWithSubsetFontsAtItsPlaceOnTheSheet)
{
    PdfSheet pdf;
    {
        TPagedReport r(pdf.writer.get());
        r.BeginPage();
        r.SetFont(QStringLiteral("Arial"), 12);
        r.SetLineTop(1);
        r.PrintLeft(QStringLiteral("Sheetcorner"), 1);
        r.SetFont(QStringLiteral("Times New Roman"), 14);
        r.SetBold(true);
        r.SetLineTop(2);
        r.PrintCenter(QStringLiteral("Centred heading"), 4.25);

        QPicture note;
        {
            QPainter p(&note);
            p.setFont(QFont(QStringLiteral("Arial"), 10));
            p.drawText(QPoint(2, 20), QStringLiteral("Recorded words"));
        }
        note.setBoundingRect(QRect(0, 0, 200, 40));
        // These words reach the page only through a replayed QPicture, yet they must still come
        // out as searchable text.
        r.StretchDraw(r.RectToPixels(1, 3, 3, 3.4), note);
        EXPECT_TRUE(r.EndJob());
    }
    const QString words = PdfWords(pdf.path);
    EXPECT_TRUE(words.contains(QStringLiteral("Sheetcorner"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Centred heading"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Recorded words"))) << words.toStdString();

    const QStringList fonts = PdfFontRows(pdf.path);
    ASSERT_EQ(fonts.size(), 2);
    for (const QString& row : fonts) {
        const QStringList f = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(f.size(), 7) << row.toStdString();
        // The pdffonts columns end with emb, sub, uni and a two-part object ID, so emb is fifth
        // from the end. Counting from the end works however many spaces the font name and type
        // contain.
        EXPECT_EQ(f[f.size() - 5], QStringLiteral("yes")) << "embedded: " << row.toStdString();
    }
    // Qt names its subsets without the usual tag, so pdffonts cannot tell them from whole
    // fonts; the size tells: each of the two fonts weighs about 400 KB as a file.
    EXPECT_LT(QFileInfo(pdf.path).size(), 60 * 1024);

    // Positions count from the sheet's corner whatever margins the writer keeps: the word
    // starting at 1 inch begins at 72 points (plus the glyph's side bearing).
    const QString bbox = RunPdfTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-bbox"), pdf.path, QStringLiteral("-")});
    // Captures the xMin and yMin of the word's box. pdftotext measures in points from the page's
    // top-left corner, so 1 inch is 72.
    const QRegularExpression word(
        QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>Sheetcorner<)re"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 72, 2);
    EXPECT_NEAR(m.captured(2).toDouble(), 72, 3);
}

TEST(ReportPdf, ImagesAreStoredLosslesslyAndPicturesStayVector)
{
    QImage checker(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    QPicture withImage;
    {
        QPainter p(&withImage);
        // A recording that sets hints of its own keeps the image lossless on replay.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 40, 40), checker);
    }
    withImage.setBoundingRect(QRect(0, 0, 40, 40));
    QPicture shapes;
    {
        QPainter p(&shapes);
        p.fillRect(QRect(0, 0, 40, 40), Qt::green);
        p.drawEllipse(QRect(5, 5, 30, 30));
    }
    shapes.setBoundingRect(QRect(0, 0, 40, 40));

    PdfSheet pdf;
    {
        TPagedReport r(pdf.writer.get());
        r.BeginPage();
        r.StretchDraw(r.RectToPixels(1, 1, 2, 2), shapes);
        EXPECT_TRUE(r.EndJob());
    }
    // Filled shapes in a replayed picture produce no image objects at all.
    EXPECT_TRUE(PdfImageRows(pdf.path).isEmpty());

    PdfSheet pdf2;
    {
        TPagedReport r(pdf2.writer.get());
        r.BeginPage();
        r.DrawImage(r.RectToPixels(1, 1, 2, 2), checker);
        r.StretchDraw(r.RectToPixels(3, 1, 4, 2), withImage);
        EXPECT_TRUE(r.EndJob());
    }
    const QStringList rows = PdfImageRows(pdf2.path);
    // One image comes from DrawImage and one from the replayed picture, and neither may be
    // JPEG-coded.
    ASSERT_EQ(rows.size(), 2);
    for (const QString& row : rows)
        EXPECT_FALSE(row.contains(QStringLiteral("jpeg"))) << row.toStdString();

    // The stored pixels are the image's own.
    const QString prefix = pdf2.dir.filePath(QStringLiteral("img"));
    // pdfimages -png writes each stored image as a numbered PNG under the prefix. Each one must
    // equal the 8 × 8 checker pixel for pixel, not a 40 × 40 resample.
    RunPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf2.path, prefix});
    for (const QString& name : QDir(pdf2.dir.path()).entryList({QStringLiteral("img-*.png")})) {
        const QImage got = QImage(pdf2.dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(got, checker) << name.toStdString();
    }
}

TEST(ReportPdf, EachSheetTakesTheOrientationSetBeforeIt)
{
    PdfSheet pdf;
    {
        TPagedReport r(pdf.writer.get());
        // The orientation set before BeginPage applies to that page. The sequence also checks a
        // repeated value and a switch back.
        for (TReportOrientation o : {poPortrait, poLandscape, poLandscape, poPortrait}) {
            r.SetOrientation(o);
            r.BeginPage();
            r.SetLineTop(1);
            r.PrintLeft(QStringLiteral("sheet"), 1);
        }
        EXPECT_EQ(r.PageCount(), 4);
    }
    const QList<QSizeF> sizes = PdfPageSizes(pdf.path);
    ASSERT_EQ(sizes.size(), 4);
    // A Letter sheet of 8.5 × 11 in is 612 × 792 points.
    const QSizeF portrait(612, 792);
    const QSizeF landscape(792, 612);
    EXPECT_EQ(sizes[0], portrait);
    EXPECT_EQ(sizes[1], landscape);
    EXPECT_EQ(sizes[2], landscape);
    EXPECT_EQ(sizes[3], portrait);
}
