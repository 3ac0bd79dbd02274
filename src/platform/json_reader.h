#pragma once
// A quick reader for JSON as content files are written: it builds the same document the full
// parser builds, or gives up (false) at anything it does not take (a \u escape, a byte order mark,
// an integer past 64 bits) and at every fault (a syntax fault, bad UTF-8, a number out of range,
// values nested deeper than the limit). The full parser then reads the text and says what is
// wrong. Scene loads spent about a fifth of their time in the full parser's byte-by-byte lexer.

#include <nlohmann/json.hpp>
#include <string>

namespace wr {

// `maxDepth`: the containers allowed around a value, a key or an opening container.
bool ReadPlainJson(const std::string& text, nlohmann::json& doc, int maxDepth);

}  // namespace wr
