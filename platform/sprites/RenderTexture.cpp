/*
 * Keeps an off-screen picture in a texture and shows it through a child sprite. initWithSize has
 * to succeed first, because clear and render use the texture without testing it. render draws a
 * node into the pixels and also records it in m_rendered, the list that the dump counts and clear
 * empties. begin and end only switch the flag that render checks.
 */
#include "platform/sprites/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "platform/graphics/Image.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace plat {

namespace {

Image filled(int width, int height, const Color4B& color)
{
    // Four bytes per pixel; the sides are widened before multiplying, so the product is not formed
    // in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    Image image;
    image.initWithRawData(width, height, std::move(pixels));
    return image;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* texture = new RenderTexture;
    return finishCreate(texture, texture->initWithSize(width, height));
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide || !Node::init())
        return false;
    const std::string name = "RenderTexture(" + std::to_string(width) + "," + std::to_string(height) + ")";
    m_texture = Texture2D::create(name, filled(width, height, m_clearColor));
    // createWithTexture answers null for a null texture, so one test below covers both failures.
    m_sprite = Sprite::createWithTexture(m_texture.get());
    if (!m_texture || !m_sprite)
        return false;
    setContentSize(m_texture->getContentSize());
    m_sprite->setPosition(width / 2.0f, height / 2.0f);
    addChild(m_sprite.get());
    return true;
}

void RenderTexture::clear(const Color4B& color)
{
    m_clearColor = color;
    // The texture object stays and only its pixels change, so the child sprite goes on showing it.
    m_texture->updateWithImage(filled(m_texture->getPixelsWide(), m_texture->getPixelsHigh(), color));
    m_rendered.clear();
}

void RenderTexture::begin()
{
    m_drawing = true;
}

void RenderTexture::beginWithClear(const Color4B& color)
{
    clear(color);
    begin();
}

void RenderTexture::end()
{
    m_drawing = false;
}

void RenderTexture::render(const Node* node)
{
    if (!m_drawing) {
        log("RenderTexture::render outside begin/end ignored");
        return;
    }
    if (!node)
        return;
    // A fresh list holds this node's commands alone; drawing from m_rendered would put earlier
    // nodes onto the pixels again.
    DrawList pass;
    node->visit(pass);
    Image pixels = m_texture->getImage();
    if (Renderer::drawInto(pixels, pass))
        m_texture->updateWithImage(std::move(pixels));
    // The node is recorded even when drawInto answers false and the texture was left as it was.
    node->visit(m_rendered);
}

void RenderTexture::describeExtra(std::string& line) const
{
    line += " render=" + formatSize(getContentSize());
    line += " clear=(" + std::to_string(m_clearColor.r) + "," + std::to_string(m_clearColor.g) + ","
        + std::to_string(m_clearColor.b) + "," + std::to_string(m_clearColor.a) + ")";
    line += " drawn=" + std::to_string(m_rendered.getCommands().size());
}

}  // namespace plat
