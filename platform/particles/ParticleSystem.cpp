#include "platform/particles/ParticleSystem.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/plist/PropertyList.h"
#include "platform/scene/DrawList.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace plat {

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    std::vector<unsigned char> bytes;
    const std::string path = FileUtils::getInstance().getFullPath(plistFile);
    if (path.empty() || !FileUtils::readFile(path, bytes)) {
        log("ParticleSystem: cannot read the particle list \"%s\"", plistFile.c_str());
        return nullptr;
    }
    const std::string_view xml(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const Dictionary* list = PropertyList::dictionaryFromData(xml, plistFile);
    if (list->empty()) {
        log("ParticleSystem: \"%s\" holds no particle parameters", plistFile.c_str());
        return nullptr;
    }
    return createWithDictionary(list, plistFile);
}

ParticleSystem* ParticleSystem::createWithDictionary(const Dictionary* list, const std::string& name)
{
    if (!list)
        return nullptr;
    auto* system = new ParticleSystem;
    return finishCreate(system, system->initWithDictionary(list, name));
}

bool ParticleSystem::initWithDictionary(const Dictionary* list, const std::string& name)
{
    if (!list || !Node::init())
        return false;
    m_fileName = name;
    m_parameters = Dictionary::createWithDictionary(list);
    m_config = ParticleConfig::fromDictionary(list);
    resetSystem();
    // The update waits, like every node callback, until the node runs.
    scheduleUpdate();
    return true;
}

void ParticleSystem::stopSystem()
{
    m_active = false;
    m_emitCounter = 0.0;
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
    m_lives.clear();
}

void ParticleSystem::update(float dt)
{
    const double step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0;
    if (m_active) {
        m_elapsed += step;
        if (m_config.emissionRate > 0.0f) {
            m_emitCounter += m_config.emissionRate * step;
            // The pool is bounded where the list is read (ParticleConfig::
            // kMaxParticles); storage grows with the particles alive only.
            const auto capacity = static_cast<std::size_t>(m_config.maxParticles);
            while (m_emitCounter >= 1.0 && m_lives.size() < capacity) {
                m_lives.push_back(m_config.lifespan);
                m_emitCounter -= 1.0;
            }
            // A full pool does not save emissions up for later.
            if (m_lives.size() >= capacity)
                m_emitCounter = std::min(m_emitCounter, 1.0);
        }
        if (m_config.duration >= 0.0f && m_elapsed + 1e-6 >= m_config.duration)
            stopSystem();
    }
    for (double& life : m_lives)
        life -= step;
    m_lives.erase(std::remove_if(m_lives.begin(), m_lives.end(), [](double life) { return life <= 1e-6; }),
                  m_lives.end());

    if (isFinished() && m_autoRemoveOnFinish && getParent()) {
        // Removal during the frame must not free the node under its own
        // callback: the pool lets go of it when the frame ends.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::describeExtra(std::string& line) const
{
    line += " particles=\"" + m_fileName + "\"";
    line += m_active ? " active=1" : " active=0";
    line += " count=" + std::to_string(m_lives.size());
    switch (m_positionType) {
    case ParticlePositionType::Free:
        line += " positionType=free";
        break;
    case ParticlePositionType::Relative:
        line += " positionType=relative";
        break;
    case ParticlePositionType::Grouped:
        line += " positionType=grouped";
        break;
    }
    if (m_autoRemoveOnFinish)
        line += " autoRemove";
}

void ParticleSystem::draw(DrawList& list) const
{
    if (!m_lives.empty())
        list.addDraw(this, "particles \"" + m_fileName + "\" " + std::to_string(m_lives.size()));
}

}  // namespace plat
