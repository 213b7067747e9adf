/*
 * Converts text by way of single code points: decodeUtf8 reads one from UTF-8 and appendUtf8
 * writes one, while the two public converters split and join surrogate pairs. toJava and toUtf8
 * wrap these around the JNI string calls. Malformed input never stops a conversion; it is replaced
 * and reading goes on.
 */
#include "JniStrings.h"

namespace android_host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte opens, the value bits it carries, and the smallest code point
// that needs that length (anything below is an overlong form). Length 0: not a lead byte.
struct Lead {
    size_t length;
    char32_t bits;
    char32_t smallest;
};

// The high bits give the length and the rest start the value: 0xE2 opens three bytes and carries
// 2. Continuation bytes (0x80 to 0xBF) and 0xF8 upwards get length 0.
Lead readLead(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) {
        return {2, char32_t(lead & 0x1F), 0x80};
    }
    if ((lead & 0xF0) == 0xE0) {
        return {3, char32_t(lead & 0x0F), 0x800};
    }
    if ((lead & 0xF8) == 0xF0) {
        return {4, char32_t(lead & 0x07), 0x10000};
    }
    return {0, 0, 0};
}

// The code point starting at utf8[i]; advances i past it (by one byte when the sequence is malformed).
char32_t decodeUtf8(const std::string& utf8, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(utf8[at]); };
    if (byte(i) < 0x80) {
        return byte(i++);
    }
    const Lead lead = readLead(byte(i));
    const size_t length = lead.length;
    char32_t point = lead.bits;
    // Checking the length first keeps the reads below inside the string when a sequence is cut off
    // at its end.
    if (length == 0 || i + length > utf8.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // E2 41 42 gives U+FFFD, then A and B.
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        point = (point << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (point < lead.smallest || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
        ++i;
        return kReplacement;
    }
    i += length;
    return point;
}

// Expects no surrogates, which utf16ToUtf8 joins or replaces beforehand. 0x20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string JniStrings::utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t point = decodeUtf8(utf8, i);
        if (point < 0x10000) {
            out += static_cast<char16_t>(point);
        } else {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string JniStrings::utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // The low half was used up with the high one; without this step it would be read again
            // as unpaired.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

jstring JniStrings::toJava(JNIEnv* env, const std::string& utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // The cast below reads char16_t units as jchar, which needs both to be the same size.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // NewString takes a length, so zero characters inside the text are kept.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::optional<std::string> JniStrings::toUtf8(JNIEnv* env, jstring text) {
    if (!text) {
        return std::nullopt;
    }
    std::u16string utf16(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    // GetStringRegion copies into our own buffer, so there are no characters to release to the VM
    // afterwards.
    env->GetStringRegion(text, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

} // namespace android_host
