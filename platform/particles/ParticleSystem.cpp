/*
 * Simulates a particle effect on the CPU and hands its live particles to the draw list as one
 * batch. Initialisation reads the list into m_config, loads the texture, resets the run and
 * schedules update(). Each update() emits new particles while the system is active, then ages and
 * moves all of them and erases the expired; draw() maps the rest into node space. Positions are
 * stored in the space m_positionType names, so emitParticle() and spaceToNode() must agree on it.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/base/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/graphics/TextureCache.h"
#include "platform/plist/PropertyList.h"
#include "platform/scene/DrawList.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace plat {

// Gives null, after logging why, when the file is not found, cannot be read or holds an empty
// list.
ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    std::vector<unsigned char> bytes;
    const std::string path = FileUtils::getInstance().getFullPath(plistFile);
    if (path.empty() || !FileUtils::readFile(path, bytes)) {
        log("ParticleSystem: cannot read the particle list \"%s\"", plistFile.c_str());
        return nullptr;
    }
    // The view borrows the buffer, so bytes must stay alive and unchanged during the parse.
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
    // Needs both m_fileName, for the folder to search, and m_config, for the texture's name, so it
    // follows their assignment.
    loadTexture();
    resetSystem();
    // The update waits, like every node callback, until the node runs.
    scheduleUpdate();
    return true;
}

// Ends emission only: update() goes on moving the live particles until their time runs out. The
// fraction of a particle saved up so far is dropped.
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
    m_particles.clear();
    // The fixed seed makes each reset restart the same random sequence instead of continuing the
    // old one.
    m_random.seed(1);
}

void ParticleSystem::loadTexture()
{
    const std::string& file = m_config.textureFileName;
    if (file.empty())
        return;
    // Beside the list first, then as named.
    const std::size_t slash = m_fileName.rfind('/');
    // A list "fx/fire.plist" naming "spark.png" gives "fx/spark.png"; the + 1 keeps the slash.
    // Without a folder both candidates are the same.
    const std::string beside = slash == std::string::npos ? file : m_fileName.substr(0, slash + 1) + file;
    FileUtils& files = FileUtils::getInstance();
    for (const std::string& candidate : { beside, file }) {
        if (files.existsInPackage(candidate)) {
            // A file that exists but gives no texture does not end the search; the next candidate
            // is still tried.
            m_texture = TextureCache::sharedTextureCache()->addImage(candidate);
            if (m_texture)
                return;
        }
    }
    log("ParticleSystem: \"%s\" has no texture \"%s\"; its particles are plain squares", m_fileName.c_str(),
        file.c_str());
}

// Each call advances m_random, so adding or removing a draw anywhere changes the values of all
// later particles.
float ParticleSystem::randomMinus1To1()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random);
}

// The destination factor alone decides; blendSource has no influence on the result.
BlendMode ParticleSystem::getBlendMode() const
{
    constexpr int kGlOne = 1;
    return m_config.blendDestination == kGlOne ? BlendMode::Additive : BlendMode::Normal;
}

// Builds one particle with its starting values and the rates per second that bring it to its
// finishing values at the end of its life. A varied value is the base plus the variance times a
// random factor: an angle of 90 with variance 10 lands between 80 and 100.
void ParticleSystem::emitParticle()
{
    const ParticleConfig& c = m_config;
    Particle p;
    const Point start(c.sourcePositionVariance.x * randomMinus1To1(), c.sourcePositionVariance.y * randomMinus1To1());
    // Free stores world space and Relative the parent's space, so particles already emitted stay
    // behind when the node moves. Grouped stores node space, so they move with it.
    switch (m_positionType) {
    case ParticlePositionType::Free:
        p.position = convertToWorldSpace(start);
        break;
    case ParticlePositionType::Relative:
        p.position = nodeToParentTransform().apply(start);
        break;
    case ParticlePositionType::Grouped:
        p.position = start;
        break;
    }
    p.origin = p.position;
    p.timeToLive = c.lifespan;
    // The floor keeps the divisions below from dividing by zero when the lifespan is 0.
    const auto life = static_cast<float>(std::max(p.timeToLive, 1e-6));

    const auto channel = [&](float base, float variance) { return std::clamp(base + variance * randomMinus1To1(), 0.0f, 1.0f); };
    const ParticleConfig::Color from { channel(c.startColor.r, c.startColorVariance.r),
                                       channel(c.startColor.g, c.startColorVariance.g),
                                       channel(c.startColor.b, c.startColorVariance.b),
                                       channel(c.startColor.a, c.startColorVariance.a) };
    const ParticleConfig::Color to { channel(c.finishColor.r, c.finishColorVariance.r),
                                     channel(c.finishColor.g, c.finishColorVariance.g),
                                     channel(c.finishColor.b, c.finishColorVariance.b),
                                     channel(c.finishColor.a, c.finishColorVariance.a) };
    p.color = from;
    // Red going from 1 to 0.2 over 2 s changes by -0.4 per second.
    p.deltaColor = { (to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life };

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    // A finish size of exactly -1 sets no rate, leaving deltaSize at its initial value.
    if (c.finishSize != -1.0f) {
        const float end = std::max(0.0f, c.finishSize + c.finishSizeVariance * randomMinus1To1());
        p.deltaSize = (end - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVariance * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    p.deltaRotation = (endSpin - p.rotation) / life;

    const float angle = c.angle + c.angleVariance * randomMinus1To1();
    if (c.emitterType == ParticleConfig::EmitterType::Gravity) {
        const float speed = c.speed + c.speedVariance * randomMinus1To1();
        // The angle is in degrees, while cos and sin take radians: 90 degrees at speed 100 gives a
        // velocity of about (0, 100).
        const double radians = angle * M_PI / 180.0;
        p.velocity = Point(static_cast<float>(std::cos(radians) * speed), static_cast<float>(std::sin(radians) * speed));
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * randomMinus1To1();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * randomMinus1To1();
    } else {
        p.radius = c.maxRadius + c.maxRadiusVariance * randomMinus1To1();
        // The radius runs from the varied maximum to the minimum: 100 down to 20 over 4 s is -20
        // per second.
        p.deltaRadius = (c.minRadius - p.radius) / life;
        p.angle = angle;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1();
        // A step of zero time ages nothing but works out the position from angle and radius; until
        // then it still holds the centre.
        stepParticle(p, 0.0f);
    }
    m_particles.push_back(p);
}

// Moves one particle on by dt seconds. It leaves timeToLive alone, which update() counts down
// itself.
void ParticleSystem::stepParticle(Particle& p, float dt) const
{
    if (m_config.emitterType == ParticleConfig::EmitterType::Gravity) {
        Point radial = p.position - p.origin;
        const float length = std::hypot(radial.x, radial.y);
        // At its origin a particle has no outward direction; the zero vector turns off both the
        // radial and the tangential part there and avoids dividing by zero.
        radial = length > 1e-6f ? Point(radial.x / length, radial.y / length) : Point();
        // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
        const Point tangential(-radial.y, radial.x);
        const Point acceleration(
            m_config.gravity.x + radial.x * p.radialAcceleration + tangential.x * p.tangentialAcceleration,
            m_config.gravity.y + radial.y * p.radialAcceleration + tangential.y * p.tangentialAcceleration);
        p.velocity = Point(p.velocity.x + acceleration.x * dt, p.velocity.y + acceleration.y * dt);
        // Uses the velocity just updated, so swapping these two lines would change the paths.
        p.position = Point(p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt);
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        const double radians = p.angle * M_PI / 180.0;
        // Because of the minus signs, angle 0 with radius 50 lies 50 to the left of the origin,
        // not to the right.
        p.position = Point(p.origin.x - static_cast<float>(std::cos(radians) * p.radius),
                           p.origin.y - static_cast<float>(std::sin(radians) * p.radius));
    }
    p.color = { p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                p.color.a + p.deltaColor.a * dt };
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// Undoes the choice of space made in emitParticle(). It is built from the node's current
// transform, so the result must not be kept once the node moves.
AffineTransform ParticleSystem::spaceToNode() const
{
    switch (m_positionType) {
    case ParticlePositionType::Free:
        return worldToNodeTransform();
    case ParticlePositionType::Relative:
        return nodeToParentTransform().inverse();
    case ParticlePositionType::Grouped:
        break;
    }
    return AffineTransform::identity();
}

Point ParticleSystem::particlePositionInNode(const Particle& particle) const
{
    return spaceToNode().apply(particle.position);
}

void ParticleSystem::update(float dt)
{
    // A negative, infinite or NaN frame time counts as 0, so it cannot spoil the counters or
    // positions.
    const double step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0;
    if (m_active) {
        m_elapsed += step;
        if (m_config.emissionRate > 0.0f) {
            // Fractions carry over between frames: 50 per second at 1/60 s adds about 0.83, so the
            // first frame emits nothing and the second emits one and keeps about 0.67.
            m_emitCounter += m_config.emissionRate * step;
            // The pool is bounded where the list is read (ParticleConfig::
            // kMaxParticles); storage grows with the particles alive only.
            const auto capacity = static_cast<std::size_t>(m_config.maxParticles);
            while (m_emitCounter >= 1.0 && m_particles.size() < capacity) {
                emitParticle();
                m_emitCounter -= 1.0;
            }
            // A full pool does not save emissions up for later.
            if (m_particles.size() >= capacity)
                m_emitCounter = std::min(m_emitCounter, 1.0);
        }
        // Checked after emitting, so a duration of 0 still emits the first step's share; a
        // negative one never stops. The small margin absorbs rounding in the summed steps.
        if (m_config.duration >= 0.0f && m_elapsed + 1e-6 >= m_config.duration)
            stopSystem();
    }
    // Particles emitted just above are aged by the full step too, so one whose lifespan is shorter
    // than the step is gone before it is drawn.
    for (Particle& particle : m_particles) {
        particle.timeToLive -= step;
        stepParticle(particle, static_cast<float>(step));
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& particle) { return particle.timeToLive <= 1e-6; }),
                      m_particles.end());

    if (isFinished() && m_autoRemoveOnFinish && getParent()) {
        // Removal during the frame must not free the node under its own
        // callback: the pool lets go of it when the frame ends.
        retain();
        autorelease();
        unscheduleUpdate();
        removeFromParent();
    }
}

// Appends to the caller's line, each field with a leading space, as in active=1 count=12
// positionType=free.
void ParticleSystem::describeExtra(std::string& line) const
{
    line += " particles=\"" + m_fileName + "\"";
    line += m_active ? " active=1" : " active=0";
    line += " count=" + std::to_string(m_particles.size());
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
    if (m_particles.empty())
        return;
    ParticleQuads quads { m_texture.get(), getBlendMode(), {} };
    quads.particles.reserve(m_particles.size());
    // Built once for the whole batch, whereas particlePositionInNode() builds it again on each
    // call.
    const AffineTransform toNode = spaceToNode();
    // Stepping can carry a channel past 0 or 1, and the clamp keeps it within a byte; 0.5 becomes
    // 128.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    for (const Particle& p : m_particles) {
        quads.particles.push_back({ toNode.apply(p.position), p.size, p.rotation,
                                    Color4B(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a)) });
    }
    list.add(this, std::move(quads));
}

std::string ParticleSystem::describeDrawing() const
{
    return "particles \"" + m_fileName + "\" " + std::to_string(m_particles.size());
}

}  // namespace plat
