/*
 * Turns plist XML into a ParticleDescription: pugixml builds the tree, Dictionary indexes the
 * pairs of the root dict, and readDescription picks the fields out by key. Problems inside the
 * dictionary are thrown as ParseError and caught in parse, which logs them, so no half-filled
 * description gets out. An absent key takes a fallback unless it is required, and a key that is
 * not asked for is ignored.
 */
#include "engine/particle/ParticleDescription.h"

#include "engine/platform/Log.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

/// More than this is a broken file, not an effect (and would allocate without bound).
constexpr int kMaxParticlesLimit = 10000;
/// The GL blend factor ONE as the file stores it.
constexpr int kBlendOne = 1;

// Carries the reason up to parse, which adds the source name to the log line.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Index of one plist dict, where a value is the element right after its key. It holds node
// handles, not copies, so the XML document must outlive it.
class Dictionary {
public:
    explicit Dictionary(const pugi::xml_node& dict) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            pugi::xml_node value = key.next_sibling();
            // This catches a key at the very end. A key followed by another key takes that element
            // as its value, and number() refuses it by its element name.
            if (!value) {
                throw ParseError(fmt::format("key \"{}\" has no value", key.text().get()));
            }
            // A repeated key keeps its last value.
            m_values[key.text().get()] = value;
        }
    }

    bool has(const char* key) const { return m_values.count(key) != 0; }

    // The fallback covers an absent key only; a key that is present but unreadable throws.
    float number(const char* key, float fallback) const {
        auto it = m_values.find(key);
        if (it == m_values.end()) {
            return fallback;
        }
        std::string_view kind = it->second.name();
        if (kind == "true" || kind == "false") {
            return kind == "true" ? 1.f : 0.f;
        }
        const char* text = it->second.text().get();
        char* end = nullptr;
        float v = std::strtof(text, &end);
        // The whole text must be used up: "12px" stops at the p and is refused, and empty text
        // leaves end at its start. "nan", "inf" and an overflowing "1e99" fail the finite test.
        if ((kind != "real" && kind != "integer" && kind != "string") || end == text || *end ||
            !std::isfinite(v)) {
            throw ParseError(fmt::format("key \"{}\" is not a number", key));
        }
        return v;
    }

    // An absent key and an empty value look the same here; ParticleCache::load takes both as no
    // texture.
    std::string text(const char* key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? std::string() : std::string(it->second.text().get());
    }

private:
    // std::less<> lets the lookups use a const char* without building a string.
    std::map<std::string, pugi::xml_node, std::less<>> m_values;
};

// Prefix "startColor" reads "startColorRed" and so on. The fallback applies per channel, so a file
// may give just some of them.
Color4F readColor(const Dictionary& d, const std::string& prefix, float fallback) {
    auto channel = [&](const char* name) { return d.number((prefix + name).c_str(), fallback); };
    return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

ParticleDescription readDescription(const Dictionary& d) {
    ParticleDescription p;
    // Tested up front, since number() would hide a missing key behind its fallback of 0.
    for (const char* required : {"maxParticles", "particleLifespan"}) {
        if (!d.has(required)) {
            throw ParseError(fmt::format("key \"{}\" is missing", required));
        }
    }
    float max = d.number("maxParticles", 0.f);
    // Tested while still a float, because casting an out-of-range float to int is undefined. 10000
    // itself passes, and 99.5 becomes 99 below.
    if (max < 0.f || max > kMaxParticlesLimit) {
        throw ParseError(fmt::format("maxParticles {} is outside 0..{}", max, kMaxParticlesLimit));
    }
    p.maxParticles = static_cast<int>(max);
    p.duration = d.number("duration", -1.f);
    p.life = std::max(0.f, d.number("particleLifespan", 0.f));
    p.lifeVar = d.number("particleLifespanVariance", 0.f);
    // Needs maxParticles and life set above. By default 100 particles living 2 s give 50 births
    // per second, which keeps the effect about full; a life of 0 gives rate 0 instead of a
    // division by zero.
    p.emissionRate = d.number("emissionRate", p.life > 0.f ? p.maxParticles / p.life : 0.f);
    if (p.emissionRate < 0.f) {
        throw ParseError("emissionRate is negative");
    }
    p.angle = d.number("angle", 0.f);
    p.angleVar = d.number("angleVariance", 0.f);
    p.sourcePosVar = {d.number("sourcePositionVariancex", 0.f),
                      d.number("sourcePositionVariancey", 0.f)};
    p.startSize = d.number("startParticleSize", 0.f);
    p.startSizeVar = d.number("startParticleSizeVariance", 0.f);
    p.endSize = d.number("finishParticleSize", 0.f);
    p.endSizeVar = d.number("finishParticleSizeVariance", 0.f);
    p.startColor = readColor(d, "startColor", 1.f);
    p.startColorVar = readColor(d, "startColorVariance", 0.f);
    p.endColor = readColor(d, "finishColor", 1.f);
    p.endColorVar = readColor(d, "finishColorVariance", 0.f);
    p.startSpin = d.number("rotationStart", 0.f);
    p.startSpinVar = d.number("rotationStartVariance", 0.f);
    p.endSpin = d.number("rotationEnd", 0.f);
    p.endSpinVar = d.number("rotationEndVariance", 0.f);
    float type = d.number("emitterType", 0.f);
    if (type != 0.f && type != 1.f) {
        throw ParseError("emitterType is neither 0 (gravity) nor 1 (radius)");
    }
    p.mode = type == 0.f ? ParticleDescription::Mode::Gravity : ParticleDescription::Mode::Radius;
    p.gravity = {d.number("gravityx", 0.f), d.number("gravityy", 0.f)};
    p.speed = d.number("speed", 0.f);
    p.speedVar = d.number("speedVariance", 0.f);
    p.radialAccel = d.number("radialAcceleration", 0.f);
    p.radialAccelVar = d.number("radialAccelVariance", 0.f);
    p.tangentialAccel = d.number("tangentialAcceleration", 0.f);
    p.tangentialAccelVar = d.number("tangentialAccelVariance", 0.f);
    // Birth takes the maximum radius and death the minimum, so particles spiral inwards when the
    // file's maximum is the larger.
    p.startRadius = d.number("maxRadius", 0.f);
    p.startRadiusVar = d.number("maxRadiusVariance", 0.f);
    p.endRadius = d.number("minRadius", 0.f);
    p.endRadiusVar = d.number("minRadiusVariance", 0.f);
    p.rotatePerSecond = d.number("rotatePerSecond", 0.f);
    p.rotatePerSecondVar = d.number("rotatePerSecondVariance", 0.f);
    float position = d.number("positionType", 0.f);
    // The cast below relies on this test and on the enumerators staying in the order Free,
    // Relative, Grouped.
    if (position != 0.f && position != 1.f && position != 2.f) {
        throw ParseError("positionType is not 0 (free), 1 (relative) or 2 (grouped)");
    }
    p.positionType = static_cast<ParticlePositionType>(static_cast<int>(position));
    p.additive = d.number("blendFuncDestination", 0.f) == kBlendOne;
    p.textureFileName = d.text("textureFileName");
    return p;
}

}  // namespace

std::optional<ParticleDescription> ParticleDescription::parse(std::string_view plist,
                                                              std::string_view sourceName) {
    pugi::xml_document doc;
    // load_buffer parses its own copy, so the view needs no terminator.
    pugi::xml_parse_result result = doc.load_buffer(plist.data(), plist.size());
    if (!result) {
        log::error("particles {}: not valid XML ({} at byte {})", sourceName, result.description(),
                   result.offset);
        return std::nullopt;
    }
    // A missing child is a null node whose own child() is null again, so one test covers both
    // levels.
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        log::error("particles {}: no <plist><dict> element", sourceName);
        return std::nullopt;
    }
    try {
        return readDescription(Dictionary(dict));
    } catch (const ParseError& e) {
        log::error("particles {}: {}", sourceName, e.what());
        return std::nullopt;
    }
}

}  // namespace engine
