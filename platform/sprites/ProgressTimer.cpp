#include "platform/sprites/ProgressTimer.h"

#include "platform/base/NumberFormat.h"
#include "platform/scene/DrawList.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

float clampUnit(float value)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* timer = new ProgressTimer;
    return finishCreate(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    m_midpoint = Point(clampUnit(midpoint.x), clampUnit(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    m_barChangeRate = Point(clampUnit(rate.x), clampUnit(rate.y));
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::getShownRect() const
{
    const Size& size = getContentSize();
    if (m_type == ProgressTimerType::Radial)
        return Rect(Point(), size);
    // In double, so that round percentages give whole pixels.
    const double alpha = m_percentage / 100.0;
    const double fx = 1.0 - m_barChangeRate.x * (1.0 - alpha);
    const double fy = 1.0 - m_barChangeRate.y * (1.0 - alpha);
    return Rect(static_cast<float>(m_midpoint.x * (1.0 - fx) * size.width),
                static_cast<float>(m_midpoint.y * (1.0 - fy) * size.height), static_cast<float>(fx * size.width),
                static_cast<float>(fy * size.height));
}

void ProgressTimer::describeExtra(std::string& line) const
{
    line += m_type == ProgressTimerType::Bar ? " type=bar" : " type=radial";
    line += " percentage=" + formatNumber(m_percentage);
    line += " midpoint=" + formatPoint(m_midpoint);
    if (m_type == ProgressTimerType::Bar)
        line += " rate=" + formatPoint(m_barChangeRate);
    else if (m_reverse)
        line += " reverse";
    if (m_sprite)
        line += " sprite=\"" + m_sprite->getPictureName() + "\"";
}

void ProgressTimer::draw(DrawList& list) const
{
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f)
        return;
    const std::string picture = "\"" + m_sprite->getPictureName() + "\"";
    if (m_type == ProgressTimerType::Radial) {
        list.addDraw(this, "radial " + picture + " " + formatNumber(m_percentage) + "%");
        return;
    }
    const Rect shown = getShownRect();
    list.addDraw(this, "bar " + picture + " (" + formatNumber(shown.origin.x) + "," + formatNumber(shown.origin.y) + ","
                           + formatNumber(shown.size.width) + "," + formatNumber(shown.size.height) + ")");
}

}  // namespace plat
