/*
 * Sends one share request to the companion call that fits its type, binding the share class first
 * if no earlier share has done so. Exceptions are not caught here, so they reach the caller.
 */
#include "platform/ShareWrap.h"

#include "BuildSettings.h"
#include "core/Logs.h"
#include "engine/Log.h"
#include "platform-sim/Companion.h"

namespace game {

std::optional<std::string> ShareWrap::shareClass;

namespace {
void bind() {
    if (ShareWrap::shareClass) return;
    const std::string name = std::string(BuildSettings::PACKAGE_ID) + ShareWrap::ClassSuffix;
    engine::companion::bindClass(name);
    // Stored after bindClass returns: if that throws, the name stays empty and the next share
    // binds again.
    ShareWrap::shareClass = name;
}
}  // namespace

void ShareWrap::ShareCommon(const ShareObject& m_param) {
    Logs::Log("Share Common type : " + ShareObject::TypeName(m_param.type));
    switch (m_param.type) {
        case ShareObject::ShareType::Text:
            bind();
            engine::companion::shareText(m_param.text, m_param.filePath);
            break;
        case ShareObject::ShareType::Image:
            // Checked before binding, since the image is dereferenced below.
            ZW_ASSERT(m_param.imageData.has_value(), "ShareCommon: an Image share needs imageData");
            bind();
            engine::companion::shareImage(*m_param.imageData, static_cast<int>(m_param.imageData->size()));
            break;
        case ShareObject::ShareType::URL: {
            bind();
            // Points into the caller's object without copying. With no image the companion gets
            // null and length 0.
            const auto* image = m_param.imageData ? &*m_param.imageData : nullptr;
            const int length = image ? static_cast<int>(image->size()) : 0;
            engine::companion::shareUrl(m_param.url, m_param.title, m_param.text, image, length,
                                        m_param.filePath);
            break;
        }
    }
}

void ShareWrap::resetForTests() { shareClass.reset(); }

}  // namespace game
