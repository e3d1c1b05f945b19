// The rich text engine: reading a typical cell note (against Qt's HTML import of the same
// note as the reference) and reading a large document.
#include "richtext/rtfreader.h"
#include "richtext/rtfrender.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// A cell note as the cell editor writes it: three paragraphs, a few runs.
const QByteArray kNoteRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset0 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\pard\\qc \\plain\\f0\\fs20\\b Dentist 9:30\\par\r\n"
    "\\pard \\plain\\f0\\fs16 Bring the \\plain\\f0\\fs16\\i insurance card\\plain\\f0\\fs16  "
    "and the forms\\par\r\n"
    "\\pard \\plain\\f1\\fs16\\cf1 Call Mum \\endash  birthday!\\par\r\n}";

const QString kNoteHtml = QStringLiteral(
    "<html><body>"
    "<p align=\"center\" style=\"margin:0\"><span style=\"font-family:'Arial'; font-size:10pt; "
    "font-weight:700;\">Dentist 9:30</span></p>"
    "<p style=\"margin:0\"><span style=\"font-family:'Arial'; font-size:8pt;\">Bring the </span>"
    "<span style=\"font-family:'Arial'; font-size:8pt; font-style:italic;\">insurance "
    "card</span><span style=\"font-family:'Arial'; font-size:8pt;\"> and the forms</span></p>"
    "<p style=\"margin:0\"><span style=\"font-family:'Times New Roman'; font-size:8pt; "
    "color:#ff0000;\">Call Mum &ndash; birthday!</span></p>"
    "</body></html>");

QByteArray largeRtf()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New "
                     "Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n";
    for (int i = 0; rtf.size() < 1024 * 1024; ++i) {
        rtf += "\\pard\\q" + QByteArray(i % 2 ? "c" : "l") + "\\f" + QByteArray::number(i % 2) +
               "\\fs" + QByteArray::number(16 + i % 8) + " Paragraph number " +
               QByteArray::number(i) +
               " with {\\b bold}, {\\i italic \\'e9\\'e8} and {\\cf1 coloured} words, "
               "\\u8364? prices and a \\tab tab, long enough to wrap in a day cell.\\par\r\n";
    }
    return rtf + "}";
}

void BM_ReadNoteRtf(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        orv::ReadRtf(kNoteRtf, &doc);
        orv::LayoutRtfDocument(doc, 150);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_ReadNoteRtf);

void BM_ReadNoteHtmlReference(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(kNoteHtml);
        orv::LayoutRtfDocument(doc, 150);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_ReadNoteHtmlReference);

// The same two without layout: what reading alone costs.
void BM_ParseNoteRtf(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        orv::ReadRtf(kNoteRtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}
BENCHMARK(BM_ParseNoteRtf);

void BM_ParseNoteHtmlReference(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(kNoteHtml);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}
BENCHMARK(BM_ParseNoteHtmlReference);

void BM_ReadLargeRtf(benchmark::State& state)
{
    const QByteArray rtf = largeRtf();
    for (auto _ : state) {
        QTextDocument doc;
        orv::ReadRtf(rtf, &doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_ReadLargeRtf)->Unit(benchmark::kMillisecond);

// Painting a day cell whose note is one paragraph of the given size (read once): the cell
// shows a few lines, and painting costs what it shows whatever the paragraph holds.
void BM_PaintCellOfOneLongParagraph(benchmark::State& state)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 ";
    for (int i = 0; rtf.size() < state.range(0); ++i)
        rtf += i % 5 ? "word " : "{\\b bold} ";
    rtf += "}";
    QTextDocument doc;
    orv::ReadRtf(rtf, &doc);
    QImage cell(150, 90, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&cell);
        orv::PaintRtfDocument(painter, doc, cell.rect(), 100, false);
    }
}
BENCHMARK(BM_PaintCellOfOneLongParagraph)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace
