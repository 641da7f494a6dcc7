#pragma once

#include "search/SearchPattern.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace rilo {

// ASCII text that every match of a search text holds, so that a text
// without it cannot match. Found conservatively: where the expression leaves
// any doubt, there is none.
struct RequiredLiteral {
    QByteArray bytes;
    // Letters of either case match: under Unicode's case folding only `k`
    // and `s` have other forms outside ASCII, and these are left out.
    bool ignoreCase = false;

    // Whether the bytes hold the literal.
    bool foundIn(QByteArrayView bytes) const;
};

std::optional<RequiredLiteral> requiredLiteral(const QString& text, SearchOptions options);

// Whether a file's raw bytes rule out every match: every encoding read here
// writes an ASCII character as that byte, except UTF-16 (seen by its NUL
// bytes or its mark) and ISO-2022-JP (seen by its escapes), which are left
// to the full reading.
bool rawBytesRuleOutMatch(QByteArrayView raw, const RequiredLiteral& literal);

} // namespace rilo
