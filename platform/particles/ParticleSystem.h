#pragma once

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/scene/Node.h"

#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// Where emitted particles live: Free -- in the world, left behind when the
// system moves; Relative -- in the parent's space; Grouped -- with the
// system itself. Headless runs only record it.
enum class ParticlePositionType { Free, Relative, Grouped };

// A particle effect as a node, from a particle property list.
//
// The parameters are kept as read (getParameters) and typed (getConfig).
// Headless, only the count of live particles is simulated, deterministically:
// while the system is active it emits at the emission rate, at most
// maxParticles alive (never more than ParticleConfig::kMaxParticles); every particle lives the configured lifespan (the
// variance is not drawn). The system stays active for its duration (-1:
// for ever), stepped by the frame's delta through the node's update.
// Once it is no longer active and its last particle has died it is finished;
// with auto-remove on it then leaves its parent (the node stays alive until
// the frame's autorelease drain).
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

    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] bool isFinished() const { return !m_active && m_lives.empty(); }
    [[nodiscard]] std::size_t getParticleCount() const { return m_lives.size(); }
    [[nodiscard]] double getElapsed() const { return m_elapsed; }

    // Stops emitting; the live particles run out.
    void stopSystem();
    // Starts over: active, no particles, elapsed 0.
    void resetSystem();

    void update(float dt) override;

    [[nodiscard]] const char* getTypeName() const override { return "ParticleSystem"; }
    void describeExtra(std::string& line) const override;
    // "particles "<file>" N" while particles live.
    void draw(DrawList& list) const override;

protected:
    ParticleSystem() = default;

private:
    std::string m_fileName;
    RefPtr<Dictionary> m_parameters;
    ParticleConfig m_config;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    bool m_autoRemoveOnFinish = false;
    bool m_active = true;
    double m_elapsed = 0.0;
    double m_emitCounter = 0.0;
    std::vector<double> m_lives;  // time left of each live particle
};

}  // namespace plat
