/*
 * Turns a particle property list into a plain ParticleConfig value. The result starts from the
 * struct's defaults, and most reads pass the current field as their fallback, so an absent key
 * leaves it unchanged. Of the numbers, only the particle count is clamped; the others are stored
 * as read, so code using them must cope with negative values. The emission rate comes last because
 * its fallback is worked out from two fields read earlier.
 */
#include "platform/particles/ParticleConfig.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/plist/PlistValues.h"

#include <algorithm>

namespace plat {

namespace {

// Each channel falls back on its own: with the prefix "startColor", a list holding only
// "startColorRed" changes r and keeps the other three.
ParticleConfig::Color color(const Dictionary* list, const std::string& prefix, const ParticleConfig::Color& fallback)
{
    return { PlistValues::real(list, prefix + "Red", fallback.r), PlistValues::real(list, prefix + "Green", fallback.g),
             PlistValues::real(list, prefix + "Blue", fallback.b),
             PlistValues::real(list, prefix + "Alpha", fallback.a) };
}

}  // namespace

ParticleConfig ParticleConfig::fromDictionary(const Dictionary* list)
{
    ParticleConfig c;
    if (!list)
        return c;
    const auto real = [list](const char* key, float fallback) { return PlistValues::real(list, key, fallback); };

    // A count of -5 becomes 0 and 25000 becomes 10000. The derived emission rate below uses the
    // clamped count.
    c.maxParticles = std::clamp(PlistValues::integer(list, "maxParticles", c.maxParticles), 0, kMaxParticles);
    c.duration = real("duration", c.duration);
    // Exactly 1 selects a radius emitter; any other number, such as 2, means gravity.
    c.emitterType = PlistValues::integer(list, "emitterType", 0) == 1 ? EmitterType::Radius : EmitterType::Gravity;

    c.lifespan = real("particleLifespan", c.lifespan);
    c.lifespanVariance = real("particleLifespanVariance", c.lifespanVariance);
    c.angle = real("angle", c.angle);
    c.angleVariance = real("angleVariance", c.angleVariance);
    c.sourcePosition = Point(real("sourcePositionx", 0.0f), real("sourcePositiony", 0.0f));
    c.sourcePositionVariance = Point(real("sourcePositionVariancex", 0.0f), real("sourcePositionVariancey", 0.0f));

    c.startSize = real("startParticleSize", c.startSize);
    c.startSizeVariance = real("startParticleSizeVariance", c.startSizeVariance);
    c.finishSize = real("finishParticleSize", c.finishSize);
    c.finishSizeVariance = real("finishParticleSizeVariance", c.finishSizeVariance);
    c.startSpin = real("rotationStart", c.startSpin);
    c.startSpinVariance = real("rotationStartVariance", c.startSpinVariance);
    c.endSpin = real("rotationEnd", c.endSpin);
    c.endSpinVariance = real("rotationEndVariance", c.endSpinVariance);
    c.startColor = color(list, "startColor", c.startColor);
    // Missing variance channels stay 0, which means no spread, while missing colour channels stay
    // 1.
    c.startColorVariance = color(list, "startColorVariance", c.startColorVariance);
    c.finishColor = color(list, "finishColor", c.finishColor);
    c.finishColorVariance = color(list, "finishColorVariance", c.finishColorVariance);

    c.gravity = Point(real("gravityx", 0.0f), real("gravityy", 0.0f));
    c.speed = real("speed", c.speed);
    c.speedVariance = real("speedVariance", c.speedVariance);
    c.radialAcceleration = real("radialAcceleration", c.radialAcceleration);
    // The key says "Accel" here, though the base value's key spells the word out.
    c.radialAccelerationVariance = real("radialAccelVariance", c.radialAccelerationVariance);
    c.tangentialAcceleration = real("tangentialAcceleration", c.tangentialAcceleration);
    c.tangentialAccelerationVariance = real("tangentialAccelVariance", c.tangentialAccelerationVariance);

    c.maxRadius = real("maxRadius", c.maxRadius);
    c.maxRadiusVariance = real("maxRadiusVariance", c.maxRadiusVariance);
    c.minRadius = real("minRadius", c.minRadius);
    c.rotatePerSecond = real("rotatePerSecond", c.rotatePerSecond);
    c.rotatePerSecondVariance = real("rotatePerSecondVariance", c.rotatePerSecondVariance);

    c.blendSource = PlistValues::integer(list, "blendFuncSource", c.blendSource);
    c.blendDestination = PlistValues::integer(list, "blendFuncDestination", c.blendDestination);
    c.textureFileName = PlistValues::text(list, "textureFileName");
    c.hasEmbeddedTexture = !PlistValues::text(list, "textureImageData").empty();

    // The -1 stands for a missing key, so a negative rate in the list is also replaced, while a
    // given 0 is kept and emits nothing. Without a rate, 200 particles living 4 s give 50 per
    // second; a lifespan of 0 gives a rate of 0 instead of a division by zero.
    const float rate = real("emissionRate", -1.0f);
    if (rate >= 0.0f)
        c.emissionRate = rate;
    else
        c.emissionRate = c.lifespan > 0.0f ? static_cast<float>(c.maxParticles) / c.lifespan : 0.0f;
    return c;
}

}  // namespace plat
