#pragma once
// A small INI file with the rules of Windows profile files: section and key names compare
// without regard to case, the first of duplicate sections and keys is the one read and
// written, values are trimmed, lines end in CR LF and entries are written as key=value
// without blanks. Integers that are missing or not a number read as the caller's default;
// booleans are stored as "1" and "0" and read as true for any integer other than 0.
//
// The file is read whole from bytes or a QIODevice; anything that is not a small text file
// is refused with an error and leaves the object empty. Comments and unknown entries survive
// a read-modify-write cycle.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

namespace orv {

class IniFile
{
public:
    // Larger files are refused: the program's own files stay far below this.
    static constexpr qint64 kMaxFileSize = 1 << 20;

    IniFile() = default;

    // Replaces the contents with the parsed bytes. Returns false, sets Error() and leaves the
    // object empty when the bytes are too large or are not text (NUL bytes). Text is read as
    // UTF-8, or as Windows-1252 when it is not valid UTF-8; a leading byte order mark is skipped.
    bool Parse(const QByteArray& bytes);
    bool Read(QIODevice& device);
    // A missing file is not an error: it reads as an empty file.
    bool Load(const QString& fileName);

    // The file as UTF-8 text with CR LF line ends.
    QByteArray Serialize() const;
    bool Write(QIODevice& device) const;
    // Writes through a temporary file and replaces the target only when all was written.
    bool Save(const QString& fileName) const;

    const QString& Error() const { return m_error; }

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The distinct keys of a section in file order (first spelling of each).
    QStringList ReadSection(const QString& section) const;
    QStringList Sections() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Writers refuse (return false, change nothing) names and values that cannot be stored in
    // a line: line breaks anywhere, "=" or a leading "[" or ";" in a key, "]" in a section
    // name, empty names, and values with surrounding blanks or quotes, which would not read
    // back as written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    void Clear();

    // Decimal (optionally signed) or hexadecimal ("$1F", "0x1F") text of a 32-bit integer.
    static bool ParseInteger(const QString& text, int& value);

private:
    struct Line
    {
        QString key;   // empty for a comment or a line that is not key=value
        QString value; // the value as stored (quotes kept), or the raw line when key is empty
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static const Line* findKey(const Section& s, const QString& key);

    std::vector<Line> m_header; // lines before the first section
    std::vector<Section> m_sections;
    mutable QString m_error; // also set by the const writers
};

} // namespace orv
