/*
 * Tests the profile-file reader and writer through parse, lookup, write and serialize round trips.
 * Parse, Read and Load fill the object from bytes, a device or a file, refusing binary or
 * oversized input. The Read functions look up values by section and key without regard to case,
 * taking the first of duplicates. The Write functions update entries in place or append sections,
 * and they refuse text that would not read back the same. Several tests parse the serialized CR LF
 * text again to confirm that it returns what was written.
 */
#include "core/inifile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using orv::IniFile;

namespace {

// EXPECT_TRUE records a failure without stopping, so the caller still gets the object and its
// later checks still report.
IniFile Parsed(const QByteArray& bytes)
{
    IniFile ini;
    EXPECT_TRUE(ini.Parse(bytes)) << ini.Error().toStdString();
    return ini;
}

} // namespace

TEST(IniFile, ReadsLikeAProfileFile)
{
    const IniFile ini = Parsed("; comment\r\n"
                               "[Zooming]\r\n"
                               "Main=80\r\n"
                               "  prop = 45  \r\n"
                               "main=99\r\n"
                               "[zooming]\r\n"
                               "Other=1\r\n"
                               "[Default Font]\n"
                               "Name=  Times New Roman \n"
                               "Quoted=\"C:\\A B\\x.icl\"\r"
                               "Empty=\r\n"
                               "no equals sign\r\n"
                               "=orphan value\r\n");
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Zooming", "Main", "80"},                   // first of duplicate keys wins
        {"ZOOMING", "MAIN", "80"},                   // names without regard to case
        {"Zooming", "Prop", "45"},                   // blanks around key and value go
        {"Zooming", "Other", "<def>"},               // only the first of duplicate sections is read
        {"default font", "Name", "Times New Roman"}, // LF line ends
        {"Default Font", "Quoted", "C:\\A B\\x.icl"}, // lone CR ends a line; quotes stripped
        {"Default Font", "Empty", ""},
        {"Default Font", "no equals sign", "<def>"},
        {"Missing", "Main", "<def>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>").toStdString(), c.expected)
            << c.section << "/" << c.key;
    // Only the first section named zooming is listed, with its keys in file order and their own
    // spelling; main=99 is left out as a duplicate of Main.
    EXPECT_EQ(ini.ReadSection("zooming"), QStringList({"Main", "prop"}));
}

TEST(IniFile, IntegersAndBooleans)
{
    const IniFile ini = Parsed("[S]\r\n"
                               "dec=42\r\nneg=-7\r\nplus=+3\r\nhex=$1F\r\nchex=0x80000005\r\n"
                               "word=abc\r\ntail=12abc\r\nblank=\r\nfloat=1.5\r\n"
                               "huge=99999999999\r\nneghex=$-1\r\n"
                               "b0=0\r\nb1=1\r\nb2=2\r\nbneg=-1\r\nbtext=yes\r\n");
    // The default -100 comes back for anything that is not a whole 32-bit integer in signed
    // decimal, or in hex with $ or 0x. Thus 0x80000005 reads as the negative int with those bits,
    // while 99999999999 and $-1 are refused.
    struct Case
    {
        const char* key;
        int expected;
    } ints[] = {{"dec", 42},
                {"neg", -7},
                {"plus", 3},
                {"hex", 31},
                {"chex", int(0x80000005u)},
                {"word", -100},
                {"tail", -100},
                {"blank", -100},
                {"float", -100},
                {"huge", -100},
                {"neghex", -100},
                {"missing", -100}};
    for (const Case& c : ints)
        EXPECT_EQ(ini.ReadInteger("S", c.key, -100), c.expected) << c.key;

    // Any integer other than 0 reads as true, including 2 and -1; text that is not an integer
    // gives the default.
    struct BoolCase
    {
        const char* key;
        bool def;
        bool expected;
    } bools[] = {{"b0", true, false},     {"b1", false, true},      {"b2", false, true},
                 {"bneg", false, true},   {"btext", true, true},    {"btext", false, false},
                 {"missing", true, true}, {"missing", false, false}};
    for (const BoolCase& c : bools)
        EXPECT_EQ(ini.ReadBool("S", c.key, c.def), c.expected) << c.key << " def " << c.def;
}

TEST(IniFile, WritesCrLfWithoutBlanksAndKeepsOtherLines)
{
    IniFile ini = Parsed("; kept comment\r\n[Icons]\r\nFILE=a.icl\r\nfile=b.icl\r\n"
                         "[Hints]\r\nOn=1\r\n");
    ASSERT_TRUE(ini.WriteString("icons", "File", "c.icl")); // updates the first entry in place
    ASSERT_TRUE(ini.WriteInteger("Zooming", "Main", 70));
    ASSERT_TRUE(ini.WriteBool("Hints", "On", false));
    // Written entries get no blanks around '=', an empty line precedes each section, and the new
    // Zooming section is appended at the end.
    EXPECT_EQ(ini.Serialize(), QByteArray("; kept comment\r\n"
                                          "\r\n[Icons]\r\nFILE=c.icl\r\nfile=b.icl\r\n"
                                          "\r\n[Hints]\r\nOn=0\r\n"
                                          "\r\n[Zooming]\r\nMain=70\r\n"));
    ini.DeleteKey("ICONS", "file"); // all spellings go, so no older duplicate surfaces
    EXPECT_FALSE(ini.ValueExists("Icons", "File"));
    ini.EraseSection("hints");
    // The whole Hints section is gone; Sections lists the remaining names in file order, with
    // their own spelling.
    EXPECT_EQ(ini.Sections(), QStringList({"Icons", "Zooming"}));
}

TEST(IniFile, RefusesEntriesThatWouldNotReadBack)
{
    IniFile ini;
    struct Case
    {
        QString section, key, value;
    } refused[] = {
        {"S", "K", "line\r\nInjected=1"},
        {"S", "K", "tail\n"},
        {"S", "K", " padded"},
        {"S", "K", "\"quoted\""},
        {"S", "K=X", "v"},
        {"S", "[K", "v"},
        {"S", ";K", "v"},
        {"S", "", "v"},
        {"S]", "K", "v"},
        {"", "K", "v"},
        {"S\nT", "K", "v"},
        {"S", "K", QString(QChar(0))},
    };
    // Values with line ends, blanks at either end, surrounding quotes or a NUL are refused, as are
    // keys that contain '=', start with '[' or ';', or are empty, and sections that contain ']' or
    // a line end or are empty.
    for (const Case& c : refused)
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value))
            << c.section.toStdString() << "/" << c.key.toStdString();
    EXPECT_TRUE(ini.Sections().isEmpty());
    // Quotes inside the value are kept; only quotes around a whole value are stripped on reading.
    EXPECT_TRUE(ini.WriteString("S", "K", "it's \"fine\" inside"));
    EXPECT_EQ(Parsed(ini.Serialize()).ReadString("S", "K", ""), "it's \"fine\" inside");
}

TEST(IniFile, TextEncodings)
{
    // UTF-8 (with or without a byte order mark) and, failing that, Windows-1252.
    EXPECT_EQ(Parsed("\xEF\xBB\xBF[S]\r\nK=K\xC3\xB6ln\r\n").ReadString("S", "K", ""),
              QString::fromUtf8("K\xC3\xB6ln"));
    EXPECT_EQ(Parsed("[S]\r\nK=K\xF6ln \x80\r\n").ReadString("S", "K", ""),
              QString::fromUtf8("K\xC3\xB6ln \xE2\x82\xAC"));
    // A byte order mark after an empty first line: the line under it is the section it says,
    // as it is once written back (where the mark opens the file and is dropped).
    const IniFile marked = Parsed("\r\xEF\xBB\xBF[S]\r\nx=1\r\n");
    EXPECT_EQ(marked.ReadString("S", "x", ""), "1");
    EXPECT_EQ(Parsed(marked.Serialize()).ReadString("S", "x", ""), "1");
    IniFile ini;
    // Text outside Windows-1252 must survive a serialize and parse round trip unchanged.
    ASSERT_TRUE(ini.WriteString("S", "K", QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC/x.qvf")));
    EXPECT_EQ(Parsed(ini.Serialize()).ReadString("S", "K", ""),
              QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC/x.qvf"));
}

TEST(IniFile, RefusesBytesThatAreNotASmallTextFile)
{
    IniFile ini;
    ASSERT_TRUE(ini.Parse("[S]\r\nK=1\r\n"));
    // Ten bytes with a NUL and control bytes are refused, and the content parsed earlier is
    // discarded along with them.
    EXPECT_FALSE(ini.Parse(QByteArray("[S]\r\nK=\0\x01\x02", 10)));
    EXPECT_FALSE(ini.Error().isEmpty());
    EXPECT_TRUE(ini.Sections().isEmpty()) << "a refused file leaves nothing behind";

    // The limit is inclusive: one byte over kMaxFileSize is refused, while exactly kMaxFileSize
    // bytes parse.
    QByteArray big(IniFile::kMaxFileSize + 1, 'a');
    EXPECT_FALSE(ini.Parse(big));
    big.chop(1);
    big.replace(0, 10, "[S]\r\nK=1\r\n");
    EXPECT_TRUE(ini.Parse(big));

    QBuffer device(&big);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    // Read accepts the same bytes from a QIODevice.
    EXPECT_TRUE(ini.Read(device));
    EXPECT_EQ(ini.ReadInteger("S", "K", 0), 1);
}

TEST(IniFile, LoadAndSaveFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("QV.ini");
    IniFile ini;
    EXPECT_TRUE(ini.Load(path)) << "a missing file reads as empty";
    EXPECT_TRUE(ini.Sections().isEmpty());

    ASSERT_TRUE(ini.WriteInteger("Zooming", "Main", 90));
    ASSERT_TRUE(ini.Save(path)) << ini.Error().toStdString();
    IniFile again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.ReadInteger("zooming", "main", 0), 90);

    // Saving into a folder that does not exist fails and sets Error. Loading a folder path fails
    // too, unlike loading a missing file.
    EXPECT_FALSE(ini.Save(dir.filePath("no/such/folder/QV.ini")));
    EXPECT_FALSE(ini.Error().isEmpty());
    EXPECT_FALSE(again.Load(dir.path())) << "a folder is not a readable file";
}
