// Calendar documents (.QVF) and style sheets (.QVS): one sequence of component stream values.
// A document is: list begin, version 3, kind 1, the 49-value style block, the date, the week
// start, the planner start hour and minute, 42 cell records, the user title, list end, and
// the object list. A style sheet is: list begin, version 1, kind 2, the style block, list end.
#include "calendar/calpanel32.h"
#include "surface/stream.h"
#include "surface/streamobjects.h"

#include <QBuffer>
#include <cmath>

namespace orv {

namespace {

const QByteArray kCellClass = QByteArrayLiteral("TWPRtfStorage");
const QByteArray kCellData = QByteArrayLiteral("RtfText.Data");
// The rich text of a cell is stored followed by four zero bytes.
const QByteArray kRtfTrailer(4, '\0');

// Margins are kept as hundredths of an inch. They are rounded, not truncated: a float such as
// 0.29 is slightly below 29/100, and truncating would store 28 and lose a hundredth at every
// save.
qint32 toHundredths(float inches)
{
    const double v = std::round(double(inches) * 100.0);
    if (!std::isfinite(v))
        return 0;
    return qint32(std::clamp(v, -2147483648.0, 2147483647.0));
}

// A Boolean entry of the style block is true only when it is the true tag or the identifier
// True; any other value there reads as false. The whole value is consumed so that the entries
// after it stay in step.
bool readStyleBoolean(TStreamReader& r)
{
    return r.readAnyValue().isTrue();
}

// Stores a font without raising its change notice.
void storeFont(TFont& field, const TFont& value)
{
    auto notice = std::move(field.OnChange);
    field.OnChange = nullptr;
    field.Assign(value);
    field.OnChange = std::move(notice);
}

void writeCellRtf(TStreamWriter& w, const QByteArray& rtf)
{
    w.writeSignature();
    w.writeShortString(kCellClass);
    w.writeShortString(QByteArray());
    if (!rtf.isEmpty()) {
        w.writeShortString(kCellData);
        w.writeBinary(rtf + kRtfTrailer);
    }
    w.writeListEnd();
    w.writeListEnd();
}

void writeCell(TStreamWriter& w, const TWPRtfStorage& cell)
{
    writeCellRtf(w, cell.IsEmpty() ? QByteArray() : cell.Rtf());
}

void readCell(TStreamReader& r, TWPRtfStorage& cell)
{
    r.readSignature();
    r.readPrefix();
    (void)r.readShortString(); // class name
    (void)r.readShortString(); // component name
    while (!r.endOfList()) {
        if (r.readShortString().compare(kCellData, Qt::CaseInsensitive) != 0)
            throw EStreamError(StreamMessages::UnknownProperty());
        QByteArray data = r.readBinary();
        if (data.endsWith(kRtfTrailer))
            data.chop(kRtfTrailer.size());
        cell.SetRtf(data);
    }
    r.readListEnd();
    while (!r.endOfList())
        (void)ReadRawComponent(r, false);
    r.readListEnd();
}

} // namespace

// --- fonts and the style block -------------------------------------------------------------

void TCalendarPage::WriteFontRecord(TStreamWriter& writer, const TFont& font)
{
    writer.writeString(font.Name());
    writer.writeInteger(font.Size());
    writer.writeBoolean(font.Bold());
    writer.writeBoolean(font.Italic());
    writer.writeBoolean(font.Underline());
    writer.writeBoolean(font.StrikeOut());
    writer.writeInteger(font.Color());
}

void TCalendarPage::ReadFontRecord(TStreamReader& reader, TFont& font)
{
    font.SetName(reader.readString());
    font.SetSize(reader.readInteger());
    TFontStyles style = 0;
    for (const TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        if (readStyleBoolean(reader))
            style |= s;
    font.SetStyle(style);
    font.SetColor(reader.readInteger());
}

void TCalendarPage::WriteStyle(TStreamWriter& w) const
{
    w.writeInteger(m_paperA4 ? 1 : 0);
    w.writeInteger(m_orientation);
    w.writeInteger(toHundredths(m_leftMargin));
    w.writeInteger(toHundredths(m_topMargin));
    w.writeInteger(toHundredths(m_rightMargin));
    w.writeInteger(toHundredths(m_bottomMargin));
    w.writeInteger(m_layout);
    w.writeInteger(m_calendarBorder);
    w.writeInteger(m_lineLayout);
    for (const QString& name : m_monthNames)
        w.writeString(name);
    for (const QString& name : m_dayNames)
        w.writeString(name);
    w.writeInteger(m_titleBG);
    WriteFontRecord(w, m_titleFont);
    w.writeBoolean(m_titleShowYear);
    WriteFontRecord(w, m_headersFont);
    w.writeInteger(m_headersBorder);
    w.writeInteger(m_headersStyle);
    w.writeInteger(m_headersBG);
    WriteFontRecord(w, m_cellFont);
    w.writeInteger(m_cellBorder);
    w.writeInteger(m_miniLineLayout);
    w.writeInteger(m_miniCalBorder);
    w.writeInteger(m_miniCalBG);
    w.writeBoolean(m_miniShowYear);
    WriteFontRecord(w, m_miniTitleFont);
    WriteFontRecord(w, m_miniHeadersFont);
    w.writeInteger(m_miniHeadersBG);
    w.writeInteger(m_miniHeadersStyle);
    w.writeInteger(m_miniHeadersBorder);
    w.writeInteger(m_miniCellBorder);
    WriteFontRecord(w, m_miniCellFont);
    w.writeInteger(m_numberPosition);
}

// Every entry is stored directly into its field: no setter runs, so the line-layout presets
// are not applied again and the border styles come from the file. Values are taken without
// range tests; the layout engine and the drawing cope with any of them.
void TCalendarPage::ReadStyle(TStreamReader& r)
{
    auto font = [&r](TFont& field) {
        TFont f;
        ReadFontRecord(r, f);
        storeFont(field, f);
    };
    auto margin = [&r] { return float(r.readInteger() * 0.01); };
    m_paperA4 = r.readInteger() != 0;
    m_orientation = TCalendarOrientation(r.readInteger());
    m_leftMargin = margin();
    m_topMargin = margin();
    m_rightMargin = margin();
    m_bottomMargin = margin();
    m_layout = TCalendarLayout(r.readInteger());
    m_calendarBorder = TCalBorderStyle(r.readInteger());
    m_lineLayout = TCalendarLineLayout(r.readInteger());
    for (QString& name : m_monthNames)
        name = r.readString();
    for (QString& name : m_dayNames)
        name = r.readString();
    m_titleBG = r.readInteger();
    font(m_titleFont);
    m_titleShowYear = readStyleBoolean(r);
    font(m_headersFont);
    m_headersBorder = TCalBorderStyle(r.readInteger());
    m_headersStyle = TCalHeadersStyle(r.readInteger());
    m_headersBG = r.readInteger();
    font(m_cellFont);
    m_cellBorder = TCalBorderStyle(r.readInteger());
    m_miniLineLayout = TMiniCalendarLineLayout(r.readInteger());
    m_miniCalBorder = TCalBorderStyle(r.readInteger());
    m_miniCalBG = r.readInteger();
    m_miniShowYear = readStyleBoolean(r);
    font(m_miniTitleFont);
    font(m_miniHeadersFont);
    m_miniHeadersBG = r.readInteger();
    m_miniHeadersStyle = TCalHeadersStyle(r.readInteger());
    m_miniHeadersBorder = TCalBorderStyle(r.readInteger());
    m_miniCellBorder = TCalBorderStyle(r.readInteger());
    font(m_miniCellFont);
    m_numberPosition = TCalendarNumberPosition(r.readInteger());
}

// --- settings for the history ---------------------------------------------------------------

QByteArray TCalendarPage::SettingsState() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    WriteStyle(w);
    w.writeInteger(m_day);
    w.writeInteger(m_month);
    w.writeInteger(m_year);
    w.writeInteger(m_startOfWeek);
    w.writeFloat(m_plannerStart);
    w.writeString(m_userTitle);
    // The style block keeps margins in hundredths; the page keeps them as they were set.
    for (const float m : {m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin})
        w.writeFloat(double(m));
    w.writeBoolean(m_weekNumbers);
    w.writeBoolean(m_moonPhases);
    w.writeString(m_namesLocale);
    return buffer.data();
}

void TCalendarPage::RestoreSettingsState(const QByteArray& state)
{
    QByteArray bytes = state;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TStreamReader r(&buffer);
    ReadStyle(r);
    const int day = r.readInteger();
    const int month = r.readInteger();
    const int year = r.readInteger();
    StoreDate(day, month, year);
    m_startOfWeek = r.readInteger();
    m_plannerStart = r.readFloat();
    m_userTitle = r.readString();
    for (float* m : {&m_leftMargin, &m_topMargin, &m_rightMargin, &m_bottomMargin})
        *m = float(r.readFloat());
    m_weekNumbers = r.readBoolean();
    m_moonPhases = r.readBoolean();
    m_namesLocale = r.readString();
    changed(true);
}

// --- documents -----------------------------------------------------------------------------

void TCalendarPage::WriteCalendarPart(TStreamWriter& w, int editedCell,
                                      const QByteArray& editedRtf) const
{
    w.writeListBegin();
    w.writeInteger(3);
    w.writeInteger(1);
    WriteStyle(w);
    w.writeInteger(m_day);
    w.writeInteger(m_month);
    w.writeInteger(m_year);
    w.writeInteger(m_startOfWeek);
    // The time of day in whole minutes, as the platform decodes it (rounded milliseconds).
    const double dayFraction = std::abs(m_plannerStart - std::trunc(m_plannerStart));
    const qint64 ms = std::llround(dayFraction * 86400000.0);
    w.writeInteger(qint32((ms / 3600000) % 24));
    w.writeInteger(qint32((ms / 60000) % 60));
    for (int i = 1; i <= int(m_cells.size()); ++i) {
        if (i == editedCell)
            writeCellRtf(w, editedRtf);
        else
            writeCell(w, m_cells[i - 1]);
    }
    w.writeString(m_userTitle);
    w.writeListEnd();
}

void TCalendarPanel32::WriteDocument(QIODevice* device) const
{
    // Objects are written as they lie at zoom 1.0, whatever zoom the page is shown at.
    TStreamWriter w(device);
    WriteCalendarPart(w);
    WriteObjectListAtZoomOne(w, Objects());
    WritePageOptions(w);
}

QByteArray TCalendarPanel32::DocumentCopy(int editedCell, const QByteArray& editedRtf) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamWriter w(&buffer);
    WriteCalendarPart(w, editedCell, editedRtf);
    WriteObjectListAtZoomOne(w, Objects());
    WritePageOptions(w);
    return buffer.data();
}

QByteArray TCalendarPanel32::StateForCheck() const
{
    try {
        return DocumentCopy();
    } catch (const EStreamError&) {
        return TGBasePanel::StateForCheck();
    }
}

int TCalendarPage::ReadCalendarPart(TStreamReader& r, int* fileKind)
{
    r.readListBegin();
    const int version = r.readInteger();
    const int kind = r.readInteger();
    if (fileKind)
        *fileKind = kind;
    ReadStyle(r);
    const int day = r.readInteger();
    const int month = r.readInteger();
    const int year = r.readInteger();
    StoreDate(day, month, year);
    m_startOfWeek = r.readInteger();
    const unsigned hour = unsigned(r.readInteger()) & 0xFFFF;
    const unsigned minute = unsigned(r.readInteger()) & 0xFFFF;
    if (hour > 23 || minute > 59)
        throw EStreamError(StreamMessages::InvalidPropertyValue());
    m_plannerStart = (hour * 3600000.0 + minute * 60000.0) / 86400000.0;
    for (TWPRtfStorage& cell : m_cells)
        readCell(r, cell);
    if (version > 1)
        m_userTitle = r.readString();
    r.readListEnd();
    return version;
}

QString TCalendarPanel32::ReadDocument(QIODevice* device, QObject* owner)
{
    TStreamReader r(device);
    const int version = ReadCalendarPart(r);
    // An error in the object list keeps the objects read before it.
    QString objectError;
    if (version > 2)
        objectError = ReadObjectList(r, owner, this).error.value_or(QString());
    if (objectError.isEmpty()) {
        try {
            ReadPageOptions(r);
        } catch (const EStreamError& e) {
            objectError = e.message();
        }
    }
    Relayout(false);
    return objectError;
}

void TCalendarPanel32::SaveDocument(const QString& fileName) const
{
    SaveStreamFile(fileName, [this](QIODevice* device) { WriteDocument(device); });
}

QString TCalendarPanel32::LoadDocument(const QString& fileName, QObject* owner)
{
    QString objectError;
    LoadStreamFile(fileName, [&](QIODevice* device) { objectError = ReadDocument(device, owner); });
    return objectError;
}

// --- style sheets --------------------------------------------------------------------------

void TCalendarPage::WriteStyleSheet(QIODevice* device) const
{
    TStreamWriter w(device);
    w.writeListBegin();
    w.writeInteger(1);
    w.writeInteger(2);
    WriteStyle(w);
    w.writeListEnd();
    WritePageOptions(w);
}

void TCalendarPage::ReadStyleSheet(QIODevice* device)
{
    TStreamReader r(device);
    r.readListBegin();
    (void)r.readInteger();
    (void)r.readInteger();
    ReadStyle(r);
    r.readListEnd();
    ReadPageOptions(r);
}

// --- the page's options after the last part -------------------------------------------------
//
// A list after the document's (or style sheet's) last list end, written only when the page
// uses an option: readers that know only the parts before it stop at that list end and open
// the page without the options; pages without options keep their bytes.
//
//   list begin, short string "PageOptions", integer 1 (version),
//   { short string name, value }...   "WeekNumbers" Boolean, "MoonPhases" Boolean,
//                                     "NamesLocale" string ("pl_PL")
//   list end

namespace {
const QByteArray kOptionsTag = QByteArrayLiteral("PageOptions");
}

void TCalendarPage::WritePageOptions(TStreamWriter& w) const
{
    if (!HasPageOptions())
        return;
    w.writeListBegin();
    w.writeShortString(kOptionsTag);
    w.writeInteger(1);
    if (m_weekNumbers) {
        w.writeShortString(QByteArrayLiteral("WeekNumbers"));
        w.writeBoolean(true);
    }
    if (m_moonPhases) {
        w.writeShortString(QByteArrayLiteral("MoonPhases"));
        w.writeBoolean(true);
    }
    if (!m_namesLocale.isEmpty()) {
        w.writeShortString(QByteArrayLiteral("NamesLocale"));
        w.writeString(m_namesLocale);
    }
    w.writeListEnd();
}

void TCalendarPage::ReadPageOptions(TStreamReader& r)
{
    m_weekNumbers = false;
    m_moonPhases = false;
    m_namesLocale.clear();
    if (r.atEnd())
        return;
    r.readListBegin();
    if (r.readShortString() != kOptionsTag)
        throw EStreamError(StreamMessages::InvalidFormat());
    (void)r.readInteger(); // later versions only add names
    while (!r.endOfList()) {
        const QByteArray name = r.readShortString();
        const TStreamValue value = r.readAnyValue();
        if (name == "WeekNumbers")
            m_weekNumbers = value.isTrue();
        else if (name == "MoonPhases")
            m_moonPhases = value.isTrue();
        else if (name == "NamesLocale")
            m_namesLocale = value.text.left(64);
    }
    r.readListEnd();
}

void TCalendarPage::SaveStyleSheet(const QString& fileName) const
{
    SaveStreamFile(fileName, [this](QIODevice* device) { WriteStyleSheet(device); });
}

void TCalendarPage::LoadStyleSheet(const QString& fileName)
{
    LoadStreamFile(fileName, [this](QIODevice* device) { ReadStyleSheet(device); });
}

} // namespace orv
