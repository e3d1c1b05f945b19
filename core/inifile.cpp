/*
 * Keeps a profile as ordered lines so it can be read, changed and written back with comments and
 * unknown lines in place. Parse puts lines before the first section header into the header and the
 * rest into their sections; a line with a key is a pair, one with an empty key is raw text kept as
 * read. Section and key lookups ignore case and take the first match, and the Write functions
 * refuse names and values that would not read back the same. Errors are left in m_error.
 */
#include "core/inifile.h"

#include "core/safefile.h"
#include "core/win1252.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <climits>

namespace orv {

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString DecodeText(QByteArray bytes)
{
    // A UTF-8 byte order mark is dropped; one invalid UTF-8 sequence anywhere makes the whole file
    // decode as Windows-1252.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files written by older versions or by hand on another system.
    return FromWin1252(bytes);
}

// Profile values lose one pair of matching quotes around them.
QString Unquote(const QString& v)
{
    // So 'abc' reads as abc; mismatched quotes or a single quote character stay as they are.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool HasLineBreak(const QString& s)
{
    // NUL counts with the line breaks because Parse refuses any file holding one.
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}

// A value that reads back as written: no line break, no surrounding blanks or quotes.
bool StorableValue(const QString& v)
{
    return !HasLineBreak(v) && v == v.trimmed() && Unquote(v) == v;
}

bool ValidSectionName(const QString& s)
{
    // A ']' would end the name early when read back.
    return !s.trimmed().isEmpty() && s == s.trimmed() && !HasLineBreak(s) && !s.contains(u']');
}

bool ValidKey(const QString& s)
{
    // A '=' would split the key when read back, and a line starting with '[' or ';' would be read
    // as a section header or a raw line.
    return !s.trimmed().isEmpty() && s == s.trimmed() && !HasLineBreak(s) && !s.contains(u'=') &&
           !s.startsWith(u'[') && !s.startsWith(u';');
}

} // namespace

bool IniFile::Parse(const QByteArray& bytes)
{
    Clear();
    if (bytes.size() > kMaxFileSize) {
        m_error = QStringLiteral("The file is larger than %1 bytes.").arg(kMaxFileSize);
        return false;
    }
    if (bytes.contains('\0')) {
        m_error = QStringLiteral("The file is not a text file.");
        return false;
    }
    const QString text = DecodeText(bytes);
    // Lines before the first section header go to the header.
    std::vector<Line>* target = &m_header;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString raw = text.mid(pos, end - pos);
        // CR LF, a lone LF and a lone CR all end a line.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        // After a CR LF, end points at the LF, so one step past it skips both characters.
        pos = end + 1;

        // A byte order mark counts as a blank at the start of a line: opening the file it is
        // dropped, and once the file is written back it may well open it.
        qsizetype start = 0;
        while (start < raw.size() && (raw[start].isSpace() || raw[start] == QChar(0xFEFF)))
            ++start;
        const QString line = raw.mid(start).trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A '[' line with no ']' is not a header and falls through, so "[a=1" becomes the key
            // "[a"; "[]" makes a section with an empty name.
            if (close > 0) {
                // A repeated header makes another Section; lookups reach only the first, and
                // Sections lists the name once.
                m_sections.push_back({line.mid(1, close - 1).trimmed(), {}});
                target = &m_sections.back().lines;
                continue;
            }
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 refuses a line starting with '=', and a ';' line is a comment even with '=' in
        // it.
        if (eq > 0 && !line.startsWith(u';')) {
            const QString key = line.left(eq).trimmed();
            if (!key.isEmpty()) {
                target->push_back({key, line.mid(eq + 1).trimmed()});
                continue;
            }
        }
        // Unrecognised lines are kept raw with their leading blanks; blank lines are dropped.
        if (!line.isEmpty())
            target->push_back({QString(), raw});
    }
    return true;
}

bool IniFile::Read(QIODevice& device)
{
    Clear();
    // One byte more than allowed tells a file at the limit from a larger one.
    const QByteArray bytes = device.read(kMaxFileSize + 1);
    // Only a file device reports a read error here.
    if (auto* file = qobject_cast<QFileDevice*>(&device);
        file && file->error() != QFileDevice::NoError) {
        m_error = file->errorString();
        return false;
    }
    return Parse(bytes);
}

bool IniFile::Load(const QString& fileName)
{
    Clear();
    // A missing file is an empty profile and counts as success.
    if (!QFile::exists(fileName))
        return true;
    QByteArray bytes;
    if (!ReadFileBounded(fileName, kMaxFileSize, &bytes, &m_error))
        return false;
    return Parse(bytes);
}

QByteArray IniFile::Serialize() const
{
    QString out;
    for (const Line& l : m_header)
        out += (l.key.isEmpty() ? l.value : l.key + u'=' + l.value) + QStringLiteral("\r\n");
    // One blank line separates sections, with none before the first section when there is no
    // header.
    bool first = m_header.empty();
    for (const Section& s : m_sections) {
        if (!first)
            out += QStringLiteral("\r\n");
        first = false;
        out += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Line& l : s.lines)
            out += (l.key.isEmpty() ? l.value : l.key + u'=' + l.value) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

bool IniFile::Write(QIODevice& device) const
{
    const QByteArray bytes = Serialize();
    // Success means every byte was written by the one call.
    return device.write(bytes) == bytes.size();
}

bool IniFile::Save(const QString& fileName) const
{
    return WriteFileSafely(fileName, Serialize(), &m_error);
}

IniFile::Section* IniFile::findSection(const QString& name)
{
    for (Section& s : m_sections)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findKey(const Section& s, const QString& key)
{
    for (const Line& l : s.lines)
        if (!l.key.isEmpty() && SameName(l.key, key))
            return &l;
    return nullptr;
}

bool IniFile::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && findKey(*s, key);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section)) {
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && !keys.contains(l.key, Qt::CaseInsensitive))
                keys.append(l.key);
    }
    return keys;
}

QStringList IniFile::Sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        if (!names.contains(s.name, Qt::CaseInsensitive))
            names.append(s.name);
    return names;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const Section* s = findSection(section);
    if (!s)
        return def;
    const Line* l = findKey(*s, key);
    // The stored value keeps its quotes; they come off on reading.
    return l ? Unquote(l->value) : def;
}

bool IniFile::ParseInteger(const QString& text, int& value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v = 0;
    // $ and 0x prefixes read hexadecimal, anything else decimal. For example $FFFFFFFF is
    // 4294967295, inside 0..0xFFFFFFFF, and becomes -1 through quint32; $-1 is refused, and
    // decimal 3000000000 is out of int range and refused.
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Hexadecimal text holds the bit pattern of a 32-bit value (colours above $7FFFFFFF).
    const bool hex = t.startsWith(u'$') || t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
    if (!ok || t.isEmpty() || (hex && (t.contains(u'-') || t.contains(u'+'))))
        return false;
    if (hex ? (v < 0 || v > 0xFFFFFFFFLL) : (v < INT_MIN || v > INT_MAX))
        return false;
    value = hex ? int(quint32(v)) : int(v);
    return true;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    int v = def;
    // A missing section or key and any value that is not a number both give def.
    return ParseInteger(ReadString(section, key, QString()), v) ? v : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // On a refusal nothing changes and false is returned.
    if (!ValidSectionName(section) || !ValidKey(key) || !StorableValue(value))
        return false;
    Section* s = findSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // The first match is changed in place, keeping its position and the spelling of its key; later
    // duplicates stay.
    if (Line* l = const_cast<Line*>(findKey(*s, key))) {
        l->value = value;
        return true;
    }
    // A new key goes to the end of its section.
    s->lines.push_back({key, value});
    return true;
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    // Every entry of the key goes, so that a later duplicate does not surface in its place.
    std::erase_if(s->lines,
                  [&](const Line& l) { return !l.key.isEmpty() && SameName(l.key, key); });
}

void IniFile::EraseSection(const QString& section)
{
    // Every section of that name goes, duplicates included.
    std::erase_if(m_sections, [&](const Section& s) { return SameName(s.name, section); });
}

void IniFile::Clear()
{
    m_header.clear();
    m_sections.clear();
    // m_error is cleared too, so each Parse or Load starts with no error.
    m_error.clear();
}

} // namespace orv
