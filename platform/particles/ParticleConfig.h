#pragma once

#include "platform/base/Point.h"

#include <string>

namespace plat {

class Dictionary;

// The parameters of a particle effect as a particle property list gives
// them (the usual keys: "maxParticles", "duration", "particleLifespan",
// "emitterType", "gravityx", "startColorRed", "textureFileName", ...).
//
// Every key is optional and reads through PlistValues (a number may be
// stored as integer, real or text); a missing key keeps the default below.
// "duration" -1 means the emitter never stops. The emission rate is
// "emissionRate" when given, else maxParticles / lifespan (the usual rule:
// the emitter keeps the pool full). Embedded texture data
// ("textureImageData") is noted, not decoded.
//
// "maxParticles" is clamped to 0..kMaxParticles: a list is outside data, and
// the pool it names is what the emitter fills in a single frame.
struct ParticleConfig {
    // Most particles one system keeps alive, whatever its list asks for;
    // the effects of the game use a few hundred.
    static constexpr int kMaxParticles = 10000;

    enum class EmitterType { Gravity = 0, Radius = 1 };

    struct Color {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        float a = 1.0f;
    };

    int maxParticles = 0;
    float duration = -1.0f;
    float emissionRate = 0.0f;
    EmitterType emitterType = EmitterType::Gravity;

    float lifespan = 0.0f;
    float lifespanVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    Point sourcePosition;
    Point sourcePositionVariance;

    float startSize = 0.0f;
    float startSizeVariance = 0.0f;
    float finishSize = 0.0f;
    float finishSizeVariance = 0.0f;
    float startSpin = 0.0f;
    float startSpinVariance = 0.0f;
    float endSpin = 0.0f;
    float endSpinVariance = 0.0f;
    Color startColor;
    Color startColorVariance { 0.0f, 0.0f, 0.0f, 0.0f };
    Color finishColor;
    Color finishColorVariance { 0.0f, 0.0f, 0.0f, 0.0f };

    // Gravity emitters.
    Point gravity;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelerationVariance = 0.0f;

    // Radius emitters.
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;

    int blendSource = 0;
    int blendDestination = 0;
    std::string textureFileName;
    bool hasEmbeddedTexture = false;

    // Reads the keys of `list`; a null list gives the defaults.
    [[nodiscard]] static ParticleConfig fromDictionary(const Dictionary* list);
};

}  // namespace plat
