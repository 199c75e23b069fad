// Any bytes either fail to decode with a message or decode to scripts that encode and decode unchanged.
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto decoded = RecordingJson::decodeList(json);
    if (!decoded) {
        if (decoded.error().message.isEmpty())
            fail("a refusal without a message", json);
        return 0;
    }
    for (const Recording& recording : *decoded)
        (void)ScriptFormat::validate(recording);
    const QByteArray encoded = RecordingJson::encodeList(*decoded);
    const auto again = RecordingJson::decodeList(encoded);
    if (!again)
        fail("an encoded library does not decode", again.error().message.toUtf8() + "\n" + encoded);
    // Byte for byte: canonically equivalent but different texts would still be a change.
    if (RecordingJson::encodeList(*again) != encoded)
        fail("encoding and decoding changed the library", encoded);
    return 0;
}
