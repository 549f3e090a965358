/*
 * Turns a record into literal text and reads such text back without running it. Writing recurses
 * through nested tables and appends to one shared string. Reading goes through parseLimited, which
 * checks the length, builds a Parser for a single use and logs once when there is no result.
 * Inside the Parser, readTable and readValue call each other for nested tables and all read
 * methods share one position, so a failure at any depth ends the whole parse. One flag widens the
 * strict form to the data file form.
 */
#include "app/utils/TableLiteral.h"

#include "app/utils/NumberText.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstdint>

namespace td {

namespace {

// Only backslash, quote and the two line break characters are escaped; other bytes, tabs and UTF-8
// included, go out as they are. readText knows exactly these four escapes and refuses a raw line
// break, so a new escape must be added on both sides.
void writeText(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
                break;
        }
    }
    out += '"';
}

// Each written entry ends in a comma, the last one too: a record with "a" at 1 gives {[1] = "a",}.
// The reader allows this because it looks for the closing brace again after every separator.
void writeTable(std::string& out, const engine::Value& record) {
    out += '{';
    for (const auto& [key, value] : record.entries()) {
        if (key.isNumber()) {
            // The whole entry is left out, since a key that readNumber can't read would make the
            // reader reject the entire text. A value that is not finite is milder: its key stays
            // and nil is written.
            if (!std::isfinite(key.number())) {
                continue;  // such a key has no literal
            }
            out += '[';
            out += NumberToText(key.number());
            out += ']';
        } else {
            out += '[';
            writeText(out, key.string());
            out += ']';
        }
        out += " = ";
        if (value.isNumber() && std::isfinite(value.asNumber())) {
            out += NumberToText(value.asNumber());
        } else if (value.isString()) {
            writeText(out, value.asString());
        } else if (value.isTable()) {
            writeTable(out, value);
        } else {
            out += "nil";
        }
        out += ',';
    }
    out += '}';
}

// A recursive-descent reader of the literal form; any deviation fails the whole text. The data
// file form adds a leading "return", plain-name keys, entries without a key (the next list
// index) and the words true and false.
class Parser {
public:
    // The text is only viewed, so it must outlive the parser. The position is never reset, so one
    // object serves one parse() call.
    Parser(std::string_view text, bool dataFile) : m_text(text), m_dataFile(dataFile) {}

    std::optional<engine::Value> parse() {
        skipSpace();
        if (m_dataFile) {
            // "return{" passes because a brace can't continue a name, while "returned {" fails the
            // whole word test.
            if (!acceptWord("return")) {
                return std::nullopt;
            }
            skipSpace();
        }
        engine::Value result;
        if (!readTable(result, 1)) {
            return std::nullopt;
        }
        skipSpace();
        // Only spaces may follow the closing brace; a second table or a stray character makes the
        // text malformed.
        if (m_pos != m_text.size()) {
            return std::nullopt;
        }
        return result;
    }

private:
    static bool isSpace(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isNameStart(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }
    static bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

    /// The word at the position, when a whole word (not the start of a longer name).
    bool acceptWord(std::string_view word) {
        skipSpace();
        // Near the end of the text substr gives a shorter piece, which simply compares unequal. It
        // can't throw, because the position never goes beyond the size.
        if (m_text.substr(m_pos, word.size()) != word) {
            return false;
        }
        std::size_t end = m_pos + word.size();
        if (end < m_text.size() && isNameChar(m_text[end])) {
            return false;
        }
        m_pos = end;
        return true;
    }
    /// A plain name followed by "=" (a key of the data file form); nothing, and the position
    /// unchanged, otherwise.
    std::optional<std::string> readNameKey() {
        skipSpace();
        std::size_t start = m_pos;
        if (start >= m_text.size() || !isNameStart(m_text[start])) {
            return std::nullopt;
        }
        std::size_t end = start;
        while (end < m_text.size() && isNameChar(m_text[end])) {
            ++end;
        }
        std::string name(m_text.substr(start, end - start));
        // These words are values, not keys: in {true, false} the entries must reach readValue and
        // take list indexes.
        if (name == "true" || name == "false" || name == "nil") {
            return std::nullopt;
        }
        m_pos = end;
        if (!accept('=')) {
            // accept may already have skipped spaces after the name, so the position goes back to
            // the name itself and readValue sees the entry from its start.
            m_pos = start;
            return std::nullopt;
        }
        return name;
    }

    void skipSpace() {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos])) {
            ++m_pos;
        }
    }
    bool accept(char c) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    char peek() {
        skipSpace();
        // The zero character stands for the end of the text. It equals none of the characters the
        // callers ask for, so running out of text leads to a failure and not to a match.
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    bool readTable(engine::Value& out, int depth) {
        // The outermost table has depth 1 and readValue adds 1 for each nested one, so 64 levels
        // are read and the 65th fails. Checking before descending also bounds the recursion on the
        // call stack.
        if (depth > TABLE_LITERAL_MAX_DEPTH || !accept('{')) {
            return false;
        }
        out = engine::Value::table();
        // Counts only entries without a key: {"a", x = 1, "b"} puts "a" at 1 and "b" at 2. A nil
        // entry still uses up its index, so in {nil, "b"} the text "b" is at 2.
        std::int64_t nextIndex = 1;
        // An empty table ends here at once. With the text used up the brace is not found, and the
        // body then fails on the missing entry, so an unclosed table can't loop forever.
        while (!accept('}')) {
            if (m_dataFile && peek() != '[') {
                engine::Value value;
                if (std::optional<std::string> name = readNameKey()) {
                    if (!readValue(value, depth)) {
                        return false;
                    }
                    out.set(*name, std::move(value));
                } else {
                    if (!readValue(value, depth)) {
                        return false;
                    }
                    out.set(engine::ValueKey(nextIndex++), std::move(value));
                }
                // The separator may be missing only before the closing brace: {1, 2} and {1, 2,}
                // are read, {1 2} is not.
                if (!accept(',') && !accept(';') && peek() != '}') {
                    return false;
                }
                continue;
            }
            if (!accept('[')) {
                return false;
            }
            std::optional<engine::ValueKey> key;
            if (peek() == '"') {
                std::string text;
                if (!readText(text)) {
                    return false;
                }
                key.emplace(std::move(text));
            } else {
                std::optional<double> number = readNumber();
                if (!number) {
                    return false;
                }
                key.emplace(*number);
            }
            if (!accept(']') || !accept('=')) {
                return false;
            }
            engine::Value value;
            if (!readValue(value, depth)) {
                return false;
            }
            out.set(*key, std::move(value));  // nil removes: such an entry reads as absent
            // The semicolon is tried only for data files; in the strict form it fails the text.
            if (!accept(',') && !(m_dataFile && accept(';')) && peek() != '}') {
                return false;
            }
        }
        return true;
    }

    bool readValue(engine::Value& out, int depth) {
        char c = peek();
        if (c == '{') {
            return readTable(out, depth + 1);
        }
        if (c == '"') {
            std::string text;
            if (!readText(text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        // peek has already skipped the spaces, so the position is at the word. Longer words such
        // as "nilly" still fail, because the caller finds neither a separator nor a brace after
        // the three letters.
        if (m_text.substr(m_pos, 3) == "nil") {
            m_pos += 3;
            out = engine::Value();
            return true;
        }
        if (m_dataFile && acceptWord("true")) {
            out = true;
            return true;
        }
        if (m_dataFile && acceptWord("false")) {
            out = false;
            return true;
        }
        std::optional<double> number = readNumber();
        if (!number) {
            return false;
        }
        out = *number;
        return true;
    }

    // Optional minus sign, digits, optional fraction, optional exponent.
    std::optional<double> readNumber() {
        skipSpace();
        std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-') {
            ++m_pos;
        }
        std::size_t digits = skipDigits();
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            digits += skipDigits();
        }
        // Digits on both sides of the point count together, so "5." and ".5" pass this check while
        // "-" and "." do not.
        if (digits == 0) {
            return std::nullopt;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            // An exponent mark needs at least one digit after its optional sign, so "1e" and "1e+"
            // are refused here before ParseNumber sees them.
            if (skipDigits() == 0) {
                return std::nullopt;
            }
        }
        return ParseNumber(m_text.substr(start, m_pos - start));
    }

    std::size_t skipDigits() {
        std::size_t n = 0;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos])) {
            ++m_pos;
            ++n;
        }
        return n;
    }

    // A quoted text; it ends at the first unescaped quote. Only the four escapes the writer
    // makes are known; a raw line break inside the quotes is not part of the form.
    bool readText(std::string& out) {
        // Spaces are skipped only before the opening quote. From here on characters are taken one
        // by one without accept or peek, which would swallow spaces belonging to the text.
        if (!accept('"')) {
            return false;
        }
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (c == '\n' || c == '\r') {
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character has nothing to escape, and reading on would
            // go past the end of the view.
            if (m_pos >= m_text.size()) {
                return false;
            }
            switch (m_text[m_pos++]) {
                case '\\':
                    out += '\\';
                    break;
                case '"':
                    out += '"';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view m_text;
    bool m_dataFile = false;
    std::size_t m_pos = 0;
};

}  // namespace

std::string toString(const engine::Value& record) {
    std::string out;
    writeTable(out, record);
    return out;
}

namespace {

std::optional<engine::Value> parseLimited(std::string_view text, bool dataFile) {
    std::optional<engine::Value> result;
    // The length is checked before any parsing; exactly 4194304 bytes are still read. A longer
    // text leaves the result empty and so shares the log line below, which gives the size but not
    // the content.
    if (text.size() <= TABLE_LITERAL_MAX_LENGTH) {
        result = Parser(text, dataFile).parse();
    }
    if (!result) {
        engine::log::warn("table literal: the {} is malformed ({} bytes)",
                          dataFile ? "data file" : "table text", text.size());
    }
    return result;
}

}  // namespace

std::optional<engine::Value> toTable(std::string_view text) {
    return parseLimited(text, false);
}

std::optional<engine::Value> toTableFromDataFile(std::string_view text) {
    return parseLimited(text, true);
}

}  // namespace td
