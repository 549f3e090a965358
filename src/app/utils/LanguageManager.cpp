#include "app/utils/LanguageManager.h"

#include "app/utils/CSVLoader.h"
#include "app/utils/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

LanguageManager& LanguageManager::GetInstance() {
    static LanguageManager* instance = new LanguageManager();  // lives for the whole process
    return *instance;
}

std::uint64_t LanguageManager::HashOf(std::string_view code) {
    constexpr std::uint64_t kMix = 0xFF51AFD7ED558CCDull;
    std::uint64_t hash = code.size() * 0x9E3779B97F4A7C15ull;
    const char* p = code.data();
    std::size_t left = code.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 32;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < left; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 32;
    }
    // The slot is taken from the low bits, which the steps above leave blind to the last bytes
    // of a word (a product's low bits come from its factors' low bits only): codes that differ
    // in their last letters ("mis1000n", "mis1000t") would share a slot and probe long runs.
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 32;
    return hash;
}

const std::pair<std::string_view, std::string_view>* LanguageManager::Find(
    std::string_view code, std::uint64_t hash) const {
    if (m_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = m_slots.size() - 1;
    const std::uint64_t tag = hash >> 32;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = m_slots[at];
        if (slot == 0) {
            return nullptr;
        }
        if ((slot >> 32) == tag) {
            const auto& entry = m_entries[(slot & 0xFFFFFFFFu) - 1];
            if (entry.first == code) {
                return &entry;
            }
        }
    }
}

namespace {

// The line feeds in [p, end): sixteen bytes at a time where the processor has the instructions,
// each block adding its matches into byte counters that are summed every 255 blocks.
std::size_t CountLineFeeds(const char* p, const char* end) {
    std::size_t count = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        __m128i counts = _mm_setzero_si128();
        for (int block = 0; block < 255 && end - p >= 16; ++block, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, feed));  // a match is -1
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; p != end; ++p) {
        count += *p == '\n' ? 1 : 0;
    }
    return count;
}

}  // namespace

LanguageManager::LanguageManager() {
    Init();
}

void LanguageManager::Init() {
    // Released whole: a load builds its blocks as the first one did.
    m_entries = {};
    m_slots = {};
    // The table's own bytes hold every code and text: one read, no copy per row.
    if (!CSVLoader::readResource("Config/strings.csv", m_table)) {
        return;
    }
    const std::string_view table = m_table;
    std::vector<std::string_view> cells;
    std::size_t pos = table.empty() ? 0 : CSVLoader::splitLine(table, 0, cells);
    std::size_t idColumn = cells.size();
    std::size_t textColumn = cells.size();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == "id") {
            idColumn = i;
        } else if (cells[i] == (Language == LanguageType::Chinese ? "CH" : "EN")) {
            textColumn = i;
        }
    }
    if (pos >= table.size()) {
        return;  // fewer than three lines
    }
    pos = CSVLoader::splitLine(table, pos, cells);  // the type line
    if (pos >= table.size()) {
        return;
    }
    const std::size_t rows = CountLineFeeds(table.data() + pos, table.data() + table.size()) + 1;
    std::size_t size = 16;
    while (size < 2 * rows) {
        size *= 2;
    }
    m_slots.assign(size, 0);
    m_entries.reserve(rows);
    const std::size_t mask = size - 1;
    // Few texts hold an "@": the table is searched for the next one as the rows pass it, rather
    // than each text for its own. The views point into m_table, so a text is mended in place.
    char* const tableEnd = m_table.data() + m_table.size();
    char* nextAt = static_cast<char*>(std::memchr(m_table.data() + pos, '@', table.size() - pos));
    while (pos < table.size()) {
        pos = CSVLoader::splitLine(table, pos, cells);
        std::string_view code = idColumn < cells.size() ? cells[idColumn] : std::string_view();
        std::string_view text = textColumn < cells.size() ? cells[textColumn] : std::string_view();
        const char* const textEnd =
            textColumn < cells.size() ? text.data() + text.size() : nullptr;
        while (textEnd != nullptr && nextAt != nullptr && nextAt < textEnd) {
            if (nextAt >= text.data()) {
                *nextAt = ',';  // in the text; one before it stands in another column
            }
            ++nextAt;
            nextAt = static_cast<char*>(
                std::memchr(nextAt, '@', static_cast<std::size_t>(tableEnd - nextAt)));
        }
        // A later row of the same code wins.
        const std::uint64_t hash = HashOf(code);
        const std::uint64_t tag = hash >> 32;
        std::size_t at = static_cast<std::size_t>(hash) & mask;
        for (;; at = (at + 1) & mask) {
            const std::uint64_t slot = m_slots[at];
            if (slot == 0) {
                m_entries.emplace_back(code, text);
                m_slots[at] = tag << 32 | m_entries.size();
                break;
            }
            auto& entry = m_entries[(slot & 0xFFFFFFFFu) - 1];
            if ((slot >> 32) == tag && entry.first == code) {
                entry.second = text;
                break;
            }
        }
    }
}

std::string LanguageManager::getBy(std::string_view code) const {
    const auto* entry = Find(code, HashOf(code));
    return std::string(entry ? entry->second : code);
}

std::string LanguageManager::getMode(std::string_view model, std::string_view key) const {
    std::string code(model);
    code += key;
    return getBy(code);
}

std::string LanguageManager::getMode(std::string_view model, double key) const {
    return getMode(model, td::NumberToText(key));
}

LanguageManager& g_LM() {
    return LanguageManager::GetInstance();
}
