// sound-gen: writes a short stand-in for every sound id of the sound table, so battles and menus
// are heard before real sounds exist: effects synthesised by kind (hit, shot, explosion, spell,
// building, button, coin, victory, defeat, voice) and a few seconds of looping music per style.
//   sound-gen LIST OUTPUT-FOLDER
// Each line of LIST: KIND ID... (a range A..B stands for every id in it; music takes its style
// first: music STYLE ID...). Every id must have a row in the sound table; its file is written
// below OUTPUT-FOLDER as 16-bit mono WAV under the table's name (the audio layer reads the
// format from the content), so real sounds later drop in under the same names. The same list
// writes the same bytes: every random draw comes from a generator seeded by the id.
#include "app/config/SoundConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kPi = std::numbers::pi;

/// A small deterministic generator (xorshift), seeded per sound.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    /// Uniform in [-1, 1].
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return double(m_state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t m_state;
};

using Samples = std::vector<double>;

Samples silence(double seconds) {
    return Samples(std::size_t(seconds * kRate), 0.0);
}

/// Adds `f(t)` (t in seconds from `start`) into the samples over `length` seconds.
void mix(Samples& out, double start, double length, const std::function<double(double)>& f) {
    const std::size_t from = std::size_t(start * kRate);
    const std::size_t count = std::size_t(length * kRate);
    for (std::size_t i = 0; i < count && from + i < out.size(); ++i) {
        out[from + i] += f(double(i) / kRate);
    }
}

double envelope(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

/// A plucked, slightly bright note: a sine with its octave, fading.
std::function<double(double)> note(double hz, double decay, double loud) {
    return [=](double t) {
        return loud * envelope(t, 0.005, decay) *
               (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
    };
}

double semitone(double base, int steps) {
    return base * std::pow(2.0, steps / 12.0);
}

/// Noise through a one-pole low-pass (`smooth` 0 bright .. near 1 dark).
std::function<double(double)> rumble(Noise& noise, double smooth, double decay, double loud) {
    double state = 0;
    return [=, &noise](double t) mutable {
        state = state * smooth + noise.next() * (1 - smooth);
        return loud * envelope(t, 0.004, decay) * state / std::max(0.05, 1 - smooth) * 0.5;
    };
}

Samples effect(const std::string& kind, int id) {
    Noise noise{uint32_t(id)};
    // Each id gets its own pitch within the kind, so two sounds of a kind differ.
    const double shift = std::pow(2.0, ((id * 7) % 12 - 6) / 24.0);
    if (kind == "hit") {
        Samples s = silence(0.2);
        mix(s, 0, 0.2, rumble(noise, 0.6, 0.035, 0.9));
        mix(s, 0, 0.2, [=](double t) {
            return 0.7 * envelope(t, 0.002, 0.05) * std::sin(2 * kPi * 110 * shift * t * (1 - t));
        });
        return s;
    }
    if (kind == "shot") {
        Samples s = silence(0.28);
        mix(s, 0, 0.28, [=](double t) {
            const double hz = 900 * shift * std::exp(-t * 9);
            return 0.6 * envelope(t, 0.003, 0.08) * std::sin(2 * kPi * hz * t);
        });
        mix(s, 0, 0.1, rumble(noise, 0.2, 0.02, 0.4));
        return s;
    }
    if (kind == "explosion") {
        Samples s = silence(0.8);
        mix(s, 0, 0.8, rumble(noise, 0.93, 0.22, 1.0));
        mix(s, 0, 0.8, [=](double t) {
            return 0.5 * envelope(t, 0.01, 0.2) * std::sin(2 * kPi * 55 * shift * t);
        });
        return s;
    }
    if (kind == "spell") {
        Samples s = silence(0.6);
        for (int k = 0; k < 3; ++k) {
            const double hz = semitone(440 * shift, k * 4);
            mix(s, 0.05 * k, 0.6, [=](double t) {
                const double wobble = 1 + 0.01 * std::sin(2 * kPi * 6 * t);
                return 0.25 * envelope(t, 0.06, 0.18) * std::sin(2 * kPi * hz * wobble * t);
            });
        }
        return s;
    }
    if (kind == "building") {
        Samples s = silence(0.45);
        for (double at : {0.0, 0.22}) {
            mix(s, at, 0.2, rumble(noise, 0.8, 0.03, 0.9));
            mix(s, at, 0.2, note(180 * shift, 0.04, 0.5));
        }
        return s;
    }
    if (kind == "button") {
        Samples s = silence(0.09);
        mix(s, 0, 0.09, note(1200 * shift, 0.02, 0.5));
        return s;
    }
    if (kind == "coin") {
        Samples s = silence(0.35);
        mix(s, 0, 0.35, note(1568 * shift, 0.06, 0.35));
        mix(s, 0.08, 0.27, note(2093 * shift, 0.09, 0.35));
        return s;
    }
    if (kind == "victory" || kind == "defeat") {
        const bool won = kind == "victory";
        const std::vector<int> steps =
            won ? std::vector<int>{0, 4, 7, 12} : std::vector<int>{7, 3, 0, -5};
        Samples s = silence(1.3);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const double hold = k + 1 == steps.size() ? 0.5 : 0.14;
            mix(s, 0.16 * double(k), 1.3, note(semitone(392 * shift, steps[k]), hold, 0.4));
        }
        return s;
    }
    if (kind == "voice") {
        // A short sung vowel: a buzz with two formant-like partials, rising or falling.
        Samples s = silence(0.4);
        const double hz = 150 * shift * (id % 2 ? 1.0 : 1.6);
        const double glide = id % 3 == 0 ? -0.25 : 0.2;
        mix(s, 0, 0.4, [=](double t) {
            const double f = hz * (1 + glide * t);
            double v = 0;
            for (int h = 1; h <= 8; ++h) {
                const double weight = std::exp(-std::pow((h * f - 700) / 350, 2)) +
                                      0.6 * std::exp(-std::pow((h * f - 1200) / 400, 2));
                v += weight * std::sin(2 * kPi * h * f * t) / h;
            }
            return 0.6 * envelope(t, 0.03, 0.12) * v;
        });
        return s;
    }
    return {};
}

/// Four bars that loop: a bass line, chords and a melody from a pentatonic scale.
Samples music(const std::string& style, int id) {
    Noise noise(uint32_t(id) + 1000u);
    struct Style {
        double beat;  // seconds
        double root;  // Hz of the key
        bool minor;
        bool drums;
    };
    static const std::map<std::string, Style> kStyles{
        {"calm", {0.5, 220, false, false}},
        {"march", {0.375, 196, false, true}},
        {"dark", {0.45, 174.6, true, true}},
    };
    auto found = kStyles.find(style);
    if (found == kStyles.end()) {
        return {};
    }
    const Style st = found->second;
    const double root = st.root * std::pow(2.0, ((id * 5) % 7 - 3) / 12.0);
    const int beats = 16;
    Samples s = silence(st.beat * beats);
    const std::vector<int> chords =
        st.minor ? std::vector<int>{0, 8, 3, 10} : std::vector<int>{0, 5, 7, 5};
    const std::vector<int> scale =
        st.minor ? std::vector<int>{0, 3, 5, 7, 10} : std::vector<int>{0, 2, 4, 7, 9};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * st.beat;
        const int chord = chords[std::size_t(bar)];
        mix(s, start, 4 * st.beat, note(semitone(root / 2, chord), 1.2, 0.35));
        for (int k : {0, st.minor ? 3 : 4, 7}) {
            mix(s, start, 4 * st.beat, [=](double t) {
                return 0.07 * envelope(t, 0.2, 1.5) *
                       std::sin(2 * kPi * semitone(root, chord + k) * t);
            });
        }
        for (int b = 0; b < 4; ++b) {
            const double at = start + b * st.beat;
            const int degree = int((noise.next() + 1) * 2.5) % 5;
            mix(s, at, st.beat,
                note(semitone(root * 2, scale[std::size_t(degree)] + (b == 3 ? 12 : 0)),
                     st.beat * 0.6, 0.18));
            if (st.drums) {
                Noise& drum = noise;
                mix(s, at, 0.12, rumble(drum, b % 2 ? 0.3 : 0.85, b % 2 ? 0.02 : 0.05, 0.35));
            }
        }
    }
    return s;
}

bool writeWav(const std::filesystem::path& file, const Samples& samples) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(char(v >> (8 * i)));
        }
    };
    auto u16 = [&](uint16_t v) {
        out.put(char(v));
        out.put(char(v >> 8));
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : samples) {
        u16(uint16_t(int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 30000))));
    }
    return bool(out);
}

/// The ids of one word: a number or a range A..B.
std::optional<std::vector<int>> idsOf(const std::string& word) {
    int first = 0, last = 0;
    char extra = 0;
    if (std::sscanf(word.c_str(), "%d..%d%c", &first, &last, &extra) == 2 && first <= last &&
        last - first <= 1000) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id) {
            ids.push_back(id);
        }
        return ids;
    }
    if (std::sscanf(word.c_str(), "%d%c", &first, &extra) == 1) {
        return std::vector<int>{first};
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound-gen LIST OUTPUT-FOLDER\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "sound-gen: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::map<int, int> lineOf;  // id -> the line that wrote it
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') {
            continue;
        }
        std::string style;
        if (kind == "music" && !(words >> style)) {
            std::fprintf(stderr, "%s:%d: music wants a style\n", argv[1], number);
            return 1;
        }
        for (std::string word; words >> word;) {
            const std::optional<std::vector<int>> ids = idsOf(word);
            if (!ids) {
                std::fprintf(stderr, "%s:%d: \"%s\" is no id\n", argv[1], number, word.c_str());
                return 1;
            }
            for (int id : *ids) {
                const std::optional<std::string> file = GetSoundFile(id);
                if (!file) {
                    std::fprintf(stderr, "%s:%d: sound %d has no row in the sound table\n", argv[1],
                                 number, id);
                    return 1;
                }
                if (auto [at, fresh] = lineOf.emplace(id, number); !fresh) {
                    std::fprintf(stderr, "%s:%d: sound %d is on line %d already\n", argv[1], number,
                                 id, at->second);
                    return 1;
                }
                const Samples samples = kind == "music" ? music(style, id) : effect(kind, id);
                if (samples.empty()) {
                    std::fprintf(stderr, "%s:%d: unknown kind \"%s\"\n", argv[1], number,
                                 (kind == "music" ? style : kind).c_str());
                    return 1;
                }
                if (!writeWav(out / *file, samples)) {
                    std::fprintf(stderr, "sound-gen: cannot write %s\n",
                                 (out / *file).string().c_str());
                    return 1;
                }
            }
        }
    }
    std::printf("sound-gen: %zu sounds written below %s\n", lineOf.size(), argv[2]);
    return 0;
}
