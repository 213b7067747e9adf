/*
 * Parses a signature from left to right with one shared position, which readType moves past each
 * type it reads. parse fixes which types may stand as parameter or result, and accepts relies on
 * that restriction when it compares a call's arguments.
 */
#include "JniSignature.h"

#include <string_view>

namespace android_host {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at text[at], advancing `at`; empty for a type host calls do not carry.
std::optional<JniSignature::Type> readType(std::string_view text, size_t& at) {
    // The position may equal the text's length, where substr gives an empty view; beyond it substr
    // would throw, so parse never steps further.
    if (text.substr(at, kStringType.size()) == kStringType) {
        at += kStringType.size();
        return JniSignature::Type::String;
    }
    if (at >= text.size()) {
        return std::nullopt;
    }
    switch (text[at++]) {
    case 'V':
        return JniSignature::Type::Void;
    case 'Z':
        return JniSignature::Type::Boolean;
    case 'I':
        return JniSignature::Type::Int;
    default:
        return std::nullopt;
    }
}

} // namespace

// For "(ILjava/lang/String;)Z" the position goes from 1 to 2 after I, to 20 after the string type,
// to 21 past the bracket and to 22, the length, after Z.
std::optional<JniSignature> JniSignature::parse(const std::string& signature) {
    const std::string_view text = signature;
    if (text.empty() || text.front() != '(') {
        return std::nullopt;
    }
    JniSignature parsed;
    size_t at = 1;
    while (at < text.size() && text[at] != ')') {
        const std::optional<Type> type = readType(text, at);
        if (!type || (*type != Type::Int && *type != Type::String)) {
            return std::nullopt;
        }
        parsed.parameters_.push_back(*type);
    }
    if (at >= text.size()) {
        return std::nullopt;
    }
    ++at;
    const std::optional<Type> result = readType(text, at);
    // An int result is refused because invoke has no call for it, and text left after the result
    // makes the signature malformed.
    if (!result || *result == Type::Int || at != text.size()) {
        return std::nullopt;
    }
    parsed.result_ = *result;
    return parsed;
}

bool JniSignature::accepts(const std::vector<engine::HostArgument>& arguments) const {
    if (arguments.size() != parameters_.size()) {
        return false;
    }
    for (size_t i = 0; i < arguments.size(); ++i) {
        const bool isString = std::holds_alternative<std::string>(arguments[i]);
        // Parameters are only Int or String, so this one test settles both kinds.
        if (isString != (parameters_[i] == Type::String)) {
            return false;
        }
    }
    return true;
}

} // namespace android_host
