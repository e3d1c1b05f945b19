/*
 * Checks the Windows-1252 conversions: all 256 bytes survive a round trip through QString, and
 * characters outside the code page become '?' and clear the lossless flag. SymbolFontCodes maps
 * stored characters back to their byte values and leaves the others unchanged.
 */
#include "core/win1252.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Starting false shows that ToWin1252 sets the flag to true.
    bool lossless = false;
    EXPECT_EQ(ToWin1252(FromWin1252(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Win1252, HighCharactersAndUnmappable)
{
    EXPECT_EQ(FromWin1252(QByteArray("\x80\x9f\xe4", 3)), QString::fromUtf16(u"€Ÿä"));
    bool lossless = true;
    EXPECT_EQ(ToWin1252(QString::fromUtf16(u"a€Ω"), &lossless), QByteArray("a\x80?", 3));
    EXPECT_FALSE(lossless);
    EXPECT_TRUE(FitsWin1252(QString::fromUtf16(u"Février")));
    EXPECT_FALSE(FitsWin1252(QString::fromUtf16(u"日本")));
}

TEST(Win1252, SymbolFontCodesOfStoredCharacters)
{
    const QString stored = QStringLiteral("\u20AC\u201Ax\u00E9\u0178\u0081\u4E2D");
    const QString codes = SymbolFontCodes(stored);
    EXPECT_EQ(codes, QStringLiteral("\u0080\u0082x\u00E9\u009F\u0081\u4E2D"));
    EXPECT_EQ(ToWin1252(stored.left(5)), QByteArray("\x80\x82x\xE9\x9F"));
}
