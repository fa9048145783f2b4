#include <gtest/gtest.h>

#include "platform/cp949.h"

// Sources compile with a CP949 execution character set, so a Korean literal
// here is CP949; the UTF-8 forms are spelled out as bytes.
TEST(Cp949, KoreanRoundTripsThroughUtf8)
{
    const std::string cp949 = "한글 파티명 없음";
    const std::string utf8 = "\xED\x95\x9C\xEA\xB8\x80 \xED\x8C\x8C\xED\x8B\xB0\xEB\xAA\x85 \xEC\x97\x86\xEC\x9D\x8C";
    EXPECT_EQ(cp949toutf8(cp949), utf8);
    std::string back;
    ASSERT_TRUE(utf8tocp949(utf8, back));
    EXPECT_EQ(back, cp949);
}

TEST(Cp949, CharactersOutsideTheCodePageAreNamed)
{
    std::string out;
    std::string bad;
    // "a", then U+1F600 (an emoji), which CP949 cannot hold.
    EXPECT_FALSE(utf8tocp949("a\xF0\x9F\x98\x80"
                             "b",
        out, &bad));
    EXPECT_EQ(bad, "\xF0\x9F\x98\x80");
}

TEST(Cp949, BrokenBytesShowAsReplacementCharacters)
{
    // A lone lead byte at the end and an invalid pair.
    EXPECT_EQ(cp949toutf8(std::string("A\xC7")), "A\xEF\xBF\xBD");
    EXPECT_EQ(cp949toutf8(std::string("\xFF"
                                      "B")),
        "\xEF\xBF\xBD"
        "B");
}
