// Every script that parse() accepts must export, and the export must import as the same script.
#include "core/ScriptFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Exactly the same texts and durations; the identifiers are new on every import.
bool sameContent(const Recording& a, const Recording& b) {
    // Equal sizes are settled first, so the index into b.cues below stays in range.
    if (a.title != b.title || a.cues.size() != b.cues.size())
        return false;
    for (qsizetype i = 0; i < a.cues.size(); ++i) {
        const Cue& x = a.cues[i];
        const Cue& y = b.cues[i];
        if (x.title != y.title || x.seconds != y.seconds || x.script != y.script)
            return false;
    }
    return true;
}

[[noreturn]] void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.toUtf8().constData());
    // The abort is what makes the fuzzer record the input as a crash.
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Invalid UTF-8 becomes U+FFFD here, so arbitrary bytes still give a text to parse.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto parsed = ScriptFormat::parse(text, u"Fuzz"_s);
    if (!parsed) {
        // Refusing is a valid outcome as long as it says why; the input then ends here.
        if (parsed.error().message.isEmpty())
            fail("a refusal without a message", text);
        return 0;
    }
    const auto written = ScriptFormat::markdown(*parsed);
    if (!written)
        fail("an imported script does not export", written.error().message);
    // The second argument differs from the first parse's on purpose: a title taken from it, and
    // not from the exported text, would make sameContent() fail.
    const auto again = ScriptFormat::parse(*written, u"Other"_s);
    if (!again)
        fail("an exported script does not import", again.error().message + u"\n"_s + *written);
    if (!sameContent(*parsed, *again))
        fail("export and import changed the script", *written);
    return 0;
}
