// Small text helpers shared by the game: cutting a text at a separator and finding the last
// occurrence of one (the file name behind the last "/" of a path), and filling the placeholders
// of a text-table template, and text from outside made fit for a label.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

/// Cuts `text` at every occurrence of `separator`, keeping empty pieces; always at least one
/// piece. An empty separator gives the whole text as one piece.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

/// Calls `piece` with every piece SplitText would give, in order, as views into `text`: the
/// readers of packed table cells cut many small cells and keep few of the pieces.
template <typename Fn>
void ForEachPiece(std::string_view text, std::string_view separator, Fn&& piece) {
    std::size_t start = 0;
    if (separator.size() == 1) {
        for (std::size_t at; (at = text.find(separator[0], start)) != std::string_view::npos;
             start = at + 1) {
            piece(text.substr(start, at - start));
        }
    } else if (!separator.empty()) {
        for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos;
             start = at + separator.size()) {
            piece(text.substr(start, at - start));
        }
    }
    piece(text.substr(start));
}

/// Position, counted from 1, of the last character of the last occurrence of `separator` in
/// `text` (findLast("a/b/c", "/") is 4); nothing when it does not occur or is empty.
std::optional<std::size_t> findLast(std::string_view text, std::string_view separator);

/// The text-table template with its placeholders "%d" and "%s" replaced by `args` in order
/// ("%%" is one "%"); a placeholder without an argument stays as it stands.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

/// `text` as valid UTF-8: every byte that does not begin a well-formed sequence (a stray
/// continuation byte, a cut-off sequence, an overlong form, a surrogate, a code point above
/// U+10FFFF) becomes U+FFFD, so bytes from outside never reach a label raw.
std::string ValidUtf8(std::string_view text);

}  // namespace td
