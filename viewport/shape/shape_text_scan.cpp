#include "viewport/shape/shape_text_scan.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orbicam {

namespace {

TextUnitMasks unitByUnit(const char16_t* at, const char16_t* end)
{
    TextUnitMasks masks;
    for (int k = 0; k < kTextBlockUnits; ++k) {
        const bool past = at + k >= end;
        if (past || isTextSeparator(at[k]))
            masks.separators |= std::uint64_t(1) << k;
        else if (at[k] > 255)
            masks.wide |= std::uint64_t(1) << k;
    }
    return masks;
}

} // namespace

TextUnitMasks textUnitMasks(const char16_t* at, const char16_t* end)
{
#if defined(__SSE2__)
    // Eight units to a register; a block without wide codes (nearly every one) is done here.
    if (end - at >= kTextBlockUnits) {
        const __m128i limit = _mm_set1_epi16(33);
        const __m128i narrow = _mm_set1_epi16(255);
        std::uint64_t separators = 0;
        __m128i wide = _mm_setzero_si128();
        for (int i = 0; i < 4; ++i) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i + 8));
            const __m128i split = _mm_packs_epi16(_mm_cmplt_epi16(a, limit), _mm_cmplt_epi16(b, limit));
            separators |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(split))) << (16 * i);
            wide = _mm_or_si128(wide, _mm_or_si128(_mm_cmpgt_epi16(a, narrow), _mm_cmpgt_epi16(b, narrow)));
        }
        if (_mm_movemask_epi8(wide) == 0)
            return TextUnitMasks{separators, 0};
    }
#endif
    return unitByUnit(at, end);
}

} // namespace orbicam
