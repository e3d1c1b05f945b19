/*
 * Tests TWPRtfStorage copying and its stream form. StreamData writes the RTF followed by four zero
 * bytes, or nothing when empty. SetStreamData drops up to four trailing zero bytes: 14 bytes
 * ending in five zeros keep one, giving 10.
 */
#include "richtext/rtfstorage.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(RtfStorage, CopiesAndStreamData)
{
    TWPRtfStorage a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.StreamData().isEmpty()); // an empty text writes no value

    a.SetRtf("{\\rtf1 x}");
    TWPRtfStorage b;
    // Assign copies the text, so clearing a afterwards leaves b intact.
    b.Assign(a);
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(b.Rtf(), "{\\rtf1 x}");
    EXPECT_EQ(b.StreamData(), QByteArray("{\\rtf1 x}\0\0\0\0", 13));

    struct Case
    {
        QByteArray data;
        QByteArray rtf;
    } cases[] = {
        {QByteArray("{\\rtf1 x}\0\0\0\0", 13), "{\\rtf1 x}"},
        {QByteArray("{\\rtf1 x}", 9), "{\\rtf1 x}"},                              // no trailer
        {QByteArray("{\\rtf1 x}\0\0", 11), "{\\rtf1 x}"},                         // short trailer
        {QByteArray("{\\rtf1 x}\0\0\0\0\0", 14), QByteArray("{\\rtf1 x}\0", 10)}, // only four go
        {QByteArray("\0\0\0\0", 4), ""},
    };
    for (const Case& c : cases) {
        TWPRtfStorage s;
        s.SetStreamData(c.data);
        EXPECT_EQ(s.Rtf(), c.rtf);
    }
}
