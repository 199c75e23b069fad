/*
 * Exercises the JSON form of a script library by decoding text with RecordingJson::decodeList and,
 * where it is accepted, writing it back with encodeList and decoding again. Inputs are mostly
 * built by library(), which wraps section objects in one otherwise valid script, so a case differs
 * from good input only where it means to. Failures are compared through decodeMessage(), which
 * reduces a result to its error text. Together the tests separate three layers: JSON syntax,
 * checked over the whole text first; shape, meaning required keys and their types; and values such
 * as negative seconds, which decoding lets through.
 */
#include "core/RecordingJson.h"
#include "core/JsonCursor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A raw literal, so \n here is the two-character JSON escape and not a line break; the decoder has
// to turn it into one.
const char* const cueA =
    R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","title":"One","seconds":10,"script":"Hi\nthere"})";

// The text in cues goes inside the section list, so several sections need their own commas. The
// text in extra lands after that list, still inside the script object, so it has to begin with a
// comma.
QByteArray library(const QByteArray& cues, const QByteArray& extra = {}) {
    return R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"Demo","cues":[)" + cues + "]" + extra +
           "}]";
}

// An empty string stands for success, which lets accepted and rejected inputs be compared with the
// same kind of expectation.
QString decodeMessage(const QByteArray& json) {
    const auto result = RecordingJson::decodeList(json);
    return result ? QString() : result.error().message;
}

} // namespace

// The input is already compact, but the checks are on what encodeList writes, and the second
// decode shows that nothing was lost on the way.
TEST(RecordingJson, DecodesAndReencodesCompactly) {
    const auto decoded = RecordingJson::decodeList(library(cueA));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message.toStdString();
    ASSERT_EQ(decoded->size(), 1);
    const Recording& recording = decoded->first();
    EXPECT_EQ(recording.title, u"Demo"_s);
    ASSERT_EQ(recording.cues.size(), 1);
    EXPECT_EQ(recording.cues[0].seconds, 10);
    EXPECT_EQ(recording.cues[0].script, u"Hi\nthere"_s);

    const QByteArray encoded = RecordingJson::encodeList(*decoded);
    // The script holds a real line break after decoding, so this fails both for indented output
    // and for a line break written unescaped inside a string.
    EXPECT_FALSE(encoded.contains('\n'));
    // No text in the sample contains a colon followed by a space, so a match could only come from
    // spacing between a key and its value.
    EXPECT_FALSE(encoded.contains(": "));
    EXPECT_TRUE(encoded.contains(R"("script":"Hi\nthere")"));
    const auto again = RecordingJson::decodeList(encoded);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *decoded);
}

// Decoding checks types, not sense: an empty title, zero, negative or very large seconds and a
// lower-case id are all read without an error. 1e3 passes too, since its value is the whole number
// 1000.
TEST(RecordingJson, AcceptsWhatOnlyValidationRejects) {
    for (
        const char* cue : {
            R"({"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","title":"","seconds":0,"script":""})",
            R"({"script":"x","seconds":100000,"title":"t","id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","extra":[1]})",
            R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","title":"t","seconds":-5,"script":""})",
            R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","title":"t","seconds":1e3,"script":""})",
        })
        EXPECT_EQ(decodeMessage(library(cue)), QString()) << cue;
    EXPECT_EQ(decodeMessage("[]"), QString());
    EXPECT_EQ(decodeMessage(library("")), QString()); // no sections: validation's business
}

// Unknown keys are ignored at both levels, note in the section and colour in the script, and do
// not survive a round trip.
TEST(RecordingJson, WritesIdsInUpperCaseAndDropsUnknownKeys) {
    const auto decoded = RecordingJson::decodeList(library(
        R"({"id":"3f2504e0-4f89-11d3-9a0c-0305e82c3301","title":"t","seconds":5,"script":"","note":"x"})",
        R"(,"colour":"red")"));
    ASSERT_TRUE(decoded.has_value());
    const QByteArray encoded = RecordingJson::encodeList(*decoded);
    // QUuid keeps the value and not the spelling, and its own toString() gives lower-case digits,
    // so the upper case has to come from the encoder.
    EXPECT_TRUE(encoded.contains("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    EXPECT_FALSE(encoded.contains("note"));
    EXPECT_FALSE(encoded.contains("colour"));
    EXPECT_EQ(decoded->first().cues[0].id, QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"_s));
}

TEST(RecordingJson, ReadsEscapesAndAnyWhitespaceOrKeyOrder) {
    const QByteArray json =
        " [ {\"cues\" : [ {\"script\":\"a\\\"b\\\\c\\/d\\u00e9\\ud83c\\udfac\\n\\t\\r\\b\\f\", "
        "\"seconds\" : 1.0e1 , \"title\":\"Caf\xc3\xa9 \xf0\x9f\x8e\xac\",\r\n\t"
        "\"id\":\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\", \"x\": {\"y\": [true, false, null, -0.5e-3]}} ],"
        "\"title\":\"T\",\"id\":\"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D\"} ] ";
    const auto decoded = RecordingJson::decodeList(json);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message.toStdString();
    const Cue& cue = decoded->first().cues.first();
    EXPECT_EQ(cue.script, u"a\"b\\c/d\u00e9\U0001F3AC\n\t\r\b\f"_s);
    EXPECT_EQ(cue.title, u"Caf\u00e9 \U0001F3AC"_s);
    // 1.0e1 has a fraction and an exponent but equals 10, so it counts as whole; it is the value
    // that decides, not the notation.
    EXPECT_EQ(cue.seconds, 10);

    // Whatever was read is written back so that it reads the same again.
    const auto again = RecordingJson::decodeList(RecordingJson::encodeList(*decoded));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *decoded);
}

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Passing it through a
// double while reading or writing would give 9007199254740992.
TEST(RecordingJson, KeepsLargeSecondsExact) {
    const auto decoded = RecordingJson::decodeList(library(
        R"({"id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301","title":"t","seconds":9007199254740993,"script":""})"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->first().cues[0].seconds, 9007199254740993LL);
    EXPECT_TRUE(RecordingJson::encodeList(*decoded).contains("9007199254740993"));
}

// Positions point at the start of the offending item. In the unpaired surrogate cases the title's
// opening quote is byte 54, so after one letter the escape's backslash is byte 56, and without the
// letter byte 55. For the seconds, 9223372036854775808 is one more than a signed 64-bit integer
// holds. The deep nesting sits under an unknown key, so the depth limit covers values that are
// otherwise ignored.
TEST(RecordingJson, EveryViolationFailsTheWholeDocumentAndSaysWhere) {
    const QByteArray id = R"("id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301")";
    const struct {
        QByteArray json;
        // A trailing space makes this a prefix, for messages whose remaining detail or position is
        // not pinned down; without one the whole message has to match.
        QString message;
    } cases[] = {
        {"", u"The library is not valid JSON: it is empty."_s},
        {"[{\"id\":", u"The library is not valid JSON: "_s},
        {"{}", u"The library is not a JSON list of scripts."_s},
        {"[1]", u"Script 1 is not a JSON object."_s},
        {"[" + library(cueA).mid(1, library(cueA).size() - 2) + ",{\"title\":\"x\"}]",
         u"Script 2 has no \"id\"."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","cues":[]}])", u"Script 1 has no \"title\"."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":null,"cues":[]}])",
         u"Script 1 has no \"title\"."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"x"}])", u"Script 1 has no \"cues\"."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"x","cues":{}}])",
         u"Script 1: \"cues\" must be a list of sections."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":7,"cues":[]}])",
         u"Script 1: \"title\" must be text."_s},
        {R"([{"id":"{0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D}","title":"x","cues":[]}])",
         u"Script 1: \"id\" must be a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301."_s},
        {R"([{"id":"0B5D2B7E5C8A4F559C0E7D7A1A2B3C4D","title":"x","cues":[]}])",
         u"Script 1: \"id\" must be a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4G","title":"x","cues":[]}])",
         u"Script 1: \"id\" must be a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301."_s},
        {library(QByteArray(cueA) + ",[]"), u"Script 1, section 2 is not a JSON object."_s},
        {library("{" + id + R"(,"title":"t","seconds":10})"), u"Script 1, section 1 has no \"script\"."_s},
        {library("{" + id + R"(,"title":"t","seconds":10,"script":null})"),
         u"Script 1, section 1 has no \"script\"."_s},
        {library(QByteArray(cueA) + ",{" + id + R"(,"title":"t","script":""})"),
         u"Script 1, section 2 has no \"seconds\"."_s},
        {library("{" + id + R"(,"title":"t","seconds":10.5,"script":""})"),
         u"Script 1, section 1: \"seconds\" must be a whole number of seconds."_s},
        {library("{" + id + R"(,"title":"t","seconds":"10","script":""})"),
         u"Script 1, section 1: \"seconds\" must be a whole number of seconds."_s},
        {library("{" + id + R"(,"title":"t","seconds":9223372036854775808,"script":""})"),
         u"Script 1, section 1: \"seconds\" must be a whole number of seconds."_s},
        {library("{" + id + R"(,"title":"t","seconds":true,"script":""})"),
         u"Script 1, section 1: \"seconds\" must be a whole number of seconds."_s},
        {library("{" + id + R"(,"title":"t","seconds":1E400,"script":""})"),
         u"Script 1, section 1: \"seconds\" must be a whole number of seconds."_s},
        {library("{" + id + R"(,"title":"t","seconds":01,"script":""})"),
         u"The library is not valid JSON: "_s},
        {library("{" + id + R"(,"title":"t\x","seconds":1,"script":""})"),
         u"The library is not valid JSON: invalid escape in a string at line 1, column "_s},
        {library("{" + id + ",\"title\":\"a\tb\",\"seconds\":1,\"script\":\"\"}"),
         u"The library is not valid JSON: a control character inside a string at line 1, column "_s},
        {library("{" + id + ",\"title\":\"\xc3\x28\",\"seconds\":1,\"script\":\"\"}"),
         u"The library is not valid JSON: a string is not valid UTF-8 at line 1, column "_s},
        {library("{" + id + ",\"title\":\"\xed\xa0\x80\",\"seconds\":1,\"script\":\"\"}"),
         u"The library is not valid JSON: a string is not valid UTF-8 at line 1, column "_s},
        // Half a surrogate pair would be written back as a different character.
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"a\ud800b","cues":[]}])",
         u"The library is not valid JSON: an unpaired surrogate escape in a string at line 1, column 57 (byte 56)."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"a\udc00","cues":[]}])",
         u"The library is not valid JSON: an unpaired surrogate escape in a string at line 1, column 57 (byte 56)."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"\ud83c\u0041","cues":[]}])",
         u"The library is not valid JSON: an unpaired surrogate escape in a string at line 1, column 56 (byte 55)."_s},
        {"[] []",
         u"The library is not valid JSON: unexpected text after the end at line 1, column 4 (byte 3)."_s},
        {"\xef\xbb\xbf[]",
         u"The library is not valid JSON: it starts with a byte-order mark, which a library file "
         u"may not have."_s},
        // Lines and columns count from 1, columns in characters.
        {"[\n\t{\"t\xc3\xadtulo\": x}]",
         u"The library is not valid JSON: unexpected character at line 2, column 13 (byte 15)."_s},
        {"[" + QByteArray(300, '['), u"The library is not valid JSON: "_s},
        {library(QByteArray(cueA))
             .replace("\"Demo\"",
                      QByteArray("\"Demo\",\"deep\":" + QByteArray(300, '[') + QByteArray(300, ']'))),
         u"The library is not valid JSON: values are nested too deeply at line 1, column "_s},
        // A syntax error later in the file is reported rather than an earlier shape problem.
        {R"([{"title":"x","cues":[]},{"id":)",
         u"The library is not valid JSON: the text ends too early at line 1, column 32 (byte 31)."_s},
    };
    for (const auto& c : cases) {
        const QString message = decodeMessage(c.json);
        if (c.message.endsWith(u' '))
            EXPECT_TRUE(message.startsWith(c.message))
                << c.json.constData() << " -> " << message.toStdString();
        else
            EXPECT_EQ(message.toStdString(), c.message.toStdString()) << c.json.constData();
    }
}

// JsonCursor::syntaxError is called directly for the table, since these small texts need only be
// JSON and not a library; the last check takes the same error through decodeList.
TEST(RecordingJson, BadUtf8IsReportedAtTheFirstBadByte) {
    // The offset is where the ill-formed sequence starts, wherever it sits in the string.
    const struct {
        QByteArray json;
        int offset;
        int column; // in characters: a character of several bytes is one column
    } cases[] = {
        {"[\"\xff\"]", 2, 3},
        {"[\"abc\xc3\x28xyz\"]", 5, 6},               // a lead byte without its continuation
        {"[\"ab\xe2\x82\"]", 4, 5},                   // a sequence cut short by the closing quote
        {"[\"\\n\\u00e9ok\x80\"]", 12, 13},           // after escapes, in the run that follows them
        {"[\"\xf0\x9f\x8e\xac\xed\xa0\x80\"]", 6, 4}, // a surrogate after a valid character
        {"{\"k\xc0\x80\":1}", 3, 4},                  // an overlong form in a key
    };
    // value_or turns a missing error into an empty string, so input wrongly accepted shows as a
    // mismatch. The input is printed percent-encoded because its bytes are not valid text.
    for (const auto& c : cases)
        EXPECT_EQ(JsonCursor::syntaxError(c.json).value_or(QString()).toStdString(),
                  "The library is not valid JSON: a string is not valid UTF-8 at line 1, column " +
                      std::to_string(c.column) + " (byte " + std::to_string(c.offset) + ").")
            << c.json.toPercentEncoding().constData();
    // The wrapper from library() puts the section at byte 69 and its title text at byte 123, so
    // the bad byte after "ok" is byte 125.
    EXPECT_EQ(
        decodeMessage(library("{\"id\":\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\",\"title\":\"ok\xff\","
                              "\"seconds\":1,\"script\":\"\"}")),
        u"The library is not valid JSON: a string is not valid UTF-8 at line 1, column 126 (byte 125)."_s);
}

TEST(RecordingJson, KeepsAZeroWidthNoBreakSpaceInsideText) {
    // U+FEFF is text inside a string, wherever it stands: first, after an escape, or in the middle.
    const QByteArray bom = "\xef\xbb\xbf";
    // Joining bom as a separate value matters before the "b": written in one literal, that letter
    // would be read as another digit of the \xbf escape.
    const auto decoded = RecordingJson::decodeList(
        library("{\"id\":\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\",\"title\":\"" + bom +
                "One\",\"seconds\":1,"
                "\"script\":\"a\\n" +
                bom + "b" + bom + "\"}"));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message.toStdString();
    // A UTF-8 conversion that takes U+FEFF for a byte-order mark would drop it at the start of the
    // text it is given. The title begins with one, and in the script one directly follows an
    // escape, where a new run of plain text may begin.
    EXPECT_EQ(decoded->first().cues[0].title, u"\uFEFFOne"_s);
    EXPECT_EQ(decoded->first().cues[0].script, u"a\n\uFEFFb\uFEFF"_s);
}
