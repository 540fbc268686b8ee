// The JSON mapping itself: field order, defaults, unknown keys, wrong types, numbers and text.
#include "protocol/BootstrapRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/SocialRecords.h"

#include <gtest/gtest.h>

using protocol::Decode;
using protocol::DecodeLenient;
using protocol::Encode;

// Checks how records are written to JSON and read back, using real reply types. Decode is strict
// and returns nothing when a known field has the wrong type; DecodeLenient always returns a record
// and leaves unreadable fields at their defaults. The tree reader behind ParseJson serves as the
// reference for both. Agreement is judged by comparing what Encode writes for the two results, so
// the tables of good and bad texts need no expected values and can grow by a line at a time.
TEST(RecordJson, WritesEveryFieldInDeclaredOrderWithExactKeys)
{
    PlatformProduct product;
    product.id = "ball-neon";
    product.coin_price = 250;
    product.enabled = true;
    // Fields left unset are still written: absent text as null and a number such as duration_days
    // as 0.
    EXPECT_EQ(Encode(product),
        R"({"id":"ball-neon","name":null,"kind":null,"currency":null,"asset_id":null,"power_id":null,)"
        R"("coin_price":250,"duration_days":0,"enabled":true})");
}

TEST(RecordJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored)
{
    // The unknown key holds a nested object, so the reader has to skip the whole value and still
    // find layoutVersion after it.
    auto rules = Decode<CampaignRules>(R"({"maxStages":200,"somethingNew":{"deep":[1,2]},"layoutVersion":3})");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->maxStages, 200);
    EXPECT_EQ(rules->layoutVersion, 3);
    // Missing fields keep the defaults declared in the record, here 3 lives and a cost of 120, not
    // zero.
    EXPECT_EQ(rules->startingLives, 3);
    EXPECT_EQ(rules->continueCoinCost, 120);
    EXPECT_FLOAT_EQ(rules->obstacleWarning, 0.85f);
    EXPECT_TRUE(rules->paidCosmetics.empty());
}

// A null leaves the optional empty instead of failing the read, and the keys after it are read as
// usual.
TEST(RecordJson, NullCountsAsMissing)
{
    auto account = Decode<PlatformAccount>(R"({"id":null,"email":"a@b.c"})");
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->id);
    EXPECT_EQ(account->email, "a@b.c");
}

TEST(RecordJson, AbsentAndEmptyTextStayDistinct)
{
    auto failure = Decode<PlatformFailure>(R"({"message":""})");
    ASSERT_TRUE(failure);
    // Optional text has two states to tell apart: a message that was sent empty has a value, while
    // the error_code that was never sent has none.
    ASSERT_TRUE(failure->message);
    EXPECT_EQ(*failure->message, "");
    EXPECT_FALSE(failure->error_code);
}

TEST(RecordJson, WalletBeyondThirtyTwoBitsReadsExactly)
{
    auto wallet = Decode<PlatformWallet>(R"({"coins":5000000000,"diamonds":-7,"version":4})");
    ASSERT_TRUE(wallet);
    // 5000000000 does not fit in 32 bits; cut to that size it would read as 705032704.
    EXPECT_EQ(wallet->coins, 5000000000LL);
    EXPECT_EQ(wallet->diamonds, -7);
    EXPECT_EQ(Encode(*wallet), R"({"coins":5000000000,"diamonds":-7,"version":4})");
}

// The name labels the case in the test output; the text is a reply the strict read must refuse as
// a whole.
struct BadReply {
    const char* name;
    const char* text;
};

class RecordJsonRejects : public testing::TestWithParam<BadReply> { };

// One wrong value at any depth refuses the entire bootstrap, so a caller never receives a
// half-filled record from Decode.
TEST_P(RecordJsonRejects, WrongTypesAndShapesNeverDecodeAsStrictRecords)
{
    EXPECT_FALSE(Decode<PlatformBootstrap>(GetParam().text));
}

// In the names the first word is what the field should hold: TextAsNumber puts 12 where text
// belongs, and NumberAsText puts "5" where a number belongs. IntOverflow uses 3000000000 because
// version is a 32-bit integer with a maximum of 2147483647, whereas the same number would fit in
// coins. LoneSurrogateEscape gives the first half of a surrogate pair without the second, which is
// no character.
INSTANTIATE_TEST_SUITE_P(Cases, RecordJsonRejects,
    testing::Values(BadReply { "TextAsNumber", R"({"activeMatchId":12})" },
        BadReply { "NumberAsText", R"({"wallet":{"coins":"5"}})" },
        BadReply { "FractionForInteger", R"({"wallet":{"version":1.5}})" },
        BadReply { "IntOverflow", R"({"wallet":{"version":3000000000}})" },
        BadReply { "BoolAsNumber", R"({"noForcedAds":1})" }, BadReply { "RecordAsArray", R"({"wallet":[1,2]})" },
        BadReply { "ArrayAsRecord", R"({"products":{"id":"x"}})" },
        BadReply { "ArrayElementWrong", R"({"inventory":["a",3]})" },
        BadReply { "RecordElementWrong", R"({"products":[{"id":"a"},"b"]})" },
        BadReply { "DeepWrong", R"({"config":{"campaign":{"maxStages":"many"}}})" },
        BadReply { "TopLevelArray", R"([{"noForcedAds":true}])" }, BadReply { "TopLevelNull", "null" },
        BadReply { "Empty", "" }, BadReply { "NotJson", "<html>502</html>" },
        BadReply { "Truncated", R"({"wallet":{"coins":5)" },
        BadReply { "LoneSurrogateEscape", R"({"activeMatchId":"\ud800"})" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordJson, LenientReadKeepsWhatIsReadable)
{
    auto bootstrap = DecodeLenient<PlatformBootstrap>(
        R"({"wallet":{"coins":"5","diamonds":9},"inventory":["a",3,"b"],"activeMatchId":"m1"})");
    ASSERT_TRUE(bootstrap.wallet);
    // The unreadable coins stay at 0 without costing the wallet its diamonds.
    EXPECT_EQ(bootstrap.wallet->coins, 0);
    EXPECT_EQ(bootstrap.wallet->diamonds, 9);
    // The wrong element is dropped, not replaced by an empty text, so "a" and "b" end up next to
    // each other.
    EXPECT_EQ(bootstrap.inventory, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(bootstrap.activeMatchId, "m1");
}

// A number with a fraction point or an exponent still fits an integer field when its value is
// whole: 12.0 reads as 12 and 3e0 as 3. The strict read refuses 1.5, as FractionForInteger shows.
TEST(RecordJson, WholeFloatsAreAcceptedForIntegers)
{
    auto wallet = Decode<PlatformWallet>(R"({"coins":12.0,"version":3e0})");
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->coins, 12);
    EXPECT_EQ(wallet->version, 3);
}

TEST(RecordJson, FloatsAreWrittenAsTheirShortestText)
{
    CampaignRules rules;
    auto text = Encode(rules);
    // The comma in the searched text matters: without it, 0.8500000238418579, the same float
    // widened to a double, would also match.
    EXPECT_NE(text.find(R"("obstacleWarning":0.85,)"), std::string::npos) << text;
    // A whole float keeps its ".0", so the text still shows a float.
    EXPECT_NE(text.find(R"("obstacleInterval":7.0,)"), std::string::npos) << text;
}

TEST(RecordJson, InvalidUtf8AndLoneSurrogatesAreReplacedNotThrown)
{
    NicknameRequest request;
    request.nickname = std::string("Zé\xff") + "\xed\xa0\x80" + "!"; // a stray byte and an encoded lone surrogate
    request.expectedPrice = 50;
    std::string text;
    // The assignment sits inside the macro so that text stays in scope for the read below, and an
    // exception ends the test here.
    ASSERT_NO_THROW(text = Encode(request));
    auto back = Decode<NicknameRequest>(text);
    ASSERT_TRUE(back) << text;
    ASSERT_TRUE(back->nickname);
    // The bytes EF BF BD are the replacement character U+FFFD. The valid "Zé" before the stray
    // byte has to stay intact.
    EXPECT_TRUE(back->nickname->starts_with("Zé\xef\xbf\xbd")) << *back->nickname;
    // Only the start and the end are compared, because how many replacement characters the three
    // surrogate bytes turn into is left open.
    EXPECT_TRUE(back->nickname->ends_with("\xef\xbf\xbd!")) << *back->nickname;
    EXPECT_EQ(back->nickname->find("\xed\xa0"), std::string::npos);
    EXPECT_EQ(back->expectedPrice, 50);
}

TEST(RecordJson, ValidUnicodeIsKeptByteForByte)
{
    ChatEntry entry;
    entry.message = "Olá, ＜GG＞ 😀";
    auto back = Decode<ChatEntry>(Encode(entry));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message, entry.message);
    // The absent friendId must come back absent after the round trip, not as empty text.
    EXPECT_FALSE(back->friendId);
}

// The streaming decoder and the tree reader must agree on every text, good or bad.
TEST(RecordJson, StreamingAndTreeDecodingAgree)
{
    // The list holds texts that should be accepted and texts that should not, without saying
    // which: the test only asks that both readers answer alike. Repeated keys belong here too, as
    // in an account with id "a" and then "b", where the readers could each pick a different one.
    const char* texts[] = {
        R"({"account":{"id":"a","extra":{"x":[1,{"y":2}]}},"wallet":{"coins":5000000000},"inventory":["a","b"]})",
        R"({"products":[{"id":"p","coin_price":3,"enabled":true},{"id":"q","unknown":[[1],[2]]}],"gear":[]})",
        R"({"config":{"campaign":{"paidCosmetics":["x"],"obstacleWarning":0.5},"revision":2},"noForcedAds":true})",
        R"({"config":null,"account":null,"inventory":null,"activeMatchId":null})",
        R"({"inventory":[null]})",
        R"({"products":[[]]})",
        R"({"products":[1]})",
        R"({"wallet":"rich"})",
        R"({"wallet":{"coins":1e400}})",
        R"({"boostStock":[{"bonus":1,"quantity":2}],"boostOffers":{}})",
        R"({"account":{"id":"a"}} trailing)",
        R"({"a":1}{"b":2})",
        "[]",
        "7",
        "\"text\"",
        "",
        "{",
        "{}",
        R"({"account":{"id":"a","id":"b"}})",
        // Strings: escapes, surrogate pairs, raw UTF-8, and everything a strict parser refuses.
        R"({"activeMatchId":"a\"b\\c\/d\b\f\n\r\t"})",
        R"({"activeMatchId":"\u00e9\u20AC\ud83d\ude00"})",
        R"({"activeMatchId":"\ud83d"})",
        R"({"activeMatchId":"\ude00"})",
        R"({"activeMatchId":"\ud83d\u0041"})",
        R"({"activeMatchId":"\u12"})",
        R"({"activeMatchId":"\x41"})",
        "{\"activeMatchId\":\"a\tb\"}",
        "{\"activeMatchId\":\"Z\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"}",
        "{\"activeMatchId\":\"\xc3\"}",
        "{\"activeMatchId\":\"\xed\xa0\x80\"}",
        "{\"activeMatchId\":\"\xc0\xaf\"}",
        "{\"activeMatchId\":\"\xf4\x90\x80\x80\"}",
        "{\"activeMatchId\":\"\xff\"}",
        R"({"activeMatchId":"unterminated})",
        "{\"activeMatchId\":\"a\u0000b\"}",
        // Numbers at their edges.
        R"({"wallet":{"coins":-0,"diamonds":9223372036854775807,"version":-2147483648}})",
        R"({"wallet":{"coins":9223372036854775808}})",
        R"({"wallet":{"coins":-9223372036854775809}})",
        R"({"wallet":{"coins":18446744073709551616}})",
        R"({"wallet":{"coins":1e-400}})",
        R"({"wallet":{"coins":01}})",
        R"({"wallet":{"coins":+1}})",
        R"({"wallet":{"coins":1.}})",
        R"({"wallet":{"coins":.5}})",
        R"({"wallet":{"coins":1e}})",
        R"({"wallet":{"coins":-}})",
        R"({"wallet":{"coins":2E+3,"diamonds":4e-0}})",
        R"({"config":{"campaign":{"obstacleWarning":-1.5e-3}}})",
        // Shapes, literals and spacing.
        " \t\r\n{ \"noForcedAds\" : true , \"gear\" : [ ] } \n",
        "\xef\xbb\xbf{\"noForcedAds\":true}",
        R"({"noForcedAds":tru})",
        R"({"noForcedAds":nul})",
        R"({"noForcedAds":True})",
        R"({,})",
        R"({"a":1,})",
        R"({"inventory":["a",]})",
        R"({"inventory":[,"a"]})",
        R"({"a" 1})",
        R"({1:2})",
        R"({"a":1 "b":2})",
        R"({"unknown":[[[[[[{"deep":[[[]]]}]]]]]],"activeMatchId":"m"})",
        "{\"a\":1}\x00",
    };
    // With 100000 nested arrays, a reader that calls itself once per level could run out of stack.
    auto deep = std::string(100000, '[') + std::string(100000, ']');
    // The same nesting under an unknown key has to be skipped, with activeMatchId still read after
    // it.
    auto deepInside = "{\"unknown\":" + deep + ",\"activeMatchId\":\"m\"}";
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(deep);
    all.push_back(deepInside);
    for (const auto& text : all) {
        auto streamed = Decode<PlatformBootstrap>(text);
        auto tree = protocol::DecodeTree<PlatformBootstrap>(protocol::ParseJson(text));
        // This has to be an ASSERT: the block below checks only streamed and then dereferences
        // tree as well. The text is cut to 200 characters because the deep ones are over 200000
        // long.
        ASSERT_EQ(streamed.has_value(), tree.has_value()) << text.substr(0, 200);
        if (streamed) {
            EXPECT_EQ(Encode(*streamed), Encode(*tree)) << text.substr(0, 200);
        }
    }
}

// Integers too long for 64 bits are still JSON: read as floats where a float belongs, skipped
// under unknown keys, and refused only for integer fields.
TEST(RecordJson, NumbersBeyondSixtyFourBitsReadAsFloats)
{
    // The 24-digit number sits under a key the record does not know, so its size must not matter.
    auto skipped = Decode<PlatformBootstrap>(R"({"unknown":123456789012345678901234,"activeMatchId":"m"})");
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->activeMatchId, "m");
    // 100000000000000000000 is 1e20, above the 64-bit limit of about 1.8e19, but a float can hold
    // it approximately.
    auto rules = Decode<CampaignRules>(R"({"obstacleWarning":100000000000000000000,"maxStages":7})");
    ASSERT_TRUE(rules);
    EXPECT_FLOAT_EQ(rules->obstacleWarning, 1e20f);
    EXPECT_EQ(rules->maxStages, 7);
    EXPECT_FALSE(Decode<PlatformWallet>(R"({"coins":123456789012345678901234})"));
    // The same number that refuses the wallet in the strict read costs the lenient one only its
    // coins; version is still read.
    EXPECT_EQ(DecodeLenient<PlatformWallet>(R"({"coins":123456789012345678901234,"version":2})").version, 2);
}

// The forgiving read keeps what a tree of the same text holds, good text or bad.
TEST(RecordJson, LenientReadAgreesWithTheTree)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Repeated keys come with a good value first, a good value last, a null last and two partial
    // objects, since which one wins is where a streaming read and a tree could part. Other texts
    // break off or go wrong after a readable field, to compare what each reader keeps from before
    // the error.
    const std::string texts[] = {
        R"({"wallet":{"coins":"5","diamonds":9},"inventory":["a",3,"b"],"activeMatchId":"m1"})",
        R"({"products":[{"id":"p","coin_price":"x"},7,{"id":"q"}],"noForcedAds":1})",
        R"({"activeMatchId":"a","activeMatchId":3})",
        R"({"activeMatchId":3,"activeMatchId":"b"})",
        R"({"activeMatchId":"a","activeMatchId":null})",
        R"({"wallet":{"coins":1},"wallet":{"diamonds":2}})",
        "\xef\xbb\xbf{\"activeMatchId\":\"bom\"}",
        R"({"activeMatchId":"m","unknown":)" + deep + "}",
        R"({"activeMatchId":"m","wallet":{"coins":1e400}})",
        R"({"activeMatchId":"m",})",
        "{\"activeMatchId\":\"\xff\"}",
        R"(["activeMatchId"])",
        "",
        deep,
        // A file cut short and padded with zero bytes: the tree reader used to stop at the first
        // NUL and take what came before it, so the two reads disagreed (found by the fuzzer).
        std::string("{\"activeMatchId\":\"m\"}\0\0", 26),
        std::string("{\"activeMatchId\":\"m\0\"}", 24),
    };
    for (const auto& text : texts) {
        PlatformBootstrap tree;
        // FromJson fills a record that starts at its defaults and reports no failure, so there is
        // no has_value to compare as in the strict test. Whatever the tree could not supply stays
        // at its default, and the encoded texts then compare every written field.
        protocol::FromJson(protocol::ParseJson(text), tree);
        EXPECT_EQ(Encode(DecodeLenient<PlatformBootstrap>(text)), Encode(tree)) << text.substr(0, 200);
    }
}

TEST(RecordJson, LargeRepliesReadLikeSmallOnes)
{
    // 3 << 20 makes 3145728 characters, placed under an unknown key before the field that is
    // wanted, so the reader has to pass all of it first.
    const std::string filler(3 << 20, 'x');
    auto large = Decode<PlatformBootstrap>(R"({"unknown":")" + filler + R"(","activeMatchId":"big"})");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->activeMatchId, "big");
    // A small reply read right after the large one must not show anything left over from it.
    auto small = Decode<PlatformBootstrap>(R"({"activeMatchId":"small"})");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->activeMatchId, "small");
    // This text lacks its closing brace. The strict read has to refuse it although activeMatchId
    // was already complete, so a large reply cut short is not taken for a whole one.
    EXPECT_FALSE(Decode<PlatformBootstrap>(R"({"unknown":")" + filler + R"(","activeMatchId":"big")"));
}
