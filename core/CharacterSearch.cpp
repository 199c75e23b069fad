#include "core/CharacterSearch.h"
#include "core/TextRules.h"

#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace CharacterSearch {

namespace {

// The first position at or after `from` that `hits` marks in its lanes, sixteen characters at a
// time; `matches` decides the characters that do not fill a whole block.
template <typename Hits, typename Matches>
qsizetype find(QStringView text, qsizetype from, [[maybe_unused]] Hits hits, Matches matches) {
    const char16_t* data = text.utf16();
    qsizetype i = from;
#ifdef __SSE2__
    for (; i + 16 <= text.size(); i += 16) {
        const auto low =
            unsigned(_mm_movemask_epi8(hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)))));
        const auto high = unsigned(
            _mm_movemask_epi8(hits(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 8)))));
        if (const unsigned mask = low | high << 16)
            return i + std::countr_zero(mask) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (matches(data[i]))
            return i;
    return -1;
}

} // namespace

qsizetype indexOfEither(QStringView text, qsizetype from, char16_t a, char16_t b) {
#ifdef __SSE2__
    const __m128i wantA = _mm_set1_epi16(short(a));
    const __m128i wantB = _mm_set1_epi16(short(b));
    const auto hits = [=](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi16(v, wantA), _mm_cmpeq_epi16(v, wantB));
    };
#else
    const auto hits = nullptr;
#endif
    return find(text, from, hits, [=](char16_t c) { return c == a || c == b; });
}

qsizetype indexOfLineBreak(QStringView text, qsizetype from) {
#ifdef __SSE2__
    // A lane is zero after the saturating subtraction exactly when it lies in the range.
    const __m128i zero = _mm_setzero_si128();
    const auto inRange = [=](__m128i v, short first, short last) {
        return _mm_cmpeq_epi16(
            _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(first)), _mm_set1_epi16(short(last - first))),
            zero);
    };
    const auto hits = [=](__m128i v) {
        return _mm_or_si128(_mm_or_si128(inRange(v, 0x0A, 0x0D), inRange(v, 0x2028, 0x2029)),
                            _mm_cmpeq_epi16(v, _mm_set1_epi16(0x85)));
    };
#else
    const auto hits = nullptr;
#endif
    return find(text, from, hits, [](char16_t c) { return TextRules::isLineBreak(QChar(c)); });
}

} // namespace CharacterSearch
