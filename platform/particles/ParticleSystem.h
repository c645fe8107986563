#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/graphics/Texture2D.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Node.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace plat {

// Where emitted particles live: Free -- in the world, left behind when the
// system moves; Relative -- in the parent's space, moving with the parent
// but not with the system; Grouped -- with the system itself.
enum class ParticlePositionType { Free, Relative, Grouped };

// A particle effect as a node, from a particle property list.
//
// The parameters are kept as read (getParameters) and typed (getConfig).
// While the system is active it emits at the emission rate, at most
// maxParticles alive (never more than ParticleConfig::kMaxParticles); every
// particle lives the configured lifespan (its variance is not drawn, so a
// system's end is known). The system stays
// active for its duration (-1: for ever), stepped by the frame's delta
// through the node's update. Once it is no longer active and its last
// particle has died it is finished; with auto-remove on it then leaves its
// parent (the node stays alive until the frame's autorelease drain).
//
// Each particle is simulated: it starts at the system's origin moved by the
// position variance, in the space of the position type. Gravity emitters
// give it a speed along its angle (degrees, counter-clockwise from the x
// axis), then gravity and its radial and tangential accelerations (from the
// point it was emitted at) change its velocity every step; radius emitters
// turn it around that point at its degrees per second while its radius runs
// from maxRadius to minRadius. Size, spin and colour run linearly from their
// start to their finish values over its life ("finishParticleSize" -1 keeps
// the start size). The variances are drawn from the system's own generator,
// seeded afresh by resetSystem, so a run is the same every time and the
// app's random sequence is left alone.
//
// Drawing: one square per particle of its size around its position, turned
// by its spin, in its colour, of the texture named by "textureFileName"
// (beside the list in the package; plain squares when it does not load,
// after one log line), blended additively when the list's destination
// blend factor is 1 (GL_ONE), else normally.
//
// Dump: particles="<file>" active=0|1 count=N positionType=free|relative|
// grouped, then autoRemove when on.
class ParticleSystem : public Node {
public:
    // A package particle list; null (one log line) when it cannot be read or
    // holds no dictionary.
    static ParticleSystem* create(const std::string& plistFile);
    // Null for a null list.
    static ParticleSystem* createWithDictionary(const Dictionary* list, const std::string& name);

    bool initWithDictionary(const Dictionary* list, const std::string& name);

    [[nodiscard]] const std::string& getFileName() const { return m_fileName; }
    [[nodiscard]] const ParticleConfig& getConfig() const { return m_config; }
    [[nodiscard]] const Dictionary* getParameters() const { return m_parameters.get(); }

    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    [[nodiscard]] ParticlePositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    [[nodiscard]] float getDuration() const { return m_config.duration; }

    // One live particle, position in the space of the position type.
    struct Particle {
        Point position;
        Point origin;  // where it was emitted
        Point velocity;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        float angle = 0.0f;  // radius emitters: degrees around the origin
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
        ParticleConfig::Color color;
        ParticleConfig::Color deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        double timeToLive = 0.0;
    };

    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] bool isFinished() const { return !m_active && m_particles.empty(); }
    [[nodiscard]] std::size_t getParticleCount() const { return m_particles.size(); }
    [[nodiscard]] const std::vector<Particle>& getParticles() const { return m_particles; }
    [[nodiscard]] double getElapsed() const { return m_elapsed; }
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] BlendMode getBlendMode() const;
    // Where a particle is in the system's own coordinates now.
    [[nodiscard]] Point particlePositionInNode(const Particle& particle) const;

    // Stops emitting; the live particles run out.
    void stopSystem();
    // Starts over: active, no particles, elapsed 0.
    void resetSystem();

    void update(float dt) override;

    [[nodiscard]] const char* getTypeName() const override { return "ParticleSystem"; }
    void describeExtra(std::string& line) const override;
    // The live particles' squares.
    void draw(DrawList& list) const override;
    // "particles "<file>" N".
    [[nodiscard]] std::string describeDrawing() const override;

protected:
    ParticleSystem() = default;

private:
    void emitParticle();
    void stepParticle(Particle& particle, float dt) const;
    // -1 to 1.
    float randomMinus1To1();
    void loadTexture();
    // From the space of the position type to the system's own coordinates.
    [[nodiscard]] AffineTransform spaceToNode() const;

    std::string m_fileName;
    RefPtr<Dictionary> m_parameters;
    ParticleConfig m_config;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    bool m_autoRemoveOnFinish = false;
    bool m_active = true;
    double m_elapsed = 0.0;
    double m_emitCounter = 0.0;
    std::vector<Particle> m_particles;
    RefPtr<Texture2D> m_texture;
    std::minstd_rand m_random;
};

}  // namespace plat
